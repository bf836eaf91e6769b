/*
 * Saves a grid's column layout under a per-user registry key and builds the columns back from it.
 * Each column becomes one string value named by its index: its 13 settings are trimmed, padded to
 * fixed widths and joined with '@'. When any field holds an '@', every field is escaped and a last
 * "%" field marks the text as encoded. The save time is written as an extra value. Restore reads
 * the values in index order, appends a new column for each, and hands each one the other settings
 * of an existing column on the same field. It then deletes the old columns, and a failure puts the
 * old state back.
 */
#include "grid/DBGridGx/LayoutRegistry.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridControl.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/SharedResources.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Registry.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The pad width of each field, in the order ColumnFields gives them. A longer text is never cut.
constexpr int FieldWidths[] = {12, 4, 2, 80, 12, 20, 2, 2, 5, 12, 5, 2, 15};
constexpr int FieldCount = static_cast<int>(std::size(FieldWidths));
// The value name under which the save time is written. It is not of the LayoutValueName form, so
// the restore loop never reads it.
const char* const SavedAtName = "最后更新时间";
// The last field of a text whose fields are encoded.
const char* const EncodedMark = "%";

// Only '@' (the separator) and '%' (the escape itself) are escaped, so Decode undoes it: "a@b%"
// becomes "a%40b%25".
std::string Encode(const std::string& Field) {
  std::string out;
  for (char c : Field) {
    if (c == '@') out += "%40";
    else if (c == '%') out += "%25";
    else out += c;
  }
  return out;
}

// Decoding is a single pass: "%2540" gives "%" and then the plain "40", so "%40" and not "@". Any
// other '%' is kept.
std::string Decode(const std::string& Field) {
  std::string out;
  for (std::size_t i = 0; i < Field.size(); ++i) {
    if (Field.compare(i, 3, "%40") == 0) {
      out += '@';
      i += 2;
    } else if (Field.compare(i, 3, "%25") == 0) {
      out += '%';
      i += 2;
    } else {
      out += Field[i];
    }
  }
  return out;
}

// Splits at every '@' without trimming: an empty text gives one empty part, and "a@@b" gives three
// with an empty middle one.
std::vector<std::string> SplitRaw(const std::string& Value) {
  std::vector<std::string> parts(1);
  for (char c : Value) {
    if (c == '@') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// The trimmed name, or the grid's owner-qualified name when blank, is appended to the base as it
// stands, with no separator added.
std::string KeyPath(TCustomDBGridGx* Grid, const std::string& Name) {
  std::string key = Trim(Name);
  if (key.empty()) key = OwnerQualifiedName(Grid);
  const std::string& base = GridLayoutRegistryBase();
  return (base.empty() ? std::string(GridLayoutRegistryPath) : base) + key;
}

// Shows the hourglass for the scope's lifetime.
auto HourGlass() {
  // The cursor comes back when the returned guard is destroyed, so the caller must keep it in a
  // variable for the scope.
  const TCursor saved = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  return AtScopeExit([saved] { Screen->SetCursor(saved); });
}

// A case-insensitive substring test: "True", "TRUE" and "untrue" all count.
bool ContainsTrue(const std::string& Text) { return UpperCase(Text).find("TRUE") != std::string::npos; }

// An enumeration's ordinal from its text; Fallback when it is no ordinal of the type.
template <class E>
E OrdinalField(const std::string& Text, E Last, E Fallback) {
  // A text that is no number reads as 0, the first ordinal, not Fallback. Only numbers out of
  // range, such as "-1", give Fallback.
  const int value = StrToIntDef(Text, 0);
  return value >= 0 && value <= static_cast<int>(Last) ? static_cast<E>(value) : Fallback;
}

// The order fixes the indexes AddStoredColumn reads: 0 name, 1 width, 2 visible, 3 caption, 4 to 7
// footer, 8 read-only, 9 colour, 10 edit button, 11 button style, 12 display format. The three
// booleans use different spellings, which the reader accepts case-insensitively.
std::vector<std::string> ColumnFields(TColumnGx* Column) {
  TColumnFooterGx* footer = Column->Footer();
  return {Column->FieldName(),
          IntToStr(Column->Width()),
          Column->Visible() ? "T" : "F",
          Column->Title()->Caption(),
          footer->FieldName(),
          footer->Value(),
          IntToStr(static_cast<int>(footer->ValueType())),
          IntToStr(static_cast<int>(footer->Alignment())),
          Column->ReadOnly() ? "TRUE" : "FALSE",
          IntToStr(Column->Color()),
          Column->AlwaysShowEditButton() ? "True" : "False",
          IntToStr(static_cast<int>(Column->ButtonStyle())),
          Column->DisplayFormat()};
}

bool Summable(TCustomDBGridGx* Grid, const std::string& Name) {
  TDataSource* source = Grid->DataSource();
  // A field can only be summed while the grid is linked to an active dataset, its type is one of
  // the numeric or byte types below, and SumFieldNotInclude does not list it.
  if (!source || !source->DataSet() || !Grid->GridLink() || !Grid->GridLink()->Active()) return false;
  TField* field = source->DataSet()->FindField(Name);
  if (!field) return false;
  switch (field->DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftBytes:
    case ftVarBytes:
      break;
    default:
      return false;
  }
  return Grid->SumFieldNotInclude()->IndexOf(Name) < 0;
}

// Adds the column a stored text describes; false when the text names no field the grid
// can show. A column the grid had on that field (Previous) gives the new one what the
// stored text does not hold: key and pick lists, drop-down settings, events, fonts.
bool AddStoredColumn(TCustomDBGridGx* Grid, const std::string& Value, TColumnGx* Previous) {
  const std::string name = SplitLayoutField(Value, 0);
  if (name.empty()) return false;
  TDataSource* source = Grid->DataSource();
  // The name is checked against the dataset only while the link is active. With no active data,
  // any name gives a column.
  if (source && source->DataSet() && Grid->GridLink() && Grid->GridLink()->Active() &&
      !source->DataSet()->FindField(name))
    return false;
  auto field = [&Value](int N) { return SplitLayoutField(Value, N); };

  TColumnGx* column = Grid->Columns()->AddColumn();
  // Taken before Previous is copied in, so a stored default colour can undo a colour Previous had
  // set.
  const TColor defaultColor = column->Color();
  if (Previous) column->Assign(Previous);
  column->SetFieldName(name);
  // A missing, non-numeric or negative width gives 60. A stored 500 in a 300-wide grid becomes
  // 294.
  int width = StrToIntDef(field(1), 60);
  if (width < 0) width = 60;
  // A grid too narrow to hold a column (not laid out yet) keeps the stored widths.
  if (Grid->Width() - 6 > 0) width = std::min(width, Grid->Width() - 6);
  column->SetWidth(width);
  // Anything but "T" or "t", including a missing field, hides the column.
  column->SetVisible(UpperCase(field(2)) == "T");
  // An empty caption stands for the field's own.
  if (const std::string caption = field(3); !caption.empty()) column->Title()->SetCaption(caption);
  else if (Previous) column->Title()->SetCaption(column->Title()->DefaultCaption());
  // The title is always centred, whatever Previous had.
  column->Title()->SetAlignment(taCenter);
  if (const std::string text = field(8); !text.empty()) column->SetReadOnly(ContainsTrue(text));
  // A colour that is no number is left out; the grid's own colours stand for the
  // column's default.
  if (int color = 0; TryStrToInt(field(9), color)) {
    if (color != Grid->Color() && color != clWindow) column->SetColor(color);
    else if (column->AssignedValues().Contains(cvColor)) column->SetColor(defaultColor);
  }
  if (const std::string text = field(10); !text.empty()) column->SetAlwaysShowEditButton(ContainsTrue(text));
  // An out-of-range number gives cbsAuto; a text that is no number gives ordinal 0.
  if (const std::string text = field(11); !text.empty())
    column->SetButtonStyle(OrdinalField(text, cbsDropDown, cbsAuto));
  if (const std::string text = field(12); !text.empty()) column->SetDisplayFormat(text);

  // Without footer rows, the stored footer fields are ignored and the footer copied from Previous
  // stays.
  if (Grid->FooterRowCount() > 0) {
    TColumnFooterGx* footer = column->Footer();
    // This setting replaces the stored footer with a right-aligned sum of the column's own field.
    if (Grid->AutoSetFooterWhenRestore() && Summable(Grid, name)) {
      footer->SetFieldName(name);
      footer->SetValue("");
      footer->SetValueType(fvtSum);
      footer->SetAlignment(taRightJustify);
    } else {
      footer->SetFieldName(field(4));
      footer->SetValue(field(5));
      footer->SetValueType(OrdinalField(field(6), fvtStaticText, fvtNon));
      footer->SetAlignment(OrdinalField(field(7), taCenter, taLeftJustify));
    }
  }
  return true;
}

}  // namespace

// A form gives its class name. A control gives its form's class name plus its own name, else its
// parent's name plus its name. Another component owned by a form gives "Class.Name". For example,
// a grid "Grid1" on a form of class "TMainForm" gives "TMainFormGrid1".
std::string OwnerQualifiedName(TComponent* Component) {
  if (!Component) return "";
  if (dynamic_cast<TCustomForm*>(Component)) return Component->ClassName();
  if (auto* Control = dynamic_cast<TControl*>(Component)) {
    if (TCustomForm* Form = GetParentForm(Control)) return Form->ClassName() + Control->Name();
    if (Control->Parent()) return Control->Parent()->Name() + Control->Name();
    return Control->Name();
  }
  if (Component->Owner() && dynamic_cast<TCustomForm*>(Component->Owner()))
    return Format("%s.%s", Component->Owner()->ClassName(), Component->Name());
  return Component->Name();
}

// Pads only on the right, after trimming.
void PadLayoutField(std::string& Text, int Width) {
  Text = Trim(Text);
  const int length = static_cast<int>(Text.size());
  if (length < Width) Text.append(static_cast<std::size_t>(Width - length), ' ');
}

std::string JoinLayoutFields(const std::vector<std::string>& Fields) {
  // Encoding is decided once for all fields, so either every field is escaped or none is. Fields
  // past FieldCount are dropped.
  const bool encode = std::any_of(Fields.begin(), Fields.end(),
                                  [](const std::string& f) { return Trim(f).find('@') != std::string::npos; });
  std::string value;
  for (int i = 0; i < static_cast<int>(Fields.size()) && i < FieldCount; ++i) {
    std::string text = Trim(Fields[static_cast<std::size_t>(i)]);
    if (encode) text = Encode(text);
    PadLayoutField(text, FieldWidths[i]);
    if (i > 0) value += '@';
    value += text;
  }
  // For example, {"a@b","10"} gives "a%40b" padded to 12, then "@", then "10" padded to 4, then
  // "@%".
  if (encode) value += std::string("@") + EncodedMark;
  return value;
}

std::string SplitLayoutField(const std::string& Value, int N) {
  std::vector<std::string> parts = SplitRaw(Value);
  // Only a text ending in the mark has encoded fields: older texts read as they stand.
  const bool encoded = parts.size() > 1 && parts.back() == EncodedMark;
  if (encoded) parts.pop_back();
  if (N < 0 || N >= static_cast<int>(parts.size())) return {};
  const std::string field = Trim(parts[static_cast<std::size_t>(N)]);
  return encoded ? Decode(field) : field;
}

std::string LayoutValueName(int Index) {
  // Pads to at least four digits: 7 gives "0007", while 12345 stays as it is.
  std::string digits = IntToStr(Index);
  return digits.size() < 4 ? std::string(4 - digits.size(), '0') + digits : digits;
}

bool GridLayoutExists(TCustomDBGridGx* Grid, const std::string& Name) {
  TRegistry reg(win::KEY_READ);
  reg.SetRootKey(win::HKEY_CURRENT_USER);
  // True when the key opens for reading, whether or not it holds any layout value.
  return reg.OpenKeyReadOnly(KeyPath(Grid, Name));
}

void SaveGridLayout(TCustomDBGridGx* Grid, const std::string& Name) {
  // A read-only grid saves nothing and reports nothing.
  if (Grid->ReadOnly()) return;
  auto cursor = HourGlass();
  const std::string path = KeyPath(Grid, Name);
  // Every text is made before the store is touched: a failure here writes nothing.
  std::vector<std::pair<std::string, std::string>> values;
  values.emplace_back(SavedAtName, DateTimeToStr(Now()));
  TDBGridColumnsGx* columns = Grid->Columns();
  for (int i = 0; i < columns->Count(); ++i)
    values.emplace_back(LayoutValueName(i), JoinLayoutFields(ColumnFields(columns->ColumnAt(i))));

  TRegistry reg;
  reg.SetRootKey(win::HKEY_CURRENT_USER);
  // Failing to open or create the key throws before any value is written.
  if (!reg.OpenKey(path, true)) throw ERegistryException("Failed to create key " + path);
  std::set<std::string> written;
  for (const auto& [name, text] : values) {
    reg.WriteString(name, text);
    written.insert(UpperCase(name));
  }
  // Values not written this time are removed, such as the index values left by an earlier layout
  // with more columns. Names are compared upper-cased.
  TStringList names;
  reg.GetValueNames(&names);
  for (int i = 0; i < names.Count(); ++i)
    if (!written.count(UpperCase(names[i]))) reg.DeleteValue(names[i]);
  // The store takes the whole layout or none of it.
  if (win::RegFlushKey(reg.CurrentKey()) != win::ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + path + "'");
}

void RestoreGridLayout(TCustomDBGridGx* Grid, const std::string& Name) {
  auto cursor = HourGlass();
  std::vector<std::string> values;
  {
    TRegistry reg(win::KEY_READ);
    reg.SetRootKey(win::HKEY_CURRENT_USER);
    // A missing key leaves the grid as it is. So does a missing "0000" value, through the empty
    // check below.
    if (!reg.OpenKeyReadOnly(KeyPath(Grid, Name))) return;
    // Reading stops at the first missing index, so a gap ends the layout there.
    for (int i = 0;; ++i) {
      const std::string name = LayoutValueName(i);
      if (!reg.ValueExists(name)) break;
      values.push_back(reg.ReadString(name));
    }
  }
  if (values.empty()) return;

  // The new columns are made after the present ones, which go only once all are made:
  // a restore that fails leaves the columns (and the frozen count) as they were. Each
  // present column passes its other settings on to the first new one on its field.
  TDBGridColumnsGx* columns = Grid->Columns();
  const int frozen = Grid->FrozenCols();
  const int before = columns->Count();
  // The guard below ends the lock on every exit, including a throw.
  StateOf(*Grid).LockLayout();
  bool done = false;
  auto finish = AtScopeExit([&] {
    if (!done) {
      while (columns->Count() > before) columns->Delete(columns->Count() - 1);
      Grid->SetFrozenCols(frozen);
    }
    StateOf(*Grid).UnlockLayout();
  });
  Grid->SetFrozenCols(0);
  std::vector<TColumnGx*> previous;
  for (int i = 0; i < before; ++i) previous.push_back(columns->ColumnAt(i));
  for (const std::string& value : values) {
    const std::string name = SplitLayoutField(value, 0);
    // The first present column on the same field, by case-insensitive name. Once a new column uses
    // it, it is cleared, so a second stored column on that field gets no Previous.
    auto match = std::find_if(previous.begin(), previous.end(), [&name](TColumnGx* Column) {
      return Column && !name.empty() && SameText(Column->FieldName(), name);
    });
    if (AddStoredColumn(Grid, value, match != previous.end() ? *match : nullptr) && match != previous.end())
      *match = nullptr;
  }
  // The old columns are deleted from the last down, so the lower indexes stay valid. The new
  // columns then come first.
  for (int i = before; i-- > 0;) columns->Delete(i);
  // From here on, the guard only unlocks the layout.
  done = true;
  Grid->SetFrozenCols(frozen);
}
