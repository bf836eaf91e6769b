// The grid's lifecycle: the objects it owns, components freed elsewhere, scaling.
#include "tests/support/GridFixture.h"
#include "tests/support/LayoutLocks.h"
#include "tests/support/OptionsMenu.h"

#include "platform/data/Field.h"
#include "platform/rtl/Resources.h"

namespace {

// Deleting the data source the grid uses clears both the grid's reference and its GridLink's, so
// neither points at the freed object.
TEST_F(GridTest, FreeingTheDataSourceLeavesTheGridWithoutOne) {
  TDBGridGx* Grid = NewGrid();
  TDataSource* Source = NewSource({"A"});
  Grid->SetDataSource(Source);
  ASSERT_EQ(Grid->DataSource(), Source);
  delete Source;
  EXPECT_EQ(Grid->DataSource(), nullptr);
  EXPECT_EQ(Grid->GridLink()->DataSource(), nullptr);
}

// The source here belongs to a component outside the form, yet the grid still forgets it, so the
// clearing does not depend on the grid and the source sharing an owner.
TEST_F(GridTest, ADataSourceOwnedElsewhereIsForgottenToo) {
  TDBGridGx* Grid = NewGrid();
  TComponent Other(nullptr);
  auto* Source = new TDataSource(&Other);
  Grid->SetDataSource(Source);
  delete Source;
  EXPECT_EQ(Grid->DataSource(), nullptr);
}

TEST_F(GridTest, FreeingAFieldUnbindsTheColumnsThatShowedIt) {
  TDBGridGx* Grid = NewGrid();
  TDataSource* Source = NewSource({"A", "B"});
  Grid->SetDataSource(Source);
  TDataSet* DataSet = Source->DataSet();
  // The field is owned by the form and is not one of the dataset's fields, which are only A and B.
  auto* Field = new TStringField(Form.get());
  Field->SetName("TC");
  Field->SetFieldName("C");
  Field->SetSize(10);
  // A layout binds columns by name again: the field outside the dataset is set last.
  TColumnGx* Other = Grid->Columns()->AddColumn();
  Other->SetFieldName("A");
  TColumnGx* Shown = Grid->Columns()->AddColumn();
  Shown->SetFieldName("C");
  Shown->SetField(Field);
  ASSERT_EQ(Shown->Field(), Field);
  // After the field is freed, the column that showed it loses its Field but keeps its FieldName,
  // and the column bound to A is untouched. LayoutRunsAtOnce confirms that layout is not still
  // suspended afterwards.
  delete Field;
  EXPECT_EQ(Shown->Field(), nullptr);
  EXPECT_EQ(Shown->FieldName(), "C");
  EXPECT_EQ(Other->FieldName(), "A");
  EXPECT_TRUE(LayoutRunsAtOnce(Grid)) << "unbinding leaves no lock held";
  (void)DataSet;
}

// One image list is held in two places and one menu by a column. Freeing them clears the grid's
// TitleImages and the column's PopupMenu and ImageList.
TEST_F(GridTest, FreeingTitleImagesAndColumnMenusClearsTheReferences) {
  TDBGridGx* Grid = NewGrid();
  auto* Images = new TImageList(Form.get());
  auto* Menu = new TPopupMenu(Form.get());
  Grid->SetTitleImages(Images);
  TColumnGx* Column = Grid->Columns()->AddColumn();
  Column->SetPopupMenu(Menu);
  Column->SetImageList(Images);
  delete Images;
  delete Menu;
  EXPECT_EQ(Grid->TitleImages(), nullptr);
  EXPECT_EQ(Column->PopupMenu(), nullptr);
  EXPECT_EQ(Column->ImageList(), nullptr);
}

// The grid builds its own options menu, named OptionsMenu and owned by the grid, with nine items.
// The separator items, captioned "-", are the only ones without an OnClick.
TEST_F(GridTest, TheOptionsMenuHasItsNineItems) {
  TDBGridGx* Grid = NewGrid();
  TPopupMenu* Menu = OptionsMenuOf(Grid);
  ASSERT_NE(Menu, nullptr);
  EXPECT_EQ(Menu->Name(), "OptionsMenu");
  EXPECT_EQ(Menu->Owner(), Grid);
  const char* Captions[] = {"打印表格", "-", "恢复表格格式", "保存表格格式", "-",
                            "显示/隐藏列", "-", "显示/隐藏过滤行", "清除过滤条件"};
  ASSERT_EQ(Menu->Items()->Count(), 9);
  for (int I = 0; I < 9; ++I) {
    EXPECT_EQ(Menu->Items()->Items(I)->Caption(), Captions[I]);
    EXPECT_EQ(bool(Menu->Items()->Items(I)->OnClick()), std::string(Captions[I]) != "-") << I;
  }
  // Showing or hiding the filter row.
  Menu->Items()->Items(7)->Click();
  EXPECT_TRUE(Grid->STFilter()->Visible());
}

// Deleting the options menu from outside clears the grid's reference, so OptionsMenuOf then
// returns null.
TEST_F(GridTest, AnOptionsMenuFreedElsewhereIsForgotten) {
  TDBGridGx* Grid = NewGrid();
  delete OptionsMenuOf(Grid);
  EXPECT_EQ(OptionsMenuOf(Grid), nullptr);
  delete Grid;  // does not free the menu again
}

// ScaleBy(3, 2) multiplies by 1.5, and the widths 33, 33 and 34 sum to 100. The expected widths
// are what rounding the running totals gives: 49.5 rounds to 50, 99 minus 50 leaves 49, and 150
// minus 99 leaves 51, so the sum stays 150.
TEST_F(GridTest, ScalingSpreadsRoundingOverTheColumns) {
  TDBGridGx* Grid = NewGrid();
  for (int W : {33, 33, 34}) Grid->Columns()->AddColumn()->SetWidth(W);
  // ParentFont is turned off first; the next test shows that a grid still following its parent's
  // font keeps its title font size under scaling.
  Grid->SetParentFont(false);
  Grid->Font()->SetHeight(-11);
  Grid->TitleFont()->SetSize(20);
  Grid->FooterFont()->SetSize(10);
  Grid->ScaleBy(3, 2);
  EXPECT_EQ(Grid->Columns()->ColumnAt(0)->Width(), 50);
  EXPECT_EQ(Grid->Columns()->ColumnAt(1)->Width(), 49);
  EXPECT_EQ(Grid->Columns()->ColumnAt(2)->Width(), 51);
  // Each font grows from its own size.
  EXPECT_EQ(Grid->TitleFont()->Size(), 30);
  EXPECT_EQ(Grid->FooterFont()->Size(), 15);
}

// While ParentFont is true the title font matches the grid font, and ScaleBy(2, 1) leaves its size
// unchanged.
TEST_F(GridTest, ScalingLeavesParentFontsToTheParent) {
  TDBGridGx* Grid = NewGrid();
  ASSERT_TRUE(Grid->ParentFont());
  Grid->TitleFont()->SetSize(20);
  Grid->SetParentFont(true);
  // Following the parent's font again, the title font is the grid's.
  const int Size = Grid->TitleFont()->Size();
  EXPECT_EQ(Size, Grid->Font()->Size());
  Grid->ScaleBy(2, 1);
  EXPECT_EQ(Grid->TitleFont()->Size(), Size);
}

// Changes of stored columns inside nested updates reach the layout once the outermost
// update ends.
TEST_F(GridTest, NestedColumnUpdatesLayOutOnceAtTheOutermostEnd) {
  TDBGridGx* Grid = NewGrid();
  Grid->SetDataSource(NewSource({"A", "B"}));
  TDBGridColumnsGx* Columns = Grid->Columns();
  Columns->AddColumn()->SetFieldName("A");
  Columns->AddColumn()->SetFieldName("B");
  const int Width = Grid->ColWidths(1);
  // The two BeginUpdate calls nest, and the inner EndUpdate leaves ColWidths(1) as it was. Only
  // the outer EndUpdate applies the new width of column 0, shown at grid column 1 after the
  // indicator, and hides column B, whose grid column then reports width -1.
  Columns->BeginUpdate();
  Columns->BeginUpdate();
  Columns->ColumnAt(0)->SetWidth(Width + 30);
  Columns->ColumnAt(1)->SetVisible(false);
  EXPECT_EQ(Grid->ColWidths(1), Width) << "held back by the update";
  Columns->EndUpdate();
  EXPECT_EQ(Grid->ColWidths(1), Width);
  Columns->EndUpdate();
  EXPECT_EQ(Grid->ColWidths(1), Width + 30);
  EXPECT_EQ(Grid->ColWidths(2), -1) << "the hidden column";
  EXPECT_TRUE(LayoutRunsAtOnce(Grid));
}

// The form's data source and dataset are written with it, so the grid's reference to
// its data source resolves when the form is read back.
TEST_F(GridTest, AWrittenFormReadsBackWithTheGridOnItsDataSource) {
  TDBGridGx* Grid = NewGrid();
  Grid->SetDataSource(NewSource({"A"}));
  Grid->DataSource()->DataSet()->Close();  // an in-memory dataset has no packet to open from
  // The whole form, with data source DS and dataset T, is written as text and read into a fresh
  // form. There the grid's DataSource must resolve by name to the new DS.
  const std::string Text = WriteComponentResText(Form.get());
  TForm Copy(nullptr);
  TDBGridGx* Read = ReadGrid(Text, Copy);
  ASSERT_NE(Read, nullptr) << Text;
  auto* Source = dynamic_cast<TDataSource*>(Copy.FindComponent("DS"));
  ASSERT_NE(Source, nullptr) << Text;
  EXPECT_EQ(Read->DataSource(), Source);
  EXPECT_EQ(Source->DataSet(), Copy.FindComponent("T"));
}

// A grid with only default columns writes no Columns block. One added column makes the collection
// customised, so it is written and read back, giving ColCount 2: the indicator column plus one
// data column.
TEST_F(GridTest, ColumnsAreStreamedOnlyWhenCustomised) {
  TDBGridGx* Grid = NewGrid();
  EXPECT_EQ(WriteComponentResText(Form.get()).find("Columns = <"), std::string::npos);
  Grid->Columns()->AddColumn()->SetFieldName("A");
  const std::string Text = WriteComponentResText(Form.get());
  EXPECT_NE(Text.find("Columns = <"), std::string::npos) << Text;
  TForm Copy(nullptr);
  TDBGridGx* Read = ReadGrid(Text, Copy);
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Columns()->Count(), 1);
  EXPECT_EQ(Read->Columns()->ColumnAt(0)->FieldName(), "A");
  EXPECT_EQ(Read->ColCount(), 2);
}

}  // namespace

namespace {

// Widths 40, 50 and 60 and sort indexes 2, 0 and 1 are set inside one update. Read back with
// AutoFitColWidths, the stored widths become ProportionalWidth and the horizontal bar is off
// (ssNone). SortedColumnList holds the two marked columns in SortIndex order: C (index 1), then A
// (index 2).
TEST_F(GridTest, LoadingTakesFittedWidthsAndSortOrderFromTheColumns) {
  TDBGridGx* Grid = NewGrid();
  const struct {
    const char* Field;
    int Width;
    int SortIndex;
  } Columns[] = {{"A", 40, 2}, {"B", 50, 0}, {"C", 60, 1}};
  Grid->Columns()->BeginUpdate();
  for (const auto& C : Columns) {
    TColumnGx* Column = Grid->Columns()->AddColumn();
    Column->SetFieldName(C.Field);
    Column->SetWidth(C.Width);
    // Only B, with SortIndex 0, gets no marker, so it is absent from the sorted list checked
    // below.
    if (C.SortIndex) Column->Title()->SetSortMarker(smDownGx);
    Column->Title()->SetSortIndex(C.SortIndex);
  }
  Grid->Columns()->EndUpdate();
  Grid->SetAutoFitColWidths(true);
  const std::string Text = WriteComponentResText(Form.get());

  TForm Copy(nullptr);
  TDBGridGx* Read = ReadGrid(Text, Copy);
  ASSERT_NE(Read, nullptr);
  EXPECT_TRUE(Read->AutoFitColWidths());
  EXPECT_EQ(Read->ScrollBars(), ssNone);
  for (int I = 0; I < 3; ++I) EXPECT_EQ(Read->Columns()->ColumnAt(I)->ProportionalWidth(), Columns[I].Width);
  ASSERT_EQ(Read->SortedColumnList()->Count(), 2);
  EXPECT_EQ(Read->SortedColumnList()->ColumnAt(0), Read->Columns()->ColumnAt(2));
  EXPECT_EQ(Read->SortedColumnList()->ColumnAt(1), Read->Columns()->ColumnAt(0));

  // Switching fitting off gives each column its proportional width back.
  Read->Columns()->ColumnAt(0)->SetProportionalWidth(70);
  Read->SetAutoFitColWidths(false);
  // The width 70 comes from the proportional width set just before, and the horizontal bar
  // returns.
  EXPECT_EQ(Read->Columns()->ColumnAt(0)->Width(), 70);
  EXPECT_EQ(Read->ScrollBars(), ssHorizontal);
}

}  // namespace

namespace {

// Without its glyph bitmap a grid cannot be made; the failed grid leaves nothing behind
// that would later reach it.
TEST_F(GridTest, AGridThatCannotLoadItsGlyphFailsCleanly) {
  // The glyph bitmap is copied and then unregistered, so the constructor throws EResNotFound, and
  // it is registered again before the checks. The unchanged grid count of the default style and
  // the empty component list show that the half-made grid was removed from both.
  const std::vector<unsigned char> Glyph = *FindResource("BITMAP", "DBGRID_BMP");
  UnregisterResource("BITMAP", "DBGRID_BMP");
  const int Grids = DefaultGridStyle()->GridCount();
  EXPECT_THROW(new TDBGridGx(Form.get()), EResNotFound);
  RegisterResource("BITMAP", "DBGRID_BMP", Glyph);
  EXPECT_EQ(DefaultGridStyle()->GridCount(), Grids);
  EXPECT_EQ(Form->ComponentCount(), 0);
  NewGrid();  // and grids can be made again
}

}  // namespace
