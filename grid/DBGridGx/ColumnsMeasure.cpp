// Measuring column text on the grid's canvas.
#include "grid/DBGridGx/ColumnsInternal.h"

#include <cstring>

#include "grid/DBGridGx/GridPrivate.h"

namespace columns_detail {

TCanvasLend::TCanvasLend(TCustomDBGridGx* Grid) : FCanvas(Grid->Canvas()) {
  // Measuring needs no pixels: while the grid's canvas has no device context, the
  // screen's serves, so a grid laid out before it is painted gets no image of its own.
  if (!FCanvas->HandleAllocated()) {
    FLentDC = win::GetDC(nullptr);
    FCanvas->SetHandle(FLentDC);
  }
}

TCanvasLend::~TCanvasLend() {
  if (FLentDC) {
    FCanvas->SetHandle(nullptr);
    win::ReleaseDC(nullptr, FLentDC);
  }
}

namespace {

bool SameLogFont(const win::LOGFONT& A, const win::LOGFONT& B) {
  return A.lfHeight == B.lfHeight && A.lfWidth == B.lfWidth && A.lfEscapement == B.lfEscapement &&
         A.lfOrientation == B.lfOrientation && A.lfWeight == B.lfWeight && A.lfItalic == B.lfItalic &&
         A.lfUnderline == B.lfUnderline && A.lfStrikeOut == B.lfStrikeOut && A.lfCharSet == B.lfCharSet &&
         A.lfOutPrecision == B.lfOutPrecision && A.lfClipPrecision == B.lfClipPrecision &&
         A.lfQuality == B.lfQuality && A.lfPitchAndFamily == B.lfPitchAndFamily &&
         std::strncmp(A.lfFaceName, B.lfFaceName, win::LF_FACESIZE) == 0;
}

}  // namespace

TDigitMetrics MeasureDigit(TCustomDBGridGx* Grid, TFont* Font) {
  auto& State = StateOf(*Grid);
  const bool Keep = Font && State.FKeepMeasuredDigits;
  win::LOGFONT Key;
  if (Keep) {
    Key = Font->LogFont();
    for (const auto& Measured : State.FMeasuredDigits)
      if (SameLogFont(Measured.Font, Key)) return Measured.Metrics;
  }
  TCanvasLend lend(Grid);
  TCanvas* canvas = lend.Canvas();
  if (Font) canvas->SetFont(Font);
  TDigitMetrics m;
  m.DigitWidth = canvas->TextWidth("0");
  win::TEXTMETRIC tm;
  if (win::GetTextMetrics(canvas->Handle(), &tm)) {
    m.Overhang = tm.tmOverhang;
    m.AveCharWidth = tm.tmAveCharWidth;
  }
  if (Keep) State.FMeasuredDigits.push_back({Key, m});
  return m;
}

}  // namespace columns_detail
