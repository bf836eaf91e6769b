// The grid's events, raised only when assigned, and the sum list's notifications.
#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/GridDataService.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridSumList.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "grid/DBGridGx/SharedResources.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/SysUtils.h"

// Forwards grid events to their handlers, calling each only when one is assigned and passing the
// grid G as sender. Cell clicks pass just the column, and the sum list's recalc notices pass the
// list itself. Some methods add steps of their own: entering a column first applies its IME
// setting, and a drawn non-fixed cell then gets its field picture. Sort marking and title clicks
// fall back to the grid's default sorting when no handler is set. A change in the sum list
// repaints the footer rows.
void TCustomDBGridGx::TState::FireCellClick(TColumnGx* Column) {
  if (FOnCellClick) FOnCellClick(Column);
}

void TCustomDBGridGx::TState::FireCheckButton(int ACol, TColumnGx* Column, bool& Enabled) {
  // An index outside the column list disables the button without asking the handler, e.g. ACol -1
  // or ACol equal to the column count.
  if (ACol < 0 || ACol >= FColumns->Count()) Enabled = false;
  else if (FOnCheckButton) FOnCheckButton(&G, ACol, Column, Enabled);
}

void TCustomDBGridGx::TState::FireColEnter() {
  // The IME setting is applied before the handler runs, so the handler already sees it in effect.
  ApplyColumnIme();
  if (FOnColEnter) FOnColEnter(&G);
}

void TCustomDBGridGx::TState::FireColExit() {
  if (FOnColExit) FOnColExit(&G);
}

void TCustomDBGridGx::TState::FireSortMarkingChanged() {
  // Without dghAutoSortMarking neither the handler nor the default sorting runs; with it, an
  // assigned handler takes the place of the default sorting.
  if (!FOptionsGx.Contains(dghAutoSortMarking)) return;
  if (FOnSortMarkingChanged) FOnSortMarkingChanged(&G);
  else G.ApplySortingDefault();
}

void TCustomDBGridGx::TState::FireTitleBtnClick(int ACol, TColumnGx* Column) {
  if (FOnTitleBtnClick) FOnTitleBtnClick(&G, ACol, Column);
}

void TCustomDBGridGx::TState::FireDrawColumnCell(const win::RECT& Rect, int DataCol, TColumnGx* Column,
                                         TGridDrawState State) {
  if (FOnDrawColumnCell) FOnDrawColumnCell(&G, Rect, DataCol, Column, State);
  // The field picture is drawn after the handler, over whatever it painted, and only in cells
  // whose state lacks gdFixed.
  if (!State.Contains(gdFixed)) DrawFieldPicture(Rect, Column);
}

void TCustomDBGridGx::TState::FireDrawDataCell(const win::RECT& Rect, TField* Field, TGridDrawState State) {
  if (FOnDrawDataCell) FOnDrawDataCell(&G, Rect, Field, State);
}

void TCustomDBGridGx::TState::FireEditButtonClick() {
  if (FOnEditButtonClick) FOnEditButtonClick(&G);
}

// Unlike the methods around it, this one lives on the grid itself and reaches the handler through
// P.
void TCustomDBGridGx::FireGetCellParams(TColumnGx* Column, TFont* AFont, TColor& Background,
                                        TGridDrawState State) {
  if (P->FOnGetCellParams) P->FOnGetCellParams(this, Column, AFont, Background, State);
}

void TCustomDBGridGx::TState::FireGetFooterParams(int DataCol, int Row, TColumnGx* Column, TFont* AFont,
                                          TColor& Background, TAlignment& Alignment, TGridDrawState State,
                                          std::string& Text) {
  if (FOnGetFooterParams) FOnGetFooterParams(&G, DataCol, Row, Column, AFont, Background, Alignment, State, Text);
}

void TCustomDBGridGx::HandleTitleClick(TColumnGx* Column) {
  // An assigned handler replaces auto-sorting; otherwise the column sorts only when
  // FSortOnColumnClick is set and FClickSortMarked is not.
  if (P->FOnTitleClick) P->FOnTitleClick(Column);
  else if (P->FSortOnColumnClick && !P->FClickSortMarked) P->AutoSortByColumn(Column);
}

void TCustomDBGridGx::TState::SumListChanged(TObject*) { InvalidateFooterRows(); }

void TCustomDBGridGx::TState::SumListRecalcAll(TObject*) {
  // The sender argument is ignored; the handler gets the sum list itself.
  if (FOnSumListRecalcAll) FOnSumListRecalcAll(FSumList.get());
}

void TCustomDBGridGx::TState::SumListAfterRecalcAll(TObject*) {
  if (FOnSumListAfterRecalcAll) FOnSumListAfterRecalcAll(FSumList.get());
}
