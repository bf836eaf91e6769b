// Text output and measurement: metrics, extents, TextOut, ExtTextOut and glyph rendering.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/gdi/GdiInternal.h"
#include "platform/graphics/gdi/TextLayout.h"
#include "platform/rtl/Utf8.h"

namespace win::gdi {

// Builds the selected font's LOGFONT in device units. With no font object found it uses an empty
// record named "System". Height and width are multiplied by the absolute scale factors and
// rounded.
LOGFONT DeviceFont(const DCObj& dc) {
  FontObj* f = FindFont(dc.st.font);
  LOGFONT lf = f ? f->lf : LOGFONT{};
  if (!f) SetFaceName(lf, "System");
  double sy = std::fabs(ScaleY(dc)), sx = std::fabs(ScaleX(dc));
  if (sy != 1) lf.lfHeight = LONG(std::lround(lf.lfHeight * sy));
  if (sx != 1) lf.lfWidth = LONG(std::lround(lf.lfWidth * sx));
  // Rounding can turn a small nonzero height into zero, which a LOGFONT reads differently. The
  // sign is kept with magnitude 1 instead: -3 at scale 0.1 gives lround(-0.3) = 0, so the height
  // becomes -1.
  if (f && f->lf.lfHeight != 0 && lf.lfHeight == 0) lf.lfHeight = f->lf.lfHeight < 0 ? -1 : 1;
  return lf;
}

// The font is resolved again from the device LOGFONT on every call, so it follows any font or
// mapping change made since the last call.
std::shared_ptr<ResolvedFont> CurrentFont(const DCObj& dc) { return ResolveFont(DeviceFont(dc)); }

// Inter-character spacing in device pixels: a charExtra of 2 at a horizontal scale of 1.5 gives
// lround(3.0) = 3.
int DeviceExtra(const DCObj& dc) { return int(std::lround(dc.st.charExtra * std::fabs(ScaleX(dc)))); }

// A null text gives an empty view whatever the count.
std::string_view Bytes(const char* text, int count) {
  if (!text) return {};
  // A negative count means the text runs up to its NUL terminator.
  if (count < 0) return std::string_view(text);
  // Exactly count bytes, less a character cut off at the end.
  std::string_view s(text, size_t(count));
  return s.substr(0, Utf8CompleteLength(s));
}

namespace {
// COLORREF channels are 0–255, while cairo takes 0.0–1.0 per channel.
void SetColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Whether a text draws only glyphs and their ink keeps a pixel inside the text's clip
// rectangle, so that the clip would cut nothing away (and a PDF need not carry it).
bool InkInside(const ResolvedFont& font, const std::vector<cairo_glyph_t> (&runs)[FaceCount], const DrawOp& op,
               POINT origin) {
  // Opaque mode without ETO_OPAQUE paints a background box around the text. That box is not glyph
  // ink, so the clip could cut it.
  const bool background = op.bkMode == OPAQUE && !(op.flags & ETO_OPAQUE);
  // Rotation, underline, strikeout and the prefix underline draw outside the measured glyph
  // extents, so any of them forces the clip.
  if (background || op.font.lfEscapement != 0 || op.font.lfUnderline || op.font.lfStrikeOut || op.prefixChar >= 0)
    return false;
  for (int face = 0; face < FaceCount; ++face) {
    if (runs[face].empty()) continue;
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(font.scaled[face], runs[face].data(), int(runs[face].size()), &e);
    // If cairo could not measure the glyphs, the answer is false and the clip is kept.
    if (cairo_scaled_font_status(font.scaled[face]) != CAIRO_STATUS_SUCCESS) return false;
    // Runs with no ink, such as spaces only, cannot reach the clip edge.
    if (e.width <= 0 || e.height <= 0) continue;
    const double left = origin.x + e.x_bearing, top = origin.y + e.y_bearing;
    // One pixel of margin on every side. With clip.left 10, origin.x 10 and x_bearing 0.5, left -
    // 1 = 9.5 < 10, so the clip is kept.
    if (left - 1 < op.clip.left || top - 1 < op.clip.top || left + e.width + 1 > op.clip.right ||
        top + e.height + 1 > op.clip.bottom)
      return false;
  }
  return true;
}
}  // namespace

// Lays out the run and, when advances are given, repositions it. It then splits the glyphs into
// one run per font face and clips only if ink could leave the clip. Finally it paints the
// background box, the glyphs, and all decorations in one fill.
void RenderText(DCObj&, cairo_t* cr, const DrawOp& op) {
  auto font = ResolveFont(op.font);
  std::vector<LaidGlyph> glyphs = LayoutRun(*font, op.text, op.charExtra);
  if (!op.dx.empty()) {
    // The advances given are per character: a cluster advances by those of its characters.
    int x = 0, clusterX = 0;
    size_t k = 0;
    for (LaidGlyph& g : glyphs) {
      if (g.chars > 0) {
        clusterX = x;
        // Once dx runs out, a cluster keeps its own advance. Otherwise it starts from 0 and sums
        // the dx of its characters: a 2-character cluster with dx {5, 6} advances 11.
        int adv = k < op.dx.size() ? 0 : g.advance;
        for (int j = 0; j < g.chars && k < op.dx.size(); ++j, ++k) adv += op.dx[k];
        g.advance = adv;
        x += adv;
      }
      // Glyphs with chars == 0 belong to the preceding cluster and share its x. Their own dx/dy
      // offsets place them within it.
      g.x = clusterX;
    }
  }
  int width = LaidWidth(glyphs);
  const TEXTMETRIC& tm = font->tm;
  // Escapement is in tenths of a degree: 900 becomes π/2.
  double angle = op.font.lfEscapement / 10.0 * M_PI / 180.0;
  // Without an explicit point, the baseline sits one ascent below the rectangle's top.
  POINT o = op.points.empty() ? POINT{op.rect.left, op.rect.top + tm.tmAscent} : op.points[0];
  // The glyphs of each face, from the text's origin.
  static thread_local std::vector<cairo_glyph_t> runs[FaceCount];
  // The thread-local runs are reused across calls, so each is cleared first. Faces without a
  // scaled font stay empty, and glyph index 0 is left out.
  for (int face = 0; face < FaceCount; ++face) {
    runs[face].clear();
    if (!font->scaled[face]) continue;
    for (const LaidGlyph& g : glyphs)
      if (g.face == face && g.glyph != 0) runs[face].push_back(cairo_glyph_t{g.glyph, g.x + g.dx, g.dy});
  }
  if (op.clipped && !InkInside(*font, runs, op, o)) {
    cairo_rectangle(cr, op.clip.left, op.clip.top, op.clip.right - op.clip.left, op.clip.bottom - op.clip.top);
    cairo_clip(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, o.x, o.y);
  // The y axis points down, so a counter-clockwise escapement needs a negative cairo rotation.
  if (angle != 0) cairo_rotate(cr, -angle);
  // ExtTextOut's opaque rectangle was filled already with the same colour.
  if (op.bkMode == OPAQUE && !(op.flags & ETO_OPAQUE)) {
    // The box spans from one ascent above the baseline for tmHeight, across the whole laid width.
    cairo_rectangle(cr, 0, -tm.tmAscent, width, tm.tmHeight);
    SetColor(cr, op.bkColor);
    cairo_fill(cr);
  }
  SetColor(cr, op.color);
  for (int face = 0; face < FaceCount; ++face) {
    if (runs[face].empty()) continue;
    cairo_set_scaled_font(cr, font->scaled[face]);
    cairo_show_glyphs(cr, runs[face].data(), int(runs[face].size()));
  }
  double thick = font->underlineSize;
  // The underline lies underlinePos below the baseline. The strikeout is drawn above the baseline
  // by negating strikePos.
  if (op.font.lfUnderline) cairo_rectangle(cr, 0, std::round(font->underlinePos), width, thick);
  if (op.font.lfStrikeOut) cairo_rectangle(cr, 0, -std::round(font->strikePos), width, thick);
  // The prefix underline goes under the cluster whose first byte is at prefixChar, as wide as that
  // cluster's advance.
  if (op.prefixChar >= 0)
    for (const LaidGlyph& g : glyphs)
      if (int(g.byteOffset) == op.prefixChar && g.chars > 0)
        cairo_rectangle(cr, g.x, std::round(font->underlinePos), g.advance, thick);
  // One fill in the text colour paints all the decoration rectangles added above.
  cairo_fill(cr);
  cairo_restore(cr);
}

// Emits one run of text with its left end at device x and its baseline at device y.
void EmitTextRun(DCObj& dc, std::string_view text, int x, int baseline, const ResolvedFont& font, int extra,
                 UINT flags, const RECT* clip, int prefixChar, const std::vector<int>* dx, UINT format,
                 int knownWidth) {
  // Queues a text operation rather than drawing. RenderText later reads the same fields back.
  DrawOp op = NewOp(dc, DrawKind::Text);
  op.text = std::string(text);
  op.font = font.lf;
  op.charExtra = extra;
  op.flags = flags;
  op.format = format;
  op.prefixChar = prefixChar;
  if (dx) op.dx = *dx;
  int width = 0;
  // The width comes from the caller when known, else from the sum of dx, else from measuring the
  // run.
  if (knownWidth >= 0) {
    width = knownWidth;
  } else if (dx && !dx->empty()) {
    for (int d : *dx) width += d;
  } else {
    width = RunWidth(const_cast<ResolvedFont&>(font), text, extra);
  }
  op.points = {POINT{x, baseline}};
  double angle = font.lf.lfEscapement / 10.0 * M_PI / 180.0;
  if (angle == 0) {
    // Unrotated, the bounds run from one ascent above the baseline to one descent below it.
    op.rect = RECT{x, baseline - font.tm.tmAscent, x + width, baseline + font.tm.tmDescent};
  } else {
    // The box around the rotated text.
    double c = std::cos(angle), s = -std::sin(angle);
    double xs[4], ys[4];
    double lx[4] = {0, double(width), double(width), 0}, ly[4] = {double(-font.tm.tmAscent), double(-font.tm.tmAscent),
                                                              double(font.tm.tmDescent), double(font.tm.tmDescent)};
    for (int i = 0; i < 4; ++i) {
      xs[i] = x + lx[i] * c - ly[i] * s;
      ys[i] = baseline + lx[i] * s + ly[i] * c;
    }
    // floor and ceil make the integer box cover fractional corners.
    op.rect = RECT{LONG(std::floor(*std::min_element(xs, xs + 4))), LONG(std::floor(*std::min_element(ys, ys + 4))),
                   LONG(std::ceil(*std::max_element(xs, xs + 4))), LONG(std::ceil(*std::max_element(ys, ys + 4)))};
  }
  if (clip) {
    op.clipped = true;
    op.clip = *clip;
  }
  Emit(dc, std::move(op));
}

}  // namespace win::gdi

namespace win {
using namespace gdi;

// Metrics come from the device-unit font and are divided back by the scale. A 24-pixel height at
// sy 2 reports 12.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  DCObj* dc = FindDC(hdc);
  if (!dc || !tm) return FALSE;
  auto f = CurrentFont(*dc);
  *tm = f->tm;
  double sy = std::fabs(ScaleY(*dc)), sx = std::fabs(ScaleX(*dc));
  if (sy != 1 && sy > 0) {
    // Back to logical units.
    auto back = [&](LONG v, double s) { return LONG(std::lround(v / s)); };
    tm->tmHeight = back(tm->tmHeight, sy);
    tm->tmAscent = back(tm->tmAscent, sy);
    tm->tmDescent = back(tm->tmDescent, sy);
    tm->tmInternalLeading = back(tm->tmInternalLeading, sy);
    tm->tmExternalLeading = back(tm->tmExternalLeading, sy);
    if (sx > 0) {
      tm->tmAveCharWidth = back(tm->tmAveCharWidth, sx);
      tm->tmMaxCharWidth = back(tm->tmMaxCharWidth, sx);
    }
  }
  return TRUE;
}

UINT GetOutlineTextMetrics(HDC hdc, UINT size, OUTLINETEXTMETRIC* otm) {
  DCObj* dc = FindDC(hdc);
  if (!dc) return 0;
  // A null buffer asks for the size needed; a smaller buffer gets 0.
  if (!otm) return sizeof(OUTLINETEXTMETRIC);
  if (size < sizeof(OUTLINETEXTMETRIC)) return 0;
  auto f = CurrentFont(*dc);
  *otm = f->otm;
  // The embedded TEXTMETRIC is replaced with the logical-unit values.
  GetTextMetrics(hdc, &otm->otmTextMetrics);
  return sizeof(OUTLINETEXTMETRIC);
}

BOOL GetTextExtentPoint32(HDC hdc, const char* text, int count, SIZE* size) {
  DCObj* dc = FindDC(hdc);
  // Unlike Bytes, a negative count fails here.
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  auto f = CurrentFont(*dc);
  std::string_view s = Bytes(text, count);
  int w = RunWidth(*f, s, DeviceExtra(*dc));
  double sx = std::fabs(ScaleX(*dc)), sy = std::fabs(ScaleY(*dc));
  // The run is measured in device pixels and converted back: 30 pixels at sx 1.5 give 20.
  size->cx = LONG(std::lround(w / (sx > 0 ? sx : 1)));
  size->cy = LONG(std::lround(f->tm.tmHeight / (sy > 0 ? sy : 1)));
  return TRUE;
}

BOOL GetTextExtentPoint(HDC hdc, const char* text, int count, SIZE* size) {
  return GetTextExtentPoint32(hdc, text, count, size);
}

int GetTextFace(HDC hdc, int count, char* out) {
  DCObj* dc = FindDC(hdc);
  if (!dc) return 0;
  LOGFONT lf = DeviceFont(*dc);
  int n = int(std::strlen(lf.lfFaceName));
  // With no buffer, the length including the terminator is returned.
  if (!out) return n + 1;
  if (count <= 0) return 0;
  // At most count - 1 bytes are copied, trimmed to whole UTF-8 characters. "Arial" with count 4
  // yields "Ari" and returns 3.
  std::string_view name = Bytes(lf.lfFaceName, std::min(n, count - 1));
  std::memcpy(out, name.data(), name.size());
  out[name.size()] = 0;
  return int(name.size());
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* r, const char* text, UINT count, const int* dx) {
  DCObj* dc = FindDC(hdc);
  if (!dc || (!text && count > 0)) return FALSE;
  std::string_view s = Bytes(text, int(count));
  RECT devRect{};
  if (r) devRect = ToDeviceRect(*dc, *r);
  // The opaque rectangle becomes its own fill in the background colour, emitted before the text.
  // Empty text still gets it.
  if (r && (options & ETO_OPAQUE)) {
    DrawOp fill = NewOp(*dc, DrawKind::Fill);
    fill.rect = devRect;
    fill.rop = PATCOPY;
    fill.color = dc->st.bkColor;
    fill.brushStyle = BS_SOLID;
    if (options & ETO_CLIPPED) {
      // Only the part inside the clip region shows anyway.
    }
    if (!RectEmpty(devRect)) Emit(*dc, std::move(fill));
  }
  if (s.empty()) return TRUE;
  auto f = CurrentFont(*dc);
  int extra = DeviceExtra(*dc);
  std::vector<int> devDx;
  if (dx) {
    // dx holds one logical advance per UTF-8 character, scaled here to device pixels.
    size_t chars = Utf8Length(s);
    double sx = std::fabs(ScaleX(*dc));
    for (size_t i = 0; i < chars; ++i) devDx.push_back(int(std::lround(dx[i] * sx)));
  }
  int width = 0;
  if (dx) for (int d : devDx) width += d;
  else width = RunWidth(*f, s, extra);
  UINT align = dc->st.align;
  POINT ref = (align & TA_UPDATECP) ? dc->st.cur : POINT{x, y};
  POINT p = ToDevice(*dc, ref.x, ref.y);
  UINT h = align & (TA_LEFT | TA_RIGHT | TA_CENTER);
  // A mirrored x axis swaps left and right alignment.
  if (ScaleX(*dc) < 0 && h != TA_CENTER) h = h == TA_RIGHT ? TA_LEFT : TA_RIGHT;
  // A 40-pixel run centred starts 20 pixels left of the reference point.
  int offX = h == TA_CENTER ? -width / 2 : h == TA_RIGHT ? -width : 0;
  UINT v = align & (TA_TOP | TA_BOTTOM | TA_BASELINE);
  // Top alignment moves the baseline down one ascent; bottom alignment moves it up one descent.
  int offY = v == TA_BASELINE ? 0 : v == TA_BOTTOM ? -f->tm.tmDescent : f->tm.tmAscent;
  // Offsets follow the text's direction when it is rotated.
  double angle = f->lf.lfEscapement / 10.0 * M_PI / 180.0;
  double c = std::cos(angle), sn = -std::sin(angle);
  // The alignment offset is rotated with the text, using the same sign as EmitTextRun.
  int ox = int(std::lround(p.x + offX * c - offY * sn));
  int oy = int(std::lround(p.y + offX * sn + offY * c));
  EmitTextRun(*dc, s, ox, oy, *f, extra, options, (r && (options & ETO_CLIPPED)) ? &devRect : nullptr, -1,
              dx ? &devDx : nullptr, 0, width);
  // The current position advances in logical units. Centred text leaves it where it was.
  if (align & TA_UPDATECP) {
    double sx = std::fabs(ScaleX(*dc));
    int lw = int(std::lround(width / (sx > 0 ? sx : 1)));
    if (h == TA_LEFT) dc->st.cur.x += lw;
    else if (h == TA_RIGHT) dc->st.cur.x -= lw;
  }
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
  // A negative count fails here instead of meaning a NUL-terminated text.
  if (count < 0) return FALSE;
  return ExtTextOut(hdc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

}  // namespace win
