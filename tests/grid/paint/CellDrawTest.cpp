// What single cells draw: the indicator per dataset state, titles with sort markers and
// numbers, data cells with their colours, parameters, check boxes and key images, and
// footer cells.
#include "tests/support/PaintFixture.h"

#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/SharedResources.h"
#include "gridcontrols/GxCurrency.h"

namespace {

using CellDrawTest = GridPaintTest;

TEST_F(CellDrawTest, IndicatorShowsTheImageOfTheDataSetState) {
  TDBGridGx* Grid = ShownGrid({"A"}, 3);
  TDataSet* DS = Grid->DataSource()->DataSet();
  // Reading DataSet state in browse mode gives image 0 on the current row, while non-current row 1
  // gives -1.
  DS->MoveBy(1);  // record 2 is current: grid row 2
  auto Ops = Paint(Grid);
  EXPECT_EQ(Cell(Grid, Ops, 0, 2).Image(IndicatorImages()), 0);
  EXPECT_EQ(Cell(Grid, Ops, 0, 1).Image(IndicatorImages()), -1);
  DS->Edit();
  // Switching to edit state changes the current row's image to 1.
  EXPECT_EQ(Cell(Grid, Paint(Grid), 0, 2).Image(IndicatorImages()), 1);
  DS->Cancel();
  // Inserting at the first record puts the new record on grid row 1, whose image becomes 2; Cancel
  // then discards it.
  DS->First();
  DS->Insert();
  EXPECT_EQ(Cell(Grid, Paint(Grid), 0, 1).Image(IndicatorImages()), 2);
  DS->Cancel();
}

TEST_F(CellDrawTest, MarkedCurrentRowShowsTheSelectedArrowAndOtherMarkedRowsOnlyTheirColours) {
  TDBGridGx* Grid = ShownGrid({"A"}, 3);
  // Marking rows through BookmarkedRows needs dgMultiSelect.
  Grid->SetOptions(Grid->Options() + dgMultiSelect);
  TDataSet* DS = Grid->DataSource()->DataSet();
  Grid->BookmarkedRows()->MarkCurrentRow(true);  // record 1
  DS->Next();
  Grid->BookmarkedRows()->MarkCurrentRow(true);  // record 2, current
  auto Ops = Paint(Grid);
  // The marked current row shows image 5 instead of the 0 of an unmarked current row.
  EXPECT_EQ(Cell(Grid, Ops, 0, 2).Image(IndicatorImages()), 5);
  const CellDrawing Other = Cell(Grid, Ops, 0, 1);
  EXPECT_EQ(Other.Image(IndicatorImages()), -1);
  // The marked non-current row draws no image but takes RGB(64, 64, 64) as its background, while
  // unmarked row 3 keeps the fixed colour.
  EXPECT_EQ(Other.Background(), static_cast<long>(win::RGB(64, 64, 64)));
  EXPECT_EQ(Cell(Grid, Ops, 0, 3).Background(), static_cast<long>(ColorToRGB(Grid->FixedColor())));
}

TEST_F(CellDrawTest, SortNumbersShowOnlyWithTwoOrMoreSortedColumns) {
  TDBGridGx* Grid = ShownGrid({"A", "B"}, 1);
  Grid->SetOptionsGx(Grid->OptionsGx() + dghMultiSortMarking);
  Grid->Columns()->ColumnAt(0)->Title()->SetSortMarker(smDownGx);
  auto One = Paint(Grid);
  const CellDrawing Title = Cell(Grid, One, 1, 0);
  // With one sorted column the title draws marker image 0 and only its caption, no sort number.
  EXPECT_EQ(Title.Image(SortMarkerImages()), 0);
  EXPECT_EQ(Title.Texts(), (std::vector<std::string>{"A"}));
  Grid->Columns()->ColumnAt(1)->Title()->SetSortMarker(smUpGx);
  // Both columns must be in the sorted list before a number can be expected.
  ASSERT_EQ(Grid->SortedColumnList()->Count(), 2);
  auto Two = Paint(Grid);
  // The numbers come from each title's SortIndex, not assumed values, and are drawn after the
  // captions.
  const std::string First = std::to_string(Grid->Columns()->ColumnAt(0)->Title()->SortIndex());
  const std::string Second = std::to_string(Grid->Columns()->ColumnAt(1)->Title()->SortIndex());
  EXPECT_EQ(Cell(Grid, Two, 1, 0).Texts(), (std::vector<std::string>{"A", First}));
  EXPECT_EQ(Cell(Grid, Two, 2, 0).Texts(), (std::vector<std::string>{"B", Second}));
  // An up marker draws image 1, where the down marker of the first column drew image 0.
  EXPECT_EQ(Cell(Grid, Two, 2, 0).Image(SortMarkerImages()), 1);
}

TEST_F(CellDrawTest, NarrowSortedTitleDropsTheMarkerBeforeItsNumber) {
  TDBGridGx* Grid = ShownGrid({"A", "B"}, 1);
  Grid->SetOptionsGx(Grid->OptionsGx() + dghMultiSortMarking);
  Grid->Columns()->ColumnAt(0)->Title()->SetSortMarker(smDownGx);
  Grid->Columns()->ColumnAt(1)->Title()->SetSortMarker(smDownGx);
  const std::string Number = std::to_string(Grid->Columns()->ColumnAt(0)->Title()->SortIndex());
  struct Case {
    int Width;
    bool Marker, Number;
  };
  // Without a title image (and without 3D edges taking a pixel on each side) the marker
  // needs 16 pixels; below that the number still fits.
  Grid->SetOptionsGx(Grid->OptionsGx() - dghFixed3D);
  // At widths 40 and 16 both marker and number show; at 15 the marker drops while the number
  // stays.
  for (const Case C : {Case{40, true, true}, Case{16, true, true}, Case{15, false, true}}) {
    Grid->Columns()->ColumnAt(0)->SetWidth(C.Width);
    auto Ops = Paint(Grid);
    const CellDrawing Title = Cell(Grid, Ops, 1, 0);
    EXPECT_EQ(Title.Image(SortMarkerImages()) == 0, C.Marker) << C.Width;
    const auto Texts = Title.Texts();
    EXPECT_EQ(std::find(Texts.begin(), Texts.end(), Number) != Texts.end(), C.Number) << C.Width;
  }
}

TEST_F(CellDrawTest, AlternatingRowColoursYieldToTheCellParameterEvent) {
  TDBGridGx* Grid = ShownGrid({"A", "B"}, 4);
  // Alternating colours: by the check below, odd rows 3 take clAqua and even rows 2 and 4 take
  // clYellow.
  Grid->SetRowColorFlag(true);
  Grid->SetRowOneColor(clAqua);
  Grid->SetRowTwoColor(clYellow);
  auto Ops = Paint(Grid);
  // Row 1 holds the current cell, drawn highlighted.
  for (int Row = 2; Row <= 4; ++Row)
    EXPECT_EQ(Cell(Grid, Ops, 1, Row).Background(),
              static_cast<long>(ColorToRGB(Row % 2 == 1 ? clAqua : clYellow)))
        << Row;
  // The grid-level event sets column A's background, which must win over both alternating colours
  // on every row.
  Grid->SetOnGetCellParams([](TObject*, TColumnGx* Column, TFont*, TColor& Background, TGridDrawState) {
    if (Column->FieldName() == "A") Background = clLime;
  });
  auto After = Paint(Grid);
  for (int Row = 2; Row <= 4; ++Row)
    EXPECT_EQ(Cell(Grid, After, 1, Row).Background(), static_cast<long>(ColorToRGB(clLime))) << Row;
}

TEST_F(CellDrawTest, DataCellsWriteTheirTextInsideTheCell) {
  TDBGridGx* Grid = ShownGrid({"A"}, 2);
  auto Ops = Paint(Grid);
  const CellDrawing C = Cell(Grid, Ops, 1, 2);
  EXPECT_EQ(C.Text(), "r2");
  const win::RECT R = Grid->CellRect(1, 2);
  ASSERT_NE(C.FirstText(), nullptr);
  // The text starts at least 2 pixels inside the cell's left edge.
  EXPECT_GE(C.FirstText()->points[0].x, R.left + 2);
}

TEST_F(CellDrawTest, BooleanColumnsDrawACentredCheckBoxOfTheValue) {
  TDBGridGx* Grid = ShownGrid({"?B"}, 3);
  TDataSet* DS = Grid->DataSource()->DataSet();
  DS->First();
  DS->Edit();
  // Record 1 is set true and record 2 false; record 3 is never set.
  DS->Fields()[0]->SetAsBoolean(true);
  DS->Post();
  DS->Next();
  DS->Edit();
  DS->Fields()[0]->SetAsBoolean(false);
  DS->Post();
  DS->First();
  // A taller row and wider column leave room to check that the box is centred.
  Grid->SetRowHeight(24);
  Grid->Columns()->ColumnAt(0)->SetWidth(60);
  auto Ops = Paint(Grid);
  // CheckBox reads the state against this surface colour.
  const TColor Surface = Grid->Columns()->ColumnAt(0)->Color();
  struct Case {
    int Row, State;
  };
  // Rows 1, 2 and 3 expect states 1, 0 and 2; the never-set record 3 gives the third state.
  for (const Case C : {Case{1, 1}, Case{2, 0}, Case{3, 2}}) {
    const CellDrawing D = Cell(Grid, Ops, 1, C.Row);
    // The current cell is highlighted; compare the other rows against the column colour.
    if (C.Row != Grid->Row()) {
      EXPECT_EQ(D.CheckBox(Surface), C.State) << C.Row;
    }
    // The box is drawn as a blit whose centre must lie within one pixel of the cell's centre on
    // both axes, and no text is drawn.
    const win::DrawOp* Box = D.Blit();
    ASSERT_NE(Box, nullptr) << C.Row;
    const win::RECT R = Grid->CellRect(1, C.Row);
    const int BoxMidX = (Box->rect.left + Box->rect.right) / 2, BoxMidY = (Box->rect.top + Box->rect.bottom) / 2;
    EXPECT_NEAR(BoxMidX, (R.left + R.right) / 2, 1) << C.Row;
    EXPECT_NEAR(BoxMidY, (R.top + R.bottom) / 2, 1) << C.Row;
    EXPECT_TRUE(D.Texts().empty()) << C.Row;
  }
}

TEST_F(CellDrawTest, CellParametersStartFreshForEveryCell) {
  TDBGridGx* Grid = ShownGrid({"?B", "A"}, 2);
  std::vector<std::pair<int, int>> Seen;  // (check state, image index) per cell of column A
  // Column A's event overwrites CheckState and ImageIndex on every call. If parameters carried
  // over, later calls would see cbChecked and 7 instead of cbUnchecked and -1.
  Grid->Columns()->ColumnAt(1)->SetOnGetCellParams(
      [&](TObject*, bool, TColCellParamsGx* Params) {
        Seen.emplace_back(Params->CheckState, Params->ImageIndex);
        Params->CheckState = cbChecked;
        Params->ImageIndex = 7;
      });
  // Column B's event sets ReadOnly. Column A is explicitly not read-only, so a true ReadOnly seen
  // while A is drawn could only come from B's cell.
  Grid->Columns()->ColumnAt(0)->SetOnGetCellParams(
      [&](TObject*, bool, TColCellParamsGx* Params) { Params->ReadOnly = true; });
  bool ReadOnlySeen = false;
  Grid->Columns()->ColumnAt(1)->SetReadOnly(false);
  Grid->SetOnGetCellParams([&](TObject*, TColumnGx* Column, TFont*, TColor&, TGridDrawState) {
    // Reads the grid's shared CellParams during column A's cell to catch a value left behind by
    // column B.
    if (Column->FieldName() == "A" && Grid->CellParams()->ReadOnly) ReadOnlySeen = true;
  });
  Paint(Grid);
  // Guards that column A's event ran, so the loop below checks something.
  ASSERT_FALSE(Seen.empty());
  for (const auto& [Check, Image] : Seen) {
    EXPECT_EQ(Check, cbUnchecked);
    EXPECT_EQ(Image, -1);
  }
  EXPECT_FALSE(ReadOnlySeen);
}

TEST_F(CellDrawTest, AlwaysShownEditButtonsSitAtTheRightOfTheirCell) {
  TDBGridGx* Grid = ShownGrid({"A"}, 2);
  TColumnGx* Column = Grid->Columns()->ColumnAt(0);
  Column->SetWidth(100);
  // With the ellipsis button always shown, its face is expected as a blit in the cell's right
  // half, inside the cell.
  ShowEllipsisButton(Grid, 0);
  auto Ops = Paint(Grid);
  const win::RECT R = Grid->CellRect(1, 2);
  const CellDrawing C = Cell(Grid, Ops, 1, 2);
  const win::DrawOp* Face = C.Blit();
  ASSERT_NE(Face, nullptr);
  EXPECT_GT(Face->rect.left, (R.left + R.right) / 2);
  EXPECT_LE(Face->rect.right, R.right);
  EXPECT_LE(Face->rect.bottom - Face->rect.top, R.bottom - R.top);
  ASSERT_NE(C.FirstText(), nullptr);
  EXPECT_EQ(C.Text(), "r2");
  // The text must end before the button face begins, so the two don't overlap.
  EXPECT_LE(C.FirstText()->rect.right, Face->rect.left);
}

TEST_F(CellDrawTest, MoneyColumnsDrawTheirAmountDigitByDigitUnderAHeading) {
  TDBGridGx* Grid = ShownGrid({"#Amount"}, 1);
  TDataSet* DS = Grid->DataSource()->DataSet();
  DS->Edit();
  DS->Fields()[0]->SetAsFloat(12.5);
  DS->Post();
  TColumnGx* Column = Grid->Columns()->ColumnAt(0);
  Column->SetWidth(150);
  // The column and grid flags together make the amount draw digit by digit, with a heading of
  // places in the title.
  Column->SetIsCurrency(true);
  Grid->SetDrawCurrency(true);
  Grid->SetNeedPaintCurrHead(true);
  auto Ops = Paint(Grid);
  const CellDrawing Amount = Cell(Grid, Ops, 1, 1);
  std::string Digits;
  // Spaces are removed because the digits are drawn apart.
  for (const char Ch : Amount.Text())
    if (Ch != ' ') Digits += Ch;
  // For 12.5 with CurrencyStyle Digits() = 2, the search string is "125" plus one "0", that is
  // "1250".
  EXPECT_NE(Digits.find(std::string("125") + std::string(static_cast<std::size_t>(Grid->CurrencyStyle()->Digits() - 1), '0')),
            std::string::npos)
      << Amount.Text();
  // No decimal point is drawn between the digits.
  EXPECT_EQ(Amount.Text().find('.'), std::string::npos);
  // The title holds its caption and, below it, the heading of the places.
  const auto Title = Cell(Grid, Ops, 1, 0).Texts();
  ASSERT_GT(Title.size(), 1u);
  EXPECT_EQ(Title.front(), "Amount");
}

TEST_F(CellDrawTest, FooterCellsDrawNoTextUntilFootersHaveValues) {
  TDBGridGx* Grid = ShownGrid({"A"}, 1);
  Grid->SetFooterRowCount(1);
  Grid->SetFooterColor(clBtnFace);
  bool Asked = false;
  Grid->SetOnGetFooterParams([&](TObject*, int, int, TColumnGx*, TFont*, TColor& Background, TAlignment&,
                                 TGridDrawState, std::string& Text) {
    Asked = true;
    // With no footer value set, the event receives empty text; the teal it sets must replace the
    // footer colour.
    EXPECT_EQ(Text, "");
    Background = clTeal;
  });
  auto Ops = Paint(Grid);
  // The last grid row is the footer row.
  const CellDrawing Footer = Cell(Grid, Ops, 1, Grid->RowCount() - 1);
  EXPECT_TRUE(Asked);
  EXPECT_EQ(Footer.Text(), "");
  EXPECT_EQ(Footer.Background(), static_cast<long>(ColorToRGB(clTeal)));
}

}  // namespace
