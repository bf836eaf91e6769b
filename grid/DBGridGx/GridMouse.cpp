// The grid's mouse handling: presses on cells, titles, the indicator and column borders,
// drags that select, size or move, releases that click titles, cells and check boxes,
// and the menus a release opens.
#include <algorithm>
#include <cstdlib>

#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/FilterEdit.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/SharedResources.h"
#include "platform/controls/Forms.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// A data row that shows a record: the rows below the last record show none.
bool ShowsRecord(TCustomDBGridGx* Grid, const TGridCellTypeGx& Type, int AreaRow) {
  return Type.Row == graData && Grid->GridLink()->Active() && AreaRow < Grid->GridLink()->RecordCount();
}
}  // namespace

bool TCustomDBGridGx::TState::OnPressedTitle(int X, int Y) {
  const win::RECT Client = G.ClientRect();
  if (FPressedTitleCol < 0 || X < Client.left || X >= Client.right || Y < Client.top || Y >= Client.bottom)
    return false;
  const TGridCoord Cell = G.MouseCoord(X, Y);
  return Cell.Y == 0 && Cell.X == FPressedTitleCol && OnTitleLeaf(Cell.X, X, Y);
}

void TCustomDBGridGx::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbRight && !MouseCapture()) SetMouseCapture(true);
  P->FCheckClickCell = {-1, -1};
  P->FLastMouseDown = {X, Y};
  P->FMouseDownCell = MouseCoord(X, Y);
  P->FTitleDragged = false;
  // When bitmaps are shown alongside the indicator, PaintGlyphSpot runs on every press, before
  // focus is taken and before any other check.
  if (P->FShowBmp && P->FOptions.Contains(dgIndicator)) P->PaintGlyphSpot();
  // If focus cannot be taken, nothing else of the press is handled, not even the inherited
  // handlers.
  if (!P->TakeFocus()) return;
  const bool Active = P->FDataLink->Active();
  const bool Trace = P->FOptionsGx.Contains(dghTraceColSizing);
  if (P->FFilterEditing && P->PointInsideRect({X, Y}, P->DataAreaRect())) {
    // Text that cannot be stored stops the press; the right button keeps no capture then.
    bool Ended = false;
    // Ended is set only after EndFilterEditing returns, so this release of the right button's
    // capture runs only when the call leaves by an exception.
    auto release = AtScopeExit([&] {
      if (!Ended && Button == mbRight && MouseCapture()) SetMouseCapture(false);
    });
    P->EndFilterEditing();
    Ended = true;
  }

  TGridDrawInfo Info;
  TGridState State = gsNormal;
  int Index = -1, Pos = 0, Ofs = 0;
  // A left double-click either fits a column's width, when it lands on a sizing border, or steps a
  // check cell's value; it never reaches the selecting, title or cell handling below.
  if (Shift.Contains(ssDouble) && Button == mbLeft) {
    // The window layer has raised the double-click event already.
    CalcSizingState(X, Y, State, Index, Pos, Ofs, Info);
    // Both the inherited sizing zone and the frozen columns' own zone count as a border here, so a
    // double-click sizes frozen columns too.
    if (State == gsColSizing || P->FrozenSizingZone(X, Y, Index, Pos, Ofs)) {
      const int DataCol = GridToDataColumn(Index);
      if (P->FOptionsGx.Contains(dghDblClickOptimizeColWidth) && DataCol >= 0 && DataCol < P->FColumns->Count())
        P->OptimizeColumnWidth(P->FColumns->ColumnAt(DataCol));
    } else {
      int DataCol = -1, AreaRow = -1;
      const TGridCellTypeGx Type = P->GetCellType(P->FMouseDownCell.X, P->FMouseDownCell.Y, DataCol, AreaRow);
      if (Type.Col == gcaData && ShowsRecord(this, Type, AreaRow) && DataCol < P->FColumns->Count()) {
        TColumnGx* Column = P->FColumns->ColumnAt(DataCol);
        // Shift steps the value backwards (-1); otherwise it steps forwards (+1).
        if (IsCheckCell(Column) && Column->DblClickNextVal()) Column->StepCellValue(Shift.Contains(ssShift) ? -1 : 1);
      }
    }
    // Its release clicks no title: the first press of the pair did.
    P->FMouseDownCell = {-1, -1};
    // TCustomControl's handler runs here, not TCustomGrid's, so the base grid starts no selecting,
    // sizing or moving from a double-click.
    TCustomControl::MouseDown(Button, Shift, X, Y);
    return;
  }

  // A left press on a frozen column's right border is handled entirely here, because the inherited
  // sizing state does not cover those columns.
  if (Button == mbLeft && P->FrozenSizingZone(X, Y, Index, Pos, Ofs)) {
    P->FMouseMode = gmmSizeFrozenCol;
    FSizingIndex = Index;
    FSizingPos = Pos;
    FSizingOfs = Ofs;
    if (!Trace) {
      CalcDrawInfo(Info);
      // MouseMove draws the line at the old position and again at the new one, and MouseUp and
      // CancelMouseMode draw it once more at the last position, so the draws come in pairs.
      DrawSizingLine(Info);
    }
    // Returning without the inherited MouseDown keeps FGridState at gsNormal; only FMouseMode
    // marks this sizing.
    return;
  }

  CalcSizingState(X, Y, State, Index, Pos, Ofs, Info);
  if (State != gsNormal) {
    // Pending edits of the current record are posted before a column or row starts sizing or
    // moving.
    if (Active) P->FDataLink->UpdateRecord();
    if (Trace && Button == mbLeft && State == gsColSizing) {
      // The column follows the pointer; no sizing line is drawn.
      FGridState = gsColSizing;
      FSizingIndex = Index;
      FSizingPos = Pos;
      FSizingOfs = Ofs;
    } else {
      TCustomGrid::MouseDown(Button, Shift, X, Y);
    }
    return;
  }

  const TGridCoord Cell = P->FMouseDownCell;
  int DataCol = -1, AreaRow = -1;
  const TGridCellTypeGx Type = P->GetCellType(Cell.X, Cell.Y, DataCol, AreaRow);
  const bool OnDataTitle = Type.Col == gcaData && Type.Row == graTitle && DataCol < P->FColumns->Count();
  const bool Designing = ComponentState().Contains(csDesigning);

  // Selecting whole columns, where the title shows the column-selection cursor.
  if (OnDataTitle && P->CanSelectKind(gstColumns) && DownCursorGx() && win::GetCursor() == DownCursorGx()) {
    TColumnGx* Column = P->FColumns->ColumnAt(DataCol);
    InvalidateCol(Cell.X);
    P->FMouseMode = gmmSelectColumns;
    P->StartAutoScrollTimer(60);
    if (Shift.Contains(ssShift)) {
      P->FSelection->Columns()->ShiftSelectTo(Column);
    } else if (Shift.Contains(ssCtrl)) {
      P->FSelection->Columns()->ToggleColumn(Column);
    } else {
      Invalidate();
      P->FSelection->Columns()->SelectColumn(Column, false);
    }
    return;
  }

  // The title acts as a button only when the press falls on its leaf part, outside design time,
  // with the left button.
  if (Button == mbLeft && OnDataTitle && !Designing && P->OnTitleLeaf(Cell.X, X, Y)) {
    bool Enabled = P->FColumns->ColumnAt(DataCol)->Title()->TitleButton();
    P->FireCheckButton(DataCol, P->FColumns->ColumnAt(DataCol), Enabled);
    // Tracking starts only if Enabled is still true after the event fires and the mouse is
    // captured; FPressedTitleCol then holds the grid column that MouseMove and MouseUp test.
    if (Enabled && MouseCapture()) {
      P->FMouseTracking = true;
      P->FPressedTitleCol = Cell.X;
      P->UpdateTitleButtonShown(X, Y);
      return;
    }
  }

  // Any other press on a title row, when columns may be resized or at design time, goes to the
  // inherited grid, which starts moving or sizing from it.
  if (Type.Row == graTitle && (P->FOptions.Contains(dgColumnResize) || Designing)) {
    // The indicator's title selects every record, or drops the selection.
    if (Type.Col == gcaIndicator && Active && P->CanSelectKind(gstAll)) {
      // Any current selection is cleared; only with no selection at all does the press select
      // every record.
      if (P->FSelection->Kind() != gstNon) P->ClearSelection();
      else P->FSelection->SelectAll();
      InvalidateCellEditor();
    }
    if (Active) P->FDataLink->UpdateRecord();
    Canvas()->Pen()->SetColor(clSilver);
    TCustomGrid::MouseDown(Button, Shift, X, Y);
    return;
  }

  // Rows without a record take no press.
  const bool AboveRecords = Type.Row == graTitle || Type.Row == graFilter || ShowsRecord(this, Type, AreaRow);
  // PressCell runs only for a typed cell on the title row, the filter row or a record row, and
  // only while the link is active.
  if (!Type.None() && AboveRecords && Active) P->PressCell(Button, Shift, X, Y, Cell);
  // As with the double-click, only the control-level handler runs after a cell press, not the base
  // grid's.
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// Moves the current record and column to the pressed cell, then decides what the press starts: a
// pending drag, a rectangle selection, row marking, the cell editor, its edit buttons or a
// check-box click.
void TCustomDBGridGx::TState::PressCell(TMouseButton Button, TShiftState Shift, int X, int Y, TGridCoord Cell) {
  TDataSet* DataSet = FDataLink->DataSet();
  const bool Multi = FOptions.Contains(dgMultiSelect), RowSelect = FOptions.Contains(dgRowSelect);
  const bool ShiftKey = Shift.Contains(ssShift), Ctrl = Shift.Contains(ssCtrl);
  const bool ClearSel = FOptionsGx.Contains(dghClearSelection);
  int DataCol = -1, AreaRow = -1;
  const TGridCellTypeGx Type = GetCellType(Cell.X, Cell.Y, DataCol, AreaRow);
  const bool InIndicator = Type.Col == gcaIndicator;
  const bool OnColumn = Type.Col == gcaData && DataCol < FColumns->Count();

  G.LockUpdates();
  // The updates are unlocked on every return below, the early ones included.
  auto Unlock = AtScopeExit([this] { G.UnlockUpdates(); });
  FDataLink->UpdateRecord();
  G.HideEditor();
  const TGridCoord OldCell{G.Col(), G.Row()};
  const int OldDataCol = G.CurrentDataColumn();
  // The old cell, data column and bookmark let a Shift press extend a rectangle from the cell that
  // was current before the press.
  const std::string OldBookmark = DataSet->Bookmark();

  // Shift with multi-selection marks the rows up to the one pressed instead of moving.
  const bool ExtendRows = ShiftKey && Multi && (RowSelect || InIndicator);
  int Distance = 0;
  if (Type.Row == graData) {
    // For example, with the active record at area row 2 and a press on area row 5, Distance is 3
    // and MoveBy(3) runs; with ExtendRows the move is left to MoveBySelecting below, so the rows
    // passed get marked.
    Distance = AreaRow - FDataLink->ActiveRecord();
    if (Distance != 0 && !ExtendRows) DataSet->MoveBy(Distance);
  }
  if (OnColumn) SelectGridColumn(Cell.X, 0, false);
  // Without mouse capture the press ends after moving: no drag, selection or editor follows.
  if (!G.MouseCapture()) return;
  const std::string Bookmark = DataSet->Bookmark();
  const int SelCol = OnColumn ? DataCol : -1;

  // A left press without Shift on an already selected cell only remembers a pending drag:
  // MouseMove turns it into a drag, and MouseUp treats it as a click.
  if (FAutoDragOnSelection && Button == mbLeft && !ShiftKey && Type.Row == graData &&
      FSelection->DataCellSelected(SelCol, Bookmark)) {
    FDragPending = true;
    return;
  }

  if (PointInsideRect({X, Y}, DataAreaRect()) && !(Multi && RowSelect)) {
    FMouseTracking = true;
    FRectSelecting = true;
    // A right press inside the selection keeps it for a menu.
    if (!Ctrl && !ShiftKey && ClearSel && !(Button == mbRight && FSelection->DataCellSelected(SelCol, Bookmark)))
      ClearSelection();
    // With Shift, a selection that is not a rectangle is first replaced by one anchored at the old
    // cell, and the rectangle then reaches the pressed cell; without Shift a new rectangle starts
    // at the pressed cell.
    if (Button == mbLeft && OnColumn && !DataSet->IsEmpty() && CanSelectKind(gstRectangle)) {
      TDBGridGxSelectionRect* Rect = FSelection->Rect();
      if (ShiftKey) {
        if (FSelection->Kind() != gstRectangle) {
          Rect->Empty();
          Rect->ExtendTo(OldDataCol, OldBookmark, false);
        }
        Rect->ExtendTo(DataCol, Bookmark, true);
      } else {
        Rect->ExtendTo(DataCol, Bookmark, false);
      }
      FMouseMode = gmmSelectRect;
    }
  }

  const bool RowsMarkable = CanSelectKind(gstRecordBookmarks);
  // Rows are marked from the indicator when bookmarks may be selected, always in row-select mode,
  // and anywhere when rectangles cannot be selected.
  if (Type.Row == graData && ((RowsMarkable && InIndicator) || RowSelect || !CanSelectKind(gstRectangle))) {
    FRowAnchorSet = false;
    const bool WasMarked = FBookmarks->IsCurrentRowMarked();
    FShiftExtends = Ctrl || !ClearSel;
    if (RowsMarkable) {
      // Three cases: a Shift press moves while marking the rows passed; Ctrl, or no clearing
      // option, toggles the pressed row; a plain left press clears the selection and marks only
      // this row.
      if (ExtendRows && Distance != 0) {
        MoveBySelecting(true, Distance, true, false);
      } else if (Button == mbLeft && (Ctrl || !ClearSel)) {
        FBookmarks->MarkCurrentRow(!WasMarked);
      } else if (Button == mbLeft) {
        if (ClearSel) ClearSelection();
        FBookmarks->MarkCurrentRow(true);
      }
    }
    // A drag from here marks (or, toggling, unmarks) the rows it passes like this one.
    FMouseTracking = true;
    FRowSelecting = true;
    FMouseMode = gmmMarkRows;
    FRowAnchor = DataSet->Bookmark();
    FRowAnchorMarked = WasMarked;
    FRowAnchorSet = true;
  }

  // The editor opens on a left press on the cell that was already current, when the editor is
  // always shown that way, or on any left press with dgAlwaysShowEditor.
  if (Button == mbLeft && ((EditorAlwaysShown() && Cell == OldCell) || FOptions.Contains(dgAlwaysShowEditor)))
    G.ShowCellEditor();
  // Indicator presses and presses with other buttons end here after repainting the editor.
  if (InIndicator || Button != mbLeft) {
    G.InvalidateCellEditor();
    return;
  }
  if (!OnColumn) return;
  TColumnGx* Column = FColumns->ColumnAt(DataCol);
  const win::RECT CellBox = G.CellRect(Cell.X, Cell.Y);
  const int ButtonsWidth = Column->EditButtonsWidth();
  // Buttons sit at the cell's right edge, or at its left edge in right-to-left layout; e.g. a cell
  // from 100 to 200 with 16-pixel buttons takes X from 184 upwards.
  const bool OnButtons = Type.Row == graData && ButtonsWidth > 0 &&
                         (G.UseRightToLeftAlignment() ? X < CellBox.left + ButtonsWidth : X >= CellBox.right - ButtonsWidth);
  if (FOptions.Contains(dgAlwaysShowEditor) || (Column->AlwaysShowEditButton() && OnButtons) || Cell == OldCell)
    G.ShowCellEditor();
  if (InplaceEditorVisible() && OnButtons) {
    // The editor's button under the pointer takes the press.
    EndTitleButtonTracking();
    const win::POINT Screen = G.ClientToScreen({X, Y});
    // The press is passed on as WM_LBUTTONDOWN, in that control's own client coordinates, to the
    // control under the pointer, but only when that is another window than the grid.
    if (TWinControl* Window = TWinControl::FindControl(win::WindowFromPoint(Screen)); Window && Window != &G) {
      TControl* Target = Window->ControlAtPos(Window->ScreenToClient(Screen), false);
      if (!Target) Target = Window;
      const win::POINT Pt = Target->ScreenToClient(Screen);
      Target->Perform(win::WM_LBUTTONDOWN, win::MK_LBUTTON,
                      win::MAKELPARAM(static_cast<win::WORD>(Pt.x), static_cast<win::WORD>(Pt.y)));
    }
  }
  // MouseUp steps the check box only if the release lands on this same cell; MouseUp clears the
  // cell afterwards in every case.
  if (Type.Row == graData && IsCheckCell(Column)) FCheckClickCell = Cell;
}

void TCustomDBGridGx::MouseMove(TShiftState Shift, int X, int Y) {
  // The first move after a press on a selected cell starts the drag and does nothing else.
  if (P->FDragPending) {
    P->FDragPending = false;
    BeginDrag(true);
    return;
  }
  if (P->FMouseTracking && P->FPressedTitleCol >= 0) {
    P->UpdateTitleButtonShown(X, Y);
    // More than 3 pixels sideways from the press point turns a title button into a column move,
    // but only when columns may be resized.
    if (std::abs(X - P->FLastMouseDown.x) > 3 && P->FOptions.Contains(dgColumnResize)) {
      // Dragged sideways: the title becomes a column being moved.
      P->EndTitleButtonTracking();
      if (win::GetKeyState(win::VK_LBUTTON) < 0) SetMouseCapture(true);
      Canvas()->Pen()->SetColor(clSilver);
      P->FTitleDragged = true;
      // The inherited MouseDown is replayed at the original press point, so the base grid moves
      // the column from where it was pressed; FTitleDragged makes MouseUp count the column as
      // moved even if it is dropped back in place.
      TCustomGrid::MouseDown(mbLeft, Shift, P->FLastMouseDown.x, P->FLastMouseDown.y);
    }
  } else if (P->FRowSelecting || P->FRectSelecting || P->FMouseMode == gmmSelectRect) {
    TGridDrawInfo Info;
    CalcDrawInfo(Info);
    // The point is clamped into the grid so that a cell is still found outside it; e.g. with
    // GridBoundary 500, an X of 620 becomes 499.
    const int CX = std::clamp(X, 0, std::max(0, Info.Horz.GridBoundary - 1));
    const int CY = std::clamp(Y, 0, std::max(0, Info.Vert.GridBoundary - 1));
    const TGridCoord Cell = MouseCoord(CX, CY);
    const win::RECT R = P->DataAreaRect();
    if (P->FDataLink->Active()) {
      int DataCol = -1, AreaRow = -1;
      const TGridCellTypeGx Type = P->GetCellType(Cell.X, Cell.Y, DataCol, AreaRow);
      const int Distance = AreaRow - P->FDataLink->ActiveRecord();
      if (CY >= R.top && CY <= R.bottom && Type.Row == graData && Distance != 0) {
        const bool Moved = X != P->FLastMouseDown.x || Y != P->FLastMouseDown.y;
        // The rows passed are marked only while the left button is held and the pointer has moved
        // since the last point.
        P->MoveBySelecting(Shift.Contains(ssLeft) && Moved, Distance, P->FMouseMode != gmmSelectRect, false);
      }
      // The current column moves one step towards the pointer's column on each move.
      if (P->FRectSelecting && CX >= R.left && CX <= R.right && Type.Col == gcaData && Cell.X != Col())
        P->SelectGridColumn(Cell.X, Cell.X > Col() ? 1 : -1, P->FMouseMode == gmmSelectRect);
    }
    // FLastMouseDown now holds the last move point; the scroll timer works from it while the
    // pointer stays still.
    P->FLastMouseDown = {X, Y};
    AutoScrollStep(X, Y);
  } else if (P->FMouseMode == gmmSelectColumns) {
    const win::RECT R = P->DataAreaRect();
    const TGridCoord Cell = MouseCoord(X, Y);
    const int DataCol = GridToDataColumn(Cell.X);
    // Outside the data area, or off the data columns, the view scrolls; over a data column the
    // selection extends to it.
    if (X < R.left || X > R.right || Cell.X < P->FIndicatorColCount || DataCol >= P->FColumns->Count())
      AutoScrollStep(X, Y);
    else
      P->FSelection->Columns()->ShiftSelectTo(P->FColumns->ColumnAt(DataCol));
  }
  const bool Trace = P->FOptionsGx.Contains(dghTraceColSizing);
  // Live sizing resizes the column on each move and skips TCustomGrid's MouseMove, since the base
  // grid is not tracking this sizing.
  if (Trace && (FGridState == gsColSizing || P->FMouseMode == gmmSizeFrozenCol)) {
    P->TraceColumnSizing(X);
    TCustomControl::MouseMove(Shift, X, Y);
    return;
  }
  if (P->FMouseMode == gmmSizeFrozenCol) {
    TGridDrawInfo Info;
    CalcDrawInfo(Info);
    DrawSizingLine(Info);
    // FSizingOfs keeps the pointer's offset from the border it pressed, so the border does not
    // jump to the pointer.
    FSizingPos = X + FSizingOfs;
    DrawSizingLine(Info);
  }
  TCustomGrid::MouseMove(Shift, X, Y);
}

void TCustomDBGridGx::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A right press holds the mouse; it is let go before any menu can open.
  if (Button == mbRight && MouseCapture() && win::GetKeyState(win::VK_LBUTTON) >= 0) SetMouseCapture(false);
  P->FClickSortMarked = false;
  // These three flags are reset on every return from here, so FRowSizing and FClickSortMarked hold
  // only during the rest of this release, the inherited MouseUp included.
  auto Done = AtScopeExit([this] {
    P->FClickSortMarked = false;
    P->FRowSizing = false;
    P->FCheckClickCell = {-1, -1};
  });
  const TGridCoord Cell = MouseCoord(X, Y);
  const bool Trace = P->FOptionsGx.Contains(dghTraceColSizing);

  // The options menu opens on a right release on the title row, or a left release on the top-left
  // indicator cell, and only while the data set is active.
  if (P->FOptionsMenu && P->FUseMenu &&
      ((Button == mbRight && Cell.Y == 0) ||
       (Button == mbLeft && P->FOptions.Contains(dgIndicator) && Cell.X == 0 && Cell.Y == 0))) {
    TDataSource* Source = DataSource();
    if (Source && Source->DataSet() && Source->DataSet()->Active()) {
      // FReleaseMenuShown tells WM_CONTEXTMENU and PopupColumnMenu that a menu has gone up for
      // this release.
      P->FReleaseMenuShown = true;
      const win::POINT Pt = ClientToScreen({X, Y});
      P->FOptionsMenu->SetPopupComponent(this);
      P->FOptionsMenu->Popup(Pt.x, Pt.y);
    }
  }

  if (P->FMouseMode == gmmSizeFrozenCol && !Trace) {
    TGridDrawInfo Info;
    CalcDrawInfo(Info);
    DrawSizingLine(Info);
    // The width runs from the column's left edge to the last border position; e.g. ColumnsLeftOf
    // 120 and FSizingPos 190 give 70, applied only if above 1 and different from the current
    // width.
    const int Width = FSizingPos - P->ColumnsLeftOf(FSizingIndex);
    if (Width > 1 && FSizingIndex < ColCount() && Width != ColWidths(FSizingIndex)) {
      SetColWidths(FSizingIndex, Width);
      ColWidthsChanged();
    }
  }

  if (P->FDragPending) {
    // The press on the selection did not become a drag: it was a click.
    P->FDragPending = false;
    // Ctrl in row-select mode toggles the current row's mark; otherwise the selection is cleared
    // when the clearing option is set.
    if (Shift.Contains(ssCtrl) && P->FOptions.Contains(dgRowSelect)) P->FBookmarks->MarkCurrentRow(!P->FBookmarks->IsCurrentRowMarked());
    else if (P->FOptionsGx.Contains(dghClearSelection)) P->ClearSelection();
  } else if (Trace && (FGridState == gsColSizing || P->FMouseMode == gmmSizeFrozenCol)) {
    // Live sizing has already set the width; the release only ends it and skips the inherited
    // MouseUp.
    FGridState = gsNormal;
    P->FMouseMode = gmmNone;
    return;
  }

  const TGridMouseMode SavedMode = P->FMouseMode;
  P->FMouseMode = gmmNone;
  P->FRowAnchorSet = false;
  if (FGridState == gsRowSizing) P->FRowSizing = true;

  if (P->FMouseTracking && P->FPressedTitleCol >= 0) {
    // The press point and the release must both be on the same title for its button to count as
    // clicked.
    const bool Counted = P->OnPressedTitle(X, Y);
    const int DataCol = GridToDataColumn(P->FPressedTitleCol);
    P->EndTitleButtonTracking();
    if (Counted && DataCol >= 0 && DataCol < P->FColumns->Count()) {
      P->FireTitleBtnClick(DataCol, P->FColumns->ColumnAt(DataCol));
      P->FCtrlSort = Shift.Contains(ssCtrl);
      // The marker click sorts (or, with Ctrl, waits for Ctrl to be released); the title
      // click that follows does not sort again.
      if (P->FOptionsGx.Contains(dghAutoSortMarking) && DataCol < P->FColumns->Count()) {
        // With Ctrl the marker waits for Ctrl to be released, so the change event does not fire
        // yet.
        P->FColumns->ColumnAt(DataCol)->Title()->ClickSortMarker(P->FCtrlSort);
        P->FClickSortMarked = true;
        if (!P->FCtrlSort) P->FireSortMarkingChanged();
      }
    }
  }
  if (P->FRowSelecting || P->FRectSelecting) P->EndTitleButtonTracking();
  if (SavedMode != gmmNone) P->StopAutoScrollTimer();

  const TGridState SavedState = FGridState;
  // Read before the inherited MouseUp, which ends the column move.
  const bool ColumnMoved = SavedState == gsColMoving && (FMovePos != FMoveIndex || P->FTitleDragged);
  TCustomGrid::MouseUp(Button, Shift, X, Y);
  // A sizing release is not a click on any cell.
  if (SavedState == gsRowSizing || SavedState == gsColSizing) return;
  // A release over the visible cell editor belongs to the editor.
  if (P->InplaceEditorVisible() && P->PointInsideRect({X, Y}, InplaceEditor()->BoundsRect())) return;

  const TGridCoord After = MouseCoord(X, Y);
  int DataCol = -1, AreaRow = -1;
  const TGridCellTypeGx Type = P->GetCellType(After.X, After.Y, DataCol, AreaRow);
  if (Button == mbLeft && Type.Col == gcaData) {
    if (Type.Row == graTitle) {
      // Only a release on the title pressed is a click on it.
      if (!ColumnMoved && After == P->FMouseDownCell && DataCol < P->FColumns->Count())
        HandleTitleClick(P->FColumns->ColumnAt(DataCol));
    } else if (ShowsRecord(this, Type, AreaRow)) {
      if (TColumnGx* Column = CurrentColumn()) P->FireCellClick(Column);
    }
  }

  // FCheckClickCell was set by PressCell, so the check box steps only when the press and the
  // release fall on the same check cell.
  if (P->FCheckClickCell.X >= 0 && After == P->FCheckClickCell) {
    const int CheckCol = GridToDataColumn(After.X);
    TColumnGx* Column = CheckCol >= 0 && CheckCol < P->FColumns->Count() ? P->FColumns->ColumnAt(CheckCol) : nullptr;
    // Columns that step on a double-click do not step on a single release.
    if (Column && !Column->DblClickNextVal() && Column->CheckEditable(true))
      Column->StepCellValue(Shift.Contains(ssShift) ? -1 : 1);
  }
}

// Ends any mouse mode: it removes the frozen sizing line with one more draw when that line is
// drawn, otherwise stops the scroll timer, and it ends title tracking and any pending drag.
void TCustomDBGridGx::TState::CancelMouseMode() {
  if (FMouseMode == gmmSizeFrozenCol) {
    if (!FOptionsGx.Contains(dghTraceColSizing)) {
      TGridDrawInfo Info;
      G.CalcDrawInfo(Info);
      G.DrawSizingLine(Info);
    }
  } else if (FMouseMode != gmmNone) {
    StopAutoScrollTimer();
  }
  EndTitleButtonTracking();
  FMouseMode = gmmNone;
  FDragPending = false;
}

// Returns true when the message has been handled here; false leaves it to the grid's usual
// handling.
bool TCustomDBGridGx::TState::MouseMessage(TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK: {
      // This applies only to automatic dragging with multi-selection, outside design time.
      if (G.DragMode() != dmAutomatic || !FOptions.Contains(dgMultiSelect) || G.ComponentState().Contains(csDesigning))
        return false;
      // A press selects first; the mouse handling starts the drag itself once the pointer
      // moves on a selected cell.
      G.SetDragMode(dmManual);
      FAutoDragOnSelection = true;
      // Drag mode and the flag are restored even if the dispatch leaves by an exception.
      auto Restore = AtScopeExit([this] {
        G.SetDragMode(dmAutomatic);
        FAutoDragOnSelection = false;
      });
      G.Dispatch(Message);
      return true;
    }
    case win::WM_RBUTTONUP: {
      FReleaseMenuShown = false;
      auto Reset = AtScopeExit([this] { FReleaseMenuShown = false; });
      // A column's own menu handles the release; otherwise the base grid dispatches it.
      if (!PopupColumnMenu(Message)) G.TCustomGrid::Dispatch(Message);
      return true;
    }
    case win::WM_CONTEXTMENU:
      // The release that asks for it has opened a menu already.
      if (!FReleaseMenuShown) return false;
      // A Result of 1 marks the message as handled, so no second menu opens.
      Message.Result = 1;
      return true;
    // Both cancel messages end the mouse mode and still go on to the usual handling.
    case win::WM_CANCELMODE: CancelMouseMode(); return false;
    case CM_CANCELMODE:
      CancelMouseMode();
      if (FFilterEditor) FFilterEditor->Perform(CM_CANCELMODE, Message.WParam, Message.LParam);
      return false;
    case win::WM_TIMER: {
      // Only the auto-scroll timer counts, and only while it runs; FAutoScrollInterval is -1 when
      // it is stopped.
      if (Message.WParam != 1 || FAutoScrollInterval < 0) return false;
      // Column selection reads the cursor now, because the pointer can stay still beyond the
      // titles; row and rectangle selection scroll from the last move point.
      if (FMouseMode == gmmSelectColumns) {
        win::POINT Pt;
        win::GetCursorPos(&Pt);
        Pt = G.ScreenToClient(Pt);
        G.AutoScrollStep(Pt.x, Pt.y);
      } else if (FRowSelecting || FRectSelecting) {
        G.AutoScrollStep(FLastMouseDown.x, FLastMouseDown.y);
      }
      return true;
    }
    default: return false;
  }
}

// A right-button release over a data column whose column has its own auto-popup menu
// pops that menu up at the mouse point (instead of the grid's context menu); true when
// the release was handled so.
bool TCustomDBGridGx::TState::PopupColumnMenu(TMessage& Message) {
  if (!FColumns) return false;
  const int X = Message.XPos(), Y = Message.YPos();
  const TGridCoord Cell = G.MouseCoord(X, Y);
  // Indicator columns and points outside any row have no column menu.
  if (Cell.X < FIndicatorColCount || Cell.Y < 0) return false;
  const int DataCol = G.GridToDataColumn(Cell.X);
  if (DataCol >= FColumns->Count()) return false;
  TPopupMenu* Menu = FColumns->ColumnAt(DataCol)->PopupMenu();
  if (!Menu || !Menu->AutoPopup()) return false;
  // MouseUp is called directly, so the release still ends modes and clicks, because this message
  // goes no further.
  G.MouseUp(mbRight, KeysToShiftState(static_cast<win::WORD>(Message.WParam)), X, Y);
  Message.Result = 1;
  // The options menu of the title row went up for this release: one menu is enough.
  if (FReleaseMenuShown) return true;
  // Mouse modes are ended before the menu opens.
  CancelMouseMode();
  G.CancelMode();
  Menu->SetPopupComponent(&G);
  const win::POINT Pt = G.ClientToScreen(win::POINT{X, Y});
  Menu->Popup(Pt.x, Pt.y);
  return true;
}
