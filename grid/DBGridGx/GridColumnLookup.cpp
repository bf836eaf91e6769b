// The grid's columns by position or field name, the current column, and what the grid
// forgets of a column that leaves it.
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridErrors.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/HeadTree.h"
#include "grid/DBGridGx/Selection.h"
#include "platform/rtl/SysUtils.h"

TColumnGx* TCustomDBGridGx::CurrentColumn() const {
  const int I = CurrentDataColumn();
  return I >= 0 && I < P->FColumns->Count() ? P->FColumns->ColumnAt(I) : nullptr;
}

TField* TCustomDBGridGx::TState::CurrentColumnField() const {
  TColumnGx* Column = G.CurrentColumn();
  return Column ? Column->Field() : nullptr;
}

void TCustomDBGridGx::SelectDataColumn(int I) {
  const int GridCol = DataToGridColumn(I);
  if (GridCol >= FixedCols() && GridCol < ColCount()) SetCol(GridCol);
}

void TCustomDBGridGx::TState::SetCurrentGridColumn(int ACol) {
  if (ACol == G.Col()) return;
  // The base grid refuses fixed columns as current; a frozen data column is one.
  if (ACol >= FIndicatorColCount && ACol < G.FixedCols()) G.MoveColRow(ACol, G.Row(), false, false);
  else G.SetCol(ACol);
}

TColumnGx* TCustomDBGridGx::ColumnByFieldName(const std::string& FieldName) const {
  for (int I = 0; I < P->FColumns->Count(); ++I)
    if (AnsiCompareText(P->FColumns->ColumnAt(I)->FieldName(), FieldName) == 0) return P->FColumns->ColumnAt(I);
  RaiseInvalidGridOperation(Format("字段名 '%s' 没有找到", FieldName));
}

void TCustomDBGridGx::TState::ForgetColumn(TColumnGx* Column) {
  // The sort positions after a sorted column that leaves move up, so that they keep
  // running without a gap.
  if (FSortedColumnList && FSortedColumnList->Remove(Column) >= 0 && FColumns && Column->Collection() == FColumns.get())
    FColumns->CloseSortGap(Column);
  if (FShownColumns) FShownColumns->Remove(Column);
  if (FSelection) {
    FSelection->Columns()->ForgetColumn(Column);
    if (FColumns && Column->Collection() == FColumns.get()) FSelection->ColumnRemoved(FColumns->Count() - 1);
  }
  // The header keeps its shape until the next layout, without the column.
  for (THeadTreeNode*& Leaf : FHeadTreeLeaves)
    if (Leaf && Leaf->Column == Column) {
      Leaf->Column = nullptr;
      Leaf = nullptr;
    }
}
