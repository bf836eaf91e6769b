// The data-aware edit's look: its height, window style, areas, the text it paints itself
// when right-aligned or centred, and the flat border.
#include <algorithm>

#include "gridcontrols/DBCtrlsGx/DBEditPrivate.h"
#include "platform/controls/Messages.h"
#include "platform/graphics/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Utf8.h"

namespace {

// tmHeight of a font on the screen (the screen's default font without one).
int ScreenTextHeight(TFont* Font) {
  // The screen's device context gives a height even before the edit has a window. The guard
  // releases the context on every path out.
  win::HDC dc = win::GetDC(nullptr);
  auto release = AtScopeExit([dc] { win::ReleaseDC(nullptr, dc); });
  // Without a font, old is null, so the screen's current font is measured and nothing needs to be
  // selected back.
  win::HGDIOBJ old = Font ? win::SelectObject(dc, Font->Handle()) : nullptr;
  win::TEXTMETRIC tm{};
  win::GetTextMetrics(dc, &tm);
  if (old) win::SelectObject(dc, old);
  return tm.tmHeight;
}

// Alignment styles by [word wrap][right-to-left][alignment].
constexpr win::DWORD AlignmentStyles[2][2][3] = {
    {{win::ES_LEFT, win::ES_LEFT, win::ES_LEFT}, {win::ES_RIGHT, win::ES_RIGHT, win::ES_RIGHT}},
    {{win::ES_LEFT, win::ES_RIGHT, win::ES_CENTER}, {win::ES_RIGHT, win::ES_LEFT, win::ES_CENTER}},
};

void OffsetRect(win::RECT* R, int DX, int DY) {
  R->left += DX;
  R->right += DX;
  R->top += DY;
  R->bottom += DY;
}

// A negative DX or DY shrinks the rectangle, as the calls with -1 and -2 do.
void InflateRect(win::RECT* R, int DX, int DY) {
  R->left -= DX;
  R->right += DX;
  R->top -= DY;
  R->bottom += DY;
}

// The right and bottom edges are excluded, so an empty rectangle contains no point.
bool PtInRect(const win::RECT* R, const win::POINT& P) {
  return P.x >= R->left && P.x < R->right && P.y >= R->top && P.y < R->bottom;
}

}  // namespace

int TCustomDBEditGx::TState::FontHeight() { return ScreenTextHeight(G.Font()); }

// The border allowance is SM_CYBORDER times 6 or 8 with Ctl3D, and times 4 or 6 without it, the
// smaller factor being for a flat edit. For example, with SM_CYBORDER 1, a 13-pixel font and a
// non-flat 3D edit, the height is 8 + 13 = 21.
void TCustomDBEditGx::TState::FitHeightToFont() {
  int fontHeight = FontHeight();
  int k = G.Ctl3D() ? (FFlat ? 6 : 8) : (FFlat ? 4 : 6);
  int border = win::GetSystemMetrics(win::SM_CYBORDER) * k;
  int height = fontHeight;
  // Taller images replace the font height only when UseImageHeight is set. For example, 16-pixel
  // images with a 13-pixel font give 16.
  if (TCustomImageList* images = FImageSettings ? FImageSettings->Images() : nullptr)
    if (FImageSettings->UseImageHeight() && images->Height() > fontHeight) height = images->Height();
  G.SetHeight(border + height);
}

// Only an AutoSize edit with a single border gets a fixed height that follows its font; otherwise
// its height can be set freely.
void TCustomDBEditGx::TState::UpdateFixedHeight() {
  if (G.AutoSize() && G.BorderStyle() == bsSingle) {
    G.FControlStyle.Include(csFixedHeight);
    FitHeightToFont();
  } else {
    G.FControlStyle.Exclude(csFixedHeight);
  }
}

void TCustomDBEditGx::CreateParams(TCreateParams& Params) {
  TCustomMaskEdit::CreateParams(Params);
  // The text area set later with EM_SETRECTNP is processed only by multiline edit controls, so
  // multiline is requested whenever no password character is set.
  if (PasswordChar().empty()) Params.Style |= win::ES_MULTILINE;
  if (P->FWordWrap) Params.Style &= ~win::DWORD(win::ES_AUTOHSCROLL);
  // The inherited alignment bits are cleared first, so only the table entry decides the alignment.
  Params.Style &= ~win::DWORD(win::ES_RIGHT | win::ES_CENTER);
  // Alignment() is the last index. Without word wrap, the alignment is ignored and only reading
  // order counts. With word wrap, right-to-left swaps left and right, so taLeftJustify gives
  // ES_RIGHT while taCenter stays ES_CENTER.
  Params.Style |= AlignmentStyles[P->FWordWrap ? 1 : 0][UseRightToLeftAlignment() ? 1 : 0][Alignment()];
}

// The image area width must be set before ApplyTextArea, because TextAreaRect reads it. For
// example, images 16 wide with a Width of 0 give 16 + 4 = 20.
void TCustomDBEditGx::CreateWnd() {
  TCustomMaskEdit::CreateWnd();
  P->UpdateFixedHeight();
  P->BorderActive();
  P->RebuildButtonControls();
  P->RefreshButtonStates();
  P->FImageAreaWidth = 0;
  if (P->FImageSettings->Visible() && P->FImageSettings->Images())
    P->FImageAreaWidth = (P->FImageSettings->Width() > 0 ? P->FImageSettings->Width() : P->FImageSettings->Images()->Width()) + 4;
  P->ApplyTextArea();
}

// In this case PaintOwnText draws its own one-pixel frame, and the areas below are inset by that
// pixel.
bool TCustomDBEditGx::TState::IsBordered2D() const { return !G.Ctl3D() && G.BorderStyle() == bsSingle; }

// For example, with a client width of 100, buttons 18 wide and an image area of 20, a
// left-to-right edit gets {20, 0, 82, h}. A right-to-left edit puts the buttons on the left and
// the image on the right, giving {18, 0, 80, h}.
win::RECT TCustomDBEditGx::TextAreaRect() {
  int w = ClientWidth(), h = ClientHeight();
  bool rtl = UseRightToLeftAlignment();
  win::RECT r = rtl ? win::RECT{P->FButtons.Width(), 0, w, h} : win::RECT{0, 0, w - P->FButtons.Width(), h};
  if (P->FImageSettings->Visible() && P->FImageSettings->Images()) {
    if (rtl) r.right -= P->FImageAreaWidth;
    else r.left += P->FImageAreaWidth;
  }
  return r;
}

void TCustomDBEditGx::TState::ApplyTextArea() {
  // Without a window this does nothing; CreateWnd calls it again once the window exists.
  if (!G.HandleAllocated()) return;
  win::RECT r = G.TextAreaRect();
  G.Perform(win::EM_SETRECTNP, 0, reinterpret_cast<win::LPARAM>(&r));
  G.Perform(win::EM_SCROLLCARET, 0, 0);
}

win::RECT TCustomDBEditGx::TState::ButtonsRect() const {
  int w = G.ClientWidth(), h = G.ClientHeight();
  // For example, with a width of 100 and buttons 18 wide, the strip is {82, 0, 100, h}, and
  // right-to-left moves it by -82 to {0, 0, 18, h}.
  win::RECT r = IsBordered2D() ? win::RECT{w - FButtons.Width() - 1, 1, w - 1, h - 1} : win::RECT{w - FButtons.Width(), 0, w, h};
  if (G.UseRightToLeftAlignment()) OffsetRect(&r, FButtons.Width() - w, 0);
  return r;
}

win::RECT TCustomDBEditGx::TState::EditImageArea() const {
  int w = G.ClientWidth(), h = G.ClientHeight();
  win::RECT r{0, 0, FImageAreaWidth, h};
  // For example, with a width of 100 and an image area of 20, right-to-left moves the image to
  // {80, 0, 100, h}.
  if (G.UseRightToLeftAlignment()) OffsetRect(&r, w - FImageAreaWidth, 0);
  return r;
}

win::RECT TCustomDBEditGx::TState::PaintTextRect() const {
  int w = G.ClientWidth(), h = G.ClientHeight();
  // For example, with a width of 100, buttons 18 and an image of 20, the rectangle is {20, 0, 81,
  // h}. Right-to-left moves it by 18 - 20 = -2, to {18, 0, 79, h}.
  win::RECT r = IsBordered2D() ? win::RECT{FImageAreaWidth + 1, 1, w - FButtons.Width() - 2, h - 1}
                               : win::RECT{FImageAreaWidth, 0, w - FButtons.Width() - 1, h};
  if (G.UseRightToLeftAlignment()) OffsetRect(&r, FButtons.Width() - FImageAreaWidth, 0);
  return r;
}

bool TCustomDBEditGx::TState::PointInArea(const win::POINT& Point) const {
  win::RECT b = ButtonsRect(), i = EditImageArea();
  return (FButtons.Width() > 0 && PtInRect(&b, Point)) || (FImageAreaWidth > 0 && PtInRect(&i, Point));
}

win::POINT TCustomDBEditGx::TState::TextOffsets() {
  // The inset is 0 without a border, 1 with Ctl3D and 2 for a 2D single border. With Ctl3D and a
  // left margin of 3, the result is {4, 1}.
  int i = G.BorderStyle() == bsNone ? 0 : (G.Ctl3D() ? 1 : 2);
  int left = G.HandleAllocated() ? win::LOWORD(static_cast<win::DWORD>(G.Perform(win::EM_GETMARGINS, 0, 0))) : 0;
  return {i + left, i};
}

std::string TCustomDBEditGx::TState::TextForPainting() {
  // At design time without an active link, the component's name is painted. When painting a copy,
  // the field's display text is used with the edit's character case.
  if (G.ComponentState().Contains(csDesigning) && !FFieldLink->Active()) return G.Name();
  TField* f = FFieldLink->FirstField();
  if (G.FControlState.Contains(csPaintCopy) && f) {
    std::string t = f->DisplayText();
    if (G.CharCase() == ecUpperCase) return Utf8UpperCase(t);
    if (G.CharCase() == ecLowerCase) return Utf8LowerCase(t);
    return t;
  }
  return G.EditText();
}

void TCustomDBEditGx::PaintWindow(win::HDC DC) {
  if (P->FImageSettings->Visible() && P->FImageSettings->Images() && P->FImageSettings->ImageIndex() >= 0) {
    win::RECT r = P->EditImageArea();
    // The image is inset by 2 pixels horizontally and 1 vertically inside its area.
    InflateRect(&r, -2, -1);
    DrawImageInRect(DC, r, P->FImageSettings->Images(), false, P->FImageSettings->ImageIndex());
  }
  TAlignment a = Alignment();
  if (UseRightToLeftAlignment()) ChangeBiDiModeAlignment(a);
  // The edit paints itself natively only when it is left-aligned after the bidi change, focused or
  // wrapping, and is not painting a copy or an unlinked design-time view. In every other case it
  // paints its own text.
  bool plain = a == taLeftJustify || P->FHasFocus || P->FWordWrap;
  bool designingUnlinked = ComponentState().Contains(csDesigning) && !P->FFieldLink->Active();
  if (plain && !FControlState.Contains(csPaintCopy) && !designingUnlinked) {
    PaintEdit(DC);
    return;
  }
  P->PaintOwnText(DC);
}

void TCustomDBEditGx::TState::PaintOwnText(win::HDC DC) {
  if (!FPaintCanvas) {
    FPaintCanvas = std::make_unique<TControlCanvas>();
    FPaintCanvas->SetControl(&G);
  }
  // A null DC means the window's own DC is fetched. The guard then detaches the canvas and
  // releases only a DC fetched here.
  bool own = DC == nullptr;
  if (own) DC = win::GetDC(G.Handle());
  auto done = AtScopeExit([&] {
    FPaintCanvas->SetHandle(nullptr);
    if (own) win::ReleaseDC(G.FHandle, DC);
  });
  FPaintCanvas->SetHandle(DC);
  TCanvas* c = FPaintCanvas.get();
  win::RECT client = G.ClientRect();
  if (IsBordered2D()) {
    c->Brush()->SetColor(clWindowFrame);
    c->FrameRect(client);
    InflateRect(&client, -1, -1);
  }
  c->Brush()->SetColor(G.Color());
  c->Font()->Assign(G.Font());
  if (!G.Enabled()) c->Font()->SetColor(clGrayText);
  std::string text = TextForPainting();
  if (!G.PasswordChar().empty()) {
    std::string masked;
    // One password character is shown for each UTF-8 code point, not for each byte.
    for (std::size_t i = 0, n = Utf8Length(text); i < n; ++i) masked += G.PasswordChar();
    text = masked;
  }
  win::RECT r = PaintTextRect();
  win::POINT off = TextOffsets();
  int width = c->TextWidth(text);
  TAlignment a = G.Alignment();
  if (G.UseRightToLeftAlignment()) ChangeBiDiModeAlignment(a);
  int x = off.x;
  // For example, with r.right 81, a text width of 40 and off.x 4, the text starts at 37. Centred
  // between left 20 and right 81, it starts at 20 + (61 - 40) / 2 = 30.
  if (a == taRightJustify) x = r.right - width - off.x;
  else if (a == taCenter) x = r.left + (r.right - r.left - width) / 2;  // centred in the text area itself
  c->TextRect(r, x, off.y, text);
}

// Flat border.

void TCustomDBEditGx::TState::BorderActive() {
  // Skipped while loading. The state counts as changed only when it differs from the last one, so
  // repeated calls neither redraw nor refresh the buttons.
  if (G.ComponentState().Contains(csLoading)) return;
  bool active = G.ComponentState().Contains(csDesigning) || FHasFocus || FMouseOver || FAlwaysShowBorder ||
                (G.HandleAllocated() && win::GetFocus() == G.FHandle);
  if (active == FBorderIsActive) return;
  FBorderIsActive = active;
  if (G.Ctl3D() && G.BorderStyle() == bsSingle && FFlat) DrawFlatFrame(active);
  RefreshButtonStates();
}

void TCustomDBEditGx::TState::DrawFlatFrame(bool Active) {
  if (!(G.Ctl3D() && G.BorderStyle() == bsSingle && G.HandleAllocated())) return;
  // A window DC covers the non-client border. The rectangle is moved to the origin because drawing
  // on it uses window coordinates.
  win::HDC dc = win::GetWindowDC(G.FHandle);
  auto release = AtScopeExit([&] { win::ReleaseDC(G.FHandle, dc); });
  win::RECT r;
  win::GetWindowRect(G.FHandle, &r);
  OffsetRect(&r, -r.left, -r.top);
  // Active draws a sunken outer edge, inactive a button-face outline. The ring just inside is
  // always button face.
  if (Active) win::DrawEdge(dc, &r, win::BDR_SUNKENOUTER, win::BF_RECT);
  else win::FrameRect(dc, &r, win::GetSysColorBrush(win::COLOR_BTNFACE));
  InflateRect(&r, -1, -1);
  win::FrameRect(dc, &r, win::GetSysColorBrush(win::COLOR_BTNFACE));
}
