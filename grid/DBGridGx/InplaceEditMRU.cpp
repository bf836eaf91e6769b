// TDBGridInplaceEdit: the drop-down of the column's recent texts, which follows what the
// user types.
#include "grid/DBGridGx/InplaceEditPrivate.h"

#include "grid/DBGridGx/GridControl.h"

// Only a list that really dropped down records its column, which DroppedMRUList and CloseMRUList
// later go by even after the editor moves to another cell.
void TDBGridInplaceEdit::TState::OpenMRUList() {
  TMRUListGx* List = MRUList();
  FRecent.Open(List);
  if (List && List->DroppedDown()) FMRUColumn = Column();
}

// The remembered column is first looked for among the grid's columns, so one deleted since the
// list opened gives nil before its list is asked.
TMRUListGx* TDBGridInplaceEdit::TState::DroppedMRUList() const {
  TCustomDBGridGx* Grid = DBGrid();
  if (!FMRUColumn || !Grid) return nullptr;
  for (int I = 0; I < Grid->Columns()->Count(); ++I)
    if (Grid->Columns()->ColumnAt(I) == FMRUColumn)
      return FMRUColumn->MRUList()->DroppedDown() ? FMRUColumn->MRUList() : nullptr;
  return nullptr;
}

void TDBGridInplaceEdit::TState::CloseMRUList(bool Accept) {
  // Looked up before the column is forgotten; nil when nothing is dropped.
  TMRUListGx* List = DroppedMRUList();
  FMRUColumn = nullptr;
  FRecent.Close(List, Accept);
}
