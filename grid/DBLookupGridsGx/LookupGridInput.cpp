// The lookup grid's keys, typed search, mouse, wheel and window messages: each moves
// the list and, where the user picks a row, takes its key.
#include "grid/DBLookupGridsGx/LookupGridPrivate.h"

#include "grid/DBGridGx/GridDataLink.h"
#include "platform/controls/Messages.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>

namespace {
// The timer identifier for auto-scrolling while a drag is outside the client area. Dispatch
// handles the WM_TIMER messages that carry it.
constexpr win::UINT_PTR AutoScrollTimerId = 5;
// Milliseconds. A key typed longer than this after the previous one starts a new typed search.
constexpr win::DWORD SearchPause = 2000;
// The typed search stops growing at this many code points.
constexpr std::size_t SearchTextLimit = 32;
// The tick count of the last key a typed search took (one for all lookup grids).
win::DWORD LastSearchKeyTime = 0;
}  // namespace

// ---- keys ----

void TDBLookupGridGx::KeyDown(win::WORD& Key, TShiftState Shift) {
  // While the key may not change, every key goes to the base grid.
  if (!P->CanChangeKeyValue()) {
    TCustomDBGridGx::KeyDown(Key, Shift);
    return;
  }
  // Left and right step the list only when there is no horizontal scroll bar. With a bar they go
  // to the base grid and scroll the columns.
  const bool HorzBar =
      HandleAllocated() && (win::GetWindowLongPtr(Handle(), win::GWL_STYLE) & win::WS_HSCROLL) != 0;
  switch (Key) {
    case win::VK_PRIOR:
    case win::VK_NEXT:
    case win::VK_END:
    case win::VK_HOME:
    case win::VK_UP:
    case win::VK_DOWN: break;
    case win::VK_LEFT:
    case win::VK_RIGHT:
      if (!HorzBar) break;
      [[fallthrough]];
    default: TCustomDBGridGx::KeyDown(Key, Shift); return;
  }
  // The navigation keys step the list here. Key is set to 0 so the key counts as handled.
  P->StepByKey(Key);
  Key = 0;
}

void TDBLookupGridGx::TState::StepByKey(win::WORD Key) {
  // Any navigation key ends a typed search.
  FSearchText.clear();
  TDataSet* List = G.GridLink()->DataSet();
  int Step = 0;
  switch (Key) {
    // The page keys step one row less than the number of data rows. For example, with 10 rows Page
    // Up steps -9 and Page Down steps 9.
    case win::VK_PRIOR: Step = 1 - G.DataRowCount(); break;
    case win::VK_NEXT: Step = G.DataRowCount() - 1; break;
    case win::VK_LEFT:
    case win::VK_UP: Step = -1; break;
    case win::VK_RIGHT:
    case win::VK_DOWN: Step = 1; break;
    default: break;
  }
  const bool Upwards = Key == win::VK_UP || Key == win::VK_LEFT || Key == win::VK_PRIOR || Key == win::VK_HOME;
  // Moving up from the first record, or while the special row is selected, keeps the visible
  // special row selected and puts the list on its first record.
  if (Upwards && FSpecRow->Visible() && (List->Bof() || FSpecRow->Selected())) {
    SelectSpecRow();
    List->First();
    return;
  }
  // Moving down from the special row starts at the first record, and the step then applies.
  if (!Upwards && FSpecRow->Selected()) List->First();
  if (Key == win::VK_HOME) {
    List->First();
  } else if (Key == win::VK_END) {
    List->Last();
  } else {
    // Steps count from the key's row, not from the active record, so the list first moves to the
    // buffered key row. When the key is not buffered, KeyValueChanged runs and only Home and End
    // move the list.
    const int R = KeyRowIndex();
    if (R < 0) {
      G.KeyValueChanged();
      Step = 0;
    } else {
      List->MoveBy(R - G.GridLink()->ActiveRecord());
    }
    List->MoveBy(Step);
  }
  SelectCurrentKey();
}

void TDBLookupGridGx::KeyPress(TKeyChar& Key) {
  if (P->CanChangeKeyValue()) {
    P->SearchByKey(Key);
    return;
  }
  TCustomDBGridGx::KeyPress(Key);
}

void TDBLookupGridGx::TState::SearchByKey(TKeyChar Key) {
  if (!FListField || (FListField->FieldKind() != fkData && FListField->FieldKind() != fkInternalCalc) ||
      FListField->DataType() != ftString)
    return;
  // Backspace (8) and Escape (27) clear the typed search. Other control characters are ignored.
  if (Key == 8 || Key == 27) {
    FSearchText.clear();
    return;
  }
  if (Key < 32 || !CanChangeKeyValue()) return;
  const win::DWORD Now = win::GetTickCount();
  // Unsigned subtraction keeps working across a tick-count wraparound. Example: after "ab" at tick
  // 1000, a 'c' at tick 3500 is 2500 ms later, so the search restarts as "c".
  if (Now - LastSearchKeyTime > SearchPause) FSearchText.clear();
  LastSearchKeyTime = Now;
  if (Utf8Length(FSearchText) >= SearchTextLimit) return;
  std::string S = FSearchText;
  Utf8Append(S, Key);
  try {
    TDataSet* List = G.GridLink()->DataSet();
    // The text grows only when a partial, case-insensitive match is found. After a miss, the next
    // key is added to the previous text.
    if (List->Locate(FListField->FieldName(), Variant(S), TLocateOptions{loCaseInsensitive, loPartialKey})) {
      ChooseKeyValue(List->FieldValues(FKeyFields));
      FSearchText = S;
    }
  } catch (...) {
    FSearchText = S;
  }
}

// ---- mouse ----

bool TDBLookupGridGx::TState::OnRows(int X, int Y) {
  const TGridCoord Cell = G.MouseCoord(X, Y);
  // The special row is the last row of the title area.
  const bool OnSpecRow = FSpecRow->Visible() && Cell.X >= 0 && Cell.Y == G.TitleAreaRowCount() - 1;
  return OnSpecRow || G.DataCellBounds().Contains(Cell.X, Cell.Y);
}

void TDBLookupGridGx::DblClick() {
  // Double clicks over the rows are dropped. Only the one that MouseDown passes on with
  // FRowDblClick set reaches the base grid.
  if (!P->FRowDblClick && HandleAllocated()) {
    win::POINT Pos{};
    win::GetCursorPos(&Pos);
    Pos = ScreenToClient(Pos);
    if (P->OnRows(Pos.x, Pos.y)) return;
  }
  TCustomDBGridGx::DblClick();
}

void TDBLookupGridGx::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!P->OnRows(X, Y)) {
    TCustomDBGridGx::MouseDown(Button, Shift, X, Y);
    return;
  }
  // The OnMouseDown handler is called here, because the base MouseDown is skipped for clicks on
  // rows.
  if (OnMouseDown()) OnMouseDown()(this, Button, Shift, X, Y);
  if (Button != mbLeft) return;
  P->FSearchText.clear();
  // A grid that is not a popup takes the focus first, and ignores the click if the focus did not
  // arrive.
  if (!P->FIsPopup) {
    SetFocus();
    if (!P->FHasFocus) return;
  }
  if (!P->CanChangeKeyValue()) return;
  if (Shift.Contains(ssDouble)) {
    const int H = P->DataRowHeight();
    const int Top = P->TitleHeightT() + P->SpecRowHeightShown();
    // Example: with title 20, special row 18 and rows of 18, Y 80 gives (80-38)/18 = 2. The double
    // click counts only while the active record is 2.
    if (H > 0 && Y >= Top && (Y - Top) / H == GridLink()->ActiveRecord()) {
      P->FRowDblClick = true;
      auto reset = AtScopeExit([this] { P->FRowDblClick = false; });
      DblClick();
    }
    return;
  }
  // Tracking starts only while the mouse is captured. MouseMove and MouseUp then pick rows until
  // EndTracking.
  if (!MouseCapture()) return;
  P->FTracking = true;
  if (Y > P->TitleHeightT()) SelectRowAt(X, Y);
}

void TDBLookupGridGx::MouseMove(TShiftState Shift, int X, int Y) {
  if (!P->FTracking) {
    TCustomDBGridGx::MouseMove(Shift, X, Y);
    return;
  }
  SelectRowAt(X, Y);
  // The last Y is kept for the timer ticks, which bring no mouse position of their own.
  P->FLastMouseY = Y;
  AutoScrollStep(X, Y);
  if (OnMouseMove()) OnMouseMove()(this, Shift, X, Y);
}

void TDBLookupGridGx::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!P->FTracking) {
    TCustomDBGridGx::MouseUp(Button, Shift, X, Y);
    return;
  }
  P->EndTracking();
  if (Y > P->TitleHeightT()) SelectRowAt(X, Y);
  if (OnMouseUp()) OnMouseUp()(this, Button, Shift, X, Y);
}

void TDBLookupGridGx::TState::EndTracking() {
  StopAutoScroll();
  if (G.MouseCapture()) G.SetMouseCapture(false);
  FTracking = false;
}

void TDBLookupGridGx::SelectRowAt(int X, int Y) {
  const int T = P->TitleHeightT(), S = P->SpecRowHeightShown();
  // A point below the title and within the visible special row's height selects the special row.
  if (P->FSpecRow->Visible() && T < Y && Y <= T + S) {
    P->SelectSpecRow();
    return;
  }
  if (Y < T + S || !GridLink()->Active()) return;
  // Points below the client area are clamped to its last line, so dragging downwards picks the
  // lowest shown row.
  Y = std::min(Y, ClientHeight() - 1);
  const TGridCoord Cell = MouseCoord(X, Y);
  if (!DataCellBounds().Contains(Cell.X, Cell.Y)) return;
  const int Target = Cell.Y - TitleAreaRowCount();
  // Only rows that show a buffered record can be picked.
  if (Target < 0 || Target >= GridLink()->RecordCount()) return;
  // The list moves by the distance from the active record. For example, target 4 with active
  // record 1 moves 3.
  GridLink()->DataSet()->MoveBy(Target - GridLink()->ActiveRecord());
  P->SelectCurrentKey();
}

void TDBLookupGridGx::AutoScrollStep(int, int) {
  const int Y = P->FLastMouseY;
  int Direction = 0, Distance = 0;
  // The pointer above the client area scrolls up and below it scrolls down. Inside the area,
  // auto-scroll stops.
  if (Y < 0) {
    Direction = -1;
    Distance = -Y;
  } else if (Y >= ClientHeight()) {
    Direction = 1;
    Distance = Y - ClientHeight() + 1;
  } else {
    P->StopAutoScroll();
    return;
  }
  TDataSet* List = GridLink()->DataSet();
  if (!List) return;
  // Scrolling up at the first record selects the visible special row instead.
  if (Y < 0 && P->FSpecRow->Visible() && List->Bof()) P->SelectSpecRow();
  else if (List->MoveBy(Direction) != 0) P->SelectCurrentKey();
  // The further outside, the faster: 200 ms less 15 per pixel. For example, 10 pixels give 50 ms
  // and 14 or more give 0.
  P->StartAutoScroll(std::max(0, 200 - 15 * Distance));
}

void TDBLookupGridGx::TState::StartAutoScroll(int Interval) {
  // Each step re-arms the same timer identifier with the new interval.
  if (!G.HandleAllocated()) return;
  FLookupScrollInterval = Interval;
  win::SetTimer(G.Handle(), AutoScrollTimerId, static_cast<win::UINT>(Interval), nullptr);
}

void TDBLookupGridGx::TState::StopAutoScroll() {
  // -1 means no timer is running, so stopping twice does nothing.
  if (FLookupScrollInterval < 0) return;
  FLookupScrollInterval = -1;
  if (G.HandleAllocated()) win::KillTimer(G.Handle(), AutoScrollTimerId);
}

bool TDBLookupGridGx::DoMouseWheelDown(TShiftState, win::POINT) {
  TDataSet* List = GridLink()->DataSet();
  if (!List) return false;
  // Moves to the record one below the last buffered one. For example, active record 3 of 10 moves
  // 7.
  List->MoveBy(P->FListRecordCount - P->FListActiveRecord);
  return true;
}

bool TDBLookupGridGx::DoMouseWheelUp(TShiftState, win::POINT) {
  TDataSet* List = GridLink()->DataSet();
  if (!List) return false;
  // Moves to the record one above the first buffered one. For example, active record 3 moves -4.
  List->MoveBy(-P->FListActiveRecord - 1);
  return true;
}

// ---- messages ----

void TDBLookupGridGx::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case win::WM_SETFOCUS:
      P->FSearchText.clear();
      P->FHasFocus = true;
      TCustomDBGridGx::Dispatch(Message);
      Invalidate();
      return;
    case win::WM_KILLFOCUS:
      P->FHasFocus = false;
      TCustomDBGridGx::Dispatch(Message);
      Invalidate();
      return;
    // Arrow keys and characters come to the grid rather than to the dialog.
    case win::WM_GETDLGCODE: Message.Result = win::DLGC_WANTARROWS | win::DLGC_WANTCHARS; return;
    case win::WM_SIZE: P->WindowSized(Message); return;
    case win::WM_VSCROLL: P->VertScroll(Message); return;
    case win::WM_TIMER:
      // Ticks keep stepping while tracking. A tick that arrives after tracking has ended kills the
      // timer.
      if (Message.WParam == AutoScrollTimerId) {
        if (P->FTracking) AutoScrollStep(0, P->FLastMouseY);
        else P->StopAutoScroll();
        return;
      }
      break;
    case win::WM_SETCURSOR:
      if (P->FSpecRow->Visible() && HandleAllocated()) {
        // Inside this block, P is the local cursor point, not the state member.
        win::POINT P{};
        win::GetCursorPos(&P);
        P = ScreenToClient(P);
        // Over the special row no sizing cursor is offered.
        if (MouseCoord(P.x, P.y).Y == TitleAreaRowCount() - 1) return;
      }
      break;
    case CM_RECREATEWND:
      // While fitting is under way, re-creation requests are dropped.
      if (P->FFitGuard) return;
      break;
    default: break;
  }
  TCustomDBGridGx::Dispatch(Message);
}
