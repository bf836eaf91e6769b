/*
 * Implements scroll boxes and tool bars. A TControlScrollBar clamps its position to 0 up to Range
 * less the client extent, moves the box's children through TScrollBox::ScrollBy by each change,
 * and mirrors range, page and position into the window's own scroll bar; the box routes that bar's
 * WM_HSCROLL and WM_VSCROLL messages back to it and re-clamps on resize. A tool bar lays its
 * visible children out in one row of equal buttons sized by ButtonExtent, and its buttons read the
 * bar's image list, Flat and ShowCaptions when they paint.
 */
#include "platform/controls/Scrolling.h"

#include "platform/desktop/Windows.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>

void TControlScrollBar::Publish(TClassBuilder<TControlScrollBar>& b) {
  b.Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).Default(8);
  b.Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).Default(0);
  b.Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).Default(0);
  b.Property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).Default(false);
  b.Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).Default(true);
}

int TControlScrollBar::MaxPosition() const {
  // Example: range 500 and client height 200 give 300; content that fits gives 0.
  int extent = FKind == sbHorizontal ? FControl->ClientWidth() : FControl->ClientHeight();
  return std::max(0, FRange - extent);
}

void TControlScrollBar::SetRange(int Value) {
  // Negative ranges count as 0.
  FRange = std::max(Value, 0);
  Update();
  // Re-applying the position pulls it back when the range shrinks: from 500 to 250 with position
  // 300 and extent 200, the position becomes 50 and the children move back by 250.
  SetPosition(FPosition);
}

void TControlScrollBar::SetVisible(bool Value) {
  FVisible = Value;
  Update();
}

void TControlScrollBar::SetPosition(int Value) {
  // An unchanged position still updates the window's bar, since the range or extent may have
  // changed.
  Value = std::clamp(Value, 0, MaxPosition());
  if (Value == FPosition) {
    Update();
    return;
  }
  // The children move opposite to the position: scrolling from 0 to 40 gives delta -40, moving
  // them 40 up or left.
  int delta = FPosition - Value;
  FPosition = Value;
  if (FKind == sbHorizontal) FControl->ScrollBy(delta, 0);
  else FControl->ScrollBy(0, delta);
  Update();
}

// Tells the window system's scroll bar the range, page and position.
void TControlScrollBar::Update() {
  // Without a window handle there is no bar to set; CreateWnd calls Update once the handle exists.
  if (!FControl->HandleAllocated()) return;
  int bar = FKind == sbHorizontal ? win::SB_HORZ : win::SB_VERT;
  int extent = FKind == sbHorizontal ? FControl->ClientWidth() : FControl->ClientHeight();
  win::SCROLLINFO si;
  si.fMask = win::SIF_ALL;
  si.nMin = 0;
  // A hidden bar, or content that fits the client, gets a zero range and page.
  si.nMax = FVisible && FRange > extent ? FRange - 1 : 0;
  si.nPage = static_cast<win::UINT>(FVisible && FRange > extent ? extent + 1 : 0);
  si.nPos = FPosition;
  win::SetScrollInfo(FControl->Handle(), bar, &si, win::TRUE);
}

void TControlScrollBar::ScrollMessage(TMessage& Message) {
  int extent = FKind == sbHorizontal ? FControl->ClientWidth() : FControl->ClientHeight();
  // A page is nine tenths of the client extent, at least 1: a 200-pixel client pages by 180.
  int page = std::max(extent * 9 / 10, 1);
  switch (win::LOWORD(Message.WParam)) {
    case win::SB_LINEUP: SetPosition(FPosition - FIncrement); break;
    case win::SB_LINEDOWN: SetPosition(FPosition + FIncrement); break;
    case win::SB_PAGEUP: SetPosition(FPosition - page); break;
    case win::SB_PAGEDOWN: SetPosition(FPosition + page); break;
    // The thumb position is the high word of WParam, read as a signed 16-bit value.
    case win::SB_THUMBPOSITION: SetPosition(static_cast<win::SHORT>(win::HIWORD(Message.WParam))); break;
    case win::SB_THUMBTRACK:
      // Without Tracking, dragging the thumb scrolls only on release, through SB_THUMBPOSITION.
      if (FTracking) SetPosition(static_cast<win::SHORT>(win::HIWORD(Message.WParam)));
      break;
    case win::SB_TOP: SetPosition(0); break;
    case win::SB_BOTTOM: SetPosition(MaxPosition()); break;
    default: break;
  }
}

void TScrollBox::Publish(TClassBuilder<TScrollBox>& b) {
  b.Property("HorzScrollBar", &TScrollBox::HorzScrollBar, nullptr);
  b.Property("VertScrollBar", &TScrollBox::VertScrollBar, nullptr);
}

TScrollBox::TScrollBox(TComponent* AOwner)
    : TCustomControl(AOwner),
      FHorz(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVert(std::make_unique<TControlScrollBar>(this, sbVertical)) {
  FWidth = 185;
  FHeight = 41;
  FControlStyle += csAcceptsControls;
}

TScrollBox::~TScrollBox() { Destroying(); }

void TScrollBox::CreateWnd() {
  TCustomControl::CreateWnd();
  // The handle is new, so both bars pass their state to the window now.
  FHorz->Update();
  FVert->Update();
}

void TScrollBox::Resize() {
  TCustomControl::Resize();
  // Setting each position again re-clamps it to the new client extent and refreshes the bar's
  // page.
  FHorz->SetPosition(FHorz->Position());
  FVert->SetPosition(FVert->Position());
}

void TScrollBox::ScrollBy(int DeltaX, int DeltaY) {
  {
    // Alignment is suspended while the children move; the scope guard turns it back on even when
    // SetBounds throws, and before Invalidate.
    DisableAlign();
    auto enable = AtScopeExit([this] { EnableAlign(); });
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      c->SetBounds(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
    }
  }
  Invalidate();
}

void TScrollBox::Dispatch(TMessage& Message) {
  // An LParam of 0 marks the window's own scroll bar rather than a scroll bar control, so only
  // those messages go to FHorz and FVert.
  if (Message.Msg == win::WM_HSCROLL && Message.LParam == 0) {
    FHorz->ScrollMessage(Message);
    return;
  }
  if (Message.Msg == win::WM_VSCROLL && Message.LParam == 0) {
    FVert->ScrollMessage(Message);
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TToolButton::Publish(TClassBuilder<TToolButton>& b) {
  b.Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
  b.Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).Default(-1);
  b.Property("Style", &TToolButton::Style, &TToolButton::SetStyle).Default(tbsButton);
}

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 23;
  FHeight = 22;
  FControlStyle = {csCaptureMouse, csSetCaption, csClickEvents};
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  FStyle = Value;
  // A separator's width differs from a button's, so the bar lays its buttons out again.
  RequestAlign();
  Invalidate();
}

void TToolButton::Click() {
  // Separators and dividers never click; a check button toggles Down before the base Click so
  // handlers see the new state.
  if (FStyle == tbsSeparator || FStyle == tbsDivider) return;
  if (FStyle == tbsCheck) FDown = !FDown;
  TGraphicControl::Click();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft) { FPressed = true; Invalidate(); }
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Pressed is cleared first so the button is drawn up whatever the base handler then does.
  FPressed = false;
  Invalidate();
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TToolButton::Paint() {
  if (FStyle == tbsSeparator || FStyle == tbsDivider) return;
  TCanvas* c = Canvas();
  win::RECT r = ClientRect();
  auto* bar = dynamic_cast<TToolBar*>(FParent);
  // On a flat bar the edge appears only while pressed or down; elsewhere it is always drawn,
  // sunken when pressed or down.
  if (!bar || !bar->Flat() || FPressed || FDown)
    win::DrawEdge(c->Handle(), &r, (FPressed || FDown) ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER, win::BF_RECT);
  int textTop = r.top;
  // An image index outside the bar's list draws no image and leaves the caption area starting at
  // the top.
  if (bar && bar->Images() && FImageIndex >= 0 && FImageIndex < bar->Images()->Count()) {
    int w = bar->Images()->Width(), h = bar->Images()->Height();
    // The image is centred horizontally 3 pixels from the top, and the caption is centred in the
    // space below it.
    bar->Images()->Draw(c, (r.right - w) / 2, 3, FImageIndex, FEnabled);
    textTop = 3 + h;
  }
  if (bar && bar->ShowCaptions() && !Caption().empty()) {
    c->Font()->Assign(FFont.get());
    if (!FEnabled) c->Font()->SetColor(clGrayText);
    win::RECT tr{r.left, textTop, r.right, r.bottom};
    std::string s = Caption();
    c->TextRect(tr, s, TTextFormat{tfCenter, tfSingleLine, tfVerticalCenter});
  }
}

void TToolBar::Publish(TClassBuilder<TToolBar>& b) {
  // The casts pick the bool getter and bool setter of AutoSize by type.
  b.Property("AutoSize", static_cast<bool (TToolBar::*)() const>(&TToolBar::AutoSize),
             static_cast<void (TToolBar::*)(bool)>(&TToolBar::SetAutoSize))
      .Default(false);
  b.Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22);
  b.Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23);
  b.Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false);
  b.Property("Images", &TToolBar::Images, &TToolBar::SetImages);
  b.Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false);
}

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
  FAlign = alTop;
  FHeight = 29;
  FWidth = 150;
  FControlStyle += csAcceptsControls;
}

void TToolBar::SetImages(TCustomImageList* Value) {
  FImages = Value;
  // The image list then tells the bar when it is removed, and Notification clears the pointer.
  if (Value) Value->FreeNotification(this);
  Realign();
  Invalidate();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

// With captions shown the buttons grow to take the widest caption, under the picture if any.
void TToolBar::ButtonExtent(int& Width, int& Height) {
  Width = FButtonWidth;
  Height = FButtonHeight;
  // Text is measured on the canvas, which needs a handle, so without one the set sizes are used.
  if (!FShowCaptions || !HandleAllocated()) return;
  Canvas()->Font()->Assign(Font());
  int widest = 0;
  for (int i = 0; i < ControlCount(); ++i)
    if (!Controls(i)->Caption().empty()) widest = std::max(widest, Canvas()->TextWidth(Controls(i)->Caption()));
  // Example: captions 40 and 62 pixels wide give buttons max(23, 62 + 8) = 70 wide.
  Width = std::max(Width, widest + 8);
  // With images, the height fits image, one line of text and 8 pixels.
  if (FImages) Height = std::max(Height, FImages->Height() + Canvas()->TextHeight("Wg") + 8);
}

bool TToolBar::CanAutoSize(int& NewWidth, int& NewHeight) {
  int bw = 0, bh = 0;
  ButtonExtent(bw, bh);
  // Only the height is asked for: the buttons plus 2 pixels above, matching the start in
  // AlignControls, and 2 below; the width is left as it is.
  NewHeight = bh + 4;
  return true;
}

// Buttons in their order, left to right from the top left; separators are 8 wide.
void TToolBar::AlignControls(TControl* AControl, win::RECT& Rect) {
  int bw = 0, bh = 0;
  ButtonExtent(bw, bh);
  // Buttons start 1 pixel in and 2 down; hidden children take no room, and AControl plays no part.
  int x = Rect.left + 1, y = Rect.top + 2;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    auto* b = dynamic_cast<TToolButton*>(c);
    int w = b && (b->Style() == tbsSeparator || b->Style() == tbsDivider) ? 8 : bw;
    c->SetBounds(x, y, w, bh);
    x += w;
  }
  // New button sizes (pictures on or off, captions shown or not) size an auto-sized bar.
  AdjustSize();
}
