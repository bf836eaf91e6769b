// The drawing and measuring steps of a grid print: text in a rectangle, data and footer
// cells with their check boxes and images, footer values of the printed rows and the page
// header and footer.
#include <algorithm>
#include <climits>
#include <cmath>

#include "gridoutput/PrnDbggx/PrintRun.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

namespace {
constexpr win::UINT AlignDrawTextFlags[3] = {0x840, 0x842, 0x841};  // left, right, centre
}  // namespace

// Strips every trailing CR and LF, so "A\r\nB\r\n" becomes "A\r\nB" and the text is not measured
// or drawn with an empty last line.
std::string WithoutFinalBreak(std::string S) {
  while (!S.empty() && (S.back() == '\n' || S.back() == '\r')) S.pop_back();
  return S;
}

int ExternalLeading(TCanvas* Canvas) {
  win::TEXTMETRIC Tm;
  win::GetTextMetrics(Canvas->Handle(), &Tm);
  return Tm.tmExternalLeading;
}

// std::nearbyint rounds by the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double Value) { return static_cast<int>(std::nearbyint(Value)); }

void TGridPrintRun::SetCanvasFont(TFont* Font, bool ReplaceName) {
  // The print font name replaces the font's own name only when ReplaceName is set and a name is
  // configured; otherwise Name stays null and the font is copied as it is.
  const std::string* Name = ReplaceName && !Owner->PrintFontName().empty() ? &Owner->PrintFontName() : nullptr;
  // Each cell sets its column's font: the same font again keeps the canvas's handle.
  if (Canvas->Font()->Holds(*Font, Name)) return;
  Canvas->Font()->Assign(Font);
  if (Name) Canvas->Font()->SetName(*Name);
}

void TGridPrintRun::AddGridLine(std::initializer_list<win::POINT> Points) {
  // A dry run lays pages out without drawing, so it collects no lines.
  if (DryRun) return;
  LinePoints.insert(LinePoints.end(), Points.begin(), Points.end());
  // One count per call, so the flat point list can be split back into its separate lines.
  LineCounts.push_back(static_cast<win::DWORD>(Points.size()));
}

win::RECT TGridPrintRun::Mirror(win::RECT R) const {
  if (!Grid->UseRightToLeftAlignment()) return R;
  // Reflects R across the page's centre line when the grid is right to left. With PageRect
  // 100..1100 and R 200..400 the offset is 1200 - 600 = 600, giving 800..1000: 100 from the left
  // edge becomes 100 from the right.
  const int Offset = PageRect.right + PageRect.left - R.left - R.right;
  R.left += Offset;
  R.right += Offset;
  return R;
}

int TGridPrintRun::DrawTextInRect(win::RECT R, bool Fill, int InsetX, int InsetY, const std::string& Text,
                                  TAlignment Alignment, TTextLayout Layout, bool WordWrap, bool EndEllipsis,
                                  int LeftMargin, int RightMargin, bool MeasureOnly) {
  const bool Rtl = Grid->UseRightToLeftAlignment();
  // Right to left swaps left and right alignment and the two margins, so a left-aligned cell hugs
  // the reading start; centred text is left alone.
  if (Rtl) {
    if (Alignment == taLeftJustify) Alignment = taRightJustify;
    else if (Alignment == taRightJustify) Alignment = taLeftJustify;
    std::swap(LeftMargin, RightMargin);
  }
  const win::UINT Reading = Rtl ? win::DT_RTLREADING : 0;
  const int Len = static_cast<int>(Text.size());
  if (MeasureOnly) {
    win::TEXTMETRIC Tm;
    // One line that does not wrap is as high as the font's line, whatever it says: the
    // height DT_CALCRECT would give, without laying the text out.
    if (!WordWrap && Text.find_first_of("\r\n") == std::string::npos && win::GetTextMetrics(Canvas->Handle(), &Tm))
      return Tm.tmHeight + Tm.tmExternalLeading + 2 * InsetY;
    win::RECT T{R.left + InsetX, R.top + InsetY, R.right - InsetX, R.bottom - InsetY};
    win::DrawTextEx(Canvas->Handle(), Text.c_str(), Len, &T,
                    win::DT_CALCRECT | win::DT_NOPREFIX | win::DT_EXPANDTABS | (WordWrap ? win::DT_WORDBREAK : 0) |
                        Reading,
                    nullptr);
    // Measured height is the laid-out text plus the font's external leading plus the inset above
    // and below; both measuring paths add the same parts.
    return (T.bottom - T.top) + ExternalLeading(Canvas) + 2 * InsetY;
  }
  // When drawing, the function always returns 0; only the measuring path returns a height.
  if (Fill) Canvas->FillRect(R);
  win::UINT Flags = AlignDrawTextFlags[Alignment] | Reading | (WordWrap ? win::DT_WORDBREAK : 0) |
                    (EndEllipsis ? win::DT_END_ELLIPSIS : 0);
  win::RECT T{R.left + InsetX, R.top + InsetY, R.right - InsetX, R.bottom - InsetY};
  win::DRAWTEXTPARAMS Params;
  Params.iLeftMargin = LeftMargin;
  Params.iRightMargin = RightMargin;
  // For centre and bottom layout the text is measured first with the same flags and margins. With
  // a 100-high rectangle and 40-high text, centring moves the top down by 50 - 20 = 30.
  if (Layout != tlTop) {
    win::RECT M = T;
    win::DrawTextEx(Canvas->Handle(), Text.c_str(), Len, &M, Flags | win::DT_CALCRECT, &Params);
    const int H = M.bottom - M.top;
    if (Layout == tlCenter) T.top = T.top + (T.bottom - T.top) / 2 - H / 2;
    else T.top = T.bottom - H;
  }
  if (InsetX > 0) T.bottom += 1;
  win::DrawTextEx(Canvas->Handle(), Text.c_str(), Len, &T, Flags, &Params);
  return 0;
}

TColumnFooterGx* TGridPrintRun::FooterOf(TColumnGx* Column, int FooterRow) const {
  return Column->FooterForRow(FooterRow);
}

TField* TGridPrintRun::FooterField(TColumnGx* Column, TColumnFooterGx* Footer) const {
  if (!Footer->FieldName().empty()) return Data->FindField(Footer->FieldName());
  return Column->Field();
}

std::string TGridPrintRun::FormatFooterCellText(int FooterRow, int PrintCol) {
  TColumnGx* Column = Columns[PrintCol];
  TColumnFooterGx* Footer = FooterOf(Column, FooterRow);
  // Sums are stored row-major, one row of Columns.size() entries per footer row: with 5 printed
  // columns, footer row 1, column 2 reads entry 7.
  const std::int64_t Raw = FooterSums[std::size_t(FooterRow) * Columns.size() + PrintCol];
  if (Footer->ValueType() == fvtCount) {
    // A count is accumulated in the same raw scale as the sums and divided back by 10000 here, so
    // a raw 30000 prints as 3.
    const double Count = double(Raw) / 10000.0;
    return Footer->DisplayFormat().empty() ? FloatToStr(Count) : FormatFloat(Footer->DisplayFormat(), Count);
  }
  TField* Field = FooterField(Column, Footer);
  // Sums are formatted through their field; a footer whose field cannot be found prints empty.
  return Field ? FooterAggregateText(Field, Currency::FromRaw(Raw), Footer->DisplayFormat()) : std::string();
}

std::string TGridPrintRun::FooterCellText(int FooterRow, int PrintCol) {
  TColumnGx* Column = Columns[PrintCol];
  const TFooterValueType Type = FooterOf(Column, FooterRow)->ValueType();
  // Sums and counts come from this run's own totals over the printed rows; every other footer type
  // asks the grid for its text.
  if (Type == fvtSum || Type == fvtCount) return FormatFooterCellText(FooterRow, PrintCol);
  std::string Text;
  Grid->FooterValueText(FooterRow, Column, Text);
  return Text;
}

void TGridPrintRun::DrawCellImage(TCustomImageList* List, win::RECT R, TAlignment Alignment, int ImageIndex) {
  // Nothing is drawn in a dry run, without a list, or for an index outside the list.
  if (DryRun || !List || ImageIndex < 0 || ImageIndex >= List->Count()) return;
  const int W = int(List->Width() * RatioX), H = int(List->Height() * RatioY);
  if (W <= 0 || H <= 0) return;
  int X;
  switch (Alignment) {
    case taLeftJustify: X = R.left; break;
    case taRightJustify: X = R.right - W; break;
    // Any alignment other than left or right centres horizontally: a 40-wide image in 0..100
    // starts at 30. Vertically it is always centred.
    default: X = (R.left + R.right - W) / 2; break;
  }
  const int Y = (R.top + R.bottom - H) / 2;
  // The image on the page's background, its pixels stretched to the printer's size.
  TBitmap Image;
  Image.SetSize(List->Width(), List->Height());
  // Filling with the page brush's colour first lets the image's transparent parts show the cell's
  // background once copied.
  Image.Canvas()->Brush()->SetColor(Canvas->Brush()->Color());
  Image.Canvas()->FillRect({0, 0, List->Width(), List->Height()});
  List->Draw(Image.Canvas(), 0, 0, ImageIndex, true);
  const win::PixelImage Pixels = win::GetBitmapImage(Image.Handle());
  if (Pixels.width <= 0 || Pixels.height <= 0) return;
  win::BITMAPINFO Info;
  Info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
  Info.bmiHeader.biWidth = Pixels.width;
  // A negative height makes the bitmap rows run top-down, matching the order of the pixel buffer.
  Info.bmiHeader.biHeight = -Pixels.height;
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = win::BI_RGB;
  auto Stretch = [&] {
    win::StretchDIBits(Canvas->Handle(), X, Y, W, H, 0, 0, Pixels.width, Pixels.height, Pixels.pixels.data(), &Info,
                       win::DIB_RGB_COLORS, win::SRCCOPY);
  };
  // An image that fits its cell is stretched directly; only one that overflows pays for a clip
  // region, which the guard removes on leaving.
  if (X >= R.left && Y >= R.top && X + W <= R.right && Y + H <= R.bottom) {
    Stretch();
    return;
  }
  TClipRectGuard Clip(Canvas->Handle(), R);
  Stretch();
}

int TGridPrintRun::DrawCell(int PrintCol, win::RECT R, const TPolyBookmark& Row, bool MeasureOnly) {
  TColumnGx* Column = Columns[PrintCol];
  const win::RECT TextRect{R.left + CellInsetX, R.top + CellInsetY, R.right - CellInsetX, R.bottom - CellInsetY};
  const bool Colored = Owner->Options().Contains(pghColored);
  // Measuring for row heights wraps only when rows auto-stretch; drawing follows the run's
  // WrapCells.
  const bool Wrap = MeasureOnly ? Owner->Options().Contains(pghRowAutoStretch) : WrapCells;
  const bool Measure = MeasureOnly || DryRun;
  TColor Background = clWhite;
  std::string Text;
  TAlignment Alignment;
  bool EndEllipsis;
  TCheckBoxState CheckState = cbUnchecked;
  int ImageIndex = -1;
  // A data row takes its look from the column, then the grid's and the column's cell-params events
  // may change background, text, check state, image and alignment.
  if (Row.Data) {
    if (Colored) Background = Column->Color();
    SetCanvasFont(Column->Font());
    TColCellParamsGx* P = Owner->CellParams();
    Column->FillCellParams(P);
    P->Font = Canvas->Font();
    P->Background = Background;
    if (Grid->OnGetCellParams()) Grid->OnGetCellParams()(Grid, Column, P->Font, P->Background, P->State);
    Column->FireGetCellParams(false, P);
    Background = P->Background;
    Text = P->Text;
    CheckState = P->CheckState;
    ImageIndex = P->ImageIndex;
    Alignment = P->Alignment;
    EndEllipsis = Column->EndEllipsis();
  } else {
    // A footer row carries its footer row number as text; a row with no text has nothing to draw.
    if (Row.Str.empty()) return 0;
    const int FooterRow = std::stoi(Row.Str);
    TColumnFooterGx* Footer = FooterOf(Column, FooterRow);
    Alignment = Footer->Alignment();
    EndEllipsis = Footer->EndEllipsis();
    Text = FooterCellText(FooterRow, PrintCol);
    if (Colored) Background = Footer->Color();
    SetCanvasFont(Footer->Font());
    if (Grid->OnGetFooterParams())
      Grid->OnGetFooterParams()(Grid, Column->Index(), FooterRow, Column, Canvas->Font(), Background, Alignment,
                                TGridDrawState(), Text);
  }
  // The brush is solid in the cell's background for the background itself and for a check
  // box or an image, which leave it so; a text is drawn with a clear brush of that colour.
  // A run of text cells keeps one brush (a colour set on a clear brush would make it solid).
  TBrush* Brush = Canvas->Brush();
  // Footers and every measuring pass treat the cell as plain text, so a check box or image column
  // is measured by its text.
  const TCellKindGx Kind = Row.Data && !Measure ? Column->CellKind() : CellKindPlain;
  const bool Picture = Kind == CellKindCheckBox || Kind == CellKindKeyImages;
  if (Picture || (!Measure && Background != clWhite)) {
    Brush->SetColor(Background);
    Brush->SetStyle(bsSolid);
  }
  if (!Measure && Background != clWhite) {
    const TColor PenColor = Canvas->Pen()->Color();
    Canvas->Pen()->SetColor(Background);
    // The pen is set to the background for this rectangle so the fill has no visible border, then
    // put back for the grid lines.
    Canvas->Rectangle(R);
    Canvas->Pen()->SetColor(PenColor);
  }
  if (Kind == CellKindCheckBox) {
    DrawCheckBox(TextRect, CheckState);
    return 0;
  }
  if (Kind == CellKindKeyImages) {
    DrawCellImage(Column->ImageList(), R, taCenter, ImageIndex);
    return 0;
  }
  // Changing the colour only when it differs keeps the clear brush of earlier text cells as it is,
  // as the comment above explains.
  if (Brush->Color() != Background) Brush->SetColor(Background);
  Brush->SetStyle(bsClear);
  const int H = DrawTextInRect(TextRect, false, 0, 0, Text, Alignment, tlTop, Wrap, EndEllipsis, 0, 0, Measure);
  // While measuring this is the text height plus both cell insets; when drawing, DrawTextInRect
  // returns 0 so only the insets' sum is returned.
  return H + 2 * CellInsetY;
}

// A whole box at the printer's resolution: an outline as wide as the grid's lines inside
// the glyph's place, white within, and a tick half as wide again when checked (grey when
// greyed). The screen's glyph would print hairlines that a preview shrinks to fragments.
void TGridPrintRun::DrawCheckBox(const win::RECT& TextRect, TCheckBoxState State) {
  const int W = int(DefaultCheckBoxWidth * RatioX), H = int(DefaultCheckBoxHeight * RatioY);
  win::RECT Box = TextRect;
  // The box is centred at its default size when the text rectangle is larger, and otherwise fills
  // the rectangle on that axis.
  if (TextRect.right - TextRect.left > W) {
    Box.left = (TextRect.left + TextRect.right - W) / 2;
    Box.right = Box.left + W;
  }
  if (TextRect.bottom - TextRect.top > H) {
    Box.top = (TextRect.top + TextRect.bottom - H) / 2;
    Box.bottom = Box.top + H;
  }
  const int Side = std::min(Box.right - Box.left, Box.bottom - Box.top);
  if (Side <= 0) return;
  TPen* Pen = Canvas->Pen();
  TBrush* Brush = Canvas->Brush();
  const TColor PenColor = Pen->Color(), BrushColor = Brush->Color();
  const int PenWidth = Pen->Width();
  const TPenStyle PenStyle = Pen->Style();
  const TBrushStyle BrushStyle = Brush->Style();
  // Pen and brush are restored on every return, including the early return for an unchecked box.
  auto Restore = AtScopeExit([&] {
    Pen->SetColor(PenColor);
    Pen->SetWidth(PenWidth);
    Pen->SetStyle(PenStyle);
    Brush->SetColor(BrushColor);
    Brush->SetStyle(BrushStyle);
  });
  Pen->SetColor(clBlack);
  Pen->SetStyle(psInsideFrame);
  // Outline width is the grid's line width, held between 1 and a quarter of the side: LineWidth 3
  // with Side 40 gives 3. The tick below uses clamp(4, 1, 6) = 4.
  Pen->SetWidth(std::clamp(LineWidth, 1, std::max(1, Side / 4)));
  Brush->SetColor(clWhite);
  Brush->SetStyle(bsSolid);
  Canvas->Rectangle(Box);
  if (State == cbUnchecked) return;
  const int L = Box.left, T = Box.top, BW = Box.right - Box.left, BH = Box.bottom - Box.top;
  Pen->SetStyle(psSolid);
  Pen->SetColor(State == cbGrayed ? clGray : clBlack);
  Pen->SetWidth(std::clamp(LineWidth * 3 / 2, 1, std::max(1, Side / 6)));
  // Tick points are fractions of the box: left at 22 %, down to 42 %/70 %, up to 78 %/30 %.
  Canvas->Polyline({{L + BW * 22 / 100, T + BH * 50 / 100},
                    {L + BW * 42 / 100, T + BH * 70 / 100},
                    {L + BW * 78 / 100, T + BH * 30 / 100}});
}

std::string TGridPrintRun::ExpandPageMacros(const std::string& Text) {
  // Entry 0 is refreshed with the current page number on each expansion; the other five values are
  // kept as they are.
  PageMacroValues[0] = std::to_string(Printer->CurrentPageNumber());
  std::string Out = Text;
  for (int I = 0; I < 6; ++I) Out = ReplaceUnlessEscaped(Out, PageMacroNames[I], PageMacroValues[I], '&', true, true);
  return Out;
}

int TGridPrintRun::DrawPageHeaderFooter(win::RECT R, bool Header, bool MeasureOnly) {
  TPageColontitle* Part = Header ? Owner->PageHeader() : Owner->PageFooter();
  SetCanvasFont(Part->Font());
  Canvas->Brush()->SetStyle(bsClear);
  const bool Measure = MeasureOnly || DryRun;
  // Spacing scales with the printer's vertical resolution: at 600 it is 30 for a step and 20 for
  // the second rule's gap.
  const int Step = PrinterResY / 20, Second = PrinterResY / 30;
  int Height = 0;
  bool AnyText = false;
  TStrings* Texts[3] = {Part->LeftText(), Part->CenterText(), Part->RightText()};
  const TAlignment Aligns[3] = {taLeftJustify, taCenter, taRightJustify};
  for (int I = 0; I < 3; ++I) {
    if (Texts[I]->Count() == 0) continue;
    AnyText = true;
    const std::string Text = ExpandPageMacros(WithoutFinalBreak(Texts[I]->Text()));
    // Each part is always measured, even when drawing, so the header's height is the tallest of
    // the three parts.
    const int H = DrawTextInRect(R, false, 0, 0, Text, Aligns[I], tlTop, false, false, 0, 0, true);
    Height = std::max(Height, H);
    if (!Measure) {
      // A rectangle of the text's height at the top (header) or bottom (footer).
      win::RECT T = R;
      if (Header) T.bottom = T.top + H;
      else T.top = T.bottom - H;
      DrawTextInRect(T, false, 0, 0, Text, Aligns[I], tlTop, false, false, 0, 0, false);
    }
  }
  // Texts add one step, a single rule one more, and a double rule one more plus the gap; with 600
  // as above, text plus a double rule gives 30 + 30 + 20 = 80.
  if (AnyText) Height += Step;
  if (Part->LineType() == pcltSingleLine) Height += Step;
  if (Part->LineType() == pcltDoubleLine) Height += Step + Second;
  if (!MeasureOnly && !DryRun && Part->LineType() != pcltNon) {
    const int Sign = Header ? 1 : -1;  // the second rule lies further from the text
    // The rule sits one step inside the rectangle's edge away from the text: above the header's
    // bottom, below the footer's top.
    const int Y = Header ? R.bottom - Step : R.top + Step;
    Canvas->MoveTo(R.left, Y);
    Canvas->LineTo(R.right, Y);
    if (Part->LineType() == pcltDoubleLine) {
      Canvas->MoveTo(R.left, Y + Sign * Second);
      Canvas->LineTo(R.right, Y + Sign * Second);
    }
  }
  return Height;
}
