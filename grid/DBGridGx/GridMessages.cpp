// The grid's message dispatch and the window and component messages it answers itself, its flat border, the mouse
// cursor over its selection zones, focus and input-method handling, leaving the grid
// and the top-left cell changing.
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/InplaceEdit.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "grid/DBGridGx/Titles.h"
#include "grid/DBGridGx/SharedResources.h"
#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "platform/controls/Forms.h"
#include "platform/data/DataSet.h"
#include "platform/graphics/Gdi.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// The height of the zone at the bottom of a title cell where the column-selection cursor
// shows.
constexpr int ColumnSelectZoneHeight = 7;
}  // namespace

// Messages the grid handles itself first; the rest go through the grid's own message
// handling, then the base grid's.
void TCustomDBGridGx::Dispatch(TMessage& Message) {
  // The deferred-layout message is answered before any other handler can see it;
  // DeferredLayoutMessage either rebuilds the layout now or marks it pending for the outermost
  // unlock.
  if (Message.Msg == WM_DEFERREDLAYOUT_GX) {
    P->DeferredLayoutMessage(Message);
    return;
  }
  // A true result means the message was fully answered and dispatch stops here; false passes it on
  // to the next stage.
  if (P->MouseMessage(Message)) return;
  if (P->DispatchGridMessage(Message)) return;
  switch (Message.Msg) {
    case win::WM_VSCROLL: P->VertScrollMessage(Message); return;
    case win::WM_HSCROLL: P->HorzScrollMessage(Message); return;
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS: P->FocusMessage(Message); return;
    case win::WM_CHAR: P->HandleCharMessage(Message); return;
    case CM_HINTSHOWPAUSE: P->HandleHintShowPause(Message); return;
    case CM_HINTSHOW: P->HandleHintShow(Message); return;
    default: break;
  }
  if (P->SearchTimerMessage(Message)) return;
  TCustomGrid::Dispatch(Message);
  // The grid reacts to the new size only after the base grid has handled WM_SIZE.
  if (Message.Msg == win::WM_SIZE) P->ClientSizeChanged();
}

void TCustomDBGridGx::DefaultHandler(TMessage& Message) { TCustomGrid::DefaultHandler(Message); }

bool TCustomDBGridGx::TState::DispatchGridMessage(TMessage& Message) {
  switch (Message.Msg) {
    case CM_SYSCOLORCHANGE:
      // In most cases below the base grid handles the message first, and the grid's own
      // adjustments then build on its result.
      G.TCustomGrid::Dispatch(Message);
      ResetButtonBitmapCache();
      return true;
    case CM_PARENTFONTCHANGED:
      G.TCustomGrid::Dispatch(Message);
      if (G.ParentFont()) {
        // Copied from the parent: ParentFont stays on.
        FParentFontChanging = true;
        // The guard clears the flag even if an Assign throws, so it cannot stay set.
        auto done = AtScopeExit([this] { FParentFontChanging = false; });
        FTitleFont->Assign(G.Font());
        FFooterFont->Assign(G.Font());
      }
      // The layout is requested whether or not the fonts were copied, since the grid's own font
      // may have changed as well.
      G.RequestLayout();
      return true;
    case CM_PARENTCOLORCHANGED:
      G.TCustomGrid::Dispatch(Message);
      if (G.ParentColor()) {
        FFooterColor = G.Color();
        G.Invalidate();
      }
      return true;
    case CM_FONTCHANGED: {
      // A font change can arrive before FColumns exists; returning false lets the base grid handle
      // it alone.
      if (!FColumns) return false;  // still being made
      // Holding a layout lock across the base dispatch and the column refreshes gathers their
      // layout requests. If this is the only layout lock, UnlockLayout then rebuilds once.
      LockLayout();
      auto unlock = AtScopeExit([this] { UnlockLayout(); });
      G.TCustomGrid::Dispatch(Message);
      for (int I = 0; I < FColumns->Count(); ++I) {
        TColumnGx* Column = FColumns->ColumnAt(I);
        Column->RefreshDefaultFont();
        Column->Title()->RefreshDefaultFont();
      }
      return true;
    }
    case CM_MOUSEWHEEL: {
      // An open drop-down of the cell editor takes the wheel when it wants it.
      auto* Editor = dynamic_cast<TDBGridInplaceEdit*>(G.InplaceEditor());
      TWinControl* Popup = Editor && Editor->Visible() && Editor->PopupVisible() ? Editor->ActivePopup() : nullptr;
      // A nonzero answer means the popup used the wheel, so the message is marked handled and the
      // grid does not scroll. With no popup, or a zero answer, the wheel goes on to the grid.
      if (!Popup || Popup->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam) == 0) return false;
      Message.Result = 1;
      return true;
    }
    case win::WM_SETCURSOR: SetCursorMessage(Message); return true;
    case win::WM_NCCALCSIZE: {
      G.TCustomGrid::Dispatch(Message);
      if (FNonClientInset == 0) return true;
      // With WParam set, LParam points to NCCALCSIZE_PARAMS, whose first rectangle is the proposed
      // client area; otherwise it points to a single RECT. Each side shrinks by the inset, which
      // leaves room for the frame that PaintFlatBorder draws.
      win::RECT* R = Message.WParam ? &reinterpret_cast<win::NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                                    : reinterpret_cast<win::RECT*>(Message.LParam);
      R->left += FNonClientInset;
      R->top += FNonClientInset;
      R->right -= FNonClientInset;
      R->bottom -= FNonClientInset;
      return true;
    }
    case win::WM_NCPAINT:
      G.TCustomGrid::Dispatch(Message);
      G.PaintFlatBorder();
      return true;
    case win::WM_IME_STARTCOMPOSITION:
      G.TCustomGrid::Dispatch(Message);
      // The composed text goes into the editor.
      G.ShowCellEditor();
      return true;
    case win::WM_GETDLGCODE:
      G.TCustomGrid::Dispatch(Message);
      if (FOptionsGx.Contains(dghPreferIncSearch)) Message.Result |= win::DLGC_WANTCHARS;
      return true;
    // Reporting the background as erased stops the system from painting over the cells before the
    // grid draws them.
    case win::WM_ERASEBKGND: Message.Result = 1; return true;
    default: return false;
  }
}

void TCustomDBGridGx::TState::AdjustCreateParams(TCreateParams& Params) {
  // The inset is reset on every window creation. Flat 3D grids drop the standard border and client
  // edge, and only bsSingle reserves one pixel for the drawn frame.
  FNonClientInset = 0;
  if (!FFlat || !G.Ctl3D()) return;
  Params.Style &= ~win::DWORD(win::WS_BORDER);
  Params.ExStyle &= ~win::DWORD(win::WS_EX_CLIENTEDGE);
  if (G.BorderStyle() == bsSingle) FNonClientInset = 1;
}

void TCustomDBGridGx::PaintFlatBorder() {
  if (!P->FFlat || BorderStyle() != bsSingle || !Ctl3D() || !HandleAllocated()) return;
  win::HDC DC = win::GetWindowDC(Handle());
  if (!DC) return;
  auto release = AtScopeExit([&] { win::ReleaseDC(Handle(), DC); });
  win::RECT W{};
  win::GetWindowRect(Handle(), &W);
  // The window rectangle is turned into window-DC coordinates: a window at (100,50)-(300,250)
  // gives R = (0,0,200,200), which covers the whole frame.
  win::RECT R{0, 0, W.right - W.left, W.bottom - W.top};
  win::DrawEdge(DC, &R, win::BDR_SUNKENOUTER, win::BF_RECT);
}

// Columns are persistent when a data source is attached and either the columns are customized or
// the active dataset has persistent rather than default fields.
bool TCustomDBGridGx::TState::ColumnsPersistent() const {
  if (!FDataLink || !FDataLink->DataSource()) return false;
  if (FColumns->IsCustomized()) return true;
  TDataSet* DataSet = FDataLink->DataSet();
  return FDataLink->Active() && DataSet && !DataSet->DefaultFields();
}

void TCustomDBGridGx::TState::SetCursorMessage(TMessage& Message) {
  const bool Designing = G.ComponentState().Contains(csDesigning);
  auto Show = [&](win::HCURSOR Cursor) {
    win::SetCursor(Cursor);
    Message.Result = 1;
  };
  // At design time without persistent columns, the arrow always shows and the base grid's cursor
  // is not used.
  if (Designing && !ColumnsPersistent()) return Show(win::LoadCursor(nullptr, win::IDC_ARROW));
  // The low word of LParam is the hit-test code; only the client area gets the special cursors.
  if (win::LOWORD(static_cast<win::DWORD>(Message.LParam)) == win::HTCLIENT) {
    win::POINT Pt{};
    win::GetCursorPos(&Pt);
    Pt = G.ScreenToClient(Pt);
    if (InFrozenSizingZone(Pt.x, Pt.y)) return Show(Screen->Cursors(crHSplit));
    if (!Designing && FDataLink->Active() && FOptions.Contains(dgMultiSelect)) {
      TGridDrawInfo Info;
      TGridState State = gsNormal;
      int Index = 0, Pos = 0, Ofs = 0;
      G.CalcSizingState(Pt.x, Pt.y, State, Index, Pos, Ofs, Info);
      const TGridCoord Cell = G.MouseCoord(Pt.x, Pt.y);
      if (State == gsNormal && Cell.X >= 0 && Cell.Y >= 0) {
        // In the indicator column below the titles of a non-empty dataset, a sideways cursor
        // signals record selection; it is mirrored for right-to-left layouts.
        if (Cell.X < FIndicatorColCount && Cell.Y >= FTitleAreaRowCount && !FDataLink->DataSet()->IsEmpty() &&
            CanSelectKind(gstRecordBookmarks))
          return Show(G.UseRightToLeftAlignment() ? LeftCursorGx() : RightCursorGx());
        if (FOptions.Contains(dgTitles) && Cell.Y == 0 && Cell.X >= FIndicatorColCount &&
            !FOptions.Contains(dgRowSelect) && CanSelectKind(gstColumns)) {
          const win::RECT R = G.CellRect(Cell.X, 0);
          // Only the bottom ColumnSelectZoneHeight pixels of a title cell show the column cursor:
          // for a cell bottom of 40, that means y of 33 or more.
          if (Pt.y >= R.bottom - ColumnSelectZoneHeight) return Show(DownCursorGx());
        }
      }
    }
  }
  // Anything not answered above, including non-client hit codes, gets the base grid's cursor.
  G.TCustomGrid::Dispatch(Message);
}

void TCustomDBGridGx::DoExit() {
  if (P->FDataLink && P->FDataLink->Active()) {
    TDataSet* DataSet = P->FDataLink->DataSet();
    bool Written = false;
    // A failed write keeps the user in the grid to correct it; the error goes on.
    auto refocus = AtScopeExit([&] {
      if (!Written && CanFocus()) SetFocus();
    });
    // With dgCancelOnExit, an inserted record that is unmodified in both the dataset and the data
    // link is discarded instead of posted.
    if (P->FOptions.Contains(dgCancelOnExit) && DataSet->State() == dsInsert && !DataSet->Modified() &&
        !P->FDataLink->Modified())
      DataSet->Cancel();
    else
      P->FDataLink->UpdateRecord();
    Written = true;
  }
  TCustomGrid::DoExit();
}

void TCustomDBGridGx::TopLeftChanged() {
  const int First = FixedCols();
  // The title rows show whether the view starts at the first scrolling column.
  if (P->FLastLeftCol >= 0 && (P->FLastLeftCol == First) != (LeftCol() == First))
    for (int R = 0; R < P->FTitleAreaRowCount; ++R) InvalidateRow(R);
  // The column is recorded before the base call, so the next change compares against this
  // position.
  P->FLastLeftCol = LeftCol();
  TCustomGrid::TopLeftChanged();
  P->UpdateHorzScrollBar();
  if (P->CursorModeActive()) P->FetchAhead();
  if (P->FFilterEditing) P->UpdateFilterEditor(false);
}
