// What a running search draws: the matched part of the current cell's text on the search
// colours over the text where it stands, and the search arrow in the indicator.
#include "tests/support/SearchFixture.h"

#include "grid/DBGridGx/Columns.h"
#include "platform/controls/StdCtrls.h"

namespace {

// Returns the first text op in the cell whose text equals Text exactly, or nullptr if there is
// none. The tests compare the highlight against the op that draws the whole cell text.
const win::DrawOp* TextOp(const CellDrawing& Cell, const std::string& Text) {
  for (const win::DrawOp& Op : Cell.Ops)
    if (Op.kind == win::DrawKind::Text && Op.text == Text) return &Op;
  return nullptr;
}

TEST_F(SearchTest, TheMatchedPartIsDrawnOverTheCellTextWhereItStands) {
  const TAlignment Alignments[] = {taLeftJustify, taRightJustify, taCenter};
  Open();
  for (TAlignment Alignment : Alignments) {
    SCOPED_TRACE(static_cast<int>(Alignment));
    Grid->Columns()->ColumnAt(0)->SetAlignment(Alignment);
    // Each round starts from the first record. The Wait at its end lets the previous search time
    // out, so "apr" begins a fresh search.
    Data->First();
    Type("apr");
    ASSERT_EQ(Current(), "Apricot");
    const auto Ops = Paint(Grid);
    const CellDrawing Current = Cell(Grid, Ops, Grid->Col(), Grid->Row());
    const std::vector<win::DrawOp> Marked = SearchHighlights(Current);
    ASSERT_EQ(Marked.size(), 1u);
    EXPECT_EQ(Marked[0].text, "Apr");
    const win::DrawOp* Whole = TextOp(Current, "Apricot");
    ASSERT_NE(Whole, nullptr);
    // For every alignment, the highlight starts within 1 pixel of where the full text starts, on
    // the same y.
    EXPECT_NEAR(Marked[0].points[0].x, Whole->points[0].x, 1);
    EXPECT_EQ(Marked[0].points[0].y, Whole->points[0].y);
    // Nowhere else: not in the next column, not in the other rows.
    EXPECT_TRUE(SearchHighlights(Cell(Grid, Ops, Grid->Col() + 1, Grid->Row())).empty());
    EXPECT_TRUE(SearchHighlights(Cell(Grid, Ops, Grid->Col(), Grid->Row() - 1)).empty());
    EXPECT_EQ(Cell(Grid, Ops, 0, Grid->Row()).Image(IndicatorImages()), 6);
    Wait(1500);
  }
}

TEST_F(SearchTest, InARightToLeftGridTheHighlightCoversTheTextsBeginningUnmirrored) {
  Open();
  Grid->SetBiDiMode(bdRightToLeft);
  Type("apr");
  ASSERT_EQ(Current(), "Apricot");
  const int W = Grid->ClientWidth();
  const win::RECT Logical = Grid->CellRect(Grid->Col(), Grid->Row());
  // The logical cell is mirrored into device coordinates as W minus x, which swaps the left and
  // right edges. For example, W 380 and a cell from 12 to 100 give 280 to 368.
  const win::RECT Device{W - Logical.right, Logical.top, W - Logical.left, Logical.bottom};
  const CellDrawing Current = DrawnInside(Paint(Grid), Device);
  const std::vector<win::DrawOp> Marked = SearchHighlights(Current);
  ASSERT_EQ(Marked.size(), 1u);
  const win::DrawOp* Whole = TextOp(Current, "Apricot");
  ASSERT_NE(Whole, nullptr);
  // The highlight shares the whole text's left edge within 1 pixel and ends before its right edge.
  // It covers the start of "Apricot" as drawn left to right, without mirroring.
  EXPECT_NEAR(Marked[0].rect.left, Whole->rect.left, 1);
  EXPECT_LT(Marked[0].rect.right, Whole->rect.right);
}

TEST_F(SearchTest, NoHighlightOnceTheSearchEndsOrTheGridIsNotTheActiveControl) {
  Open();
  Type("b");
  ASSERT_TRUE(SearchHighlights(Cell(Grid, Paint(Grid), Grid->Col(), Grid->Row())).size() == 1);
  // Once the 1500 ms time-out ends the search, the cell has no highlight and the indicator image
  // index becomes 0.
  Wait(1500);
  auto Ended = Paint(Grid);
  EXPECT_TRUE(SearchHighlights(Cell(Grid, Ended, Grid->Col(), Grid->Row())).empty());
  EXPECT_EQ(Cell(Grid, Ended, 0, Grid->Row()).Image(IndicatorImages()), 0);

  // Even with dgAlwaysShowSelection on, moving the focus to another control empties the
  // highlighted search text.
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgAlwaysShowSelection});
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(0, 220, 100, 24);
  Type("c");
  ASSERT_EQ(HighlightedText(Grid), "C");
  Other->SetFocus();
  EXPECT_EQ(HighlightedText(Grid), "");
}

}  // namespace
