// A window that lay over a sibling painted over the sibling's pixels there. When it moves,
// shrinks or hides, the sibling shows again where it was: the sibling repaints that part,
// frame included, with the windows inside it (which it clips), and no more.
#include <algorithm>

#include "tests/platform/desktop/Recorder.h"

using namespace win;
using namespace rec;

namespace {

RECT Bounds(const std::vector<RECT>& rects) {
  RECT b{0, 0, 0, 0};
  for (const RECT& r : rects) {
    if (b.right <= b.left || b.bottom <= b.top) {
      b = r;
      continue;
    }
    b = RECT{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
             std::max(b.bottom, r.bottom)};
  }
  return b;
}

class UncoveredSiblingRepaintTest : public DesktopTest {
protected:
  void SetUp() override {
    DesktopTest::SetUp();
    top = Top(50, 50, 300, 260, WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE);
    // Made first, so the windows made later lie above it.
    lower = Child(top, 0, 100, 300, 60, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL);
    inner = Child(lower, 10, 10, 50, 20, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    aside = Child(top, 0, 200, 300, 40, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    upper = Child(top, 0, 0, 300, 170, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    ShowScrollBar(lower, SB_HORZ, TRUE);
    headless::ProcessMessages();
    Log().clear();
  }
  std::vector<UINT> Repaints(HWND h) { return Messages(h, {WM_NCPAINT, WM_PAINT}); }
  HWND top = nullptr, lower = nullptr, inner = nullptr, aside = nullptr, upper = nullptr;
};

TEST_F(UncoveredSiblingRepaintTest, TheSiblingBelowRepaintsWhereTheWindowNoLongerIs) {
  RECT client;
  GetClientRect(lower, &client);
  ASSERT_LT(client.bottom, 60);  // the scroll bar takes the bottom of its 60 pixels
  struct Case {
    const char* Name;
    std::function<void()> Leave;
    RECT LowerUpdate, InnerUpdate;  // client coordinates
  };
  const Case cases[] = {
      // Rows 120 to 170 of the parent come free: the lower window's rows from 20 on.
      {"shrinks", [&] { SetWindowPos(upper, nullptr, 0, 0, 300, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
       RECT{0, 20, 300, client.bottom}, RECT{0, 10, 50, 20}},
      {"moves up", [&] { SetWindowPos(upper, nullptr, 0, -50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); },
       RECT{0, 20, 300, client.bottom}, RECT{0, 10, 50, 20}},
      {"hides", [&] { ShowWindow(upper, SW_HIDE); }, RECT{0, 0, 300, client.bottom}, RECT{0, 0, 50, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    c.Leave();
    EXPECT_EQ(Bounds(GetUpdateRects(lower)), c.LowerUpdate);
    EXPECT_EQ(Bounds(GetUpdateRects(inner)), c.InnerUpdate);
    EXPECT_TRUE(GetUpdateRects(aside).empty());
    headless::ProcessMessages();
    // The scroll bar lay under the window too.
    EXPECT_EQ(Repaints(lower), (std::vector<UINT>{WM_NCPAINT, WM_PAINT}));
    EXPECT_EQ(Repaints(inner), (std::vector<UINT>{WM_PAINT}));
    EXPECT_TRUE(Repaints(aside).empty());
    TearDown();
  }
}

TEST_F(UncoveredSiblingRepaintTest, AFrameAloneUncoveredRepaintsTheFrame) {
  // The window shrinks off the lower window's scroll bar only.
  SetWindowPos(upper, nullptr, 0, 0, 300, 155, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(lower, &client);
  ASSERT_LE(client.bottom, 55);
  EXPECT_TRUE(GetUpdateRects(lower).empty());
  headless::ProcessMessages();
  EXPECT_EQ(Repaints(lower), (std::vector<UINT>{WM_NCPAINT, WM_PAINT}));
  EXPECT_TRUE(Repaints(inner).empty());
}

}  // namespace
