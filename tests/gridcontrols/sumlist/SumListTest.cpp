/*
 * Checks the sum-list producer, which keeps sum, average and count items over one field each in
 * step with a dataset. Each test builds a small dataset with MakeDataSet and attaches a producer
 * through Sums. It then moves, edits, filters, closes or deletes rows and compares the items'
 * values, read in collection order by Text, with hand-counted figures. While attached, the
 * producer hooks the dataset's event handlers, so several tests also check that user handlers
 * still run and come back once the producer is freed or deactivated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gridcontrols/DBSumLst.h"
#include "platform/data/DBClient.h"
#include "platform/data/DataSource.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A client dataset that can claim an unsequenced cursor and refuse deletes.
class TTestDataSet : public TClientDataSet {
public:
  using TClientDataSet::TClientDataSet;
  // Returned by IsSequenced; the virtual-record tests set it false so the dataset reports an
  // unsequenced cursor.
  bool Sequenced = true;
  bool RefuseDelete = false;
  bool IsSequenced() const override { return Sequenced; }

protected:
  void InternalDelete() override {
    // Throws before the base delete runs, so the row stays and the delete fails; the
    // refused-delete test checks that the sums and virtual count are left as they were.
    if (RefuseDelete) throw EDatabaseError("The record is locked");
    TClientDataSet::InternalDelete();
  }
};

// A client dataset that publishes its MasterSource.
class TDetailDataSet : public TClientDataSet {
  VANTREL_CLASS(TDetailDataSet, TClientDataSet)
public:
  explicit TDetailDataSet(TComponent* AOwner) : TClientDataSet(AOwner) {}
  static void Publish(TClassBuilder<TDetailDataSet>& b) {
    b.Property("MasterSource", &TDataSet::MasterSource, &TDataSet::SetMasterSource);
  }
};

// Rows (ID, Price) with Price null where the text is empty.
std::unique_ptr<TTestDataSet> MakeDataSet(const std::vector<const char*>& prices) {
  auto ds = std::make_unique<TTestDataSet>(nullptr);
  ds->FieldDefs().Add("ID", ftInteger);
  ds->FieldDefs().Add("Price", ftFloat);
  ds->CreateDataSet();
  // IDs run 1, 2, 3 in the order of the prices, so RecNo and ID agree until rows are inserted or
  // deleted.
  int id = 0;
  for (const char* p : prices) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(++id);
    // An empty text leaves Price unassigned, so it stays null: {"10", "", "20"} gives one null row
    // between two priced ones.
    if (*p) ds->FieldByName("Price")->SetAsFloat(StrToFloat(p));
    ds->Post();
  }
  ds->First();
  return ds;
}

// A producer with sum, average, count of rows and count of prices.
struct Sums {
  explicit Sums(TDataSet* ds, bool virtualRecords = false) {
    p.SetActive(false);
    add(goSum, "Price");
    add(goAvg, "Price");
    // An empty field name counts all rows; the next item counts only rows whose Price is not null,
    // as the scan test's 3 and 2 show.
    add(goCount, "");
    add(goCount, "Price");
    p.SetVirtualRecords(virtualRecords);
    // Counts each SumListChanged notice; the failing-scan test expects at least one more after its
    // error.
    p.SetSumListChanged([this](TObject*) { ++changes; });
    p.SetDataSet(ds);
    p.SetActive(true);
  }
  void add(TGroupOperation op, const char* field) {
    TDBSum* s = p.SumCollection()->Add();
    s->SetGroupOperation(op);
    s->SetFieldName(field);
  }
  // "sum avg count countPrice" as the footers would show them.
  std::string Text() const {
    std::string s;
    for (int i = 0; i < p.SumCollection()->Count(); ++i)
      s += (i ? " " : "") + p.SumCollection()->Items(i)->SumValue.ToString();
    return s;
  }
  TDBSumListProducer p{nullptr};
  int changes = 0;
};

TEST(SumList, ScanSumsAveragesAndCountsAndEndsOnTheFirstRow) {
  // Rows 10, null, 20 give sum 30, average 30 / 2 = 15 over the two prices, three rows and two
  // prices.
  auto ds = MakeDataSet({"10", "", "20"});
  // Starting on the last row shows that the scan leaves the cursor on the first row.
  ds->Last();
  Sums s(ds.get());
  EXPECT_EQ(s.Text(), "30 15 3 2");  // the null row counts in neither the sum nor the average
  EXPECT_EQ(ds->RecNo(), 1);
  // FindSum matches the field name regardless of case and returns the item itself; an operation
  // not in the collection gives null.
  EXPECT_EQ(s.p.SumCollection()->FindSum(goSum, "price"), s.p.SumCollection()->Items(0));
  EXPECT_EQ(s.p.SumCollection()->FindSum(goAvg, "ID"), nullptr);
}

struct EditStep {
  const char* Name;
  std::function<void(TDataSet*)> Apply;
  const char* Expected;  // sum avg count countPrice
};

void SetPrice(TDataSet* ds, int recNo, const char* price) {
  ds->SetRecNo(recNo);
  ds->Edit();
  if (*price) ds->FieldByName("Price")->SetAsFloat(StrToFloat(price));
  else ds->FieldByName("Price")->Clear();
  ds->Post();
}

TEST(SumList, EditingKeepsTheSumsWithoutAScan) {
  auto ds = MakeDataSet({"10", "", "20"});
  Sums s(ds.get());
  // The steps run in order on one dataset, each from the last step's figures. Starting from 10,
  // null, 20: changing 10 to 30 gives 50 / 2 = 25; clearing row 1 leaves 20 alone; 5.5 on row 2
  // gives 25.5 / 2 = 12.75; the insert adds 4.5, giving 30 / 3 = 10 over five rows; deleting 20
  // leaves 10 / 2 = 5.
  const EditStep steps[] = {
      {"10 to 30", [](TDataSet* d) { SetPrice(d, 1, "30"); }, "50 25 3 2"},
      {"30 to null", [](TDataSet* d) { SetPrice(d, 1, ""); }, "20 20 3 1"},
      {"null to 5.5", [](TDataSet* d) { SetPrice(d, 2, "5.5"); }, "25.5 12.75 3 2"},
      {"cancelled edit",
       [](TDataSet* d) {
         d->SetRecNo(3);
         d->Edit();
         d->FieldByName("Price")->SetAsFloat(1000);
         d->Cancel();
       },
       "25.5 12.75 3 2"},
      {"append without price",
       [](TDataSet* d) {
         d->Append();
         d->FieldByName("ID")->SetAsInteger(9);
         d->Post();
       },
       "25.5 12.75 4 2"},
      {"insert with a default price",
       [](TDataSet* d) {
         d->SetOnNewRecord([](TDataSet* n) { n->FieldByName("Price")->SetAsFloat(4.5); });
         d->First();
         d->Insert();
         d->Post();
         // Cleared so that the cancelled insert in the next step gets no default price.
         d->SetOnNewRecord(nullptr);
       },
       "30 10 5 3"},
      {"cancelled insert",
       [](TDataSet* d) {
         d->Insert();
         d->FieldByName("Price")->SetAsFloat(70);
         d->Cancel();
       },
       "30 10 5 3"},
      {"delete a priced row",
       [](TDataSet* d) {
         d->Locate("Price", Variant(20.0), {});
         d->Delete();
       },
       "10 5 4 2"},
      {"delete a null row",
       [](TDataSet* d) {
         d->Locate("ID", Variant(9), {});
         d->Delete();
       },
       "10 5 3 2"},
  };
  for (const EditStep& step : steps) {
    step.Apply(ds.get());
    EXPECT_EQ(s.Text(), step.Expected) << step.Name;
    // The kept sums are what a full scan gives.
    const std::string kept = s.Text();
    // RecalculateAll rescans the dataset, so equal text shows that the figures kept through the
    // edit handlers match a full scan.
    s.p.RecalculateAll();
    EXPECT_EQ(s.Text(), kept) << step.Name;
  }
}

TEST(SumList, AveragesRoundHalfToEven) {
  auto ds = MakeDataSet({"0.0002", "0.0003", "0.0001", "0.0002"});
  Sums s(ds.get());
  EXPECT_EQ(s.Text(), "0.0008 0.0002 4 4");  // 8 / 4 units
  ds->Last();
  ds->Delete();
  EXPECT_EQ(s.Text(), "0.0006 0.0002 3 3");  // 6 / 3 units
  ds->Last();
  ds->Delete();
  EXPECT_EQ(s.Text(), "0.0005 0.0002 2 2");  // 5 / 2 units: 2.5 goes to 2
}

TEST(SumList, DeletingTheOnlyNonNullRowOfAnAverageLeavesZero) {
  auto ds = MakeDataSet({"", "8", ""});
  Sums s(ds.get());
  EXPECT_EQ(s.Text(), "8 8 3 1");
  ds->SetRecNo(2);
  // Deleting the only priced row leaves no price to average; the average is then 0 and the row
  // count drops to 2.
  ds->Delete();
  EXPECT_EQ(s.Text(), "0 0 2 0");
}

TEST(SumList, ARefusedDeleteChangesNothing) {
  auto ds = MakeDataSet({"10", "20", "30"});
  ds->Sequenced = false;
  // Virtual records on an unsequenced cursor, as in the virtual-record test, so the refused delete
  // must also leave VirtualRecordCount at 3.
  Sums s(ds.get(), true);
  ASSERT_EQ(s.p.VirtualRecordCount(), 3);
  ds->RefuseDelete = true;
  ds->SetRecNo(2);
  EXPECT_THROW(ds->Delete(), EDatabaseError);
  EXPECT_EQ(s.Text(), "60 20 3 3");
  EXPECT_EQ(s.p.VirtualRecordCount(), 3);
  ds->RefuseDelete = false;
  ds->First();
  ds->Delete();  // a later delete removes only its own row's share
  EXPECT_EQ(s.Text(), "50 25 2 2");
  EXPECT_EQ(s.p.VirtualRecordCount(), 2);
}

TEST(SumList, DeletingARowBeingEditedRemovesItsStoredValues) {
  auto ds = MakeDataSet({"10", "20"});
  Sums s(ds.get());
  ds->First();
  // The row is in edit with 100 unposted; the delete takes away the posted 10, leaving only the
  // other row's 20.
  ds->Edit();
  ds->FieldByName("Price")->SetAsFloat(100);
  ds->Delete();
  EXPECT_EQ(s.Text(), "20 20 1 1");
}

TEST(SumList, FilterChangesRecalculateAtTheNextScroll) {
  auto ds = MakeDataSet({"10", "20", "30"});
  Sums s(ds.get());
  ds->SetFilter("Price > 15");
  ds->Next();  // Filter changed while Filtered is off: nothing to do
  EXPECT_EQ(s.Text(), "60 20 3 3");
  ds->SetFiltered(true);
  // With Filtered on, scrolling rescans: only 20 and 30 pass, giving 50 and 25.
  ds->First();
  EXPECT_EQ(s.Text(), "50 25 2 2");
  ds->SetFilter("Price > 25");
  ds->First();
  EXPECT_EQ(s.Text(), "30 30 1 1");
  ds->SetFiltered(false);
  ds->First();
  EXPECT_EQ(s.Text(), "60 20 3 3");
}

TEST(SumList, CloseZeroesAndOpenRecalculates) {
  auto ds = MakeDataSet({"1", "2"});
  Sums s(ds.get());
  // Closing zeroes every item; reopening scans again: 1 + 2 = 3, average 1.5.
  ds->Close();
  EXPECT_EQ(s.Text(), "0 0 0 0");
  ds->Open();
  EXPECT_EQ(s.Text(), "3 1.5 2 2");
}

TEST(SumList, ExternalRecalcLeavesTheSumsToItsHandler) {
  auto ds = MakeDataSet({"1", "2"});
  Sums s(ds.get());
  int after = 0;
  s.p.SetOnAfterRecalcAll([&](TObject*) { ++after; });
  // External recalculation zeroes the items and leaves the figures to OnRecalcAll;
  // OnAfterRecalcAll is not raised in this mode, so after stays 0.
  s.p.SetExternalRecalc(true);
  EXPECT_EQ(s.Text(), "0 0 0 0");
  s.p.SetOnRecalcAll([&](TObject* sender) {
    static_cast<TDBSumListProducer*>(sender)->SumCollection()->Items(0)->SumValue = Currency(42);
  });
  s.p.RecalculateAll();
  EXPECT_EQ(s.Text(), "42 0 0 0");
  EXPECT_EQ(after, 0);
}

TEST(SumList, ChangingTheItemsRecalculates) {
  auto ds = MakeDataSet({"1", "2"});
  Sums s(ds.get());
  // Changing an item's field or operation rescans: IDs 1 and 2 also sum to 3, and the second item,
  // turned into a sum, shows 3 instead of 1.5.
  s.p.SumCollection()->Items(0)->SetFieldName("ID");
  EXPECT_EQ(s.Text(), "3 1.5 2 2");
  s.p.SumCollection()->Items(1)->SetGroupOperation(goSum);
  EXPECT_EQ(s.Text(), "3 3 2 2");
}

TEST(SumList, AScanThatFailsReenablesControlsAndPassesTheError) {
  auto ds = MakeDataSet({"1"});
  Sums s(ds.get());
  const int before = s.changes;
  // No field named Nope exists, so the rescan started by the new name throws; the dataset's
  // controls must be enabled again and the change notice still sent.
  EXPECT_THROW(s.p.SumCollection()->Items(0)->SetFieldName("Nope"), EDatabaseError);
  EXPECT_FALSE(ds->ControlsDisabled());
  EXPECT_GT(s.changes, before);
}

TEST(SumList, AScanWhoseSumLeavesTheCurrencyRangeRaises) {
  // The largest amount is 922337203685477.5807: two rows of 5e14 go past it.
  auto over = MakeDataSet({"500000000000000", "500000000000000"});
  EXPECT_THROW(Sums s(over.get()), EOverflow);
  EXPECT_FALSE(over->ControlsDisabled());
  // Close to the edge and back the sum stands.
  auto edge = MakeDataSet({"900000000000000", "22337203685477", "-900000000000000"});
  Sums s(edge.get());
  // 900000000000000 + 22337203685477 = 922337203685477, just under the largest amount, then back
  // down to 22337203685477 after the third row; Raw holds it scaled by 10000.
  EXPECT_EQ(s.p.SumCollection()->Items(0)->SumValue.Raw(), 223372036854770000);
}

TEST(SumList, VirtualRecordsOfAnUnsequencedCursor) {
  auto ds = MakeDataSet({"1", "2", "3", "4"});
  ds->Sequenced = false;
  Sums s(ds.get(), true);
  // With virtual records on, the producer reports a sequenced cursor even though the dataset's
  // IsSequenced returns false.
  EXPECT_TRUE(s.p.CursorIsSequenced());
  EXPECT_EQ(s.p.VirtualRecordCount(), 4);
  ds->SetRecNo(3);
  EXPECT_EQ(s.p.VirtualRecNo(), 3);
  s.p.SetVirtualRecNo(2);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
  // Virtual numbers run from 1 to VirtualRecordCount, so with four rows both 0 and 5 are out of
  // range.
  EXPECT_THROW(s.p.SetVirtualRecNo(5), EListError);
  EXPECT_THROW(s.p.SetVirtualRecNo(0), EListError);

  // A row inserted before every listed row goes to the front once posted.
  ds->First();
  ds->Insert();
  ds->FieldByName("ID")->SetAsInteger(0);
  // The inserted row gets no virtual number until it is posted.
  EXPECT_EQ(s.p.VirtualRecordCount(), 4);
  ds->Post();
  ASSERT_EQ(s.p.VirtualRecordCount(), 5);
  EXPECT_EQ(s.p.VirtualRecNo(), 1);
  // The numbers follow the dataset's order.
  for (int i = 1; i <= 5; ++i) {
    s.p.SetVirtualRecNo(i);
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), i - 1) << i;
  }

  // A cancelled insert leaves no bookmark behind.
  ds->Last();
  ds->Append();
  ds->Cancel();
  EXPECT_EQ(s.p.VirtualRecordCount(), 5);

  ds->SetRecNo(4);
  ds->Delete();
  EXPECT_EQ(s.p.VirtualRecordCount(), 4);
  ds->Last();
  EXPECT_EQ(s.p.VirtualRecNo(), 4);
}

TEST(SumList, HandlersChainAndComeBack) {
  auto ds = MakeDataSet({"1"});
  std::vector<std::string> calls;
  const TDataSetNotifyEvent userPost = [&](TDataSet*) { calls.push_back("post"); };
  const TDataSetNotifyEvent userDelete = [&](TDataSet*) { calls.push_back("before delete"); };
  ds->SetAfterPost(userPost);
  ds->SetBeforeDelete(userDelete);
  {
    Sums s(ds.get());
    // While attached, the producer's own AfterPost handler stands in place of the user's but still
    // calls it; the post and the delete each reach the user handler once.
    EXPECT_FALSE(ds->AfterPost() == userPost);
    SetPrice(ds.get(), 1, "5");
    ds->Delete();
    EXPECT_EQ(s.Text(), "0 0 0 0");
  }
  // Both user handlers ran, in order, while the producer was attached, and after it was freed both
  // are back on the dataset.
  EXPECT_EQ(calls, (std::vector<std::string>{"post", "before delete"}));
  EXPECT_TRUE(ds->AfterPost() == userPost);
  EXPECT_TRUE(ds->BeforeDelete() == userDelete);
}

TEST(SumList, TwoProducersFreedInCreationOrderLeaveNoStaleHandler) {
  auto ds = MakeDataSet({"1", "2"});
  int posts = 0;
  const TDataSetNotifyEvent user = [&](TDataSet*) { ++posts; };
  ds->SetAfterPost(user);
  auto first = std::make_unique<Sums>(ds.get());
  auto second = std::make_unique<Sums>(ds.get());
  first.reset();  // the second producer's handler stays and now chains to the user's
  SetPrice(ds.get(), 1, "10");
  EXPECT_EQ(posts, 1);
  // After the edit the prices are 10 and 2: sum 12, average 6.
  EXPECT_EQ(second->Text(), "12 6 2 2");
  second.reset();
  EXPECT_TRUE(ds->AfterPost() == user);
  SetPrice(ds.get(), 1, "11");
  EXPECT_EQ(posts, 2);
}

TEST(SumList, DeactivatingZeroesAndUnhooks) {
  auto ds = MakeDataSet({"1", "2"});
  Sums s(ds.get());
  s.p.SetActive(false);
  EXPECT_EQ(s.Text(), "0 0 0 0");
  // Deactivating takes the producer's handler off AfterPost; the dataset had none of its own, so
  // AfterPost is empty.
  EXPECT_FALSE(ds->AfterPost());
  SetPrice(ds.get(), 1, "10");
  EXPECT_EQ(s.Text(), "0 0 0 0");
  s.p.SetActive(true);
  // Reactivating rescans and picks up the edit made while inactive: 10 + 2 = 12.
  EXPECT_EQ(s.Text(), "12 6 2 2");
}

TEST(SumList, AScrollOfTheMasterRecalculates) {
  auto master = MakeDataSet({"1", "2"});
  TDataSource source(nullptr);
  source.SetDataSet(master.get());
  int masterScrolls = 0;
  const TDataSetNotifyEvent user = [&](TDataSet*) { ++masterScrolls; };
  master->SetAfterScroll(user);
  TDetailDataSet detail(nullptr);
  detail.FieldDefs().Add("Price", ftFloat);
  detail.CreateDataSet();
  detail.SetMasterSource(&source);
  {
    // There is no SetActive call here; the test expects SetDataSet alone to run one recalculation.
    TDBSumListProducer p(nullptr);
    TDBSum* sum = p.SumCollection()->Add();
    sum->SetFieldName("Price");
    int recalcs = 0;
    p.SetOnRecalcAll([&](TObject*) { ++recalcs; });
    p.SetDataSet(&detail);
    EXPECT_EQ(recalcs, 1);
    // A scroll of the master, reached through the detail's MasterSource, triggers a recalculation,
    // and the user's AfterScroll on the master still runs once.
    master->Next();
    EXPECT_EQ(recalcs, 2);
    EXPECT_EQ(masterScrolls, 1);
  }
  EXPECT_TRUE(master->AfterScroll() == user);
}

}  // namespace
