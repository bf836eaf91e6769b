// A rectangle outlined by a thin pen covers exactly its rectangle, and a small one keeps
// its inside: whether the pen is cosmetic, a one-pixel geometric pen, or a wide pen drawn
// inside the frame that a shrunk page (a printed check box in a whole-page preview) scales
// down to one pixel. A wide inside-frame pen stays within the rectangle.
#include <cmath>
#include <functional>

#include "platform/graphics/Graphics.h"
#include "tests/platform/graphics/gdi/GdiFixture.h"

using namespace gx;

namespace {

// The pixels of (x0, y0)..(x1, y1) as rows of '#' (black) and '.' (white).
std::vector<std::string> Rows(const MemDC& m, int x0, int y0, int x1, int y1) {
  std::vector<std::string> out;
  for (int y = y0; y < y1; ++y) {
    std::string row;
    for (int x = x0; x < x1; ++x) {
      COLORREF c = m.Px(x, y);
      row += c == 0 ? '#' : c == 0xFFFFFF ? '.' : '?';
    }
    out.push_back(row);
  }
  return out;
}

// A ring `width` wide around the whole of a size x size box, white inside.
std::vector<std::string> Ring(int size, int width) {
  std::vector<std::string> out;
  for (int y = 0; y < size; ++y) {
    std::string row;
    for (int x = 0; x < size; ++x)
      row += (x < width || y < width || x >= size - width || y >= size - width) ? '#' : '.';
    out.push_back(row);
  }
  return out;
}

TEST(SmallBoxOutline, ARectangleOutlinedByAThinPenKeepsItsSizeAndItsInside) {
  LOGBRUSH black{BS_SOLID, 0, 0};
  struct Pen {
    const char* Name;
    std::function<HPEN()> Make;
  };
  const Pen pens[] = {
      {"cosmetic", [] { return CreatePen(PS_SOLID, 1, 0); }},
      {"geometric", [&] { return ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 1, black, 0, nullptr); }},
      {"geometric inside the frame", [&] { return ExtCreatePen(PS_GEOMETRIC | PS_INSIDEFRAME, 1, black, 0, nullptr); }},
  };
  for (const Pen& p : pens)
    for (int size : {3, 4, 5}) {
      SCOPED_TRACE(std::string(p.Name) + " " + std::to_string(size));
      MemDC m(12, 12);
      HPEN pen = p.Make();
      HGDIOBJ old = SelectObject(m.Dc, pen);
      Rectangle(m.Dc, 2, 2, 2 + size, 2 + size);
      SelectObject(m.Dc, old);
      DeleteObject(pen);
      EXPECT_EQ(Rows(m, 2, 2, 2 + size, 2 + size), Ring(size, 1));
      EXPECT_EQ(m.Px(2 + size, 2 + size), COLORREF(0xFFFFFF));
    }
  // A pen three pixels wide inside the frame fills a band of three within the rectangle.
  MemDC m(16, 16);
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_INSIDEFRAME | PS_JOIN_MITER, 3, black, 0, nullptr);
  HGDIOBJ old = SelectObject(m.Dc, pen);
  Rectangle(m.Dc, 2, 2, 12, 12);
  SelectObject(m.Dc, old);
  DeleteObject(pen);
  EXPECT_EQ(Rows(m, 1, 1, 13, 13), [] {
    std::vector<std::string> rows(12, std::string(12, '.'));
    std::vector<std::string> ring = Ring(10, 3);
    for (int y = 0; y < 10; ++y) rows[y + 1].replace(1, 10, ring[y]);
    return rows;
  }());
}

TEST(SmallBoxOutline, APrintedBoxShrunkToAFewPixelsKeepsAWhiteInside) {
  // Drawn as a page at 600 dpi draws it: an 81-unit box, a 6-unit pen inside its frame.
  TMetafile page;
  page.SetWidth(100);
  page.SetHeight(100);
  {
    TMetafileCanvas c(&page, nullptr);
    c.Pen()->SetColor(clBlack);
    c.Pen()->SetStyle(psInsideFrame);
    c.Pen()->SetWidth(6);
    c.Brush()->SetColor(clWhite);
    c.Rectangle(Rect(0, 0, 81, 81));
  }
  for (int size : {4, 5, 8}) {
    SCOPED_TRACE(size);
    MemDC m(20, 20);
    // Played back so that the box is `size` pixels wide.
    const int side = (100 * size + 40) / 81;
    RECT at{0, 0, side, side};
    PlayEnhMetaFile(m.Dc, page.Handle(), &at);
    const int drawn = int(std::lround(81.0 * side / 100));
    ASSERT_EQ(drawn, size);
    EXPECT_EQ(Rows(m, 0, 0, size, size), Ring(size, 1));
  }
}

}  // namespace
