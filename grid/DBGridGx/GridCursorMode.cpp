// Whole-dataset cursor mode: when the dataset offers IMemTableGx the grid has one row per
// record the dataset makes available, scrolls its view without moving the current record,
// draws any row by asking the dataset to present that record, and asks for more records
// when the view reaches the end of what is there. Never with footer rows.
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/MemTable.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>

// Cursor mode needs a dataset, no footer rows, the allowing flag, and a dataset that implements
// IMemTableGx. If the result equals the current table, nothing changes and no layout is requested.
// The dataset's free notification lets the grid learn when the table goes away.
void TCustomDBGridGx::TState::UpdateCursorMode() {
  TDataSet* DataSet = FDataLink ? FDataLink->DataSet() : nullptr;
  IMemTableGx* Found = nullptr;
  if (DataSet && FFooterRowCount == 0 && FWholeDataSetCursorAllowed) Found = dynamic_cast<IMemTableGx*>(DataSet);
  if (Found == FMemTable) return;
  FMemTable = Found;
  FMemTableDataSet = Found ? DataSet : nullptr;
  if (Found) DataSet->FreeNotification(&G);
  G.RequestLayout();
}

// In cursor mode the table itself presents the record for Row. Otherwise the link's active record
// is saved and moved. Each call must be paired with EndDrawRow.
void TCustomDBGridGx::TState::BeginDrawRow(int Row) {
  if (FMemTable) {
    FMemTable->SetDrawRecord(Row);
    return;
  }
  FSavedDrawRecord = FDataLink->ActiveRecord();
  FDataLink->SetActiveRecord(Row);
}

// There is a single saved slot, so Begin/End pairs cannot nest.
void TCustomDBGridGx::TState::EndDrawRow() {
  if (FMemTable) FMemTable->RestoreDrawRecord();
  else FDataLink->SetActiveRecord(FSavedDrawRecord);
}

bool TCustomDBGridGx::TState::IsCurrentRecordRow(int Row) {
  // In cursor mode Row is compared with the table's current record index; otherwise with the
  // link's active record.
  return Row == (FMemTable ? FMemTable->CurrentRecordIndex() : FDataLink->ActiveRecord());
}

int TCustomDBGridGx::TState::RecordRowCount() const {
  // In cursor mode the grid's own rows are the records. For example, 101 rows with a title area of
  // 2 give 99.
  return FMemTable ? G.RowCount() - FTitleAreaRowCount : FDataLink->RecordCount();
}

namespace {
// The row count of the mode: one row per available record, at least one.
int CursorRowCount(TGridDataLinkGx& Link, IMemTableGx& Table, int TitleRows) {
  // An inactive link counts as zero records, whatever the table holds.
  const int N = Link.Active() ? Table.AvailableRecordCount() : 0;
  // With no records and 2 title rows the result is 3. One empty data row always remains below the
  // fixed rows.
  return std::max(N, 1) + TitleRows;
}
}  // namespace

void TCustomDBGridGx::TState::RecountRowsCursorMode() {
  G.SetFixedRows(FTitleAreaRowCount);
  const int Count = CursorRowCount(*FDataLink, *FMemTable, FTitleAreaRowCount);
  // The row is moved before the count shrinks, so the current cell never lies outside the grid.
  // For example, row 50 with a new count of 30 moves to row 29.
  if (G.Row() >= Count) G.MoveColRow(G.Col(), Count - 1, false, false);
  G.SetRowCount(Count);
  if (G.HandleAllocated()) {
    ClampTopRow();
    // The index is -1 while the link is inactive, and then no move happens below.
    const int Index = FDataLink->Active() ? FMemTable->CurrentRecordIndex() : -1;
    if (FDataLink->Active() && Index != G.Row() - FTitleAreaRowCount) {
      G.InvalidateRow(G.Row());
      // With record index 5 and a title area of 2 the target is row 7, capped at the last row.
      // With no current record it is the first row below the fixed ones.
      const int Target = Index < 0 ? G.FixedRows() : std::min(Index + FTitleAreaRowCount, G.RowCount() - 1);
      const int OldCol = G.Col();
      // An indicator column cannot be entered: the row is entered at the first data column.
      if (OldCol < FIndicatorColCount && FIndicatorColCount < G.ColCount())
        G.MoveColRow(FIndicatorColCount, Target, true, false);
      // The old column is restored after any detour through the first data column.
      G.MoveColRow(OldCol, Target, false, false);
      G.InvalidateRow(G.Row());
    }
  }
  // Records are fetched after the recount, so a view longer than the rows asks for more.
  FetchAhead();
  G.Invalidate();
}

void TCustomDBGridGx::TState::SyncActiveRowCursorMode() {
  if (FSearching && !FSearchMoving) G.StopIncrementalSearch();  // the dataset moved for another reason
  // This uses the same row count as RecountRowsCursorMode, but neither resets the fixed rows nor
  // clamps the top row.
  const int Count = CursorRowCount(*FDataLink, *FMemTable, FTitleAreaRowCount);
  if (G.Row() >= Count) G.MoveColRow(G.Col(), Count - 1, false, false);
  G.SetRowCount(Count);
  const int Index = FDataLink->Active() ? FMemTable->CurrentRecordIndex() : -1;
  if (FDataLink->Active() && Index != G.Row() - FTitleAreaRowCount) {
    G.InvalidateRow(G.Row());
    // No current record: the first data row.
    const int Target = Index < 0 ? G.FixedRows() : std::min(Index + FTitleAreaRowCount, G.RowCount() - 1);
    // The grid only moves with a window, outside loading, and when the target differs from the
    // current row.
    if (G.HandleAllocated() && !Loading() && Target != G.Row()) {
      if (!FOptions.Contains(dgAlwaysShowEditor)) G.HideEditor();
      const int OldCol = G.Col();
      if (OldCol < FIndicatorColCount && FIndicatorColCount < G.ColCount())
        G.MoveColRow(FIndicatorColCount, Target, true, false);
      // The current record comes into view.
      G.MoveColRow(OldCol, Target, false, true);
      G.InvalidateCellEditor();
      G.InvalidateRow(Target);
    }
  }
  TField* Current = CurrentColumnField();
  // Text being typed (Modified) is left alone. Otherwise a field whose text no longer matches the
  // editor repaints it.
  if (Current && !FDataLink->Modified() && Current->Text() != FEditText) G.InvalidateCellEditor();
  G.UpdateVertScrollBar();
}

void TCustomDBGridGx::TState::FetchAhead() {
  // The flag makes any call that arrives while records are being fetched return at once.
  if (!FMemTable || FFetchingAhead || !FDataLink->Active() || !G.HandleAllocated()) return;
  FFetchingAhead = true;
  auto done = AtScopeExit([this] { FFetchingAhead = false; });
  TGridDrawInfo Info;
  G.CalcDrawInfo(Info);
  const TGridAxisDrawInfo& V = Info.Vert;
  // If the rows end before the view does, the empty height is divided by the default row height,
  // plus one. For example, 100 px empty with 20 px rows fetches 6. If instead the last row is just
  // fully shown, one more record is asked for.
  if (V.GridBoundary < V.GridExtent)
    FMemTable->FetchRecords((V.GridExtent - V.GridBoundary) / std::max(1, G.DefaultRowHeight()) + 1);
  else if (V.LastFullVisibleCell == G.RowCount() - 1)
    FMemTable->FetchRecords(1);
}

void TCustomDBGridGx::TState::ClampTopRow() {
  // Rows can shrink under the view. The top row is pulled back so the last page stays full.
  const int Highest = G.MaxTopRow();
  if (G.TopRow() > Highest) G.SetTopRow(Highest);
}

void TCustomDBGridGx::TState::SafeMoveTop(int Top) {
  // Top is clamped to the range from the fixed rows to the last row. For example, with 2 fixed
  // rows, 10 rows and Top 15 it becomes 9, then at most MaxTopRow.
  Top = std::clamp(Top, G.FixedRows(), std::max(G.FixedRows(), G.RowCount() - 1));
  G.SetTopRow(std::min(Top, G.MaxTopRow()));
  UpdateScrollInfoCursorMode();
}

// The bar counts data rows from 1, the page is the number of fully visible rows, and the position
// is the top data row. For example, with 2 fixed rows and TopRow 2 the position is 1. The bar is
// set only when a value differs.
void TCustomDBGridGx::TState::UpdateScrollInfoCursorMode() {
  if (!G.HandleAllocated()) return;
  TGridDrawInfo Info;
  G.CalcDrawInfo(Info);
  win::SCROLLINFO Old{};
  Old.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
  win::GetScrollInfo(G.Handle(), win::SB_VERT, &Old);
  win::SCROLLINFO New{};
  New.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
  New.nMin = 1;
  New.nMax = G.RowCount() - G.FixedRows();
  New.nPage = static_cast<win::UINT>(std::max(0, Info.Vert.LastFullVisibleCell - G.TopRow() + 1));
  New.nPos = G.TopRow() - G.FixedRows() + 1;
  if (New.nMin != Old.nMin || New.nMax != Old.nMax || New.nPage != Old.nPage || New.nPos != Old.nPos)
    win::SetScrollInfo(G.Handle(), win::SB_VERT, &New, win::TRUE);
}

void TCustomDBGridGx::TState::VScrollCursorMode(TMessage& Message) {
  if (!FDataLink->Active()) return;
  TGridDrawInfo Info;
  G.CalcDrawInfo(Info);
  const int Top = G.TopRow();
  const int LastFull = Info.Vert.LastFullVisibleCell;
  // Every case moves only the view, through SafeMoveTop; the current record stays where it is.
  switch (Message.WParamLo()) {
    case win::SB_LINEUP: SafeMoveTop(Top - 1); break;
    case win::SB_LINEDOWN: SafeMoveTop(Top + 1); break;
    case win::SB_PAGEUP: {
      // Up to the top row that shows the current top row as the last one fully shown.
      const int LW = Info.Vert.EffectiveLineWidth, Room = Info.Vert.GridExtent - Info.Vert.FixedBoundary;
      int Height = G.RowHeights(Top) + LW, NewTop = Top;
      while (NewTop > G.FixedRows() && Height + G.RowHeights(NewTop - 1) + LW <= Room) Height += G.RowHeights(--NewTop) + LW;
      // The move is at least one row, even when a single row fills the view.
      SafeMoveTop(Top - std::max(1, Top - NewTop));
      break;
    }
    // The last fully visible row becomes the top, at least one row down.
    case win::SB_PAGEDOWN: SafeMoveTop(Top + std::max(1, LastFull - Top)); break;
    case win::SB_TOP: SafeMoveTop(G.FixedRows()); break;
    // RowCount lies past any valid top, so SafeMoveTop clamps it to the last page.
    case win::SB_BOTTOM: SafeMoveTop(G.RowCount()); break;
    // Track positions are 1-based, matching the nPos that UpdateScrollInfoCursorMode writes.
    case win::SB_THUMBPOSITION: SafeMoveTop(G.FixedRows() + VertTrackPos() - 1); break;
    case win::SB_THUMBTRACK:
      if (FVertScrollBar->Tracking()) SafeMoveTop(G.FixedRows() + VertTrackPos() - 1);
      break;
    default: break;
  }
  UpdateScrollInfoCursorMode();
}

bool TCustomDBGridGx::DoMouseWheelDown(TShiftState Shift, win::POINT MousePos) {
  // Both wheel directions share one handler, which always reports the wheel as handled.
  return P->HandleMouseWheel(true, Shift, MousePos);
}
bool TCustomDBGridGx::DoMouseWheelUp(TShiftState Shift, win::POINT MousePos) {
  return P->HandleMouseWheel(false, Shift, MousePos);
}

bool TCustomDBGridGx::TState::HandleMouseWheel(bool Down, TShiftState Shift, win::POINT MousePos) {
  const bool Active = FDataLink && FDataLink->Active();
  // Outside cursor mode the base control gets the wheel first. If it does not take it, an active
  // dataset moves one record.
  if (!FMemTable) {
    if (Down ? G.TCustomControl::DoMouseWheelDown(Shift, MousePos) : G.TCustomControl::DoMouseWheelUp(Shift, MousePos))
      return true;
    if (Active) FDataLink->DataSet()->MoveBy(Down ? 1 : -1);
    return true;
  }
  // With an inactive link in cursor mode the wheel is taken and nothing moves.
  if (!Active) return true;
  if (Down ? G.TCustomControl::DoMouseWheelDown(Shift, MousePos) : G.TCustomControl::DoMouseWheelUp(Shift, MousePos))
    return true;
  TDataSet* DataSet = FDataLink->DataSet();
  const bool Ctrl = Shift.Contains(ssCtrl);
  // Shift moves the current record: one record, or a screen of data rows with Ctrl as well.
  if (Shift.Contains(ssShift)) {
    if (Ctrl) DataSet->MoveBy(Down ? G.VisibleDataRowCount() : -G.VisibleDataRowCount());
    else if (Down) DataSet->Next();
    else DataSet->Prior();
    return true;
  }
  TGridDrawInfo Info;
  G.CalcDrawInfo(Info);
  // A page is the fully visible rows from the top, at least 1.
  const int Page = std::max(1, Info.Vert.LastFullVisibleCell - G.TopRow() + 1);
  if (!Down) {
    SafeMoveTop(G.TopRow() - (Ctrl ? Page : 1));
    return true;
  }
  if (Ctrl) {
    // Fewer than a page of rows below the view: ask for the missing ones first.
    const int Below = G.RowCount() - 1 - Info.Vert.LastFullVisibleCell;
    if (Below < Page) FMemTable->FetchRecords(Page - Below);
    SafeMoveTop(G.TopRow() + Page);
  } else {
    SafeMoveTop(G.TopRow() + 1);
  }
  return true;
}
