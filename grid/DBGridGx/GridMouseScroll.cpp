// Sizing columns with the mouse (also the frozen ones, and tracing the border live) and
// the timer that scrolls while a drag is held beyond the data cells.
#include <algorithm>
#include <cstdlib>

#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// MouseMessage accepts WM_TIMER only with this same id in WParam.
constexpr win::UINT_PTR AutoScrollTimerId = 1;
}  // namespace

// All four edges count as inside, unlike the client test in OnPressedTitle.
bool TCustomDBGridGx::TState::PointInsideRect(win::POINT Point, const win::RECT& Rect) {
  return Point.x >= Rect.left && Point.x <= Rect.right && Point.y >= Rect.top && Point.y <= Rect.bottom;
}

// Sums widths plus grid lines for the columns left of ACol, each clamped at zero; e.g. widths 20
// and 64 with 1-pixel lines give ColumnsLeftOf(2) = 21 + 65 = 86.
int TCustomDBGridGx::TState::ColumnsLeftOf(int ACol) {
  const int LW = FOptions.Contains(dgColLines) ? G.GridLineWidth() : 0;
  int Width = 0;
  for (int C = 0; C < ACol && C < G.ColCount(); ++C) Width += std::max(0, G.ColWidths(C) + LW);
  return Width;
}

void TCustomDBGridGx::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                                      TGridDrawInfo& FixedInfo) {
  TCustomGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
  // The inherited result is narrowed: indicator columns cannot be sized, the index is kept within
  // the columns, and rows can be sized only from points left of the first data column.
  if (State == gsColSizing) {
    // The indicator keeps its width.
    if (Index < P->FIndicatorColCount) {
      State = gsNormal;
      return;
    }
    Index = std::min(Index, ColCount() - 1);
    // A lone scrolling column wider than the room is the one sized.
    const int Room = FixedInfo.Horz.GridExtent - FixedInfo.Horz.FixedBoundary;
    // When only one scrolling column is visible and it is wider than the room, the border found
    // belongs to it.
    if (VisibleColCount() == 1 && ColWidths(LeftCol()) > Room) Index = std::min(Index, LeftCol());
  } else if (State == gsRowSizing && X >= P->ColumnsLeftOf(P->FIndicatorColCount)) {
    State = gsNormal;
  }
}

// Finds whether a point on the header rows lies on a frozen column's right border, scanning the
// frozen columns after the indicator.
bool TCustomDBGridGx::TState::FrozenSizingZone(int X, int Y, int& Index, int& Pos, int& Ofs) {
  if (!FOptions.Contains(dgColumnResize)) return false;
  TGridDrawInfo Info;
  G.CalcDrawInfo(Info);
  if (Y < 0 || Y >= Info.Vert.FixedBoundary) return false;
  const int LW = Info.Horz.EffectiveLineWidth;
  // Each zone is Span pixels wide and starts D before the border; with 1-pixel lines D is 3 and
  // Span 7, so X from Border-3 to Border+3 counts.
  const int D = LW <= 6 ? (7 - LW) / 2 : 0;
  const int Span = std::max(LW, 7);
  int Border = ColumnsLeftOf(FIndicatorColCount);
  for (int C = FIndicatorColCount; C < G.FixedCols(); ++C) {
    const int W = G.ColWidths(C);
    // A hidden column adds only its clamped width plus line.
    if (W <= 0) {
      Border += std::max(0, W + LW);
      continue;
    }
    Border += W;
    if (Border > Info.Horz.GridBoundary) {
      // Frozen columns wider than a grid that fills the window: its last pixels size the
      // column cut off there.
      if (Info.Horz.GridBoundary >= G.ClientWidth() && X >= G.ClientWidth() - D && X < G.ClientWidth()) {
        Index = C;
        Pos = G.ClientWidth();
        Ofs = Pos - X;
        return true;
      }
      return false;
    }
    if (X >= Border - D && X < Border - D + Span) {
      Index = C;
      Pos = Border;
      Ofs = Border - X;
      return true;
    }
    Border += LW;
  }
  return false;
}

bool TCustomDBGridGx::TState::InFrozenSizingZone(int X, int Y) {
  int Index = 0, Pos = 0, Ofs = 0;
  return FrozenSizingZone(X, Y, Index, Pos, Ofs);
}

void TCustomDBGridGx::TState::TraceColumnSizing(int X) {
  TGridDrawInfo Info;
  G.CalcDrawInfo(Info);
  G.FSizingPos = X + G.FSizingOfs;
  // Frozen columns are measured from ColumnsLeftOf, scrolling ones from their drawn start; a
  // negative start means the column is not drawn, and nothing changes.
  const int Start = FMouseMode == gmmSizeFrozenCol ? ColumnsLeftOf(G.FSizingIndex) : Info.Horz.CellStart(G.FSizingIndex);
  if (Start < 0 || G.FSizingIndex >= G.ColCount()) return;
  if (FAutoFitColWidths && !G.ComponentState().Contains(csDesigning)) {
    // Every column right of the sized one keeps a pixel at least.
    const int Right = G.ColCount() - 1 - G.FSizingIndex;
    // E.g. with GridBoundary 600, 1-pixel lines and three columns to the right, positions from 594
    // on are ignored.
    if (G.FSizingPos >= Info.Horz.GridBoundary - (1 + Info.Horz.EffectiveLineWidth) * Right) return;
  }
  const int Width = std::max(1, G.FSizingPos - Start);
  if (Width == G.ColWidths(G.FSizingIndex)) return;
  G.SetColWidths(G.FSizingIndex, Width);
  G.ColWidthsChanged();
}

void TCustomDBGridGx::TState::StartAutoScrollTimer(int Interval) {
  // The timer is restarted only when the interval changes; a running timer is killed before it is
  // set again.
  if (!G.HandleAllocated() || Interval == FAutoScrollInterval) return;
  if (FAutoScrollInterval >= 0) win::KillTimer(G.Handle(), AutoScrollTimerId);
  win::SetTimer(G.Handle(), AutoScrollTimerId, static_cast<win::UINT>(Interval), nullptr);
  FAutoScrollInterval = Interval;
}

void TCustomDBGridGx::TState::StopAutoScrollTimer() {
  if (FAutoScrollInterval >= 0 && G.HandleAllocated()) win::KillTimer(G.Handle(), AutoScrollTimerId);
  FAutoScrollInterval = -1;
}

// Scrolls one step when the pointer is beyond the data area and sets the timer so that the farther
// out the pointer is, the faster the steps come.
void TCustomDBGridGx::AutoScrollStep(int X, int Y) {
  const win::RECT R = P->DataAreaRect();
  if (P->FMouseMode == gmmSelectColumns) {
    // Selecting columns along the titles: the view follows sideways.
    int Distance = 0;
    if (X > R.right) {
      Distance = X - R.right;
      if (LeftCol() < MaxLeftCol()) {
        SetLeftCol(LeftCol() + 1);
        TGridDrawInfo Info;
        CalcDrawInfo(Info);
        const int Edge = GridToDataColumn(Info.Horz.LastVisibleCell());
        if (Edge >= 0 && Edge < P->FColumns->Count()) P->FSelection->Columns()->ShiftSelectTo(P->FColumns->ColumnAt(Edge));
      }
    } else if (X < R.left) {
      Distance = R.left - X;
      if (LeftCol() > FixedCols()) {
        SetLeftCol(LeftCol() - 1);
        const int Edge = GridToDataColumn(LeftCol());
        if (Edge >= 0 && Edge < P->FColumns->Count()) P->FSelection->Columns()->ShiftSelectTo(P->FColumns->ColumnAt(Edge));
      }
    } else {
      return;
    }
    // E.g. 15 pixels beyond the area gives 200 - 150 = 50 ms; from 20 pixels on the interval is 0.
    P->StartAutoScrollTimer(std::max(0, 200 - 10 * Distance));
    return;
  }
  const int DY = Y < R.top ? Y - R.top : Y > R.bottom ? Y - R.bottom : 0;
  const int DX = X < R.left ? X - R.left : X > R.right ? X - R.right : 0;
  // D is the larger of the two overshoots.
  const int D = std::max(std::abs(DY), std::abs(DX));
  if (D == 0 || !P->FDataLink->Active()) {
    P->StopAutoScrollTimer();
    return;
  }
  {
    LockUpdates();
    auto Unlock = AtScopeExit([this] { UnlockUpdates(); });
    // E.g. D 30 moves 5 rows a step; D under 6 moves no rows, and only columns can change.
    const int Rows = std::min(D / 6, 8);
    if (DY != 0 && Rows > 0) {
      const int Distance = DY < 0 ? -Rows : Rows;
      if (P->FMouseMode == gmmSelectRect) P->MoveBySelecting(true, Distance, false, false);
      else P->MoveBySelecting(P->FMouseMode == gmmMarkRows, Distance, true, false);
    }
    if (DX != 0) {
      const int Step = DX < 0 ? -1 : 1;
      if (P->FRectSelecting) {
        if (Step > 0 && LeftCol() < MaxLeftCol()) SetLeftCol(LeftCol() + 1);
        else if (Step < 0 && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
      }
      if (!P->FRowSelecting && Col() + Step >= P->FIndicatorColCount && Col() + Step < ColCount())
        P->SelectGridColumn(Col() + Step, Step, P->FMouseMode == gmmSelectRect);
    }
  }
  // The grid repaints at once only when no outer update lock is held.
  if (P->FUpdateLockCount == 0 && HandleAllocated()) {
    Invalidate();
    win::UpdateWindow(Handle());
  }
  // E.g. D 10 gives 50 ms; from D 14 on the interval is 0.
  P->StartAutoScrollTimer(std::max(0, 200 - 15 * D));
}
