#pragma once
// Fitting a column to its widest text as a user does: with dghDblClickOptimizeColWidth on,
// a double click on the right border of the column's title.
#include <gtest/gtest.h>

#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridControl.h"
#include "platform/desktop/Headless.h"

inline void FitByTitleBorder(TCustomDBGridGx* Grid, TColumnGx* Column) {
  TDBGridGxOptions Options = Grid->OptionsGx();
  Options.Include(dghDblClickOptimizeColWidth);
  Grid->SetOptionsGx(Options);
  const win::RECT Title = Grid->CellRect(Grid->DataToGridColumn(Column->Index()), 0);
  ASSERT_LT(Title.left, Title.right) << "the column's title is in view";
  const win::POINT At = Grid->ClientToScreen(win::POINT{Title.right, (Title.top + Title.bottom) / 2});
  // The clock moves on first, so that the pair never joins an earlier click.
  win::headless::AdvanceClock(1000);
  win::headless::DoubleClick(win::headless::MouseButton::Left, At.x, At.y);
}
