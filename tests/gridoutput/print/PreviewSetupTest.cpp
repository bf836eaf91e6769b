// "打印设置" in the preview of a grid printed from its options menu: the set-up dialog edits
// the grid's print component, OK lays the pages out again with the new settings, and a
// margin that cannot print is answered with a message while the dialog stays open.
#include "gridoutput/PrnDgDlg.h"
#include "gridoutput/PrvFrmGx.h"
#include "platform/controls/Menus.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/OptionsMenu.h"
#include "tests/support/PreviewPages.h"

namespace {

using modal_dialog::Find;

using PreviewSetupTest = GridPreviewTest;

TEST_F(PreviewSetupTest, SetUpFromThePreviewLaysThePagesOutAgain) {
  TDBGridGx* Grid = NumberedGrid(120);
  Grid->SetBounds(0, 0, 300, 200);
  Form->SetBounds(0, 0, 400, 300);
  Form->Show();
  OptionsMenuItem(Grid, "打印表格")->Click();
  TPreviewFormGx* P = preview_pages::Window();
  ASSERT_NE(P, nullptr);
  ASSERT_TRUE(P->tbtPrinterSetupDialog->Enabled());
  const int Pages = P->PreviewGx1->PageCount();
  const int Left = preview_pages::TextLeft(1, "Row 1");
  ASSERT_GT(Left, 0);

  // A negative left margin first: the message, and the same dialog stays up for a fix.
  const std::size_t Boxes = win::headless::MessageBoxes().size();
  TCustomForm* Dialog = nullptr;
  std::string ShownLeft;
  bool StillUp = false;
  modal_dialog::WhenEachShown({[&](TCustomForm* F) {
                                 Dialog = F;
                                 EXPECT_EQ(F->Caption(), "打印设置");
                                 ShownLeft = Find<TEdit>(F, "seLeftMargin")->TextProp();
                                 Find<TEdit>(F, "seLeftMargin")->SetTextProp("-1");
                                 Find<TButton>(F, "bOk")->Click();
                               },
                               [&](TCustomForm* F) {
                                 StillUp = F == Dialog && F->Visible();
                                 EXPECT_EQ(win::headless::MessageBoxes().size(), Boxes + 1);
                                 Find<TEdit>(F, "seLeftMargin")->SetTextProp("4");
                                 Find<TButton>(F, "bOk")->Click();
                               }});
  P->tbtPrinterSetupDialog->Click();
  EXPECT_EQ(ShownLeft, "2");
  EXPECT_TRUE(StillUp);
  ASSERT_EQ(win::headless::MessageBoxes().size(), Boxes + 1);
  EXPECT_EQ(win::headless::MessageBoxes().back().Text, SInvalidPrintMargins);

  // The grid's component took the margin and the preview shows it: the grid starts 2 cm
  // (472 pixels at 600 dpi) further right, on pages made again.
  auto* Print = dynamic_cast<TPrintDBGridGx*>(P->PreviewGx1->PrintComponent());
  ASSERT_NE(Print, nullptr);
  EXPECT_EQ(Print->Owner(), Grid);
  EXPECT_EQ(Print->Page()->LeftMargin(), Currency(4));
  EXPECT_TRUE(P->Visible());
  EXPECT_FALSE(SharedPrinterPreview()->JobPrinting());
  EXPECT_NEAR(preview_pages::TextLeft(1, "Row 1") - Left, 472, 2);
  EXPECT_GE(P->PreviewGx1->PageCount(), Pages);
  EXPECT_TRUE(P->tbtPrinterSetupDialog->Enabled());

  // Cancel changes nothing; the grid's next print keeps the margin.
  modal_dialog::WhenEachShown({[&](TCustomForm* F) {
    Find<TEdit>(F, "seLeftMargin")->SetTextProp("0");
    Find<TButton>(F, "bCancel")->Click();
  }});
  P->tbtPrinterSetupDialog->Click();
  EXPECT_EQ(Print->Page()->LeftMargin(), Currency(4));
  P->Close();
  OptionsMenuItem(Grid, "打印表格")->Click();
  EXPECT_NEAR(preview_pages::TextLeft(1, "Row 1") - Left, 472, 2);
}

}  // namespace
