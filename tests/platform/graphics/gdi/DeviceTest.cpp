/*
 * Tests the enhanced-metafile and PDF printer devices. RecordPage records a small clipped page
 * with one text and one line; the first test checks its header, plays it back scaled and into a DC
 * with its own viewport and clip, then copies and deletes it. The second test draws many kinds of
 * operation with the draw recording on, then compares every field, through Fields, with what the
 * metafile kept and with what a replay into a second metafile produced. The printer tests draw two
 * pages into a PDF DC and inspect the file with the external pdftotext, pdfinfo and pdftoppm tools
 * through RunCommand. They also check that drawing after EndDoc fails quietly.
 */
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/platform/graphics/gdi/GdiFixture.h"

using namespace gx;

namespace {

HENHMETAFILE RecordPage() {
  // The frame is in hundredths of a millimetre, so 2540 is one inch.
  RECT frame{0, 0, 2540 * 2, 2540};  // 2 x 1 inch = 192 x 96 pixels
  HDC mf = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
  EXPECT_NE(mf, nullptr);
  HFONT f = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(mf, f);
  IntersectClipRect(mf, 0, 0, 100, 50);
  TextOut(mf, 10, 20, "Cell", 4);
  MoveToEx(mf, 0, 40, nullptr);
  LineTo(mf, 150, 40);
  SelectObject(mf, old);
  DeleteObject(f);
  // The font selection, clip and current position are not operations of their own, so the metafile
  // holds just the text and the line.
  return CloseEnhMetaFile(mf);
}

TEST(MetaFile, RecordsAndPlaysBackScaled) {
  HENHMETAFILE emf = RecordPage();
  ASSERT_NE(emf, nullptr);
  const auto* ops = EnhMetaFileOps(emf);
  ASSERT_NE(ops, nullptr);
  ASSERT_EQ(ops->size(), 2u);
  ENHMETAHEADER h;
  ASSERT_EQ(GetEnhMetaFileHeader(emf, sizeof h, &h), sizeof h);
  // The bounds are inclusive, so a picture 192 pixels wide ends at 191.
  EXPECT_EQ(h.rclBounds.right, 191);
  EXPECT_EQ(h.nRecords, 2u);

  MemDC m(400, 200);
  RECT target{0, 0, 384, 192};  // twice the size
  // Every coordinate and size doubles: text at (10,20) lands at (20,40), height -12 becomes -24,
  // the 100x50 clip becomes 200x100, and the line at y 40 running to x 150 lands at y 80 running
  // to x 300.
  ASSERT_TRUE(PlayEnhMetaFile(m.Dc, emf, &target));
  auto texts = m.Ops(DrawKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Cell");
  EXPECT_EQ(texts[0].font.lfHeight, -24);
  EXPECT_EQ(texts[0].FontName(), "Arial");
  EXPECT_TRUE(texts[0].Bold());
  EXPECT_EQ(texts[0].rect.left, 20);
  EXPECT_EQ(texts[0].rect.top, 40);
  // The clip region was kept in device units and scales with the picture.
  ASSERT_TRUE(texts[0].hasClipRegion);
  ASSERT_EQ(texts[0].clipRects.size(), 1u);
  EXPECT_EQ(texts[0].clipRects[0], (RECT{0, 0, 200, 100}));
  auto lines = m.Ops(DrawKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points[0].y, 80);
  EXPECT_EQ(lines[0].points[1].x, 300);
  // Only the clipped part of the line shows.
  EXPECT_EQ(m.Inked(RECT{0, 80, 400, 81}), 200);
  EXPECT_GT(m.Inked(RECT{20, 40, 100, 80}), 30);

  // Played into a DC with its own mapping and clip.
  MemDC n(400, 200);
  // Logical x 10 becomes device 60. The DC's clip, logical 0..60, becomes device 50..110. The
  // picture's clip, shifted by 50, becomes 50..150 by 0..50. Their intersection, 50..110 by 0..50,
  // is what the text op carries.
  SetViewportOrgEx(n.Dc, 50, 0, nullptr);
  IntersectClipRect(n.Dc, 0, 0, 60, 200);
  RECT same{0, 0, 192, 96};
  // The target is the frame's own size, so the scale is one and the font height stays -12.
  PlayEnhMetaFile(n.Dc, emf, &same);
  auto t2 = n.Ops(DrawKind::Text).at(0);
  EXPECT_EQ(t2.rect.left, 60);
  EXPECT_EQ(t2.font.lfHeight, -12);
  ASSERT_EQ(t2.clipRects.size(), 1u);
  EXPECT_EQ(t2.clipRects[0], (RECT{50, 0, 110, 50}));
  // The copy must outlive the original: a second delete of emf fails, while the copy still holds
  // both operations.
  HENHMETAFILE copy = CopyEnhMetaFile(emf, nullptr);
  EXPECT_TRUE(DeleteEnhMetaFile(emf));
  EXPECT_FALSE(DeleteEnhMetaFile(emf));
  EXPECT_EQ(EnhMetaFileOps(copy)->size(), 2u);
  EXPECT_TRUE(DeleteEnhMetaFile(copy));
}

// Runs a shell command and returns everything it wrote to stdout. Returns an empty string if popen
// fails. The unique_ptr calls pclose on every return path.
std::string RunCommand(const std::string& cmd) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  if (!p) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p.get())) out.append(buf, n);
  return out;
}

// Every field of an operation, for comparing one read back from a metafile with the one
// that was drawn.
std::string Fields(const DrawOp& op) {
  // Each field is written space-separated into one string, so a mismatch shows both full
  // descriptions. The image is compared by pointer value, not by pixel content.
  std::ostringstream s;
  auto rect = [&](const RECT& r) { s << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ' '; };
  s << int(op.kind) << ' ' << op.dc << ' ' << op.window << ' ';
  rect(op.rect);
  for (const POINT& p : op.points) s << p.x << ':' << p.y << ' ';
  s << '[' << op.text << "] " << op.font.lfHeight << ' ' << op.font.lfWidth << ' ' << op.font.lfEscapement << ' '
    << op.font.lfOrientation << ' ' << op.font.lfWeight << ' ' << int(op.font.lfItalic) << int(op.font.lfUnderline)
    << int(op.font.lfStrikeOut) << int(op.font.lfCharSet) << int(op.font.lfOutPrecision)
    << int(op.font.lfClipPrecision) << int(op.font.lfQuality) << int(op.font.lfPitchAndFamily) << ' '
    << op.font.lfFaceName << ' ' << op.charExtra << ' ';
  for (int d : op.dx) s << d << ' ';
  s << op.prefixChar << ' ' << op.color << ' ' << op.bkColor << ' ' << op.bkMode << ' ' << op.brushStyle << ' '
    << op.hatch << ' ' << op.hatchBk << ' ' << op.penColor << ' ' << op.penStyle << ' ' << op.penWidth << ' '
    << op.penGeometric << ' ' << op.rop2 << ' ' << op.rop << ' ' << op.flags << ' ' << op.format << ' ' << op.type
    << ' ' << op.clipped << ' ';
  rect(op.clip);
  s << op.hasClipRegion << ' ';
  for (const RECT& r : op.clipRects) rect(r);
  s << op.image.get() << ' ' << op.alpha << ' ';
  rect(op.srcRect);
  s << op.source << ' ' << op.sourceOrigin.x << ':' << op.sourceOrigin.y << ' ' << op.polyFillMode << ' '
    << op.ellipseW << ' ' << op.ellipseH;
  return s.str();
}

// A metafile keeps its operations compactly; each reads back as it was drawn, and a page
// played from it draws the same operations again.
TEST(MetaFile, KeepsEveryFieldOfEachOperation) {
  // No MemDC is used here, so the recording is cleared and started by hand. It captures what is
  // drawn into the metafile DC.
  ClearDrawRecording();
  StartDrawRecording();
  HDC mf = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(mf, nullptr);
  // More fonts than are looked back on, then the first again.
  std::vector<HFONT> fonts;
  // Eleven fonts vary height, face and weight. The third has a 900 escapement, the fourth is
  // italic and the fifth is underlined.
  for (int k = 0; k < 11; ++k)
    fonts.push_back(CreateFont(-10 - k, 0, k == 3 ? 900 : 0, 0, k % 2 ? FW_BOLD : FW_NORMAL, k == 4, k == 5, 0, 0, 0, 0,
                               0, 0, k % 3 ? "Arial" : "Courier New"));
  HGDIOBJ oldFont = SelectObject(mf, fonts[0]);
  // k runs to 11 and 11 % 11 is 0, so the twelfth text reselects fonts[0] after ten others. The
  // texts alternate between 41 and 5 characters.
  for (int k = 0; k <= 11; ++k) {
    SelectObject(mf, fonts[std::size_t(k % 11)]);
    TextOut(mf, 5, 10 * k, k % 2 ? "a text that is longer than a short string" : "short", k % 2 ? 41 : 5);
  }
  SetTextCharacterExtra(mf, 2);
  SetBkMode(mf, TRANSPARENT);
  SetTextColor(mf, RGB(10, 20, 30));
  const int dx[] = {7, 8, 9};
  RECT clip{1, 2, 30, 40};
  ExtTextOut(mf, 3, 4, ETO_CLIPPED | ETO_OPAQUE, &clip, "abc", 3, dx);
  RECT box{0, 0, 80, 20};
  // The ampersand and the tab exercise the prefix-character and tab-expansion fields.
  DrawText(mf, "&File\tTab", -1, &box, DT_EXPANDTABS);
  IntersectClipRect(mf, 0, 0, 100, 50);
  ExcludeClipRect(mf, 10, 10, 20, 20);
  LOGBRUSH lb{BS_SOLID, RGB(200, 0, 0), 0};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, 3, lb, 0, nullptr);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(mf, pen), oldBrush = SelectObject(mf, hatch);
  MoveToEx(mf, 1, 1, nullptr);
  LineTo(mf, 60, 30);
  Rectangle(mf, 2, 3, 40, 30);
  RoundRect(mf, 5, 5, 50, 40, 12, 8);
  SetPolyFillMode(mf, WINDING);
  const POINT tri[] = {{0, 0}, {30, 5}, {10, 25}};
  Polygon(mf, tri, 3);
  SelectObject(mf, oldPen);
  SelectObject(mf, oldBrush);
  DeleteObject(pen);
  DeleteObject(hatch);
  SelectClipRgn(mf, nullptr);
  // A 2x2 top-down picture (negative biHeight), stretched to 8x8.
  const std::uint32_t pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  BITMAPINFO info;
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = -2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(mf, 10, 10, 8, 8, 0, 0, 2, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
  SelectObject(mf, oldFont);
  // The recording is taken before it stops and before the metafile closes.
  const std::vector<DrawOp> drawn = DrawRecording();
  StopDrawRecording();
  HENHMETAFILE emf = CloseEnhMetaFile(mf);
  ASSERT_NE(emf, nullptr);
  const std::vector<DrawOp>* kept = EnhMetaFileOps(emf);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->size(), drawn.size());
  // Twelve TextOut calls plus ExtTextOut, DrawText, the line, Rectangle, RoundRect, Polygon and
  // StretchDIBits make at least 19 operations.
  ASSERT_GT(drawn.size(), 18u);
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(Fields((*kept)[i]), Fields(drawn[i])) << i;

  // Played at its own size into another metafile, it draws the same again.
  ENHMETAHEADER h;
  ASSERT_EQ(GetEnhMetaFileHeader(emf, sizeof h, &h), sizeof h);
  HDC again = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  // The bounds are inclusive, so adding one gives the picture's own size and a scale of one.
  RECT whole{0, 0, h.rclBounds.right + 1, h.rclBounds.bottom + 1};
  ASSERT_TRUE(PlayEnhMetaFile(again, emf, &whole));
  HENHMETAFILE copy = CloseEnhMetaFile(again);
  const std::vector<DrawOp>* played = EnhMetaFileOps(copy);
  ASSERT_EQ(played->size(), drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    DrawOp expected = drawn[i];
    // The replay ran on a different DC; every other field must match.
    expected.dc = (*played)[i].dc;
    EXPECT_EQ(Fields((*played)[i]), Fields(expected)) << i;
  }
  for (HFONT f : fonts) DeleteObject(f);
  DeleteEnhMetaFile(emf);
  DeleteEnhMetaFile(copy);
  ClearDrawRecording();
}

TEST(Printer, PdfPagesAt600DotsPerInch) {
  std::string file = SnapshotPath("gx-printer.pdf");
  // A 210 x 297 mm page with 5 mm margins at 600 dpi. 210 mm is 4961 dots and 5 mm is 118 dots, so
  // HORZRES is 4961 - 236 and HORZSIZE is 200 mm.
  HDC pdc = CreatePdfDC(file, 210, 297, 5);
  ASSERT_NE(pdc, nullptr);
  EXPECT_EQ(GetDeviceCaps(pdc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(pdc, LOGPIXELSY), 600);
  EXPECT_EQ(GetDeviceCaps(pdc, NUMCOLORS), -1);
  EXPECT_EQ(GetDeviceCaps(pdc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(pdc, PHYSICALOFFSETX), 118);  // 5 mm
  EXPECT_EQ(GetDeviceCaps(pdc, PHYSICALWIDTH), 4961);
  EXPECT_EQ(GetDeviceCaps(pdc, HORZRES), 4961 - 2 * 118);
  EXPECT_EQ(GetDeviceCaps(pdc, HORZSIZE), 200);
  EXPECT_EQ(GetDeviceCaps(pdc, VERTSIZE), 287);
  // A zero page width is refused.
  EXPECT_EQ(CreatePdfDC(file + ".bad", 0, 297), nullptr);
  StartPage(pdc);
  HFONT f = CreateFont(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(pdc, f);
  TextOut(pdc, 200, 200, "Vantrel page one", 16);
  RECT r{200, 400, 3000, 700};
  DrawText(pdc, "中文 snippet", -1, &r, DT_SINGLELINE);
  Rectangle(pdc, 100, 100, 2000, 1000);
  EndPage(pdc);
  StartPage(pdc);
  TextOut(pdc, 200, 200, "Second", 6);
  EXPECT_EQ(EndDoc(pdc), 1);
  // The stock font is selected again before the created font is deleted.
  SelectObject(pdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
  DeleteDC(pdc);
  // The '-' argument sends text to stdout, and 2>&1 makes any tool error appear in the failure
  // message.
  std::string text = RunCommand("pdftotext -layout '" + file + "' - 2>&1");
  EXPECT_NE(text.find("Vantrel page one"), std::string::npos) << text;
  EXPECT_NE(text.find("snippet"), std::string::npos) << text;
  EXPECT_NE(text.find("中文"), std::string::npos) << text;
  EXPECT_NE(text.find("Second"), std::string::npos) << text;
  std::string info = RunCommand("pdfinfo '" + file + "' 2>&1");
  std::istringstream lines(info);
  std::string line, pages;
  while (std::getline(lines, line))
    if (line.rfind("Pages:", 0) == 0) pages = line.substr(line.find_last_of(' ') + 1);
  EXPECT_EQ(pages, "2") << info;
  // Renders page 1 at 20 dpi. "ok" is printed only if pdftoppm succeeds.
  std::string render = RunCommand("pdftoppm -r 20 -f 1 -l 1 -png '" + file + "' " + SnapshotPath("gx-printer") + " && echo ok");
  EXPECT_NE(render.find("ok"), std::string::npos) << render;
}

TEST(Printer, DrawingAfterTheDocumentEndedIsHarmless) {
  std::string file = SnapshotPath("gx-printer-ended.pdf");
  HDC pdc = CreatePdfDC(file, 100, 100);
  StartPage(pdc);
  EndDoc(pdc);
  // After EndDoc, drawing still reports success, EndPage returns 0, and the DC can still be
  // deleted.
  EXPECT_TRUE(Rectangle(pdc, 0, 0, 10, 10));
  EXPECT_EQ(EndPage(pdc), 0);
  EXPECT_TRUE(DeleteDC(pdc));
}

}  // namespace
