/*
 * Implements the font, pen and brush wrappers over the GDI layer. Each object keeps its attributes
 * in plain fields and builds a GDI handle from them only when Handle() is called, caching it
 * afterwards. Setters that alter something baked into the handle call the class's own Changed(),
 * which frees the cached handle and then fires OnChange, so the next Handle() call rebuilds it.
 * Attributes outside the handle (font colour, pen mode) fire OnChange through the base Changed()
 * and keep the handle. SetHandle reads a handle's logical description back into the fields, and
 * Publish registers each class's streamed properties.
 */
#include "platform/graphics/GraphicsObjects.h"

#include <cmath>
#include <cstring>

#include "platform/rtl/SysUtils.h"

using namespace win;

// The sender passed to the listener is the graphics object itself; the subclass overrides free
// their cached handle before reaching here.
void TGraphicsObject::Changed() { FOnChange(this); }

// ---- TFont ----

TFont::TFont() = default;
// Going through FreeHandle means a handle taken in by SetHandle is not deleted when the font is
// destroyed.
TFont::~TFont() { FreeHandle(); }

void TFont::FreeHandle() {
  // Only a handle this font created is deleted; a borrowed one belongs to the caller. The field is
  // cleared either way, so the next Handle() call creates a fresh owned font.
  if (FHandle && FOwnsHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TFont::Changed() {
  // Dropping the handle before notifying means a listener that calls Handle() gets a font built
  // from the new attributes.
  FreeHandle();
  TGraphicsObject::Changed();
}

// Bold maps to the bold weight and the other three styles to their flags. The orientation fills
// both escapement and orientation, and the pitch picks the matching pitch bits.
LOGFONT TFont::LogFont() const {
  LOGFONT lf;
  lf.lfHeight = FHeight;
  lf.lfEscapement = lf.lfOrientation = FOrientation;
  lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = FStyle.Contains(fsItalic);
  lf.lfUnderline = FStyle.Contains(fsUnderline);
  lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
  lf.lfCharSet = FCharset;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = FPitch == fpVariable ? VARIABLE_PITCH : FPitch == fpFixed ? FIXED_PITCH : DEFAULT_PITCH;
  // "Default" is the system's default face.
  SetFaceName(lf, SameText(FName, "Default") ? "MS Sans Serif" : FName);
  return lf;
}

// The font is created on first use and cached until Changed or SetHandle drops it; a handle made
// here is owned, so FreeHandle will delete it.
HFONT TFont::Handle() {
  if (!FHandle) {
    FHandle = CreateFontIndirect(LogFont());
    FOwnsHandle = true;
  }
  return FHandle;
}

void TFont::SetHandle(HFONT Value) {
  LOGFONT lf;
  // A null handle, or one whose object does not fill a whole LOGFONT, leaves the font untouched
  // and fires no event.
  if (!Value || GetObject(Value, sizeof lf, &lf) != int(sizeof lf)) return;
  // The angle stays the font's own: the next change makes an upright font again.
  FName = lf.lfFaceName;
  FHeight = lf.lfHeight;
  TFontStyles s;
  // Any weight at or above the bold weight counts as bold; lighter heavy weights read back as
  // normal.
  if (lf.lfWeight >= FW_BOLD) s += fsBold;
  if (lf.lfItalic) s += fsItalic;
  if (lf.lfUnderline) s += fsUnderline;
  if (lf.lfStrikeOut) s += fsStrikeOut;
  FStyle = s;
  FCharset = lf.lfCharSet;
  // Only the low two bits of lfPitchAndFamily hold the pitch, so the family bits are dropped; any
  // other pitch value becomes fpDefault.
  int pitch = lf.lfPitchAndFamily & 0x3;
  FPitch = pitch == VARIABLE_PITCH ? fpVariable : pitch == FIXED_PITCH ? fpFixed : fpDefault;
  // Freeing first deletes an owned handle from before instead of leaking it, while Value itself is
  // never deleted because ownership is cleared next.
  FreeHandle();
  // The caller keeps the handle it gave; this font uses it until the next change.
  FHandle = Value;
  FOwnsHandle = false;
  // The base Changed is called because TFont::Changed would free the borrowed handle just stored.
  TGraphicsObject::Changed();
}

void TFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TFont*>(Source)) {
    // Assigning a font to itself returns at once, so no change event fires.
    if (f == this) return;
    FName = f->FName;
    // The height is rescaled from the source's pixels per inch to this font's, keeping the point
    // size: -16 at 96 copied into a font at 120 gives MulDiv(-16, 120, 96) = -20. PixelsPerInch
    // itself is not copied.
    FHeight = MulDiv(f->FHeight, FPixelsPerInch, f->FPixelsPerInch);
    FStyle = f->FStyle;
    FColor = f->FColor;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    FOrientation = f->FOrientation;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

bool TFont::Holds(const TFont& Source, const std::string* Name) const {
  // A borrowed handle makes the answer false, because Assign would replace it with an owned one.
  // Otherwise each field is compared with what Assign would copy, the height rescaled the same
  // way.
  return (FOwnsHandle || !FHandle) && FName == (Name ? *Name : Source.FName) &&
         FHeight == MulDiv(Source.FHeight, FPixelsPerInch, Source.FPixelsPerInch) && FStyle == Source.FStyle &&
         FColor == Source.FColor && FCharset == Source.FCharset && FPitch == Source.FPitch &&
         FOrientation == Source.FOrientation;
}

void TFont::SetName(const std::string& Value) {
  // An empty name is ignored and keeps the current face.
  if (Value.empty() || Value == FName) return;
  FName = Value;
  Changed();
}
void TFont::SetHeight(int Value) {
  // Setting a borrowed handle's height again makes the font's own handle.
  if (Value == FHeight && FOwnsHandle) return;
  FHeight = Value;
  Changed();
}
// With height -11 at 96 pixels per inch, -MulDiv(-11, 72, 96) gives 8 points (8.25 rounded).
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }
// Size 10 at 96 pixels per inch gives height -13 (13.33 rounded); reading Size back gives 10 again
// (9.75 rounded).
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }
void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}
void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  // The colour is not part of the handle.
  TGraphicsObject::Changed();
}
void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}
void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}
void TFont::SetOrientation(int Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  Changed();
}

// Heights are compared directly, without the pixels-per-inch rescaling that Holds uses, and
// PixelsPerInch itself is not compared.
bool TFont::operator==(const TFont& o) const {
  // The name last, and as it is before its case is folded: columns compare their fonts
  // with the grid's for every cell they draw.
  return FHeight == o.FHeight && FStyle == o.FStyle && FColor == o.FColor && FCharset == o.FCharset &&
         FPitch == o.FPitch && FOrientation == o.FOrientation && (FName == o.FName || SameText(FName, o.FName));
}

// Size is published but not stored, so streams carry only Height. Charset is exposed as an int and
// converted in both directions.
void TFont::Publish(TClassBuilder<TFont>& b) {
  b.Property("Charset", [](TFont* f) { return int(f->Charset()); },
             [](TFont* f, int v) { f->SetCharset(TFontCharset(v)); });
  b.Property("Color", &TFont::Color, &TFont::SetColor).Idents(ColorIdents());
  b.Property("Height", &TFont::Height, &TFont::SetHeight);
  b.Property("Name", [](TFont* f) { return f->Name(); }, &TFont::SetName);
  b.Property("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
  b.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  b.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  b.Property("Style", &TFont::Style, &TFont::SetStyle).Default(TFontStyles{});
}

// ---- TPen ----

int PenModeToRop2(TPenMode Mode) {
  // The table is indexed by the TPenMode value, so its entries must stay in the enum's declaration
  // order.
  static const int rops[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,         R2_COPYPEN,
                             R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN,
                             R2_MERGEPEN,    R2_NOTMERGEPEN, R2_MASKPEN,    R2_NOTMASKPEN,  R2_XORPEN,
                             R2_NOTXORPEN};
  int i = int(Mode);
  // Values outside the sixteen modes fall back to the copy-pen operation.
  return i >= 0 && i < 16 ? rops[i] : R2_COPYPEN;
}

TPen::~TPen() { FreeHandle(); }
void TPen::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}
void TPen::Changed() {
  FreeHandle();
  TGraphicsObject::Changed();
}
HPEN TPen::Handle() {
  if (!FHandle) {
    // Indexed by TPenStyle in declaration order; psClear becomes the null pen style.
    static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    FHandle = CreatePen(styles[int(FStyle)], FWidth, ColorToRGB(FColor));
  }
  return FHandle;
}
void TPen::SetHandle(HPEN Value) {
  LOGPEN lp;
  if (!Value || GetObject(Value, sizeof lp, &lp) != int(sizeof lp)) return;
  // Only the attributes are read back. Changed() then drops any cached pen, so Handle() later
  // creates a new pen and Value stays with the caller. The width comes from the x member of
  // lopnWidth.
  FColor = TColor(lp.lopnColor);
  FWidth = lp.lopnWidth.x;
  UINT s = lp.lopnStyle & PS_STYLE_MASK;
  // PS_NULL is tested first and becomes psClear. Other styles up to the inside-frame one are cast
  // by value, which depends on both lists sharing their order. Anything larger becomes psSolid.
  FStyle = s == PS_NULL ? psClear : s <= PS_INSIDEFRAME ? TPenStyle(s) : psSolid;
  Changed();
}
void TPen::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPen*>(Source)) {
    if (p == this) return;
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}
void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}
void TPen::SetWidth(int Value) {
  // Negative widths are ignored.
  if (Value < 0 || Value == FWidth) return;
  FWidth = Value;
  Changed();
}
void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}
void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value;
  // The raster mode is not part of the pen handle, so the cached pen is kept.
  TGraphicsObject::Changed();
}
void TPen::Publish(TClassBuilder<TPen>& b) {
  b.Property("Color", &TPen::Color, &TPen::SetColor).Default(clBlack).Idents(ColorIdents());
  b.Property("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
  b.Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
  b.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

// ---- TBrush ----

TBrush::~TBrush() { FreeHandle(); }
void TBrush::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}
void TBrush::Changed() {
  FreeHandle();
  TGraphicsObject::Changed();
}
HBRUSH TBrush::Handle() {
  if (!FHandle) {
    LOGBRUSH lb;
    lb.lbColor = ColorToRGB(FColor);
    switch (FStyle) {
      case bsSolid: lb.lbStyle = BS_SOLID; break;
      case bsClear: lb.lbStyle = BS_NULL; break;
      default:
        lb.lbStyle = BS_HATCHED;
        // The hatch index is the style's offset from bsHorizontal: bsHorizontal gives 0 and
        // bsDiagCross gives 5.
        lb.lbHatch = std::uintptr_t(int(FStyle) - int(bsHorizontal));
        break;
    }
    FHandle = CreateBrushIndirect(lb);
  }
  return FHandle;
}
void TBrush::SetHandle(HBRUSH Value) {
  LOGBRUSH lb;
  if (!Value || GetObject(Value, sizeof lb, &lb) != int(sizeof lb)) return;
  FColor = TColor(lb.lbColor);
  // This reverses the mapping in Handle(); any brush style other than null or hatched reads back
  // as bsSolid.
  FStyle = lb.lbStyle == BS_NULL ? bsClear : lb.lbStyle == BS_HATCHED ? TBrushStyle(int(bsHorizontal) + int(lb.lbHatch)) : bsSolid;
  Changed();
}
void TBrush::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBrush*>(Source)) {
    if (b == this) return;
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}
void TBrush::SetColor(TColor Value) {
  // The early return is skipped for a clear brush, so setting its unchanged colour again turns it
  // solid.
  if (Value == FColor && FStyle != bsClear) return;
  FColor = Value;
  // clNone makes the brush clear; any other colour makes a clear brush solid.
  if (Value == clNone) FStyle = bsClear;
  else if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}
void TBrush::Publish(TClassBuilder<TBrush>& b) {
  // The brush defaults to solid white, and the colour can be streamed by identifier.
  b.Property("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite).Idents(ColorIdents());
  b.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}
