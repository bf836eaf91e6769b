// Painting of edit-button faces and check boxes through the bitmap cache; the sizes the
// button layouts use.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The key of a cached face: 15 bytes compared raw.
#pragma pack(push, 1)
struct TButtonBitmapKey {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::uint8_t DrawKind = bdkDropDown;
  std::uint8_t Flat = 0;
  std::uint8_t Pressed = 0;
  std::uint8_t Active = 0;
  std::uint8_t Enabled = 0;
  // 0 is the upper half and 1 the lower half of an up/down pair; every other face uses 0.
  std::uint8_t Part = 0;
  // Set only for check boxes, so other faces never differ by it.
  std::uint8_t CheckState = 0;
};
#pragma pack(pop)
// The cache compares keys with memcmp, so padding bytes would make equal keys differ. This checks
// there are none: two 4-byte sizes and seven single bytes.
static_assert(sizeof(TButtonBitmapKey) == 15);

// Visual styles are off on this platform: classic drawing only.
constexpr bool Themed = false;

// A positive D grows R on every side and a negative D shrinks it: D -1 turns {0,0,16,16} into
// {1,1,15,15}.
win::RECT Inflated(win::RECT R, int D) { return win::RECT{R.left - D, R.top - D, R.right + D, R.bottom + D}; }

// Creates a brush and deletes it again on each call, here and in FrameWith.
void FillWith(win::HDC DC, const win::RECT& R, win::COLORREF Color) {
  win::HBRUSH Brush = win::CreateSolidBrush(Color);
  win::FillRect(DC, &R, Brush);
  win::DeleteObject(Brush);
}

void FrameWith(win::HDC DC, const win::RECT& R, win::COLORREF Color) {
  win::HBRUSH Brush = win::CreateSolidBrush(Color);
  win::FrameRect(DC, &R, Brush);
  win::DeleteObject(Brush);
}


// Draws the symbol's squares with PATCOPY in one system colour, offset by (D, D).
template <class F>
void DrawSymbol(win::HDC DC, bool Enabled, F&& Squares) {
  // Each pass selects a system brush, lets Squares blit every rectangle, then puts the old brush
  // back. A disabled symbol takes two passes: highlight one pixel down and to the right, then
  // shadow in place, which gives an embossed look.
  auto Pass = [&](int SysColor, int D) {
    win::HGDIOBJ Old = win::SelectObject(DC, win::GetSysColorBrush(SysColor));
    Squares([&](int X, int Y, int W, int H) { win::PatBlt(DC, X + D, Y + D, W, H, win::PATCOPY); });
    win::SelectObject(DC, Old);
  };
  if (Enabled) {
    Pass(win::COLOR_BTNTEXT, 0);
  } else {
    Pass(win::COLOR_BTNHIGHLIGHT, 1);
    Pass(win::COLOR_BTNSHADOW, 0);
  }
}

// S is the square size and G the gap. For a face 16 wide, both are 2: the middle square starts at
// left+7 and the others 4 pixels either side. A pressed face shifts all of them by one pixel.
void DrawEllipsisSymbol(win::HDC DC, const win::RECT& F, bool Pressed, bool Enabled) {
  const int W = F.right - F.left, H = F.bottom - F.top, P = Pressed ? 1 : 0;
  const int S = W >= 8 ? 2 : 1, G = W >= 12 ? 2 : 1;
  const int X = F.left + W / 2 - S / 2 + P, Y = F.top + H / 2 - S / 2 + P;
  DrawSymbol(DC, Enabled, [&](auto Square) {
    Square(X - G - S, Y, S, S);
    Square(X, Y, S, S);
    Square(X + S + G, Y, S, S);
  });
}

// L is the bar length and T its thickness. For a 14 by 14 area that is not flat: M is 14, L is 8
// and T is 2, so the bar is 8 by 2 at (3,6). A plus adds a 2 by 8 bar at O = 3 to the right and
// above. L takes M's parity so the bar centres exactly. For a plus, L also takes T's parity so the
// bars cross at their centres.
void DrawPlusMinusSymbol(win::HDC DC, const win::RECT& F, bool Plus, bool Flat, bool Pressed, bool Enabled) {
  const int W = F.right - F.left, H = F.bottom - F.top, P = Pressed ? 1 : 0;
  const int M = std::min(W, H);
  int L = std::max(1, M * 4 / 7);
  const int T = std::max(1, L / 3);
  if (Flat) --L;
  if (L % 2 != M % 2) ++L;
  if (Plus && L % 2 != T % 2) L += M < 12 ? 1 : -1;
  const int X = F.left + (W - L) / 2 + P, Y = F.top + (H - T) / 2 + P;
  const int O = L / 2 - T / 2;
  DrawSymbol(DC, Enabled, [&](auto Square) {
    Square(X, Y, L, T);
    if (Plus) Square(X + O, Y - O, T, L);
  });
}

// Maps pushed, flat and disabled to their DrawFrameControl flags for the two scroll-arrow faces.
win::UINT ScrollStateFlags(bool Flat, bool Pressed, bool Enabled) {
  win::UINT F = 0;
  if (Pressed) F |= win::DFCS_PUSHED;
  if (Flat) F |= win::DFCS_FLAT;
  if (!Enabled) F |= win::DFCS_INACTIVE;
  return F;
}

// Flat classic faces are drawn larger than the bitmap, so the frame control's own 3-D border falls
// outside it: 2 pixels larger when inactive, 1 when active. When active, the clip keeps the outer
// pixel free for the thin edge drawn at the end, after the clip is released.
void DrawButtonFaceGx(win::HDC DC, const TButtonBitmapKey& K) {
  const bool Flat = K.Flat, Pressed = K.Pressed, Active = K.Active, Enabled = K.Enabled;
  const win::RECT Face{0, 0, K.Width, K.Height};
  win::RECT R = Face;
  std::unique_ptr<TClipRectGuard> Clip;
  if (Flat && !Themed) {
    R = Inflated(R, Active ? 1 : 2);
    if (Active) Clip = std::make_unique<TClipRectGuard>(DC, Inflated(Face, -1));
  }
  switch (K.DrawKind) {
    case bdkDropDown:
      win::DrawFrameControl(DC, &R, win::DFC_SCROLL, win::DFCS_SCROLLCOMBOBOX | ScrollStateFlags(Flat, Pressed, Enabled));
      break;
    case bdkUpDown:
      // Part picks the arrow: 0 gives the upper half's up arrow and 1 the lower half's down arrow.
      win::DrawFrameControl(DC, &R, win::DFC_SCROLL,
                            (K.Part == 0 ? win::DFCS_SCROLLUP : win::DFCS_SCROLLDOWN) |
                                ScrollStateFlags(Flat, Pressed, Enabled));
      break;
    // Ellipsis, plus and minus share this branch. A flat face is a filled rectangle with the
    // symbol one pixel in. A raised face has a 2-pixel edge, which turns sunken when pressed.
    default: {
      win::RECT F = R;
      if (Flat) {
        FillWith(DC, F, win::GetSysColor(win::COLOR_BTNFACE));
        F = Inflated(F, -1);
      } else {
        win::DrawEdge(DC, &F, Pressed ? win::EDGE_SUNKEN : win::EDGE_RAISED, win::BF_RECT | win::BF_MIDDLE);
        F = Inflated(F, -2);
        if (K.DrawKind != bdkEllipsis) FillWith(DC, F, win::GetSysColor(win::COLOR_BTNFACE));
      }
      if (K.DrawKind == bdkEllipsis)
        DrawEllipsisSymbol(DC, F, Pressed, Enabled);
      else
        DrawPlusMinusSymbol(DC, F, K.DrawKind == bdkPlus, Flat, Pressed, Enabled);
      break;
    }
  }
  if (Flat && Active && !Themed) {
    Clip.reset();
    win::RECT Ring = Face;
    win::DrawEdge(DC, &Ring, Pressed ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER, win::BF_RECT);
  }
}

// CheckState 2 adds the three-state flag to checked, which gives the grayed box. A flat box is
// drawn one pixel larger on every side and clipped one pixel inside, which drops the frame
// control's 3-D border. A 1-pixel frame takes its place: button face when active, shadow
// otherwise.
void DrawCheckBoxGx(win::HDC DC, const TButtonBitmapKey& K) {
  win::RECT R{0, 0, K.Width, K.Height};
  win::UINT State = win::DFCS_BUTTONCHECK;
  if (K.CheckState == 1) State |= win::DFCS_CHECKED;
  if (K.CheckState == 2) State |= win::DFCS_CHECKED | win::DFCS_BUTTON3STATE;
  if (!K.Enabled) State |= win::DFCS_INACTIVE;
  if (K.Pressed) State |= win::DFCS_PUSHED;
  if (!K.Flat) {
    win::DrawFrameControl(DC, &R, win::DFC_BUTTON, State);
    return;
  }
  {
    TClipRectGuard Clip(DC, Inflated(R, -1));
    win::RECT Outer = Inflated(R, 1);
    win::DrawFrameControl(DC, &Outer, win::DFC_BUTTON, State);
  }
  win::FrameRect(DC, &R, win::GetSysColorBrush(K.Active ? win::COLOR_BTNFACE : win::COLOR_BTNSHADOW));
}

// One bitmap per distinct key ever drawn; only Clear removes them.
class TButtonsBitmapCache {
public:
  ~TButtonsBitmapCache() { Clear(); }

  // A linear search over the whole packed key. Negative sizes become 0. A zero-size key still gets
  // an empty cached bitmap, so it is not drawn again. A draw kind past bdkMinus gets a bitmap with
  // nothing drawn.
  TBitmap* GetButtonBitmap(TButtonBitmapKey Key) {
    Key.Width = std::max(Key.Width, 0);
    Key.Height = std::max(Key.Height, 0);
    for (Entry& E : FEntries)
      if (std::memcmp(&E.Key, &Key, sizeof Key) == 0) return E.Bitmap.get();
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(Key.Width, Key.Height);
    if (Key.Width > 0 && Key.Height > 0) {
      win::HDC DC = Bitmap->Canvas()->Handle();
      if (Key.DrawKind == bdkCheckBox)
        DrawCheckBoxGx(DC, Key);
      else if (Key.DrawKind <= bdkMinus)
        DrawButtonFaceGx(DC, Key);
    }
    // Entries hold their bitmaps through unique_ptr, so a pointer returned earlier stays valid
    // while the vector grows, until Clear.
    FEntries.push_back(Entry{Key, std::move(Bitmap)});
    return FEntries.back().Bitmap.get();
  }

  void Clear() { FEntries.clear(); }

private:
  struct Entry {
    TButtonBitmapKey Key;
    std::unique_ptr<TBitmap> Bitmap;
  };
  std::vector<Entry> FEntries;
};

// The process-wide cache every button painting goes through.
TButtonsBitmapCache* EditButtonBitmapCache() {
  // The drawing layer is set up before the cache, so it outlives the cache's bitmaps.
  static const bool DrawingReady = win::GetStockObject(win::WHITE_BRUSH) != nullptr;
  (void)DrawingReady;
  // Built on the first call, which the unit's start-up object below makes. Its destructor frees
  // every bitmap at exit.
  static TButtonsBitmapCache Cache;
  return &Cache;
}

// Copies the cached face for the key onto R.
void PutFace(win::HDC DC, const win::RECT& R, TButtonBitmapKey Key) {
  // The key's size is always the target's size, so a face is drawn once per size. It is copied
  // 1:1, since StretchBlt gets equal source and destination sizes.
  Key.Width = R.right - R.left;
  Key.Height = R.bottom - R.top;
  TBitmap* Bitmap = EditButtonBitmapCache()->GetButtonBitmap(Key);
  // An empty rectangle draws nothing.
  if (Bitmap->Width() <= 0 || Bitmap->Height() <= 0) return;
  win::StretchBlt(DC, R.left, R.top, Bitmap->Width(), Bitmap->Height(), Bitmap->Canvas()->Handle(), 0, 0,
                  Bitmap->Width(), Bitmap->Height(), win::SRCCOPY);
}

}  // namespace

TClipRectGuard::TClipRectGuard(win::HDC DC, const win::RECT& R) : FDC(DC), FSaved(win::CreateRectRgn(0, 0, 0, 0)) {
  // GetClipRgn returns 1 only when DC had a clip region, and it copies that region into FSaved.
  // Otherwise there was no clip, and the destructor selects nullptr to remove it again.
  FHadClip = win::GetClipRgn(DC, FSaved) == 1;
  win::IntersectClipRect(DC, R.left, R.top, R.right, R.bottom);
}

TClipRectGuard::~TClipRectGuard() {
  // Selecting a region copies it into DC, so deleting FSaved afterwards leaves the restored clip
  // in place.
  win::SelectClipRgn(FDC, FHadClip ? FSaved : nullptr);
  win::DeleteObject(FSaved);
}

// Set by the unit's start-up object below. The check-box sizes stay 0 if the platform bitmap
// cannot be read.
int DefaultFlatButtonWidth = 0;
int DefaultCheckBoxWidth = 0;
int DefaultCheckBoxHeight = 0;

void ResetButtonBitmapCache() { EditButtonBitmapCache()->Clear(); }

// Check boxes are squared first: the longer side loses the difference, half from each end, with
// any odd pixel taken from the far end. A 20 by 15 rectangle loses 2 on the left and 3 on the
// right. A flat box is drawn one pixel in and then framed on the squared rectangle.
void DrawEditButtonGx(win::HDC DC, win::RECT Rect, TColor Color, TButtonDrawKind DrawKind, int PressedPart,
                      bool Flat, bool Active, bool Enabled, int CheckState) {
  TButtonBitmapKey Key;
  Key.DrawKind = DrawKind;
  Key.Flat = Flat;
  Key.Active = Active;
  Key.Enabled = Enabled;
  const win::COLORREF Surface = ColorToRGB(Color);
  if (DrawKind == bdkCheckBox) {
    win::RECT R = Rect;
    const int W = R.right - R.left, H = R.bottom - R.top;
    if (H > W) {
      const int D = H - W;
      R.top += D / 2;
      R.bottom -= D / 2 + D % 2;
    } else if (W > H) {
      const int D = W - H;
      R.left += D / 2;
      R.right -= D / 2 + D % 2;
    }
    if (Flat) R = Inflated(R, -1);
    Key.Pressed = PressedPart != 0;
    Key.CheckState = static_cast<std::uint8_t>(CheckState);
    PutFace(DC, R, Key);
    if (Flat) {
      R = Inflated(R, 1);
      if (Active)
        win::DrawEdge(DC, &R, win::BDR_SUNKENOUTER, win::BF_RECT);
      else
        FrameWith(DC, R, Surface);
    }
    return;
  }
  // Flat, not active and classic: the face moves one pixel in, and a frame in the surface colour
  // covers the ring around it.
  const bool FlatPlain = Flat && !Active && !Themed;
  win::RECT R = FlatPlain ? Inflated(Rect, -1) : Rect;
  // An up/down pair is two cached faces. At height 21, Upper covers rows 0 to 9 and Lower rows 11
  // to 20, and row 10 between them is filled with the surface colour. At an even height nothing
  // separates them unless flat and plain; in that case the line grows by a pixel each way.
  if (DrawKind == bdkUpDown) {
    R = Rect;
    const int H = R.bottom - R.top;
    win::RECT Upper{R.left, R.top, R.right, R.top + H / 2};
    win::RECT Lower{R.left, R.bottom - H / 2, R.right, R.bottom};
    if (FlatPlain) {
      Upper = Inflated(Upper, -1);
      Lower = Inflated(Lower, -1);
    }
    Key.Part = 0;
    // PressedPart 1 presses only the upper face and 2 only the lower, so each half has its own
    // cache entry.
    Key.Pressed = PressedPart == 1;
    PutFace(DC, Upper, Key);
    Key.Part = 1;
    Key.Pressed = PressedPart == 2;
    PutFace(DC, Lower, Key);
    if (FlatPlain) R = Inflated(R, -1);
    const bool Odd = (R.bottom - R.top) % 2 != 0;
    if (Odd || FlatPlain) {
      const int M = (R.top + R.bottom) / 2;
      win::RECT Line{R.left, M, R.right, Odd ? M + 1 : M};
      if (FlatPlain) {
        Line.top -= 1;
        Line.bottom += 1;
      }
      FillWith(DC, Line, Surface);
    }
  } else {
    Key.Pressed = PressedPart != 0;
    PutFace(DC, R, Key);
  }
  // Inflating the face by one puts the frame back on Rect's own edge.
  if (FlatPlain) FrameWith(DC, Inflated(R, 1), Surface);
}

int ComputeFlatButtonWidth() {
  win::HDC DC = win::GetDC(nullptr);
  win::TEXTMETRIC TM;
  win::GetTextMetrics(DC, &TM);
  win::ReleaseDC(nullptr, DC);
  return FlatButtonWidthFor(TM.tmHeight, win::GetSystemMetrics(win::SM_CXVSCROLL));
}

// Two thirds of the font height, rounded, then made odd. A 16-pixel font gives 10.67, rounded to
// 11, which stays. An 18-pixel font gives 12, made 11. The scroll-bar width caps the result.
int FlatButtonWidthFor(int FontHeight, int ScrollBarWidth) {
  int W = static_cast<int>(Round(FontHeight * 2.0 / 3.0));
  if (W % 2 == 0) --W;
  return std::min(W, ScrollBarWidth);
}

// Draws nothing when there is no list or the index is out of range. The image is centred: a 16 by
// 16 image in {0,0,20,18} lands at (2,1). A clip is set only when the image overflows Rect. The
// temporary canvas borrows DC and lets go of it before it is destroyed.
void DrawImageInRect(win::HDC DC, const win::RECT& Rect, TCustomImageList* ImageList, bool Selected, int Index) {
  if (!ImageList || Index < 0 || Index >= ImageList->Count()) return;
  const int W = ImageList->Width(), H = ImageList->Height();
  const int X = (Rect.left + Rect.right - W) / 2, Y = (Rect.top + Rect.bottom - H) / 2;
  TCanvas Canvas;
  Canvas.SetHandle(DC);
  auto Paint = [&] {
    ImageList->Draw(&Canvas, X, Y, Index, Selected ? dsSelected : dsNormal,
                    ImageList->ImageType() == itMask ? itMask : itImage, true);
  };
  if (X >= Rect.left && Y >= Rect.top && X + W <= Rect.right && Y + H <= Rect.bottom) {
    Paint();
  } else {
    TClipRectGuard Clip(DC, Rect);
    Paint();
  }
  Canvas.SetHandle(nullptr);
}

namespace {
// The unit's start-up: the flat button width and the platform's check-box size.
struct TEditButtonsUnit {
  // The check-box bitmap is split into four columns and three rows, one box each. Calling
  // EditButtonBitmapCache at the end builds the cache during start-up.
  TEditButtonsUnit() {
    DefaultFlatButtonWidth = ComputeFlatButtonWidth();
    win::HBITMAP Boxes = win::LoadBitmap(nullptr, win::OBM_CHECKBOXES);
    win::BITMAP BM;
    if (Boxes && win::GetObject(Boxes, sizeof BM, &BM)) {
      DefaultCheckBoxWidth = BM.bmWidth / 4;
      DefaultCheckBoxHeight = BM.bmHeight / 3;
    }
    if (Boxes) win::DeleteObject(Boxes);
    EditButtonBitmapCache();
  }
} EditButtonsUnit;
}  // namespace
