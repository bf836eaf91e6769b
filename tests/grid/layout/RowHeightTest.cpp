// Row and title heights the layout takes from the fonts, RowHeight and RowLines.
#include "tests/support/PaintFixture.h"

#include <cmath>

namespace {

// Font measures taken with the font selected on the grid's canvas: T is the pixel height of "Wg"
// as the layout uses it, and Metrics are the raw text metrics that the explicit-height rules are
// built from.
struct FontMeasure {
  int T = 0;  // height of "Wg"
  win::TEXTMETRIC Metrics{};
};

// Around the title text of a grid that is not flat.
constexpr int TextMargin = 4;

// Grids made here are sized by their fonts alone; each test builds the expected pixel heights from
// Measure, so they hold at any screen DPI.
class RowHeightsTest : public GridPaintTest {
protected:
  // The window handle must exist before Canvas can measure text; TheDefaultRowHeight test deletes
  // each grid it gets from here at the end of its loop.
  TDBGridGx* WindowedGrid() {
    TDBGridGx* Grid = NewGrid();
    Grid->HandleNeeded();
    return Grid;
  }
  // The given font is left selected on the grid's canvas, so a later text measurement on that
  // canvas uses it until another font is set.
  static FontMeasure Measure(TDBGridGx* Grid, TFont* Font) {
    TCanvas* Canvas = Grid->Canvas();
    Canvas->SetFont(Font);
    FontMeasure M;
    M.T = Canvas->TextHeight("Wg");
    win::GetTextMetrics(Canvas->Handle(), &M.Metrics);
    return M;
  }
};

TEST_F(RowHeightsTest, TheDefaultRowHeightComesFromTheFontOrFromRowHeightAndRowLines) {
  // RowHeight and Lines both zero select the font-based default; any nonzero value in either
  // switches to the explicit rule checked below.
  struct Case {
    bool Flat;
    bool RowLines;   // dgRowLines
    int RowHeight;   // in units given below
    int Lines;       // RowLines property
  };
  for (const Case C : {Case{false, true, 0, 0}, Case{false, false, 0, 0}, Case{true, true, 0, 0},
                       Case{true, false, 0, 0}, Case{false, true, 7, 0}, Case{false, true, 0, 2},
                       Case{false, true, 5, 3}}) {
    TDBGridGx* Grid = WindowedGrid();
    Grid->Font()->SetSize(11);
    const FontMeasure M = Measure(Grid, Grid->Font());
    ASSERT_GT(M.T, 0);
    Grid->SetFlat(C.Flat);
    Grid->SetOptions(C.RowLines ? DefaultDBGridOptions : DefaultDBGridOptions - dgRowLines);
    Grid->SetRowHeight(C.RowHeight);
    Grid->SetRowLines(C.Lines);
    Grid->RequestLayout();
    // B is the border: 1 when flat and 3 when 3-D, plus the grid line width when dgRowLines is
    // set. For example, 3-D with row lines and a line width of 1 gives B = 4, so with T = 15 the
    // default is 19.
    const int B = (C.Flat ? 1 : 3) + (C.RowLines ? Grid->GridLineWidth() : 0);
    // Example for Case{false, true, 5, 3} with tmHeight 14 and external leading 0: 5 + 14 * 3 =
    // 47. The font-based T + B applies only when both RowHeight and Lines are zero.
    const int Expected = C.RowHeight > 0 || C.Lines > 0
                             ? C.RowHeight + (M.Metrics.tmHeight + M.Metrics.tmExternalLeading) * C.Lines
                             : M.T + B;
    EXPECT_EQ(Grid->DefaultRowHeight(), Expected)
        << "flat " << C.Flat << " lines " << C.RowLines << " height " << C.RowHeight << " rowlines " << C.Lines;
    delete Grid;
  }
}

// Fit-to-text rounds the height to whole text lines: a remainder above half a line
// adds a line; RowLines and RowHeight are rewritten to say the same.
TEST_F(RowHeightsTest, FitToTextRoundsToWholeLines) {
  TDBGridGx* Grid = WindowedGrid();
  const FontMeasure M = Measure(Grid, Grid->Font());
  const int T = M.T, B = 3 + Grid->GridLineWidth();
  ASSERT_GT(T, 2);
  struct Case {
    int RowHeight;
    int Lines;
  };
  // With T = 16 and B = 4, the heights are 36, 44 and 45. 36 leaves no remainder and gives 2
  // lines; 44 leaves 8, exactly half a line, and stays at 2; 45 goes to 3. B + 1 and B both give
  // 1, so the count never drops below one line.
  for (const Case C : {Case{2 * T + B, 2}, Case{2 * T + B + T / 2, 2}, Case{2 * T + B + T / 2 + 1, 3},
                       Case{B + 1, 1}, Case{B, 1}}) {
    // Turning fitting off and clearing RowLines before each case makes the option switched on at
    // the next step round this case's RowHeight, not the previous case's rewritten values.
    Grid->SetOptionsGx(DefaultDBGridGxOptions);
    Grid->SetRowLines(0);
    Grid->SetRowHeight(C.RowHeight);
    Grid->SetOptionsGx(DefaultDBGridGxOptions + dghFitRowHeightToText);
    EXPECT_EQ(Grid->DefaultRowHeight(), C.Lines * T + B) << C.RowHeight;
    EXPECT_EQ(Grid->RowLines(), C.Lines) << C.RowHeight;
    // After fitting, RowHeight keeps only the border, and the text part moves into RowLines.
    EXPECT_EQ(Grid->RowHeight(), B) << C.RowHeight;
  }
}

TEST_F(RowHeightsTest, EditButtonsAreSquareOnlyInRowsTallerThanOneAndAHalfButtons) {
  TDBGridGx* Grid = ShownGrid({"A"}, 2);
  Grid->Columns()->ColumnAt(0)->SetWidth(100);
  ShowEllipsisButton(Grid, 0);
  // The width of a vertical scroll bar is the button width the test expects in every row height.
  const int W = win::GetSystemMetrics(win::SM_CXVSCROLL);
  // In the default rounding mode a half goes to the even integer: W = 17 gives 25.5, which becomes
  // 26; W = 15 gives 22.5, which becomes 22.
  const int Limit = static_cast<int>(std::nearbyint(1.5 * W));  // a half to the even neighbour
  for (const int Height : {W, Limit, Limit + 1, 2 * W}) {
    Grid->SetRowHeight(Height);
    const win::RECT Face = ButtonFace(Grid, 1, 1);
    EXPECT_EQ(Face.right - Face.left, W) << Height;
    // Up to Limit the button is exactly as tall as the row; above Limit it becomes a W by W
    // square.
    EXPECT_EQ(Face.bottom - Face.top, Height > Limit ? W : Height) << Height;
  }
}

TEST_F(RowHeightsTest, RowsWrapTextOnlyWhenALineAndItsMarginsFit) {
  TDBGridGx* Grid = ShownGrid({"A"}, 2);
  Grid->Columns()->ColumnAt(0)->SetWordWrap(true);
  const win::TEXTMETRIC& Tm = Measure(Grid, Grid->Font()).Metrics;
  // Example: tmHeight 16, internal leading 3, external leading 0 and a margin of 4 give Needed =
  // 23. A row of 23 draws without word breaks and a row of 24 draws with them.
  const int Needed = Tm.tmHeight + Tm.tmInternalLeading + Tm.tmExternalLeading + TextMargin;
  for (const int Height : {Needed, Needed + 1}) {
    Grid->SetRowHeight(Height);
    const CellDrawing Drawn = Cell(Grid, Paint(Grid), 1, 1);
    const win::DrawOp* Text = Drawn.FirstText();
    ASSERT_NE(Text, nullptr) << Height;
    EXPECT_EQ((Text->format & win::DT_WORDBREAK) != 0, Height > Needed) << Height;
  }
}

TEST_F(RowHeightsTest, TheTitleRowFitsTheTallestTitleFontOrTitleLines) {
  TDBGridGx* Grid = WindowedGrid();
  Grid->TitleFont()->SetSize(14);
  Grid->RequestLayout();
  // With no columns only the grid's title font counts: the title row is its "Wg" height plus the
  // margin.
  EXPECT_EQ(Grid->RowHeights(0), Measure(Grid, Grid->TitleFont()).T + TextMargin) << "no columns";

  Grid->TitleFont()->SetSize(8);
  // Shrinking the grid's title font to 8 makes the size-20 title font of the second column the
  // tallest, so that font must set the row.
  for (const char* Name : {"A", "B"}) Grid->Columns()->AddColumn()->SetFieldName(Name);
  TFont* Big = Grid->Columns()->ColumnAt(1)->Title()->Font();
  Big->SetSize(20);
  Grid->RequestLayout();
  const FontMeasure Tallest = Measure(Grid, Big);
  EXPECT_EQ(Grid->RowHeights(0), Tallest.T + TextMargin);

  Grid->SetTitleLines(2);
  Grid->SetTitleHeight(5);
  // Example with tmHeight 32 and external leading 0: 2 * 32 + 0 + 2 + 5 + 1 = 72. The height uses
  // only the tallest title font, not the grid's own title font.
  const int Expected = 2 * Tallest.Metrics.tmHeight + Tallest.Metrics.tmExternalLeading + 2 + 5 + 1;
  EXPECT_EQ(Grid->RowHeights(0), Expected);
  // The title row survives the recount that resets the other rows.
  Grid->SetRowHeight(40);
  EXPECT_EQ(Grid->RowHeights(0), Expected);
}

TEST_F(RowHeightsTest, AMultiTitleRowIsAsTallAsTheHeaderTree) {
  TDBGridGx* Grid = WindowedGrid();
  for (const char* Caption : {"Group|Left", "Group|Right", "Alone"}) {
    TColumnGx* Column = Grid->Columns()->AddColumn();
    Column->SetFieldName(Caption);
    Column->Title()->SetCaption(Caption);
  }
  Grid->SetUseMultiTitle(true);
  ASSERT_NE(Grid->HeadTreeLeaf(0), nullptr);
  const int Flat = Grid->RowHeights(0);
  // The layout measured the tree: the root holds its height.
  const int Tree = Grid->HeadTreeRoot()->Height;
  // With the 3-D title edge the title row is one pixel shorter than the measured tree; with
  // dghFixed3D removed it is three pixels shorter.
  EXPECT_EQ(Flat, Tree - 1);  // a 3-D title edge
  // Two caption levels make the row taller than two lines of the title font.
  EXPECT_GT(Flat, 2 * Measure(Grid, Grid->TitleFont()).T);
  Grid->SetOptionsGx(DefaultDBGridGxOptions - dghFixed3D);
  EXPECT_EQ(Grid->RowHeights(0), Grid->HeadTreeRoot()->Height - 3);
}

}  // namespace
