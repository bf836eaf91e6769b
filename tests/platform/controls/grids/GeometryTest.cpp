// Cell rectangles, hit testing and draw information of a grid without a window.
#include "platform/controls/grids/CustomGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// 5 columns of 50 and 6 rows of 20, one fixed of each, 1-pixel lines, 200 x 100.
std::unique_ptr<TCustomGrid> MakeGrid() {
  auto g = std::make_unique<TCustomGrid>(nullptr);
  g->SetBounds(0, 0, 200, 100);
  g->SetColCount(5);
  g->SetRowCount(6);
  g->SetDefaultColWidth(50);
  g->SetDefaultRowHeight(20);
  return g;
}

// Builds a RECT in left, top, right, bottom order, which is the order the expected rectangles are
// written in below.
win::RECT R(int l, int t, int r, int b) { return {l, t, r, b}; }

}  // namespace

TEST(GridGeometry, CellRectAndMouseCoord) {
  struct Case {
    const char* name;
    std::function<void(TCustomGrid&)> setup;
    std::vector<std::pair<TGridCoord, win::RECT>> rects;
    std::vector<std::pair<win::POINT, TGridCoord>> points;
  };
  // CellRect answers with an all-empty rect for a cell that lies outside the client area. For
  // example, column 4 would start at 204, which is past the 200-pixel width.
  const win::RECT none{};
  // In the first case each cell is 50 or 20 pixels plus a 1-pixel line. Cell (1,1) therefore
  // starts at 51 and 21, and (3,0) runs from 153 to 203 but is cut at the 200 edge. Row 5 would
  // start at 105, below the height of 100, so it is empty.
  const Case cases[] = {
      {"fixed row and column",
       [](TCustomGrid&) {},
       {{{0, 0}, R(0, 0, 50, 20)}, {{1, 1}, R(51, 21, 101, 41)}, {{3, 0}, R(153, 0, 200, 20)},
        {{1, 4}, R(51, 84, 101, 100)}, {{4, 1}, none}, {{1, 5}, none}},
       {{{60, 30}, {1, 1}}, {{50, 10}, {0, 0}}, {{51, 21}, {1, 1}}, {{199, 99}, {3, 4}},
        {{200, 50}, {-1, -1}}, {{-1, 5}, {-1, -1}}}},
      {"scrolled",
       [](TCustomGrid& g) {
         // Column 2 and row 3 now take the place next to the fixed cells that (1,1) had. The fixed
         // column and row follow the scrolled row or column, while (1,1) has scrolled out of view.
         g.SetLeftCol(2);
         g.SetTopRow(3);
       },
       {{{2, 3}, R(51, 21, 101, 41)}, {{1, 1}, none}, {{0, 3}, R(0, 21, 50, 41)}, {{2, 0}, R(51, 0, 101, 20)}},
       {{{60, 30}, {2, 3}}, {{10, 30}, {0, 3}}, {{60, 10}, {2, 0}}}},
      {"column hidden with its line",
       [](TCustomGrid& g) { g.SetColWidths(2, -1); },
       {{{3, 1}, R(102, 21, 152, 41)}, {{2, 1}, R(102, 21, 102, 41)}},
       {{{101, 30}, {1, 1}}, {{102, 30}, {3, 1}}}},
      {"column hidden, line kept",
       [](TCustomGrid& g) { g.SetColWidths(2, 0); },
       {{{3, 1}, R(103, 21, 153, 41)}},
       {{{102, 30}, {2, 1}}, {{103, 30}, {3, 1}}}},
      {"no lines",
       [](TCustomGrid& g) { g.SetOptions({}); },
       {{{1, 1}, R(50, 20, 100, 40)}, {{3, 4}, R(150, 80, 200, 100)}},
       {{{100, 40}, {2, 2}}, {{49, 19}, {0, 0}}}},
      {"vertical lines only",
       [](TCustomGrid& g) { g.SetOptions({goVertLine}); },
       {{{1, 1}, R(51, 20, 101, 40)}},
       {{{101, 40}, {1, 2}}, {{102, 40}, {2, 2}}}},
      {"no fixed cells",
       [](TCustomGrid& g) {
         // Without fixed cells the positions do not change, because only widths and lines place
         // the cells: (1,1) stays at 51,21.
         g.SetFixedCols(0);
         g.SetFixedRows(0);
       },
       {{{0, 0}, R(0, 0, 50, 20)}, {{1, 1}, R(51, 21, 101, 41)}},
       {{{0, 0}, {0, 0}}}},
      {"wide lines",
       [](TCustomGrid& g) { g.SetGridLineWidth(3); },
       {{{1, 1}, R(53, 23, 103, 43)}, {{2, 2}, R(106, 46, 156, 66)}},
       {{{52, 22}, {0, 0}}, {{53, 23}, {1, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new grid, so one case's setup never carries into the next.
    auto g = MakeGrid();
    c.setup(*g);
    // With 3-pixel lines, (1,1) starts at 50+3=53 and (2,2) at 53+50+3=106. A width of -1 drops
    // column 2 together with its line, so column 3 starts at 102. A width of 0 keeps the line, so
    // column 3 starts at 103.
    for (auto& [cell, rect] : c.rects) EXPECT_EQ(g->CellRect(cell.X, cell.Y), rect) << cell.X << "," << cell.Y;
    // A point on a grid line belongs to the cell before the line: (50,10) gives (0,0), and with a
    // width of 0, pixel 102 gives column 2. Without lines, (100,40) is the first pixel of (2,2).
    // With vertical lines only, row 2 starts at 40.
    for (auto& [p, cell] : c.points) EXPECT_EQ(g->MouseCoord(p.x, p.y), cell) << p.x << "," << p.y;
  }
}

TEST(GridGeometry, DrawInfoAndVisibleCounts) {
  auto g = MakeGrid();
  TGridDrawInfo d;
  g->CalcDrawInfo(d);
  EXPECT_EQ(d.Horz.EffectiveLineWidth, 1);
  // 51 is the fixed column's 50 pixels plus its line. Columns 1 and 2 end at 101 and 152, so both
  // fit. Column 3 would end at 203, which makes 2 the last full column and 153 its boundary.
  EXPECT_EQ(d.Horz.FixedBoundary, 51);
  EXPECT_EQ(d.Horz.GridBoundary, 200);
  EXPECT_EQ(d.Horz.LastFullVisibleCell, 2);
  EXPECT_EQ(d.Horz.FullVisBoundary, 153);
  EXPECT_EQ(d.Horz.FirstGridCell, 1);
  EXPECT_EQ(d.Horz.GridCellCount, 5);
  EXPECT_EQ(d.Horz.GetExtent(3), 50);
  // Rows 1 to 3 end at 41, 62 and 83, which gives a boundary of 84. Row 4 would end at 104, past
  // 100.
  EXPECT_EQ(d.Vert.FixedBoundary, 21);
  EXPECT_EQ(d.Vert.GridBoundary, 100);
  EXPECT_EQ(d.Vert.LastFullVisibleCell, 3);
  EXPECT_EQ(d.Vert.FullVisBoundary, 84);
  EXPECT_EQ(g->VisibleColCount(), 2);
  EXPECT_EQ(g->VisibleRowCount(), 3);

  // Line options work per axis; a custom extent goes into both the info and the rects.
  g->SetOptions({goFixedHorzLine});
  // With only fixed horizontal lines, columns get no line width, while rows keep 1 between all
  // rows. Row 3 therefore starts at 20+1+20+1+35+1=78, and column 1 starts right after the 50
  // pixels of column 0.
  g->SetRowHeights(2, 35);
  g->CalcDrawInfo(d);
  EXPECT_EQ(d.Horz.EffectiveLineWidth, 0);
  EXPECT_EQ(d.Vert.EffectiveLineWidth, 1);
  EXPECT_EQ(d.Vert.GetExtent(2), 35);
  EXPECT_EQ(g->CellRect(1, 3), R(50, 78, 100, 98));

  // A grid narrower than its client area ends at its last cell.
  g->SetColCount(2);
  g->CalcDrawInfo(d);
  EXPECT_EQ(d.Horz.GridBoundary, 100);
  EXPECT_EQ(g->GridWidth(), 100);
}

// The positions worked out once are not kept past a change of anything they come from:
// a grid asked before and after each change answers as one that only saw the change.
TEST(GridGeometry, PositionsFollowEveryChangeOfWhatTheyComeFrom) {
  const std::pair<const char*, std::function<void(TCustomGrid&)>> changes[] = {
      {"row height", [](TCustomGrid& g) { g.SetRowHeights(2, 35); }},
      {"column width", [](TCustomGrid& g) { g.SetColWidths(1, 10); }},
      {"default row height", [](TCustomGrid& g) { g.SetDefaultRowHeight(13); }},
      {"default column width", [](TCustomGrid& g) { g.SetDefaultColWidth(30); }},
      {"top row", [](TCustomGrid& g) { g.SetTopRow(3); }},
      {"left column", [](TCustomGrid& g) { g.SetLeftCol(2); }},
      {"line width", [](TCustomGrid& g) { g.SetGridLineWidth(3); }},
      {"no lines", [](TCustomGrid& g) { g.SetOptions({goRangeSelect}); }},
      {"fixed rows", [](TCustomGrid& g) { g.SetFixedRows(2); }},
      {"fixed columns", [](TCustomGrid& g) { g.SetFixedCols(0); }},
      {"client size", [](TCustomGrid& g) { g.SetBounds(0, 0, 120, 70); }},
      {"row count", [](TCustomGrid& g) { g.SetRowCount(3); }},
      {"column count", [](TCustomGrid& g) { g.SetColCount(9); }},
  };
  // Gathers every cell's rect column by column. The visible counts and the grid size are packed
  // into one more RECT, so that a single comparison covers them all.
  auto all = [](TCustomGrid& g) {
    std::vector<win::RECT> out;
    for (int c = 0; c < g.ColCount(); ++c)
      for (int r = 0; r < g.RowCount(); ++r) out.push_back(g.CellRect(c, r));
    out.push_back(win::RECT{g.VisibleColCount(), g.VisibleRowCount(), g.GridWidth(), g.GridHeight()});
    return out;
  };
  for (const auto& [name, change] : changes) {
    auto asked = MakeGrid();
    // This grid works out its positions before the change. The fresh grid below never does, so it
    // is the one to compare against.
    all(*asked);
    change(*asked);
    auto fresh = MakeGrid();
    change(*fresh);
    const std::vector<win::RECT> got = all(*asked), want = all(*fresh);
    // Row and column count changes alter the length, so the lengths are checked first and the loop
    // below cannot read past either vector.
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << name << " #" << i;
  }
}

TEST(GridGeometry, ScrollLimitsAndCurrentCell) {
  auto g = MakeGrid();
  // LeftCol is capped at 3, which is ColCount 5 minus the 2 columns that fit fully. TopRow is
  // likewise capped at 6 rows minus 3, and clamped below to 1, the first non-fixed row.
  g->SetLeftCol(99);
  EXPECT_EQ(g->LeftCol(), 3) << "the last column stays fully shown";
  g->SetTopRow(-5);
  EXPECT_EQ(g->TopRow(), 1);
  g->SetTopRow(99);
  EXPECT_EQ(g->TopRow(), 3);

  // Moving the current cell out of view scrolls it in.
  g->SetLeftCol(1);
  g->SetTopRow(1);
  // Column 4 needs LeftCol 3 to show fully, and row 5 needs TopRow 3.
  g->SetCol(4);
  g->SetRow(5);
  EXPECT_EQ(g->LeftCol(), 3);
  EXPECT_EQ(g->TopRow(), 3);
  g->SetCol(1);
  EXPECT_EQ(g->LeftCol(), 1);

  // Fixed cells are not made current by Col and Row; MoveColRow can.
  g->SetCol(0);
  EXPECT_EQ(g->Col(), 1);
  g->MoveColRow(0, 2, true, false);
  EXPECT_EQ(g->Col(), 0);
  // Each of these throws: column 5 and row 6 are past the last index, -1 is negative, and
  // FixedCols must stay below ColCount 5.
  EXPECT_THROW(g->SetCol(5), EInvalidGridOperation);
  EXPECT_THROW(g->MoveColRow(1, 6, true, true), EInvalidGridOperation);
  EXPECT_THROW(g->SetColWidths(-1, 10), EInvalidGridOperation);
  EXPECT_THROW(g->SetFixedCols(5), EInvalidGridOperation);

  // Shrinking the grid keeps the current cell inside it.
  g->MoveColRow(4, 5, true, true);
  g->SetColCount(3);
  g->SetRowCount(4);
  EXPECT_EQ(g->Col(), 2);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->Selection(), (TGridRect{2, 3, 2, 3}));
}

TEST(GridGeometry, ColumnMoveCarriesWidthAndCurrentCell) {
  auto g = MakeGrid();
  g->SetColWidths(1, 30);
  g->SetTabStops(1, false);
  g->SetCol(2);
  // Column 1's width of 30 and its cleared tab stop move with it to index 3. Old column 2, which
  // was current, slides into index 1, where it has the default width and a tab stop.
  g->MoveColumn(1, 3);
  EXPECT_EQ(g->ColWidths(3), 30);
  EXPECT_EQ(g->ColWidths(1), 50);
  EXPECT_FALSE(g->TabStops(3));
  EXPECT_TRUE(g->TabStops(1));
  EXPECT_EQ(g->Col(), 1) << "the current column moved left with its neighbours";
}
