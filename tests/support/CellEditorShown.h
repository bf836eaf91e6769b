#pragma once
// Whether a grid's cell editor is up: made and visible.
#include "platform/controls/grids/CustomGrid.h"
#include "platform/controls/grids/InplaceEdit.h"

inline bool CellEditorShown(const TCustomGrid* Grid) {
  return Grid->InplaceEditor() && Grid->InplaceEditor()->Visible();
}
