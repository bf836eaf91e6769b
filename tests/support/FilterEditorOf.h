#pragma once
// Where a grid's filter editor is, as the user sees it: the editor the grid made for its
// filter row and the filter cell it lies over.
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/FilterEdit.h"
#include "grid/DBGridGx/GridControl.h"

// The filter editor the grid made; nil before a filter cell was first entered.
inline TInplaceFilterEditGx* FilterEditorOf(TCustomDBGridGx* Grid) {
  for (int I = 0; I < Grid->ComponentCount(); ++I)
    if (auto* Editor = dynamic_cast<TInplaceFilterEditGx*>(Grid->Components(I))) return Editor;
  return nullptr;
}

// The Columns index of the filter cell the shown editor lies over; -1 when it is hidden.
inline int FilterCellEdited(TCustomDBGridGx* Grid) {
  TInplaceFilterEditGx* Editor = FilterEditorOf(Grid);
  if (!Editor || !Editor->Visible()) return -1;
  const win::RECT Bounds = Editor->BoundsRect();
  for (int Row = 0; Row < Grid->TitleAreaRowCount(); ++Row)
    for (int I = 0; I < Grid->Columns()->Count() && Grid->DataToGridColumn(I) < Grid->ColCount(); ++I) {
      const win::RECT Cell = Grid->CellRect(Grid->DataToGridColumn(I), Row);
      if (Cell.right > Cell.left && Bounds.top == Cell.top && Bounds.left > Cell.left && Bounds.left < Cell.right)
        return I;
    }
  return -1;
}
