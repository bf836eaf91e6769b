// The preview box: its page, view mode, layout of the paper and the print commands.
#include <algorithm>
#include <cstdint>

#include "gridoutput/PrViewGx.h"
#include "platform/desktop/Windows.h"
#include "platform/controls/Forms.h"
#include "platform/controls/PrintDialogs.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// Zoom percentages of view modes 0 to 7; LayoutPage treats mode 8 as page width and mode 9 as
// whole page.
constexpr int kZoom[8] = {500, 200, 150, 100, 75, 50, 25, 10};

// The dialogs and the printing work on the preview's printer while the guard lives.
struct PrinterExchange {
  TPrinter* Previous;
  // Installs Own as the global printer and keeps the one it replaced; the destructor puts that
  // back, also when an exception leaves the scope.
  explicit PrinterExchange(TPrinter* Own) : Previous(ExchangePrinterObject(Own)) {}
  ~PrinterExchange() { ExchangePrinterObject(Previous); }
};
}  // namespace

void TPreviewBox::Publish(TClassBuilder<TPreviewBox>& b) {
  b.Property("OnOpenPreviewer", &TPreviewBox::OnOpenPreviewer, &TPreviewBox::SetOnOpenPreviewer);
  b.Property("OnPrinterPreviewChanged", &TPreviewBox::OnPrinterPreviewChanged,
             &TPreviewBox::SetOnPrinterPreviewChanged);
}

TPreviewBox::TPreviewBox(TComponent* AOwner)
    : TScrollBox(AOwner), FPrinterPreview(std::make_unique<TPrinterPreview>()) {
  // Controls cannot be dropped into the box. The shadow is a dark, disabled panel that LayoutPage
  // places 4 pixels below and right of the paper, and tracking scrolls while a thumb is dragged.
  FControlStyle -= csAcceptsControls;
  FShadow = new TPanel(this);
  FShadow->SetParent(this);
  FShadow->SetBevelOuter(bvNone);
  FShadow->SetColor(TColor(win::RGB(64, 64, 64)));
  FShadow->SetEnabled(false);
  FShadow->SetTabOrder(0);
  FShadow->SetCaption("");
  FPaper = new TDrawPanel(this);
  FPaper->SetParent(this);
  FPaper->SetBounds(8, 8, FPaper->Width(), FPaper->Height());
  FPrinterPreview->AttachBox(this);
  HorzScrollBar()->SetTracking(true);
  VertScrollBar()->SetTracking(true);
}

TPreviewBox::~TPreviewBox() {
  Destroying();
  // Otherwise the component, when freed later, would notify a box already gone.
  if (FPrintComponent) FPrintComponent->RemoveFreeNotification(this);
  FPrinterPreview.reset();
}

void TPreviewBox::CreateParams(TCreateParams& Params) {
  TScrollBox::CreateParams(Params);
  // Keeps the box's own painting off the paper and shadow panels.
  Params.Style |= win::WS_CLIPCHILDREN;
}

void TPreviewBox::PreviewChanged(TObject* Sender) {
  if (FOnPrinterPreviewChanged) FOnPrinterPreviewChanged(Sender);
}

void TPreviewBox::SetPageIndex(int Value) {
  // Clamped to 1..FPageCount, with FPageCount winning: 9 with 5 pages gives 5, and with no pages
  // the index becomes 0.
  Value = std::max(Value, 1);
  Value = std::min(Value, FPageCount);
  // An unchanged page repaints nothing and fires no event.
  if (Value == FPageIndex) return;
  FPageIndex = Value;
  RepaintPage();
  PreviewChanged(this);
}

void TPreviewBox::SetViewMode(int Value) {
  Value = std::clamp(Value, 0, 9);
  if (Value != FViewMode) {
    FViewMode = Value;
    LayoutPage();
  }
  // Unlike SetPageIndex, the event fires even when the mode is unchanged.
  PreviewChanged(this);
}

void TPreviewBox::SetPrintComponent(TComponent* Value) {
  if (Value == FPrintComponent) return;
  if (FPrintComponent) FPrintComponent->RemoveFreeNotification(this);
  FPrintComponent = Value;
  // Lets Notification hear when the component is freed.
  if (Value) Value->FreeNotification(this);
  PreviewChanged(this);
}

void TPreviewBox::Notification(TComponent* AComponent, TOperation Operation) {
  TScrollBox::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPrintComponent) {
    // The set-up command belongs to the job of the component going.
    FPrinterSetupCommand = {};
    SetPrintComponent(nullptr);
  }
}

void TPreviewBox::RepaintPage() {
  Invalidate();
  FPaper->Invalidate();
}

int TPreviewBox::FormPixelsPerInch() const {
  TCustomForm* f = GetParentForm(const_cast<TPreviewBox*>(this));
  // Uses the screen's resolution when the box sits on no form.
  return f ? f->PixelsPerInch() : Screen->PixelsPerInch();
}

// All sizes in integer pixels with 64-bit products, at least 1 pixel.
void TPreviewBox::LayoutPage() {
  // Zoom modes convert the printable width from printer pixels to form pixels and scale it. 4800
  // pixels at 600 per inch, 96 form pixels per inch and 100 percent give w = 768, and the height
  // follows the device's millimetre sizes: 768 * 297 / 210 = 1086.
  TPrinterPreview* pp = FPrinterPreview.get();
  win::HDC dc = pp->DeviceContext();
  const std::int64_t printable = pp->PrintableWidth();
  // Each is at least 1 so the divisions below cannot divide by zero.
  const std::int64_t logX = std::max(1, win::GetDeviceCaps(dc, win::LOGPIXELSX));
  const std::int64_t horz = std::max(1, win::GetDeviceCaps(dc, win::HORZSIZE));
  const std::int64_t vert = std::max(1, win::GetDeviceCaps(dc, win::VERTSIZE));
  const std::int64_t ppi = FormPixelsPerInch();
  // The client area is read once the ranges are set: they show or hide the scroll bars.
  int cw = 0, ch = 0;
  auto client = [&] {
    cw = ClientWidth();
    ch = ClientHeight();
  };
  // Clamped to 1..2^28 so every size fits an int and none is zero or negative.
  auto size = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, 1, 1 << 28)); };
  int w = 1, h = 1, left = 8, top = 8;
  // Scrolling back to the origin first makes left and top below relative to the unscrolled area.
  HorzScrollBar()->SetPosition(0);
  VertScrollBar()->SetPosition(0);
  if (FViewMode <= 7) {
    const std::int64_t z = kZoom[FViewMode];
    w = size(z * printable * ppi / logX / 100);
    h = size(std::int64_t(w) * vert / horz);
    VertScrollBar()->SetRange(h + 16);
    HorzScrollBar()->SetRange(w + 16);
    client();
    // Centred when the paper plus its 8-pixel margins fits; otherwise placed 8 pixels from the
    // edge.
    left = w + 16 < cw ? (cw - w) / 2 : 8;
    top = h + 16 < ch ? (ch - h) / 2 : 8;
    FScalePercent = int(z);
  } else if (FViewMode == 8) {
    // Page width is the box's width less 20 and a vertical scroll bar. The scale is that width
    // against the 100-percent width: 751 * 100 / 768 = 97.
    w = size(std::int64_t(Width()) - 20 - win::GetSystemMetrics(win::SM_CXVSCROLL));
    h = size(std::int64_t(w) * vert / horz);
    std::int64_t shown = std::max<std::int64_t>(1, printable * ppi / logX);
    FScalePercent = int(std::int64_t(w) * 100 / shown);
    VertScrollBar()->SetRange(h + 16);
    HorzScrollBar()->SetRange(0);
  } else {
    // Both ranges are cleared first so no scroll bar takes space from the client area used below.
    VertScrollBar()->SetRange(0);
    HorzScrollBar()->SetRange(0);
    client();
    // Fits the height, then shrinks to the width if needed: a 600 by 500 client gives h = 484, w =
    // 342, left 129, top 8.
    h = size(std::int64_t(ch) - 16);
    w = size(std::int64_t(h) * horz / vert);
    if (w > cw - 16) {
      w = size(std::int64_t(cw) - 16);
      h = size(std::int64_t(w) * vert / horz);
    }
    left = (cw - w) / 2;
    top = (ch - h) / 2;
    FScalePercent = 100;
  }
  FPaper->Invalidate();
  FPaper->SetBounds(left, top, w, h);
  FShadow->SetBounds(left + 4, top + 4, w, h);
  // Scroll bars that came or went leave the frame to draw again.
  if (HandleAllocated()) win::RedrawWindow(Handle(), nullptr, nullptr, win::RDW_FRAME | win::RDW_INVALIDATE);
}

void TPreviewBox::Resize() {
  TScrollBox::Resize();
  // Resize can come before the paper panel exists.
  if (!FPaper) return;
  // The fit modes always follow the size. A zoomed paper is laid out again only once it has become
  // smaller than the client less the margins, so it is centred again.
  if (FViewMode >= 8 || FPaper->Width() < ClientWidth() - 16 || FPaper->Height() < ClientHeight() - 16)
    LayoutPage();
}

void TPreviewBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_GETDLGCODE:
      // Arrow keys stay with the box instead of moving the dialog's focus.
      Message.Result = win::DLGC_WANTARROWS;
      return;
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_MBUTTONDOWN:
      // A click takes the focus first and still goes on to the base handler.
      if (CanFocus() && !Focused()) SetFocus();
      break;
    default:
      break;
  }
  TScrollBox::Dispatch(Message);
}

void TPreviewBox::PrintPages() {
  TPrinterPreview* pp = FPrinterPreview.get();
  // Pages still being recorded are not printed.
  if (pp->JobPrinting()) return;
  PrinterExchange exchange(pp->OwnPrinter());
  TPrintDialog dialog(Owner());
  dialog.SetOptions({poPageNums});
  dialog.SetMinPage(1);
  dialog.SetMaxPage(FPageCount);
  dialog.SetFromPage(1);
  dialog.SetToPage(FPageCount);
  // When the dialog is cancelled or there are no pages, no job is started.
  if (!dialog.Execute() || FPageCount <= 0) return;
  TPrinter* printer = Printer();
  printer->SetTitle(pp->JobTitle());
  printer->BeginDoc();
  // A failed page leaves no job open.
  auto abandon = AtScopeExit([&] {
    // After EndDoc the printer is no longer printing, so only an interrupted job is aborted.
    if (printer->Printing()) printer->Abort();
  });
  for (int page = dialog.FromPage(); page <= dialog.ToPage(); ++page) {
    // Starts a new page before every page of the chosen range except the first.
    if (page > dialog.FromPage()) printer->NewPage();
    pp->PrintPage(printer->Canvas(), page);
  }
  printer->EndDoc();
}

void TPreviewBox::RunPrinterSetup() {
  PrinterExchange exchange(FPrinterPreview->OwnPrinter());
  // A set-up command, when given, replaces the stock dialog, and the page is then not laid out
  // again here.
  if (FPrinterSetupCommand) {
    FPrinterSetupCommand(this);
    return;
  }
  TPrinterSetupDialog dialog(Owner());
  // Confirmed settings can change the paper, so the page is laid out again.
  if (dialog.Execute()) LayoutPage();
}
