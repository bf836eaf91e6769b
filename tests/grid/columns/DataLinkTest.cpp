// The grid's data link: the layout-change flag that field-driven widths respect, the
// modified flag, and the record and write-back notifications it hands to the grid.
#include "tests/support/GridFixture.h"

#include <vector>

namespace {

// Writes a width into its columns while the link reports a layout change.
class TWidthDuringLayoutGrid : public TDBGridGx {
public:
  using TDBGridGx::TDBGridGx;
  int WriteWidth = 0;
  bool SawFlag = false;
  void RequestLayout() override {
    if (WriteWidth && GridLink()->InLayoutChange()) {
      SawFlag = true;
      for (int i = 0; i < Columns()->Count(); ++i) Columns()->ColumnAt(i)->SetWidth(WriteWidth);
    }
    TDBGridGx::RequestLayout();
  }
};

// A width written to an automatic column while the link reports a layout change is the
// field's, not the column's; a stored column keeps it.
TEST_F(GridTest, FieldDrivenWidthsAreNotStoredDuringALinkLayoutChange) {
  for (bool Stored : {false, true}) {
    SCOPED_TRACE(Stored ? "stored column" : "automatic column");
    Form = std::make_unique<TForm>(nullptr);
    auto* Grid = new TWidthDuringLayoutGrid(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetDataSource(NewSource({"A"}, 1));
    if (Stored) Grid->Columns()->AddColumn()->SetFieldName("A");
    ASSERT_EQ(Grid->Columns()->Count(), 1);
    ASSERT_EQ(Grid->Columns()->ColumnAt(0)->Customized(), Stored);
    Grid->WriteWidth = 200;
    Grid->GridLink()->DataEvent(deLayoutChange, 0);
    EXPECT_TRUE(Grid->SawFlag);
    EXPECT_FALSE(Grid->GridLink()->InLayoutChange());
    TColumnGx* Column = Grid->Columns()->ColumnAt(0);
    EXPECT_EQ(Column->AssignedValues().Contains(cvWidth), Stored);
    if (Stored) EXPECT_EQ(Column->Width(), 200);
    else EXPECT_NE(Column->Width(), 200);
  }
}

TEST_F(GridTest, TheModifiedFlagClearsOnRecordAndDataSetChanges) {
  TDBGridGx* Grid = NewGrid();
  Grid->SetDataSource(NewSource({"A"}, 2));
  TGridDataLinkGx* Link = Grid->GridLink();
  for (TDataEvent Event : {deRecordChange, deDataSetChange}) {
    Link->MarkModified();
    Link->DataEvent(Event, 0);
    EXPECT_FALSE(Link->Modified()) << Event;
  }
  Link->MarkModified();
  Link->UndoEdit();
  EXPECT_FALSE(Link->Modified());
}

// Records what the link hands over; its write-back can be made to fail.
class TRecordingGrid : public TDBGridGx {
public:
  using TDBGridGx::TDBGridGx;
  std::vector<TField*> Changed;
  void RecordChanged(TField* Field) override {
    Changed.push_back(Field);
    TDBGridGx::RecordChanged(Field);
  }
  // Text of the current cell as the cell editor leaves it for the write-back.
  void Typed(const std::string& Text) { SetEditText(Col(), Row(), Text); }
};

TEST_F(GridTest, RecordChangesAndWriteBackGoToTheGrid) {
  auto* Grid = new TRecordingGrid(Form.get());
  Grid->SetParent(Form.get());
  TDataSource* Source = NewSource({"A", "B"}, 1);
  Grid->SetDataSource(Source);
  TDataSet* DataSet = Source->DataSet();
  TGridDataLinkGx* Link = Grid->GridLink();

  DataSet->Edit();
  Grid->Changed.clear();
  DataSet->FieldByName("B")->SetAsString("b");
  ASSERT_FALSE(Grid->Changed.empty());
  EXPECT_EQ(Grid->Changed.back(), DataSet->FieldByName("B"));

  // Text the link was not told of is not written back.
  TField* A = DataSet->FieldByName("A");
  const std::string Before = A->AsString();
  Grid->Typed("typed");
  DataSet->Post();
  EXPECT_EQ(A->AsString(), Before);

  DataSet->Edit();
  Grid->Typed("typed");
  Link->MarkModified();
  DataSet->Post();
  EXPECT_EQ(A->AsString(), "typed");
  EXPECT_FALSE(Link->Modified());
}

TEST_F(GridTest, AFailedWriteBackKeepsTheTypedTextMarkedUnwritten) {
  auto* Grid = new TRecordingGrid(Form.get());
  Grid->SetParent(Form.get());
  TDataSource* Source = NewSource({"A"}, 1);
  Grid->SetDataSource(Source);
  TDataSet* DataSet = Source->DataSet();
  TGridDataLinkGx* Link = Grid->GridLink();
  int Writes = 0;
  bool Fail = true;
  DataSet->FieldByName("A")->SetOnValidate([&](TField*) {
    ++Writes;
    if (Fail) throw EDatabaseError("'x' is not a valid value");
  });
  DataSet->Edit();
  Grid->Typed("x");
  Link->MarkModified();
  EXPECT_THROW(DataSet->Post(), EDatabaseError);
  EXPECT_TRUE(Link->Modified());
  EXPECT_EQ(DataSet->State(), dsEdit);
  // The next post tries again; the guard against re-entry was released.
  Fail = false;
  DataSet->Post();
  EXPECT_EQ(Writes, 2);
  EXPECT_EQ(DataSet->FieldByName("A")->AsString(), "x");
  EXPECT_FALSE(Link->Modified());
}

}  // namespace
