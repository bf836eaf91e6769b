/*
 * Print, printer setup and font dialogs are built in code. Each Execute creates a TDialogForm,
 * fills it from the process-wide printer object or from FFont, runs it modally, and writes the
 * choices back only when it closes with mrOk. TDialogForm places named controls by their bounds
 * and adds the OK/Cancel pair. A scope guard frees the form on every exit path. In the two printer
 * dialogs, a click on the printer list reruns an update lambda that enables controls for the
 * chosen device; that lambda also runs once before the form is shown.
 */
#include "platform/controls/PrintDialogs.h"

#include <algorithm>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Builds a dialog form in code: named controls placed by their bounds.
class TDialogForm : public TForm {
public:
  // A dialog border with only the system menu, centred on the screen; W and H set the client area,
  // not the outer size.
  TDialogForm(const std::string& Caption, int W, int H) : TForm(nullptr) {
    SetCaption(Caption);
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidthProp(W);
    SetClientHeightProp(H);
  }
  template <class T>
  T* Add(const std::string& Name, TWinControl* Parent, int L, int T_, int W, int H) {
    auto* c = new T(this);
    c->SetName(Name);
    c->SetParent(Parent ? Parent : this);
    c->SetBounds(L, T_, W, H);
    return c;
  }
  TLabel* Label(const std::string& Text, int L, int T_, TWinControl* Parent = nullptr) {
    auto* l = Add<TLabel>("", Parent, L, T_, 120, 16);
    l->SetCaption(Text);
    return l;
  }
  // OK and Cancel in the bottom right corner.
  TButton* Buttons() {
    // Placed from the current client size, so this must follow the constructor's sizing. OK gets
    // no modal result here; callers either give it mrOk or a click handler that closes the form
    // after its checks.
    int y = ClientHeight() - 33, x = ClientWidth() - 170;
    TButton* ok = Add<TButton>("OkButton", nullptr, x, y, 75, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    TButton* cancel = Add<TButton>("CancelButton", nullptr, x + 83, y, 75, 25);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    return ok;
  }
};

// The trimmed text as an integer, or Def when it is not a number.
int EditNumber(TEdit* E, int Def) { return StrToIntDef(Trim(E->Text()), Def); }

// The printers of the process-wide printer object in a list, the selected one chosen.
TListBox* PrinterList(TDialogForm* F, int L, int T_, int W, int H) {
  TListBox* list = F->Add<TListBox>("PrinterList", nullptr, L, T_, W, H);
  // The list's index is later used directly as a printer index and as an index into Devices().
  list->Items()->Assign(Printer()->Printers());
  list->SetItemIndex(Printer()->PrinterIndex());
  return list;
}

}  // namespace

// ---- TPrintDialog ----

bool TPrintDialog::Execute() {
  TPrinter* p = Printer();
  auto* F = new TDialogForm("Print", 380, 300);
  // Also runs when ShowModal or the code after it throws.
  auto freeForm = AtScopeExit([&] { F->Free(); });
  F->Label("Printer:", 8, 8);
  TListBox* printers = PrinterList(F, 8, 26, 364, 80);
  F->Label("File:", 8, 116);
  TEdit* file = F->Add<TEdit>("FileEdit", nullptr, 60, 112, 312, 22);
  file->SetTextProp(p->FileName());
  auto* range = F->Add<TGroupBox>("RangeBox", nullptr, 8, 144, 230, 110);
  range->SetCaption("Pages");
  TRadioButton* all = F->Add<TRadioButton>("AllPages", range, 10, 20, 200, 20);
  all->SetCaption("All");
  TRadioButton* pages = F->Add<TRadioButton>("PageNums", range, 10, 46, 70, 20);
  pages->SetCaption("Pages");
  TEdit* from = F->Add<TEdit>("FromEdit", range, 84, 46, 50, 22);
  from->SetTextProp(IntToStr(FFromPage));
  F->Label("to", 140, 50, range);
  TEdit* to = F->Add<TEdit>("ToEdit", range, 164, 46, 50, 22);
  to->SetTextProp(IntToStr(FToPage));
  // Page numbers are offered only with poPageNums; otherwise "All" is checked whatever FPrintRange
  // says.
  pages->SetEnabled(FOptions.Contains(poPageNums));
  from->SetEnabled(pages->Enabled());
  to->SetEnabled(pages->Enabled());
  (FPrintRange == prPageNums && pages->Enabled() ? pages : all)->SetChecked(true);
  F->Label("Copies:", 250, 150);
  TEdit* copies = F->Add<TEdit>("CopiesEdit", nullptr, 310, 146, 62, 22);
  copies->SetTextProp(IntToStr(std::max(1, FCopies)));
  TButton* ok = F->Buttons();

  // The file name matters only for a printer that writes a file.
  auto update = [&](TObject*) {
    int i = printers->ItemIndex();
    // Only a printer that writes a file takes a file name, and only other printers take copies.
    // With nothing selected (i = -1), the file box, copies box and OK are all disabled.
    bool writesFile = i >= 0 && p->Devices()[size_t(i)].ToFile;
    file->SetEnabled(writesFile);
    copies->SetEnabled(i >= 0 && !writesFile);
    ok->SetEnabled(i >= 0);
  };
  printers->SetOnClick(update);
  update(nullptr);
  // The pages asked for, in order; a range wider than the document is cut to it.
  int lo = FMinPage, hi = std::max(FMinPage, FMaxPage);
  auto askedPages = [&] {
    // Blank or invalid numbers fall back to the document's ends, and a reversed pair is swapped:
    // from 9 to 3 gives 3..9.
    int a = EditNumber(from, lo), b = EditNumber(to, hi);
    return std::pair{std::min(a, b), std::max(a, b)};
  };
  // OK is taken only with a printer, a file for the PDF printer and pages in the document;
  // otherwise the dialog says what is missing and stays open.
  ok->SetOnClick([&](TObject*) {
    if (printers->ItemIndex() < 0) return;
    if (file->Enabled() && Trim(file->Text()).empty()) {
      Application->MessageBox("Enter the name of the PDF file to print to.", "Print", win::MB_OK | win::MB_ICONWARNING);
      file->SetFocus();
      return;
    }
    if (pages->Checked()) {
      auto [a, b] = askedPages();
      // Rejected only without any overlap. With document pages 1..10, a request for 8..15 passes
      // and is later cut to 8..10, while 12..15 is refused.
      if (b < lo || a > hi) {
        Application->MessageBox(Format("The document has no page from %d to %d: its pages are %d to %d.", a, b, lo, hi),
                                "Print", win::MB_OK | win::MB_ICONWARNING);
        from->SetFocus();
        return;
      }
    }
    F->SetModalResult(mrOk);
  });
  // Cancel leaves the printer object and the dialog's properties unchanged.
  if (F->ShowModal() != mrOk) return false;

  p->SetPrinterIndex(printers->ItemIndex());
  p->SetFileName(Trim(file->Text()));
  // A blank or invalid count becomes 1, and anything below 1 is raised to 1.
  FCopies = std::max(1, EditNumber(copies, 1));
  p->SetCopies(FCopies);
  FPrintRange = pages->Checked() ? prPageNums : prAllPages;
  if (FPrintRange == prPageNums) {
    auto [a, b] = askedPages();
    FFromPage = std::max(a, lo);
    FToPage = std::min(b, hi);
  } else {
    // The raw FMinPage..FMaxPage, not the adjusted lo..hi.
    FFromPage = FMinPage;
    FToPage = FMaxPage;
  }
  return true;
}

// ---- TPrinterSetupDialog ----

bool TPrinterSetupDialog::Execute() {
  TPrinter* p = Printer();
  auto* F = new TDialogForm("Printer Setup", 380, 290);
  auto freeForm = AtScopeExit([&] { F->Free(); });
  F->Label("Printer:", 8, 8);
  TListBox* printers = PrinterList(F, 8, 26, 364, 80);
  F->Label("Paper:", 8, 114);
  TListBox* papers = F->Add<TListBox>("PaperList", nullptr, 8, 132, 220, 110);
  auto* orientation = F->Add<TRadioGroup>("OrientationGroup", nullptr, 240, 114, 132, 70);
  orientation->SetCaption("Orientation");
  orientation->Items()->Add("Portrait");
  orientation->Items()->Add("Landscape");
  orientation->SetItemIndex(p->Orientation() == poLandscape ? 1 : 0);
  F->Label("Copies:", 240, 196);
  TEdit* copies = F->Add<TEdit>("CopiesEdit", nullptr, 300, 192, 72, 22);
  copies->SetTextProp(IntToStr(p->Copies()));
  TButton* ok = F->Buttons();
  ok->SetModalResult(mrOk);

  // Each printer brings its own papers; its current paper is chosen.
  int shownPrinter = -2;
  // shownPrinter starts at -2, which ItemIndex never returns, so the first call always fills the
  // paper list, even when nothing is selected. Later clicks on the same printer keep the user's
  // paper choice.
  auto update = [&](TObject*) {
    int i = printers->ItemIndex();
    if (i == shownPrinter) return;
    shownPrinter = i;
    papers->Items()->Clear();
    ok->SetEnabled(i >= 0);
    if (i < 0) return;
    const TPrinterDevice& d = p->Devices()[size_t(i)];
    for (const TPaperSize& paper : d.Papers) papers->Items()->Add(paper.Name);
    // The printer's current paper when this is the current printer; otherwise the device's default
    // paper.
    papers->SetItemIndex(i == p->PrinterIndex() ? p->PaperIndex() : d.DefaultPaper);
    copies->SetEnabled(!d.ToFile);
  };
  printers->SetOnClick(update);
  update(nullptr);
  if (F->ShowModal() != mrOk) return false;

  p->SetPrinterIndex(printers->ItemIndex());
  // The paper changes only when one is selected.
  if (papers->ItemIndex() >= 0) p->SetPaperIndex(papers->ItemIndex());
  p->SetOrientation(orientation->ItemIndex() == 1 ? poLandscape : poPortrait);
  // A blank or invalid count keeps the current copies.
  p->SetCopies(EditNumber(copies, p->Copies()));
  return true;
}

// ---- TFontDialog ----

TFontDialog::TFontDialog(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
  auto* F = new TDialogForm("Font", 380, 300);
  auto freeForm = AtScopeExit([&] { F->Free(); });
  F->Label("Font:", 8, 8);
  TListBox* families = F->Add<TListBox>("FamilyList", nullptr, 8, 26, 240, 226);
  for (const std::string& name : win::InstalledFontFamilies()) families->Items()->Add(name);
  // The font's own name is offered even when no installed family carries it.
  int at = families->Items()->IndexOf(FFont->Name());
  // Add returns the new item's index. An empty name stays unselected at -1.
  if (at < 0 && !FFont->Name().empty()) at = families->Items()->Add(FFont->Name());
  families->SetItemIndex(at);
  F->Label("Size:", 260, 8);
  TEdit* size = F->Add<TEdit>("SizeEdit", nullptr, 260, 26, 112, 22);
  size->SetTextProp(IntToStr(FFont->Size()));
  TCheckBox* bold = F->Add<TCheckBox>("BoldBox", nullptr, 260, 60, 112, 20);
  bold->SetCaption("Bold");
  bold->SetChecked(FFont->Style().Contains(fsBold));
  TCheckBox* italic = F->Add<TCheckBox>("ItalicBox", nullptr, 260, 84, 112, 20);
  italic->SetCaption("Italic");
  italic->SetChecked(FFont->Style().Contains(fsItalic));
  F->Buttons()->SetModalResult(mrOk);
  if (F->ShowModal() != mrOk) return false;

  if (families->ItemIndex() >= 0) FFont->SetName(families->Items()->Strings(families->ItemIndex()));
  // A blank, invalid or non-positive size keeps the current size.
  int points = EditNumber(size, FFont->Size());
  if (points > 0) FFont->SetSize(points);
  // Only bold and italic are changed; the font's other style flags are kept.
  TFontStyles style = FFont->Style();
  if (bold->Checked()) style += fsBold;
  else style -= fsBold;
  if (italic->Checked()) style += fsItalic;
  else style -= fsItalic;
  FFont->SetStyle(style);
  return true;
}
