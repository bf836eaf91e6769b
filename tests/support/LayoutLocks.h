#pragma once
// Whether a grid holds no update or layout lock: only then does a change of a layout
// option rebuild the layout at once (the indicator column comes or goes straight away).
#include "grid/DBGridGx/GridControl.h"

inline bool LayoutRunsAtOnce(TCustomDBGridGx* Grid) {
  const TDBGridOptions Old = Grid->Options();
  const int Fixed = Grid->FixedCols();
  Grid->SetOptions(Old.Contains(dgIndicator) ? Old - dgIndicator : Old + dgIndicator);
  const bool AtOnce = Grid->FixedCols() != Fixed;
  Grid->SetOptions(Old);
  return AtOnce;
}
