// A column's side of its drop-down lookup list: the popup grid it makes on first use and
// keeps, and the settings and events it hands on to it.
#include "grid/DBGridGx/ColumnsPrivate.h"
#include "grid/DBLookupGridsGx/PopupDataGrid.h"

TPopupDataGridGx* TColumnGx::GetPopupGrid() {
  // The popup grid is made on the first call with no owner and then kept in P. Every accessor
  // below goes through here, so even reading an option or an event creates it.
  if (!P->FPopupGrid) P->FPopupGrid = std::make_unique<TPopupDataGridGx>(nullptr);
  return P->FPopupGrid.get();
}

// The options and the five drop-down box events are not held by the column: each accessor reads or
// writes the popup grid's own property.
TDBLookupGridGxOptions TColumnGx::GetPopupOptions() { return GetPopupGrid()->LookupOptions(); }

void TColumnGx::SetPopupOptions(TDBLookupGridGxOptions Value) { GetPopupGrid()->SetLookupOptions(Value); }

TCheckTitleGxBtnEvent TColumnGx::OnDropDownBoxCheckButton() { return GetPopupGrid()->OnCheckButton(); }
void TColumnGx::SetOnDropDownBoxCheckButton(const TCheckTitleGxBtnEvent& Value) {
  GetPopupGrid()->SetOnCheckButton(Value);
}
TDrawColumnGxCellEvent TColumnGx::OnDropDownBoxDrawColumnCell() { return GetPopupGrid()->OnDrawColumnCell(); }
void TColumnGx::SetOnDropDownBoxDrawColumnCell(const TDrawColumnGxCellEvent& Value) {
  GetPopupGrid()->SetOnDrawColumnCell(Value);
}
TGetCellGxParamsEvent TColumnGx::OnDropDownBoxGetCellParams() { return GetPopupGrid()->OnGetCellParams(); }
void TColumnGx::SetOnDropDownBoxGetCellParams(const TGetCellGxParamsEvent& Value) {
  GetPopupGrid()->SetOnGetCellParams(Value);
}
TNotifyEvent TColumnGx::OnDropDownBoxSortMarkingChanged() { return GetPopupGrid()->OnSortMarkingChanged(); }
void TColumnGx::SetOnDropDownBoxSortMarkingChanged(const TNotifyEvent& Value) {
  GetPopupGrid()->SetOnSortMarkingChanged(Value);
}
TTitleGxClickEvent TColumnGx::OnDropDownBoxTitleBtnClick() { return GetPopupGrid()->OnTitleBtnClick(); }
void TColumnGx::SetOnDropDownBoxTitleBtnClick(const TTitleGxClickEvent& Value) {
  GetPopupGrid()->SetOnTitleBtnClick(Value);
}
