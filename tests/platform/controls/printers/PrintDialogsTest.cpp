// The print, printer set-up and font dialogs, driven as a user would.
#include <gtest/gtest.h>

#include <functional>

#include "../ControlsFixture.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/PrintDialogs.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FakePrinters.h"
#include "tests/support/ModalDialog.h"

namespace {

class PrintDialogsTest : public ControlsTest {
protected:
  // The action plays the user's part on the dialog's form once Execute shows it, so each Execute
  // below returns after the action has pressed OK or Cancel.
  static void WhenShown(std::function<void(TCustomForm*)> act) { modal_dialog::WhenShown(std::move(act)); }
  template <class T>
  static T* Find(TCustomForm* f, const char* name) {
    return modal_dialog::Find<T>(f, name);
  }
  // The index is set and then clicked as a user would. Right after each Pick, the tests check how
  // the dialog reacted, for example FileEdit becoming enabled.
  static void Pick(TListBox* list, int index) {
    list->SetItemIndex(index);
    list->Click();
  }
};

TEST_F(PrintDialogsTest, PrintDialogChoosesPrinterPagesAndFile) {
  // Index 0 is the PDF-file printer and index 1 is the office printer.
  fake_printers::Installed fake({fake_printers::PdfFile(), fake_printers::Office()});
  TPrintDialog dlg(nullptr);
  dlg.SetOptions({poPageNums});
  dlg.SetMinPage(1);
  dlg.SetMaxPage(5);
  dlg.SetFromPage(1);
  dlg.SetToPage(5);
  WhenShown([](TCustomForm* f) {
    Pick(Find<TListBox>(f, "PrinterList"), 0);
    EXPECT_TRUE(Find<TEdit>(f, "FileEdit")->Enabled());
    EXPECT_FALSE(Find<TEdit>(f, "CopiesEdit")->Enabled());
    // Without a file name the PDF printer cannot be confirmed: the dialog says so and stays.
    Find<TEdit>(f, "FileEdit")->SetTextProp("");
    // The count is taken first, so the check below sees exactly one new message box.
    size_t boxes = win::headless::MessageBoxes().size();
    Find<TButton>(f, "OkButton")->Click();
    EXPECT_EQ(f->ModalResult(), mrNone);
    ASSERT_EQ(win::headless::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(win::headless::MessageBoxes().back().Text, "Enter the name of the PDF file to print to.");
    Find<TEdit>(f, "FileEdit")->SetTextProp("/tmp/pages.pdf");
    Find<TRadioButton>(f, "PageNums")->SetChecked(true);
    Find<TEdit>(f, "FromEdit")->SetTextProp("3");
    // The range 3 to 2 is written backwards. After Execute it comes out as 2 to 3.
    Find<TEdit>(f, "ToEdit")->SetTextProp("2");
    Find<TButton>(f, "OkButton")->Click();
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.PrintRange(), prPageNums);
  EXPECT_EQ(dlg.FromPage(), 2);
  EXPECT_EQ(dlg.ToPage(), 3);
  EXPECT_EQ(Printer()->PrinterIndex(), 0);
  EXPECT_EQ(Printer()->FileName(), "/tmp/pages.pdf");

  // Pages beyond the document are brought into it; Cancel changes nothing.
  WhenShown([](TCustomForm* f) {
    Pick(Find<TListBox>(f, "PrinterList"), 1);
    EXPECT_FALSE(Find<TEdit>(f, "FileEdit")->Enabled());
    Find<TEdit>(f, "CopiesEdit")->SetTextProp("2");
    Find<TRadioButton>(f, "PageNums")->SetChecked(true);
    // The pages 0 to 99 are cut to the document's 1 to 5.
    Find<TEdit>(f, "FromEdit")->SetTextProp("0");
    Find<TEdit>(f, "ToEdit")->SetTextProp("99");
    Find<TButton>(f, "OkButton")->Click();
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FromPage(), 1);
  EXPECT_EQ(dlg.ToPage(), 5);
  EXPECT_EQ(Printer()->PrinterIndex(), 1);
  EXPECT_EQ(Printer()->Copies(), 2);
  // Although printer 0 is picked, Cancel leaves the printer chosen by the previous Execute, index
  // 1.
  WhenShown([](TCustomForm* f) {
    Pick(Find<TListBox>(f, "PrinterList"), 0);
    Find<TButton>(f, "CancelButton")->Click();
  });
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(Printer()->PrinterIndex(), 1);
}

// A range with no page of the document prints nothing: the dialog says so and stays open,
// while a range that only reaches past the document is cut to it.
TEST_F(PrintDialogsTest, PrintDialogRefusesARangeOutsideTheDocument) {
  fake_printers::Installed fake({fake_printers::PdfFile(), fake_printers::Office()});
  struct Case {
    const char *From, *To;
    bool Taken;
    int FromPage, ToPage;
  } cases[] = {{"3", "5", false, 0, 0}, {"0", "0", false, 0, 0}, {"1", "5", true, 1, 1}, {"5", "1", true, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.From) + ".." + c.To);
    TPrintDialog dlg(nullptr);
    dlg.SetOptions({poPageNums});
    dlg.SetMinPage(1);
    dlg.SetMaxPage(1);
    size_t boxes = win::headless::MessageBoxes().size();
    bool stayed = false;
    // The lambda takes stayed by reference to report what OK did. Cancel then closes the dialog,
    // so Execute can return.
    WhenShown([&](TCustomForm* f) {
      Pick(Find<TListBox>(f, "PrinterList"), 1);
      Find<TRadioButton>(f, "PageNums")->SetChecked(true);
      Find<TEdit>(f, "FromEdit")->SetTextProp(c.From);
      Find<TEdit>(f, "ToEdit")->SetTextProp(c.To);
      Find<TButton>(f, "OkButton")->Click();
      stayed = f->ModalResult() == mrNone;
      if (stayed) Find<TButton>(f, "CancelButton")->Click();
    });
    EXPECT_EQ(dlg.Execute(), c.Taken);
    EXPECT_EQ(stayed, !c.Taken);
    if (c.Taken) {
      EXPECT_EQ(dlg.FromPage(), c.FromPage);
      EXPECT_EQ(dlg.ToPage(), c.ToPage);
      // An accepted range, even one that was cut, brings up no message box.
      EXPECT_EQ(win::headless::MessageBoxes().size(), boxes);
    } else {
      ASSERT_EQ(win::headless::MessageBoxes().size(), boxes + 1);
      EXPECT_EQ(win::headless::MessageBoxes().back().Text,
                Format("The document has no page from %s to %s: its pages are 1 to 1.", c.From, c.To));
    }
  }
}

TEST_F(PrintDialogsTest, SetupDialogSetsPrinterPaperOrientationAndCopies) {
  fake_printers::Installed fake({fake_printers::PdfFile(), fake_printers::Office()});
  TPrinterSetupDialog dlg(nullptr);
  WhenShown([](TCustomForm* f) {
    auto* papers = Find<TListBox>(f, "PaperList");
    EXPECT_EQ(papers->Items()->Strings(papers->ItemIndex()), "A4");
    // The PDF printer offers two papers and no copy count.
    Pick(Find<TListBox>(f, "PrinterList"), 0);
    EXPECT_EQ(papers->Items()->Count(), 2);
    EXPECT_FALSE(Find<TEdit>(f, "CopiesEdit")->Enabled());
    Pick(Find<TListBox>(f, "PrinterList"), 1);
    // Back on the office printer, paper 0 is Letter and orientation item 1 is landscape.
    papers->SetItemIndex(0);
    Find<TRadioGroup>(f, "OrientationGroup")->SetItemIndex(1);
    Find<TEdit>(f, "CopiesEdit")->SetTextProp("4");
    Find<TButton>(f, "OkButton")->Click();
  });
  ASSERT_TRUE(dlg.Execute());
  TPrinter* p = Printer();
  EXPECT_EQ(p->PrinterIndex(), 1);
  EXPECT_EQ(p->Papers()->Strings(p->PaperIndex()), "Letter");
  EXPECT_EQ(p->Orientation(), poLandscape);
  EXPECT_EQ(p->Copies(), 4);
  // In landscape the page is wider than it is tall.
  EXPECT_GT(p->PageWidth(), p->PageHeight());
}

TEST_F(PrintDialogsTest, FontDialogOffersTheInstalledFamilies) {
  TFontDialog dlg(nullptr);
  dlg.Font()->SetName("Arial");
  dlg.Font()->SetSize(10);
  WhenShown([](TCustomForm* f) {
    auto* families = Find<TListBox>(f, "FamilyList");
    // The font's own name stays on offer.
    EXPECT_EQ(families->Items()->Strings(families->ItemIndex()), "Arial");
    // These checks need both families installed on the machine that runs the test.
    int dejavu = families->Items()->IndexOf("DejaVu Sans");
    ASSERT_GE(dejavu, 0);
    EXPECT_GE(families->Items()->IndexOf("WenQuanYi Micro Hei"), 0);
    families->SetItemIndex(dejavu);
    Find<TEdit>(f, "SizeEdit")->SetTextProp("14");
    Find<TCheckBox>(f, "BoldBox")->SetChecked(true);
    Find<TButton>(f, "OkButton")->Click();
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(dlg.Font()->Size(), 14);
  EXPECT_TRUE(dlg.Font()->Style().Contains(fsBold));
}

}  // namespace
