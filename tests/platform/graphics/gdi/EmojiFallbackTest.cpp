// Pictures come from the colour emoji face, drawn at the size of the text around them:
// characters neither text face has (🎉, 👍) and those shown as pictures by default even
// where a text face has an outline of them (😀).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/graphics/gdi/GdiFixture.h"

using namespace gx;

namespace {

bool Coloured(COLORREF c) {
  int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

TEST(EmojiFallback, PicturesDrawInColourAtTheTextSize) {
  struct Case {
    const char* face;
    int height;
  };
  // The memo's and the grid's font, a CJK face first in line, and a large size.
  const Case cases[] = {{"MS Sans Serif", -11}, {"宋体", -12}, {"Arial", -32}};
  for (const Case& c : cases) {
    for (const char* emoji : {"🎉", "👍", "😀"}) {
      SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + " " + emoji);
      MemDC m(120, 80);
      m.UseFont(c.face, c.height);
      TEXTMETRIC tm;
      ASSERT_TRUE(GetTextMetrics(m.Dc, &tm));
      const int em = -c.height;
      SIZE one{}, x{}, mixed{};
      ASSERT_TRUE(GetTextExtentPoint32(m.Dc, emoji, int(std::strlen(emoji)), &one));
      EXPECT_GE(one.cx, em * 8 / 10);
      EXPECT_LE(one.cx, em * 16 / 10);
      EXPECT_EQ(one.cy, tm.tmHeight);
      // The text around it keeps its own advances.
      const std::string around = std::string("x") + emoji + "x";
      GetTextExtentPoint32(m.Dc, "x", 1, &x);
      GetTextExtentPoint32(m.Dc, around.c_str(), int(around.size()), &mixed);
      EXPECT_EQ(mixed.cx, 2 * x.cx + one.cx);

      const int left = 10, top = 10;
      TextOut(m.Dc, left, top, emoji, int(std::strlen(emoji)));
      const RECT cell{left, top, left + one.cx, top + tm.tmHeight};
      const int area = one.cx * tm.tmHeight;
      EXPECT_GT(m.Inked(cell), area / 5) << "the picture is blank or nearly so";
      // Nothing beyond the character's cell: the picture is scaled to the text, not
      // drawn at the size the face stores it in.
      EXPECT_EQ(m.Inked(RECT{0, 0, m.W, m.H}), m.Inked(cell));
      int coloured = 0;
      m.InDevice([&] {
        for (int py = cell.top; py < cell.bottom; ++py)
          for (int px = cell.left; px < cell.right; ++px) coloured += Coloured(GetPixel(m.Dc, px, py));
      });
      EXPECT_GT(coloured, area / 10) << "drawn in the text colour instead of its own";
    }
  }
}

// A line as the memo shows it: one run of text whose pictures are in colour, each in its
// own cell, and whose letters and ideographs are in the text colour.
TEST(EmojiFallback, ALineDrawsItsPicturesInColourAndItsTextInTheTextColour) {
  MemDC m(220, 24);
  m.UseFont("MS Sans Serif", -11);
  const std::vector<std::string> parts = {"Party ", "🎉", " ", "👍", " ", "😀", " 派对 ok"};
  std::string line;
  for (const std::string& p : parts) line += p;
  const int left = 4, top = 4;
  TextOut(m.Dc, left, top, line.c_str(), int(line.size()));
  SIZE whole{};
  GetTextExtentPoint32(m.Dc, line.c_str(), int(line.size()), &whole);
  const std::vector<DrawOp> texts = m.Ops(DrawKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, line);
  EXPECT_EQ(texts[0].rect.right - texts[0].rect.left, whole.cx);
  // Each part's cell from the widths of what comes before it.
  std::string before;
  for (const std::string& p : parts) {
    SIZE a{}, b{};
    GetTextExtentPoint32(m.Dc, before.c_str(), int(before.size()), &a);
    before += p;
    GetTextExtentPoint32(m.Dc, before.c_str(), int(before.size()), &b);
    const RECT cell{left + a.cx, texts[0].rect.top, left + b.cx, texts[0].rect.bottom};
    int coloured = 0;
    m.InDevice([&] {
      for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) coloured += Coloured(GetPixel(m.Dc, x, y));
    });
    SCOPED_TRACE(p);
    if (p.size() == 4) {
      EXPECT_GT(coloured, (b.cx - a.cx) * 3) << "a picture in colour";
    } else {
      EXPECT_EQ(coloured, 0) << "text in the text colour";
    }
    if (p != " ") {
      EXPECT_GT(m.Inked(cell), 0);
    }
  }
}

TEST(EmojiFallback, ControlCharactersKeepTheTextFace) {
  // The emoji face maps a carriage return, the text faces do not: it measures as any
  // other character no face has, not as a picture.
  MemDC m(10, 10);
  for (int height : {-11, -32}) {
    m.UseFont("MS Sans Serif", height);
    SIZE cr{}, none{};
    GetTextExtentPoint32(m.Dc, "\r", 1, &cr);
    GetTextExtentPoint32(m.Dc, "\x01", 1, &none);
    EXPECT_EQ(cr.cx, none.cx) << height;
  }
}

}  // namespace
