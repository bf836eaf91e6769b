// Grid columns: the soft properties (own value once assigned, else a default from the
// field, the grid or its ColumnDefValues), their stored rules and the plain setters.

#include "grid/DBGridGx/ColumnsPrivate.h"

#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/ColumnsInternal.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "platform/controls/Menus.h"
#include "platform/data/Field.h"

using namespace columns_detail;

namespace {
// Returns nullptr for a column with no grid; callers then treat every ColumnDefValues-based
// default as false.
TColumnDefValuesGx* DefValues(const TColumnGx* Column) {
  TCustomDBGridGx* grid = Column->Grid();
  return grid ? grid->ColumnDefValues() : nullptr;
}

// A field-driven column writes these through to its field while the grid's link is active.
TField* WriteThroughField(TColumnGx* Column) {
  TCustomDBGridGx* grid = Column->Grid();
  // Returns a field only when all four hold: the column is field-driven, it has a grid, the grid
  // has a link, and the link is active. Otherwise setters fall back to the column's own value, or
  // drop it, as SetAlignment does.
  if (!Column->IsFieldDriven() || !grid || !grid->GridLink() || !grid->GridLink()->Active()) return nullptr;
  return Column->Field();
}
}  // namespace

// Returns false and reports nothing only when the flag is already assigned and the value is
// unchanged. The first call always marks the flag assigned, even if Value equals the default; for
// example SetCheckboxes(false) on a non-boolean field still records false, and IsCheckboxesStored
// then reports true. Report chooses whether Changed(false) runs.
bool TColumnGx::TState::SetSoftBool(TColumnGxValue Flag, bool& Own, bool Value, bool Report) {
  if (FAssignedValues.Contains(Flag) && Own == Value) return false;
  Own = Value;
  FAssignedValues += Flag;
  if (Report) C.Changed(false);
  return true;
}

// ---- font ----

TFont* TColumnGx::TState::DefaultFont() const {
  TCustomDBGridGx* grid = C.Grid();
  return grid ? grid->Font() : nullptr;
}

// Refreshes from the grid's font first, so a column whose font was never assigned returns a font
// matching the grid's current one.
TFont* TColumnGx::Font() {
  RefreshDefaultFont();
  return P->FFont.get();
}

void TColumnGx::RefreshDefaultFont() {
  // CopyDefaultFont receives FInFontRefresh so that FontChanged ignores the OnChange events this
  // copy raises; without it, refreshing would mark the font as assigned.
  if (!P->FAssignedValues.Contains(cvFont)) CopyDefaultFont(P->FFont.get(), P->DefaultFont(), P->FInFontRefresh);
}

// A change from outside a refresh marks the font assigned, then lets the title refresh its own
// default font, since the title may take its default from the column.
void TColumnGx::TState::FontChanged(TObject*) {
  if (FInFontRefresh) return;
  FAssignedValues += cvFont;
  if (FTitle) FTitle->RefreshDefaultFont();
  C.Changed(false);
}

// Stored whenever assigned, even when it equals the grid's font, unlike colour and alignment.
bool TColumnGx::TState::IsFontStored() const { return FAssignedValues.Contains(cvFont); }

// ---- colour and alignment ----

TColor TColumnGx::TState::DefaultColor() const {
  TCustomDBGridGx* grid = C.Grid();
  return grid ? grid->Color() : clWindow;
}

// Without a grid the default is clWindow.
TColor TColumnGx::Color() const { return P->FAssignedValues.Contains(cvColor) ? P->FColor : P->DefaultColor(); }

void TColumnGx::SetColor(TColor Value) {
  if (P->FAssignedValues.Contains(cvColor) && P->FColor == Value) return;
  P->FColor = Value;
  P->FAssignedValues += cvColor;
  Changed(false);
}

// A value assigned but equal to the default is not stored: with the grid's colour clWindow,
// SetColor(clWindow) marks cvColor yet IsColorStored is false.
bool TColumnGx::TState::IsColorStored() const { return FAssignedValues.Contains(cvColor) && FColor != DefaultColor(); }

TAlignment TColumnGx::TState::DefaultAlignment() {
  TField* field = C.Field();
  return field ? field->Alignment() : taLeftJustify;
}

TAlignment TColumnGx::Alignment() {
  return P->FAssignedValues.Contains(cvAlignment) ? P->FAlignment : P->DefaultAlignment();
}

// A field-driven column never keeps its own alignment; it writes to the field while the link is
// active and otherwise drops the value.
void TColumnGx::SetAlignment(TAlignment Value) {
  if (IsFieldDriven()) {
    if (TField* field = WriteThroughField(this)) field->SetAlignment(Value);
    return;
  }
  if (P->FAssignedValues.Contains(cvAlignment) && P->FAlignment == Value) return;
  P->FAlignment = Value;
  P->FAssignedValues += cvAlignment;
  Changed(false);
}

bool TColumnGx::TState::IsAlignmentStored() {
  return FAssignedValues.Contains(cvAlignment) && FAlignment != DefaultAlignment();
}

// ---- read-only state ----

bool TColumnGx::TState::DefaultReadOnly() {
  // A read-only grid makes every unassigned column read-only, whatever the field says.
  TCustomDBGridGx* grid = C.Grid();
  if (grid && grid->ReadOnly()) return true;
  TField* field = C.Field();
  return field && field->ReadOnly();
}

bool TColumnGx::ReadOnly() { return P->FAssignedValues.Contains(cvReadOnly) ? P->FReadOnly : P->DefaultReadOnly(); }

void TColumnGx::SetReadOnly(bool Value) {
  // Unlike SetAlignment, a field-driven column whose link is inactive falls through and records
  // its own value.
  if (TField* field = WriteThroughField(this)) {
    field->SetReadOnly(Value);
    return;
  }
  P->SetSoftBool(cvReadOnly, P->FReadOnly, Value, true);
}

bool TColumnGx::TState::IsReadOnlyStored() {
  return FAssignedValues.Contains(cvReadOnly) && FReadOnly != DefaultReadOnly();
}

// ---- check boxes and word wrap ----

bool TColumnGx::Checkboxes() {
  // Unassigned, check boxes are on exactly for ftBoolean fields.
  if (P->FAssignedValues.Contains(cvCheckboxes)) return P->FCheckboxes;
  TField* field = Field();
  return field && field->DataType() == ftBoolean;
}

// Reports a change; stored whenever assigned, with no comparison to the field-based default.
void TColumnGx::SetCheckboxes(bool Value) { P->SetSoftBool(cvCheckboxes, P->FCheckboxes, Value, true); }
bool TColumnGx::TState::IsCheckboxesStored() const { return FAssignedValues.Contains(cvCheckboxes); }

bool TColumnGx::TState::DefaultWordWrap() {
  // Without a grid or field the default is false; otherwise it is true for string, memo, formatted
  // memo and wide-string fields.
  if (!C.Grid()) return false;
  TField* field = C.Field();
  if (!field) return false;
  TFieldType t = field->DataType();
  return t == ftString || t == ftMemo || t == ftFmtMemo || t == ftWideString;
}

bool TColumnGx::WordWrap() { return P->FAssignedValues.Contains(cvWordWrap) ? P->FWordWrap : P->DefaultWordWrap(); }

void TColumnGx::SetWordWrap(bool Value) {
  // A value equal to the default is not recorded unless already assigned or loading. For an
  // ftString column outside loading, SetWordWrap(true) leaves cvWordWrap unassigned, so the column
  // keeps following the field type. Changed runs in every case.
  if (P->FAssignedValues.Contains(cvWordWrap) || Value != P->DefaultWordWrap() || Loading(Grid())) {
    P->FWordWrap = Value;
    P->FAssignedValues += cvWordWrap;
  }
  Changed(false);
}

bool TColumnGx::TState::IsWordWrapStored() {
  return FAssignedValues.Contains(cvWordWrap) && FWordWrap != DefaultWordWrap();
}

// ---- values that follow ColumnDefValues ----

#define COLUMN_DEFVALUE_BOOL(Name, Flag, Report)                                                      \
  bool TColumnGx::Name() const {                                                                      \
    if (P->FAssignedValues.Contains(Flag)) return P->F##Name;                                         \
    TColumnDefValuesGx* def = DefValues(this);                                                        \
    return def && def->Name();                                                                        \
  }                                                                                                   \
  void TColumnGx::Set##Name(bool Value) { P->SetSoftBool(Flag, P->F##Name, Value, Report); }          \
  bool TColumnGx::TState::Is##Name##Stored() const {                                                  \
    if (!FAssignedValues.Contains(Flag)) return false;                                                \
    TColumnDefValuesGx* def = DefValues(&C);                                                          \
    return F##Name != (def && def->Name());                                                           \
  }

// Each expansion defines the getter (own value once assigned, else ColumnDefValues' value, false
// without a grid), a setter through SetSoftBool, and a stored rule that is true only when assigned
// and different from that default. Only AlwaysShowEditButton and EndEllipsis report changes from
// their setters.
COLUMN_DEFVALUE_BOOL(AlwaysShowEditButton, cvAlwaysShowEditButton, true)
COLUMN_DEFVALUE_BOOL(EndEllipsis, cvEndEllipsis, true)
COLUMN_DEFVALUE_BOOL(AutoDropDown, cvAutoDropDown, false)
COLUMN_DEFVALUE_BOOL(DblClickNextVal, cvDblClickNextVal, false)
COLUMN_DEFVALUE_BOOL(DropDownShowTitles, cvDropDownShowTitles, false)
COLUMN_DEFVALUE_BOOL(DropDownSizing, cvDropDownSizing, false)
COLUMN_DEFVALUE_BOOL(ToolTips, cvToolTips, false)
#undef COLUMN_DEFVALUE_BOOL

// ---- input method and lookup display fields ----

TImeMode TColumnGx::ImeMode() const {
  if (P->FAssignedValues.Contains(cvImeMode)) return P->FImeMode;
  TCustomDBGridGx* grid = Grid();
  // Without a grid the column's own field is returned even when unassigned.
  return grid ? grid->ImeMode() : P->FImeMode;
}

void TColumnGx::SetImeMode(TImeMode Value) {
  // Compares with the current effective value, so assigning the grid's mode to an unassigned
  // column records nothing but still reports a change.
  if (P->FAssignedValues.Contains(cvImeMode) || Value != ImeMode()) {
    P->FImeMode = Value;
    P->FAssignedValues += cvImeMode;
  }
  Changed(false);
}

bool TColumnGx::TState::IsImeModeStored() const {
  if (!FAssignedValues.Contains(cvImeMode)) return false;
  TCustomDBGridGx* grid = C.Grid();
  // Without a grid an assigned value is always stored.
  return !grid || FImeMode != grid->ImeMode();
}

std::string TColumnGx::ImeName() const {
  // Same scheme as ImeMode: own value once assigned, else the grid's name, else the own field.
  if (P->FAssignedValues.Contains(cvImeName)) return P->FImeName;
  TCustomDBGridGx* grid = Grid();
  return grid ? grid->ImeName() : P->FImeName;
}

void TColumnGx::SetImeName(const std::string& Value) {
  if (P->FAssignedValues.Contains(cvImeName) || Value != ImeName()) {
    P->FImeName = Value;
    P->FAssignedValues += cvImeName;
  }
  Changed(false);
}

bool TColumnGx::TState::IsImeNameStored() const {
  if (!FAssignedValues.Contains(cvImeName)) return false;
  TCustomDBGridGx* grid = C.Grid();
  return !grid || FImeName != grid->ImeName();
}

std::string TColumnGx::LookupDisplayFields() {
  if (P->FAssignedValues.Contains(cvLookupDisplayFields)) return P->FLookupDisplayFields;
  TField* field = Field();
  // Unassigned, it follows the field's LookupResultField; without a field it is empty.
  return field ? field->LookupResultField() : std::string();
}

void TColumnGx::SetLookupDisplayFields(const std::string& Value) {
  if (P->FAssignedValues.Contains(cvLookupDisplayFields) || Value != LookupDisplayFields()) {
    P->FLookupDisplayFields = Value;
    P->FAssignedValues += cvLookupDisplayFields;
  }
  Changed(false);
}

bool TColumnGx::TState::IsLookupDisplayFieldsStored() {
  if (!FAssignedValues.Contains(cvLookupDisplayFields)) return false;
  TField* field = C.Field();
  return FLookupDisplayFields != (field ? field->LookupResultField() : std::string());
}

// ---- plain properties ----

void TColumnGx::SetIsCurrency(bool Value) {
  // No equality check: every call reports a change.
  P->FIsCurrency = Value;
  Changed(false);
}

void TColumnGx::SetButtonStyle(TColumnButtonStyleGx Value) {
  if (Value == P->FButtonStyle) return;
  P->FButtonStyle = Value;
  Changed(false);
}

void TColumnGx::SetDisplayFormat(const std::string& Value) {
  if (Value == P->FDisplayFormat) return;
  P->FDisplayFormat = Value;
  Changed(false);
}

void TColumnGx::SetDisplayNullIfZero(bool Value) {
  if (Value == P->FDisplayNullIfZero) return;
  P->FDisplayNullIfZero = Value;
  Changed(false);
}

void TColumnGx::SetDropDownWidth(int Value) {
  if (Value == P->FDropDownWidth) return;
  P->FDropDownWidth = Value;
  Changed(false);
}

void TColumnGx::SetEditMask(const std::string& Value) {
  if (Value == P->FEditMask) return;
  P->FEditMask = Value;
  Changed(false);
}

void TColumnGx::SetVisible(bool Value) {
  if (Value == P->FVisible) return;
  P->FVisible = Value;
  // The only plain setter here that calls Changed(true) instead of Changed(false).
  Changed(true);
}

void TColumnGx::SetNotInKeyListIndex(int Value) {
  if (Value == P->FNotInKeyListIndex) return;
  P->FNotInKeyListIndex = Value;
  // These setters repaint the live grid instead of calling Changed.
  if (Live(Grid())) Grid()->Invalidate();
}

void TColumnGx::SetOnGetCellParams(const TGetColCellParamsEventGx& Value) {
  if (Value == P->FOnGetCellParams) return;
  P->FOnGetCellParams = Value;
  if (Live(Grid())) Grid()->Invalidate();
}

TStrings* TColumnGx::KeyList() {
  // Created on first read, so KeyList never returns null.
  if (!P->FKeyList) P->FKeyList = std::make_unique<TStringList>();
  return P->FKeyList.get();
}

void TColumnGx::SetKeyList(TStrings* Value) {
  // A null value frees the list; the next read makes a new empty one.
  if (!Value) {
    P->FKeyList.reset();
    return;
  }
  // The given strings are copied into the column's own list with Assign; the column does not take
  // Value itself.
  KeyList()->Assign(Value);
  if (Live(Grid())) Grid()->Invalidate();
}

TStrings* TColumnGx::PickList() {
  if (!P->FPickList) P->FPickList = std::make_unique<TStringList>();
  return P->FPickList.get();
}

void TColumnGx::SetPickList(TStrings* Value) {
  if (!Value) {
    P->FPickList.reset();
    return;
  }
  // Unlike SetKeyList, the grid is not repainted.
  PickList()->Assign(Value);
}

void TColumnGx::SetPopupMenu(TPopupMenu* Value) {
  if (Value == P->FPopupMenu) return;
  TPopupMenu* old = P->FPopupMenu;
  P->FPopupMenu = Value;
  // The old menu is unwatched before the new one is watched; the live grid also asks the new menu
  // for a free notification.
  P->Unwatch(old);
  P->Watch(Value);
  TCustomDBGridGx* grid = Grid();
  if (Value && Live(grid)) Value->FreeNotification(grid);
}

void TColumnGx::SetImageList(TCustomImageList* Value) {
  if (Value == P->FImageList) return;
  TCustomImageList* old = P->FImageList;
  // The change link leaves the old list before the pointer moves, so only the current list can
  // report changes through it.
  if (old) old->UnRegisterChanges(P->FImageChangeLink.get());
  P->FImageList = Value;
  P->Unwatch(old);
  TCustomDBGridGx* grid = Grid();
  if (Value) {
    Value->RegisterChanges(P->FImageChangeLink.get());
    P->Watch(Value);
    if (Live(grid)) Value->FreeNotification(grid);
  }
  if (Live(grid)) grid->Invalidate();
}

void TColumnGx::TState::ImageListChange(TObject* Sender) {
  // Changes from any list other than the current FImageList are ignored.
  if (Sender == FImageList && Live(C.Grid())) C.Grid()->Invalidate();
}
