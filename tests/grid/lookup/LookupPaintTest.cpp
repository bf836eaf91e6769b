// What the lookup grid draws: the key's row highlighted, the special row's texts.
#include "tests/support/LookupFixture.h"

namespace {
// The highlight colour is turned into RGB once, so it can be compared with the recorded background
// colours.
const long Highlight = static_cast<long>(ColorToRGB(clHighlight));
// Repaints G and returns the draw operations recorded while it painted.
std::vector<win::DrawOp> Paint(TDBLookupGridGx* G) { return PaintAndRecord(G->Handle()); }
}  // namespace

TEST_F(LookupTest, OnlyTheKeysRowIsHighlighted) {
  Open(20, 5, true);
  Grid->SetKeyValue(Variant(3));
  List->First();  // the key's row is not the current record
  win::headless::ProcessMessages();
  const auto Ops = Paint(Grid);
  // Data rows start after the title rows, so TitleAreaRowCount is the grid row of the first
  // record.
  const int First = Grid->TitleAreaRowCount();
  for (int R = 0; R < 5; ++R) {
    SCOPED_TRACE(R);
    const CellDrawing Cell = DrawnInCell(Grid, Ops, 0, First + R);
    EXPECT_EQ(Cell.Text(), "n" + std::to_string(R + 1));
    // The key is 3, so only R == 2, the third row, has the highlight background.
    EXPECT_EQ(Cell.Background() == Highlight, R == 2);
  }
}

TEST_F(LookupTest, SpecialRowShowsItsCellsAndItsSelection) {
  Open(20, 5, true, true);
  Grid->Columns()->ColumnAt(0)->SetWidth(60);
  Grid->Columns()->ColumnAt(1)->SetWidth(60);
  Grid->SetKeyValue(Variant(2));
  auto Ops = Paint(Grid);
  // The special row is the last row of the title area, just above the first data row.
  const int SpecRow = Grid->TitleAreaRowCount() - 1;
  EXPECT_EQ(DrawnInCell(Grid, Ops, 0, SpecRow).Text(), "(none)");
  EXPECT_EQ(DrawnInCell(Grid, Ops, 1, SpecRow).Text(), "-");
  EXPECT_NE(DrawnInCell(Grid, Ops, 0, SpecRow).Background(), Highlight);
  Grid->SetKeyValue(Variant(0));
  Ops = Paint(Grid);
  // Key 0 selects the special row, so it is highlighted and the first data row below it is not.
  EXPECT_EQ(DrawnInCell(Grid, Ops, 0, SpecRow).Background(), Highlight);
  EXPECT_NE(DrawnInCell(Grid, Ops, 0, SpecRow + 1).Background(), Highlight);
  // One focus frame round the whole special row.
  int Frames = 0;
  // Every recorded focus rectangle is counted, so a frame drawn cell by cell would give more than
  // one.
  for (const win::DrawOp& Op : Ops)
    if (Op.kind == win::DrawKind::FocusRect) ++Frames;
  EXPECT_EQ(Frames, 1);
}
