/*
 * Draws glyph-and-caption button faces and implements speed buttons and bit buttons on top of
 * them. DrawButtonFace cuts one image from a side-by-side glyph strip, centres it with the caption
 * in one of four layouts, and greys the up image itself when the strip has no disabled image. A
 * speed button keeps its own pressed and down state, lets the other buttons of its group on the
 * same parent up when it goes down, and paints through DrawButtonFace. A bit button sets caption,
 * modal result, default and cancel from its kind and paints its own face only when it has a glyph.
 */
#include "platform/controls/Buttons.h"

#include "platform/controls/Forms.h"
#include "platform/desktop/Windows.h"

namespace {
// Draws a glyph image the way a disabled button shows it: its shape in the shadow colour.
void DrawGreyedGlyph(TCanvas* Canvas, const win::RECT& Dest, TBitmap* Glyph, const win::RECT& Src) {
  win::PixelImage all = win::GetBitmapImage(Glyph->Handle());
  int w = Src.right - Src.left, h = Src.bottom - Src.top;
  // An empty source, or one reaching past the image, draws nothing.
  if (w <= 0 || h <= 0 || all.width < Src.right || all.height < Src.bottom) return;
  auto rgb = [](TColor c) {
    win::COLORREF v = ColorToRGB(c);
    // Packs a colour as 0xRRGGBB, the layout of the pixels' low 24 bits, so the two compare
    // directly.
    return (std::uint32_t(win::GetRValue(v)) << 16) | (std::uint32_t(win::GetGValue(v)) << 8) | win::GetBValue(v);
  };
  // The glyph's see-through colour stays see-through; the rest is its shape.
  std::uint32_t clear = rgb(Glyph->TransparentColor() & 0xFFFFFF);
  std::uint32_t shadow = 0xFF000000 | rgb(clBtnShadow);
  auto img = std::make_shared<win::PixelImage>();
  img->width = w;
  img->height = h;
  img->pixels.resize(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = all.pixels[std::size_t(Src.top + y) * std::size_t(all.width) + std::size_t(Src.left + x)];
      // Pixels of the transparent colour become 0, fully clear; all others become the shadow
      // colour with a full alpha byte.
      img->pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = (p & 0xFFFFFF) == clear ? 0 : shadow;
    }
  win::DrawPixelImage(Canvas->Handle(), Dest, img, win::RECT{0, 0, w, h});
}
}  // namespace

void DrawButtonFace(TCanvas* Canvas, const win::RECT& R, TBitmap* Glyph, int NumGlyphs, TButtonLayout Layout,
                    const std::string& Caption, bool Enabled, bool Down, TButtonGlyphState State) {
  int off = Down ? 1 : 0;
  // The strip holds NumGlyphs equal images: a 64-wide glyph with NumGlyphs 4 gives 16-wide images;
  // NumGlyphs below 1 counts as 1.
  int gw = Glyph && !Glyph->Empty() ? Glyph->Width() / std::max(NumGlyphs, 1) : 0;
  int gh = gw ? Glyph->Height() : 0;
  win::SIZE ts = Caption.empty() ? win::SIZE{0, 0} : Canvas->TextExtent(Caption);
  // Glyph and caption are 4 pixels apart only when both are there.
  int spacing = gw && ts.cx ? 4 : 0;
  bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  int totalW = horizontal ? gw + spacing + ts.cx : std::max<int>(gw, ts.cx);
  int totalH = horizontal ? std::max<int>(gh, ts.cy) : gh + spacing + ts.cy;
  // The block is centred in R and shifted 1 pixel right and down when Down: R from 0 to 75, a
  // 16-pixel glyph left of a 30-pixel caption gives totalW 50 and x 12, so the glyph sits at 12
  // and the caption at 32.
  int x = (R.left + R.right - totalW) / 2 + off, y = (R.top + R.bottom - totalH) / 2 + off;
  int gx = x, gy = y, tx = x, ty = y;
  switch (Layout) {
    case blGlyphLeft: gy = y + (totalH - gh) / 2; tx = x + gw + spacing; ty = y + (totalH - ts.cy) / 2; break;
    case blGlyphRight: tx = x; ty = y + (totalH - ts.cy) / 2; gx = x + ts.cx + spacing; gy = y + (totalH - gh) / 2; break;
    case blGlyphTop: gx = x + (totalW - gw) / 2; tx = x + (totalW - ts.cx) / 2; ty = y + gh + spacing; break;
    case blGlyphBottom: tx = x + (totalW - ts.cx) / 2; gx = x + (totalW - gw) / 2; gy = y + ts.cy + spacing; break;
  }
  if (gw) {
    // Images side by side: up, disabled, pressed, down; a state without its image shows up,
    // except disabled, which greys the up image.
    win::RECT dest{gx, gy, gx + gw, gy + gh};
    // When the strip has no disabled image, the up image is greyed instead.
    if (State == bgsDisabled && NumGlyphs <= static_cast<int>(bgsDisabled))
      DrawGreyedGlyph(Canvas, dest, Glyph, win::RECT{0, 0, gw, gh});
    else {
      // A state beyond the strip's images uses image 0.
      int index = State < NumGlyphs ? static_cast<int>(State) : 0;
      Canvas->CopyRect(dest, Glyph->Canvas(), win::RECT{index * gw, 0, index * gw + gw, gh});
    }
  }
  if (!Caption.empty()) {
    // A clear brush keeps the face behind the text.
    Canvas->Brush()->SetStyle(bsClear);
    if (!Enabled) Canvas->Font()->SetColor(clGrayText);  // enabled captions keep the font's colour
    Canvas->TextOut(tx, ty, Caption);
  }
}

void TSpeedButton::Publish(TClassBuilder<TSpeedButton>& b) {
  b.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  b.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  b.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  b.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
  b.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  b.Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
  b.Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
  b.Property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(true);
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FWidth = 23;
  FHeight = 22;
  FControlStyle = {csCaptureMouse, csDoubleClicks};
}

TSpeedButton::~TSpeedButton() = default;

// Down in a group lets the other buttons of the group up; the group shares AllowAllUp.
void TSpeedButton::SetDown(bool Value) {
  // A button outside any group never stays down.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // A down button goes up only with AllowAllUp; otherwise the request is ignored.
  if (FDown && !Value && !FAllowAllUp) return;
  FDown = Value;
  if (Value) UpdateExclusive();
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  if (Value == 0) FDown = false;
  UpdateExclusive();
  Invalidate();
}

void TSpeedButton::UpdateExclusive() {
  // Only siblings under the same parent with the same group index count; they are let up only when
  // this button is down, but always take its AllowAllUp.
  if (FGroupIndex == 0 || !FParent) return;
  for (int i = 0; i < FParent->ControlCount(); ++i) {
    auto* s = dynamic_cast<TSpeedButton*>(FParent->Controls(i));
    if (!s || s == this || s->FGroupIndex != FGroupIndex) continue;
    if (FDown && s->FDown) {
      s->FDown = false;
      s->Invalidate();
    }
    s->FAllowAllUp = FAllowAllUp;
  }
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft && FEnabled) {
    FPressed = true;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Whether the press began here is read before it is cleared.
  bool pressed = FPressed;
  FPressed = false;
  Invalidate();
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // A click needs a left press that began on this button and a release inside its bounds.
  if (Button != mbLeft || !pressed || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  // An up button goes down; a down one goes up only with AllowAllUp, otherwise it stays down.
  if (FGroupIndex != 0) SetDown(!FDown || !FAllowAllUp ? true : false);
  Click();
}

void TSpeedButton::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) {
    FMouseInside = Message.Msg == CM_MOUSEENTER;
    // Only flat buttons change look under the mouse.
    if (FFlat) Invalidate();
  }
  TGraphicControl::Dispatch(Message);
}

void TSpeedButton::Paint() {
  TCanvas* c = Canvas();
  win::RECT r = ClientRect();
  // A transparent flat button leaves the background behind it unpainted.
  if (!FTransparent || !FFlat) {
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
  }
  bool sunk = FDown || FPressed;
  // A flat button shows its edge only when hovered while enabled, or when sunk.
  if (!FFlat || (FMouseInside && FEnabled) || sunk)
    win::DrawEdge(c->Handle(), &r, sunk ? (FFlat ? win::BDR_SUNKENOUTER : win::EDGE_SUNKEN) : (FFlat ? win::BDR_RAISEDINNER : win::EDGE_RAISED), win::BF_RECT);
  c->Font()->Assign(FFont.get());
  // Pressed wins over down and down over up; a disabled button that is down still shows the down
  // image.
  DrawButtonFace(c, r, FGlyph.get(), FNumGlyphs, FLayout, Caption(), FEnabled, sunk,
                 FPressed ? bgsPressed : FDown ? bgsDown : FEnabled ? bgsUp : bgsDisabled);
}

void TBitBtn::Publish(TClassBuilder<TBitBtn>& b) {
  b.Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph);
  b.Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
  b.Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  b.Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {}
TBitBtn::~TBitBtn() = default;

void TBitBtn::SetKind(TBitBtnKind Value) {
  FKind = Value;
  struct KindInfo {
    const char* Caption;
    TModalResult Result;
  };
  static const KindInfo kinds[] = {{"", mrNone},      {"OK", mrOk},       {"Cancel", mrCancel}, {"&Help", mrNone},
                                   {"&Yes", mrYes},   {"&No", mrNo},      {"&Close", mrNone},   {"Abort", mrAbort},
                                   {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll}};
  // A custom kind keeps caption, modal result, default and cancel as they are.
  if (Value == bkCustom) return;
  // The table is indexed by the kind's value.
  SetCaption(kinds[Value].Caption);
  SetModalResult(kinds[Value].Result);
  // OK and Yes make the default button, Cancel and No the cancel button; every other kind clears
  // both.
  SetDefault(Value == bkOK || Value == bkYes);
  SetCancel(Value == bkCancel || Value == bkNo);
}

void TBitBtn::Click() {
  // A close button closes its form.
  if (FKind == bkClose)
    if (TCustomForm* f = GetParentForm(this)) {
      // When a parent form is found the base click is skipped.
      f->Close();
      return;
    }
  TButton::Click();
}

void TBitBtn::Dispatch(TMessage& Message) {
  // Without a glyph the base button paints itself.
  if (Message.Msg == win::WM_PAINT && FGlyph && !FGlyph->Empty()) {
    PaintOwnWindow(Message, [this](win::HDC dc) {
      TControlCanvas canvas;
      canvas.SetHandle(dc);
      win::RECT r = ClientRect();
      canvas.Brush()->SetColor(FColor);
      canvas.FillRect(r);
      win::DrawFrameControl(dc, &r, win::DFC_BUTTON, win::DFCS_BUTTONPUSH | (FPressed ? win::DFCS_PUSHED : 0));
      canvas.Font()->Assign(FFont.get());
      DrawButtonFace(&canvas, r, FGlyph.get(), FNumGlyphs, FLayout, Caption(), FEnabled, FPressed,
                     !FEnabled ? bgsDisabled : FPressed ? bgsPressed : bgsUp);
      // The canvas lets go of the DC before the paint ends.
      canvas.SetHandle(nullptr);
    });
    return;
  }
  TButton::Dispatch(Message);
}
