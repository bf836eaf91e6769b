// Grid columns: the values a column stores as they are written, and its events.
#include "grid/DBGridGx/ColumnsPrivate.h"

TColumnGxValues TColumnGx::AssignedValues() const { return P->FAssignedValues; }
// A column counts as field-driven once its FCustomized is cleared, as AddFieldColumn does for the
// columns it makes. Customized reports the same flag the other way round.
bool TColumnGx::IsFieldDriven() const { return !P->FCustomized; }
bool TColumnGx::Customized() const { return P->FCustomized; }
const std::string& TColumnGx::FieldName() const { return P->FFieldName; }
bool TColumnGx::IsCurrency() const { return P->FIsCurrency; }
bool TColumnGx::AutoFitColWidth() const { return P->FAutoFitColWidth; }
TColumnButtonStyleGx TColumnGx::ButtonStyle() const { return P->FButtonStyle; }
const std::string& TColumnGx::DisplayFormat() const { return P->FDisplayFormat; }
bool TColumnGx::DisplayNullIfZero() const { return P->FDisplayNullIfZero; }
unsigned TColumnGx::DropDownRows() const { return P->FDropDownRows; }
void TColumnGx::SetDropDownRows(unsigned Value) { P->FDropDownRows = Value; }
TSpecRowGx* TColumnGx::DropDownSpecRow() const { return P->FDropDownSpecRow.get(); }
// The setters of owned objects copy Value into the object the column already owns. The column's
// pointer stays the same, and Value remains the caller's.
void TColumnGx::SetDropDownSpecRow(TSpecRowGx* Value) { P->FDropDownSpecRow->Assign(Value); }
int TColumnGx::DropDownWidth() const { return P->FDropDownWidth; }
TEditButtonsGx* TColumnGx::EditButtons() const { return P->FEditButtons.get(); }
void TColumnGx::SetEditButtons(TEditButtonsGx* Value) { P->FEditButtons->Assign(Value); }
TMRUListGx* TColumnGx::MRUList() const { return P->FMRUList.get(); }
void TColumnGx::SetMRUList(TMRUListGx* Value) { P->FMRUList->Assign(Value); }
const std::string& TColumnGx::EditMask() const { return P->FEditMask; }
void TColumnGx::SetFont(TFont* Value) { P->FFont->Assign(Value); }
TColumnFooterGx* TColumnGx::Footer() const { return P->FFooter.get(); }
void TColumnGx::SetFooter(TColumnFooterGx* Value) { P->FFooter->Assign(Value); }
TColumnFootersGx* TColumnGx::Footers() const { return P->FFooters.get(); }
void TColumnGx::SetFooters(TColumnFootersGx* Value) { P->FFooters->Assign(Value); }
TCustomImageList* TColumnGx::ImageList() const { return P->FImageList; }
double TColumnGx::Increment() const { return P->FIncrement; }
void TColumnGx::SetIncrement(double Value) { P->FIncrement = Value; }
// The key and pick lists can be absent, and ResetToDefaults frees them. Test with HasKeyList or
// HasPickList before touching the lists.
bool TColumnGx::HasKeyList() const { return P->FKeyList != nullptr; }
int TColumnGx::MaxWidth() const { return P->FMaxWidth; }
int TColumnGx::MinWidth() const { return P->FMinWidth; }
// The default of -1 means there is no fallback entry: FormatCellText shows nothing and
// KeyImageIndex returns -1 for text that is not in the key list.
int TColumnGx::NotInKeyListIndex() const { return P->FNotInKeyListIndex; }
bool TColumnGx::HasPickList() const { return P->FPickList != nullptr; }
TPopupMenu* TColumnGx::PopupMenu() const { return P->FPopupMenu; }
TSTColumnFilterGx* TColumnGx::STFilter() const { return P->FSTFilter.get(); }
void TColumnGx::SetSTFilter(TSTColumnFilterGx* Value) { P->FSTFilter->Assign(Value); }
int TColumnGx::Tag() const { return P->FTag; }
void TColumnGx::SetTag(int Value) { P->FTag = Value; }
TColumnTitleGx* TColumnGx::Title() const { return P->FTitle.get(); }
void TColumnGx::SetTitle(TColumnTitleGx* Value) { P->FTitle->Assign(Value); }
bool TColumnGx::Visible() const { return P->FVisible; }
const TButtonClickEventGx& TColumnGx::OnEditButtonClick() const { return P->FOnEditButtonClick; }
void TColumnGx::SetOnEditButtonClick(const TButtonClickEventGx& Value) { P->FOnEditButtonClick = Value; }
const TButtonDownEventGx& TColumnGx::OnEditButtonDown() const { return P->FOnEditButtonDown; }
void TColumnGx::SetOnEditButtonDown(const TButtonDownEventGx& Value) { P->FOnEditButtonDown = Value; }
TColumnDropDownBoxGx* TColumnGx::DropDownBox() const { return P->FDropDownBox.get(); }
void TColumnGx::SetDropDownBox(TColumnDropDownBoxGx* Value) { P->FDropDownBox->Assign(Value); }
// Returns null until the popup grid has been made; this getter does not create one.
TPopupDataGridGx* TColumnGx::PopupGridIfMade() const { return P->FPopupGrid.get(); }
const TGetColCellParamsEventGx& TColumnGx::OnGetCellParams() const { return P->FOnGetCellParams; }
const TNotInListEventGx& TColumnGx::OnNotInList() const { return P->FOnNotInList; }
void TColumnGx::SetOnNotInList(const TNotInListEventGx& Value) { P->FOnNotInList = Value; }
const TColCellUpdateDataEventGx& TColumnGx::OnUpdateData() const { return P->FOnUpdateData; }
void TColumnGx::SetOnUpdateData(const TColCellUpdateDataEventGx& Value) { P->FOnUpdateData = Value; }
int TColumnGx::ProportionalWidth() const { return P->FProportionalWidth; }
// The proportional width is stored as given. The collection's Update recomputes it from the
// column's width while the grid fits its column widths, and it gives the difference to the next
// column.
void TColumnGx::SetProportionalWidth(int Value) { P->FProportionalWidth = Value; }
// Only an increment other than the default 1.0 is stored, and the comparison is exact.
bool TColumnGx::TState::IsIncrementStored() const { return FIncrement != 1.0; }

// These flags are what AssignedValues reports: ColumnEditStyle, for example, tests cvReadOnly
// there to tell a read-only value set on the column from one it only reports.
void TColumnGx::TState::SetAssigned(TColumnGxValues Values, bool On) {
  if (On) FAssignedValues += Values;
  else FAssignedValues -= Values;
}
