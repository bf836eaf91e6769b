#pragma once
// What the data grid shows, read from the grid itself for a reference that draws the same
// page with cairo (bench/CairoGridPage.h): its columns, rows, colours, font and lines.
#include <cairo/cairo.h>

#include <string>
#include <vector>

#include "bench/CairoGridPage.h"
#include "grid/DBGridGx.h"
#include "grid/DBGridGx/Columns.h"
#include "platform/graphics/Gdi.h"

namespace bench_grid {

struct TShownPage {
  int ClientWidth = 0, ClientHeight = 0;
  std::vector<std::string> Captions;
  TCairoGridPage Whole;  // the whole client area
  TCairoGridPage Rows;   // the rows only: a scrolled page leaves the titles as they are
};

inline TRgb Rgb(TColor Color) {
  const win::COLORREF C = ColorToRGB(Color);
  return {win::GetRValue(C) / 255.0, win::GetGValue(C) / 255.0, win::GetBValue(C) / 255.0};
}

inline const cairo_font_options_t* GridFontOptions() {
  // The grid's text engine: unhinted outlines, unhinted metrics, grey antialiasing.
  static cairo_font_options_t* Options = [] {
    cairo_font_options_t* O = cairo_font_options_create();
    cairo_font_options_set_hint_style(O, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(O, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(O, CAIRO_ANTIALIAS_GRAY);
    return O;
  }();
  return Options;
}

// The page of a grid showing Screen data rows, from the grid itself.
inline TShownPage ReadShownPage(TDBGridGx* Grid, int Screen) {
  TShownPage S;
  S.ClientWidth = Grid->ClientWidth();
  S.ClientHeight = Grid->ClientHeight();
  TCairoGridPage& P = S.Whole;
  const int Cols = Grid->ShownColumns()->Count();
  for (int C = 0; C < Cols; ++C) {
    TColumnGx* Column = Grid->ShownColumns()->ColumnAt(C);
    const win::RECT R = Grid->CellRect(C + 1, 0);
    P.ColLefts.push_back(R.left);
    P.ColWidths.push_back(R.right - R.left);
    P.ColKinds.push_back(Column->CellKind() == CellKindCheckBox       ? TCairoCellKind::CheckBox
                         : Column->Alignment() == taRightJustify ? TCairoCellKind::RightText
                                                                 : TCairoCellKind::Text);
    S.Captions.push_back(Column->Title()->Caption());
  }
  for (int R = 0; R <= Screen; ++R) {
    const win::RECT Cell = Grid->CellRect(1, R);
    P.RowTops.push_back(Cell.top);
    P.RowHeights.push_back(Cell.bottom - Cell.top);
  }
  P.LastRow = Screen;
  P.IndicatorWidth = Grid->ColWidths(0);
  P.Background = P.CellFill = Rgb(Grid->Color());
  P.TitleFill = Rgb(Grid->FixedColor());
  P.RaisedFixedCells = true;
  P.Light = Rgb(clBtnHighlight);
  P.Shadow = Rgb(clBtnShadow);
  P.HighlightFill = Rgb(clHighlight);
  P.HighlightText = Rgb(clHighlightText);
  P.CurrentCol = Grid->Col() - 1;
  P.TextColor = Rgb(Grid->Font()->Color());
  // Texts start two pixels into the cell, their tops two pixels down.
  win::HDC DC = win::CreateCompatibleDC(nullptr);
  win::HGDIOBJ Old = win::SelectObject(DC, Grid->Font()->Handle());
  win::TEXTMETRIC Tm;
  win::GetTextMetrics(DC, &Tm);
  win::SelectObject(DC, Old);
  win::DeleteDC(DC);
  P.Baseline = 2 + Tm.tmAscent;
  P.FontSize = -Grid->Font()->Height();
  P.FontOptions = GridFontOptions();
  // A line after each cell, one pixel: black around the titles and the indicator, silver
  // between data cells. A scrolled page redraws the lines below the titles.
  const int Right = P.ColLefts.back() + P.ColWidths.back() + 1, Bottom = P.RowTops.back() + P.RowHeights.back() + 1;
  const int IndicatorLine = P.IndicatorWidth, TitleLine = P.RowTops[0] + P.RowHeights[0];
  auto Lines = [&](int Top) {
    TCairoLines Fixed{Rgb(clBlack), {}}, Data{Rgb(clSilver), {}};
    auto Vert = [](TCairoLines& L, int X, int Y0, int Y1) {
      L.Segments.push_back({X + 0.5, 1.0 * Y0, X + 0.5, 1.0 * Y1});
    };
    auto Horz = [](TCairoLines& L, int Y, int X0, int X1) {
      L.Segments.push_back({1.0 * X0, Y + 0.5, 1.0 * X1, Y + 0.5});
    };
    for (int C = 0; C < Cols; ++C) {
      const int X = P.ColLefts[C] + P.ColWidths[C];
      if (Top == 0) Vert(Fixed, X, 0, TitleLine + 1);
      Vert(Data, X, TitleLine + 1, Bottom);
    }
    for (int R = 1; R <= Screen; ++R) {
      const int Y = P.RowTops[R] + P.RowHeights[R];
      Horz(Fixed, Y, 0, IndicatorLine + 1);
      Horz(Data, Y, IndicatorLine + 1, Right);
    }
    Vert(Fixed, IndicatorLine, Top, Bottom);
    if (Top == 0) Horz(Fixed, TitleLine, 0, Right);
    return std::vector<TCairoLines>{Fixed, Data};
  };
  P.Lines = Lines(0);
  S.Rows = P;
  S.Rows.FirstRow = 1;
  S.Rows.Lines = Lines(TitleLine + 1);
  return S;
}

}  // namespace bench_grid
