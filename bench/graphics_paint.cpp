// A 1920 x 1080 page of 50 x 10 text cells with fills and grid lines, painted through
// TCanvas (fonts mapped, each cell's text drawn from the canvas's cached glyph runs,
// clipped to its cell where its ink reaches out) against the same page drawn with cairo
// as a plain program draws it (each text's glyphs looked up once, shown with
// cairo_show_glyphs, no clip where the ink fits), paired in the same run. Both draw the same
// glyphs from the same font files: Latin letters from DejaVu Sans and the Chinese ones from
// WenQuanYi Micro Hei, where the reference switches fonts per run of characters as any
// renderer with a fallback font must. "ratio" is the median paired ratio of the canvas's
// time over the reference's. The pages must agree cell by cell: each fill exactly the
// cell's colour, each text's ink in the same place and of about the same amount. With
// VANTREL_BENCH_PNG set to a directory both pages are written there as PNG files, to be
// compared by eye.
#include <benchmark/benchmark.h>
#include <cairo/cairo-ft.h>
#include <cairo/cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/ReferenceFonts.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Utf8.h"

namespace {

constexpr int PageW = 1920, PageH = 1080, Rows = 50, Cols = 10;
constexpr int CellW = PageW / Cols, CellH = PageH / Rows;

std::vector<std::string> CellTexts() {
  std::vector<std::string> t;
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) t.push_back("Row " + std::to_string(r) + " col " + std::to_string(c) + " 片段");
  return t;
}

using bench_fonts::FontFile;

// A face at 11 pixels to the em, unhinted with grey antialiasing (as the canvas draws).
struct TReferenceFont {
  FT_Face Face = nullptr;
  cairo_font_face_t* CairoFace = nullptr;
  cairo_scaled_font_t* Scaled = nullptr;
  TReferenceFont(FT_Library lib, const char* family) {
    auto [path, index] = FontFile(family);
    if (FT_New_Face(lib, path.c_str(), index, &Face) != 0) throw std::runtime_error("cannot load " + path);
    CairoFace = cairo_ft_font_face_create_for_ft_face(Face, 0);
    cairo_matrix_t fm, ctm;
    cairo_matrix_init_scale(&fm, 11, 11);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    Scaled = cairo_scaled_font_create(CairoFace, &fm, &ctm, opt);
    cairo_font_options_destroy(opt);
  }
  ~TReferenceFont() {
    cairo_scaled_font_destroy(Scaled);
    cairo_font_face_destroy(CairoFace);
    FT_Done_Face(Face);
  }
};

struct TReferenceFonts {
  FT_Library Lib = nullptr;
  std::unique_ptr<TReferenceFont> Latin, Chinese;
  TReferenceFonts() {
    FT_Init_FreeType(&Lib);
    Latin = std::make_unique<TReferenceFont>(Lib, "DejaVu Sans");
    Chinese = std::make_unique<TReferenceFont>(Lib, "WenQuanYi Micro Hei");
  }
  ~TReferenceFonts() {
    Latin.reset();
    Chinese.reset();
    FT_Done_FreeType(Lib);
  }
};

// The glyphs of a cell's text in runs of one font each, placed from the text's origin,
// looked up once, as a program that keeps its laid-out text draws them.
struct TGlyphRun {
  cairo_scaled_font_t* Font = nullptr;
  std::vector<cairo_glyph_t> Glyphs;
};
struct TCellGlyphs {
  std::vector<TGlyphRun> Runs;
  bool NeedsClip = false;  // the ink reaches out of the cell
};

// The text's origin in its cell: the left margin, and the baseline the font's ascent below
// the top margin, where the canvas puts it.
constexpr double TextX = 2, TextY = 2 + 10;

// Each cell's text as glyph runs, each run of characters in the first font that has them.
std::vector<TCellGlyphs> LayOutCells(const TReferenceFonts& fonts, const std::vector<std::string>& texts) {
  std::vector<TCellGlyphs> cells;
  for (const std::string& text : texts) {
    TCellGlyphs cell;
    double x = 0, inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    std::size_t start = 0;
    const TReferenceFont* runFont = nullptr;
    auto flush = [&](std::size_t end) {
      if (!runFont || end == start) return;
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      cairo_scaled_font_text_to_glyphs(runFont->Scaled, x, 0, text.data() + start, int(end - start), &glyphs, &count,
                                       nullptr, nullptr, nullptr);
      TGlyphRun run{runFont->Scaled, std::vector<cairo_glyph_t>(glyphs, glyphs + count)};
      cairo_glyph_free(glyphs);
      cairo_text_extents_t e;
      cairo_scaled_font_glyph_extents(run.Font, run.Glyphs.data(), count, &e);
      inkLeft = std::min(inkLeft, x + e.x_bearing);
      inkTop = std::min(inkTop, e.y_bearing);
      inkRight = std::max(inkRight, x + e.x_bearing + e.width);
      inkBottom = std::max(inkBottom, e.y_bearing + e.height);
      x += e.x_advance;
      cell.Runs.push_back(std::move(run));
    };
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t at = i;
      const char32_t c = Utf8DecodeNext(text, i);
      const TReferenceFont* f = FT_Get_Char_Index(fonts.Latin->Face, c) || !FT_Get_Char_Index(fonts.Chinese->Face, c)
                                    ? fonts.Latin.get()
                                    : fonts.Chinese.get();
      if (f != runFont) {
        flush(at);
        start = at;
        runFont = f;
      }
    }
    flush(text.size());
    cell.NeedsClip = TextX + inkLeft < 0 || TextY + inkTop < 0 || TextX + inkRight > CellW || TextY + inkBottom > CellH;
    cells.push_back(std::move(cell));
  }
  return cells;
}

// The page: the fills row by row, the texts (clipped to their cells only where the ink
// reaches out), then the grid lines. glyphs: room for a run placed in its cell.
void PaintCairo(cairo_t* cr, const std::vector<TCellGlyphs>& cells, std::vector<cairo_glyph_t>& glyphs) {
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Cols; ++c) cairo_rectangle(cr, c * CellW, r * CellH, CellW, CellH);
    if (r % 2) cairo_set_source_rgb(cr, 1, 1, 1);
    else cairo_set_source_rgb(cr, 1.0, 0xFB / 255.0, 0xF0 / 255.0);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) {
      const int x = c * CellW, y = r * CellH;
      const TCellGlyphs& cell = cells[size_t(r) * Cols + c];
      if (cell.NeedsClip) {
        cairo_save(cr);
        cairo_rectangle(cr, x, y, CellW, CellH);
        cairo_clip(cr);
      }
      for (const TGlyphRun& run : cell.Runs) {
        glyphs.resize(run.Glyphs.size());
        for (std::size_t g = 0; g < glyphs.size(); ++g)
          glyphs[g] = {run.Glyphs[g].index, run.Glyphs[g].x + x + TextX, run.Glyphs[g].y + y + TextY};
        cairo_set_scaled_font(cr, run.Font);
        cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
      }
      if (cell.NeedsClip) cairo_restore(cr);
    }
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 1);
  for (int r = 0; r <= Rows; ++r) {
    cairo_move_to(cr, 0, r * CellH + 0.5);
    cairo_line_to(cr, PageW, r * CellH + 0.5);
  }
  for (int c = 0; c <= Cols; ++c) {
    cairo_move_to(cr, c * CellW + 0.5, 0);
    cairo_line_to(cr, c * CellW + 0.5, PageH);
  }
  cairo_stroke(cr);
}

void PaintCanvas(TCanvas* cv, const std::vector<std::string>& texts) {
  cv->Font()->SetName("MS Sans Serif");
  cv->Font()->SetHeight(-11);
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) {
      int x = c * CellW, y = r * CellH;
      cv->Brush()->SetColor(r % 2 ? clWhite : clCream);
      cv->TextRect(Bounds(x, y, CellW, CellH), x + 2, y + 2, texts[size_t(r) * Cols + c]);
    }
  cv->Pen()->SetColor(clGray);
  for (int r = 0; r <= Rows; ++r) {
    cv->MoveTo(0, r * CellH);
    cv->LineTo(PageW, r * CellH);
  }
  for (int c = 0; c <= Cols; ++c) {
    cv->MoveTo(c * CellW, 0);
    cv->LineTo(c * CellW, PageH);
  }
}

// How the two pages agree, cell by cell inside the grid lines: outside the place of the
// reference's text (its ink's bounding box, widened by the offset allowed), every pixel
// of both pages is exactly the cell's fill; and each text's ink is on both pages, in the
// same place and of about the same amount.
struct TAgreement {
  int Cells = 0, FillsExact = 0, TextsAlike = 0;
  int WorstBoxOffset = 0;    // pixels: the largest offset of any edge of any cell's ink
  double LeastInkShare = 1;  // the smaller page's ink over the larger's, in the cell where it is least
  std::string FirstFault;
};

// The most pixels an edge of a cell's ink may lie from the reference's, and the least
// share of one page's ink in a cell the other may show.
constexpr int MostBoxOffset = 2;
constexpr double LeastInkShare = 0.97;

TAgreement Agree(const win::PixelImage& page, cairo_surface_t* reference) {
  TAgreement a;
  if (page.width != PageW || page.height != PageH) {
    a.FirstFault = "the canvas page has another size";
    return a;
  }
  cairo_surface_flush(reference);
  const unsigned char* data = cairo_image_surface_get_data(reference);
  const int stride = cairo_image_surface_get_stride(reference);
  auto pixel = [&](int side, int x, int y) {
    return (side == 0 ? page.pixels[std::size_t(y) * PageW + x]
                      : reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride)[x]) &
           0xFFFFFF;
  };
  // How far a pixel is from the fill: the largest difference of its red, green or blue.
  auto inkOf = [](std::uint32_t px, std::uint32_t fill) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
      most = std::max(most, std::abs(int((px >> shift) & 0xFF) - int((fill >> shift) & 0xFF)));
    return most;
  };
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) {
      ++a.Cells;
      const std::uint32_t fill = r % 2 ? 0xFFFFFF : 0xFFFBF0;
      const int x0 = c * CellW + 1, y0 = r * CellH + 1, x1 = (c + 1) * CellW, y1 = (r + 1) * CellH;
      // Per page: the ink's bounding box (cell pixels) and its amount.
      int left[2] = {CellW, CellW}, top[2] = {CellH, CellH}, right[2] = {-1, -1}, bottom[2] = {-1, -1};
      long amount[2] = {0, 0};
      for (int side = 0; side < 2; ++side)
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) {
            const int d = inkOf(pixel(side, x, y), fill);
            if (d == 0) continue;
            left[side] = std::min(left[side], x - x0);
            right[side] = std::max(right[side], x - x0);
            top[side] = std::min(top[side], y - y0);
            bottom[side] = std::max(bottom[side], y - y0);
            amount[side] += d;
          }
      const bool bothInked = amount[0] > 0 && amount[1] > 0;
      const int offset = std::max({std::abs(left[0] - left[1]), std::abs(right[0] - right[1]),
                                   std::abs(top[0] - top[1]), std::abs(bottom[0] - bottom[1])});
      bool fillExact = true;
      for (int side = 0; side < 2; ++side)
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) {
            const bool inText = x - x0 >= left[1] - MostBoxOffset && x - x0 <= right[1] + MostBoxOffset &&
                                y - y0 >= top[1] - MostBoxOffset && y - y0 <= bottom[1] + MostBoxOffset;
            if (!inText && pixel(side, x, y) != fill) fillExact = false;
          }
      const double share =
          bothInked ? double(std::min(amount[0], amount[1])) / double(std::max(amount[0], amount[1])) : 0;
      const bool textAlike = bothInked && offset <= MostBoxOffset && share >= LeastInkShare;
      if (bothInked) a.WorstBoxOffset = std::max(a.WorstBoxOffset, offset);
      a.LeastInkShare = std::min(a.LeastInkShare, share);
      a.FillsExact += fillExact;
      a.TextsAlike += textAlike;
      if (a.FirstFault.empty() && (!fillExact || !textAlike)) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "row %d col %d: %s", r, c,
                      !fillExact   ? "a page shows another colour than the cell's fill outside the text"
                      : !bothInked ? (amount[0] ? "the reference shows no text" : "the canvas shows no text")
                                   : "the texts lie in other places or differ in ink");
        a.FirstFault = buf;
      }
    }
  return a;
}

void WritePng(const win::PixelImage& page, const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride)[x] = page.pixels[std::size_t(y) * page.width + x];
  cairo_surface_mark_dirty(s);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// Each iteration paints the page both ways as a pair (bench/Figures.h); a fixed number of
// pairs, so that the figures and the agreement are printed once.
void BM_PaintPage(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto texts = CellTexts();
  TReferenceFonts fonts;
  const std::vector<TCellGlyphs> cells = LayOutCells(fonts, texts);
  std::vector<cairo_glyph_t> glyphs;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, PageW, PageH);
  cairo_t* cr = cairo_create(surface);
  TBitmap page;
  page.SetSize(PageW, PageH);
  // Fonts resolved and glyphs cached once on both sides, as in a running program.
  PaintCanvas(page.Canvas(), texts);
  PaintCairo(cr, cells, glyphs);
  bench_figures::TComparison times;
  for (auto _ : state)
    times.Pair(
        [&] {
          const auto start = Clock::now();
          PaintCanvas(page.Canvas(), texts);
          return std::chrono::duration<double>(Clock::now() - start).count();
        },
        [&] {
          const auto start = Clock::now();
          PaintCairo(cr, cells, glyphs);
          cairo_surface_flush(surface);
          return std::chrono::duration<double>(Clock::now() - start).count();
        });
  const char* goal = "<= 2x";
  times.Report(state, "canvas", "cairo: glyphs looked up once, cairo_show_glyphs", goal);
  times.Print("page of 500 cells", "canvas", "cairo: glyphs looked up once, cairo_show_glyphs", goal);
  const win::PixelImage image = win::GetBitmapImage(page.Handle());
  const TAgreement agreement = Agree(image, surface);
  std::printf("the pages agree in %d of %d cells: fills exact in %d, texts alike in %d (ink boxes within %d px, "
              "at most %d allowed; ink amounts at least %.1f%% of each other, at least %.0f%% required)\n",
              std::min(agreement.FillsExact, agreement.TextsAlike), agreement.Cells, agreement.FillsExact,
              agreement.TextsAlike, agreement.WorstBoxOffset, MostBoxOffset, agreement.LeastInkShare * 100,
              LeastInkShare * 100);
  if (!agreement.FirstFault.empty()) {
    std::printf("the pages differ: %s\n", agreement.FirstFault.c_str());
    state.SkipWithError(("the pages differ: " + agreement.FirstFault).c_str());
  }
  if (const char* dir = std::getenv("VANTREL_BENCH_PNG")) {
    WritePng(image, std::string(dir) + "/graphics_paint_canvas.png");
    cairo_surface_write_to_png(surface, (std::string(dir) + "/graphics_paint_reference.png").c_str());
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_PaintPage)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
