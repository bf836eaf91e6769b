// How the grid paints: area lines and cells, the fills outside the cells, the row focus
// rectangle, cell colours, 3D cell edges and right-to-left drawing.
#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridDataService.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridSumList.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "grid/DBGridGx/SharedResources.h"
#include "grid/DBGridGx/Style.h"
#include "grid/DBGridGx/TextDraw.h"
#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/grids/InplaceEdit.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <vector>

// The row focus rectangle is drawn only at run time, with row select, default drawing, an
// allocated handle and the focus. Paint draws it last, over the cells.
bool TCustomDBGridGx::WantsRowFocusRect() {
  return !ComponentState().Contains(csDesigning) && P->FOptions.Contains(dgRowSelect) && P->FDefaultDrawingGx &&
         HandleAllocated() && Focused();
}

// D and R count columns and rows past the indicator columns and the title area, and are negative
// inside them. S is the separator row above the footers. With RowCount 20, 2 title rows and 3
// footers, S = 20 - 3 - 2 - 1 = 14: R 14 is the separator and R 15 to 17 are footers.
bool TCustomDBGridGx::IsCell3D(int ACol, int ARow, TGridDrawState AState, const win::RECT&) {
  const int D = ACol - P->FIndicatorColCount;
  const int R = ARow - P->FTitleAreaRowCount;
  const int F = P->FFooterRowCount;
  const int S = RowCount() - F - P->FTitleAreaRowCount - 1;
  const bool fixed = AState.Contains(gdFixed);
  const bool footer = F > 0 && R > S;
  const bool separator = F > 0 && R == S;
  // Filter cells stay flat.
  if (D >= 0 && P->IsFilterRowCell(ACol, ARow)) return false;
  const auto& o = P->FOptionsGx;
  // The tests run in order and the first match decides. They cover fixed indicator or title cells
  // other than the separator, then footers, then data cells, then the separator's indicator cell
  // when data or frozen cells are 3D, and finally fixed cells inside the data columns.
  if (o.Contains(dghFixed3D) && fixed && (D < 0 || R < 0) && !separator) return true;
  if (o.Contains(dghFooter3D) && footer) return true;
  if (o.Contains(dghData3D) && !fixed && !footer) return true;
  if (o.Contains(dghFixed3D) && (o.Contains(dghData3D) || o.Contains(dghFrozen3D)) && separator && D < 0)
    return true;
  return o.Contains(dghFrozen3D) && fixed && D >= 0 && R >= 0;
}

bool TCustomDBGridGx::TState::FixedCellColors(int ACol, int ARow, TFont* AFont, TColor& Background, bool Selected,
                                              TGridDrawState, int, int, int) {
  // Unselected cells keep their colours, and false tells the caller nothing was highlighted.
  if (!Selected) return false;
  int DataCol = 0, AreaRow = 0;
  const TGridCellTypeGx Type = GetCellType(ACol, ARow, DataCol, AreaRow);
  TFixedCellColorQuery Cell;
  Cell.Selected = true;
  // The pressed look covers indicator cells outside the separator row, and the title and filter
  // cells of data columns.
  Cell.PressedLook = (Type.Col == gcaIndicator && Type.Row != graSeparator) ||
                     (Type.Col == gcaData && (Type.Row == graTitle || Type.Row == graFilter));
  Cell.SelectionHasFocus = SelectionHasFocus();
  // A grid style, when set, decides the colours from the query alone.
  if (FStyle) return FStyle->FixedCellColors(Cell, Background, AFont);
  if (Cell.PressedLook) {
    Background = static_cast<TColor>(win::RGB(64, 64, 64));
    AFont->SetColor(clWhite);
  } else if (Cell.SelectionHasFocus) {
    Background = clHighlight;
    AFont->SetColor(clHighlightText);
  } else {
    Background = clBtnFace;
  }
  return true;
}

bool TCustomDBGridGx::DataCellColors(int DataCol, int DataRow, TFont* AFont, TColor& Background,
                                     TGridDrawState AState, const std::string&) {
  TDataCellColorQuery Cell;
  // Membership in a multi-selection is looked up only with dgMultiSelect, an active link and an
  // active bookmark list. Otherwise InMultiSelection keeps its default.
  Cell.MultiSelectActive = P->FOptions.Contains(dgMultiSelect) && P->FDataLink->Active();
  if (Cell.MultiSelectActive && P->FBookmarks && P->FBookmarks->LinkActive())
    Cell.InMultiSelection = P->IsCellSelected(DataToGridColumn(DataCol), DataRow + P->FTitleAreaRowCount,
                                              P->FBookmarks->CurrentBookmark(), DataCol);
  Cell.GridFocused = HandleAllocated() && Focused();
  Cell.HighlightFocus = P->FOptionsGx.Contains(dghHighlightFocus);
  Cell.RowHighlight = P->FOptionsGx.Contains(dghRowHighlight);
  Cell.SelectionKindNone = !P->FSelection || P->FSelection->Kind() == gstNon;
  Cell.CurrentRow = DataRow + P->FTitleAreaRowCount == Row();
  Cell.CurrentCol = DataToGridColumn(DataCol) == Col();
  Cell.Selected = AState.Contains(gdSelected);
  Cell.RowSelect = P->FOptions.Contains(dgRowSelect);
  Cell.AlwaysShowSelection = P->FOptions.Contains(dgAlwaysShowSelection);
  Cell.UpdateLockCount = P->FUpdateLockCount;
  Cell.SelectionHasFocus = P->SelectionHasFocus();
  Cell.Canvas = Canvas()->Handle();
  // A grid style, when set, takes the whole decision from the filled query.
  if (P->FStyle) return P->FStyle->DataCellColors(Cell, Background, AFont);
  bool FocusHighlight = false;
  // When the cell is not highlighted, its colours stay as they are and false is returned. The same
  // call also reports whether focus highlighting applies.
  if (!DataCellHighlighted(Cell, FocusHighlight)) return false;
  // The current cell is the current column of the current row, or with row select any cell of that
  // row. The cell receives highlight colours while the selection has the focus. Without the focus,
  // a current cell gets button shadow when focus highlighting applies or the selection always
  // shows, and every other cell gets button face.
  const bool CurrentCell = Cell.CurrentRow && (Cell.CurrentCol || Cell.RowSelect);
  if (Cell.SelectionHasFocus) {
    Background = clHighlight;
    AFont->SetColor(clHighlightText);
  } else if (CurrentCell && (FocusHighlight || Cell.AlwaysShowSelection)) {
    Background = clBtnShadow;
    AFont->SetColor(clHighlightText);
  } else {
    Background = clBtnFace;
  }
  return true;
}

bool TCustomDBGridGx::TState::SelectionHasFocus() {
  if (!G.HandleAllocated()) return false;
  // The in-place editor's focus counts too, so the selection keeps its focused colours while a
  // cell is being edited.
  return G.Focused() || (G.InplaceEditor() && G.InplaceEditor()->Focused());
}

// A filter cell shows its condition as typed, in blue on a lighter fixed colour; other
// cells of the title area are filled with their colour.
void TCustomDBGridGx::DrawTitleAreaCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState) {
  TCanvas* C = Canvas();
  int AreaCol = 0, AreaRow = 0;
  P->GetCellType(ACol, ARow, AreaCol, AreaRow);
  const int DataCol = GridToDataColumn(ACol);
  const bool Selected = P->IsCellSelected(ACol, ARow, std::string(), DataCol);
  // A filter cell needs a data column past the indicator columns, a cell in the filter row, and a
  // filter cell on that column.
  const bool FilterCell = ACol >= P->FIndicatorColCount && P->IsFilterRowCell(ACol, ARow) && P->HasFilterCell(ACol);
  TColor Background = FixedColor();
  if (FilterCell) {
    C->Pen()->SetColor(clBlack);
    C->Font()->Assign(Font());
    C->Font()->SetColor(clBlue);
    Background = BrightenColor(FixedColor(), 8);
  } else if (DataCol >= 0 && DataCol < P->FColumns->Count()) {
    // Other title cells of data columns take their title colour. Indicator cells and columns out
    // of range keep FixedColor.
    Background = P->FColumns->ColumnAt(DataCol)->Title()->Color();
  }
  // When the cell is selected, FixedCellColors may replace both the background and the font colour
  // chosen above.
  P->FixedCellColors(ACol, ARow, C->Font(), Background, Selected, AState, 0, AreaCol, AreaRow);
  C->Brush()->SetColor(Background);
  C->FillRect(ARect);
  if (!FilterCell) return;
  // The condition text starts one pixel inside the cell's top-left corner and is clipped to the
  // cell.
  C->TextRect(ARect, ARect.left + 1, ARect.top + 1, P->FilterCellText(DataCol));
  C->Pen()->SetColor(Background);
}

// ---- right-to-left drawing ----

void TCustomDBGridGx::TState::SetCanvasMirrored(bool RightToLeft) {
  win::HDC dc = G.Canvas()->Handle();
  const int W = G.ClientWidth(), H = G.ClientHeight();
  // With window origin W and window extent -W, logical x maps to device W - x. For example, with W
  // 300, logical 0 lands at device 300 and logical 300 at 0. With RightToLeft false the mapping is
  // the identity. Paint puts the mode back to MM_TEXT when it finishes.
  win::SetMapMode(dc, win::MM_ANISOTROPIC);
  win::SetWindowOrgEx(dc, RightToLeft ? W : 0, 0, nullptr);
  win::SetViewportExtEx(dc, W, H, nullptr);
  win::SetWindowExtEx(dc, RightToLeft ? -W : W, H, nullptr);
}

template <class F>
void TCustomDBGridGx::TState::Unmirrored(const win::RECT& Rect, F&& Action) {
  // Without right-to-left alignment the action gets the logical rectangle and false.
  if (!G.UseRightToLeftAlignment()) {
    Action(Rect, false);
    return;
  }
  // The corners go to device coordinates and their x values are reordered. With W 300, a cell from
  // 10 to 60 becomes device 240 to 290. The mapping is off while the action runs, and the guard
  // turns it back on even when the action throws.
  win::POINT pts[2] = {{Rect.left, Rect.top}, {Rect.right, Rect.bottom}};
  win::LPtoDP(G.Canvas()->Handle(), pts, 2);
  // Mirrored, the rectangle's right edge lands on the left.
  const win::RECT device{std::min(pts[0].x, pts[1].x), pts[0].y, std::max(pts[0].x, pts[1].x), pts[1].y};
  SetCanvasMirrored(false);
  auto restore = TScopeExit([this] { SetCanvasMirrored(true); });
  Action(device, true);
}

void TCustomDBGridGx::PaintCellText(const win::RECT& Rect, int DX, int DY, const std::string& Text,
                                    TAlignment Alignment, TTextLayout Layout, bool WordWrap, bool EndEllipsis,
                                    int LeftMargin, int RightMargin) {
  P->Unmirrored(Rect, [&](const win::RECT& R, bool Mirrored) {
    TAlignment A = Alignment;
    int Left = LeftMargin, Right = RightMargin;
    // In a mirrored grid, left and right alignment and the two margins are swapped, so the text
    // keeps its side of the cell in device coordinates. Centred text is unchanged.
    if (Mirrored) {
      if (A == taLeftJustify) A = taRightJustify;
      else if (A == taRightJustify) A = taLeftJustify;
      std::swap(Left, Right);
    }
    PaintHorizontalCellText(Canvas(), R, DX, DY, Text, A, Layout, WordWrap, EndEllipsis, Left, Right, Mirrored);
  });
}

void TCustomDBGridGx::TState::PaintCellButton(const win::RECT& Rect, TColor Color, TButtonDrawKind DrawKind, int PressedPart, bool Flat,
                                      bool Active, bool Enabled, int CheckState) {
  Unmirrored(Rect, [&](const win::RECT& R, bool) {
    // The button is drawn with the mapping switched off, so its drawing is not flipped.
    DrawEditButtonGx(G.Canvas()->Handle(), R, Color, DrawKind, PressedPart, Flat, Active, Enabled, CheckState);
  });
}

void TCustomDBGridGx::TState::DrawCellEdges(const win::RECT& Rect, bool RightSide, bool LeftSide, bool Down, bool Down2) {
  // The edges are sunken when either Down flag is set and raised otherwise. The brush colour read
  // before Unmirrored is the colour of the flat-style lines.
  const win::UINT edge = Down || Down2 ? win::BDR_SUNKENINNER : win::BDR_RAISEDINNER;
  const TColor brush = G.Canvas()->Brush()->Color();
  Unmirrored(Rect, [&](const win::RECT& Device, bool Mirrored) {
    win::HDC dc = G.Canvas()->Handle();
    win::RECT R = Device;
    // Mirrored, the cell's left side is the device rectangle's right side.
    const win::UINT topSide = LeftSide ? (Mirrored ? win::BF_TOP | win::BF_RIGHT : win::BF_TOPLEFT) : win::BF_TOP;
    const win::UINT bottomSide =
        RightSide ? (Mirrored ? win::BF_BOTTOM | win::BF_LEFT : win::BF_BOTTOMRIGHT) : win::BF_BOTTOM;
    if (!FFlat) {
      // When both sides are wanted, one full-rectangle edge is drawn. Otherwise two DrawEdge calls
      // on copies of the rectangle draw the top part (with the left side) and the bottom part
      // (with the right side).
      if (RightSide && LeftSide) {
        win::DrawEdge(dc, &R, edge, win::BF_RECT);
        return;
      }
      win::RECT top = R, bottom = R;
      win::DrawEdge(dc, &top, edge, topSide);
      win::DrawEdge(dc, &bottom, edge, bottomSide);
      return;
    }
    // In flat style, a one-pixel line in the brush colour runs along the bottom. With RightSide it
    // then runs up the cell's right side, which is the device left when mirrored. LineTo stops
    // short of its end point, so ending at top - 1 still covers the top row. The top and left
    // edges come last from DrawEdge.
    TPen* pen = G.Canvas()->Pen();
    pen->SetStyle(psSolid);
    pen->SetWidth(1);
    pen->SetColor(brush);
    if (Mirrored) {
      G.Canvas()->MoveTo(R.right - 1, R.bottom - 1);
      G.Canvas()->LineTo(R.left, R.bottom - 1);
      if (RightSide) G.Canvas()->LineTo(R.left, R.top - 1);
    } else {
      G.Canvas()->MoveTo(R.left, R.bottom - 1);
      G.Canvas()->LineTo(R.right - 1, R.bottom - 1);
      if (RightSide) G.Canvas()->LineTo(R.right - 1, R.top - 1);
    }
    win::DrawEdge(dc, &R, edge, topSide);
  });
}

// ---- painting ----

void TCustomDBGridGx::TState::DrawAreaLines(const TGridDrawInfoGx& Info, bool HorzWanted, bool VertWanted, int FirstCol,
                                    int FirstRow, const win::RECT& Bounds, TColor OnColor, TColor OffColor,
                                    bool RowEndLine, bool ColEndLine) {
  // Empty or inverted bounds draw nothing.
  if (Bounds.right <= Bounds.left || Bounds.bottom <= Bounds.top) return;
  win::HDC dc = G.Canvas()->Handle();
  const bool rtl = G.UseRightToLeftAlignment();
  auto axis = [&](const TGridAxisDrawInfoGx& a, int first, int start, int end, int otherStart, int otherEnd,
                  bool vertical, bool wanted, bool endLine) {
    const int lw = a.EffectiveLineWidth;
    if (lw <= 0) return;
    // The walk ends at the last fixed cell when it starts inside the fixed cells, and otherwise at
    // the last fully visible cell, capped at the grid's last cell.
    const int last = first < a.FixedCellCount ? a.FixedCellCount - 1
                                               : std::min(a.LastFullVisibleCell, a.GridCellCount - 1);
    // Two points per line; the walk below adds at most one line per cell it passes.
    std::vector<win::POINT> points;
    points.reserve(2 * static_cast<std::size_t>(std::max(0, last - first + 1) + 1));
    // The first line sits after the extent of cell first, centred in the line width, and vertical
    // lines are shifted one pixel in right-to-left grids. For example, with start 0, extent 64 and
    // width 1, the line lands at 64; a next extent of 80 moves the following line to 145.
    int pos = start + a.Extent(first) + lw / 2 + (vertical && rtl ? 1 : 0);
    // The first line is always emitted. Each later line stops the walk once it lies past end, or
    // on end when endLine is false.
    for (int i = first; i <= last || i == first; ++i) {
      if (i != first) {
        if (pos > end || (pos == end && !endLine)) break;
      }
      if (vertical) {
        points.push_back({pos, otherStart});
        points.push_back({pos, otherEnd});
      } else {
        points.push_back({otherStart, pos});
        points.push_back({otherEnd, pos});
      }
      // The walk stops at the grid's last cell, so Extent is never asked for a cell past it.
      if (i + 1 >= a.GridCellCount) break;
      pos += a.Extent(i + 1) + lw;
    }
    if (points.empty()) return;
    // Lines that are not wanted are still drawn, in OffColor; the callers pass the area's
    // background colour there.
    const win::COLORREF color = ColorToRGB(wanted ? OnColor : OffColor);
    const int width = G.GridLineWidth();
    win::HPEN pen;
    // Wider lines use a geometric pen with flat ends and mitred joins. One-pixel lines use a plain
    // solid pen.
    if (width > 1) {
      win::LOGBRUSH lb{win::BS_SOLID, color, 0};
      pen = win::ExtCreatePen(win::PS_GEOMETRIC | win::PS_SOLID | win::PS_ENDCAP_FLAT | win::PS_JOIN_MITER, width,
                              lb, 0, nullptr);
    } else {
      pen = win::CreatePen(win::PS_SOLID, 1, color);
    }
    win::HGDIOBJ old = win::SelectObject(dc, pen);
    // Every polyline is one segment of two points.
    std::vector<win::DWORD> counts(points.size() / 2, 2);
    win::PolyPolyline(dc, points.data(), counts.data(), static_cast<win::DWORD>(counts.size()));
    win::SelectObject(dc, old);
    win::DeleteObject(pen);
  };
  auto vertLines = [&] {
    axis(Info.Horz, FirstCol, Bounds.left, Bounds.right, Bounds.top, Bounds.bottom, true, VertWanted, ColEndLine);
  };
  auto horzLines = [&] {
    axis(Info.Vert, FirstRow, Bounds.top, Bounds.bottom, Bounds.left, Bounds.right, false, HorzWanted, RowEndLine);
  };
  // With horizontal lines wanted, the vertical lines are drawn first, so the horizontal ones paint
  // over the crossings. Otherwise the order is reversed.
  if (HorzWanted) {
    vertLines();
    horzLines();
  } else {
    horzLines();
    vertLines();
  }
}

void TCustomDBGridGx::TState::DrawAreaCells(const TGridDrawInfoGx& Info, int FirstCol, int FirstRow,
                                    const win::RECT& Bounds, TColor AreaColor, TGridDrawState BaseState) {
  if (Bounds.right <= Bounds.left || Bounds.bottom <= Bounds.top) return;
  TCanvas* c = G.Canvas();
  const bool designing = G.ComponentState().Contains(csDesigning);
  const bool active = IsActiveControl();
  const bool editorCovers = G.EditorMode() && InplaceEditorVisible() && !designing;
  const TGridRect sel = G.Selection();
  const int lwX = Info.Horz.EffectiveLineWidth, lwY = Info.Vert.EffectiveLineWidth;
  int top = Bounds.top;
  for (int row = FirstRow; row < G.RowCount() && top < Bounds.bottom; ++row) {
    // A walk that starts in the fixed rows stops at the first scrolling row, so each call draws
    // one area only. The column check below does the same for fixed columns.
    if (FirstRow < G.FixedRows() && row >= G.FixedRows()) break;
    const int height = G.RowHeights(row);
    int left = Bounds.left;
    for (int col = FirstCol; col < G.ColCount() && left < Bounds.right; ++col) {
      if (FirstCol < G.FixedCols() && col >= G.FixedCols()) break;
      const int width = G.ColWidths(col);
      const win::RECT r{left, top, left + width, top + height};
      // The position advances before the skip test, so hidden or clipped cells still move the walk
      // along.
      left += width + lwX;
      if (width <= 0 || !win::RectVisible(c->Handle(), &r)) continue;
      TGridDrawState state = BaseState;
      const bool current = col == G.Col() && row == G.Row();
      if (active && current) state += gdFocused;
      if (sel.Contains(col, row)) state += gdSelected;
      // The current cell is left to the in-place editor while the editor covers it, except at
      // design time.
      if (current && editorCovers) continue;
      c->Brush()->SetStyle(bsSolid);
      c->Font()->Assign(G.Font());
      c->Brush()->SetColor(AreaColor);
      // At design time the cell is filled here. Selected cells are highlighted, except a focused
      // cell without row select.
      if (designing) {
        if (state.Contains(gdSelected) && (!state.Contains(gdFocused) || FOptions.Contains(dgRowSelect))) {
          c->Brush()->SetColor(clHighlight);
          c->Font()->SetColor(clHighlightText);
        }
        c->FillRect(r);
      }
      G.DrawCell(col, row, r, state);
    }
    top += height + lwY;
  }
}

void TCustomDBGridGx::Paint() {
  // While painting is locked, nothing is drawn and nothing is erased.
  if (P->FPaintLocked) return;
  const int W = ClientWidth(), H = ClientHeight();
  // A zero extent cannot be mapped; there is nothing to show either.
  if (W <= 0 || H <= 0) return;
  const bool rtl = UseRightToLeftAlignment();
  // The whole paint runs mirrored in right-to-left grids. The guard resets the mode and origin on
  // every exit.
  if (rtl) P->SetCanvasMirrored(true);
  auto unmirror = TScopeExit([&] {
    if (rtl) {
      win::HDC dc = Canvas()->Handle();
      win::SetMapMode(dc, win::MM_TEXT);
      win::SetWindowOrgEx(dc, 0, 0, nullptr);
    }
  });
  TGridDrawInfoGx info;
  P->CalcDrawInfoGxXY(info, W, H);
  const auto& h = info.Horz;
  const auto& v = info.Vert;
  const TColor fixedLine = P->FFlat ? clGray : clBlack;
  // Data lines are grey on a silver grid and silver otherwise.
  const TColor dataLine = ColorToRGB(Color()) == ColorToRGB(clSilver) ? clGray : clSilver;
  const bool fh = P->FOptions.Contains(dgRowLines), fv = P->FOptions.Contains(dgColLines);
  const bool dh = fh, dv = fv;
  // The footer rows get fixed-style lines when footers are 3D or the footer colour is button face.
  const bool footerArea = P->FOptionsGx.Contains(dghFooter3D) || P->FFooterColor == clBtnFace;
  if (h.EffectiveLineWidth > 0 || v.EffectiveLineWidth > 0) {
    // The first three calls cover the fixed corner, the title rows over the scrolled columns, and
    // the indicator columns beside the scrolled rows. The data area follows.
    P->DrawAreaLines(info, fh, fv, 0, 0, {0, 0, h.FixedBoundary, v.FixedBoundary}, fixedLine, FixedColor(), true,
                  true);
    P->DrawAreaLines(info, fh, fv, LeftCol(), 0, {h.FixedBoundary, 0, h.GridBoundary, v.FixedBoundary}, fixedLine,
                  FixedColor(), true, true);
    P->DrawAreaLines(info, fh, fv, 0, TopRow(), {0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary}, fixedLine,
                  FixedColor(), true, true);
    // Frozen columns that are not 3D get data-coloured lines in their own strip. The strip ends a
    // pixel before the fixed boundary, has no vertical end line, and leaves out the footer rows
    // when they are drawn as their own area.
    if (P->FFrozenCols > 0 && !P->FOptionsGx.Contains(dghFrozen3D)) {
      const int F = footerArea ? v.FooterExtent : 0;
      P->DrawAreaLines(info, fh, fv, FixedCols() - P->FFrozenCols, TopRow(),
                    {h.FixedBoundary - h.FrozenExtent, v.FixedBoundary, h.FixedBoundary - 1, v.GridBoundary - F},
                    dataLine, Color(), true, false);
    }
    P->DrawAreaLines(info, dh, dv, LeftCol(), TopRow(),
                  {h.FixedBoundary, v.FixedBoundary, h.GridBoundary, v.GridBoundary}, dataLine, Color(), true, true);
    if (footerArea && P->FFooterRowCount > 0 && v.FooterExtent > 0) {
      P->DrawAreaLines(info, dh, dv, LeftCol(), RowCount() - P->FFooterRowCount,
                    {h.FixedBoundary, v.GridBoundary - v.FooterExtent, h.GridBoundary, v.GridBoundary}, fixedLine,
                    FixedColor(), true, true);
      // A separator line in the grid line width runs above the footers, from the frozen columns'
      // left edge to the grid boundary. The pen width goes back to 1 afterwards.
      if (dh && v.EffectiveLineWidth > 0) {
        const int y = v.GridBoundary - v.FooterExtent - 1;
        TPen* pen = Canvas()->Pen();
        pen->SetStyle(psSolid);
        pen->SetWidth(GridLineWidth());
        pen->SetColor(fixedLine);
        Canvas()->MoveTo(h.FixedBoundary - h.FrozenExtent, y);
        Canvas()->LineTo(h.GridBoundary, y);
        pen->SetWidth(1);
      }
    }
  }
  // The cells are drawn after the lines. The three fixed areas get gdFixed, and the data area
  // starts from an empty state.
  P->DrawAreaCells(info, 0, 0, {0, 0, h.FixedBoundary, v.FixedBoundary}, FixedColor(), {gdFixed});
  P->DrawAreaCells(info, LeftCol(), 0, {h.FixedBoundary, 0, h.GridBoundary, v.FixedBoundary}, FixedColor(), {gdFixed});
  P->DrawAreaCells(info, 0, TopRow(), {0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary}, FixedColor(), {gdFixed});
  P->DrawAreaCells(info, LeftCol(), TopRow(), {h.FixedBoundary, v.FixedBoundary, h.GridBoundary, v.GridBoundary},
                Color(), {});
  TCanvas* c = Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  // Space right of the last column and below the last row is filled with the grid colour.
  if (h.GridBoundary < W) c->FillRect({h.GridBoundary, 0, W, v.GridBoundary});
  if (v.GridBoundary < H) c->FillRect({0, v.GridBoundary, W, H});
  if (WantsRowFocusRect()) {
    const TGridRect sel = Selection();
    c->Font()->SetColor(clWindowText);
    c->Brush()->SetColor(clWindow);
    // The rectangle covers the selected rows and columns, with the left edge moved back over the
    // frozen columns and clamped at 0. It is drawn only when the box is not empty.
    const win::RECT r = BoxRect(std::max(0, sel.Left - P->FFrozenCols), sel.Top, sel.Right, sel.Bottom);
    if (r.right > r.left && r.bottom > r.top) c->DrawFocusRect(r);
  }
}
