// Grid columns: copying one column onto another and returning to the defaults.

#include "grid/DBGridGx/ColumnsPrivate.h"

#include "grid/DBGridGx/ColumnsInternal.h"
#include "platform/rtl/ScopeExit.h"

void TColumnGx::TState::ResetToDefaults() {
  // The font flag is read before the flags are cleared, so all columns are reported changed only
  // when a font had been assigned.
  const bool fontWasAssigned = FAssignedValues.Contains(cvFont);
  FTitle->ResetToDefaults();
  FAssignedValues = {};
  // The font is refreshed after the flags are cleared, because RefreshDefaultFont copies the
  // grid's font only while the font is unassigned.
  C.RefreshDefaultFont();
  FPickList.reset();
  FButtonStyle = cbsAuto;
  C.Changed(fontWasAssigned);
  FKeyList.reset();
}

void TColumnGx::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TColumnGx*>(Source);
  if (!src) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The copy starts by returning the target to its defaults: copying a column onto
  // itself would lose every value it was to copy.
  if (src == this) return;
  TCollection* collection = Collection();
  // The many setter changes below reach the grid as one update, and the guard ends it even if a
  // setter throws.
  if (collection) collection->BeginUpdate();
  auto endUpdate = AtScopeExit([collection] {
    if (collection) collection->EndUpdate();
  });
  // Soft values are copied only where the source assigned them, so the target keeps following its
  // own defaults.
  const TColumnGxValues has = src->AssignedValues();
  P->ResetToDefaults();
  // The field is bound first, so SetWidth compares against the new field's default width.
  SetFieldName(src->FieldName());
  if (has.Contains(cvColor)) SetColor(src->Color());
  if (has.Contains(cvWidth)) SetWidth(src->Width());
  if (has.Contains(cvFont)) SetFont(src->Font());
  if (has.Contains(cvImeMode)) SetImeMode(src->ImeMode());
  if (has.Contains(cvImeName)) SetImeName(src->ImeName());
  if (has.Contains(cvAlignment)) SetAlignment(src->Alignment());
  if (has.Contains(cvReadOnly)) SetReadOnly(src->ReadOnly());
  SetTitle(src->Title());
  SetDropDownRows(src->DropDownRows());
  SetButtonStyle(src->ButtonStyle());
  SetPickList(src->HasPickList() ? src->PickList() : nullptr);
  SetPopupMenu(src->PopupMenu());
  // The proportional width is set before SetAutoFitColWidth, which may apply it as the width.
  P->FProportionalWidth = src->ProportionalWidth();
  SetAutoFitColWidth(src->AutoFitColWidth());
  if (has.Contains(cvWordWrap)) SetWordWrap(src->WordWrap());
  SetEndEllipsis(src->EndEllipsis());
  SetDropDownWidth(src->DropDownWidth());
  if (has.Contains(cvLookupDisplayFields)) SetLookupDisplayFields(src->LookupDisplayFields());
  SetAutoDropDown(src->AutoDropDown());
  SetAlwaysShowEditButton(src->AlwaysShowEditButton());
  SetWordWrap(src->WordWrap());
  SetFooter(src->Footer());
  SetKeyList(src->HasKeyList() ? src->KeyList() : nullptr);
  if (has.Contains(cvCheckboxes)) SetCheckboxes(src->Checkboxes());
  SetIncrement(src->Increment());
  SetToolTips(src->ToolTips());
  SetFooters(src->Footers());
  SetTag(src->Tag());
  SetVisible(src->Visible());
  SetImageList(src->ImageList());
  SetNotInKeyListIndex(src->NotInKeyListIndex());
  // MinWidth is set before MaxWidth, and either may rewrite the width.
  SetMinWidth(src->MinWidth());
  SetMaxWidth(src->MaxWidth());
  SetDblClickNextVal(src->DblClickNextVal());
  SetDropDownSizing(src->DropDownSizing());
  SetDropDownShowTitles(src->DropDownShowTitles());
  SetOnGetCellParams(src->OnGetCellParams());
  SetOnNotInList(src->OnNotInList());
  SetOnUpdateData(src->OnUpdateData());
  SetOnEditButtonClick(src->OnEditButtonClick());
  SetOnEditButtonDown(src->OnEditButtonDown());
  SetEditButtons(src->EditButtons());
  SetDropDownBox(src->DropDownBox());
  SetMRUList(src->MRUList());
  SetDisplayFormat(src->DisplayFormat());
  SetEditMask(src->EditMask());
}
