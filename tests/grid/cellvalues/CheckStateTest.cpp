// Check states read from boolean fields and fields with ';'-listed keys, and written to them
// by Space on the cell.
#include "tests/support/CellValuesFixture.h"

#include "platform/desktop/Headless.h"

namespace {

// Key-list entries are ';'-lists; an item of entry 0 reads as checked and an item of entry 1 as
// unchecked. Matching ignores case and trims spaces, so " no" matches " N ; NO ". Unlisted or null
// values, an empty key list, and a miss on a single-entry list all read as grayed, while a hit on
// a single entry reads as checked. Boolean fields ignore the key list: true is checked, false
// unchecked and null grayed.
TEST_F(CellValuesTest, CheckStatesReadFromKeyListsAndBooleans) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"B", ftBoolean}});
  struct Case {
    const char* Name;
    const char* Field;
    Variant Value;
    std::initializer_list<const char*> Keys;
    TCheckBoxState State;
  };
  const Case Cases[] = {
      {"first item", "S", Variant("Y"), {"Y;YES", "N;NO"}, cbChecked},
      {"item in other case", "S", Variant("yes"), {"Y;YES", "N;NO"}, cbChecked},
      {"items trimmed", "S", Variant(" no"), {"Y ; YES", " N ; NO "}, cbUnchecked},
      {"unchecked item", "S", Variant("no"), {"Y;YES", "N;NO"}, cbUnchecked},
      {"unlisted", "S", Variant("maybe"), {"Y;YES", "N;NO"}, cbGrayed},
      {"null", "S", Null(), {"Y;YES", "N;NO"}, cbGrayed},
      {"one entry, matching", "S", Variant("T"), {"T"}, cbChecked},
      {"one entry, not matching", "S", Variant("F"), {"T"}, cbGrayed},
      {"no entries", "S", Variant("Y"), {}, cbGrayed},
      {"boolean true", "B", Variant(true), {}, cbChecked},
      {"boolean false", "B", Variant(false), {"false"}, cbUnchecked},
      {"boolean null", "B", Null(), {}, cbGrayed},
  };
  for (const Case& C : Cases) {
    Put(Data, C.Field, C.Value);
    TColumnGx* Column = ColumnOn(Data, C.Field);
    SetLines(Column->KeyList(), C.Keys);
    EXPECT_EQ(Column->ReadCheckState(), C.State) << C.Name;
  }
  // A column whose field name matches no field reads as unchecked, not grayed.
  EXPECT_EQ(ColumnOn(Data, "Missing")->ReadCheckState(), cbUnchecked);
}

// Space flips the state and writes the first item of the other entry, trimmed, so " Y ;YES" writes
// "Y". With a single entry there is nothing to write for unchecked, so the field becomes Null.
// Boolean fields are simply negated.
TEST_F(CellValuesTest, SpaceOnACheckCellWritesTheFirstKeyItemOrABoolean) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"B", ftBoolean}});
  struct Case {
    const char* Name;
    const char* Field;
    std::initializer_list<const char*> Keys;
    Variant Before, Written;
  };
  const Case Cases[] = {
      {"to checked, item trimmed", "S", {" Y ;YES", "N;NO"}, Variant("no"), Variant("Y")},
      {"to unchecked", "S", {"Y;YES", "N;NO"}, Variant("yes"), Variant("N")},
      {"to unchecked with one entry writes no text", "S", {"T"}, Variant("t"), Null()},
      {"boolean to checked", "B", {}, Variant(false), Variant(true)},
      {"boolean to unchecked", "B", {}, Variant(true), Variant(false)},
  };
  // The form is shown first so that the grid can take focus and receive the typed space.
  Form->Show();
  for (const Case& C : Cases) {
    Put(Data, C.Field, C.Before);
    TColumnGx* Column = ColumnOn(Data, C.Field);
    Column->SetCheckboxes(true);
    SetLines(Column->KeyList(), C.Keys);
    Grid->SetFocus();
    Grid->SelectDataColumn(Column->Index());
    win::headless::TypeText(" ");
    EXPECT_EQ(Data->FieldByName(C.Field)->Value(), C.Written) << C.Name;
    // Cancel drops the written value, so the next case starts from its own Before.
    Data->Cancel();
  }
}

}  // namespace
