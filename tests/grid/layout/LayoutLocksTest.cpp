// The layout lock: requests inside a lock rebuild once at its end, the deferred layout
// leaves no lock behind and never keeps a message loop busy.
#include "tests/support/CellDrawing.h"
#include "tests/support/CountingGrid.h"
#include "tests/support/GridFixture.h"
#include "tests/support/RegistryHome.h"

#include <functional>

#include "grid/DBGridGx/LayoutRegistry.h"
#include "platform/data/Field.h"

namespace {

class LayoutLocksTest : public GridTest {
protected:
  // A windowed grid with nothing left in its queue and no rebuild counted yet.
  TCountingGrid* NewCountingGrid() {
    auto* Grid = new TCountingGrid(Form.get());
    Grid->SetParent(Form.get());
    Grid->HandleNeeded();
    Pump(Grid);
    Grid->Requests = 0;
    return Grid;
  }

  // Runs the grid's queued messages, at most Max of them, as a message loop would;
  // returns how many deferred layouts it met.
  static int Pump(TCustomDBGridGx* Grid, int Max = 50) {
    int Deferred = 0;
    win::MSG Msg;
    for (int I = 0; I < Max && win::PeekMessage(&Msg, Grid->Handle(), 0, 0, win::PM_REMOVE); ++I) {
      if (Msg.message == WM_DEFERREDLAYOUT_GX) ++Deferred;
      win::DispatchMessage(&Msg);
    }
    return Deferred;
  }

  static bool DeferredQueued(TCustomDBGridGx* Grid) {
    win::MSG Msg;
    return win::PeekMessage(&Msg, Grid->Handle(), WM_DEFERREDLAYOUT_GX, WM_DEFERREDLAYOUT_GX, win::PM_NOREMOVE);
  }

  // Whether a request rebuilds at once, which it does only when no lock is held.
  static bool Unlocked(TCountingGrid* Grid) {
    const int Before = Grid->Requests;
    Grid->RequestLayout();
    return Grid->Requests == Before + 1;
  }
};

// A batch of changes a caller makes lays the grid out once, at the end of the batch:
// nested updates of stored columns, a dataset's controls disabled twice over, and a
// restored layout (each column it makes locks the layout inside the restore's own lock).
TEST_F(LayoutLocksTest, ABatchOfChangesRebuildsOnceAtItsOutermostEnd) {
  struct Case {
    const char* Name;
    // Makes the changes and calls Inside before the batch's outermost end.
    std::function<void(TCountingGrid*, const std::function<void()>& Inside)> Batch;
  };
  const Case Cases[] = {
      {"stored columns' updates",
       [](TCountingGrid* Grid, const std::function<void()>& Inside) {
         TDBGridColumnsGx* Columns = Grid->Columns();
         Columns->AddColumn()->SetFieldName("A");
         Columns->AddColumn()->SetFieldName("B");
         Grid->Requests = 0;
         Columns->BeginUpdate();
         Columns->ColumnAt(0)->SetWidth(90);
         Columns->BeginUpdate();
         Columns->ColumnAt(1)->SetVisible(false);
         Columns->ColumnAt(0)->Title()->SetCaption("First");
         Columns->EndUpdate();
         Inside();
         Columns->EndUpdate();
       }},
      {"dataset controls disabled",
       [](TCountingGrid* Grid, const std::function<void()>& Inside) {
         TDataSet* DataSet = Grid->DataSource()->DataSet();
         DataSet->DisableControls();
         DataSet->FieldByName("A")->SetDisplayWidth(30);
         DataSet->DisableControls();
         DataSet->FieldByName("B")->SetVisible(false);
         DataSet->EnableControls();
         Inside();
         DataSet->EnableControls();
       }},
      {"restored layout",
       [](TCountingGrid* Grid, const std::function<void()>&) {
         TRegistryHome Home;
         Grid->SetFrozenCols(1);
         Grid->Columns()->AddColumn()->SetFieldName("A");
         Grid->Columns()->AddColumn()->SetFieldName("B");
         SaveGridLayout(Grid, "");
         Grid->Requests = 0;
         RestoreGridLayout(Grid, "");
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Form = std::make_unique<TForm>(nullptr);
    TCountingGrid* Grid = NewCountingGrid();
    Grid->SetDataSource(NewSource({"A", "B", "C"}, 3));
    Pump(Grid);
    Grid->Requests = 0;
    C.Batch(Grid, [&] { EXPECT_EQ(Grid->Requests, 0) << "held back by the batch"; });
    EXPECT_EQ(Grid->Requests, 1);
    EXPECT_TRUE(Unlocked(Grid));
  }
}

// A finished load rebuilds at once and asks for one more rebuild later.
TEST_F(LayoutLocksTest, DeferringReleasesOnlyTheCallersLock) {
  TCountingGrid* Grid = NewCountingGrid();
  // The later rebuild holds no lock and queues one message however often it is asked for.
  Grid->Loaded();
  Grid->Loaded();
  EXPECT_EQ(Grid->Requests, 2);
  EXPECT_EQ(Pump(Grid), 1);
  EXPECT_EQ(Grid->Requests, 3);
  EXPECT_TRUE(Unlocked(Grid));

  // An outer update lock survives the load's deferred unlock.
  Grid->Requests = 0;
  Grid->LockUpdates();
  Grid->Loaded();
  EXPECT_TRUE(DeferredQueued(Grid));
  Grid->RequestLayout();
  EXPECT_EQ(Grid->Requests, 0) << "the update lock holds";
  Grid->UnlockUpdates();
  EXPECT_TRUE(Unlocked(Grid));
}

// A lock held across a message loop (a modal box, a menu): the deferred layout is met
// once, the loop finds its queue empty, and the outermost unlock rebuilds.
TEST_F(LayoutLocksTest, ADeferredLayoutMeetingALockWaitsForTheUnlockInsteadOfRepostingItself) {
  TCountingGrid* Grid = NewCountingGrid();
  Grid->LockUpdates();
  Grid->Loaded();
  EXPECT_EQ(Pump(Grid), 1);
  EXPECT_FALSE(DeferredQueued(Grid));
  EXPECT_EQ(Grid->Requests, 0);
  Grid->UnlockUpdates();
  EXPECT_EQ(Grid->Requests, 1);
  EXPECT_EQ(Pump(Grid), 0);
  EXPECT_EQ(Grid->Requests, 1);
  EXPECT_TRUE(Unlocked(Grid));
}

TEST_F(LayoutLocksTest, ARebuildTakesEveryQueuedDeferredLayoutAndIgnoresThePopupMessageNumbers) {
  TCountingGrid* Grid = NewCountingGrid();
  win::PostMessage(Grid->Handle(), WM_DEFERREDLAYOUT_GX, 0, 0);
  win::PostMessage(Grid->Handle(), WM_DEFERREDLAYOUT_GX, 0, 0);
  Grid->RequestLayout();
  EXPECT_FALSE(DeferredQueued(Grid));
  // The library's popup messages (from WM_USER + 100) mean something else to a grid.
  Grid->Requests = 0;
  for (win::UINT Msg = win::WM_USER + 100; Msg <= win::WM_USER + 102; ++Msg) Grid->Perform(Msg, 0, 0);
  EXPECT_EQ(Grid->Requests, 0);
}

// A filtered peek also takes a pending WM_QUIT: the grid's queue handling leaves it for
// the loop that owns it, so "exit" still ends the program.
TEST_F(LayoutLocksTest, APendingQuitOutlivesTheGridsQueuedLayouts) {
  TCountingGrid* Grid = NewCountingGrid();
  win::PostMessage(Grid->Handle(), WM_DEFERREDLAYOUT_GX, 0, 0);
  win::PostQuitMessage(3);
  Grid->Loaded();  // its rebuild takes the queued layouts; the quit is no layout already queued
  int Layouts = 0, Quits = 0;
  win::MSG Msg;
  while (win::PeekMessage(&Msg, nullptr, 0, 0, win::PM_REMOVE)) {
    if (Msg.message == WM_DEFERREDLAYOUT_GX) ++Layouts;
    if (Msg.message == win::WM_QUIT && Msg.wParam == 3u) ++Quits;
  }
  EXPECT_EQ(Layouts, 1);
  EXPECT_EQ(Quits, 1);
}

}  // namespace

namespace {

// A grid whose rebuild fails part-way; what a paint drew when it failed.
class TFailingLayoutGrid : public TCountingGrid {
public:
  using TCountingGrid::TCountingGrid;
  bool Fail = false;
  std::vector<win::DrawOp> DrawnWhenFailing{win::DrawOp{}};
  void RecountRows() override {
    if (Fail) {
      DrawnWhenFailing = PaintAndRecord(Handle());
      throw EInvalidGridOperation("row count failed");
    }
    TCountingGrid::RecountRows();
  }
};

TEST_F(LayoutLocksTest, AFailedRebuildReachesTheCallerWithLocksAndPaintingRestored) {
  Form->SetBounds(10, 10, 400, 300);
  auto* Grid = new TFailingLayoutGrid(Form.get());
  Grid->SetParent(Form.get());
  Grid->SetBounds(0, 0, 300, 200);
  Form->Show();
  win::headless::ProcessMessages();
  Grid->Fail = true;
  Grid->LockUpdates();
  Grid->Loaded();
  Pump(Grid);
  EXPECT_THROW(Grid->UnlockUpdates(), EInvalidGridOperation) << "the pending layout runs at the last unlock";
  EXPECT_THROW(Grid->RequestLayout(), EInvalidGridOperation);
  EXPECT_TRUE(Grid->DrawnWhenFailing.empty()) << "nothing is drawn while the layout is rebuilt";
  EXPECT_FALSE(PaintAndRecord(Grid->Handle()).empty());
  Grid->Fail = false;
  EXPECT_TRUE(Unlocked(Grid));
}

}  // namespace
