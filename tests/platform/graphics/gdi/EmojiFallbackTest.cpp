// Characters neither text face has (🎉, 👍) come from the colour emoji face, drawn at the
// size of the text around them.
#include <algorithm>
#include <cstdlib>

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
    for (const char* emoji : {"🎉", "👍"}) {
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

TEST(EmojiFallback, TextFacesComeFirstAndControlsStayOutOfTheEmojiFace) {
  MemDC m(120, 40);
  m.UseFont("MS Sans Serif", -11);
  // 😀 is in the sans face: it draws in the text colour, as letters do.
  SetTextColor(m.Dc, RGB(0, 0, 0));
  TextOut(m.Dc, 10, 10, "😀", int(std::strlen("😀")));
  int inked = 0, coloured = 0;
  m.InDevice([&] {
    for (int py = 0; py < m.H; ++py)
      for (int px = 0; px < m.W; ++px) {
        COLORREF c = GetPixel(m.Dc, px, py);
        inked += c != RGB(255, 255, 255);
        coloured += Coloured(c);
      }
  });
  EXPECT_GT(inked, 10);
  EXPECT_EQ(coloured, 0);
  // A tab and the digits, which the emoji face also maps, measure as before.
  SIZE tab{}, digits{}, one{};
  GetTextExtentPoint32(m.Dc, "\t", 1, &tab);
  GetTextExtentPoint32(m.Dc, "1", 1, &one);
  GetTextExtentPoint32(m.Dc, "12#", 3, &digits);
  EXPECT_LT(tab.cx, 11);
  EXPECT_EQ(one.cx, 6);
  EXPECT_LT(digits.cx, 3 * 11);
}

}  // namespace
