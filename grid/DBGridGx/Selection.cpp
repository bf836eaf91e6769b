// The grid's selection: one kind at a time (marked records, a cell rectangle, whole
// columns or everything).
#include "grid/DBGridGx/Selection.h"
#include "grid/DBGridGx/GridPrivate.h"

#include <algorithm>
#include <vector>

#include "grid/DBGridGx/ColumnsInternal.h"
#include "grid/DBGridGx/GridErrors.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

using namespace columns_detail;

namespace {
// Every GridBounds returns this when there is nothing to bound; all four coordinates are -1.
const TGridRect NoGridRect{-1, -1, -1, -1};

// Zero or negative width or height counts as empty, so the RECT{} used throughout as "no box" is
// empty.
bool IsEmptyRect(const win::RECT& R) { return R.right <= R.left || R.bottom <= R.top; }

win::RECT Intersection(const win::RECT& A, const win::RECT& B) {
  // The overlap of A and B; disjoint inputs give RECT{}. E.g. {0,0,5,5} and {6,0,10,5} yield left
  // 6 > right 5, so the result is empty.
  win::RECT r{std::max(A.left, B.left), std::max(A.top, B.top), std::min(A.right, B.right),
              std::min(A.bottom, B.bottom)};
  return IsEmptyRect(r) ? win::RECT{} : r;
}

// The smallest rectangle holding both (an empty one counts for nothing).
win::RECT Bounding(const win::RECT& A, const win::RECT& B) {
  if (IsEmptyRect(A)) return IsEmptyRect(B) ? win::RECT{} : B;
  if (IsEmptyRect(B)) return A;
  return win::RECT{std::min(A.left, B.left), std::min(A.top, B.top), std::max(A.right, B.right),
                   std::max(A.bottom, B.bottom)};
}
}  // namespace

// Covers the area lying in exactly one of R1 and R2 with up to four rectangles, so a selection
// change repaints only what changed. Disjoint inputs come back whole in slots 0 and 1. Otherwise
// the bounding box is cut around the overlap into full-height left and right bands, plus top and
// bottom bands between them. Each band keeps the bounds of its parts in R1 and R2. Slots with
// nothing stay RECT{}, which callers skip.
std::array<win::RECT, 4> DifferenceRects(const win::RECT& R1, const win::RECT& R2) {
  std::array<win::RECT, 4> result{};
  const win::RECT both = Intersection(R1, R2);
  if (IsEmptyRect(both)) {
    result[0] = IsEmptyRect(R1) ? win::RECT{} : R1;
    result[1] = IsEmptyRect(R2) ? win::RECT{} : R2;
    return result;
  }
  const win::RECT all = Bounding(R1, R2);
  const win::RECT bands[4] = {
      {all.left, all.top, both.left, all.bottom},       // left
      {both.left, all.top, both.right, both.top},       // top
      {both.right, all.top, all.right, all.bottom},     // right
      {both.left, both.bottom, both.right, all.bottom}  // bottom
  };
  for (int i = 0; i < 4; ++i) {
    const win::RECT& band = bands[i];
    if (IsEmptyRect(band)) continue;
    // For R1 {0,0,10,10} and R2 {0,0,20,10}, only the right band {10,0,20,10} is non-empty. Its R1
    // part is empty, so the slot gets R2's part {10,0,20,10}.
    result[static_cast<std::size_t>(i)] = Bounding(Intersection(band, R1), Intersection(band, R2));
  }
  return result;
}

// ---- the selection ----

TDBGridGxSelection::TDBGridGxSelection(TCustomDBGridGx* Grid)
    : FGrid(Grid),
      FColumns(std::make_unique<TDBGridGxSelectionCols>(Grid)),
      FRect(std::make_unique<TDBGridGxSelectionRect>(Grid)) {}

TDBGridGxSelection::~TDBGridGxSelection() = default;

TBookmarkListGx* TDBGridGxSelection::Rows() const { return FGrid ? FGrid->BookmarkedRows() : nullptr; }

// Only a real change of kind touches the grid's cell editor; setting the same kind does nothing.
void TDBGridGxSelection::SetKind(TDBGridGxSelectionType Value) {
  if (Value == FKind) return;
  FKind = Value;
  if (Live(FGrid)) FGrid->InvalidateCellEditor();
}

// Answers from the current kind alone; data left in another kind's store is not consulted.
bool TDBGridGxSelection::DataCellSelected(int DataCol, const std::string& Bookmark) {
  switch (FKind) {
    case gstRecordBookmarks: {
      // The column is ignored here: a marked record is selected in every column.
      int index = -1;
      return Rows() && Rows()->LocateBookmark(Bookmark, index);
    }
    // Negative columns are never inside a rectangle, though gstAll below answers true for them
    // too.
    case gstRectangle: return DataCol >= 0 && FRect->CellSelected(DataCol, Bookmark);
    case gstColumns: {
      TDBGridColumnsGx* columns = FGrid ? FGrid->Columns() : nullptr;
      return DataCol >= 0 && columns && DataCol < columns->Count() &&
             FColumns->IndexOf(columns->ColumnAt(DataCol)) >= 0;
    }
    case gstAll: return true;
    default: return false;
  }
}

// Clears only the store of the current kind. The scope-exit step then drops the kind to gstNon.
// With dgAlwaysShowEditor and the editor-shown state, it also shows the cell editor again, after
// SetKind has invalidated it.
void TDBGridGxSelection::Reset() {
  // The kind ends empty also when clearing fails.
  auto finish = AtScopeExit([this] {
    SetKind(gstNon);
    if (Live(FGrid) && FGrid->Options().Contains(dgAlwaysShowEditor) && StateOf(*FGrid).EditorAlwaysShown())
      FGrid->ShowCellEditor();
  });
  switch (FKind) {
    case gstRecordBookmarks:
      if (Rows()) Rows()->Clear();
      break;
    case gstRectangle: FRect->Empty(); break;
    case gstColumns: FColumns->Clear(); break;
    // gstAll keeps no data, so repainting is all that clearing it takes.
    case gstAll:
      if (Live(FGrid)) FGrid->Invalidate();
      break;
    default: break;
  }
}

// Whatever Value is, the selection is cleared after the bookmark list learns the link state.
void TDBGridGxSelection::LinkActive(bool Value) {
  if (Rows()) Rows()->SetLinkActive(Value);
  Reset();
}

void TDBGridGxSelection::SelectAll() {
  if (FKind == gstAll) return;
  // Clearing the previous kind first keeps its store from holding stale marks once gstAll ends.
  if (FKind != gstNon) Reset();
  SetKind(gstAll);
  if (Live(FGrid)) FGrid->Invalidate();
}

// Drops to gstNon once all marked records or all selected columns are gone; the rectangle and
// gstAll kinds never change here.
void TDBGridGxSelection::UpdateKind() {
  if ((FKind == gstRecordBookmarks && (!Rows() || Rows()->Count() == 0)) ||
      (FKind == gstColumns && FColumns->Count() == 0)) {
    SetKind(gstNon);
    if (Live(FGrid)) FGrid->Invalidate();
  }
}

// Grid coordinates of the selection's extent; gstNon and gstAll give NoGridRect.
TGridRect TDBGridGxSelection::GridBounds() {
  switch (FKind) {
    case gstRecordBookmarks: return Rows() ? Rows()->GridBounds() : NoGridRect;
    case gstRectangle: return FRect->GridBounds();
    case gstColumns: return FColumns->GridBounds();
    default: return NoGridRect;
  }
}

void TDBGridGxSelection::ColumnsMoved() {
  // Rectangle corners are stored as data-column positions, which a move makes meaningless. An
  // active rectangle is cleared; an inactive one has its corners wiped by ClampColumns(0).
  if (FKind == gstRectangle) Reset();
  else FRect->ClampColumns(0);
}

void TDBGridGxSelection::ColumnRemoved(int Remaining) {
  // E.g. Remaining 3 pulls a corner at column 5 back to 2. Remaining 0 wipes both corners, and a
  // rectangle left without an anchor column stops being the current kind.
  FRect->ClampColumns(Remaining);
  if (FKind == gstRectangle && FRect->Anchor().Col < 0) SetKind(gstNon);
}

// ---- column selection ----

TDBGridGxSelectionCols::TDBGridGxSelectionCols(TCustomDBGridGx* Grid)
    : FGrid(Grid), FShiftSelectedCols(std::make_unique<TColumnsGxList>()) {}

TDBGridGxSelectionCols::~TDBGridGxSelectionCols() = default;

void TDBGridGxSelectionCols::InvalidateColumn(TColumnGx* Column) {
  // Converts the column's data index to a grid column before invalidating it; null columns are
  // skipped.
  if (Live(FGrid) && Column) FGrid->InvalidateCol(FGrid->DataToGridColumn(Column->Index()));
}

// Keeps the list ascending by column Index. With indices 1, 4, 7, a column at 5 goes before 7; an
// equal index goes after the existing one.
void TDBGridGxSelectionCols::InsertSorted(TColumnGx* Column) {
  for (int i = 0; i < Count(); ++i)
    if (ColumnAt(i)->Index() > Column->Index()) {
      Insert(i, Column);
      return;
    }
  Add(Column);
}

void TDBGridGxSelectionCols::Clear() {
  // Each column is repainted before the list empties, so its highlight goes away. FShiftCol and
  // the remembered shift list are left as they are.
  for (int i = 0; i < Count(); ++i) InvalidateColumn(ColumnAt(i));
  TColumnsGxList::Clear();
  FAnchor = nullptr;
}

void TDBGridGxSelectionCols::ForgetColumn(TColumnGx* Column) {
  // Removes every reference to Column, so nothing keeps pointing at a column that is going away.
  Remove(Column);
  FShiftSelectedCols->Remove(Column);
  if (FAnchor == Column) FAnchor = nullptr;
  if (FShiftCol == Column) FShiftCol = nullptr;
}

// Flips one column in or out and makes it both anchor and shift end. It starts a fresh shift range
// by forgetting remembered columns. Removing the last column leaves the kind at gstNon.
void TDBGridGxSelectionCols::ToggleColumn(TColumnGx* Column) {
  TDBGridGxSelection* selection = FGrid->GridSelection();
  if (selection->Kind() != gstColumns) selection->Reset();
  if (IndexOf(Column) < 0) InsertSorted(Column);
  else Remove(Column);
  InvalidateColumn(Column);
  FAnchor = Column;
  FShiftCol = Column;
  selection->SetKind(Count() > 0 ? gstColumns : gstNon);
  FShiftSelectedCols->Clear();
}

// Add false replaces the selection with Column; Add true keeps the rest. A column already selected
// is neither inserted again nor repainted, but it still becomes anchor and shift end.
void TDBGridGxSelectionCols::SelectColumn(TColumnGx* Column, bool Add) {
  TDBGridGxSelection* selection = FGrid->GridSelection();
  if (selection->Kind() != gstColumns) selection->Reset();
  if (!Add) Clear();
  if (IndexOf(Column) < 0) {
    InsertSorted(Column);
    InvalidateColumn(Column);
  }
  FAnchor = Column;
  FShiftCol = Column;
  selection->SetKind(gstColumns);
  FShiftSelectedCols->Clear();
}

// Moves the shift end from FShiftCol to Column, walking only the columns between the old and new
// ends. FShiftSelectedCols records the columns this shift range changed, so when the range shrinks
// only those are put back. A selected anchor makes the range select; an unselected one makes it
// deselect.
void TDBGridGxSelectionCols::ShiftSelectTo(TColumnGx* Column) {
  TDBGridGxSelection* selection = FGrid->GridSelection();
  if (selection->Kind() != gstColumns) selection->Reset();
  // With no anchor, the shift acts as a plain add of Column.
  if (!FAnchor) {
    SelectColumn(Column, true);
    FAnchor = Column;
    selection->SetKind(Count() > 0 ? gstColumns : gstNon);
    return;
  }
  // A is the anchor, S the old shift end (the anchor if none) and c the new end. Each branch sets
  // where the walk starts, how far it goes and whether it adds or undoes. It also sets turn, the
  // index where undoing crosses the anchor and starts adding.
  const int A = FAnchor->Index(), S = FShiftCol ? FShiftCol->Index() : A, c = Column->Index();
  int start = S, end = c, step = 1, turn = -1;
  bool add = true;
  // Worked example: anchor 2 selected, S 2, c 5 walks 2..5 and adds 3, 4 and 5 if visible. A later
  // c 3 takes the A < S, c < S branch with end 4: it walks 5 down to 4 undoing, so 5 and 4 leave
  // and 3 stays.
  if (S == A) {
    start = A;
    step = c < A ? -1 : 1;
  } else if (c == S) {
    start = c;
  } else if (A < S && S < c) {
    // walk on, adding
  } else if (A < S && c < S) {
    step = -1;
    add = false;
    // Going back past the anchor: undo down to A, then add from A down to c.
    if (c < A) turn = A;
    else end = c + 1;
  } else if (S < A && c < S) {
    step = -1;
  } else {  // S < A and S < c
    add = false;
    if (A < c) turn = A;
    else end = c - 1;
  }
  TDBGridColumnsGx* columns = FGrid->Columns();
  for (int i = start; step > 0 ? i <= end : i >= end; i += step) {
    // Stops at the edge of the grid's column range.
    if (i < 0 || i >= columns->Count()) break;
    if (i == turn) add = true;
    TColumnGx* x = columns->ColumnAt(i);
    const bool anchorIn = IndexOf(FAnchor) >= 0;
    const bool xIn = IndexOf(x) >= 0;
    const bool remembered = FShiftSelectedCols->IndexOf(x) >= 0;
    if (add) {
      // With an unselected anchor, the range clears columns; with a selected anchor, it selects
      // visible ones. Either way a column is remembered only on its first change.
      if (!anchorIn && xIn && i != A) {
        Remove(x);
        InvalidateColumn(x);
        if (!remembered) FShiftSelectedCols->Add(x);
      } else if (anchorIn && !xIn && x->Visible()) {
        InsertSorted(x);
        InvalidateColumn(x);
        if (!remembered) FShiftSelectedCols->Add(x);
      }
    } else if (!anchorIn) {
      if (!xIn && x->Visible()) {
        if (remembered) {
          InsertSorted(x);
          FShiftSelectedCols->Remove(x);
        }
        InvalidateColumn(x);
      }
    } else if (xIn && i != A) {
      if (remembered) {
        Remove(x);
        FShiftSelectedCols->Remove(x);
      }
      InvalidateColumn(x);
    }
  }
  FShiftCol = Column;
  selection->SetKind(Count() > 0 ? gstColumns : gstNon);
}

// Drops entries whose column object is no longer in the grid, walking backwards so Delete does not
// shift unvisited indices. It then re-sorts by current Index; the comparator's sign orders them
// ascending.
void TDBGridGxSelectionCols::Refresh() {
  TDBGridColumnsGx* columns = FGrid ? FGrid->Columns() : nullptr;
  for (int i = Count() - 1; i >= 0; --i) {
    void* item = Items(i);
    bool present = false;
    for (int j = 0; columns && j < columns->Count() && !present; ++j) present = columns->ColumnAt(j) == item;
    if (!present) Delete(i);
  }
  Sort([](void* a, void* b) {
    return static_cast<TColumnGx*>(a)->Index() - static_cast<TColumnGx*>(b)->Index();
  });
}

TGridRect TDBGridGxSelectionCols::GridBounds() {
  // Spans from the lowest to the highest selected column, taking in any unselected columns
  // between, and every row below the title area.
  if (Count() == 0 || !FGrid) return NoGridRect;
  int lo = ColumnAt(0)->Index(), hi = lo;
  for (int i = 1; i < Count(); ++i) {
    lo = std::min(lo, ColumnAt(i)->Index());
    hi = std::max(hi, ColumnAt(i)->Index());
  }
  return TGridRect{FGrid->DataToGridColumn(lo), FGrid->TitleAreaRowCount(), FGrid->DataToGridColumn(hi),
                   FGrid->RowCount() - 1};
}

// ---- cell rectangle ----

bool TDBGridGxSelectionRect::HasData() const {
  // Every link down to the active data link must exist, because bookmark comparisons and record
  // buffering need the data set.
  return FGrid && FGrid->DataSource() && FGrid->DataSource()->DataSet() && FGrid->GridLink() &&
         FGrid->GridLink()->Active();
}

// No checks: callers must have HasData() true. A negative result means A comes before B.
int TDBGridGxSelectionRect::CompareBookmarks(const std::string& A, const std::string& B) const {
  return FGrid->DataSource()->DataSet()->CompareBookmarks(A, B);
}

// Leaves the kind alone; Reset is what sets gstNon.
void TDBGridGxSelectionRect::Empty() {
  FAnchor = TDBCell{};
  FShift = TDBCell{};
  if (Live(FGrid)) FGrid->Invalidate();
}

std::string TDBGridGxSelectionRect::GetStartRow() {
  if (!HasData()) RaiseInvalidGridOperation("Error in TDBGridGxSelectionRect.GetStartRow");
  // The earlier of the two corner rows. It raises without data, as do the three getters below.
  return CompareBookmarks(FAnchor.Row, FShift.Row) <= 0 ? FAnchor.Row : FShift.Row;
}

std::string TDBGridGxSelectionRect::GetBottomRow() {
  if (!HasData()) RaiseInvalidGridOperation("Error in TDBGridGxSelectionRect.GetBottomRow");
  return CompareBookmarks(FAnchor.Row, FShift.Row) < 0 ? FShift.Row : FAnchor.Row;
}

int TDBGridGxSelectionRect::GetStartColumn() {
  if (!HasData()) RaiseInvalidGridOperation("Error in TDBGridGxSelectionRect.GetStartColumn");
  return std::min(FAnchor.Col, FShift.Col);
}

int TDBGridGxSelectionRect::GetEndColumn() {
  if (!HasData()) RaiseInvalidGridOperation("Error in TDBGridGxSelectionRect.GetEndColumn");
  return std::max(FAnchor.Col, FShift.Col);
}

// A cell is inside when its row lies between the start and bottom rows and its column between the
// start and end columns, all inclusive. Each getter rechecks HasData and compares bookmarks again.
bool TDBGridGxSelectionRect::CellSelected(int DataCol, const std::string& Bookmark) {
  if (!HasData()) RaiseInvalidGridOperation("Error in function TDBGridGxSelectionRect.CellSelected");
  if (CompareBookmarks(GetStartRow(), Bookmark) > 0 || CompareBookmarks(GetBottomRow(), Bookmark) < 0 ||
      DataCol > GetEndColumn())
    return false;
  return DataCol >= GetStartColumn();
}

// Moves the shift corner to the cell. It moves the anchor too when Extend is false or no anchor is
// set (Col -1). A rectangle whose two corners are the same cell is not a selection, so the kind
// returns to gstNon.
void TDBGridGxSelectionRect::ExtendTo(int DataCol, const std::string& Bookmark, bool Extend) {
  TDBGridGxSelection* selection = FGrid->GridSelection();
  if (selection->Kind() != gstRectangle) selection->Reset();
  // Read after Reset, so a switch from another kind counts as having no old box.
  const bool wasRectangle = selection->Kind() == gstRectangle;
  const TDBCell oldAnchor = FAnchor, oldShift = FShift;
  if (FAnchor.Col == -1 || !Extend) FAnchor = TDBCell{DataCol, Bookmark};
  FShift = TDBCell{DataCol, Bookmark};
  const bool sameCell = FAnchor.Col == FShift.Col && HasData() && CompareBookmarks(FAnchor.Row, FShift.Row) == 0;
  if (sameCell) {
    if (selection->Kind() == gstRectangle) selection->SetKind(gstNon);
  } else {
    selection->SetKind(gstRectangle);
  }
  // Painting needs a window handle and data; the corners are already stored by this point.
  if (!Live(FGrid) || !FGrid->HandleAllocated() || !HasData()) return;
  // Only what changed between the old and the new rectangle is painted again.
  // A lone anchor cell shows no selection: it counts as no box.
  const win::RECT oldBox =
      wasRectangle ? PixelBox(oldAnchor.Col, oldAnchor.Row, oldShift.Col, oldShift.Row) : win::RECT{};
  const win::RECT newBox = selection->Kind() == gstRectangle
                               ? PixelBox(FAnchor.Col, FAnchor.Row, FShift.Col, FShift.Row)
                               : win::RECT{};
  // An empty old box makes DifferenceRects return the whole new box, and vice versa. Invalidation
  // does not erase the background.
  for (const win::RECT& r : DifferenceRects(oldBox, newBox))
    if (!IsEmptyRect(r)) win::InvalidateRect(FGrid->Handle(), &r, win::FALSE);
}

// Pixel rectangle of the cells between two corners, limited to the buffered records. Corners are
// normalised first. The buffered bookmarks are collected while TActiveRecordKeeper restores the
// active record afterwards.
win::RECT TDBGridGxSelectionRect::PixelBox(int Col1, std::string BM1, int Col2, std::string BM2) {
  if (Col1 > Col2) std::swap(Col1, Col2);
  if (CompareBookmarks(BM1, BM2) > 0) std::swap(BM1, BM2);
  TGridDataLinkGx* link = FGrid->GridLink();
  TDataSet* dataSet = FGrid->DataSource()->DataSet();
  const int count = link->RecordCount();
  std::vector<std::string> buffered;
  {
    TActiveRecordKeeper keep(*link);
    for (int r = 0; r < count; ++r) {
      link->SetActiveRecord(r);
      buffered.push_back(dataSet->Bookmark());
    }
  }
  auto position = [&](const std::string& Bookmark) {
    for (int r = 0; r < count; ++r)
      if (CompareBookmarks(buffered[static_cast<std::size_t>(r)], Bookmark) == 0) return r;
    return -1;
  };
  int top = 0;
  // A top row before the first buffered record clamps to row 0; one after it but not buffered
  // lands at count, below the records. A bottom row after the last buffered record reaches
  // VisibleRowCount. E.g. BM1 above the view, BM2 at buffer row 3 and one title row give grid rows
  // 1 to 4.
  if (count > 0 && CompareBookmarks(BM1, buffered.front()) >= 0) {
    top = position(BM1);
    if (top < 0) top = count;
  }
  int bottom = FGrid->VisibleRowCount();
  if (count > 0 && CompareBookmarks(BM2, buffered.back()) <= 0) bottom = position(BM2);
  const int fixed = FGrid->TitleAreaRowCount();
  return FGrid->BoxRect(FGrid->DataToGridColumn(Col1), top + fixed, FGrid->DataToGridColumn(Col2), bottom + fixed);
}

void TDBGridGxSelectionRect::ClampColumns(int Count) {
  // Count 0 or less wipes both corners; ColumnsMoved passes 0 for exactly that.
  if (Count <= 0) {
    FAnchor = TDBCell{};
    FShift = TDBCell{};
    return;
  }
  if (FAnchor.Col >= Count) FAnchor.Col = Count - 1;
  if (FShift.Col >= Count) FShift.Col = Count - 1;
}

// Grid coordinates of the part of the rectangle inside the buffered records. Top is the first
// record at or after the start row, and bottom the last record at or before the bottom row.
TGridRect TDBGridGxSelectionRect::GridBounds() {
  if (!HasData() || FAnchor.Col < 0) return NoGridRect;
  TGridDataLinkGx* link = FGrid->GridLink();
  TDataSet* dataSet = FGrid->DataSource()->DataSet();
  const std::string startRow = GetStartRow(), bottomRow = GetBottomRow();
  int top = -1, bottom = -1;
  {
    TActiveRecordKeeper keep(*link);
    for (int r = 0; r < link->RecordCount(); ++r) {
      link->SetActiveRecord(r);
      const std::string bookmark = dataSet->Bookmark();
      if (top < 0 && CompareBookmarks(bookmark, startRow) >= 0) top = r;
      if (CompareBookmarks(bookmark, bottomRow) <= 0) bottom = r;
    }
  }
  // A rectangle wholly above the view finds top 0 but bottom -1, so it has no bounds.
  if (top < 0 || bottom < 0 || bottom < top) return NoGridRect;
  const int fixed = FGrid->TitleAreaRowCount();
  return TGridRect{FGrid->DataToGridColumn(GetStartColumn()), top + fixed, FGrid->DataToGridColumn(GetEndColumn()),
                   bottom + fixed};
}
