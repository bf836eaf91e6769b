// Characters typed while a drop-down of the cell editor is open: those that share their
// codes with the list's navigation keys ("!" Page Up, "\"" Page Down, "#" End, "$" Home,
// "%" Left, "&" Up, "'" Right, "(" Down) are typed, never a move in the drop-down.
#include "tests/support/InplaceEditFixture.h"

#include "grid/DBLookupGridsGx/PopupDataGrid.h"
#include "gridcontrols/ToolCtrlsGx/Calculator.h"
#include "gridcontrols/ToolCtrlsGx/PopupCalendar.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace {

namespace hl = win::headless;

const std::string Punctuation = "!\"#$%&'(";

enum class Kind { PickList, Lookup, Calendar, Calculator };

struct Case {
  const char* Name;
  Kind DropDown;
  std::string Typed;
  // The editor's text afterwards.
  std::string Text;
  // Where the drop-down stands afterwards; empty: where it stood before the typing.
  std::string Held;
};

void PrintTo(const Case& C, std::ostream* Out) { *Out << C.Name; }

class DropDownTypingTest : public InplaceEditTest, public ::testing::WithParamInterface<Case> {
protected:
  // The editor of a cell of Kind with its drop-down open and an empty text (a lookup cell
  // with its text selected, so that typing replaces it; the calculator keeps its number).
  TDBGridInplaceEdit* OpenDropDown(Kind K) {
    TDBGridInplaceEdit* Editor = nullptr;
    switch (K) {
      case Kind::PickList: {
        TColumnGx* Column = EditColumn(StringRows({"b"}), "S");
        SetLines(Column->PickList(), {"a", "b", "c"});
        Editor = OpenEditor();
        AltDown();
        break;
      }
      case Kind::Lookup: {
        TClientDataSet* Main = NewLookupPair();
        Put(Main, "Code", Variant(1));
        // The list's own typed search would reach "!b" and "(c", were the characters its.
        const std::pair<int, std::string> Rows[] = {{4, "x" + Punctuation}, {5, "!b"}, {6, "(c"}};
        for (const auto& [Code, Title] : Rows) {
          Codes->Append();
          Codes->FieldByName("Code")->SetAsInteger(Code);
          Codes->FieldByName("Title")->SetAsString(Title);
          Codes->Post();
        }
        EditColumn(Main, "Title");
        Editor = OpenEditor();
        AltDown();
        break;
      }
      case Kind::Calendar: {
        TClientDataSet* Data = NewDataSet({{"D", ftDate}});
        Put(Data, "D", Variant::FromDateTime(EncodeDate(2024, 3, 15)));
        EditColumn(Data, "D");
        Editor = OpenEditor();
        AltDown();
        break;
      }
      case Kind::Calculator: {
        TClientDataSet* Data = NewDataSet({{"N", ftFloat}});
        Put(Data, "N", Variant(7.0));
        EditColumn(Data, "N")->SetButtonStyle(cbsDropDown);
        Editor = OpenEditor();
        hl::PressKeys(win::MOD_CONTROL, win::VK_RETURN);
        break;
      }
    }
    if (K == Kind::Lookup) Editor->SelectAll();
    else if (K != Kind::Calculator) Editor->SetText("");
    return Editor;
  }

  static std::string Held(TDBGridInplaceEdit* Editor, Kind K) {
    switch (K) {
      case Kind::PickList: return std::to_string(PopupOf<TPopupListboxGx>(Editor)->ItemIndex());
      case Kind::Lookup: return VarToStr(PopupOf<TPopupDataGridGx>(Editor)->KeyValue());
      case Kind::Calendar: return FormatDateTime("yyyy-mm-dd", PopupOf<TPopupMonthCalendarGx>(Editor)->Date());
      case Kind::Calculator: return FloatToStr(PopupOf<TPopupCalculatorGx>(Editor)->Value());
    }
    return {};
  }
};

TEST_P(DropDownTypingTest, PunctuationWithNavigationCodesIsTyped) {
  const Case& C = GetParam();
  TDBGridInplaceEdit* Editor = OpenDropDown(C.DropDown);
  ASSERT_TRUE(Editor);
  ASSERT_TRUE(Editor->PopupVisible());
  const std::string Before = Held(Editor, C.DropDown);
  Type(C.Typed);
  EXPECT_TRUE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), C.Text);
  EXPECT_EQ(Held(Editor, C.DropDown), C.Held.empty() ? Before : C.Held) << "the drop-down did not move";
  // Real navigation keys still move it.
  if (C.DropDown != Kind::Calculator) {
    hl::PressKey(win::VK_UP);
    EXPECT_NE(Held(Editor, C.DropDown), C.Held.empty() ? Before : C.Held);
  }
}

INSTANTIATE_TEST_SUITE_P(
    DropDowns, DropDownTypingTest,
    ::testing::Values(
        // Text no item starts with stays as typed; the list keeps its highlight.
        Case{"PickList", Kind::PickList, Punctuation, Punctuation, ""},
        // Typing completes to the entry it starts; the list follows to that entry's key.
        Case{"Lookup", Kind::Lookup, "x" + Punctuation, "x" + Punctuation, "4"},
        Case{"Calendar", Kind::Calendar, Punctuation, Punctuation, ""},
        // The calculator takes typed characters as its own input: these are none of its
        // keys, and the cell's text waits for the result.
        Case{"Calculator", Kind::Calculator, "!\"#$&'(", "7", ""}),
    [](const ::testing::TestParamInfo<Case>& Info) { return std::string(Info.param.Name); });

}  // namespace
