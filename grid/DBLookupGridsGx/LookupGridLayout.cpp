// The lookup grid's height in whole rows, fitted columns, its vertical bar and how it
// follows the list dataset.
#include "grid/DBLookupGridsGx/LookupGridPrivate.h"

#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "platform/controls/Messages.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>

// ---- heights ----

int TDBLookupGridGx::TState::RowLineWidth() { return G.Options().Contains(dgRowLines) ? G.GridLineWidth() : 0; }
// Each data row counts one row line when row lines are shown.
int TDBLookupGridGx::TState::DataRowHeight() { return G.DefaultRowHeight() + RowLineWidth(); }
int TDBLookupGridGx::TState::SpecRowHeight() { return G.DefaultRowHeight() + RowLineWidth(); }
// This is 0 until the window exists.
int TDBLookupGridGx::TState::NonClientHeight() { return G.HandleAllocated() ? G.Height() - G.ClientHeight() : 0; }
int TDBLookupGridGx::TState::TitleHeightT() { return G.Options().Contains(dgTitles) ? G.RowHeights(0) : 0; }
int TDBLookupGridGx::TState::SpecRowHeightShown() { return FSpecRow && FSpecRow->Visible() ? SpecRowHeight() : 0; }

void TDBLookupGridGx::SetDisplayRowCount(int Value) {
  const int N = std::clamp(Value, 1, 100);
  const int L = P->RowLineWidth();
  // The special row's height counts from the first opening on, not only once some
  // earlier bounds noted it.
  SetHeight(P->TitleHeightT() + L + N * DefaultRowHeight() + N * L + P->NonClientHeight() + P->SpecRowHeightShown());
}

void TDBLookupGridGx::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Before the special row exists, the base bounds apply unchanged.
  if (!P->FSpecRow) {
    TCustomDBGridGx::SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  P->FSpecRowSpace = P->SpecRowHeightShown();
  const int T = P->TitleHeightT(), NC = P->NonClientHeight(), H = P->DataRowHeight();
  // Rows of no height cannot be counted: the count stays as it was.
  const int Rows = H > 0 ? std::max(1, (AHeight - NC - T - P->FSpecRowSpace) / H) : std::max(1, P->FDisplayRowCount);
  P->FDisplayRowCount = Rows;
  TCustomDBGridGx::SetBounds(ALeft, ATop, AWidth, T + NC + Rows * H + P->FSpecRowSpace + P->RowLineWidth());
}

void TDBLookupGridGx::SetShowTitles(bool Value) {
  // A value that is already in effect changes nothing.
  if (Value == Options().Contains(dgTitles)) return;
  TDBGridOptions O = Options();
  if (Value) O += dgTitles;
  else O -= dgTitles;
  SetOptions(O);
  // The height is rebuilt from the kept row count, so the number of rows stays the same when
  // titles are switched.
  SetHeight(P->DataRowHeight() * P->FDisplayRowCount + P->NonClientHeight() + P->TitleHeightT() +
            P->SpecRowHeightShown());
}

void TDBLookupGridGx::CreateWnd() {
  // Fitting switches the scroll bars, which re-creates the window: the sizing messages of
  // the window being made must not fit, or they destroy it under its own feet. The
  // columns are fitted at the next sizing.
  {
    // The guard is raised only when fitting is on and no guard is up yet. A nested CreateWnd then
    // leaves lowering it to the outer one.
    const bool Guard = P->FFitColumnsToWidth && !P->FFitGuard;
    if (Guard) P->FFitGuard = true;
    auto down = AtScopeExit([this, Guard] {
      if (Guard) P->FFitGuard = false;
    });
    TCustomDBGridGx::CreateWnd();
  }
  // This runs after the guard is down.
  P->WriteDisplayRowCountAgain();
}

// ---- fitting columns ----

void TDBLookupGridGx::SetFitColumnsToWidth(bool Value) {
  if (Value == P->FFitColumnsToWidth) return;
  P->FFitColumnsToWidth = Value;
  // With fitting on, there is no horizontal scroll bar.
  HorzScrollBar()->SetVisible(!Value);
  P->WriteDisplayRowCountAgain();
  UpdateVertScrollBar();
  P->UpdateFittedWidths();
}

void TDBLookupGridGx::TState::UpdateFittedWidths() {
  // A call made while the guard is up returns at once, and does not write the row count again
  // either.
  if (FFitGuard) return;
  {
    FFitGuard = true;
    auto down = AtScopeExit([this] { FFitGuard = false; });
    if (FFitColumnsToWidth) {
      // With auto-fit on, each column's current width becomes its proportional width.
      G.SetAutoFitColWidths(true);
      for (int I = 0; I < G.Columns()->Count(); ++I)
        G.Columns()->ColumnAt(I)->SetProportionalWidth(G.Columns()->ColumnAt(I)->Width());
      G.SetAutoFitColWidths(false);
    }
  }
  WriteDisplayRowCountAgain();
}

void TDBLookupGridGx::ColWidthsChanged() {
  TCustomDBGridGx::ColWidthsChanged();
  // This acts only when the user sizes a column while fitting is on, the window exists and no
  // guard is up.
  if (P->FFitGuard || !HandleAllocated() || GridState() != gsColSizing || !P->FFitColumnsToWidth) return;
  int W = 0;
  for (int I = 0; I < ColCount(); ++I)
    W += ColWidths(I) + (Options().Contains(dgColLines) ? GridLineWidth() : 0);
  P->FFitGuard = true;
  auto down = AtScopeExit([this] { P->FFitGuard = false; });
  // The client width follows the columns, and their new widths become the proportional widths. The
  // guard keeps this sizing from fitting again.
  SetClientWidth(W);
  for (int I = 0; I < Columns()->Count(); ++I)
    Columns()->ColumnAt(I)->SetProportionalWidth(Columns()->ColumnAt(I)->Width());
}

int TDBLookupGridGx::ColumnsTotalWidth() {
  int W = 0;
  for (int I = 0; I < Columns()->Count(); ++I) {
    TColumnGx* C = Columns()->ColumnAt(I);
    // A hidden column adds no width, but it still adds a line when column lines are shown.
    if (C->Visible()) W += P->FFitColumnsToWidth ? C->ProportionalWidth() : C->Width();
    if (Options().Contains(dgColLines)) W += GridLineWidth();
  }
  return W;
}

void TDBLookupGridGx::TState::WindowSized(TMessage& Message) {
  // Under the guard, sizing goes straight to the base grid without fitting.
  if (FFitGuard) {
    G.TCustomDBGridGx::Dispatch(Message);
    return;
  }
  FFitGuard = true;
  const bool Fit = FFitColumnsToWidth;
  if (Fit) G.SetAutoFitColWidths(true);
  // The guard holds until the scroll bars are switched back: that re-creates the window,
  // whose sizing must not fit again.
  auto down = AtScopeExit([this, Fit] {
    if (Fit) G.SetAutoFitColWidths(false);
    FFitGuard = false;
  });
  G.TCustomDBGridGx::Dispatch(Message);
}

// ---- vertical bar ----

void TDBLookupGridGx::UpdateVertScrollBar() {
  if (!HandleAllocated() || !P->FSpecRow) return;
  TGridDataLinkGx* Link = GridLink();
  // With an inactive link the bar has range 0..2, no page and position 0.
  int Max = 2, Page = 0, Pos = 0;
  if (Link->Active()) {
    TDataSet* List = Link->DataSet();
    // For a sequenced list the position is the top buffered row's 0-based record number, for
    // example RecNo 15 with active record 3 gives 11. In dsInsert and later states the position is
    // 0.
    if (List->IsSequenced()) {
      Max = List->RecordCount() - 1;
      Page = DataRowCount();
      Pos = List->State() < dsInsert ? List->RecNo() - Link->ActiveRecord() - 1 : 0;
    } else if (DataRowCount() != P->FListRecordCount) {
      Max = 0;
    } else {
      // Otherwise the bar has three positions, 0, 2 and 4, chosen by Bof and Eof.
      Max = 4;
      Pos = List->Bof() ? 0 : List->Eof() ? 4 : 2;
    }
  }
  win::SCROLLINFO Old{};
  Old.cbSize = sizeof Old;
  Old.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
  win::GetScrollInfo(Handle(), win::SB_VERT, &Old);
  // An unchanged bar is not set again.
  if (Old.nMin == 0 && Old.nMax == Max && static_cast<int>(Old.nPage) == Page && Old.nPos == Pos) return;
  win::SCROLLINFO Info{};
  Info.cbSize = sizeof Info;
  // SIF_DISABLENOSCROLL disables the bar instead of hiding it when nothing can scroll.
  Info.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS | win::SIF_DISABLENOSCROLL;
  Info.nMin = 0;
  Info.nMax = Max;
  Info.nPage = static_cast<win::UINT>(std::max(Page, 0));
  Info.nPos = Pos;
  win::SetScrollInfo(Handle(), win::SB_VERT, &Info, win::TRUE);
}

void TDBLookupGridGx::TState::VertScroll(TMessage& Message) {
  FSearchText.clear();
  TGridDataLinkGx* Link = G.GridLink();
  if (!Link->Active()) return;
  TDataSet* List = Link->DataSet();
  // All moves are relative to the active record. With C 10 and A 3, line up lands one above the
  // top row and line down one below the bottom row. Page up lands nine above the top row, and page
  // down eight below the bottom row.
  const int C = FListRecordCount, A = FListActiveRecord;
  switch (Message.WParamLo()) {
    case win::SB_LINEUP: List->MoveBy(-A - 1); break;
    case win::SB_LINEDOWN: List->MoveBy(C - A); break;
    case win::SB_PAGEUP: List->MoveBy(1 - A - C); break;
    case win::SB_PAGEDOWN: List->MoveBy(2 * C - A - 2); break;
    case win::SB_THUMBPOSITION:
      // These are the five positions of the unsequenced bar. Position 2 moves nothing.
      switch (Message.WParamHi()) {
        case 0: List->First(); break;
        case 1: List->MoveBy(1 - A - C); break;
        case 3: List->MoveBy(2 * C - A - 2); break;
        case 4: List->Last(); break;
        default: break;
      }
      break;
    case win::SB_THUMBTRACK:
      if (List->IsSequenced()) {
        win::SCROLLINFO Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = win::SIF_TRACKPOS;
        win::GetScrollInfo(G.Handle(), win::SB_VERT, &Info);
        const int P = Info.nTrackPos;
        const int Saved = Link->ActiveRecord();
        // The active record is set to 0 only to read the top row's record number, and it is
        // restored before moving.
        Link->SetActiveRecord(0);
        const int F = List->RecNo() - 1;
        // Example: with top row F 10, track P 15 and 10 rows, the list moves 14 from the active
        // record. With F 15 and P 10 it moves -5.
        if (F > P) {
          Link->SetActiveRecord(Saved);
          List->MoveBy(P - F);
        } else if (F < P) {
          Link->SetActiveRecord(Saved);
          List->MoveBy(Link->RecordCount() + P - F - 1);
        } else {
          Link->SetActiveRecord(Saved);
        }
      }
      break;
    case win::SB_TOP: List->First(); break;
    case win::SB_BOTTOM: List->Last(); break;
    default: break;
  }
}

// ---- following the list ----

void TDBLookupGridGx::TState::ListDataChanged() {
  TGridDataLinkGx* Link = G.GridLink();
  // While the list is inactive, both counts are 0.
  if (FListActive) {
    FListActiveRecord = Link->ActiveRecord();
    FListRecordCount = Link->RecordCount();
  } else {
    FListActiveRecord = 0;
    FListRecordCount = 0;
  }
  if (G.HandleAllocated()) {
    G.UpdateVertScrollBar();
    // Fitting the columns may re-create the window, and a layout inside that creation
    // would re-create it once more under its own feet: the fitting lays out afterwards.
    if (!FFitGuard) G.RequestLayout();
  }
}

void TDBLookupGridGx::LinkActiveChanged() {
  // The list fields are rebuilt before the base grid handles the change, and fitting follows
  // afterwards.
  P->RebuildListFields();
  TCustomDBGridGx::LinkActiveChanged();
  P->UpdateFittedWidths();
}

void TDBLookupGridGx::RefreshAfterDataChange() {
  TCustomDBGridGx::RefreshAfterDataChange();
  P->ListDataChanged();
}

void TDBLookupGridGx::ScrollRows(int Distance) {
  LockUpdates();
  auto unlock = AtScopeExit([this] { UnlockUpdates(); });
  TCustomDBGridGx::ScrollRows(Distance);
  P->ListDataChanged();
}

void TDBLookupGridGx::RecountRows() {
  // A recount started during a recount is dropped. ListDataChanged runs once, after the outer
  // recount ends.
  if (P->FRecountGuard) return;
  {
    P->FRecountGuard = true;
    auto down = AtScopeExit([this] { P->FRecountGuard = false; });
    TCustomDBGridGx::RecountRows();
  }
  P->ListDataChanged();
}

void TDBLookupGridGx::SyncActiveRow() {
  if (Searching()) StopIncrementalSearch();
  // FRowFocus becomes true only when the grid's row ends on the key's row.
  P->FRowFocus = false;
  if (!GridLink()->Active() || !HandleAllocated() || ComponentState().Contains(csLoading)) return;
  const int R = P->KeyRowIndex();
  if (R < 0) return;
  // Example: a key at buffer row 2 under two title-area rows (titles and special row) is grid row
  // 4.
  const int Target = R + TitleAreaRowCount();
  if (Target >= RowCount()) return;
  if (Target != Row()) {
    if (!Options().Contains(dgAlwaysShowEditor)) HideEditor();
    MoveColRow(Col(), Target, false, false);
    InvalidateCellEditor();
  }
  P->FRowFocus = true;
}
