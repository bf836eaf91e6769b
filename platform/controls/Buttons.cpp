// Push buttons, check boxes, radio buttons, labels and group boxes.
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

#include "platform/desktop/Windows.h"
#include "platform/rtl/SysUtils.h"

namespace {
// Paints a caption into r on dc in the control's font; right-to-left mirrors the
// alignment and reads right to left.
void DrawCaption(win::HDC dc, TControl* c, win::RECT r, win::UINT fmt) {
  std::string s = c->Caption();
  win::SelectObject(dc, c->Font()->Handle());
  // Transparent background mode lets the fill painted beforehand show around the glyphs. A
  // disabled control draws its text in clGrayText instead of its font's colour.
  win::SetBkMode(dc, win::TRANSPARENT);
  win::SetTextColor(dc, ColorToRGB(c->Enabled() ? c->Font()->Color() : clGrayText));
  fmt = c->DrawTextBiDiModeFlags(fmt);
  win::DrawText(dc, s.c_str(), static_cast<int>(s.size()), &r, fmt);
}

// A brush is created for each fill and deleted right after, so no brush outlives the call.
// ColorToRGB turns the TColor into the RGB value the brush takes.
void FillBack(win::HDC dc, win::RECT r, TColor color) {
  win::HBRUSH b = win::CreateSolidBrush(ColorToRGB(color));
  win::FillRect(dc, &r, b);
  win::DeleteObject(b);
}

}  // namespace

// Every button-like control is a tab stop and paints on clBtnFace rather than taking its parent's
// colour. Subclasses then set their own size and style.
TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  FTabStop = true;
  FParentColor = false;
  FColor = clBtnFace;
}

void TButton::Publish(TClassBuilder<TButton>& b) {
  b.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  b.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  b.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0);
}

// Unlike the check box and radio button, csClickEvents is part of this style. Those two leave it
// out and call Click themselves when their state changes.
TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 75;
  FHeight = 25;
  FControlStyle = {csSetCaption, csDoubleClicks, csClickEvents, csCaptureMouse};
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  Invalidate();
}

void TButton::Click() {
  // The form's modal result is set before the click handlers run, even when FModalResult is 0. A
  // button on no form just clicks.
  if (TCustomForm* f = GetParentForm(this)) f->SetModalResult(FModalResult);
  TButtonControl::Click();
}

// Answers whether Enter should press this button. A focused button always takes it. A Default
// button takes it only when the active control is no button: with focus in an edit, a Default OK
// button returns true. With focus on a Cancel button, it returns false and the focused Cancel
// button takes Enter itself. With no form or no active control, dynamic_cast of nullptr yields
// nullptr, so the Default button takes it.
bool TButton::IsActiveDefault() const {
  if (Focused()) return true;
  if (!FDefault) return false;
  TCustomForm* f = GetParentForm(const_cast<TButton*>(this));
  TWinControl* active = f ? f->ActiveControl() : nullptr;
  return !dynamic_cast<TButton*>(active);
}

void TButton::Dispatch(TMessage& Message) {
  using namespace win;
  switch (Message.Msg) {
    case CM_DIALOGKEY: {
      WORD key = static_cast<WORD>(Message.WParam);
      // Enter goes to the active default and Escape to a Cancel button. Any held Shift, Ctrl or
      // Alt refuses the key, as does a button that cannot take focus. Result 1 marks the key as
      // used; 0 leaves it for others.
      if (((key == VK_RETURN && IsActiveDefault()) || (key == VK_ESCAPE && FCancel)) &&
          KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
      }
      Message.Result = 0;
      return;
    }
    case CM_DIALOGCHAR:
      // A character matching the caption's '&' letter clicks the button. Otherwise Result is left
      // as it was, and the message never reaches the base handler.
      if (IsAccel(TKeyChar(Message.WParam), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
      }
      return;
    case WM_GETDLGCODE:
      // Reports a default push button in the first two cases IsActiveDefault accepts: a Default
      // button or a focused one.
      Message.Result = (FDefault || Focused()) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
      return;
    case WM_KEYUP:
      // Space clicks on key release. That key-up stops here, while every other key goes on to the
      // base handler.
      if (Message.WParam == VK_SPACE) { Click(); return; }
      break;
    // FPressed only drives Paint's sunken frame. Both mouse messages still go on to the base
    // handler afterwards.
    case WM_LBUTTONDOWN: FPressed = true; Invalidate(); break;
    case WM_LBUTTONUP: FPressed = false; Invalidate(); break;
    case WM_PAINT:
      PaintOwnWindow(Message, [&](HDC dc) { Paint(dc); });
      return;
    // Returning 1 skips the erase step, since Paint fills the whole client rectangle itself.
    case WM_ERASEBKGND: Message.Result = 1; return;
    default: break;
  }
  TButtonControl::Dispatch(Message);
}

void TButton::Paint(win::HDC DC) {
  win::RECT r = ClientRect();
  FillBack(DC, r, FColor);
  win::UINT state = win::DFCS_BUTTONPUSH;
  if (FPressed) state |= win::DFCS_PUSHED;
  if (!FEnabled) state |= win::DFCS_INACTIVE;
  win::DrawFrameControl(DC, &r, win::DFC_BUTTON, state);
  DrawCaption(DC, this, r, win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE);
}

void TCustomCheckBox::Publish(TClassBuilder<TCustomCheckBox>& b) {
  b.Property("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment).Default(taRightJustify);
  b.Property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).Default(false);
  b.Property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).Default(false);
  b.Property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).Default(cbUnchecked);
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  // Sizes here are in pixels. They are the defaults before a form description or code changes
  // them.
  FWidth = 97;
  FHeight = 17;
  // The check box makes its own clicks: the state changes, then OnClick.
  FControlStyle = {csSetCaption, csDoubleClicks, csCaptureMouse};
}

// Every change of state clicks once, whether the user or the program changed it;
// reading a form description clicks nothing.
void TCustomCheckBox::SetState(TCheckBoxState Value) {
  // Setting the current state again fires no Click. Toggle always picks a different state, so each
  // Toggle clicks exactly once.
  if (FState == Value) return;
  FState = Value;
  Invalidate();
  if (!ComponentState().Contains(csLoading)) Click();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
    // The cycle is unchecked, checked, unchecked. With AllowGrayed it is unchecked, grayed,
    // checked, unchecked.
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::Dispatch(TMessage& Message) {
  using namespace win;
  switch (Message.Msg) {
    case WM_LBUTTONUP: {
      // Position and capture are read before the base handler runs, because capture may end during
      // button-up. It toggles only when the press began on this control and the release lies
      // within its size. With width 97, a release at x=96 toggles and one at x=97 does not.
      bool inside = Message.XPos() >= 0 && Message.XPos() < FWidth && Message.YPos() >= 0 && Message.YPos() < FHeight;
      bool captured = MouseCapture();
      TButtonControl::Dispatch(Message);
      if (inside && captured) Toggle();
      return;
    }
    case WM_KEYUP:
      if (Message.WParam == VK_SPACE) { Toggle(); return; }
      break;
    case WM_GETDLGCODE: Message.Result = DLGC_BUTTON; return;
    case WM_PAINT: PaintOwnWindow(Message, [&](HDC dc) { Paint(dc); }); return;
    case WM_ERASEBKGND: Message.Result = 1; return;
    default: break;
  }
  TButtonControl::Dispatch(Message);
}

void TCustomCheckBox::Paint(win::HDC DC) {
  win::RECT r = ClientRect();
  FillBack(DC, r, FColor);
  int box = 13;
  // The 13-pixel box is centred vertically: at height 17, top = (17 - 13) / 2 = 2.
  int top = (r.bottom - box) / 2;
  // Right-justified text puts the box on the left, and right-to-left alignment flips that choice.
  bool boxLeft = (FAlignment == taRightJustify) != UseRightToLeftAlignment();
  win::RECT br = boxLeft ? win::RECT{0, top, box, top + box} : win::RECT{r.right - box, top, r.right, top + box};
  win::UINT state = win::DFCS_BUTTONCHECK;
  if (FState == cbChecked) state |= win::DFCS_CHECKED;
  // A grayed box is drawn as a checked three-state box.
  if (FState == cbGrayed) state |= win::DFCS_BUTTON3STATE | win::DFCS_CHECKED;
  if (!FEnabled) state |= win::DFCS_INACTIVE;
  win::DrawFrameControl(DC, &br, win::DFC_BUTTON, state);
  // The caption starts 4 pixels past the box on whichever side the box is. With the box on the
  // left, the text runs from x=17 to the right edge.
  win::RECT tr = boxLeft ? win::RECT{box + 4, 0, r.right, r.bottom} : win::RECT{0, 0, r.right - box - 4, r.bottom};
  DrawCaption(DC, this, tr, win::DT_LEFT | win::DT_VCENTER | win::DT_SINGLELINE);
}

void TRadioButton::Publish(TClassBuilder<TRadioButton>& b) {
  b.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 113;
  FHeight = 17;
  FControlStyle = {csSetCaption, csDoubleClicks, csCaptureMouse};
}

void TRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  // TabStop follows Checked, so the checked button is a tab stop and each unchecked one is not.
  FTabStop = Value;
  Invalidate();
  // Unchecking ends here. No sibling gets checked instead and no Click fires.
  if (!Value) return;
  // Checking one button unchecks its siblings.
  if (FParent)
    for (int i = 0; i < FParent->ControlCount(); ++i)
      if (auto* r = dynamic_cast<TRadioButton*>(FParent->Controls(i)); r && r != this) r->SetChecked(false);
  // Siblings are unchecked before this button clicks, so a handler sees just this one checked
  // among them. Each sibling's SetChecked(false) returns before any Click.
  if (!ComponentState().Contains(csLoading)) Click();
}

void TRadioButton::Dispatch(TMessage& Message) {
  using namespace win;
  switch (Message.Msg) {
    case WM_LBUTTONUP: {
      // Unlike the check box, the release point is not tested. Any release after a press that
      // captured the mouse checks the button.
      bool captured = MouseCapture();
      TButtonControl::Dispatch(Message);
      if (captured) SetChecked(true);
      return;
    }
    case WM_GETDLGCODE: Message.Result = DLGC_RADIOBUTTON; return;
    case WM_KEYUP:
      if (Message.WParam == VK_SPACE) { SetChecked(true); return; }
      break;
    case WM_SETFOCUS: {
      // Reached with an arrow key: the focus takes the choice along.
      TButtonControl::Dispatch(Message);
      for (int vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        if (GetKeyState(vk) < 0) {
          SetChecked(true);
          break;
        }
      return;
    }
    case WM_PAINT:
      PaintOwnWindow(Message, [&](HDC dc) {
        RECT r = ClientRect();
        FillBack(dc, r, FColor);
        int top = (r.bottom - 13) / 2;
        // Right-to-left puts the circle on the right.
        bool rtl = UseRightToLeftAlignment();
        RECT br = rtl ? RECT{r.right - 13, top, r.right, top + 13} : RECT{0, top, 13, top + 13};
        DrawFrameControl(dc, &br, DFC_BUTTON, DFCS_BUTTONRADIO | (FChecked ? DFCS_CHECKED : 0));
        // The caption begins 17 pixels from the circle's side: 13 for the circle plus a gap of 4.
        DrawCaption(dc, this, rtl ? RECT{0, 0, r.right - 17, r.bottom} : RECT{17, 0, r.right, r.bottom},
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      });
      return;
    case WM_ERASEBKGND: Message.Result = 1; return;
    default: break;
  }
  TButtonControl::Dispatch(Message);
}

void TCustomLabel::Publish(TClassBuilder<TCustomLabel>& b) {
  b.Property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).Default(taLeftJustify);
  b.Property("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(true);
  b.Property("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  b.Property("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
  b.Property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
  b.Property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(false);
  b.Property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 65;
  FHeight = 17;
  // csReplicatable is added to the inherited style rather than replacing it.
  FControlStyle += csReplicatable;
}

void TCustomLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  // AdjustBounds runs on every assignment. Turning AutoSize off makes it return at once, leaving
  // the current size.
  AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  FFocusControl = Value;
  // The free notification makes Notification clear FFocusControl when that control is removed.
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  Invalidate();
  AdjustBounds();
}

win::UINT TCustomLabel::TextFormat() const {
  // DT_NOPREFIX draws '&' literally when ShowAccelChar is off. AdjustBounds measures and Paint
  // draws with these same flags, so the measured size fits the drawn text.
  return win::DT_EXPANDTABS | (FShowAccelChar ? 0 : win::DT_NOPREFIX) | (FWordWrap ? win::DT_WORDBREAK : 0);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

// An auto-sized label takes the size of its text.
void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || ComponentState().Contains(csLoading)) return;
  win::HDC dc = win::GetDC(nullptr);
  win::SelectObject(dc, FFont->Handle());
  // An empty caption is measured as one space, so an auto-sized label keeps one line's height
  // instead of shrinking to zero.
  std::string s = Caption().empty() ? std::string(" ") : Caption();
  // A word-wrapping label keeps its width and measures the height that wrapping needs. Otherwise
  // width 0 lets the text set both dimensions.
  win::RECT r{0, 0, FWordWrap ? FWidth : 0, 0};
  win::DrawText(dc, s.c_str(), static_cast<int>(s.size()), &r, win::DT_CALCRECT | TextFormat());
  win::ReleaseDC(nullptr, dc);
  int x = FLeft;
  TAlignment a = FAlignment;
  if (UseRightToLeftAlignment()) ChangeBiDiModeAlignment(a);
  // A right-justified label keeps its right edge. At left 100 and width 65, text measuring 40
  // moves it to x = 100 + 65 - 40 = 125. Under right-to-left alignment the alignment is mirrored
  // first.
  if (a == taRightJustify) x += FWidth - r.right;
  SetBounds(x, FTop, r.right, r.bottom);
}

void TCustomLabel::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED) {
    Invalidate();
    AdjustBounds();
    return;
  }
  if (Message.Msg == CM_DIALOGCHAR) {
    // The label's accelerator moves focus to FocusControl and clicks nothing. A disabled label, a
    // hidden prefix or a target that cannot take focus lets the character pass unused.
    if (FFocusControl && FShowAccelChar && Enabled() && IsAccel(TKeyChar(Message.WParam), Caption()) &&
        FFocusControl->CanFocus()) {
      FFocusControl->SetFocus();
      Message.Result = 1;
    }
    return;
  }
  TGraphicControl::Dispatch(Message);
}

void TCustomLabel::Paint() {
  win::HDC dc = Canvas()->Handle();
  win::RECT r = ClientRect();
  if (!FTransparent) FillBack(dc, r, FColor);
  win::UINT fmt = TextFormat();
  fmt |= FAlignment == taCenter ? win::DT_CENTER : FAlignment == taRightJustify ? win::DT_RIGHT : win::DT_LEFT;
  // For tlCenter and tlBottom only the top moves, after measuring the text's height on a copy. At
  // client height 17 and text height 13, tlBottom gives top 4 and tlCenter gives 2.
  if (FLayout != tlTop) {
    win::RECT calc = r;
    std::string s = Caption();
    win::SelectObject(dc, FFont->Handle());
    // The bidi flags are applied here too, so the text is measured as DrawCaption will draw it.
    win::DrawText(dc, s.c_str(), static_cast<int>(s.size()), &calc, DrawTextBiDiModeFlags(fmt) | win::DT_CALCRECT);
    int h = calc.bottom - calc.top;
    r.top = FLayout == tlBottom ? r.bottom - h : (r.bottom - h) / 2;
  }
  DrawCaption(dc, this, r, fmt);
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 185;
  FHeight = 105;
  FParentColor = true;
  // A group box takes its parent's colour and can hold other controls.
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
}

void TCustomGroupBox::AdjustClientRect(win::RECT& Rect) {
  // Child controls sit below the caption and inside the frame. The font height's magnitude is
  // used: height -11 insets the top by 15 and each other side by 2.
  int h = FFont->Height() < 0 ? -FFont->Height() : FFont->Height();
  Rect.top += h + 4;
  Rect.left += 2;
  Rect.right -= 2;
  Rect.bottom -= 2;
}

// Its accelerator goes to the first control inside it; other characters to its controls.
void TCustomGroupBox::Dispatch(TMessage& Message) {
  // Result is set only on a match. Any other message, including a non-matching character, goes to
  // TCustomControl.
  if (Message.Msg == CM_DIALOGCHAR && IsAccel(TKeyChar(Message.WParam), Caption()) && CanFocus()) {
    SelectFirst();
    Message.Result = 1;
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TCustomGroupBox::Paint() {
  win::HDC dc = Canvas()->Handle();
  win::RECT r = ClientRect();
  FillBack(dc, r, FColor);
  int h = FFont->Height() < 0 ? -FFont->Height() : FFont->Height();
  // The frame starts at half the font height, so its top line runs through the caption's middle.
  win::RECT frame{0, h / 2, r.right, r.bottom};
  win::DrawEdge(dc, &frame, win::EDGE_ETCHED, win::BF_RECT);
  if (!Caption().empty()) {
    win::RECT tr{8, 0, r.right - 8, h + 2};
    win::SelectObject(dc, FFont->Handle());
    win::SIZE sz{};
    // The caption's background is as wide as the caption shows, without its '&'.
    std::string s = StripHotkey(Caption());
    win::GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &sz);
    // The fill hides the frame line behind the caption and is clipped 6 pixels short of the right
    // edge. A text 50 pixels wide drawn from x=8 gets a background from 6 to 60, leaving 2 pixels
    // on each side.
    win::RECT bg{6, 0, std::min<int>(r.right - 6, 10 + sz.cx), h + 2};
    FillBack(dc, bg, FColor);
    DrawCaption(dc, this, tr, win::DT_LEFT | win::DT_SINGLELINE);
  }
}
