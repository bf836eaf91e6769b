// The options menu's print command: the pages of the grid whose menu was used open in the
// preview window, each time it is chosen, wherever the focus is.
#include "gridoutput/PrvFrmGx.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/data/DBClient.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/OptionsMenu.h"
#include "tests/support/PreviewPages.h"

namespace {

class MenuPrintTest : public GridPreviewTest {
protected:
  // Chooses "打印表格" in Grid's options menu; the preview window then shows, with a
  // finished job.
  static void PrintFromMenu(TDBGridGx* Grid) {
    TMenuItem* Item = OptionsMenuItem(Grid, "打印表格");
    ASSERT_NE(Item, nullptr);
    Item->Click();
    TPreviewFormGx* P = preview_pages::Window();
    ASSERT_NE(P, nullptr);
    EXPECT_TRUE(P->Visible());
    EXPECT_FALSE(SharedPrinterPreview()->JobPrinting());
  }
  // The print components the grid owns.
  static std::vector<TPrintDBGridGx*> PrintComponents(TDBGridGx* Grid) {
    std::vector<TPrintDBGridGx*> Out;
    for (int I = 0; I < Grid->ComponentCount(); ++I)
      if (auto* P = dynamic_cast<TPrintDBGridGx*>(Grid->Components(I))) Out.push_back(P);
    return Out;
  }
};

TEST_F(MenuPrintTest, EveryChoiceOpensThePreviewWhereverTheFocusIs) {
  TDBGridGx* Grid = NumberedGrid(120);
  Grid->SetBounds(0, 0, 300, 200);
  Form->SetBounds(0, 0, 400, 300);
  Form->Show();
  Grid->SetFocus();
  TPrinterPreview* Preview = SharedPrinterPreview();
  // Emptied pages before each choice show that the choice laid the grid out again.
  auto Again = [&](const char* When) {
    SCOPED_TRACE(When);
    preview_pages::Window()->Close();
    Preview->StartJob();
    Preview->FinishJob();
    ASSERT_EQ(Preview->RecordedPages(), 1);
    PrintFromMenu(Grid);
    EXPECT_GE(Preview->Box()->PageCount(), 2);
    EXPECT_TRUE(preview_pages::HasText(1, "Row 1"));
  };

  PrintFromMenu(Grid);
  EXPECT_GE(Preview->Box()->PageCount(), 2);
  EXPECT_TRUE(Form->Enabled());
  // The grid owns the component it printed with; the preview keeps it for its set-up.
  const std::vector<TPrintDBGridGx*> Own = PrintComponents(Grid);
  ASSERT_EQ(Own.size(), 1u);
  EXPECT_EQ(Own[0]->DBGridGx(), Grid);
  EXPECT_EQ(Preview->Box()->PrintComponent(), Own[0]);
  EXPECT_TRUE(preview_pages::Window()->tbtPrinterSetupDialog->Enabled());

  Again("the preview closed");
  EXPECT_EQ(PrintComponents(Grid), Own);

  // Another form came and went.
  {
    TForm Other(nullptr);
    auto* Edit = new TEdit(&Other);
    Edit->SetParent(&Other);
    Other.Show();
    Edit->SetFocus();
    Other.Close();
  }
  Again("another form closed");

  // The focus on another control of the grid's form.
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(0, 220, 100, 20);
  Edit->SetFocus();
  ASSERT_EQ(Screen->ActiveControl(), Edit);
  Again("an edit focused");
  EXPECT_EQ(PrintComponents(Grid), Own);

  // The grid goes with its print component: the preview keeps its pages, without set-up.
  delete Grid;
  EXPECT_EQ(Preview->Box()->PrintComponent(), nullptr);
  EXPECT_FALSE(preview_pages::Window()->tbtPrinterSetupDialog->Enabled());
  EXPECT_GE(Preview->Box()->PageCount(), 2);
  // Its set-up went with it: the box's set-up is the plain printer set-up again.
  std::string Shown;
  modal_dialog::WhenEachShown({[&](TCustomForm* F) {
    Shown = F->Caption();
    F->SetModalResult(mrCancel);
  }});
  Preview->Box()->RunPrinterSetup();
  EXPECT_EQ(Shown, "Printer Setup");
}

TEST_F(MenuPrintTest, TheGridWhoseMenuWasUsedIsPrinted) {
  TDBGridGx* First = NumberedGrid(3);
  First->SetBounds(0, 0, 300, 100);
  auto* Data = new TClientDataSet(Form.get());
  Data->FieldDefs().Add("Other", ftString, 20);
  Data->CreateDataSet();
  for (int R = 1; R <= 3; ++R) {
    Data->Append();
    Data->FieldByName("Other")->SetAsString("Other " + std::to_string(R));
    Data->Post();
  }
  auto* Source = new TDataSource(Form.get());
  Source->SetDataSet(Data);
  TDBGridGx* Second = NewGrid("DBGridGx2");
  Second->SetDataSource(Source);
  Second->SetBounds(0, 110, 300, 100);
  Form->SetBounds(0, 0, 400, 300);
  Form->Show();

  struct Case {
    TDBGridGx *Focused, *Used;
    const char *Printed, *NotPrinted;
  } Cases[] = {{First, Second, "Other 1", "Row 1"}, {Second, First, "Row 1", "Other 1"}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Printed);
    C.Focused->SetFocus();
    PrintFromMenu(C.Used);
    EXPECT_TRUE(preview_pages::HasText(1, C.Printed));
    EXPECT_FALSE(preview_pages::HasText(1, C.NotPrinted));
    auto* Print = dynamic_cast<TPrintDBGridGx*>(SharedPrinterPreview()->Box()->PrintComponent());
    ASSERT_NE(Print, nullptr);
    EXPECT_EQ(Print->Owner(), C.Used);
    EXPECT_EQ(Print->DBGridGx(), C.Used);
  }
}

}  // namespace
