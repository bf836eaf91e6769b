// What a PDF page shows when its wide lines go out together as one stroke and its texts'
// clips are left out where they cut nothing: the same as drawn one by one.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/graphics/Gdi.h"
#include "tests/support/PdfFiles.h"

using namespace win;

namespace {

// A 100 mm square page without margins at 600 dpi, pictured at 150 dpi (a quarter).
constexpr int Quarter = 4;

struct PdfPage {
  std::string Dir = pdf_files::TempDir("pdf-page-drawing");
  std::string File = Dir + "/page.pdf";
  HDC Dc = CreatePdfDC(File, 100, 100, 0);
  ~PdfPage() {
    if (Dc) DeleteDC(Dc);
    std::filesystem::remove_all(Dir);
  }
  pdf_files::GrayPicture Picture(int Page) const { return pdf_files::RenderGray(File, Page, 150, Dir); }
};

void Line(HDC Dc, int X0, int Y0, int X1, int Y1) {
  MoveToEx(Dc, X0, Y0, nullptr);
  LineTo(Dc, X1, Y1);
}

// A point of a page in device units, and whether the picture shows ink there.
struct Spot {
  const char* What;
  int X, Y;
  bool Dark;
};

void ExpectSpots(const pdf_files::GrayPicture& P, std::initializer_list<Spot> Spots) {
  ASSERT_GT(P.w, 0);
  for (const Spot& S : Spots) EXPECT_EQ(P.Dark(S.X / Quarter, S.Y / Quarter), S.Dark) << S.What;
}

TEST(PdfPageDrawing, LinesKeepTheirOrderWithWhatIsDrawnBetween) {
  PdfPage Page;
  ASSERT_NE(Page.Dc, nullptr);
  StartPage(Page.Dc);
  HPEN Wide = CreatePen(PS_SOLID, 16, RGB(0, 0, 0));
  HGDIOBJ OldPen = SelectObject(Page.Dc, Wide);
  // Two lines of one pen, then a white box over the second: the box hides it.
  Line(Page.Dc, 200, 200, 2000, 200);
  Line(Page.Dc, 200, 600, 2000, 600);
  RECT Box{1000, 400, 1600, 800};
  FillRect(Page.Dc, &Box, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // A line drawn after the box crosses it; one of a narrower pen follows, then the page ends.
  Line(Page.Dc, 1300, 300, 1300, 1000);
  HPEN Narrow = CreatePen(PS_SOLID, 8, RGB(0, 0, 0));
  SelectObject(Page.Dc, Narrow);
  Line(Page.Dc, 200, 1400, 2000, 1400);
  EndPage(Page.Dc);
  // The next page ends with its lines, and so does the document: along one row, two that
  // continue one another and one after a gap; a polyline turning a corner.
  StartPage(Page.Dc);
  SelectObject(Page.Dc, Wide);
  Line(Page.Dc, 200, 200, 2000, 200);
  Line(Page.Dc, 200, 1000, 800, 1000);
  Line(Page.Dc, 1200, 1000, 2000, 1000);
  Line(Page.Dc, 2000, 1000, 2200, 1000);
  POINT Corner[] = {{200, 1600}, {1000, 1600}, {1000, 2000}};
  Polyline(Page.Dc, Corner, 3);
  EXPECT_EQ(EndDoc(Page.Dc), 1);
  SelectObject(Page.Dc, OldPen);
  DeleteObject(Wide);
  DeleteObject(Narrow);

  ExpectSpots(Page.Picture(1), {
      {"the first line", 600, 200, true},
      {"the second line beside the box", 600, 600, true},
      {"the second line under the box", 1200, 600, false},
      {"the line drawn over the box", 1300, 700, true},
      {"the narrower line at the page's end", 600, 1400, true},
      {"the page between the lines", 600, 1000, false},
  });
  ExpectSpots(Page.Picture(2), {
      {"the line at the top", 600, 200, true},
      {"the row's first line", 600, 1000, true},
      {"the gap in the row", 1000, 1000, false},
      {"the row's line after the gap", 1600, 1000, true},
      {"the line continuing it", 2150, 1000, true},
      {"past the row's end", 2300, 1000, false},
      {"the polyline's first stroke", 600, 1600, true},
      {"the polyline's second stroke", 1000, 1800, true},
      {"inside the polyline's corner", 600, 1800, false},
  });
}

TEST(PdfPageDrawing, TextsAreCutToTheirRectangles) {
  PdfPage Page;
  ASSERT_NE(Page.Dc, nullptr);
  StartPage(Page.Dc);
  HFONT Font = CreateFont(-400, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ OldFont = SelectObject(Page.Dc, Font);
  SetBkMode(Page.Dc, TRANSPARENT);
  // A text whose rectangle holds it whole, and one cut through its middle.
  RECT Whole{200, 200, 2200, 800};
  DrawText(Page.Dc, "HH", -1, &Whole, DT_LEFT | DT_TOP | DT_SINGLELINE);
  RECT Cut{200, 1000, 2200, 1150};
  DrawText(Page.Dc, "HH", -1, &Cut, DT_LEFT | DT_TOP | DT_SINGLELINE);
  EXPECT_EQ(EndDoc(Page.Dc), 1);
  SelectObject(Page.Dc, OldFont);
  DeleteObject(Font);

  const pdf_files::GrayPicture P = Page.Picture(1);
  ASSERT_GT(P.w, 0);
  int WholeInk = 0, CutInside = 0, CutOutside = 0;
  for (int Y = 0; Y < P.h; ++Y)
    for (int X = 0; X < P.w; ++X) {
      if (!P.Dark(X, Y)) continue;
      const int DY = Y * Quarter;
      if (DY < 900) ++WholeInk;
      else if (DY >= Cut.top - Quarter && DY < Cut.bottom + Quarter) ++CutInside;
      else ++CutOutside;
    }
  EXPECT_GT(WholeInk, 100);
  EXPECT_GT(CutInside, 20);
  EXPECT_EQ(CutOutside, 0);
}

}  // namespace
