// The filter row: opening its editor in a filter cell, placing it again after the grid's
// geometry changed, storing and loading the conditions, ending the editing, and applying
// every column's condition to the dataset.
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/FilterEdit.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridSumList.h"
#include "grid/DBGridGx/Selection.h"
#include "grid/DBGridGx/Style.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

// Takes a grid column and converts it to a data column; indicator and out-of-range columns have no
// filter cell. A cell needs both its column and that column's filter to be visible.
bool TCustomDBGridGx::TState::HasFilterCell(int ACol) {
  const int I = G.GridToDataColumn(ACol);
  if (!FColumns || I < 0 || I >= FColumns->Count()) return false;
  TColumnGx* Column = FColumns->ColumnAt(I);
  return Column->Visible() && Column->STFilter()->Visible();
}

// The filter row follows the title rows; a lookup grid's special row comes after it.
bool TCustomDBGridGx::TState::IsFilterRowCell(int, int ARow) {
  // The filter row's index equals the title row count, e.g. row 1 under one title row; the column
  // is not checked here.
  return FSTFilter && FSTFilter->Visible() && ARow == TitleRowCount();
}

std::string TCustomDBGridGx::TState::FilterCellText(int Index) {
  if (!FColumns || Index < 0 || Index >= FColumns->Count()) return {};
  TColumnGx* Column = FColumns->ColumnAt(Index);
  // A column bound to no field shows no filter text, whatever is stored in it.
  return Column->FieldName().empty() ? std::string() : Column->STFilter()->FilterText();
}

void TCustomDBGridGx::TState::MakeFilterEditor() {
  FFilterEditor = new TInplaceFilterEditGx(&G);
  // The double-click handler is passed on only when assigned; each call builds a new editor, and
  // ShowFilterEditor calls this only when none exists yet.
  if (FOnDblFilterClick) FFilterEditor->SetOnDblClick(FOnDblFilterClick);
}

// The editor shows only while filter editing is on and nothing is selected (gstNon); otherwise
// UpdateFilterEditor closes it but leaves editing on.
bool TCustomDBGridGx::TState::CanShowFilterEditor() { return FFilterEditing && FSelection && FSelection->Kind() == gstNon; }

void TCustomDBGridGx::TState::StoreFilterText(int Index) {
  if (!FFilterEditor || !FColumns || Index < 0 || Index >= FColumns->Count()) return;
  TColumnGx* Column = FColumns->ColumnAt(Index);
  // Fieldless columns never store text, matching FilterCellText, which shows them empty.
  if (!Column->FieldName().empty()) Column->STFilter()->SetFilterText(FFilterEditor->GetText());
}

void TCustomDBGridGx::TState::LoadFilterText(int Index) {
  if (!FFilterEditor) return;
  // The one editor serves every filter cell, so its value and main button are reset before the
  // cell's text is loaded.
  FFilterEditor->SetValue(Null());
  FFilterEditor->MainButton()->SetVisible(false);
  FFilterEditor->SetText(FilterCellText(Index));
}

// Opens the shared editor on grid column ACol. CheckBrowseMode first brings an active dataset back
// to browsing, and an already visible editor stores its text into the column being left. The cells
// repaint under locked updates before the editor is placed.
void TCustomDBGridGx::TState::ShowFilterEditor(int ACol) {
  if (!FSTFilter->Visible() || !HasFilterCell(ACol)) return;
  if (FDataLink->Active()) FDataLink->DataSet()->CheckBrowseMode();
  if (!FFilterEditor) {
    // The editor is created hidden and set up once: the grid as parent and holder, no border, the
    // grid's font in blue, a brightened fixed color, and FilterEditKeyPress for key presses.
    MakeFilterEditor();
    FFilterEditor->SetVisible(false);
    FFilterEditor->SetParent(&G);
    FFilterEditor->SetInplaceEditHolder(&G);
    FFilterEditor->SetBorderStyle(bsNone);
    FFilterEditor->Font()->Assign(G.Font());
    FFilterEditor->Font()->SetColor(clBlue);
    FFilterEditor->SetColor(BrightenColor(G.FixedColor(), 8));
    FFilterEditor->SetFlat(FFlat);
    FFilterEditor->SetOnKeyPress(MakeEvent(this, &TState::FilterEditKeyPress));
  }
  const int FilterRow = TitleRowCount();
  int Previous = -1;
  // Closing stores the old cell's text; Previous keeps that data column so its cell repaints.
  if (FFilterEditor->Visible()) {
    CloseFilterEditor();
    Previous = FFilterColumn;
  }
  FFilterColumn = G.GridToDataColumn(ACol);
  FFilterEditing = true;
  // The grid's own cell editor is hidden while the filter row is being edited.
  G.HideEditor();
  {
    G.LockUpdates();
    FPaintLocked = true;
    // The guard clears FPaintLocked and unlocks updates even if a step throws.
    auto unlock = AtScopeExit([this] {
      FPaintLocked = false;
      G.UnlockUpdates();
    });
    // With dgRowSelect the current column is left alone.
    if (!FOptions.Contains(dgRowSelect)) SetCurrentGridColumn(ACol);
    // The cell comes into view, also when its column was current already.
    G.ClampInView({ACol, G.TopRow()});
    G.InvalidateCell(ACol, FilterRow);
    // The old filter cell repaints only if its data column still maps inside the grid.
    if (Previous >= 0 && G.DataToGridColumn(Previous) < G.ColCount())
      G.InvalidateCell(G.DataToGridColumn(Previous), FilterRow);
  }
  // Reload true loads the cell's stored text and selects all of it.
  UpdateFilterEditor(true);
}

// Places the editor on its filter cell again, e.g. after the geometry changed. It does nothing
// while FSTFilter has updates pending or editing is off, and it ends the editing if the cell has
// vanished.
void TCustomDBGridGx::TState::UpdateFilterEditor(bool Reload) {
  if (FSTFilter->UpdateCount() > 0 || !FFilterEditing) return;
  const int ACol = G.DataToGridColumn(FFilterColumn);
  if (!FSTFilter->Visible() || !HasFilterCell(ACol) || !FFilterEditor) {
    EndFilterEditing();
    return;
  }
  win::RECT Target = G.CellRect(ACol, TitleRowCount());
  // The editor starts one pixel right of the cell, e.g. at x 101 for a cell starting at 100.
  ++Target.left;
  if (!CanShowFilterEditor()) {
    CloseFilterEditor();
    return;
  }
  if (Reload) {
    LoadFilterText(FFilterColumn);
    FFilterEditor->SelectAll();
  }
  // Focus moves to the editor only if the grid, the editor or the cell editor had it, so placing
  // the editor never takes focus from another control.
  const bool FocusInGrid = G.HandleAllocated() && (G.Focused() || FFilterEditor->Focused() ||
                                                  (G.InplaceEditor() && G.InplaceEditor()->Focused()));
  FFilterEditor->PlaceAt(Target);
  if (FocusInGrid && FFilterEditor->Visible()) FFilterEditor->SetFocus();
  // Brings the caret into view, which needs the editor's window handle.
  if (FFilterEditor->HandleAllocated()) FFilterEditor->Perform(win::EM_SCROLLCARET, 0, 0);
}

void TCustomDBGridGx::TState::CloseFilterEditor() {
  if (!FFilterEditor || !FFilterEditor->Visible()) return;
  if (FFilterColumn >= 0) {
    // The text is stored before hiding, so switching cells keeps what was typed.
    StoreCurrentFilterText();
    const int ACol = G.DataToGridColumn(FFilterColumn);
    if (ACol < G.ColCount()) G.InvalidateCell(ACol, TitleRowCount());
    // Focus goes back to the grid only if the editor held it.
    if (G.Visible() && G.CanFocus() && FFilterEditor->Focused()) win::SetFocus(G.Handle());
  }
  FFilterEditor->SetVisible(false);
}

void TCustomDBGridGx::TState::EndFilterEditing() {
  // While FSTFilter is mid-update the call is ignored and editing stays on.
  if (FSTFilter->UpdateCount() > 0) return;
  CloseFilterEditor();
  FFilterEditing = false;
  // The cell editor comes back where it is always shown.
  if (FOptions.Contains(dgAlwaysShowEditor)) G.ShowEditor();
  else G.HideEditor();
}

// Unlike EndFilterEditing, stores no text, ignores the update count and leaves the cell editor
// alone; the filter's SetVisible guard uses it when ending failed.
void TCustomDBGridGx::TState::AbandonFilterEditing() {
  FFilterEditing = false;
  if (!FFilterEditor || !FFilterEditor->Visible()) return;
  if (G.Visible() && G.CanFocus() && FFilterEditor->Focused()) win::SetFocus(G.Handle());
  FFilterEditor->SetVisible(false);
}

void TCustomDBGridGx::TState::SetFilterEditing(bool Show) {
  if (!Show) {
    EndFilterEditing();
    return;
  }
  // Reopens in the last filter column, or in the current grid column while FFilterColumn is
  // negative.
  ShowFilterEditor(FFilterColumn >= 0 ? G.DataToGridColumn(FFilterColumn) : G.Col());
}

void TCustomDBGridGx::TState::StoreCurrentFilterText() {
  if (FFilterColumn >= 0 && FFilterEditor) StoreFilterText(FFilterColumn);
}

// Stores the open cell's text, then runs the assigned apply handler or else the grid's default
// filtering. Afterwards, even if one of them throws, the scroll position is restored, the editor
// is reloaded, active sums are recalculated and the grid repaints.
void TCustomDBGridGx::TState::ApplyFilterRow() {
  StoreCurrentFilterText();
  const bool WasEditing = FFilterEditing;
  {
    const int SavedLeft = G.LeftCol();
    FPaintLocked = true;
    auto restore = AtScopeExit([this, SavedLeft] {
      // SavedLeft is restored only while it is still a non-fixed column inside the grid.
      if (SavedLeft < G.ColCount() && SavedLeft >= G.FixedCols()) G.SetLeftCol(SavedLeft);
      // The current cell stays in view (a reopened dataset may have moved it).
      if (!FOptions.Contains(dgRowSelect) && G.Col() < G.ColCount()) G.ClampInView({G.Col(), G.TopRow()});
      FPaintLocked = false;
      UpdateFilterEditor(true);
      if (FSumList && FSumList->Active()) FSumList->RecalculateAll();
      G.Invalidate();
    });
    if (FOnApplyFilter) FOnApplyFilter(&G);
    else G.ApplyFilterDefault();
  }
  // A dataset closed on the way (and opened again) ended the editing: it goes on in the
  // same filter cell.
  if (WasEditing && !FFilterEditing && FSTFilter->Visible()) SetFilterEditing(true);
}

// Clears only the open cell; ApplyFilterRow stores that empty text into the current filter column
// and then applies the row.
void TCustomDBGridGx::TState::MenuClearFilterClick(TObject*) {
  if (!FFilterEditor) return;
  FFilterEditor->SetText("");
  ApplyFilterRow();
}
