// The grid print on a real display: the set-up dialog and a printed grid in the preview
// window, their pictures kept as PNGs.
#include <optional>

#include "grid/DBGridGx.h"
#include "gridoutput/PrnDbggx.h"
#include "gridoutput/PrnDgDlg.h"
#include "gridoutput/PrvFrmGx.h"
#include "platform/data/DBClient.h"
#include "platform/graphics/DrawRecord.h"
#include "resources/artwork/Artwork.h"
#include "resources/forms/FormDescriptions.h"
#include "tests/gridoutput/x11/PrintOnDisplay.h"
#include "tests/support/FakePrinters.h"
#include "tests/support/TestPictures.h"

namespace {

// Adds nothing to PrintOnDisplayTest.
class GridPrintOnDisplayTest : public PrintOnDisplayTest {};

TEST_F(GridPrintOnDisplayTest, SetUpDialogAndPrintedGridInThePreview) {
  // A fake PDF printer is installed for the test's scope, so the dialog and the preview have a
  // printer.
  fake_printers::Installed fake({fake_printers::PdfFile()});
  auto* dialog = TCustomForm::Create<TfPrnDBGridGxSetupDialog>(nullptr);
  form = dialog;
  // Margins are set as the text typed into the edits.
  dialog->seUpMargin->SetTextProp("1.5");
  dialog->seLowMargin->SetTextProp("2");
  dialog->seLeftMargin->SetTextProp("2");
  dialog->seRightMargin->SetTextProp("2");
  dialog->cbFitWidthToPage->SetChecked(true);
  dialog->ePrintFont->SetTextProp("DejaVu Sans");
  dialog->Show();
  // Waits until another X client sees the dialog's window as viewable.
  ASSERT_TRUE(PumpUntil([&] { return other_client::FindViewable(*FOther, "打印设置") != 0; }));
  int rounds = 0;
  // Ten more rounds of messages, so the dialog repaints before its picture is taken.
  PumpUntil([&] { return ++rounds > 10; });
  // With fit-width checked, the fitting choice must be enabled.
  EXPECT_TRUE(dialog->rgFitingType->Enabled());
  ASSERT_TRUE(win::SaveWindowPng(dialog->Handle(), TestPicturePath("print-setup-on-display.png")));
  dialog->Hide();

  auto* owner = new TForm(nullptr);
  TDBGridGx* grid = SnippetGrid(owner, 90);
  // One footer row, summing column 1.
  grid->SetFooterRowCount(1);
  grid->Columns()->ColumnAt(1)->Footer()->SetValueType(fvtSum);
  TPrintDBGridGx print(nullptr);
  print.SetDBGridGx(grid);
  print.PageHeader()->CenterText()->Add("Snippets");
  print.PageFooter()->RightText()->Add("&[Page] / &[Pages]");
  print.PageHeader()->SetLineType(pcltSingleLine);
  print.ShowPreview();
  TPrinterPreview* pp = SharedPrinterPreview();
  // The shared preview's window is found as the parent form of its box.
  auto* preview = dynamic_cast<TPreviewFormGx*>(GetParentForm(pp->Box()));
  ASSERT_NE(preview, nullptr);
  preview->SetWindowState(wsNormal);
  preview->SetBounds(20, 20, 600, 700);
  // Ninety rows must lay out onto at least two pages.
  ASSERT_TRUE(PumpUntil([&] { return preview->Visible() && pp->Box()->PageCount() >= 2; }));
  rounds = 0;
  PumpUntil([&] { return ++rounds > 10; });
  ASSERT_TRUE(win::SaveWindowPng(preview->Handle(), TestPicturePath("grid-print-preview-on-display.png")));
  preview->Close();
  // Freeing the owner also frees the grid it owns.
  owner->Free();
}

}  // namespace
