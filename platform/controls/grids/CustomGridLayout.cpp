// TCustomGrid: construction, geometry properties, positions and scrolling.
#include "platform/controls/grids/CustomGrid.h"
#include "platform/controls/grids/InplaceEdit.h"

#include "platform/desktop/Windows.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {
// Every index check in this file ends here, so a bad index surfaces as EInvalidGridOperation and
// never reaches a vector access.
[[noreturn]] void IndexError() { throw EInvalidGridOperation("Grid index out of range"); }

// An empty vector stands for "all default". The index is checked against Count rather than the
// vector's size, so a non-empty vector must always hold exactly Count entries; ResizeExtents keeps
// that true.
int ExtentOf(const std::vector<int>& Extents, int Default, int Count, int Index) {
  if (Index < 0 || Index >= Count) IndexError();
  return Extents.empty() ? Default : Extents[Index];
}

// Stores one column width or row height (-1 at least); false when nothing changed.
bool StoreExtent(std::vector<int>& Extents, int Default, int Count, int Index, int Value) {
  if (Index < 0 || Index >= Count) IndexError();
  // Anything below -1 is stored as -1, so -5 hides the column together with its line, just as -1
  // does.
  Value = std::max(Value, -1);
  // The vector stays empty until a value first differs from the default. Storing the default into
  // an empty vector returns false, so the caller skips GeometryChanged.
  if (Extents.empty()) {
    if (Value == Default) return false;
    Extents.assign(Count, Default);
  }
  if (Extents[Index] == Value) return false;
  Extents[Index] = Value;
  return true;
}
}  // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  FFixedColor = clBtnFace;
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  // Click is raised by the moves of the current cell, not by every release.
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks};
  FWidth = 320;
  FHeight = 120;
  // With the default single fixed column and row, the current cell, the anchor and the view all
  // start at (1,1), the first scrolling cell.
  FCurrent = {FFixedCols, FFixedRows};
  FAnchor = FCurrent;
  FTopLeft = FCurrent;
}

TCustomGrid::~TCustomGrid() = default;

// --- counts ----------------------------------------------------------------------

void TCustomGrid::SetColCount(int Value) {
  // The count never drops below 1, and the fixed count shrinks so that one scrolling column is
  // left. For example, 3 fixed columns with Value 2 leave 1 fixed column, and Value 1 leaves none.
  if (Value < 1) Value = 1;
  if (Value == FColCount) return;
  int oldCols = FColCount;
  if (FFixedCols > Value - 1) FFixedCols = std::max(0, Value - 1);
  FColCount = Value;
  // The old counts are passed on so that SizeChanged can report them.
  ResizeExtents(oldCols, FRowCount);
}

void TCustomGrid::SetRowCount(int Value) {
  if (Value < 1) Value = 1;
  if (Value == FRowCount) return;
  int oldRows = FRowCount;
  if (FFixedRows > Value - 1) FFixedRows = std::max(0, Value - 1);
  FRowCount = Value;
  ResizeExtents(FColCount, oldRows);
}

// Keeps the extents, the current cell, the selection and the view inside new counts.
void TCustomGrid::ResizeExtents(int OldCols, int OldRows) {
  // Stored vectors are cut or padded with the default. Empty vectors stay empty and keep meaning
  // "all default".
  if (!FColWidths.empty()) FColWidths.resize(FColCount, FDefaultColWidth);
  if (!FTabStops.empty()) FTabStops.resize(FColCount, true);
  if (!FRowHeights.empty()) FRowHeights.resize(FRowCount, FDefaultRowHeight);
  auto clampCoord = [&](TGridCoord& c) {
    c.X = std::clamp(c.X, FFixedCols, FColCount - 1);
    c.Y = std::clamp(c.Y, FFixedRows, FRowCount - 1);
  };
  // The editor state is captured before HideEditor can close it, so an always-shown editor reopens
  // once the counts settle.
  bool editing = FEditorMode;
  // The editor is hidden only when the current cell falls outside the new counts.
  if (FCurrent.X >= FColCount || FCurrent.Y >= FRowCount) HideEditor();
  // The current cell is only capped from above, so it may stay in a fixed cell, which MoveColRow
  // allows. The anchor and the view are pulled into the scrolling range instead.
  FCurrent.X = std::min(FCurrent.X, FColCount - 1);
  FCurrent.Y = std::min(FCurrent.Y, FRowCount - 1);
  clampCoord(FAnchor);
  clampCoord(FTopLeft);
  // The derived grid sees the new counts before GeometryChanged pulls the view back within
  // MaxLeftCol and MaxTopRow.
  SizeChanged(OldCols, OldRows);
  GeometryChanged();
  if (editing && !FEditorMode && FOptions.Contains(goAlwaysShowEditor)) ShowEditor();
}

void TCustomGrid::SetFixedCols(int Value) {
  // At least one scrolling column must remain; with 5 columns, values 0 to 4 are accepted.
  if (Value < 0 || Value >= FColCount) throw EInvalidGridOperation("Fixed column count must be less than column count");
  if (Value == FFixedCols) return;
  FFixedCols = Value;
  // The current cell is pushed out of the fixed area, the selection collapses onto it and the view
  // restarts at the first scrolling column.
  FCurrent.X = std::max(FCurrent.X, Value);
  FAnchor = FCurrent;
  FTopLeft.X = Value;
  GeometryChanged();
}

void TCustomGrid::SetFixedRows(int Value) {
  if (Value < 0 || Value >= FRowCount) throw EInvalidGridOperation("Fixed row count must be less than row count");
  if (Value == FFixedRows) return;
  FFixedRows = Value;
  FCurrent.Y = std::max(FCurrent.Y, Value);
  FAnchor = FCurrent;
  FTopLeft.Y = Value;
  GeometryChanged();
}

// --- extents ---------------------------------------------------------------------

void TCustomGrid::SetDefaultColWidth(int Value) {
  // The value is not checked. Clearing the vector drops every width that was set per column.
  FDefaultColWidth = Value;
  FColWidths.clear();
  GeometryChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  FDefaultRowHeight = Value;
  FRowHeights.clear();
  GeometryChanged();
}

int TCustomGrid::ColWidths(int Index) const { return ExtentOf(FColWidths, FDefaultColWidth, FColCount, Index); }

void TCustomGrid::SetColWidths(int Index, int Value) {
  // Widths set from code only repaint and update the scroll range here; ColWidthsChanged is left
  // to mouse sizing.
  if (StoreExtent(FColWidths, FDefaultColWidth, FColCount, Index, Value)) GeometryChanged();
}

int TCustomGrid::RowHeights(int Index) const { return ExtentOf(FRowHeights, FDefaultRowHeight, FRowCount, Index); }

void TCustomGrid::SetRowHeights(int Index, int Value) {
  if (StoreExtent(FRowHeights, FDefaultRowHeight, FRowCount, Index, Value)) GeometryChanged();
}

bool TCustomGrid::TabStops(int Index) const {
  if (Index < 0 || Index >= FColCount) IndexError();
  // Elements of std::vector<bool> are proxies, hence the explicit conversion.
  return FTabStops.empty() ? true : bool(FTabStops[Index]);
}

void TCustomGrid::SetTabStops(int Index, bool Value) {
  if (Index < 0 || Index >= FColCount) IndexError();
  if (FTabStops.empty()) {
    // Setting true on an empty vector needs no storage, since empty already means every column is
    // a tab stop.
    if (Value) return;
    FTabStops.assign(FColCount, true);
  }
  FTabStops[Index] = Value;
}

void TCustomGrid::SetGridLineWidth(int Value) {
  Value = std::max(0, Value);
  if (Value == FGridLineWidth) return;
  FGridLineWidth = Value;
  GeometryChanged();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == FOptions) return;
  // Row select and the always-shown editor exclude each other, so the editor option is dropped
  // before the value is stored.
  if (Value.Contains(goRowSelect)) Value -= goAlwaysShowEditor;
  FOptions = Value;
  // Turning editing off, or row select on, closes the editor. Row select also collapses the anchor
  // so the selection is the current row only.
  if (!FOptions.Contains(goEditing)) HideEditor();
  if (FOptions.Contains(goRowSelect)) {
    HideEditor();
    FAnchor = FCurrent;
  }
  // The editor opens at once only when both the always-show and editing options are set.
  if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing)) ShowEditor();
  GeometryChanged();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (Value == FFixedColor) return;
  FFixedColor = Value;
  InvalidateGrid();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
  if (Value == FDefaultDrawing) return;
  FDefaultDrawing = Value;
  InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  // Scroll bars and border are applied while the window is created, so an existing window is
  // rebuilt. Before a handle exists, the value is only stored.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomGrid::GeometryChanged() {
  // The full repaint below wipes the XOR sizing line. Marking it as not shown stops the next XOR
  // draw from bringing it back at a stale place.
  if (FGridState == gsRowSizing || FGridState == gsColSizing) FSizingLineShown = false;
  // The view may no longer reach past the end.
  int maxLeft = MaxLeftCol(), maxTop = MaxTopRow();
  // For example, if rows are removed so that MaxTopRow drops to 3 while TopRow is 6, the view
  // moves to row 3.
  if (FTopLeft.X > maxLeft || FTopLeft.Y > maxTop)
    MoveTopLeft(std::min(FTopLeft.X, maxLeft), std::min(FTopLeft.Y, maxTop));
  InvalidateGrid();
  UpdateScrollRange();
  if (FEditorMode) MoveEditorToCell();
}

// --- positions -------------------------------------------------------------------

namespace {

// The width of the lines the options draw of one direction: none when neither is on.
int LineWidth(const TGridOptions& Options, const TGridOptions& Lines, int Width) {
  // The product of the two sets is their intersection. A direction gets line width only if its
  // fixed or its normal line option is on.
  return Options * Lines == TGridOptions{} ? 0 : Width;
}

}  // namespace

void TCustomGrid::CalcFixedInfo(TGridDrawInfo& DrawInfo) {
  // Vertical lines separate columns, so their width is counted on the horizontal axis.
  const int vertLine = LineWidth(FOptions, {goFixedVertLine, goVertLine}, FGridLineWidth);
  const int horzLine = LineWidth(FOptions, {goFixedHorzLine, goHorzLine}, FGridLineWidth);
  CalcFixedAxis(DrawInfo.Horz, vertLine, FFixedCols, FTopLeft.X, FColCount,
                [this](int i) { return ColWidths(i); });
  CalcFixedAxis(DrawInfo.Vert, horzLine, FFixedRows, FTopLeft.Y, FRowCount,
                [this](int i) { return RowHeights(i); });
  // The axis info keeps pointers to this grid's own vectors and defaults, so it is only valid
  // while the grid exists.
  DrawInfo.Horz.Extents = &FColWidths;
  DrawInfo.Horz.DefaultExtent = &FDefaultColWidth;
  DrawInfo.Vert.Extents = &FRowHeights;
  DrawInfo.Vert.DefaultExtent = &FDefaultRowHeight;
}

void TCustomGrid::CalcDrawInfoXY(TGridDrawInfo& DrawInfo, int UseWidth, int UseHeight) {
  TDrawInfoCache& c = FDrawInfoCache;
  const int vertLine = LineWidth(FOptions, {goFixedVertLine, goVertLine}, FGridLineWidth);
  const int horzLine = LineWidth(FOptions, {goFixedHorzLine, goHorzLine}, FGridLineWidth);
  const TDrawInfoKey key{UseWidth,    UseHeight,   vertLine,  horzLine,  FFixedCols,       FFixedRows,
                         FTopLeft.X,  FTopLeft.Y,  FColCount, FRowCount, FDefaultColWidth, FDefaultRowHeight};
  // A hit needs the same key and equal copies of both extent vectors. Changing one width through
  // SetColWidths therefore forces a full recalculation.
  if (c.Valid && c.Key == key && c.ColWidths == FColWidths && c.RowHeights == FRowHeights) {
    DrawInfo = c.Info;
    return;
  }
  CalcFixedInfo(DrawInfo);
  CalcAxis(DrawInfo.Horz, UseWidth);
  CalcAxis(DrawInfo.Vert, UseHeight);
  // The cache is invalidated first, so an exception while copying the vectors leaves no
  // half-updated entry that would match later.
  c.Valid = false;
  c.Key = key;
  c.ColWidths = FColWidths;
  c.RowHeights = FRowHeights;
  c.Info = DrawInfo;
  c.Valid = true;
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& DrawInfo) {
  CalcDrawInfoXY(DrawInfo, ClientWidth(), ClientHeight());
}

win::RECT TCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  win::RECT r;
  int l, t, rr, b;
  // min and max let the corners be given in either order.
  if (!info.Horz.Span(std::min(ALeft, ARight), std::max(ALeft, ARight), l, rr) ||
      !info.Vert.Span(std::min(ATop, ABottom), std::max(ATop, ABottom), t, b))
    return r;
  r.left = l;
  r.top = t;
  r.right = rr;
  r.bottom = b;
  return r;
}

win::RECT TCustomGrid::CellRect(int ACol, int ARow) { return BoxRect(ACol, ARow, ACol, ARow); }

TGridCoord TCustomGrid::MouseCoord(int X, int Y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // When either axis has no cell under the point, both coordinates are reported as -1.
  TGridCoord c{info.Horz.CellAt(X), info.Vert.CellAt(Y)};
  if (c.X < 0 || c.Y < 0) return {-1, -1};
  return c;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) {
  TGridCoord c = MouseCoord(X, Y);
  ACol = c.X;
  ARow = c.Y;
}

int TCustomGrid::VisibleColCount() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // Counts from the left column to the last fully shown one; left column 3 and last full column 7
  // give 5.
  return std::max(1, info.Horz.LastFullVisibleCell - FTopLeft.X + 1);
}

int TCustomGrid::VisibleRowCount() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return std::max(1, info.Vert.LastFullVisibleCell - FTopLeft.Y + 1);
}

int TCustomGrid::GridWidth() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Horz.GridBoundary;
}

int TCustomGrid::GridHeight() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Vert.GridBoundary;
}

// --- current cell and selection ---------------------------------------------------

TGridRect TCustomGrid::Selection() const {
  // In row select mode the columns always span every scrolling column, whatever the anchor holds.
  TGridRect r = GridRectOf(FCurrent, FAnchor);
  if (FOptions.Contains(goRowSelect)) {
    r.Left = FFixedCols;
    r.Right = FColCount - 1;
  }
  return r;
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
  TGridRect old = Selection();
  FAnchor = {Value.Left, Value.Top};
  TGridCoord cur{Value.Right, Value.Bottom};
  if (cur.X < 0 || cur.Y < 0 || cur.X >= FColCount || cur.Y >= FRowCount || FAnchor.X < 0 ||
      FAnchor.Y < 0 || FAnchor.X >= FColCount || FAnchor.Y >= FRowCount)
    IndexError();
  // The Right/Bottom corner becomes the current cell and is scrolled into view. SelectCell and
  // Click are not involved.
  FCurrent = cur;
  InvalidateRect(old);
  InvalidateRect(Selection());
  ClampInView(FCurrent);
  if (FEditorMode) MoveEditorToCell();
}

void TCustomGrid::SetCol(int Value) {
  if (Value < 0 || Value >= FColCount) IndexError();
  // Fixed columns and the present column are ignored without error, so no Click is raised for
  // them.
  if (Value == FCurrent.X || Value < FFixedCols) return;
  FocusCell(Value, FCurrent.Y, true);
}

void TCustomGrid::SetRow(int Value) {
  if (Value < 0 || Value >= FRowCount) IndexError();
  if (Value == FCurrent.Y || Value < FFixedRows) return;
  FocusCell(FCurrent.X, Value, true);
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
  MoveColRow(ACol, ARow, MoveAnchor, true);
  // FocusCell is the path by which keys, mouse and code setters raise Click after moving the cell.
  Click();
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show) {
  if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) IndexError();
  // A veto from SelectCell leaves the current cell, the selection and the view untouched.
  if (!SelectCell(ACol, ARow)) return;
  bool moved = ACol != FCurrent.X || ARow != FCurrent.Y;
  if (moved) {
    // The editor text is written back while FCurrent still names the old cell, so SetEditText
    // stores it there.
    UpdateText();
    if (!FOptions.Contains(goAlwaysShowEditor)) HideEditor();
  }
  TGridRect old = Selection();
  TGridCoord oldCurrent = FCurrent;
  FCurrent = {ACol, ARow};
  // Without range select, the anchor always follows the current cell and the selection stays a
  // single cell.
  if (MoveAnchor || !FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
  if (FOptions.Contains(goRowSelect)) FAnchor.X = FCurrent.X;
  TGridRect now = Selection();
  // The old current cell is repainted as well, because its focus drawing changes even when the
  // selection rectangle does not.
  if (!(old == now) || moved) {
    InvalidateRect(old);
    InvalidateRect(now);
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
  }
  if (Show) ClampInView(FCurrent);
  if (moved) {
    // An editor still shown (always-show) reloads for its new cell.
    if (FEditorMode) InvalidateEditor();
    else if (FOptions.Contains(goAlwaysShowEditor)) ShowEditor();
  }
}

// --- scrolling -------------------------------------------------------------------

int TCustomGrid::MaxLeftCol() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // This is the first column from which the last column still fits completely.
  return info.Horz.FirstCellToShow(FColCount - 1);
}

int TCustomGrid::MaxTopRow() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Vert.FirstCellToShow(FRowCount - 1);
}

void TCustomGrid::SetLeftCol(int Value) {
  MoveTopLeft(std::clamp(Value, FFixedCols, MaxLeftCol()), FTopLeft.Y);
}

void TCustomGrid::SetTopRow(int Value) {
  MoveTopLeft(FTopLeft.X, std::clamp(Value, FFixedRows, MaxTopRow()));
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
  // An unchanged view returns early, so TopLeftChanged is raised only on a real move.
  if (ALeft == FTopLeft.X && ATop == FTopLeft.Y) return;
  FTopLeft = {ALeft, ATop};
  InvalidateGrid();
  TopLeftChanged();
}

// Scrolls so that the cell is shown completely (as far as the client area allows).
void TCustomGrid::ClampInView(TGridCoord Coord) {
  if (!HandleAllocated() && ClientWidth() <= 0) return;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // Fixed cells and cells already fully shown leave the view as it is. A cell before the view
  // becomes the first shown one. A cell past the last full one moves the view forward just far
  // enough to fit it.
  auto first = [](const TGridAxisDrawInfo& a, int cell) {
    if (cell < a.FixedCellCount) return a.FirstGridCell;
    if (cell < a.FirstGridCell) return cell;
    if (cell > a.LastFullVisibleCell) return std::max(a.FirstCellToShow(cell), a.FirstGridCell);
    return a.FirstGridCell;
  };
  MoveTopLeft(first(info.Horz, Coord.X), first(info.Vert, Coord.Y));
}

void TCustomGrid::TopLeftChanged() {
  UpdateScrollPos();
  if (FEditorMode) MoveEditorToCell();
}

void TCustomGrid::ColWidthsChanged() {
  UpdateScrollRange();
  if (FEditorMode) MoveEditorToCell();
}

void TCustomGrid::RowHeightsChanged() {
  UpdateScrollRange();
  if (FEditorMode) MoveEditorToCell();
}

void TCustomGrid::Resize() {
  TCustomControl::Resize();
  // A new client size changes how many cells fit, so the scroll limits and the view are worked out
  // again.
  GeometryChanged();
}

// Scroll bars show the view on a scale of 0..127.
void TCustomGrid::UpdateScrollRange() {
  if (!HandleAllocated()) return;
  auto apply = [&](int bar, int fixed, int maxFirst) {
    win::SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = win::SIF_RANGE | win::SIF_PAGE;
    si.nMin = 0;
    // The range is either 0..127 or 0..0; the collapsed range is used when the view cannot scroll
    // on that axis.
    si.nMax = maxFirst > fixed ? 127 : 0;
    si.nPage = 0;
    win::SetScrollInfo(FHandle, bar, &si, true);
  };
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) apply(win::SB_HORZ, FFixedCols, MaxLeftCol());
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) apply(win::SB_VERT, FFixedRows, MaxTopRow());
  UpdateScrollPos();
}

void TCustomGrid::UpdateScrollPos() {
  if (!HandleAllocated()) return;
  auto apply = [&](int bar, int first, int fixed, int maxFirst) {
    // Scales the view onto 0..127. For example, fixed 1, maxFirst 128 and first 65 give 64*127/127
    // = 64.
    int pos = maxFirst > fixed ? MulDiv(first - fixed, 127, maxFirst - fixed) : 0;
    win::SetScrollPos(FHandle, bar, std::clamp(pos, 0, 127), true);
  };
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) apply(win::SB_HORZ, FTopLeft.X, FFixedCols, MaxLeftCol());
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) apply(win::SB_VERT, FTopLeft.Y, FFixedRows, MaxTopRow());
}

void TCustomGrid::WMScroll(TMessage& Message, bool Horizontal) {
  int fixed = Horizontal ? FFixedCols : FFixedRows;
  int maxFirst = Horizontal ? MaxLeftCol() : MaxTopRow();
  int first = Horizontal ? FTopLeft.X : FTopLeft.Y;
  // A page is the number of fully visible scrolling cells.
  int page = Horizontal ? VisibleColCount() : VisibleRowCount();
  int code = Message.WParamLo();
  int thumb = Message.WParamHi();
  int next = first;
  switch (code) {
    case win::SB_LINEUP: next = first - 1; break;
    case win::SB_LINEDOWN: next = first + 1; break;
    case win::SB_PAGEUP: next = first - page; break;
    case win::SB_PAGEDOWN: next = first + page; break;
    case win::SB_TOP: next = fixed; break;
    case win::SB_BOTTOM: next = maxFirst; break;
    case win::SB_THUMBTRACK:
      // Without thumb tracking, dragging the thumb does nothing; the view moves only on the final
      // SB_THUMBPOSITION.
      if (!FOptions.Contains(goThumbTracking)) return;
      [[fallthrough]];
    case win::SB_THUMBPOSITION:
      // The inverse of UpdateScrollPos. For example, thumb 64 with fixed 1 and maxFirst 128 gives
      // 1 + 64 = 65.
      next = fixed + MulDiv(thumb, maxFirst - fixed, 127);
      break;
    default: return;
  }
  // Line and page steps past either end stop at the first scrolling cell or at the last position
  // that still shows the end completely.
  next = std::clamp(next, fixed, maxFirst);
  if (Horizontal) MoveTopLeft(next, FTopLeft.Y);
  else MoveTopLeft(FTopLeft.X, next);
  // When the clamp leaves the view unchanged, MoveTopLeft does not update the bar, so this call
  // snaps the thumb back to the view.
  UpdateScrollPos();
}
