// The calculator of a numeric cell: it starts from the cell's number, keys go to it while
// it is open, and accepting puts its result into the cell; the caret it hid comes back.
#include "tests/support/InplaceEditFixture.h"

#include "gridcontrols/ToolCtrlsGx/Calculator.h"
#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"

namespace {

namespace hl = win::headless;

class CalculatorDropDownTest : public InplaceEditTest {
protected:
  // A float field holding Value whose column uses the cbsDropDown button style, which makes the
  // cell's drop-down the calculator; the editor is returned already open.
  TDBGridInplaceEdit* NumberEditor(const Variant& Value) {
    Data = NewDataSet({{"N", ftFloat}});
    Put(Data, "N", Value);
    EditColumn(Data, "N")->SetButtonStyle(cbsDropDown);
    return OpenEditor();
  }
  // Gives -1 when there is no headless caret, so a missing caret is not mistaken for zero hides.
  static int CaretHides() { return hl::Caret() ? hl::Caret()->HideCount : -1; }

  TClientDataSet* Data = nullptr;
};

TEST_F(CalculatorDropDownTest, StartsFromTheCellsNumberAndEnterPutsTheResultIntoTheCell) {
  TDBGridInplaceEdit* Editor = NumberEditor(Variant(12.5));
  ASSERT_EQ(ActivePopupClass(Editor), "TPopupCalculatorGx") << "a number's drop-down is the calculator";
  // The count before opening; the calculator must raise it by one and later bring it back.
  const int Hides = CaretHides();
  // Ctrl+Enter opens the drop-down.
  hl::PressKeys(win::MOD_CONTROL, win::VK_RETURN);
  ASSERT_TRUE(Editor->PopupVisible());
  auto* Calculator = PopupOf<TPopupCalculatorGx>(Editor);
  EXPECT_EQ(Calculator->Value(), 12.5);
  EXPECT_EQ(ScreenRect(Calculator).top, ScreenRect(Editor).bottom);
  EXPECT_EQ(CaretHides(), Hides + 1) << "the caret is hidden while the calculator shows the input";
  EXPECT_EQ(Editor->SelLength(), 0);

  Type("+2");
  // The first Enter evaluates 12.5 + 2; the calculator stays open.
  hl::PressKey(win::VK_RETURN);  // computes
  ASSERT_TRUE(Editor->PopupVisible());
  hl::PressKey(win::VK_RETURN);  // accepts
  EXPECT_TRUE(Editor->Visible()) << "the Enter that accepted does not end the editing";
  EXPECT_FALSE(Editor->PopupVisible());
  // The result goes into the editor as text, and the selection covers all four characters of
  // "14.5".
  EXPECT_EQ(Editor->Text(), "14.5");
  EXPECT_EQ(Editor->SelLength(), 4);
  EXPECT_EQ(CaretHides(), Hides);
  // The field changes only once the record is posted.
  Data->Post();
  EXPECT_EQ(Data->FieldByName("N")->AsFloat(), 14.5);
}

TEST_F(CalculatorDropDownTest, EscapeAndAReadOnlyDataSetLeaveTheCellAsItWas) {
  TDBGridInplaceEdit* Editor = NumberEditor(Variant(3.0));
  hl::PressKeys(win::MOD_CONTROL, win::VK_RETURN);
  // This would compute 3 * 4 = 12; Escape then throws the result away.
  Type("*4=");
  hl::PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_TRUE(Editor->Visible());
  // Formatting 3.0 as text gives "3".
  EXPECT_EQ(Editor->Text(), "3");

  Data->SetReadOnly(true);
  hl::PressKeys(win::MOD_CONTROL, win::VK_RETURN);
  ASSERT_TRUE(Editor->PopupVisible());
  Type("*4=");
  // On a read-only data set, the accepting Enter closes the calculator, but neither the text nor
  // the field takes 12.
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), "3");
  EXPECT_EQ(Data->FieldByName("N")->AsFloat(), 3.0);
}

TEST_F(CalculatorDropDownTest, AnEmptyCellStartsAtZeroAndTextThatIsNoNumberKeepsItClosed) {
  // A null field opens the calculator at 0.
  TDBGridInplaceEdit* Editor = NumberEditor(Null());
  hl::PressKeys(win::MOD_CONTROL, win::VK_RETURN);
  ASSERT_TRUE(Editor->PopupVisible());
  EXPECT_EQ(PopupOf<TPopupCalculatorGx>(Editor)->Value(), 0.0);
  hl::PressKey(win::VK_ESCAPE);

  const int Hides = CaretHides();
  // This text does not convert to a number, so opening must fail before the calculator shows.
  Editor->SetText("1x");
  // The conversion error reaches the application, and the calculator stays closed.
  std::vector<std::string> Errors;
  Application->SetOnException(TExceptionEvent([&](TObject*, const Exception& E) {
    // Records the conversion error by its class, and any other exception by its message, so an
    // unexpected error shows in the comparison.
    Errors.push_back(dynamic_cast<const EConvertError*>(&E) ? "EConvertError" : E.Message());
  }));
  // Restores the application's handler even when an ASSERT leaves the test early.
  auto Restore = AtScopeExit([] { Application->SetOnException(nullptr); });
  hl::PressKeys(win::MOD_CONTROL, win::VK_RETURN);
  EXPECT_EQ(Errors, std::vector<std::string>{"EConvertError"});
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_FALSE(PopupOf<TPopupCalculatorGx>(Editor)->Visible());
  EXPECT_EQ(Editor->Text(), "1x");
  // The calculator never showed, so it hid no caret, and the count is unchanged.
  EXPECT_EQ(CaretHides(), Hides);
}

TEST_F(CalculatorDropDownTest, ClosingAListShowsNoCaretItDidNotHide) {
  TColumnGx* Column = EditColumn(StringRows({"a"}), "S");
  SetLines(Column->PickList(), {"a", "b"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  // Someone else hides the editor's caret; the list's coming and going leaves it hidden.
  ASSERT_TRUE(win::HideCaret(Editor->Handle()));
  // The baseline includes the outside hide, so the list must leave that hide in place.
  const int Hides = CaretHides();
  AltDown();
  ASSERT_TRUE(Editor->PopupVisible());
  hl::PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(CaretHides(), Hides);
}

}  // namespace
