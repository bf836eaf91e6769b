// The grid's draw geometry: its areas along both axes (indicator, frozen and scrolling
// columns; title area, data rows, separator and footer rows), the cell areas, and how the
// selection is shown.
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/Selection.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

void CalcFixedAxisGx(TGridAxisDrawInfoGx& Axis, int LineWidth, int FixedCount, int FrozenCount, int FirstCell,
                     int CellCount, TGridExtentFunc GetExtent) {
  CalcFixedAxis(Axis, LineWidth, FixedCount, FirstCell, CellCount, std::move(GetExtent));
  // The frozen cells are the last FrozenCount of the fixed ones.
  const int Fixed = std::min(FixedCount, CellCount);
  Axis.FrozenExtent = 0;
  // Only the last FrozenCount fixed cells are summed: with FixedCount 3 and FrozenCount 2 the loop
  // adds cells 1 and 2, a negative FrozenCount adds none, and one above the fixed count adds every
  // fixed cell. Each cell also counts its grid line.
  for (int I = std::max(0, Fixed - std::max(0, FrozenCount)); I < Fixed; ++I)
    Axis.FrozenExtent += Axis.Extent(I) + LineWidth;
  // The footer extent is set by CalcAxisGx; it is cleared here so the fixed pass leaves no old
  // value behind.
  Axis.FooterExtent = 0;
}

void CalcAxisGx(TGridAxisDrawInfoGx& Axis, int Extent, int FooterCount) {
  CalcAxis(Axis, Extent);
  Axis.FooterExtent = 0;
  if (FooterCount <= 0) return;
  // The footers are the last FooterCount cells: with 20 cells and 2 footers, the first footer is
  // cell 18.
  const int FirstFooter = std::max(0, Axis.GridCellCount - FooterCount);
  if (FirstFooter < Axis.FirstGridCell) {
    // Footer cells scrolled into the fixed part: those shown completely count.
    for (int I = FirstFooter; I <= Axis.LastFullVisibleCell && I < Axis.GridCellCount; ++I)
      Axis.FooterExtent += Axis.Extent(I) + Axis.EffectiveLineWidth;
    return;
  }
  // The footers start where the cells before them end; they take what is drawn from
  // there, when the cells before them left any room.
  int Start = Axis.FixedBoundary;
  // Start walks from the fixed boundary across each scrolling cell before the first footer, adding
  // its extent and line width.
  for (int I = Axis.FirstGridCell; I < FirstFooter; ++I) Start += Axis.Extent(I) + Axis.EffectiveLineWidth;
  // If the cells before the footers already run past the usable extent, FooterExtent stays 0.
  if (Start <= Extent + Axis.EffectiveLineWidth) Axis.FooterExtent = std::max(0, Axis.GridBoundary - Start);
}

void TCustomDBGridGx::TState::CalcDrawInfoGxXY(TGridDrawInfoGx& Info, int UseWidth, int UseHeight) {
  const TGridOptions Base = G.TCustomGrid::Options();
  // When none of the matching line options is set, the lines take no width in the geometry.
  const int VertLines = (Base * TGridOptions{goFixedVertLine, goVertLine}).Empty() ? 0 : G.GridLineWidth();
  const int HorzLines = (Base * TGridOptions{goFixedHorzLine, goHorzLine}).Empty() ? 0 : G.GridLineWidth();
  CalcFixedAxisGx(Info.Horz, VertLines, G.FixedCols(), G.FixedCols() - FIndicatorColCount, G.LeftCol(), G.ColCount(),
                  [this](int I) { return G.ColWidths(I); });
  // Rows have no frozen part.
  CalcFixedAxisGx(Info.Vert, HorzLines, G.FixedRows(), 0, G.TopRow(), G.RowCount(),
                  [this](int I) { return G.RowHeights(I); });
  CalcAxisGx(Info.Horz, UseWidth, 0);
  // Only the vertical axis gets footers; the horizontal call passes 0, so its FooterExtent stays
  // 0.
  CalcAxisGx(Info.Vert, UseHeight, FFooterRowCount);
}

int TCustomDBGridGx::DataRowCount() const {
  int Count = RowCount() - P->FTitleAreaRowCount;
  // The extra row is the separator drawn between the data and the footers. With 30 rows, 2
  // title-area rows and 2 footers, this gives 30 - 2 - 3 = 25 data rows.
  if (P->FFooterRowCount > 0) Count -= P->FFooterRowCount + 1;
  return Count;
}

int TCustomDBGridGx::VisibleDataRowCount() {
  const int Visible = VisibleRowCount();
  // The data area never counts fewer than one visible row, however many footers there are.
  if (P->FFooterRowCount > 0) return std::max(Visible - P->FFooterRowCount - 1, 1);
  return Visible;
}

TGridRect TCustomDBGridGx::DataCellBounds() const {
  // With 30 rows and 2 footers, Bottom is 26, row 27 is the separator, and rows 28 and 29 are
  // footers.
  const int Bottom = P->FFooterRowCount > 0 ? RowCount() - P->FFooterRowCount - 2 : RowCount() - 1;
  return {P->FIndicatorColCount, P->FTitleAreaRowCount, ColCount() - 1, Bottom};
}

win::RECT TCustomDBGridGx::TState::DataAreaRect() {
  const TGridRect Cells = G.DataCellBounds();
  return G.BoxRect(Cells.Left, Cells.Top, Cells.Right, Cells.Bottom);
}

TGridCellTypeGx TCustomDBGridGx::TState::GetCellType(int ACol, int ARow, int& DataCol, int& AreaRow) {
  TGridCellTypeGx Type;
  // A point outside every cell reports -1 on an axis: it is no cell, not a title.
  if (ACol < 0 || ARow < 0) {
    DataCol = -1;
    AreaRow = -1;
    return Type;
  }
  // A cell index past the grid's counts is treated as an internal error, not as a miss.
  if (ACol >= G.ColCount() || ARow >= G.RowCount()) throw Exception("Algorithm error in TCustomDBGridGx.GetCellType");
  if (ACol >= FIndicatorColCount) {
    Type.Col = gcaData;
    DataCol = ACol - FIndicatorColCount;
  } else {
    Type.Col = gcaIndicator;
    DataCol = ACol;
  }
  const int TitleRows = TitleRowCount();
  const int LastDataRow = G.DataCellBounds().Bottom;
  if (ARow < TitleRows) {
    Type.Row = graTitle;
    AreaRow = ARow;
  } else if (ARow < FTitleAreaRowCount) {
    Type.Row = graFilter;
    AreaRow = ARow - TitleRows;
  } else if (ARow <= LastDataRow) {
    Type.Row = graData;
    AreaRow = ARow - FTitleAreaRowCount;
  } else if (ARow == LastDataRow + 1) {
    Type.Row = graSeparator;
    AreaRow = 0;
  } else {
    Type.Row = graFooter;
    // Footer area rows count from 1, because the separator takes 0: row 28 with last data row 26
    // gives 1.
    AreaRow = ARow - (LastDataRow + 1);
  }
  return Type;
}

void TCustomDBGridGx::TState::InvalidateGridRect(const TGridRect& GridRect) {
  // Without a window handle, or with a selection that has no cells, nothing is repainted.
  if (!G.HandleAllocated() || GridRect.Left < 0 || GridRect.Top < 0) return;
  const win::RECT Box = G.BoxRect(GridRect.Left, GridRect.Top, GridRect.Right, GridRect.Bottom);
  win::InvalidateRect(G.Handle(), &Box, false);
}

void TCustomDBGridGx::TState::SelectionChanged() {
  if (!FSelection) return;
  if (FSelection->Kind() == gstAll) G.Invalidate();
  else InvalidateGridRect(FSelection->GridBounds());
  // The current row is repainted as well, so its look follows the changed selection.
  if (G.Row() >= 0 && G.Row() < G.RowCount()) G.InvalidateRow(G.Row());
  FSelectionShownActive = SelectionHasFocus();
}

bool TCustomDBGridGx::TState::IsCellSelected(int ACol, int ARow, const std::string& Bookmark, int DataCol) {
  if (!FSelection) return false;
  const TDBGridGxSelectionType Kind = FSelection->Kind();
  if (Kind == gstAll) return true;
  int AreaCol = 0, AreaRow = 0;
  const TGridCellTypeGx Type = GetCellType(ACol, ARow, AreaCol, AreaRow);
  if (Type.None()) return false;
  // An indicator cell shows as selected only in a data row, and only when whole records are
  // selected by bookmark.
  if (Type.Col == gcaIndicator)
    return Type.Row == graData && Kind == gstRecordBookmarks && FSelection->DataCellSelected(DataCol, Bookmark);
  // Title, filter, separator and footer cells show as selected only under column selection.
  if (Type.Row != graData) return Kind == gstColumns && FSelection->DataCellSelected(DataCol, Bookmark);
  return FSelection->DataCellSelected(DataCol, Bookmark);
}

bool TCustomDBGridGx::TState::CanSelectKind(TDBGridGxSelectionType Kind) const {
  if (Kind == gstNon) return true;
  if (!FOptions.Contains(dgMultiSelect) || !FAllowedSelections.Contains(Kind)) return false;
  // Row selection rules out rectangle and column selection.
  return !(FOptions.Contains(dgRowSelect) && (Kind == gstRectangle || Kind == gstColumns));
}
