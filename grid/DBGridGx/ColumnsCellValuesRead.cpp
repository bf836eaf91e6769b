// What a column shows for the cell of the dataset's current record: its kind, text,
// image, check state and parameters, the editor style and the width of its buttons.
#include "grid/DBGridGx/ColumnsPrivate.h"

#include "grid/DBGridGx/CellContent.h"
#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/ColumnsCellValues.h"
#include "grid/DBGridGx/ColumnsInternal.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "platform/data/DataSet.h"
#include "platform/desktop/Windows.h"
#include "platform/data/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

using namespace cell_values_detail;
using columns_detail::Designing;

namespace {

// A null list and an empty list both count as having no entries, so callers can pass a list that
// has not been made yet.
bool HasEntries(TStrings* List) { return List && List->Count() > 0; }

// Calls Visit with each ';'-separated item of Entry, trimmed, until it returns true.
template <class F>
bool AnyKeyListItem(const std::string& Entry, F Visit) {
  std::size_t start = 0;
  for (;;) {
    // When no ';' is left, end is npos and substr takes the rest of Entry. So "a; b;" visits "a",
    // "b" and a final empty item, and an empty Entry still visits one empty item.
    const std::size_t end = Entry.find(';', start);
    if (Visit(Trim(std::string_view(Entry).substr(start, end == std::string::npos ? end : end - start))))
      return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

}  // namespace

namespace cell_values_detail {

// Both sides are trimmed and compared without regard to case, so the entry "Yes;Y;1" matches the
// text " y ".
bool KeyListEntryMatches(const std::string& Entry, const std::string& Text) {
  const std::string wanted = Trim(Text);
  return AnyKeyListItem(Entry, [&](const std::string& Item) { return AnsiSameText(Item, wanted); });
}

// The visitor returns true at once, so only the first item is taken: "Yes;Y" gives "Yes", and an
// empty Entry gives "".
std::string FirstKeyListItem(const std::string& Entry) {
  std::string first;
  AnyKeyListItem(Entry, [&](const std::string& Item) {
    first = Item;
    return true;
  });
  return first;
}

// Lookup must not be null. The result is all or nothing: with KeyFields "Id;Code" and no field
// named Code, the walk stops there and the keys already found are dropped. A missing dataset or
// blank names also give an empty list.
std::vector<TField*> KeyFieldsOf(TField* Lookup) {
  std::vector<TField*> keys;
  TDataSet* dataSet = Lookup->DataSet();
  const std::string& names = Lookup->KeyFields();
  if (!dataSet || Trim(names).empty()) return keys;
  const bool allFound = !AnyKeyListItem(names, [&](const std::string& Name) {
    TField* key = dataSet->FindField(Name);
    if (key) keys.push_back(key);
    return key == nullptr;
  });
  if (!allFound) keys.clear();
  return keys;
}

}  // namespace cell_values_detail

// The kind follows the column's settings only: reading a list never changes it.
TCellKindGx TColumnGx::CellKind() {
  // The tests run in a fixed order. Checkboxes win over everything, then a lookup field. A key
  // list with an image list shows images, and a key list without one shows pick-list text. Without
  // a key list the pick list decides between pick-list and plain text.
  if (Checkboxes()) return CellKindCheckBox;
  TField* field = Field();
  if (field && field->FieldKind() == fkLookup) return CellKindLookup;
  if (!HasEntries(P->FKeyList.get())) return HasEntries(P->FPickList.get()) ? CellKindPickList : CellKindPlain;
  return P->FImageList ? CellKindKeyImages : CellKindKeyPickList;
}

std::string TColumnGx::FormatCellText() {
  TField* field = Field();
  if (!field || CellKind() == CellKindKeyImages) return {};
  // The field's text is found in the key list and shown as the pick-list entry at the same index.
  // With keys "1","2" and picks "One","Two", the text "2" shows "Two". The text "3" with
  // FNotInKeyListIndex 0 shows "One". An index past the pick list shows nothing.
  if (HasEntries(P->FKeyList.get())) {
    const int count = P->FPickList ? P->FPickList->Count() : 0;
    const int i = P->FKeyList->IndexOf(field->Text());
    if (i >= 0 && i < count) return P->FPickList->Strings(i);
    const int notInList = P->FNotInKeyListIndex;
    if (notInList >= 0 && notInList < count) return P->FPickList->Strings(notInList);
    return {};
  }
  TCustomDBGridGx* grid = Grid();
  if (grid && grid->DrawMemoText() && field->DataType() == ftMemo) return field->AsString();
  TSpecRowGx* spec = P->FDropDownSpecRow.get();
  // The special row's first cell text replaces the field's when the dataset's key values equal the
  // row's Value, or when the row asks to show for keys that are not in the list and the key is not
  // found.
  if (CellKind() == CellKindLookup && spec->Visible()) {
    // Key fields that name nothing have no value to compare (and drawing must not fail).
    const bool isSpecValue = !KeyFieldsOf(field).empty() &&
                             VariantsEqual(field->DataSet()->FieldValues(field->KeyFields()), spec->Value());
    if (isSpecValue || (spec->ShowIfNotInKeyList() && !TState::LookupKeyFound(field))) return spec->CellTextAt(0);
  }
  return FormatFieldWithDisplayFormat(field, P->FDisplayFormat);
}

std::string TColumnGx::FormatFieldWithDisplayFormat(TField* Field, const std::string& DisplayFormat) {
  if (!Field) return {};
  // An empty format falls back to the field's own display text, while a null value with a format
  // gives an empty string.
  if (DisplayFormat.empty()) return Field->DisplayText();
  if (Field->IsNull()) return {};
  if (dynamic_cast<TNumericField*>(Field)) return FormatFloat(DisplayFormat, Field->AsFloat());
  if (dynamic_cast<TDateTimeField*>(Field)) return FormatDateTime(DisplayFormat, Field->AsDateTime());
  // Aggregates are formatted by their result type. Any other field kind with a display format,
  // such as a string field, gives an empty string.
  if (auto* aggregate = dynamic_cast<TAggregateField*>(Field)) {
    switch (aggregate->ResultType()) {
      case ftFloat:
      case ftCurrency:
        return FormatFloat(DisplayFormat, Field->AsFloat());
      case ftDate:
      case ftTime:
      case ftDateTime:
        return FormatDateTime(DisplayFormat, Field->AsDateTime());
      default:
        break;
    }
  }
  return {};
}

bool TColumnGx::TState::LookupKeyFound(TField* Field) {
  // Without an open lookup dataset nothing can be found. Otherwise a non-null lookup value is
  // taken as a found key.
  if (!Field || !Field->LookupDataSet() || !Field->LookupDataSet()->Active()) return false;
  return !Field->IsNull();
}

int TColumnGx::KeyImageIndex() {
  TField* field = Field();
  if (!field || CellKind() != CellKindKeyImages) return -1;
  const int i = P->FKeyList->IndexOf(field->Text());
  // A text that is not in the key list falls back to FNotInKeyListIndex, which may be -1 or past
  // the end of the image list.
  return i >= 0 ? i : P->FNotInKeyListIndex;
}

// Key-list entry 0 means checked and entry 1 means unchecked; anything else is grayed. With
// entries "Y;Yes" and "N", the text "yes" is checked, "n" is unchecked and "x" is grayed. A column
// without a field reads as unchecked.
TCheckBoxState TColumnGx::ReadCheckState() {
  TField* field = Field();
  if (!field) return cbUnchecked;
  if (field->IsNull()) return cbGrayed;
  if (field->DataType() == ftBoolean) return field->AsBoolean() ? cbChecked : cbUnchecked;
  const std::string text = field->Text();
  const int count = P->FKeyList ? P->FKeyList->Count() : 0;
  if (count > 0 && KeyListEntryMatches(P->FKeyList->Strings(0), text)) return cbChecked;
  if (count < 2) return cbGrayed;
  return KeyListEntryMatches(P->FKeyList->Strings(1), text) ? cbUnchecked : cbGrayed;
}

void TColumnGx::FillCellParams(TColCellParamsGx* Params) {
  // Row and Col of -1 and an empty draw state give parameters that belong to no grid cell.
  Params->Row = -1;
  Params->Col = -1;
  Params->State = TGridDrawState();
  Params->Font = Font();
  Params->Background = Color();
  Params->Alignment = Alignment();
  const TCellContent content = CellContentOf(this);
  Params->ImageIndex = content.ImageIndex;
  Params->Text = content.Text;
  Params->CheckState = content.CheckState;
  Params->ReadOnly = ReadOnly();
}

// The list of the drop-down box's own source when it names one with a dataset, else the
// lookup field's list.
TDataSet* TColumnGx::LookupListDataSet() {
  if (TDataSource* source = P->FDropDownBox->ListSource(); source && source->DataSet()) return source->DataSet();
  TField* field = Field();
  return field ? field->LookupDataSet() : nullptr;
}

int TColumnGx::EditButtonsWidth() {
  TCustomDBGridGx* grid = Grid();
  const bool flat = grid && grid->Flat();
  // Buttons with no width of their own take the flat default width, or the system's vertical
  // scroll bar width when the grid is not flat.
  const int buttonWidth = flat ? DefaultFlatButtonWidth : win::GetSystemMetrics(win::SM_CXVSCROLL);
  int width = 0;
  // On a flat grid every visible button, the main one included, adds one pixel. So a flat
  // drop-down with extra buttons of widths 0 and 20 is (D+1)+(D+1)+21 wide, where D is
  // DefaultFlatButtonWidth.
  if (ColumnEditStyle(this) != iesSimpleGx) width = flat ? DefaultFlatButtonWidth + 1 : buttonWidth;
  for (int i = 0; i < P->FEditButtons->Count(); ++i) {
    TEditButtonGx* button = P->FEditButtons->Items(i);
    if (!button->Visible()) continue;
    width += button->Width() != 0 ? button->Width() : buttonWidth;
    if (flat) ++width;
  }
  return width;
}

TInplaceEditStyleGx ColumnEditStyle(TColumnGx* Column) {
  // An explicit button style maps straight to its editor; only cbsAuto derives the style from the
  // field.
  switch (Column->ButtonStyle()) {
    case cbsEllipsis: return iesEllipsisGx;
    case cbsUpDown: return iesUpDownGx;
    case cbsDropDown: return iesDropDownGx;
    case cbsNone: return iesSimpleGx;
    case cbsAuto: break;
  }
  TField* field = Column->Field();
  if (!field) return iesSimpleGx;
  TCustomDBGridGx* grid = Column->Grid();
  if (field->FieldKind() == fkLookup) {
    const std::vector<TField*> keys = KeyFieldsOf(field);
    if (keys.empty()) return iesSimpleGx;
    // At design time the key fields' CanModify is not tested, so the lookup list style still shows
    // there.
    if (!Designing(grid))
      for (TField* key : keys)
        if (!key->CanModify()) return iesSimpleGx;
    // Here only a read-only value assigned to the column itself blocks the lookup list. The
    // pick-list and calendar tests below use ReadOnly() as it reports.
    if (Column->AssignedValues().Contains(cvReadOnly) && Column->ReadOnly()) return iesSimpleGx;
    if (!grid || (grid->ReadOnly() || !grid->GridLink()->Active() || grid->GridLink()->ReadOnly()))
      return iesSimpleGx;
    return iesLookupListGx;
  }
  // A pick list becomes the editor only when the column has no image list, because with an image
  // list the cell shows images.
  if (Column->HasPickList() && Column->PickList()->Count() > 0 && !Column->ImageList() && !Column->ReadOnly())
    return iesPickListGx;
  const TFieldType type = field->DataType();
  if ((type == ftDate || type == ftDateTime || type == ftTimeStamp) && !Column->ReadOnly()) return iesCalendarGx;
  return iesSimpleGx;
}
