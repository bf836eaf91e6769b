// Turns drawing operations into pixels on the DC's cairo surface, with the raster
// operations that cairo has no operator for done pixel by pixel.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/graphics/gdi/GdiInternal.h"

namespace win::gdi {

namespace {
// Converts the COLORREF's three 8-bit channels to cairo's 0..1 range as an opaque source; for
// example, a channel of 255 becomes 1.0 and 128 becomes about 0.502.
void SetColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The region an operation may touch, device units.
Region OpClip(const DCObj& dc, const DrawOp& op) {
  // Starts from the DC's visible region. An operation carrying its own clip rectangles narrows it
  // to their union, so it never reaches past what the DC itself shows.
  Region r = dc.visible;
  if (op.hasClipRegion) {
    Region c;
    for (const RECT& rc : op.clipRects) c = c.Unite(Region(rc));
    r = r.Intersect(c);
  }
  return r;
}

// Discards any path on the context, adds the region's rectangles, and clips to their union.
// cairo_clip intersects with any clip already set and consumes the path, so a fresh path is needed
// afterwards.
void ClipCairo(cairo_t* cr, const Region& r) {
  cairo_new_path(cr);
  for (const RECT& rc : r.Rects()) cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  cairo_clip(cr);
}

// Cosmetic line pixels from a polyline, each segment without its last point, with the
// pen's style pattern: true pixels are dashes, false are gaps.
void CosmeticPixels(const std::vector<POINT>& pts, UINT style, std::vector<std::pair<POINT, bool>>& out) {
  // Pattern lengths in pixels, alternating dash and gap, starting with a dash; the parity of the
  // index found below decides on or off.
  static const int dash[] = {18, 6}, dot[] = {3, 3}, dashdot[] = {9, 6, 3, 6}, dashdotdot[] = {9, 3, 3, 3, 3, 3},
                   alt[] = {1, 1};
  const int* pat = nullptr;
  int n = 0;
  switch (style) {
    case PS_DASH: pat = dash; n = 2; break;
    case PS_DOT: pat = dot; n = 2; break;
    case PS_DASHDOT: pat = dashdot; n = 4; break;
    case PS_DASHDOTDOT: pat = dashdotdot; n = 6; break;
    case PS_ALTERNATE: pat = alt; n = 2; break;
    default: break;
  }
  // The period is the sum of the pattern; it stays 0 for solid and other styles, where pat is null
  // and the modulo below is never reached.
  int period = 0;
  for (int i = 0; i < n; ++i) period += pat[i];
  // The step counter runs across all segments, so the pattern continues through each vertex
  // instead of restarting there.
  long step = 0;
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    int x0 = pts[k].x, y0 = pts[k].y, x1 = pts[k + 1].x, y1 = pts[k + 1].y;
    // Bresenham's integer line with dy kept negative. Tracing (0,0) to (3,1): dx=3, dy=-1, err=2
    // gives pixels (0,0), (1,0), (2,1), then stops at (3,1) without pushing it.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // The loop ends on reaching the end point before recording it, so each segment leaves out its
    // last pixel. The next segment starts on that vertex and covers it, and a zero-length segment
    // yields nothing.
    while (!(x0 == x1 && y0 == y1)) {
      bool on = true;
      if (pat) {
        // Finds the pattern entry holding this step. For dashdot (period 24) at step 17: pos 17,
        // minus 9 is 8 (i=1), minus 6 is 2 (i=2), and 2<3 stops; i is even, so the pixel is on.
        int pos = int(step % period), i = 0;
        while (pos >= pat[i]) pos -= pat[i++];
        on = i % 2 == 0;
      }
      out.push_back({POINT{x0, y0}, on});
      ++step;
      int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }
}

// Only a non-geometric pen at most one pixel wide is drawn pixel by pixel; every other pen is
// stroked by cairo.
bool IsCosmetic(const DrawOp& op) { return !op.penGeometric && op.penWidth <= 1; }

// A solid wide line on a vector surface (a PDF page), which can share one stroke with the
// lines around it: painted in one opaque colour, the union of the lines is the same shape.
bool SharesStroke(const DCObj& dc, const DrawOp& op) {
  // All five conditions must hold. Any other pen style, raster operation, cosmetic pen or image
  // surface draws its line on its own in Render.
  return op.kind == DrawKind::Line && !IsCosmetic(op) && (op.penStyle & PS_STYLE_MASK) == PS_SOLID &&
         op.rop2 == R2_COPYPEN && cairo_surface_get_type(dc.surface) != CAIRO_SURFACE_TYPE_IMAGE;
}

// Whether a line goes into the stroke waiting on the DC: the same pen, colour and clip.
bool JoinsStroke(const DCObj& dc, const DrawOp& op) {
  // strokeKey is the operation that opened the stroke. The clip rectangles are compared because
  // the context's clip was set once, when that stroke opened, and stays in force until
  // FlushStroke.
  const DrawOp& key = dc.strokeKey;
  return SharesStroke(dc, op) && op.color == key.color && op.penWidth == key.penWidth &&
         op.penStyle == key.penStyle && op.hasClipRegion == key.hasClipRegion && op.clipRects == key.clipRects;
}

// A wide line's path, on the pixel grid for odd widths.
void WideLinePath(cairo_t* cr, const DrawOp& op) {
  // Odd widths are shifted half a pixel so the stroke's centre lies on pixel centres and covers
  // whole pixels. For example, width 3 at x=10 puts the path at 10.5, covering 9 to 12. Even
  // widths keep integer coordinates, where their edges fall on pixel borders.
  const double off = op.penWidth % 2 ? 0.5 : 0;
  for (size_t i = 0; i < op.points.size(); ++i) {
    // Each polyline opens its own subpath with move_to, so lines gathered into one stroke are not
    // joined to one another.
    if (i == 0) cairo_move_to(cr, op.points[i].x + off, op.points[i].y + off);
    else cairo_line_to(cr, op.points[i].x + off, op.points[i].y + off);
  }
}

// Whether a pen has round ends and round joins: its stroke of a polyline is then the union
// of its strokes of the polyline's segments, and segments that continue one another along
// a row or a column can be drawn as one.
bool RoundPen(const DrawOp& op) {
  return (op.penStyle & PS_ENDCAP_MASK) == PS_ENDCAP_ROUND && (op.penStyle & PS_JOIN_MASK) == PS_JOIN_ROUND;
}

// Adds a line to the stroke waiting on the DC.
void AddToStroke(DCObj& dc, const DrawOp& op) {
  // Pens without round ends and joins put the whole polyline on the context's path at once,
  // keeping their own joins; only round pens collect segments for merging in SegmentsPath.
  if (!RoundPen(dc.strokeKey)) {
    WideLinePath(dc.cr, op);
    return;
  }
  // A polyline of n points gives n-1 segments; a single point gives none.
  for (size_t i = 0; i + 1 < op.points.size(); ++i) dc.strokeSegments.push_back({op.points[i], op.points[i + 1]});
}

// The path of the waiting segments: those along one row (or column) that touch or overlap
// joined into one, the others as they came.
void SegmentsPath(cairo_t* cr, std::vector<std::pair<POINT, POINT>>& segments, int penWidth) {
  // Uses the same half-pixel offset as WideLinePath, so merged and unmerged lines sit on the same
  // grid.
  const double off = penWidth % 2 ? 0.5 : 0;
  // Rows first (y, x0, x1), then columns (x, y0, y1); others straight out.
  struct Run {
    // Run: a horizontal (column false) or vertical segment, with `at` its row or column and from
    // <= to its span.
    bool column;
    LONG at, from, to;
  };
  std::vector<Run> runs;
  runs.reserve(segments.size());
  for (const auto& [a, b] : segments) {
    // Diagonal segments, and zero-length ones (a equal to b), go straight into the path unmerged.
    if (a.y == b.y && a.x != b.x) runs.push_back({false, a.y, std::min(a.x, b.x), std::max(a.x, b.x)});
    else if (a.x == b.x && a.y != b.y) runs.push_back({true, a.x, std::min(a.y, b.y), std::max(a.y, b.y)});
    else {
      cairo_move_to(cr, a.x + off, a.y + off);
      cairo_line_to(cr, b.x + off, b.y + off);
    }
  }
  // Sorting by (column, at, from, to) puts runs on the same line next to each other in order of
  // start, so one pass can merge them.
  std::sort(runs.begin(), runs.end(), [](const Run& l, const Run& r) {
    return std::tie(l.column, l.at, l.from, l.to) < std::tie(r.column, r.at, r.from, r.to);
  });
  for (size_t i = 0; i < runs.size();) {
    Run joined = runs[i];
    // A run merges while it starts at or before the current end. On one row, [0,10], [10,20],
    // [15,18], [25,30] become [0,20] and [25,30]; taking the max keeps a contained run from
    // shortening the result.
    for (++i; i < runs.size() && runs[i].column == joined.column && runs[i].at == joined.at && runs[i].from <= joined.to;
         ++i)
      joined.to = std::max(joined.to, runs[i].to);
    if (joined.column) {
      cairo_move_to(cr, joined.at + off, joined.from + off);
      cairo_line_to(cr, joined.at + off, joined.to + off);
    } else {
      cairo_move_to(cr, joined.from + off, joined.at + off);
      cairo_line_to(cr, joined.to + off, joined.at + off);
    }
  }
  // Empties the DC's list so the next stroke starts with no segments.
  segments.clear();
}

// Runs `fn(x, y)` for every pixel in the mask and the clip.
template <class F>
void ForMask(const Region& clip, cairo_surface_t* mask, POINT maskOrg, F fn) {
  // Flushes the mask so cairo's drawing is readable in memory. A byte of 128 or more counts as
  // covered, i.e. at least half coverage.
  cairo_surface_flush(mask);
  const unsigned char* m = cairo_image_surface_get_data(mask);
  int ms = cairo_image_surface_get_stride(mask);
  int mw = cairo_image_surface_get_width(mask), mh = cairo_image_surface_get_height(mask);
  // Each clip rectangle is cut to the mask's extent placed at maskOrg, and the mask is read at the
  // offset from that origin.
  for (const RECT& rc : clip.Rects())
    for (int y = std::max<int>(rc.top, maskOrg.y); y < std::min<int>(rc.bottom, maskOrg.y + mh); ++y)
      for (int x = std::max<int>(rc.left, maskOrg.x); x < std::min<int>(rc.right, maskOrg.x + mw); ++x)
        if (m[(y - maskOrg.y) * ms + (x - maskOrg.x)] >= 128) fn(x, y);
}

// Hatch pattern of a brush, 8x8, repeating.
cairo_pattern_t* HatchPattern(const DrawOp& op) {
  // Builds the 8x8 RGB24 tile by writing its pixels directly; mark_dirty then tells cairo they
  // changed outside it.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  PixelTarget t = PixelsOf(s);
  std::uint32_t fg = ToPixel(op.color), bg = ToPixel(op.hatchBk);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = false;
      switch (op.hatch) {
        // Lines lie on row 7, column 7, or the diagonals of each tile; any hatch value not listed
        // draws both diagonals.
        case HS_HORIZONTAL: on = y == 7; break;
        case HS_VERTICAL: on = x == 7; break;
        case HS_FDIAGONAL: on = x == y; break;
        case HS_BDIAGONAL: on = x == 7 - y; break;
        case HS_CROSS: on = x == 7 || y == 7; break;
        default: on = x == y || x == 7 - y; break;
      }
      t.data[y * t.stride + x] = on ? fg : bg;
    }
  cairo_surface_mark_dirty(s);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
  // The pattern holds its own reference to the surface, so dropping this one does not free the
  // tile.
  cairo_surface_destroy(s);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  return p;
}

void SetBrushSource(cairo_t* cr, const DrawOp& op) {
  // Hatched brushes paint a repeating tile of op.color on hatchBk; every other style paints
  // op.color solid. The source keeps its own reference, so the pattern is released at once.
  if (op.brushStyle == BS_HATCHED) {
    cairo_pattern_t* p = HatchPattern(op);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  } else {
    SetColor(cr, op.color);
  }
}

// Path of a shape's interior in device pixels, its bounds `r` (the operation's own or
// narrowed from them).
void ShapePath(cairo_t* cr, const DrawOp& op, const RECT& r, double inset) {
  // The inset shrinks each side. For example, a 0..10 box with inset 0.5 gives l=0.5 and w=9. A
  // shape with no area left adds nothing to the path, so the caller's fill or stroke draws
  // nothing.
  double l = r.left + inset, t = r.top + inset, w = r.right - r.left - 2 * inset, h = r.bottom - r.top - 2 * inset;
  if (w <= 0 || h <= 0) return;
  switch (op.kind) {
    case DrawKind::Ellipse:
      cairo_save(cr);
      // The ellipse is a unit circle under a scale. cairo stores path points in device space, so
      // restoring before the stroke keeps the pen width unscaled.
      cairo_translate(cr, l + w / 2, t + h / 2);
      cairo_scale(cr, w / 2, h / 2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      break;
    case DrawKind::RoundRect: {
      // Corner radii are half the ellipse size, capped at half the box so opposite corners cannot
      // overlap; a zero radius on either axis falls back to a plain rectangle.
      double rx = std::min(op.ellipseW / 2.0, w / 2), ry = std::min(op.ellipseH / 2.0, h / 2);
      if (rx <= 0 || ry <= 0) { cairo_rectangle(cr, l, t, w, h); break; }
      cairo_new_sub_path(cr);
      auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr);
      };
      // Quarter arcs go clockwise from the top right. cairo joins each arc's start to the previous
      // end with a straight edge, and close_path adds the left side.
      corner(l + w - rx, t + ry, -M_PI / 2);
      corner(l + w - rx, t + h - ry, 0);
      corner(l + rx, t + h - ry, M_PI / 2);
      corner(l + rx, t + ry, M_PI);
      cairo_close_path(cr);
      break;
    }
    case DrawKind::Polygon:
      for (size_t i = 0; i < op.points.size(); ++i) {
        // Polygon vertices go on pixel centres and ignore r and inset, so the bounds passed in do
        // not change a polygon.
        double x = op.points[i].x + 0.5, y = op.points[i].y + 0.5;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
      }
      cairo_close_path(cr);
      break;
    default: cairo_rectangle(cr, l, t, w, h); break;
  }
}

void SetPenStroke(cairo_t* cr, const DrawOp& op) {
  // Width is at least one device pixel. Any cap other than flat or square, and any join other than
  // bevel or miter, is drawn round.
  cairo_set_line_width(cr, std::max(1, op.penWidth));
  DWORD cap = op.penStyle & PS_ENDCAP_MASK, join = op.penStyle & PS_JOIN_MASK;
  cairo_set_line_cap(cr, cap == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                         : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                          : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
  UINT kind = op.penStyle & PS_STYLE_MASK;
  double w = std::max(1, op.penWidth);
  std::vector<double> d;
  switch (kind) {
    // Dashes scale with pen width: a dash is three widths, and dots and gaps are one; width 4
    // gives {12,4}. Other styles clear the dash, since a dash set on the context persists.
    case PS_DASH: d = {3 * w, w}; break;
    case PS_DOT: d = {w, w}; break;
    case PS_DASHDOT: d = {3 * w, w, w, w}; break;
    case PS_DASHDOTDOT: d = {3 * w, w, w, w, w, w}; break;
    default: break;
  }
  if (!d.empty()) cairo_set_dash(cr, d.data(), int(d.size()), 0);
  else cairo_set_dash(cr, nullptr, 0, 0);
}

// The outline of a shape as polyline points (cosmetic pens).
std::vector<POINT> OutlinePoints(const DrawOp& op) {
  // Rectangle outlines use inclusive corners (right-1, bottom-1) so they stay inside rect.
  // Repeating the top-left point means that, although CosmeticPixels drops each segment's end,
  // every corner is still drawn by the following segment.
  const RECT& r = op.rect;
  if (op.kind == DrawKind::Polygon) {
    std::vector<POINT> p = op.points;
    if (!p.empty()) p.push_back(p.front());
    // The closing edge leaves out the first vertex; running the first edge again draws it. A
    // single point gives only zero-length segments and so no pixels.
    p.push_back(p.size() > 1 ? p[1] : p.front());  // close including the last pixel
    return p;
  }
  return {POINT{r.left, r.top}, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1},
          POINT{r.left, r.bottom - 1}, POINT{r.left, r.top}};
}

// The pen's pixels in `color` (the operation's pen colour), its gaps in the background colour.
void DrawPixels(cairo_t* cr, PixelTarget* px, const Region& clip, const std::vector<std::pair<POINT, bool>>& pixels,
                const DrawOp& op, COLORREF color) {
  // Gaps are painted only in OPAQUE background mode with a styled pen; otherwise off pixels are
  // skipped.
  std::uint32_t pen = ToPixel(color), bk = ToPixel(op.bkColor);
  bool fillGaps = op.bkMode == OPAQUE && (op.penStyle & PS_STYLE_MASK) != PS_SOLID;
  // For a raster operation other than copy, each pixel is combined with the surface directly. The
  // caller has shifted the points to surface coordinates, and each one is checked against the
  // surface bounds and the clip, since the list may run off either.
  if (px && op.rop2 != R2_COPYPEN) {
    for (auto& [p, on] : pixels) {
      if (!on && !fillGaps) continue;
      if (p.x < 0 || p.y < 0 || p.x >= px->width || p.y >= px->height || !clip.Contains(p.x, p.y)) continue;
      std::uint32_t& d = px->data[p.y * px->stride + p.x];
      d = ApplyRop2(op.rop2, on ? pen : bk, d) & 0xFFFFFF;
    }
    return;
  }
  // Pass 0 paints dashes in the pen colour, and pass 1 paints gaps in the background colour when
  // they are filled; each pass gathers its rectangles into one path and fills it once.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1 && !fillGaps) break;
    bool want = pass == 0;
    bool any = false;
    // Merge horizontal and vertical runs into rectangles.
    size_t i = 0;
    // Consecutive wanted pixels stepping by exactly one in a fixed direction merge. For example,
    // (5,2), (6,2), (7,2), (8,3) give a 3x1 rectangle at (5,2), then start again at (8,3); a
    // diagonal first step leaves the pixel alone.
    while (i < pixels.size()) {
      if (pixels[i].second != want) { ++i; continue; }
      POINT a = pixels[i].first;
      size_t j = i + 1;
      int ddx = 0, ddy = 0;
      if (j < pixels.size() && pixels[j].second == want) {
        ddx = pixels[j].first.x - a.x;
        ddy = pixels[j].first.y - a.y;
        if (std::abs(ddx) + std::abs(ddy) != 1) ddx = ddy = 0;
      }
      if (ddx || ddy) {
        while (j < pixels.size() && pixels[j].second == want && pixels[j].first.x == pixels[j - 1].first.x + ddx &&
               pixels[j].first.y == pixels[j - 1].first.y + ddy)
          ++j;
      }
      POINT b = pixels[j - 1].first;
      cairo_rectangle(cr, std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x) + 1, std::abs(b.y - a.y) + 1);
      any = true;
      i = j;
    }
    if (any) {
      SetColor(cr, want ? color : op.bkColor);
      cairo_fill(cr);
    }
  }
}

// Draws a path into a mask and combines the pen colour with the covered pixels by a
// binary raster operation (clip in device units of the DC).
template <class F>
void MaskRop(DCObj& dc, const Region& clip, PixelTarget& px, int rop2, COLORREF color, F build) {
  // The mask spans the DC's size (at least 1x1), in DC coordinates with no translation, and has
  // antialiasing off so pixels are in or out. Each covered pixel is shifted by dc.origin to reach
  // the surface and is bounds-checked there.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1, dc.width), std::max(1, dc.height));
  cairo_t* m = cairo_create(mask);
  cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
  build(m);
  cairo_destroy(m);
  std::uint32_t pen = ToPixel(color);
  ForMask(clip, mask, POINT{}, [&](int x, int y) {
    int sx = x + dc.origin.x, sy = y + dc.origin.y;
    if (sx < 0 || sy < 0 || sx >= px.width || sy >= px.height) return;
    std::uint32_t& d = px.data[sy * px.stride + sx];
    d = ApplyRop2(rop2, pen, d) & 0xFFFFFF;
  });
  cairo_surface_destroy(mask);
  // Marks the surface dirty because its pixels were written outside cairo.
  cairo_surface_mark_dirty(dc.surface);
}

}  // namespace

// Copies the DC state every operation needs: text colour, background, mode, binary raster
// operation and fill mode. The DC clip is taken as a list of rectangles, so later clip changes do
// not alter this op. Pen and brush come from SetPenFields and SetBrushFields.
DrawOp NewOp(const DCObj& dc, DrawKind kind) {
  DrawOp op;
  op.kind = kind;
  op.dc = dc.self;
  op.window = dc.hwnd;
  op.color = dc.st.textColor;
  op.bkColor = dc.st.bkColor;
  op.bkMode = dc.st.bkMode;
  op.rop2 = dc.st.rop2;
  op.polyFillMode = dc.st.polyFill;
  if (dc.st.clip) {
    op.hasClipRegion = true;
    op.clipRects = dc.st.clip->Rects();
  }
  return op;
}

void SetBrushFields(DrawOp& op, HBRUSH brush) {
  // An unknown brush handle makes the op brushless, and Render then skips the interior.
  BrushObj* b = FindBrush(brush);
  if (!b) {
    op.brushStyle = BS_NULL;
    return;
  }
  op.brushStyle = b->style;
  // A system colour index of 0 or more takes the current system colour when the op is built, in
  // place of the brush's own.
  op.color = b->sysColor >= 0 ? GetSysColor(b->sysColor) : b->color;
  op.hatch = b->hatch;
  // The hatch background is the DC background only in OPAQUE mode; otherwise the field keeps its
  // value.
  op.hatchBk = op.bkMode == OPAQUE ? op.bkColor : op.hatchBk;
}

void SetPenFields(DrawOp& op, const DCObj& dc) {
  // An unknown pen handle becomes PS_NULL, so no outline or line is drawn.
  PenObj* p = FindPen(dc.st.pen);
  if (!p) {
    op.penStyle = PS_NULL;
    return;
  }
  op.penStyle = p->style;
  op.penColor = p->color;
  // A pen wider than one unit is treated as geometric whatever its type. Its width is converted to
  // device units but never falls below 1; cosmetic pens stay one pixel.
  op.penGeometric = (p->style & PS_TYPE_MASK) == PS_GEOMETRIC || p->width > 1;
  op.penWidth = op.penGeometric ? std::max(1, ToDeviceHeight(dc, p->width)) : 1;
}

// Monochrome bitmaps hold black and white only: what was drawn takes the nearer of the two.
void ReduceToMonochrome(DCObj& dc, const DrawOp& op, const Region& clip) {
  // Only a DC with a 1-bpp bitmap selected is reduced; its surface holds full colour, so the area
  // just drawn is thresholded after each operation.
  BitmapObj* b = FindBitmap(dc.bitmap);
  if (!b || b->bpp != 1) return;
  // The box grows by the pen width around every point so wide lines are covered; the extra 1 keeps
  // right and bottom exclusive.
  RECT box = NormalizedRect(op.rect);
  for (const POINT& p : op.points) {
    box.left = std::min<LONG>(box.left, p.x - op.penWidth);
    box.top = std::min<LONG>(box.top, p.y - op.penWidth);
    box.right = std::max<LONG>(box.right, p.x + op.penWidth + 1);
    box.bottom = std::max<LONG>(box.bottom, p.y + op.penWidth + 1);
  }
  PixelTarget px = PixelsOf(dc.surface);
  if (!px.Valid()) return;
  Region area = clip.Intersect(Region(box));
  for (const RECT& rc : area.Rects())
    for (int y = std::max<int>(0, rc.top); y < std::min<int>(px.height, rc.bottom); ++y)
      for (int x = std::max<int>(0, rc.left); x < std::min<int>(px.width, rc.right); ++x) {
        std::uint32_t& d = px.data[y * px.stride + x];
        std::uint32_t r = (d >> 16) & 0xFF, g = (d >> 8) & 0xFF, bl = d & 0xFF;
        // Luma weights are 30/59/11 percent. Pure green gives 255*59/100 = 150, which becomes
        // white; pure red gives 76, which becomes black.
        d = (r * 30 + g * 59 + bl * 11) / 100 >= 128 ? 0xFFFFFF : 0;
      }
  cairo_surface_mark_dirty(dc.surface);
}

// Recording sees every op first. A metafile DC stores the op instead of drawing it (and drops it
// when it has no metafile object); other DCs render it at once.
void Emit(DCObj& dc, DrawOp&& op) {
  if (DrawRecordingOn()) RecordOp(op);
  if (dc.type == DCType::MetaFile) {
    if (dc.meta) dc.meta->ops.Add(op);
    return;
  }
  Render(dc, op);
}

// Same steps as the overload above, for an op the caller keeps.
void Emit(DCObj& dc, const DrawOp& op) {
  if (DrawRecordingOn()) RecordOp(op);
  if (dc.type == DCType::MetaFile) {
    if (dc.meta) dc.meta->ops.Add(op);
    return;
  }
  Render(dc, op);
}

// Copies an unscaled blit's pixels straight between two RGB24 image surfaces without building an
// op image. It returns false, leaving the caller to take the usual path, when recording, for
// metafiles, for size changes, for the same surface, for other formats or for monochrome bitmaps.
bool CopyPixelsDirect(DCObj& dest, const DrawOp& op, DCObj& src, const RECT& srcArea) {
  if (DrawRecordingOn() || dest.type == DCType::MetaFile || !dest.cr || op.kind != DrawKind::Blit) return false;
  const RECT& r = op.rect;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0 || srcArea.right - srcArea.left != w || srcArea.bottom - srcArea.top != h) return false;
  if (!src.surface || src.surface == dest.surface) return false;
  // Both DCs must pass the same checks.
  for (DCObj* d : {&dest, &src}) {
    if (cairo_surface_get_type(d->surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(d->surface) != CAIRO_FORMAT_RGB24)
      return false;
    if (d->type == DCType::Memory)
      if (BitmapObj* b = FindBitmap(d->bitmap); b && b->bpp == 1) return false;
  }
  PixelTarget from = PixelsOf(src.surface);
  const int sx0 = srcArea.left + src.origin.x, sy0 = srcArea.top + src.origin.y;
  // The source area must lie wholly on the source surface; it is not partly cut.
  if (sx0 < 0 || sy0 < 0 || sx0 + w > from.width || sy0 + h > from.height) return false;
  PixelTarget to = PixelsOf(dest.surface);
  // The destination clip is formed as in Render: the op's own clip or the DC's visible region, cut
  // to the blit rectangle, shifted to surface coordinates, then cut to the surface.
  Region area = (op.hasClipRegion ? OpClip(dest, op) : dest.visible).Intersect(Region(r));
  area.Offset(dest.origin.x, dest.origin.y);
  area = area.Intersect(Region(RECT{0, 0, to.width, to.height}));
  // Source pixel of a surface pixel of the destination.
  const int dx = sx0 - (r.left + dest.origin.x), dy = sy0 - (r.top + dest.origin.y);
  for (const RECT& rc : area.Rects()) {
    const int n = rc.right - rc.left;
    for (int y = rc.top; y < rc.bottom; ++y) {
      const std::uint32_t* s = from.data + size_t(y + dy) * from.stride + (rc.left + dx);
      std::uint32_t* d = to.data + size_t(y) * to.stride + rc.left;
      // The unused top byte of RGB24 is cleared on each copied pixel.
      for (int x = 0; x < n; ++x) d[x] = s[x] & 0xFFFFFF;
    }
  }
  cairo_surface_mark_dirty(dest.surface);
  return true;
}

// A fill in one colour (the brush's, black or white) of a colour image writes its pixels
// directly: the pixels cairo gives a rectangle on whole pixels in an opaque colour (the
// spare byte set, as cairo sets it), without building a path and a clip for it. False
// when the fill needs cairo (a hatched brush, another raster operation, a transformed or
// monochrome target).
bool FillPixelsDirect(DCObj& dc, const DrawOp& op, const Region& clip) {
  // The high word of the ROP holds the ternary code: 0x00 fills black, 0xFF white, and 0xF0 copies
  // the brush colour when it is not hatched.
  const std::uint8_t rop3 = std::uint8_t(op.rop >> 16);
  COLORREF color;
  if (rop3 == 0x00) color = 0;
  else if (rop3 == 0xFF) color = 0xFFFFFF;
  else if (rop3 == 0xF0 && op.brushStyle != BS_HATCHED) color = op.color;
  else return false;
  if (cairo_surface_get_type(dc.surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(dc.surface) != CAIRO_FORMAT_RGB24)
    return false;
  if (dc.type == DCType::Memory)
    if (BitmapObj* b = FindBitmap(dc.bitmap); b && b->bpp == 1) return false;
  cairo_matrix_t m;
  cairo_get_matrix(dc.cr, &m);
  // Any transform but the identity means DC coordinates no longer map to pixels by the origin
  // alone.
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || m.x0 != 0 || m.y0 != 0) return false;
  PixelTarget px = PixelsOf(dc.surface);
  if (!px.Valid()) return false;
  const std::uint32_t pixel = 0xFF000000u | ToPixel(color);
  // The surface bounds are expressed in DC coordinates, so the target is cut before shifting. For
  // example, origin (5,5) on a 100x100 surface gives (-5,-5) to (95,95).
  const RECT surface{-dc.origin.x, -dc.origin.y, px.width - dc.origin.x, px.height - dc.origin.y};
  const RECT target = RectIntersect(NormalizedRect(op.rect), surface);
  // Each clip rectangle meets the target separately and is shifted into surface coordinates for
  // FillPixels.
  for (const RECT& c : clip.Rects()) {
    RECT rc = RectIntersect(c, target);
    if (RectEmpty(rc)) continue;
    rc.left += dc.origin.x;
    rc.right += dc.origin.x;
    rc.top += dc.origin.y;
    rc.bottom += dc.origin.y;
    FillPixels(px, rc, pixel);
  }
  cairo_surface_mark_dirty(dc.surface);
  return true;
}

// Ends the batch: strokes everything gathered, and the restore pairs with the save Render made
// when the stroke opened. With no open stroke it does nothing. It must run before anything else
// draws on or changes the context.
void FlushStroke(DCObj& dc) {
  if (!dc.strokeOpen) return;
  dc.strokeOpen = false;
  // The context is still as the first line left it: translated, clipped, pen and colour set.
  if (!dc.strokeSegments.empty()) SegmentsPath(dc.cr, dc.strokeSegments, dc.strokeKey.penWidth);
  cairo_stroke(dc.cr);
  cairo_restore(dc.cr);
}

void Render(DCObj& dc, const DrawOp& op) {
  cairo_t* cr = dc.cr;
  // Without a context, or for edge and frame-control ops, nothing is drawn here, and an open
  // stroke stays open.
  if (!cr || op.kind == DrawKind::Edge || op.kind == DrawKind::FrameControl) return;
  // A joining line extends the batch and returns before any clip or save; any other op flushes
  // first so drawing order is kept.
  if (dc.strokeOpen) {
    if (JoinsStroke(dc, op)) {
      AddToStroke(dc, op);
      return;
    }
    FlushStroke(dc);
  }
  Region own;
  if (op.hasClipRegion) own = OpClip(dc, op);
  const Region& clip = op.hasClipRegion ? own : dc.visible;
  // An empty clip returns before the save, so nothing is left to restore.
  if (clip.Empty()) return;
  if (op.kind == DrawKind::Fill && FillPixelsDirect(dc, op, clip)) return;
  // Pixel access only for the raster operations cairo cannot do.
  std::uint8_t rop3 = std::uint8_t(op.rop >> 16);
  // Kinds drawn wholly by cairo leave px invalid. Other kinds ask for pixels, but PixelsOf gives
  // none on non-image surfaces, and those ops then take the cairo branches below.
  bool cairoOnly = op.kind == DrawKind::Text || op.kind == DrawKind::Pixel || op.kind == DrawKind::Frame ||
                   (op.kind == DrawKind::Fill && (rop3 == 0xF0 || rop3 == 0x00 || rop3 == 0xFF)) ||
                   ((op.kind == DrawKind::Line || op.kind == DrawKind::Rectangle || op.kind == DrawKind::Ellipse ||
                     op.kind == DrawKind::RoundRect || op.kind == DrawKind::Polygon) &&
                    op.rop2 == R2_COPYPEN);
  PixelTarget px = cairoOnly ? PixelTarget{} : PixelsOf(dc.surface);
  // Pixel access works in surface coordinates; shift the clip there.
  Region sclip = clip;
  sclip.Offset(dc.origin.x, dc.origin.y);
  auto shifted = [&](int x, int y) { return POINT{x + dc.origin.x, y + dc.origin.y}; };
  cairo_save(cr);
  cairo_translate(cr, dc.origin.x, dc.origin.y);
  // A clip covering the whole surface clips nothing, nor does the DC's own where the
  // context is clipped to it already.
  bool whole = !op.hasClipRegion && dc.clippedToVisible;
  if (!whole && clip.Rects().size() == 1 && cairo_surface_get_type(dc.surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    const RECT& c = clip.Rects()[0];
    // A single rectangle covering the image surface clips nothing. For example, on an 800x600
    // surface at origin 0, a clip of (0,0) to (800,600) counts as whole.
    whole = c.left + dc.origin.x <= 0 && c.top + dc.origin.y <= 0 &&
            c.right + dc.origin.x >= cairo_image_surface_get_width(dc.surface) &&
            c.bottom + dc.origin.y >= cairo_image_surface_get_height(dc.surface);
  }
  if (!whole) ClipCairo(cr, clip);
  cairo_new_path(cr);
  switch (op.kind) {
    case DrawKind::Text: RenderText(dc, cr, op); break;
    case DrawKind::Pixel:
      cairo_rectangle(cr, op.rect.left, op.rect.top, 1, 1);
      SetColor(cr, op.color);
      cairo_fill(cr);
      break;
    case DrawKind::Fill:
    case DrawKind::Invert: {
      std::uint8_t rop = std::uint8_t(op.rop >> 16);
      // Invert uses code 0x55, the destination inverted. Plain codes, and all codes when pixels
      // are unavailable, are filled by cairo with black, white or the brush.
      if (op.kind == DrawKind::Invert) rop = 0x55;
      bool plain = rop == 0xF0 || rop == 0x00 || rop == 0xFF;
      if (plain || !px.Valid()) {
        cairo_rectangle(cr, op.rect.left, op.rect.top, op.rect.right - op.rect.left, op.rect.bottom - op.rect.top);
        if (rop == 0x00) SetColor(cr, 0);
        else if (rop == 0xFF) SetColor(cr, 0xFFFFFF);
        else SetBrushSource(cr, op);
        cairo_fill(cr);
        break;
      }
      std::uint32_t pat = ToPixel(op.color);
      Region area = sclip.Intersect(Region(RECT{op.rect.left + dc.origin.x, op.rect.top + dc.origin.y,
                                                op.rect.right + dc.origin.x, op.rect.bottom + dc.origin.y}));
      for (const RECT& rc : area.Rects())
        for (int y = std::max<int>(0, rc.top); y < std::min<int>(px.height, rc.bottom); ++y)
          for (int x = std::max<int>(0, rc.left); x < std::min<int>(px.width, rc.right); ++x) {
            std::uint32_t& d = px.data[y * px.stride + x];
            // The pattern is combined with the destination, with source 0; for example, 0x5A gives
            // d ^ pat.
            d = ApplyRop3(rop, pat, 0, d) & 0xFFFFFF;
          }
      cairo_surface_mark_dirty(dc.surface);
      break;
    }
    case DrawKind::Frame: {
      const RECT& r = op.rect;
      SetBrushSource(cr, op);
      // Four one-pixel bands: top and bottom at full width, and sides between them, so no corner
      // pixel is painted twice.
      cairo_rectangle(cr, r.left, r.top, r.right - r.left, 1);
      cairo_rectangle(cr, r.left, r.bottom - 1, r.right - r.left, 1);
      cairo_rectangle(cr, r.left, r.top + 1, 1, r.bottom - r.top - 2);
      cairo_rectangle(cr, r.right - 1, r.top + 1, 1, r.bottom - r.top - 2);
      cairo_fill(cr);
      break;
    }
    case DrawKind::FocusRect: {
      if (!px.Valid()) break;
      const RECT& r = op.rect;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          bool edge = y == r.top || y == r.bottom - 1 || x == r.left || x == r.right - 1;
          // Every second edge pixel (x+y even) is inverted; drawing the same rectangle again
          // inverts them back.
          if (!edge || (x + y) % 2 != 0) continue;
          POINT s = shifted(x, y);
          if (s.x < 0 || s.y < 0 || s.x >= px.width || s.y >= px.height || !sclip.Contains(s.x, s.y)) continue;
          std::uint32_t& d = px.data[s.y * px.stride + s.x];
          d = ~d & 0xFFFFFF;
        }
      cairo_surface_mark_dirty(dc.surface);
      break;
    }
    case DrawKind::Line: {
      if ((op.penStyle & PS_STYLE_MASK) == PS_NULL) break;
      // Solid pens draw as copies when the raster op is copy, or when no pixel access exists to
      // apply another one.
      bool solidCopy = (op.penStyle & PS_STYLE_MASK) == PS_SOLID && (op.rop2 == R2_COPYPEN || !px.Valid());
      if (IsCosmetic(op) && solidCopy) {
        // Straight segments are rectangles without their last pixel; others go pixel by pixel.
        for (size_t k = 0; k + 1 < op.points.size(); ++k) {
          POINT a = op.points[k], b = op.points[k + 1];
          // A straight segment becomes a rectangle without its end. For example, (2,5) to (6,5)
          // covers x 2..5, while (6,5) to (2,5) starts at min(6,3)=3 and covers 3..6.
          if (a.y == b.y && a.x != b.x)
            cairo_rectangle(cr, std::min(a.x, b.x + 1), a.y, std::abs(b.x - a.x), 1);
          else if (a.x == b.x && a.y != b.y)
            cairo_rectangle(cr, a.x, std::min(a.y, b.y + 1), 1, std::abs(b.y - a.y));
          else if (a.x != b.x) {
            std::vector<std::pair<POINT, bool>> pixels;
            CosmeticPixels({a, b}, PS_SOLID, pixels);
            for (auto& p : pixels) cairo_rectangle(cr, p.first.x, p.first.y, 1, 1);
          }
        }
        SetColor(cr, op.color);
        cairo_fill(cr);
        break;
      }
      if (IsCosmetic(op)) {
        std::vector<std::pair<POINT, bool>> pixels;
        CosmeticPixels(op.points, op.penStyle & PS_STYLE_MASK, pixels);
        // Points are shifted to surface coordinates only for direct pixel writes; cairo paths stay
        // in DC coordinates under the translated context.
        if (px.Valid() && op.rop2 != R2_COPYPEN) {
          for (auto& p : pixels) p.first = shifted(p.first.x, p.first.y);
          DrawPixels(cr, &px, sclip, pixels, op, op.color);
          cairo_surface_mark_dirty(dc.surface);
        } else {
          DrawPixels(cr, nullptr, clip, pixels, op, op.color);
        }
        break;
      }
      SetPenStroke(cr, op);
      SetColor(cr, op.color);
      // The stroke opens with the context still translated, clipped and set up. Returning here
      // skips the final restore, which FlushStroke performs later.
      if (SharesStroke(dc, op)) {
        // The stroke stays open, and the context saved, for the lines that follow.
        dc.strokeOpen = true;
        dc.strokeKey = op;
        dc.strokeSegments.clear();
        AddToStroke(dc, op);
        return;
      }
      WideLinePath(cr, op);
      cairo_stroke(cr);
      break;
    }
    case DrawKind::Rectangle:
    case DrawKind::Ellipse:
    case DrawKind::RoundRect:
    case DrawKind::Polygon: {
      bool noPen = (op.penStyle & PS_STYLE_MASK) == PS_NULL;
      // Without pixel access, a non-copy raster op is drawn as a plain copy.
      bool xorMode = op.rop2 != R2_COPYPEN && px.Valid();
      // Interior
      if (op.brushStyle != BS_NULL) {
        cairo_set_fill_rule(cr, op.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        RECT inner = op.rect;
        // With no pen, the interior of a non-polygon loses one pixel at the right and bottom. For
        // example, a 0..10 rectangle fills pixels 0..8.
        if (noPen && op.kind != DrawKind::Polygon) {
          inner.right -= 1;
          inner.bottom -= 1;
        }
        if (xorMode) {
          MaskRop(dc, clip, px, op.rop2, op.color, [&](cairo_t* m) {
            // Ellipses and round rects are inset half a pixel; rectangles and polygons are not.
            ShapePath(m, op, inner, op.kind == DrawKind::Rectangle || op.kind == DrawKind::Polygon ? 0 : 0.5);
            cairo_fill(m);
          });
        } else {
          ShapePath(cr, op, inner, op.kind == DrawKind::Rectangle || op.kind == DrawKind::Polygon ? 0 : 0.5);
          SetBrushSource(cr, op);
          cairo_fill(cr);
        }
      }
      if (noPen) break;
      // A solid pen one pixel wide (a wide pen scaled down, as in a shrunk page) outlines a
      // rectangle pixel by pixel like a cosmetic one: stroked, its ring came out a pixel
      // short and a small box lost its inside.
      const UINT penKind = op.penStyle & PS_STYLE_MASK;
      const bool thinSolidBox = op.kind == DrawKind::Rectangle && op.penWidth <= 1 &&
                                (penKind == PS_SOLID || penKind == PS_INSIDEFRAME);
      // A rectangle with a thin solid or inside-frame pen is drawn as a solid cosmetic outline;
      // other styles keep their pattern.
      if ((op.kind == DrawKind::Rectangle || op.kind == DrawKind::Polygon) && (IsCosmetic(op) || thinSolidBox)) {
        std::vector<std::pair<POINT, bool>> pixels;
        CosmeticPixels(OutlinePoints(op), thinSolidBox ? UINT(PS_SOLID) : penKind, pixels);
        if (xorMode) {
          for (auto& p : pixels) p.first = shifted(p.first.x, p.first.y);
          DrawPixels(cr, &px, sclip, pixels, op, op.penColor);
          cairo_surface_mark_dirty(dc.surface);
        } else {
          DrawPixels(cr, nullptr, clip, pixels, op, op.penColor);
        }
        break;
      }
      double w = op.penWidth;
      // An inside-frame pen is inset by half its width so the whole stroke lies in the rect. For
      // example, width 4 on 0..20 puts the path at 2..18.
      double inset = penKind == PS_INSIDEFRAME ? w / 2 : 0.5;
      auto strokePath = [&](cairo_t* c) {
        SetPenStroke(c, op);
        if (op.kind == DrawKind::Polygon) ShapePath(c, op, op.rect, 0);
        else if (penKind == PS_INSIDEFRAME) ShapePath(c, op, op.rect, inset);  // the pen's width inside the rectangle
        else {
          // Other pens stroke the inclusive outline, placed on pixel centres for odd widths. For
          // example, width 3 on 0..10 puts the path at 0.5..8.5.
          const RECT outline{op.rect.left, op.rect.top, op.rect.right - 1, op.rect.bottom - 1};
          ShapePath(c, op, outline, inset - 0.5 + (int(w) % 2 ? 0.5 : 0));
        }
      };
      if (xorMode) {
        MaskRop(dc, clip, px, op.rop2, op.penColor, [&](cairo_t* m) {
          strokePath(m);
          cairo_stroke(m);
        });
        break;
      }
      strokePath(cr);
      SetColor(cr, op.penColor);
      cairo_stroke(cr);
      break;
    }
    case DrawKind::Blit: {
      // An empty image, or any zero extent, draws nothing; a negative destination extent mirrors
      // the copy.
      if (!op.image || op.image->width <= 0 || op.image->height <= 0) break;
      const RECT& r = op.rect;
      const RECT& s = op.srcRect;
      int dw = r.right - r.left, dh = r.bottom - r.top, sw = s.right - s.left, sh = s.bottom - s.top;
      if (dw == 0 || dh == 0 || sw == 0 || sh == 0) break;
      std::uint8_t rop = std::uint8_t(op.rop >> 16);
      const PixelImage& img = *op.image;
      auto srcAt = [&](int x, int y) -> std::uint32_t {
        // Nearest sampling maps each destination pixel centre into the source. For example, sw=4
        // and dw=8 take x=3 to floor(3.5*0.5)=1. A negative source extent subtracts one more, and
        // the clamp repeats edge pixels beyond the image.
        int sx = s.left + int(std::floor((x + 0.5) * sw / double(std::abs(dw))));
        int sy = s.top + int(std::floor((y + 0.5) * sh / double(std::abs(dh))));
        if (sw < 0) sx -= 1;
        if (sh < 0) sy -= 1;
        sx = std::clamp(sx, 0, img.width - 1);
        sy = std::clamp(sy, 0, img.height - 1);
        return img.pixels[size_t(sy) * img.width + sx];
      };
      RECT nr = NormalizedRect(r);
      if (!px.Valid()) {
        // Vector targets: copy through a temporary image.
        int w = nr.right - nr.left, h = nr.bottom - nr.top;
        cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        PixelTarget t = PixelsOf(tmp);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            // A negative destination width or height reads the image reversed along that axis.
            int ix = dw < 0 ? w - 1 - x : x, iy = dh < 0 ? h - 1 - y : y;
            std::uint32_t sp = srcAt(ix, iy);
            if (op.alpha) {
              // Premultiplied for cairo's ARGB surface.
              std::uint32_t a = sp >> 24;
              auto ch = [&](int shift) { return (((sp >> shift) & 0xFF) * a / 255) << shift; };
              t.data[y * t.stride + x] = (a << 24) | ch(16) | ch(8) | ch(0);
            } else {
              // With no destination to read, the raster op treats the destination as white, and
              // the pixel is written opaque.
              t.data[y * t.stride + x] = 0xFF000000 | (ApplyRop3(rop, ToPixel(op.color), sp, 0xFFFFFF) & 0xFFFFFF);
            }
          }
        cairo_surface_mark_dirty(tmp);
        cairo_set_source_surface(cr, tmp, nr.left, nr.top);
        cairo_paint(cr);
        cairo_surface_destroy(tmp);
        break;
      }
      std::uint32_t pat = ToPixel(op.color);
      Region area = sclip.Intersect(
          Region(RECT{nr.left + dc.origin.x, nr.top + dc.origin.y, nr.right + dc.origin.x, nr.bottom + dc.origin.y}));
      for (const RECT& rc : area.Rects())
        for (int y = std::max<int>(0, rc.top); y < std::min<int>(px.height, rc.bottom); ++y)
          for (int x = std::max<int>(0, rc.left); x < std::min<int>(px.width, rc.right); ++x) {
            int lx = x - dc.origin.x - nr.left, ly = y - dc.origin.y - nr.top;
            // Mirroring matches the temporary-image path above.
            int ix = dw < 0 ? (nr.right - nr.left) - 1 - lx : lx, iy = dh < 0 ? (nr.bottom - nr.top) - 1 - ly : ly;
            std::uint32_t& d = px.data[y * px.stride + x];
            std::uint32_t sp = srcAt(ix, iy);
            // Alpha images blend over the pixel and ignore the raster op.
            if (op.alpha) d = Blend(sp, d);
            else d = ApplyRop3(rop, pat, sp, d) & 0xFFFFFF;
          }
      cairo_surface_mark_dirty(dc.surface);
      break;
    }
    default: break;
  }
  // Pairs with the save above. After it, memory DCs with a 1-bpp bitmap are thresholded for every
  // op that reaches here.
  cairo_restore(cr);
  if (dc.type == DCType::Memory) ReduceToMonochrome(dc, op, clip);
}

}  // namespace win::gdi
