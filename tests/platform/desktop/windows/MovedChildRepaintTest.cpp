// Child windows draw into their top-level window's image and nothing copies their pixels:
// a child that moves repaints with everything inside it, and a window whose size changes
// repaints its frame (the scroll bars sit at its new edges). A top-level window's image
// moves with it, so moving it leaves its children alone.
#include "tests/platform/desktop/Recorder.h"

using namespace win;
using namespace rec;

namespace {

class MovedChildRepaintTest : public DesktopTest {
protected:
  void SetUp() override {
    DesktopTest::SetUp();
    top = Top(50, 50, 300, 200, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE);
    panel = Child(top, 0, 120, 280, 60, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    pane = Child(panel, 2, 2, 276, 56, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    headless::ProcessMessages();
    Log().clear();
  }
  std::vector<UINT> Repaints(HWND h) { return Messages(h, {WM_NCPAINT, WM_PAINT}); }
  HWND top = nullptr, panel = nullptr, pane = nullptr;
};

TEST_F(MovedChildRepaintTest, AMovedChildRepaintsTheWindowsInsideIt) {
  SetWindowPos(panel, nullptr, 0, 60, 280, 60, SWP_NOZORDER | SWP_NOACTIVATE);
  headless::ProcessMessages();
  EXPECT_EQ(Repaints(pane), (std::vector<UINT>{WM_NCPAINT, WM_PAINT}));
}

TEST_F(MovedChildRepaintTest, ASizedWindowRepaintsItsFrame) {
  SetWindowPos(pane, nullptr, 0, 0, 200, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  headless::ProcessMessages();
  EXPECT_EQ(Messages(pane, {WM_NCPAINT}).size(), 1u);
}

TEST_F(MovedChildRepaintTest, MovingTheTopLevelWindowLeavesItsChildrenAlone) {
  SetWindowPos(top, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  headless::ProcessMessages();
  EXPECT_TRUE(Repaints(panel).empty());
  EXPECT_TRUE(Repaints(pane).empty());
}

}  // namespace
