/*
 * Backs the grid print set-up dialog: Publish names the fields and handlers that the stored form
 * description binds to, and the handlers keep the controls consistent with each other. On show,
 * the font and printer set-up dialogs are made if absent, the printer set-up button is enabled
 * only when at least one printer is installed, and the fitting choice follows the fit-to-width
 * box. The font button opens the font dialog on the edit's font name and writes back only a
 * confirmed choice.
 */
#include "gridoutput/PrnDgDlg.h"

#include "platform/controls/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "resources/forms/FormDescriptions.h"

void TfPrnDBGridGxSetupDialog::Publish(TClassBuilder<TfPrnDBGridGxSetupDialog>& b) {
  using D = TfPrnDBGridGxSetupDialog;
  b.Field("gbPrintFields", &D::gbPrintFields);
  b.Field("seUpMargin", &D::seUpMargin);
  b.Field("seLowMargin", &D::seLowMargin);
  b.Field("seLeftMargin", &D::seLeftMargin);
  b.Field("seRightMargin", &D::seRightMargin);
  b.Field("cbFitWidthToPage", &D::cbFitWidthToPage);
  b.Field("rgFitingType", &D::rgFitingType);
  b.Field("cbOptimalColWidths", &D::cbOptimalColWidths);
  b.Field("cbAutoStretch", &D::cbAutoStretch);
  b.Field("cbColored", &D::cbColored);
  b.Field("ePrintFont", &D::ePrintFont);
  b.Field("bPrintFont", &D::bPrintFont);
  b.Field("bPrinterSetupDialog", &D::bPrinterSetupDialog);
  b.Field("bOk", &D::bOk);
  b.Field("bCancel", &D::bCancel);
  b.Method("fPrnDBGridGXSetupDialogShow", &D::fPrnDBGridGXSetupDialogShow);
  b.Method("seMarginExit", &D::seMarginExit);
  b.Method("cbFitWidthToPageClick", &D::cbFitWidthToPageClick);
  b.Method("bPrintFontClick", &D::bPrintFontClick);
  b.Method("bPrinterSetupDialogClick", &D::bPrinterSetupDialogClick);
}

// Registers the class by name so the form description can be read into it.
void RegisterPrintSetupDialogClass() { RegisterClasses({TfPrnDBGridGxSetupDialog::StaticClass()}); }

// Its layout is the stored description, registered here when the program has not yet.
TfPrnDBGridGxSetupDialog::TfPrnDBGridGxSetupDialog(TComponent* AOwner) : TForm(AOwner) { RegisterFormDescriptions(); }

void TfPrnDBGridGxSetupDialog::fPrnDBGridGXSetupDialogShow(TObject*) {
  // Made on demand with the form as owner, so each dialog is created at most once per form.
  if (!FontDialog1) FontDialog1 = new TFontDialog(this);
  if (!PrinterSetupDialog1) PrinterSetupDialog1 = new TPrinterSetupDialog(this);
  bPrinterSetupDialog->SetEnabled(Printer()->Printers()->Count() > 0);
  rgFitingType->SetEnabled(cbFitWidthToPage->Checked());
}

// A margin that is not a number is reported when its edit is left; the text stays.
void TfPrnDBGridGxSetupDialog::seMarginExit(TObject* Sender) {
  // The converted value is thrown away; only the conversion's exception matters, and senders that
  // are not TEdit are ignored.
  if (auto* Edit = dynamic_cast<TEdit*>(Sender)) StrToFloat(Edit->TextProp());
}

void TfPrnDBGridGxSetupDialog::cbFitWidthToPageClick(TObject*) {
  rgFitingType->SetEnabled(cbFitWidthToPage->Checked());
}

void TfPrnDBGridGxSetupDialog::bPrintFontClick(TObject*) {
  if (!FontDialog1) FontDialog1 = new TFontDialog(this);
  FontDialog1->Font()->SetName(ePrintFont->TextProp());
  if (FontDialog1->Execute()) ePrintFont->SetTextProp(FontDialog1->Font()->Name());
}

void TfPrnDBGridGxSetupDialog::bPrinterSetupDialogClick(TObject*) {
  if (!PrinterSetupDialog1) PrinterSetupDialog1 = new TPrinterSetupDialog(this);
  PrinterSetupDialog1->Execute();
}
