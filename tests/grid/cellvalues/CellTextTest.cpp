// The text a column shows for the current record: key lists, check boxes, memos, lookups
// with their special row, and display formats of every kind of field.
#include <functional>

#include "platform/rtl/DateTime.h"
#include "tests/support/CellValuesFixture.h"

namespace {

// Each case sets a value, a key list, a pick list and a fallback index, then reads the cell text.
// A value found in the key list shows the pick-list entry at the same index; key "b" matches "B"
// at index 1, so the text is "beta". A value with no pick entry at its index, an unlisted value or
// a null value shows the entry at NotInKeyListIndex when that index lies within the pick list, and
// shows "" otherwise. For example, "3" sits at key index 2 with only two picks: fallback -1 gives
// "", fallback 0 gives "one".
TEST_F(CellValuesTest, KeyListCellsShowTheirPickListEntry) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  struct Case {
    const char* Name;
    const char* Value;
    std::initializer_list<const char*> Keys, Picks;
    int NotInKeyList;
    bool CheckBoxes;
    const char* Text;
  };
  const Case Cases[] = {
      {"listed value", "2", {"1", "2", "3"}, {"one", "two", "three"}, -1, false, "two"},
      {"keys compare ignoring case", "b", {"A", "B"}, {"alpha", "beta"}, -1, false, "beta"},
      {"listed beyond the pick list", "3", {"1", "2", "3"}, {"one", "two"}, -1, false, ""},
      {"listed beyond the pick list, fallback", "3", {"1", "2", "3"}, {"one", "two"}, 0, false, "one"},
      {"not listed, fallback", "9", {"1", "2"}, {"one", "two", "other"}, 2, false, "other"},
      {"not listed, no fallback", "9", {"1", "2"}, {"one", "two"}, -1, false, ""},
      {"not listed, fallback past the picks", "9", {"1", "2"}, {"one", "two"}, 2, false, ""},
      {"null value, fallback", nullptr, {"1"}, {"one", "none"}, 1, false, "none"},
      {"key list without pick list", "1", {"1"}, {}, 0, false, ""},
      // Check-box key lists hold ';'-lists, which are whole entries to the text lookup.
      {"check box item is no whole entry", "Y", {"Y;YES", "N;NO"}, {"yes", "no"}, -1, true, ""},
      {"check box whole entry", "N;NO", {"Y;YES", "N;NO"}, {"yes", "no"}, -1, true, "no"},
  };
  for (const Case& C : Cases) {
    // A null Value is stored as Null, so "null value, fallback" shows pick 1, "none".
    Put(Data, "S", C.Value ? Variant(C.Value) : Null());
    TColumnGx* Column = ColumnOn(Data, "S");
    SetLines(Column->KeyList(), C.Keys);
    // An empty Picks leaves the pick list unset, so "key list without pick list" shows "" even
    // though its fallback is 0.
    if (C.Picks.size()) SetLines(Column->PickList(), C.Picks);
    Column->SetNotInKeyListIndex(C.NotInKeyList);
    // With check boxes the key list is matched whole: "Y" misses "Y;YES" and gives "", while
    // "N;NO" hits index 1 and gives "no".
    Column->SetCheckboxes(C.CheckBoxes);
    EXPECT_EQ(Column->FormatCellText(), C.Text) << C.Name;
  }
}

// Once an image list is set, the cell draws an image and shows no text. The image index is the
// value's key-list index, and an unlisted value takes NotInKeyListIndex: "b" gives 1, "a" gives 0,
// and "z" gives 5.
TEST_F(CellValuesTest, KeyImageCellsShowNoTextButTheirImageIndex) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  TColumnGx* Column = ColumnOn(Data, "S");
  SetLines(Column->KeyList(), {"a", "b"});
  SetLines(Column->PickList(), {"A", "B"});
  EXPECT_EQ(Column->KeyImageIndex(), -1);  // not an image cell yet
  // The image list is created with Form as its owner; setting it is what turns the column into an
  // image cell.
  Column->SetImageList(new TCustomImageList(Form.get()));
  Column->SetNotInKeyListIndex(5);
  struct Case {
    const char* Value;
    int Image;
  };
  for (const Case& C : {Case{"b", 1}, Case{"a", 0}, Case{"z", 5}}) {
    Put(Data, "S", Variant(C.Value));
    EXPECT_EQ(Column->KeyImageIndex(), C.Image) << C.Value;
    EXPECT_EQ(Column->FormatCellText(), "") << C.Value;
  }
}

// By default a memo cell shows the field's DisplayText, which is not its content.
// SetDrawMemoText(true) makes it show the content itself.
TEST_F(CellValuesTest, MemoCellsShowTheirTextOnlyWhenTheGridDrawsMemoText) {
  TClientDataSet* Data = NewDataSet({{"M", ftMemo}});
  Put(Data, "M", Variant("long text"));
  TColumnGx* Column = ColumnOn(Data, "M");
  EXPECT_EQ(Column->FormatCellText(), Data->FieldByName("M")->DisplayText());
  EXPECT_NE(Column->FormatCellText(), "long text");
  Grid->SetDrawMemoText(true);
  EXPECT_EQ(Column->FormatCellText(), "long text");
}

// The special row shows its text "(all)" when it is visible and the key equals the row's value 2.
// It also shows "(all)" for a null or unlisted key when ShowIfNotInKeyList is set. A hidden row
// leaves the normal lookup text, "two".
TEST_F(CellValuesTest, LookupCellsShowTheSpecialRowForItsValueOrAMissingKey) {
  TClientDataSet* Main = NewLookupPair();
  TColumnGx* Column = ColumnOn(Main, "Title");
  TSpecRowGx* Spec = Column->DropDownSpecRow();
  Spec->SetCellsText("(all);x");
  Spec->SetValue(Variant(2));
  struct Case {
    const char* Name;
    Variant Code;
    bool Visible, ShowIfNotInKeyList;
    const char* Text;
  };
  const Case Cases[] = {
      {"hidden row", Variant(2), false, true, "two"},
      {"row's value", Variant(2), true, false, "(all)"},
      {"other value", Variant(1), true, true, "one"},
      {"no key, row shown for it", Null(), true, true, "(all)"},
      {"no key, row not shown for it", Null(), true, false, ""},
      {"key not in the list", Variant(7), true, true, "(all)"},
  };
  for (const Case& C : Cases) {
    Put(Main, "Code", C.Code);
    Spec->SetVisible(C.Visible);
    Spec->SetShowIfNotInKeyList(C.ShowIfNotInKeyList);
    EXPECT_EQ(Column->FormatCellText(), C.Text) << C.Name;
  }
  // A closed list finds no key: the row shows for a value it showed text for, else the
  // text the field kept stays.
  Put(Main, "Code", Variant(1));
  Spec->SetShowIfNotInKeyList(true);
  ASSERT_EQ(Column->FormatCellText(), "one");
  // Once the lookup data set is closed, no key can be found, even 1.
  Codes->Close();
  EXPECT_EQ(Column->FormatCellText(), "(all)");
  Spec->SetShowIfNotInKeyList(false);
  EXPECT_EQ(Column->FormatCellText(), "one");
}

// Number formats apply to the integer, float, currency and BCD fields; for example "000" on 15
// gives "015". Date and time formats apply to the date and time fields. A string or boolean field
// gives "" for any format, and an empty format falls back to the field's DisplayText.
TEST_F(CellValuesTest, DisplayFormatsApplyByFieldType) {
  TClientDataSet* Data = NewDataSet({{"I", ftInteger}, {"SI", ftSmallint}, {"W", ftWord}, {"L", ftLargeint},
                                     {"F", ftFloat}, {"C", ftCurrency}, {"BC", ftBCD}, {"D", ftDate},
                                     {"T", ftTime}, {"DT", ftDateTime}, {"TS", ftTimeStamp}, {"S", ftString},
                                     {"B", ftBoolean}});
  // For this value, "dd/hh" gives "05/14" and "hh:nn" gives "14:30".
  const TDateTime When = EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0);
  Data->Edit();
  for (const char* F : {"I", "SI", "W", "L"}) Data->FieldByName(F)->SetValue(Variant(15));
  for (const char* F : {"F", "C", "BC"}) Data->FieldByName(F)->SetValue(Variant(1.5));
  for (const char* F : {"D", "T", "DT", "TS"}) Data->FieldByName(F)->SetAsDateTime(When);
  Data->FieldByName("S")->SetAsString("text");
  Data->FieldByName("B")->SetAsBoolean(true);
  // Posting commits the record, so every field reads back the value written above.
  Data->Post();
  struct Case {
    const char* Field;
    const char* Format;
    const char* Text;
  };
  const Case Cases[] = {
      {"I", "0.00", "15.00"},   {"SI", "000", "015"},     {"W", "0.0", "15.0"},     {"L", "0.0", "15.0"},
      {"F", "0.00", "1.50"},    {"C", "0.000", "1.500"},  {"BC", "0.0", "1.5"},     {"D", "yyyy-mm-dd", "2024-03-05"},
      {"T", "hh:nn", "14:30"},  {"DT", "dd/hh", "05/14"}, {"TS", "yyyy", "2024"},   {"S", "0.00", ""},
      {"B", "0", ""},
  };
  for (const Case& C : Cases) {
    TField* Field = Data->FieldByName(C.Field);
    EXPECT_EQ(TColumnGx::FormatFieldWithDisplayFormat(Field, C.Format), C.Text) << C.Field;
    EXPECT_EQ(TColumnGx::FormatFieldWithDisplayFormat(Field, ""), Field->DisplayText()) << C.Field;
  }
  // The column's own format is what its cell shows.
  TColumnGx* Column = ColumnOn(Data, "F");
  // FormatCellText uses the column's DisplayFormat, and it gives "" for a null value.
  Column->SetDisplayFormat("0.00");
  EXPECT_EQ(Column->FormatCellText(), "1.50");
  Put(Data, "F", Null());
  EXPECT_EQ(Column->FormatCellText(), "");
}

// An aggregate is formatted by its result type, whatever the stored value is. Float "0.0" turns
// 2.25 into "2.3". Currency "0.00" gives "2.25". The date types read 2.25 as a date-time in 1900
// at 06:00, as the "yyyy" and "hh" cases show. The string, integer and unknown result types give
// "".
TEST_F(CellValuesTest, AggregateFieldsFormatByTheirResultType) {
  auto* Data = new TClientDataSet(Form.get());
  Data->FieldDefs().Add("N", ftInteger, 0);
  AddField<TIntegerField>(Data, "N");
  auto* Total = AddField<TAggregateField>(Data, "Total");
  Data->CreateDataSet();
  Data->Append();
  // The appended record has no aggregate value yet, so it formats to "".
  EXPECT_EQ(TColumnGx::FormatFieldWithDisplayFormat(Total, "0.0"), "");  // Null
  struct Case {
    TFieldType Result;
    const char* Format;
    const char* Text;
  };
  for (const Case& C : {Case{ftFloat, "0.0", "2.3"}, Case{ftCurrency, "0.00", "2.25"}, Case{ftDate, "yyyy", "1900"},
                        Case{ftDateTime, "yyyy", "1900"}, Case{ftTime, "hh", "06"}, Case{ftString, "0.0", ""}, Case{ftInteger, "0.0", ""},
                        Case{ftUnknown, "0.0", ""}}) {
    Total->SetResultType(C.Result);
    Total->SetValue(Variant(2.25));
    EXPECT_EQ(TColumnGx::FormatFieldWithDisplayFormat(Total, C.Format), C.Text) << C.Result;
  }
  // Cancel discards the appended record.
  Data->Cancel();
}

}  // namespace
