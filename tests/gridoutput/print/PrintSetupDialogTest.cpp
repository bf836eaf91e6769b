// The print set-up dialog: filled from the component, read back on OK, nothing changed on
// Cancel, margins that cannot print keep the dialog open with all unchanged, and the
// margin labels' Alt keys go to their margins.
#include "gridoutput/PrnDgDlg.h"
#include "platform/controls/ExtCtrls.h"
#include "resources/forms/FormDescriptions.h"
#include "tests/support/GridPrintFixture.h"
#include "tests/support/ModalDialog.h"

namespace {

using modal_dialog::Find;
using modal_dialog::WhenEachShown;

// Each test starts with the form descriptions registered and ends by clearing the headless idle
// handler, so no handler from one test runs in the next.
class PrintSetupDialogTest : public GridPrintTest {
protected:
  void SetUp() override { RegisterFormDescriptions(); }
  void TearDown() override { win::headless::SetIdleHandler(nullptr); }

  // Margins go in as raw edit text, in top, bottom, left, right order, so a test can also enter
  // text that is not a number; the dialog judges it only when OK is clicked.
  static void SetMargins(TCustomForm* F, const char* Top, const char* Bottom, const char* Left, const char* Right) {
    Find<TEdit>(F, "seUpMargin")->SetTextProp(Top);
    Find<TEdit>(F, "seLowMargin")->SetTextProp(Bottom);
    Find<TEdit>(F, "seLeftMargin")->SetTextProp(Left);
    Find<TEdit>(F, "seRightMargin")->SetTextProp(Right);
  }
};

TEST_F(PrintSetupDialogTest, OkTakesTheSettingsAndCancelLeavesThem) {
  TPrintDBGridGx Print(Form.get());
  // Both fit flags are set, so the dialog opens with the fit box checked and the fit kind on its
  // second item, index 1.
  Print.SetOptions({pghFitGridToPageWidth, pghFitingByColWidths});
  Print.Page()->SetTopMargin(Currency::FromDouble(1.5));
  bool FitKindEnabled = false;
  std::string ShownTop;
  WhenEachShown({[&](TCustomForm* F) {
    EXPECT_EQ(F->Caption(), "打印设置");
    ShownTop = Find<TEdit>(F, "seUpMargin")->TextProp();
    EXPECT_EQ(Find<TRadioGroup>(F, "rgFitingType")->ItemIndex(), 1);
    // Clearing the fit box disables the fit kind, which is still stored.
    Find<TCheckBox>(F, "cbFitWidthToPage")->SetChecked(false);
    FitKindEnabled = Find<TRadioGroup>(F, "rgFitingType")->Enabled();
    Find<TCheckBox>(F, "cbColored")->SetChecked(true);
    Find<TEdit>(F, "ePrintFont")->SetTextProp("DejaVu Serif");
    SetMargins(F, "1", "1.25", "0", "3");
    Find<TButton>(F, "bOk")->Click();
  }});
  // The handler clicks OK, so the call returns true and the edited values are copied into the
  // component.
  EXPECT_TRUE(Print.RunSetupDialog());
  EXPECT_EQ(ShownTop, "1.5");
  EXPECT_FALSE(FitKindEnabled);
  // The colour flag was added and the fit-to-width flag removed, but the fit kind survives even
  // though its group was disabled.
  EXPECT_EQ(Print.Options(), (TPrintDBGridGxOptions{pghColored, pghFitingByColWidths}));
  EXPECT_EQ(Print.PrintFontName(), "DejaVu Serif");
  EXPECT_EQ(Print.Page()->TopMargin(), Currency(1));
  EXPECT_EQ(Print.Page()->BottomMargin(), Currency::FromDouble(1.25));
  EXPECT_EQ(Print.Page()->LeftMargin(), Currency(0));
  EXPECT_EQ(Print.Page()->RightMargin(), Currency(3));

  // The same edits followed by Cancel: the call returns false and the margin and colour flag from
  // the first run stay as they were.
  WhenEachShown({[&](TCustomForm* F) {
    SetMargins(F, "4", "4", "4", "4");
    Find<TCheckBox>(F, "cbColored")->SetChecked(false);
    Find<TButton>(F, "bCancel")->Click();
  }});
  EXPECT_FALSE(Print.RunSetupDialog());
  EXPECT_EQ(Print.Page()->TopMargin(), Currency(1));
  EXPECT_TRUE(Print.Options().Contains(pghColored));
}

// Bad margins make OK show a message and keep the same dialog open; the second handler then runs
// on it and cancels, so Shown reaches 2.
TEST_F(PrintSetupDialogTest, BadMarginsChangeNothingAndTheDialogStaysOpen) {
  struct Case {
    const char *Top, *Bottom, *Left, *Right;
  } Cases[] = {
      {"1", "x", "1", "1"},     // not a number
      {"1", "1", "-0.5", "1"},  // negative
      {"1", "1", "12", "10"},   // no width left on an A4 sheet
      {"15", "15", "1", "1"},   // no height left
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Top) + " " + C.Bottom + " " + C.Left + " " + C.Right);
    // A new component for each case, so every case starts from margins of 2, which the loop at the
    // end checks again.
    TPrintDBGridGx Print(Form.get());
    int Shown = 0;
    const std::size_t Boxes = win::headless::MessageBoxes().size();
    WhenEachShown({[&](TCustomForm* F) {
                     ++Shown;
                     SetMargins(F, C.Top, C.Bottom, C.Left, C.Right);
                     Find<TButton>(F, "bOk")->Click();
                   },
                   [&](TCustomForm* F) {
                     ++Shown;
                     Find<TButton>(F, "bCancel")->Click();
                   }});
    EXPECT_FALSE(Print.RunSetupDialog());
    EXPECT_EQ(Shown, 2);
    ASSERT_EQ(win::headless::MessageBoxes().size(), Boxes + 1);
    EXPECT_EQ(win::headless::MessageBoxes().back().Caption, "打印设置");
    EXPECT_EQ(win::headless::MessageBoxes().back().Text, SInvalidPrintMargins);
    // The defaults of 2 must be untouched: a failed OK copies none of the four margins, not even
    // the valid ones.
    for (Currency M : {Print.Page()->TopMargin(), Print.Page()->BottomMargin(), Print.Page()->LeftMargin(),
                       Print.Page()->RightMargin()})
      EXPECT_EQ(M, Currency(2));
  }
}

TEST_F(PrintSetupDialogTest, AltAndAMarginLabelsLetterTypesIntoThatMargin) {
  TPrintDBGridGx Print(Form.get());
  // The keys are pressed in the order bottom, left, right, top, while the texts are read in top,
  // bottom, left, right order.
  const struct {
    win::UINT Key;
    const char* Edit;
  } Margins[] = {{'B', "seLowMargin"}, {'L', "seLeftMargin"}, {'R', "seRightMargin"}, {'T', "seUpMargin"}};
  std::vector<std::string> Focused, Texts;
  WhenEachShown({[&](TCustomForm* F) {
    for (const auto& M : Margins) {
      win::headless::PressKeys(win::MOD_ALT, M.Key);
      // Messages are processed before the active control is read, so the Alt key's focus change
      // has already taken effect.
      win::headless::ProcessMessages();
      // With no active control an empty name is recorded, so lost focus shows up as a mismatch in
      // the expected list.
      Focused.push_back(Screen->ActiveControl() ? Screen->ActiveControl()->Name() : "");
      win::headless::TypeText("7");
      win::headless::ProcessMessages();
    }
    for (const char* Name : {"seUpMargin", "seLowMargin", "seLeftMargin", "seRightMargin"})
      Texts.push_back(Find<TEdit>(F, Name)->TextProp());
    // Cancel returns false, so the typed digits never reach the component.
    Find<TButton>(F, "bCancel")->Click();
  }});
  EXPECT_FALSE(Print.RunSetupDialog());
  EXPECT_EQ(Focused, (std::vector<std::string>{"seLowMargin", "seLeftMargin", "seRightMargin", "seUpMargin"}));
  // Each margin took its own digit over its selected text; none went into the top margin.
  EXPECT_EQ(Texts, (std::vector<std::string>{"7", "7", "7", "7"}));
}

}  // namespace
