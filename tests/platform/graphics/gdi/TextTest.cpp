/*
 * Text measurement and drawing are checked on a MemDC fixture. The checks cover font metrics for
 * several faces, text extents with and without character extra, explicit widths, italic slope,
 * DrawText and DrawTextEx layout, TextOut alignment, backgrounds and rotated text. Layout is read
 * back as recorded draw operations through m.Ops, so each check calls ClearDrawRecording before
 * drawing and then inspects operations by index. Pixel coverage is read separately through m.Inked
 * and GetPixel.
 */
#include <cstring>

#include "tests/platform/graphics/gdi/GdiFixture.h"

using namespace gx;

namespace {

// Expected metrics for one face at one requested height. In every row tmHeight minus
// internalLeading equals the magnitude of a negative height, e.g. Arial -16 gives 19 - 3 = 16,
// while the positive Arial 13 row gives a cell of exactly 13.
struct MetricCase {
  const char* face;
  int height;
  LONG tmHeight, ascent, descent, internalLeading;
  bool fixedPitch;
};

TEST(TextMetrics, MappedFacesHaveFixedMetrics) {
  const MetricCase cases[] = {
      {"MS Sans Serif", -11, 13, 10, 3, 2, false},
      {"Tahoma", -11, 13, 10, 3, 2, false},
      {"Arial", -16, 19, 15, 4, 3, false},
      {"宋体", -12, 14, 11, 3, 2, false},
      {"SimSun", -12, 14, 11, 3, 2, false},
      {"楷体_GB2312", -12, 14, 11, 3, 2, false},
      {"Courier New", -13, 15, 12, 3, 2, true},
      {"Default", -11, 13, 10, 3, 2, false},
      // A positive height is the cell height.
      {"Arial", 13, 13, 10, 3, 2, false},
  };
  // One device context is reused, and UseFont replaces the selected font for each case.
  MemDC m(10, 10);
  for (const MetricCase& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
    m.UseFont(c.face, c.height);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(m.Dc, &tm));
    EXPECT_EQ(tm.tmHeight, c.tmHeight);
    EXPECT_EQ(tm.tmAscent, c.ascent);
    EXPECT_EQ(tm.tmDescent, c.descent);
    EXPECT_EQ(tm.tmInternalLeading, c.internalLeading);
    // Ascent plus descent must make up the whole cell, so no external leading is folded into
    // tmHeight.
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    // The TMPF_FIXED_PITCH bit is set for variable-pitch fonts.
    EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixedPitch);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  }
}

// Extents are additive and carry no kerning between "Hello" and "World". The height stays at the
// 13-pixel line even for an empty string.
TEST(TextMetrics, ExtentsAddUpPerCharacterWithCharacterExtra) {
  MemDC m(10, 10);
  m.UseFont("MS Sans Serif", -11);
  SIZE a, b, ab, empty;
  ASSERT_TRUE(GetTextExtentPoint32(m.Dc, "Hello", 5, &a));
  ASSERT_TRUE(GetTextExtentPoint32(m.Dc, "World", 5, &b));
  ASSERT_TRUE(GetTextExtentPoint32(m.Dc, "HelloWorld", 10, &ab));
  EXPECT_EQ(ab.cx, a.cx + b.cx);
  EXPECT_EQ(ab.cy, 13);
  ASSERT_TRUE(GetTextExtentPoint32(m.Dc, "", 0, &empty));
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, 13);
  SetTextCharacterExtra(m.Dc, 2);
  EXPECT_EQ(GetTextCharacterExtra(m.Dc), 2);
  SIZE spaced;
  GetTextExtentPoint32(m.Dc, "Hello", 5, &spaced);
  // Character extra is added once per character, so five characters at 2 pixels each widen "Hello"
  // by 10.
  EXPECT_EQ(spaced.cx, a.cx + 10);
  // A count that ends inside a character measures the whole characters before it only.
  SetTextCharacterExtra(m.Dc, 0);
  SIZE one, cut;
  // Counts are in bytes: this ideograph takes 3 and the pair "中文" takes 6.
  GetTextExtentPoint32(m.Dc, "中", 3, &one);
  GetTextExtentPoint32(m.Dc, "中文", 4, &cut);
  EXPECT_EQ(cut.cx, one.cx);
  // A negative count makes the call fail.
  EXPECT_FALSE(GetTextExtentPoint32(m.Dc, "x", -1, &cut));
}

TEST(TextMetrics, ChineseTextUsesTheCjkFaceAndBoldIsWider) {
  MemDC m(10, 10);
  m.UseFont("MS Sans Serif", -11);
  SIZE latin, cjk, cjk2;
  // Although the selected face is MS Sans Serif, the ideograph is measured at 11, one em of the
  // -11 font. This shows that a CJK face supplies the glyph.
  GetTextExtentPoint32(m.Dc, "中", 3, &cjk);
  GetTextExtentPoint32(m.Dc, "中文", 6, &cjk2);
  GetTextExtentPoint32(m.Dc, "WWWW", 4, &latin);
  EXPECT_EQ(cjk.cx, 11);  // ideographs are one em wide
  EXPECT_EQ(cjk2.cx, 22);
  SIZE bold;
  // The same height in bold is expected to measure wider for the identical four-character string.
  m.UseFont("MS Sans Serif", -11, FW_BOLD);
  GetTextExtentPoint32(m.Dc, "WWWW", 4, &bold);
  EXPECT_GT(bold.cx, latin.cx);
  // Glyphs are drawn, not boxes: the ideograph inks many pixels.
  m.UseFont("宋体", -16);
  TextOut(m.Dc, 0, 0, "中", 3);
  // Inked counts non-white pixels in the rectangle. More than 20 rules out an empty outline or a
  // small box.
  EXPECT_GT(m.Inked(RECT{0, 0, 10, 10}), 20);
}

TEST(TextMetrics, AWidthNarrowsOrWidensEveryCharacter) {
  MemDC m(10, 10);
  SIZE natural, narrow, wide;
  m.UseFont("宋体", -16);
  GetTextExtentPoint32(m.Dc, "分0", 4, &natural);
  // The second CreateFont argument asks for an average character width of 4. "分0" is measured as 4
  // bytes: 3 for the ideograph and 1 for the digit.
  HFONT f = CreateFont(-16, 4, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "宋体");
  SelectObject(m.Dc, f);
  TEXTMETRIC tm;
  GetTextMetrics(m.Dc, &tm);
  EXPECT_EQ(tm.tmAveCharWidth, 4);
  EXPECT_EQ(tm.tmHeight, 19);  // the height stays
  GetTextExtentPoint32(m.Dc, "分0", 4, &narrow);
  // A width of 16, wider than the natural width of this -16 font, should stretch both characters.
  HFONT g = CreateFont(-16, 16, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "宋体");
  SelectObject(m.Dc, g);
  GetTextExtentPoint32(m.Dc, "分0", 4, &wide);
  EXPECT_LT(narrow.cx, natural.cx);
  EXPECT_GT(wide.cx, natural.cx);
  // The stock font is selected back before the two created fonts are deleted, so neither is still
  // selected when it is destroyed.
  SelectObject(m.Dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
  DeleteObject(g);
}

TEST(TextMetrics, OutlineMetricsGiveTheItalicSlant) {
  MemDC m(10, 10);
  // The sixth argument requests italic, which the slope checks and tmItalic below rely on.
  HFONT f = CreateFont(-12, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(m.Dc, f);
  OUTLINETEXTMETRIC otm;
  // The call returns the number of bytes it filled, which must equal the size of the structure
  // passed.
  ASSERT_EQ(GetOutlineTextMetrics(m.Dc, sizeof otm, &otm), sizeof otm);
  EXPECT_GT(otm.otmsCharSlopeRun, 0);
  // A rise greater than the run means the slant leans less than 45 degrees from upright.
  EXPECT_GT(otm.otmsCharSlopeRise, otm.otmsCharSlopeRun);
  EXPECT_EQ(otm.otmTextMetrics.tmItalic, 1);
  SelectObject(m.Dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

// One DrawText case. lines lists the texts of the recorded operations in order. xs and tops are
// compared only up to their own length, so an empty list skips that check.
struct DrawCase {
  const char* name;
  const char* text;
  UINT flags;
  RECT rect;
  std::vector<std::string> lines;  // texts drawn, in order
  std::vector<LONG> xs;            // left of each line's box (empty: not checked)
  std::vector<LONG> tops;          // top of each line's box (empty: not checked)
};

// With MS Sans Serif at -11: line height 13; "Hello" is 28 pixels, "World" 33, "..." 9.
TEST(DrawText, FlagsRectanglesAndTexts) {
  MemDC m(300, 200);
  m.UseFont("MS Sans Serif", -11);
  SIZE hello, world, dots;
  GetTextExtentPoint32(m.Dc, "Hello", 5, &hello);
  GetTextExtentPoint32(m.Dc, "World", 5, &world);
  GetTextExtentPoint32(m.Dc, "...", 3, &dots);
  // These widths are the inputs from which the expected positions in the table are computed. If
  // the font metrics change, these assertions fail first. For example, the centred case expects 10
  // + (100 - 28) / 2 = 46, and the vertically centred case expects 10 + 17 / 2 = 18.
  ASSERT_EQ(hello.cx, 28);
  ASSERT_EQ(world.cx, 33);
  ASSERT_EQ(dots.cx, 9);
  const DrawCase cases[] = {
      {"left top", "Hello", DT_LEFT | DT_SINGLELINE, {10, 10, 110, 40}, {"Hello"}, {10}, {10}},
      {"right", "Hello", DT_RIGHT | DT_SINGLELINE, {10, 10, 110, 40}, {"Hello"}, {110 - 28}, {10}},
      {"centre", "Hello", DT_CENTER | DT_SINGLELINE, {10, 10, 110, 40}, {"Hello"}, {10 + (100 - 28) / 2}, {10}},
      {"vcentre", "Hello", DT_SINGLELINE | DT_VCENTER, {10, 10, 110, 40}, {"Hello"}, {10}, {10 + (30 - 13) / 2}},
      {"bottom", "Hello", DT_SINGLELINE | DT_BOTTOM, {10, 10, 110, 40}, {"Hello"}, {10}, {40 - 13}},
      {"vcentre needs single line", "Hello", DT_VCENTER, {10, 10, 110, 40}, {"Hello"}, {10}, {10}},
      {"line breaks", "Hello\r\nWorld\nX", DT_LEFT, {0, 0, 200, 100}, {"Hello", "World", "X"}, {0, 0, 0}, {0, 13, 26}},
      {"single line joins", "Hello\nWorld", DT_SINGLELINE, {0, 0, 200, 100}, {"HelloWorld"}, {0}, {0}},
      {"word wrap", "Hello World", DT_WORDBREAK, {0, 0, 50, 100}, {"Hello", "World"}, {0, 0}, {0, 13}},
      {"word wrap fits", "Hello World", DT_WORDBREAK, {0, 0, 200, 100}, {"Hello World"}, {0}, {0}},
      {"long word overflows", "HelloWorld", DT_WORDBREAK, {0, 0, 40, 100}, {"HelloWorld"}, {0}, {0}},
      {"wrap centres each line", "Hello World", DT_WORDBREAK | DT_CENTER, {0, 0, 51, 100}, {"Hello", "World"},
       {(51 - 28) / 2, (51 - 33) / 2}, {}},
      {"ellipsis", "Hello World", DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 50, 20}, {"Hello ..."}, {0}, {}},
      {"ellipsis keeps fitting text", "Hello", DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 28, 20}, {"Hello"}, {0}, {}},
      {"ellipsis cuts whole characters", "中文中文中文", DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 40, 20},
       {"中文..."}, {0}, {}},
      {"ellipsis in a tiny cell", "Hello", DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 5, 20}, {"..."}, {0}, {}},
      {"prefix", "&File", DT_SINGLELINE, {0, 0, 100, 20}, {"File"}, {0}, {}},
      {"double ampersand", "A&&B", DT_SINGLELINE, {0, 0, 100, 20}, {"A&B"}, {0}, {}},
      {"no prefix", "A&&B", DT_SINGLELINE | DT_NOPREFIX, {0, 0, 100, 20}, {"A&&B"}, {0}, {}},
      {"tabs expand", "A\tB", DT_SINGLELINE | DT_EXPANDTABS, {0, 0, 200, 20}, {"A", "B"}, {0, 8 * 6}, {}},
      {"wide cjk wraps between characters", "中文中文", DT_WORDBREAK, {0, 0, 25, 100}, {"中文", "中文"}, {0, 0},
       {0, 13}},
      {"right to left keeps the alignment", "Hello", DT_RIGHT | DT_SINGLELINE | DT_RTLREADING, {0, 0, 100, 20},
       {"Hello"}, {72}, {}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the recording leaves only this call's operations for m.Ops to return.
    ClearDrawRecording();
    RECT r = c.rect;
    // A length of -1 measures the text up to its terminator. The return value is the height of the
    // drawn text, which is positive for every case.
    int h = DrawText(m.Dc, c.text, -1, &r, c.flags);
    EXPECT_GT(h, 0);
    auto ops = m.Ops(DrawKind::Text);
    std::vector<std::string> texts;
    for (auto& op : ops) texts.push_back(op.text);
    EXPECT_EQ(texts, c.lines);
    // The loops stop at the number of recorded operations, so a missing line is reported by the
    // texts comparison rather than by an out-of-range index.
    for (size_t i = 0; i < c.xs.size() && i < ops.size(); ++i) EXPECT_EQ(ops[i].rect.left, c.xs[i]) << i;
    for (size_t i = 0; i < c.tops.size() && i < ops.size(); ++i) EXPECT_EQ(ops[i].rect.top, c.tops[i]) << i;
    for (auto& op : ops) {
      EXPECT_EQ(op.FontName(), "MS Sans Serif");
      EXPECT_EQ(op.font.lfHeight, -11);
      EXPECT_TRUE(op.clipped);  // clipped to the rectangle without DT_NOCLIP
      // The clip is compared with the case's original rectangle, not with r, which DrawText
      // received by pointer.
      EXPECT_EQ(op.clip, c.rect);
    }
  }
}

TEST(DrawText, PrefixUnderlinesOneCharacter) {
  MemDC m(100, 20);
  m.UseFont("MS Sans Serif", -11);
  RECT r{0, 0, 100, 20};
  DrawText(m.Dc, "Sa&ve", -1, &r, DT_SINGLELINE);
  auto ops = m.Ops(DrawKind::Text);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].prefixChar, 2);  // the 'v'
  // Clearing the recording makes index 0 below refer to the DT_HIDEPREFIX call.
  ClearDrawRecording();
  DrawText(m.Dc, "Sa&ve", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_EQ(m.Ops(DrawKind::Text)[0].prefixChar, -1);
}

// A DT_CALCRECT case: the starting rectangle, the rectangle expected afterwards and the expected
// return value, which is the height.
struct CalcCase {
  const char* name;
  const char* text;
  UINT flags;
  RECT in;
  RECT out;
  int ret;
};

// DT_CALCRECT keeps left and top, sets right and bottom to the text's extent and records nothing.
// For the "single" case, 5 + 28 gives right 33 and 5 + 13 gives bottom 18. The 50-pixel wrap case
// narrows to the wider word, "World" at 33. The long word widens right to 28 + 33 = 61.
TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
  MemDC m(10, 10);
  m.UseFont("MS Sans Serif", -11);
  const CalcCase cases[] = {
      {"single", "Hello", DT_CALCRECT | DT_SINGLELINE, {5, 5, 6, 5}, {5, 5, 33, 18}, 13},
      {"lines", "Hello\nWorld", DT_CALCRECT, {0, 0, 1, 0}, {0, 0, 33, 26}, 26},
      {"wrap narrows", "Hello World", DT_CALCRECT | DT_WORDBREAK, {0, 0, 50, 0}, {0, 0, 33, 26}, 26},
      {"wrap widens for a long word", "HelloWorld", DT_CALCRECT | DT_WORDBREAK, {0, 0, 20, 0}, {0, 0, 61, 13}, 13},
      {"empty", "", DT_CALCRECT | DT_SINGLELINE, {3, 3, 50, 50}, {3, 3, 3, 16}, 13},
      {"no prefix keeps the ampersand", "&Hello", DT_CALCRECT | DT_NOPREFIX, {0, 0, 1, 0}, {0, 0, 37, 13}, 13},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDrawRecording();
    RECT r = c.in;
    EXPECT_EQ(DrawText(m.Dc, c.text, -1, &r, c.flags), c.ret);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.right, c.out.right);
    EXPECT_EQ(r.bottom, c.out.bottom);
    EXPECT_TRUE(DrawRecording().empty());
  }
}

// A grid print measures a cell of one line that does not wrap by its font's line height
// instead of laying the text out: the two must agree, in any font, text and mapping.
TEST(DrawText, OneLineThatDoesNotWrapIsAsHighAsTheFontsLine) {
  // The same extents are used for x and y, so each pair gives a uniform scale, e.g. 96 window
  // units to 600 viewport units.
  struct Scale {
    int window, viewport;
  };
  const char* const texts[] = {"", "x", "Hello World, much wider than the rectangle", "tab\there", "汉字 mixed",
                               "&prefix"};
  for (const Scale sc : {Scale{1, 1}, Scale{96, 600}, Scale{600, 96}, Scale{3, 7}})
    for (const char* face : {"MS Sans Serif", "Arial", "Courier New"})
      for (int height : {-11, -16, 13, -40}) {
        MemDC m(10, 10);
        // The window and viewport extents set below apply only in MM_ANISOTROPIC mode.
        SetMapMode(m.Dc, MM_ANISOTROPIC);
        SetWindowExtEx(m.Dc, sc.window, sc.window, nullptr);
        SetViewportExtEx(m.Dc, sc.viewport, sc.viewport, nullptr);
        m.UseFont(face, height);
        TEXTMETRIC tm;
        // Metrics are read once for each font and mapping, in the same logical units as the
        // rectangle DrawTextEx returns.
        ASSERT_TRUE(GetTextMetrics(m.Dc, &tm));
        for (const char* text : texts) {
          SCOPED_TRACE(std::string(face) + " " + std::to_string(height) + " " + std::to_string(sc.window) + "/" +
                       std::to_string(sc.viewport) + " '" + text + "'");
          RECT r{2, 3, 40, 3};
          // Without DT_WORDBREAK, even text wider than the 38-unit rectangle stays on one line.
          // DT_NOPREFIX keeps "&prefix" as written.
          DrawTextEx(m.Dc, text, -1, &r, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT, nullptr);
          EXPECT_EQ(r.bottom - r.top, tm.tmHeight);
        }
      }
}

TEST(DrawText, ExMarginsMayBeNegativeAndLengthIsReported) {
  MemDC m(200, 20);
  m.UseFont("MS Sans Serif", -11);
  DRAWTEXTPARAMS p;
  p.iLeftMargin = 7;
  p.iRightMargin = 3;
  RECT r{10, 0, 110, 20};
  DrawTextEx(m.Dc, const_cast<char*>("Hello"), -1, &r, DT_SINGLELINE, &p);
  EXPECT_EQ(p.uiLengthDrawn, 5u);
  // The left margin moves the text from 10 to 10 + 7 = 17.
  EXPECT_EQ(m.Ops(DrawKind::Text)[0].rect.left, 17);
  ClearDrawRecording();
  DrawTextEx(m.Dc, const_cast<char*>("Hello"), -1, &r, DT_SINGLELINE | DT_RIGHT, &p);
  // With DT_RIGHT the right margin ends the text at 110 - 3 = 107.
  EXPECT_EQ(m.Ops(DrawKind::Text)[0].rect.right, 107);
  ClearDrawRecording();
  p.iLeftMargin = -4;
  DrawTextEx(m.Dc, const_cast<char*>("中文"), -1, &r, DT_SINGLELINE, &p);
  // A negative left margin moves the text outside the rectangle, to 10 - 4 = 6.
  EXPECT_EQ(m.Ops(DrawKind::Text)[0].rect.left, 6);
  EXPECT_EQ(p.uiLengthDrawn, 2u);  // characters, not bytes
  RECT calc{0, 0, 1, 0};
  p.iLeftMargin = 2;
  p.iRightMargin = 2;
  DrawTextEx(m.Dc, const_cast<char*>("Hello"), -1, &calc, DT_CALCRECT | DT_SINGLELINE, &p);
  // The calculated width includes both margins: 0 + 2 + 28 + 2 = 32.
  EXPECT_EQ(calc.right, 32);
  // A wrong structure size is refused.
  p.cbSize = 4;
  // DrawTextEx returns 0 and draws nothing when cbSize does not match the structure.
  EXPECT_EQ(DrawTextEx(m.Dc, const_cast<char*>("Hello"), -1, &r, DT_SINGLELINE, &p), 0);
}

TEST(DrawText, NoClipAndTheClipRectangle) {
  MemDC m(100, 40);
  m.UseFont("MS Sans Serif", -11);
  // The rectangle is 10 wide, narrower than the 28-pixel "Hello", so any ink past x = 10 would
  // show a missing clip.
  RECT r{0, 0, 10, 20};
  DrawText(m.Dc, "Hello", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(m.Inked(RECT{10, 0, 100, 20}), 0);  // nothing past the rectangle
  EXPECT_GT(m.Inked(RECT{0, 0, 10, 20}), 0);
  RECT r2{0, 20, 10, 40};
  DrawText(m.Dc, "Hello", -1, &r2, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(m.Inked(RECT{10, 20, 100, 40}), 0);
  // Index 1 is the DT_NOCLIP call, because the recording was not cleared between the two DrawText
  // calls.
  EXPECT_FALSE(m.Ops(DrawKind::Text)[1].clipped);
}

TEST(TextOut, AlignmentAndCurrentPosition) {
  MemDC m(200, 60);
  m.UseFont("MS Sans Serif", -11);
  // Each case gives the expected box corner for the reference point (50, 30). For example,
  // TA_CENTER subtracts half of 28, TA_BASELINE subtracts the ascent of 10, and TA_BOTTOM
  // subtracts the line height of 13.
  struct { UINT align; LONG left, top; } cases[] = {
      {TA_LEFT | TA_TOP, 50, 30},
      {TA_RIGHT | TA_TOP, 50 - 28, 30},
      {TA_CENTER | TA_TOP, 50 - 14, 30},
      {TA_LEFT | TA_BASELINE, 50, 30 - 10},
      {TA_LEFT | TA_BOTTOM, 50, 30 - 13},
  };
  for (auto& c : cases) {
    ClearDrawRecording();
    SetTextAlign(m.Dc, c.align);
    TextOut(m.Dc, 50, 30, "Hello", 5);
    auto op = m.Ops(DrawKind::Text).at(0);
    EXPECT_EQ(op.rect.left, c.left) << c.align;
    EXPECT_EQ(op.rect.top, c.top) << c.align;
  }
  // With TA_UPDATECP the coordinates passed to TextOut are ignored. Text starts at the current
  // position (5, 5), and x then advances by the 28-pixel extent to 33 while y stays the same.
  SetTextAlign(m.Dc, TA_UPDATECP);
  MoveToEx(m.Dc, 5, 5, nullptr);
  TextOut(m.Dc, 0, 0, "Hello", 5);
  POINT cp;
  GetCurrentPositionEx(m.Dc, &cp);
  EXPECT_EQ(cp.x, 33);
  EXPECT_EQ(cp.y, 5);
}

TEST(TextOut, OpaqueAndTransparentBackgrounds) {
  MemDC m(100, 20);
  m.UseFont("MS Sans Serif", -11);
  SetBkColor(m.Dc, RGB(255, 0, 0));
  // In OPAQUE mode the character cells are filled with the background colour even when the text is
  // only spaces.
  SetBkMode(m.Dc, OPAQUE);
  TextOut(m.Dc, 0, 0, "  ", 2);
  EXPECT_EQ(GetPixel(m.Dc, 1, 1), RGB(255, 0, 0));
  SetBkMode(m.Dc, TRANSPARENT);
  TextOut(m.Dc, 50, 0, "  ", 2);
  EXPECT_EQ(GetPixel(m.Dc, 51, 1), RGB(255, 255, 255));
  // ExtTextOut's opaque rectangle is filled with the background colour.
  RECT r{20, 5, 40, 15};
  // An empty string with ETO_OPAQUE still fills the rectangle. The right and bottom edges are
  // exclusive, so (39, 14) is red and (40, 15) stays white.
  ExtTextOut(m.Dc, 20, 5, ETO_OPAQUE, &r, "", 0, nullptr);
  EXPECT_EQ(GetPixel(m.Dc, 39, 14), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(m.Dc, 40, 15), RGB(255, 255, 255));
}

TEST(TextOut, RotatedTextRunsUpward) {
  MemDC m(60, 120);
  // An escapement of 900 is in tenths of a degree, i.e. 90 degrees, so the text runs up from the
  // reference point.
  m.UseFont("Arial", -14, FW_NORMAL, 900);
  SetBkMode(m.Dc, TRANSPARENT);
  SetTextAlign(m.Dc, TA_LEFT | TA_TOP);
  TextOut(m.Dc, 10, 110, "Rotated", 7);
  auto op = m.Ops(DrawKind::Text).at(0);
  EXPECT_EQ(op.font.lfEscapement, 900);
  SIZE ext;
  GetTextExtentPoint32(m.Dc, "Rotated", 7, &ext);
  // The box is as tall as the text is long, ending at the reference point.
  EXPECT_EQ(op.rect.bottom, 110);
  EXPECT_EQ(op.rect.bottom - op.rect.top, ext.cx);
  EXPECT_EQ(op.rect.left, 10);
  // Ink should lie in the column from x = 10 across one line height, with nothing beyond x = 30.
  EXPECT_GT(m.Inked(RECT{10, 110 - ext.cx, 10 + ext.cy, 110}), 30);
  EXPECT_EQ(m.Inked(RECT{30, 0, 60, 120}), 0);
}

}  // namespace
