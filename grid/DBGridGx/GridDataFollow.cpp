// How the grid follows its dataset: activation, data and record changes, scrolling,
// the active row and the scroll bars.
#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/FilterEdit.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridDataService.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridSumList.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "grid/DBGridGx/SharedResources.h"
#include "platform/controls/Forms.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

// Navigation clears the selection only with dghClearSelection; without it the
// selection stays while the user moves.
void TCustomDBGridGx::TState::ClearSelection() {
  // Without dghClearSelection only the row anchor is dropped; bookmarks and the block selection
  // stay.
  const bool Clearing = FOptionsGx.Contains(dghClearSelection);
  // Bookmarks are cleared only when both multi-select and dghClearSelection are set.
  if (FOptions.Contains(dgMultiSelect) && Clearing && FBookmarks) FBookmarks->Clear();
  FRowAnchorSet = false;
  if (!Clearing || !FSelection || FSelection->Kind() == gstNon) return;
  FSelection->Reset();
  G.Invalidate();
  G.InvalidateCellEditor();
}

void TCustomDBGridGx::SetDataSource(TDataSource* Value) {
  // Setting the same source again leaves the selection and anchor untouched.
  if (Value == DataSource()) return;
  // Marks of another dataset mean nothing here, whatever the options say.
  if (P->FSelection) P->FSelection->Reset();
  P->FRowAnchorSet = false;
  P->FDataLink->SetDataSource(Value);
  // A free notification on the source lets the grid learn when the source is freed.
  if (Value) Value->FreeNotification(this);
  LinkActiveChanged();
  // The sum list follows the new source's dataset, or none.
  P->FSumList->SetDataSet(Value ? Value->DataSet() : nullptr);
}

void TCustomDBGridGx::LinkActiveChanged() {
  const bool Active = P->FDataLink && P->FDataLink->Active();
  // Without an active link no cell can be edited, so the editor is hidden.
  if (!Active) HideEditor();
  // The marked rows belong to the old state of the link: they go, and bookmarks can be
  // taken only while the link is active.
  if (P->FSelection) P->FSelection->LinkActive(Active);
  P->FSumList->SetDataSet(P->FDataLink ? P->FDataLink->DataSet() : nullptr);
  // Rows are recounted in the mode still in force. The mode is re-evaluated only at the end, and
  // that step requests its own layout when it changes.
  if (P->CursorModeActive()) RecountRows();
  RequestLayout();
  if (Active && P->EditorAlwaysShown()) ShowCellEditor();
  UpdateVertScrollBar();
  P->UpdateCursorMode();
}

bool TCustomDBGridGx::TState::VertBarShown() {
  // The window style is read, because the grid's own state does not tell whether the bar is shown.
  return G.HandleAllocated() && (win::GetWindowLongPtr(G.Handle(), win::GWL_STYLE) & win::WS_VSCROLL) != 0;
}

void TCustomDBGridGx::TState::UpdateVertScrollBarAndFit() {
  const bool Shown = VertBarShown();
  G.UpdateVertScrollBar();
  // A bar that appears or disappears changes the client width. With auto-fit, and outside design
  // time, a deferred layout follows.
  if (Shown != VertBarShown() && FAutoFitColWidths && !G.ComponentState().Contains(csDesigning))
    PostDeferredLayout();
}

void TCustomDBGridGx::RefreshAfterDataChange() {
  if (!HandleAllocated()) return;
  // At design time an active sum list is recalculated here. The flag stops a recalculation that
  // starts another.
  if (ComponentState().Contains(csDesigning) && P->FSumList->Active() && !P->FRecalculatingSums) {
    P->FRecalculatingSums = true;
    auto done = AtScopeExit([this] { P->FRecalculatingSums = false; });
    P->FSumList->RecalculateAll();
  }
  RecountRows();
  P->UpdateVertScrollBarAndFit();
  SyncActiveRow();
  InvalidateCellEditor();
  // The whole client area is marked valid, then one full repaint is asked for.
  win::ValidateRect(Handle(), nullptr);
  Invalidate();
}

void TCustomDBGridGx::ScrollRows(int Distance) {
  // In cursor mode the view scrolls on its own, so only the active row is synced.
  if (P->CursorModeActive()) {
    P->SyncActiveRowCursorMode();
    return;
  }
  if (!HandleAllocated()) return;
  const win::RECT Client = ClientRect();
  // A column in view gives the rows' vertical extent.
  const int ShownCol = FixedCols() > 0 ? 0 : LeftCol();
  auto RowBox = [&](int ARow) {
    win::RECT R = CellRect(ShownCol, ARow);
    R.left = 0;
    R.right = Client.right;
    return R;
  };
  const win::RECT OldBox = RowBox(Row());
  // For example, with a title area of 2 and 22 rows there are 20 data rows, so an active record of
  // 20 has no row and a recount is needed first.
  if (P->FDataLink->ActiveRecord() >= RowCount() - P->FTitleAreaRowCount) RecountRows();
  P->UpdateVertScrollBarAndFit();
  SyncActiveRow();
  // The old row's box is first validated, then invalidated without erasing, so it is repainted as
  // a whole.
  win::ValidateRect(Handle(), &OldBox);
  win::InvalidateRect(Handle(), &OldBox, win::FALSE);
  const win::RECT NewBox = RowBox(Row());
  win::InvalidateRect(Handle(), &NewBox, win::FALSE);

  if (Distance != 0) {
    HideEditor();
    auto reshow = AtScopeExit([this] {
      if (P->FOptions.Contains(dgAlwaysShowEditor)) ShowCellEditor();
    });
    // A move longer than the visible data rows leaves nothing to reuse, so everything is
    // repainted.
    if (std::abs(Distance) > VisibleDataRowCount()) {
      Invalidate();
    } else {
      // One record is one row plus its line. For example, 18 px rows with 1 px lines and a
      // Distance of 3 shift the area up by 57 px.
      const int H = DefaultRowHeight() + (P->FOptions.Contains(dgRowLines) ? GridLineWidth() : 0);
      if (P->FOptions.Contains(dgIndicator)) P->InvalidateIndicator();
      win::RECT Area = CellRect(ShownCol, P->FTitleAreaRowCount);
      Area.left = 0;
      Area.right = Client.right;
      Area.bottom = Client.bottom;
      // Footers stay put: only the rows above the separator move.
      if (P->FFooterRowCount > 0) Area.bottom = std::max(Area.top, CellRect(ShownCol, RowCount() - P->FFooterRowCount - 1).top);
      // SW_INVALIDATE marks the strip the shift uncovers for repainting.
      win::ScrollWindowEx(Handle(), 0, -H * Distance, &Area, &Area, nullptr, nullptr, win::SW_INVALIDATE);
      if (P->FOptions.Contains(dgIndicator)) InvalidateCell(0, Row());
    }
  }
  // Footer rows show values over all records, so they are repainted after any move.
  for (int I = 0; I < P->FFooterRowCount; ++I) InvalidateRow(RowCount() - 1 - I);
  // While updates are locked, painting waits.
  if (P->FUpdateLockCount == 0) Update();
}

void TCustomDBGridGx::TState::InvalidateIndicator() {
  if (FOptions.Contains(dgIndicator)) G.InvalidateCell(0, FIndicatorRow >= 0 ? FIndicatorRow : G.Row());
}

// A null Field means the whole record changed. Otherwise only the current row's cells of columns
// bound to that field are repainted.
void TCustomDBGridGx::RecordChanged(TField* Field) {
  if (!HandleAllocated()) return;
  if (!Field) {
    Invalidate();
  } else {
    for (int I = 0; I < P->FColumns->Count(); ++I)
      if (P->FColumns->ColumnAt(I)->Field() == Field) InvalidateCell(DataToGridColumn(I), Row());
  }
  TField* Current = P->CurrentColumnField();
  // The editor is checked only when the change touches the current column's field.
  if (!Current || (Field && Field != Current)) return;
  if (P->CellEditText(CurrentColumn()) != P->FEditText) {
    InvalidateCellEditor();
    // Refreshed editor text is left unselected.
    if (InplaceEditor()) InplaceEditor()->SetSelLength(0);
  }
}

void TCustomDBGridGx::SyncActiveRow() {
  if (P->FSearching && !P->FSearchMoving) StopIncrementalSearch();  // the dataset moved for another reason
  if (P->CursorModeActive()) {
    P->SyncActiveRowCursorMode();
    return;
  }
  if (!P->FDataLink || !P->FDataLink->Active() || !HandleAllocated() || P->Loading()) return;
  // For example, active record 3 with a title area of 2 gives row 5.
  const int Target = P->FDataLink->ActiveRecord() + P->FTitleAreaRowCount;
  // A target past the grid's rows waits for a recount.
  if (Target != Row() && Target < RowCount()) {
    if (!P->FOptions.Contains(dgAlwaysShowEditor)) HideEditor();
    MoveColRow(Col(), Target, false, false);
    InvalidateCellEditor();
  }
  // The editor follows the field, unless it holds typed text not yet written.
  TField* Current = P->CurrentColumnField();
  if (Current && !P->FDataLink->Modified() && P->CellEditText(CurrentColumn()) != P->FEditText) InvalidateCellEditor();
}

void TCustomDBGridGx::UpdateVertScrollBar() {
  if (P->CursorModeActive()) {
    P->UpdateScrollInfoCursorMode();
    return;
  }
  if (!P->FDataLink || !HandleAllocated()) return;
  const win::HWND H = Handle();
  const bool Always = P->FVertScrollBar->VisibleMode() == sbAlwaysShowGx;
  TScrollBar* Ext = P->FVertScrollBar->ExtScrollBar();
  win::SCROLLINFO Old{};
  Old.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
  win::GetScrollInfo(H, win::SB_VERT, &Old);

  // With an inactive link the range 0..1 with a page of 2 cannot scroll.
  int Min = 0, Max = 1, Page = 2, Pos = 0;
  if (P->FDataLink->Active()) {
    TDataSet* DS = P->FDataLink->DataSet();
    if (P->FSumList->DataSet() && P->FSumList->CursorIsSequenced()) {
      Min = 1;
      Page = VisibleDataRowCount();
      // The range is padded so the thumb's last position is the last record. For example, 100
      // records with a page of 20 give 1..119, with positions 1 to 100.
      Max = P->FSumList->VirtualRecordCount() + Page - 1;
      // In dataset states from dsInsert on, the previous position is kept.
      Pos = DS->State() >= dsInsert ? Old.nPos : P->FSumList->VirtualRecNo();
    } else {
      // Without record numbers the thumb tells only top, middle or bottom.
      Min = 0;
      Page = 0;
      Max = 4;
      // The five steps 0 to 4 match the cases VertScrollMessage handles for SB_THUMBPOSITION.
      Pos = DS->Bof() ? 0 : DS->Eof() ? 4 : 2;
    }
  }
  const int RealMax = Max;
  // A hidden bar, or one replaced by an external bar, gets an empty range. RealMax keeps the true
  // range for the external bar.
  if (!P->FVertScrollBar->Visible() || Ext) Max = Min;

  // A change of visibility mode forces the update even when the range is unchanged.
  const bool ModeChanged = P->FAppliedVertMode != static_cast<int>(P->FVertScrollBar->VisibleMode());
  if (Min != Old.nMin || Max != Old.nMax || Page != static_cast<int>(Old.nPage) || Pos != Old.nPos || ModeChanged) {
    // The window's own test: disagreeing, hiding the bar here and showing it again below
    // would resize the window back and forth without end.
    const bool Stuck = !win::ScrollRangeScrolls(Min, Max, static_cast<win::UINT>(std::max(Page, 0)));
    // A bar that must always show, with no external bar, is disabled rather than hidden.
    const bool DisableOnly = Always && !Ext;
    if (Stuck && !DisableOnly) {
      win::EnableScrollBar(H, win::SB_VERT, win::ESB_ENABLE_BOTH);
      win::ShowScrollBar(H, win::SB_VERT, win::FALSE);
    } else if (Stuck) {
      win::EnableScrollBar(H, win::SB_VERT, win::ESB_DISABLE_BOTH);
      win::ShowScrollBar(H, win::SB_VERT, win::TRUE);
    }
    win::SCROLLINFO Info{};
    Info.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS | (DisableOnly ? win::SIF_DISABLENOSCROLL : 0);
    Info.nMin = Min;
    Info.nMax = Max;
    Info.nPage = static_cast<win::UINT>(Page);
    Info.nPos = Pos;
    win::SetScrollInfo(H, win::SB_VERT, &Info, win::TRUE);
    // The applied mode is remembered, so the next call sees no change until the mode changes
    // again.
    P->FAppliedVertMode = static_cast<int>(P->FVertScrollBar->VisibleMode());
  }

  if (Ext) {
    // An empty range can make Max smaller than Min; ExtMin keeps the external range ordered.
    const int ExtMin = std::min(Min, RealMax);
    Ext->SetPageSize(0);
    Ext->SetParams(Pos, ExtMin, RealMax);
    // An empty dataset leaves a range shorter than a page: the bar takes no more.
    Ext->SetPageSize(std::min(Page, RealMax - ExtMin + 1));
  }
}

void TCustomDBGridGx::TState::UpdateHorzScrollBar() {
  TScrollBar* Ext = FHorzScrollBar ? FHorzScrollBar->ExtScrollBar() : nullptr;
  if (!Ext || !G.HandleAllocated()) return;
  const int Page = G.VisibleColCount();
  // The external bar has a fixed scale of 0..127, or 0 when every column fits.
  const int Max = Page + G.FixedCols() >= G.ColCount() ? 0 : 127;
  // When every column fits there is nowhere to go: the thumb stays at 0.
  const int Span = G.MaxLeftCol() - G.FixedCols();
  // For example, a left column 3 past the fixed ones in a span of 6 gives MulDiv(3, 127, 6), which
  // is 64.
  const int Pos = Span > 0 ? std::clamp(MulDiv(G.LeftCol() - G.FixedCols(), 127, Span), 0, 127) : 0;
  if (Ext->Min() != 0 || Ext->Max() != Max || Ext->PageSize() != Page || Ext->Position() != Pos) {
    Ext->SetPageSize(0);
    Ext->SetParams(Pos, 0, Max);
  }
}

void TCustomDBGridGx::TimedScroll(TGridScrollDirection Direction) {
  if (!P->FDataLink || !P->FDataLink->Active()) return;
  TDataSet* DS = P->FDataLink->DataSet();
  // Moving up goes to the record just above the first buffered one. For example, an active record
  // of 4 gives MoveBy(-5).
  if (Direction.Contains(sdUp)) DS->MoveBy(-P->FDataLink->ActiveRecord() - 1);
  // Moving down goes just past the last buffered record. For example, 20 records with an active
  // record of 4 give MoveBy(16).
  if (Direction.Contains(sdDown)) DS->MoveBy(P->FDataLink->RecordCount() - P->FDataLink->ActiveRecord());
  TGridScrollDirection Rest = Direction;
  Rest -= sdUp;
  Rest -= sdDown;
  // Only the horizontal directions reach the base grid.
  if (!Rest.Empty()) TCustomGrid::TimedScroll(Rest);
}

void TCustomDBGridGx::TState::ApplyColumnIme() {
  // Input method settings apply only on double-byte systems.
  if (!win::GetSystemMetrics(win::SM_DBCSENABLED)) return;
  std::string Name = FDefaultImeName;
  TImeMode Mode = FDefaultImeMode;
  if (TColumnGx* Column = G.CurrentColumn()) {
    // A column's own value wins only when it was assigned; otherwise the grid default stays.
    if (Column->AssignedValues().Contains(cvImeName)) Name = Column->ImeName();
    if (Column->AssignedValues().Contains(cvImeMode)) Mode = Column->ImeMode();
  }
  G.SetImeName(Name);
  G.SetImeMode(Mode);
  if (TInplaceEdit* Editor = G.InplaceEditor()) {
    Editor->SetImeName(Name);
    Editor->SetImeMode(Mode);
  }
}

int TCustomDBGridGx::TState::VertTrackPos() {
  win::SCROLLINFO Info{};
  Info.fMask = win::SIF_TRACKPOS;
  win::GetScrollInfo(G.Handle(), win::SB_VERT, &Info);
  return Info.nTrackPos;
}

void TCustomDBGridGx::TState::VertScrollMessage(TMessage& Message) {
  // Without focus a scroll message does nothing.
  if (!TakeFocus()) return;
  if (CursorModeActive()) {
    VScrollCursorMode(Message);
    return;
  }
  if (!FDataLink || !FDataLink->Active()) return;
  TDataSet* DS = FDataLink->DataSet();
  const bool Numbered = FSumList->DataSet() && FSumList->CursorIsSequenced();
  switch (Message.WParamLo()) {
    // Line moves step just outside the buffered records, as TimedScroll does.
    case win::SB_LINEUP: DS->MoveBy(-FDataLink->ActiveRecord() - 1); break;
    case win::SB_LINEDOWN: DS->MoveBy(FDataLink->RecordCount() - FDataLink->ActiveRecord()); break;
    case win::SB_PAGEUP: DS->MoveBy(-G.VisibleDataRowCount()); break;
    case win::SB_PAGEDOWN: DS->MoveBy(G.VisibleDataRowCount()); break;
    case win::SB_THUMBPOSITION:
      // A drag already moved the dataset, so the closing thumb position is skipped once.
      if (FSkipThumbPosition) {
        FSkipThumbPosition = false;
        break;
      }
      if (!Numbered) {
        // Step 2 is the middle and moves nothing.
        switch (Message.WParamHi()) {
          case 0: DS->First(); break;
          case 1: DS->MoveBy(-G.VisibleDataRowCount()); break;
          case 3: DS->MoveBy(G.VisibleDataRowCount()); break;
          case 4: DS->Last(); break;
          default: break;
        }
      } else {
        const int Pos = VertTrackPos();
        const int Count = FSumList->VirtualRecordCount();
        // Positions 2 to Count-1 are set directly. A position of 1 or less goes to the first
        // record, and Count or more to the last.
        if (Pos > 1 && Pos < Count) FSumList->SetVirtualRecNo(Pos);
        else if (Pos >= Count) DS->Last();
        else DS->First();
      }
      break;
    case win::SB_THUMBTRACK:
      // On the five-step bar the thumb has no record number to follow: only its final
      // position counts.
      if (FVertScrollBar->Tracking() && Numbered) {
        // The dataset moves by the distance between thumb and record. The flag keeps the closing
        // SB_THUMBPOSITION from moving it again.
        DS->MoveBy(VertTrackPos() - FSumList->VirtualRecNo());
        FSkipThumbPosition = true;
      }
      break;
    case win::SB_TOP: DS->First(); break;
    case win::SB_BOTTOM: DS->Last(); break;
    default: break;
  }
}

void TCustomDBGridGx::TState::HorzScrollMessage(TMessage& Message) {
  if (FHorzScrollBar->Tracking() && Message.WParamLo() == win::SB_THUMBTRACK) {
    // During tracking each drag step is resent as a thumb position, so the columns scroll while
    // dragging.
    G.Perform(win::WM_HSCROLL, win::MAKEWPARAM(win::SB_THUMBPOSITION, Message.WParamHi()), Message.LParam);
  } else {
    G.TCustomGrid::Dispatch(Message);
  }
  // The external bar is updated after any horizontal scroll.
  UpdateHorzScrollBar();
}

void TCustomDBGridGx::TState::FocusMessage(TMessage& Message) {
  const bool In = Message.Msg == win::WM_SETFOCUS;
  // The message's WParam carries the window that loses or gains focus.
  const win::HWND Other = reinterpret_cast<win::HWND>(Message.WParam);
  const bool FromEditor = G.InplaceEditor() && G.InplaceEditor()->HandleAllocated() && Other == G.InplaceEditor()->Handle();
  auto RepaintSelectedRow = [this] {
    if (!FOptions.Contains(dgRowSelect)) return;
    // The frozen columns belong to the row's highlight too; the row runs to the right edge.
    const int First = std::max(0, G.FixedCols() - FFrozenCols);
    win::RECT R = G.CellRect(First, G.Selection().Top);
    R.bottom = std::max(R.bottom, G.CellRect(First, G.Selection().Bottom).bottom);
    R.right = G.ClientWidth();
    win::InvalidateRect(G.Handle(), &R, win::FALSE);
  };
  // A Ctrl sort in progress is finished when focus leaves for anywhere but the in-place editor.
  if (!In && !FromEditor) FinishCtrlSort();
  const bool ToEditor = FromEditor;  // on focus out the other window is where it goes
  // Focus coming from outside the grid applies the current column's input method.
  if (In && !FromEditor) ApplyColumnIme();
  RepaintSelectedRow();
  // Leaving the grid, the input method goes back to the system's default.
  const bool DoubleByte = win::GetSystemMetrics(win::SM_DBCSENABLED) != 0;
  if (!In && DoubleByte) {
    G.SetImeName(Screen->DefaultIme());
    G.SetImeMode(imDontCare);
  }
  G.TCustomGrid::Dispatch(Message);
  // While a filter cell is edited the focus belongs in its editor.
  if (In && FFilterEditing && FFilterEditor && FFilterEditor->HandleAllocated() && Other != FFilterEditor->Handle() &&
      FFilterEditor->Visible())
    FFilterEditor->SetFocus();
  // The default keyboard layout is restored only when focus leaves for somewhere other than the
  // editor.
  if (!In && DoubleByte && !ToEditor) win::ActivateKeyboardLayout(Screen->DefaultKbLayout(), win::KLF_ACTIVATE);
  // The selection is repainted whenever its shown focus state no longer matches the real one.
  if (FSelectionShownActive != SelectionHasFocus()) SelectionChanged();
}
