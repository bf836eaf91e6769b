// The mouse, the wheel and the vertical bar of the lookup grid.
#include "tests/support/LookupFixture.h"

using win::headless::MouseButton;

TEST_F(LookupTest, ClickingARowTakesItsKey) {
  Open(20, 5, false, true);
  Grid->SetKeyValue(Variant(1));
  const win::POINT P = Screen(20, DataRowY(3));
  win::headless::Click(MouseButton::Left, P.x, P.y);
  // DataRowY counts data rows from zero, so row 3 shows the fourth record and a click there takes
  // key 4 and also focuses the grid.
  EXPECT_EQ(Key(), 4);
  EXPECT_TRUE(Grid->Focused());
  const win::POINT S = Screen(20, SpecRowY());
  win::headless::Click(MouseButton::Left, S.x, S.y);
  // Clicking the special row takes key 0 and marks that row selected.
  EXPECT_EQ(Key(), 0);
  EXPECT_TRUE(Grid->SpecRow()->Selected());
}

TEST_F(LookupTest, ClickBelowTheLastRecordChangesNothing) {
  Open(3, 5);
  Grid->SetKeyValue(Variant(2));
  const win::POINT P = Screen(20, DataRowY(4));
  win::headless::Click(MouseButton::Left, P.x, P.y);
  // Row 4 lies past the last record, so neither the key nor the current record moves from 2.
  EXPECT_EQ(Key(), 2);
  EXPECT_EQ(CurrentId(), 2);
}

TEST_F(LookupTest, DraggingBelowTheGridStepsOnTheClock) {
  Open(20, 5);
  Grid->SetKeyValue(Variant(1));
  const win::POINT Down = Screen(20, DataRowY(4));
  win::headless::MouseDown(MouseButton::Left, Down.x, Down.y);
  // Pressing on data row 4 takes key 5 before any drag starts.
  ASSERT_EQ(Key(), 5);
  const win::POINT Below = Screen(20, Grid->ClientHeight() + 9);
  win::headless::MouseMove(Below.x, Below.y);
  // 9 pixels below the grid, the first step happens on the move itself and the rest wait for a 50
  // ms timer.
  EXPECT_EQ(Key(), 6);  // one record at once
  win::headless::AdvanceClock(49);
  EXPECT_EQ(Key(), 6);
  // Together with the 49 ms before, this makes the full 50 ms, so key 6 becomes 7.
  win::headless::AdvanceClock(1);
  EXPECT_EQ(Key(), 7);
  win::headless::AdvanceClock(100);
  // 100 ms more at 50 ms a step gives two steps, so key 7 becomes 9.
  EXPECT_EQ(Key(), 9);
  const win::POINT Far = Screen(20, Grid->ClientHeight() + 13);
  win::headless::MouseMove(Far.x, Far.y);
  // Further away it steps as fast as timers go.
  const int AtFar = Key();
  win::headless::AdvanceClock(10);
  EXPECT_EQ(Key(), AtFar + 1);
  win::headless::MouseUp(MouseButton::Left, Far.x, Far.y);
  const int Reached = Key();
  // After the release the timer is gone, so 500 ms move the key no further.
  win::headless::AdvanceClock(500);
  EXPECT_EQ(Key(), Reached);
}

TEST_F(LookupTest, DraggingAboveTheFirstRecordReachesTheSpecialRow) {
  Open(20, 5, false, true);
  Grid->SetKeyValue(Variant(2));
  // The list moves to its first record, and processing messages lets the grid show it, so row 1
  // shows the keyed record 2.
  List->First();
  win::headless::ProcessMessages();
  const win::POINT Down = Screen(20, DataRowY(1));
  win::headless::MouseDown(MouseButton::Left, Down.x, Down.y);
  const win::POINT Above = Screen(20, -5);
  win::headless::MouseMove(Above.x, Above.y);
  // 5 pixels above the grid, 400 ms of steps carry the key up past record 1 to the special row.
  win::headless::AdvanceClock(400);
  win::headless::MouseUp(MouseButton::Left, Above.x, Above.y);
  EXPECT_TRUE(Grid->SpecRow()->Selected());
  EXPECT_EQ(Key(), 0);
}

TEST_F(LookupTest, WheelAndBarMoveTheListButNotTheKey) {
  Open(40, 5);
  Grid->SetKeyValue(Variant(2));
  const win::POINT P = Screen(20, DataRowY(1));
  // -120 is one wheel notch towards the end, which moves the current record beyond the five shown
  // but keeps key 2.
  win::headless::MouseWheel(-120, P.x, P.y);
  EXPECT_GT(CurrentId(), 5);
  EXPECT_EQ(Key(), 2);
  // The codes run in this order so each one still has room to move: after SB_BOTTOM both upward
  // codes can go back.
  for (int Code : {win::SB_LINEDOWN, win::SB_PAGEDOWN, win::SB_BOTTOM, win::SB_LINEUP, win::SB_PAGEUP}) {
    const int Before = CurrentId();
    win::SendMessage(Grid->Handle(), win::WM_VSCROLL, static_cast<win::WPARAM>(Code), 0);
    EXPECT_NE(CurrentId(), Before) << Code;
    EXPECT_EQ(Key(), 2) << Code;
  }
  // SB_TOP goes back to record 1 and the key still stays 2.
  win::SendMessage(Grid->Handle(), win::WM_VSCROLL, win::SB_TOP, 0);
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_EQ(Key(), 2);
}

TEST_F(LookupTest, DoubleClickFiresOnlyOnTheActiveRecordsRow) {
  Open(20, 5, false, true);
  int Fired = 0;
  Grid->SetOnDblClick([&](TObject*) { ++Fired; });
  // Rows count below the special row: the double-clicked row is the active record's.
  const win::POINT P = Screen(20, DataRowY(2));
  win::headless::DoubleClick(MouseButton::Left, P.x, P.y);
  EXPECT_EQ(Fired, 1);
  // The list moves away between the two presses: the row no longer shows the active record.
  Grid->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { List->First(); });
  // 1000 ms keep the next presses from joining the clicks before them.
  win::headless::AdvanceClock(1000);
  const win::POINT Q = Screen(20, DataRowY(3));
  win::headless::DoubleClick(MouseButton::Left, Q.x, Q.y);
  EXPECT_EQ(Fired, 1);
}
