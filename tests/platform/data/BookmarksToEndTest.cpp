// The bookmarks from the current record to either end, told at once: the records a walk
// with Next or Prior reaches, in the dataset's order, the dataset staying where it is; and
// no answer where a walk would run the program's handlers for each record read.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/data/Field.h"
#include "tests/platform/data/DataFixtures.h"

namespace {

// The bookmarks a walk from the current record meets, first to last; back where it began.
std::vector<TBookmark> Walk(TDataSet* ds, bool forward) {
  const TBookmark start = ds->Bookmark();
  std::vector<TBookmark> met;
  while (true) {
    met.push_back(ds->Bookmark());
    if (ds->MoveBy(forward ? 1 : -1) == 0) break;
  }
  if (!forward) std::reverse(met.begin(), met.end());
  ds->GotoBookmark(start);
  return met;
}

TEST(BookmarksToEnd, AreTheRecordsAWalkReachesInTheVisibleOrder) {
  TTestOwner t;
  TClientDataSet* ds = MakePeople(t.Owner.get(), 8);
  ds->AddIndex("Down", "Amount", TIndexOptions{ixDescending});
  const struct {
    const char* Name;
    const char* Index;   // IndexName
    const char* Filter;  // Filter text, filtered when set
    int From;            // records moved from the first
  } Cases[] = {
      {"natural order", "", "", 3},
      {"descending index", "Down", "", 2},
      {"filtered", "", "ID <> 3 AND ID <> 6", 2},
      {"on the first record", "", "", 0},
      {"on the last record", "", "", 7},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ds->SetIndexName(Case.Index);
    ds->SetFilter(Case.Filter);
    ds->SetFiltered(*Case.Filter != 0);
    ds->First();
    ds->MoveBy(Case.From);
    const TBookmark here = ds->Bookmark();
    const int recNo = ds->RecNo();
    for (bool forward : {true, false}) {
      std::vector<TBookmark> told{"left over"};
      ASSERT_TRUE(ds->BookmarksToEnd(forward, told));
      EXPECT_EQ(told, Walk(ds, forward)) << (forward ? "forward" : "backward");
      EXPECT_EQ(ds->Bookmark(), here);
      EXPECT_EQ(ds->RecNo(), recNo);
    }
  }
}

TEST(BookmarksToEnd, NoAnswerWhereAWalkMustReadEachRecord) {
  TTestOwner t;
  TClientDataSet* ds = MakePeople(t.Owner.get(), 3);
  const std::vector<TBookmark> before{"kept"};
  std::vector<TBookmark> told = before;
  ds->Edit();  // a move posts the record first
  EXPECT_FALSE(ds->BookmarksToEnd(true, told));
  ds->Cancel();
  ds->Insert();
  EXPECT_FALSE(ds->BookmarksToEnd(false, told));
  ds->Cancel();
  EXPECT_EQ(told, before);

  TClientDataSet* empty = MakePeople(t.Owner.get(), 0, "Empty");
  EXPECT_FALSE(empty->BookmarksToEnd(true, told));

  // A calculated field runs its handler for each record read.
  auto* calc = new TClientDataSet(t.Owner.get());
  calc->FieldDefs().Add("ID", ftInteger);
  auto* id = new TIntegerField(t.Owner.get());
  id->SetFieldName("ID");
  id->SetDataSet(calc);
  auto* twice = new TIntegerField(t.Owner.get());
  twice->SetFieldName("Twice");
  twice->SetFieldKind(fkCalculated);
  twice->SetDataSet(calc);
  calc->CreateDataSet();
  calc->Append();
  id->SetAsInteger(1);
  calc->Post();
  EXPECT_FALSE(calc->BookmarksToEnd(true, told));
  EXPECT_EQ(told, before);
}

}  // namespace
