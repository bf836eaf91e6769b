// A lookup grid bound to a field of another dataset: choosing writes the key there, and
// the field's value is the grid's key.
#include "tests/support/LookupFixture.h"

namespace {
class DataFieldTest : public LookupTest {
protected:
  // The dataset holds one record with KeyID = 4 and is owned by the form. Each test calls Open
  // before Bind, so the list exists when the grid links to the field.
  void Bind() {
    auto* Data = new TClientDataSet(Form.get());
    Data->SetName("Data");
    Data->FieldDefs().Add("KeyID", ftInteger, 0);
    Data->CreateDataSet();
    Data->Append();
    Data->FieldByName("KeyID")->SetAsInteger(4);
    Data->Post();
    DataSet = Data;
    auto* S = new TDataSource(Form.get());
    S->SetDataSet(Data);
    Grid->SetDataSource(S);
    Grid->SetDataField("KeyID");
  }
  TDataSet* DataSet = nullptr;
};
}  // namespace

TEST_F(DataFieldTest, TheFieldGivesTheKeyAndAChoiceWritesIt) {
  Open(20, 5);
  Bind();
  EXPECT_EQ(Key(), 4);
  Grid->SetFocus();
  Press(win::VK_DOWN);
  // Down from key 4 writes 5 into the field, which leaves the bound dataset being edited. Cancel
  // then undoes the write, and the grid's key follows the field back to 4.
  EXPECT_EQ(DataSet->FieldByName("KeyID")->AsInteger(), 5);
  EXPECT_EQ(Key(), 5);
  DataSet->Cancel();
  EXPECT_EQ(Key(), 4);
}

TEST_F(DataFieldTest, AReadOnlyLinkChangesNothing) {
  Open(20, 5);
  Bind();
  Grid->SetReadOnly(true);
  Grid->SetFocus();
  Press(win::VK_DOWN);
  // A read-only grid neither moves its key nor writes to the linked field.
  EXPECT_EQ(DataSet->FieldByName("KeyID")->AsInteger(), 4);
}

TEST_F(DataFieldTest, ReadingTheKeyRowsLeavesTheListWhereItWas) {
  Open(20, 5);
  Grid->SetKeyValue(Variant(3));
  // Moving the list to ID 4 must not move the highlight, which stays on row 2, where ID 3 sits.
  // Reading which rows hold the key must not move the active record either.
  List->MoveBy(1);
  const int Active = Grid->GridLink()->ActiveRecord();
  EXPECT_EQ(HighlightedRows(5), std::vector<int>{2});
  EXPECT_EQ(Grid->GridLink()->ActiveRecord(), Active);
  EXPECT_EQ(CurrentId(), 4);
}
