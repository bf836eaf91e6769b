// A child window's border drawn in its frame, outside in: a thick or dialog frame raised,
// a plain border in the window-frame colour, then a sunken client edge or static edge.
// A popup the display shows without a frame (no caption, no sizing frame) draws its own
// the same way; a top-level window with a caption or sizing frame has the display's.
#include <functional>

#include "platform/desktop/Headless.h"
#include "platform/desktop/Windows.h"
#include "tests/platform/graphics/gdi/GdiFixture.h"

using namespace gx;

namespace {

class WindowBorderPaintTest : public ::testing::Test {
protected:
  void SetUp() override {
    PlainWindowDesktop("GxBorders");
    top = CreateWindowExA(0, "GxBorders", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 50, 300, 200, nullptr,
                          nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    StopDrawRecording();
    ClearDrawRecording();
    headless::Reset();
  }
  // What the first painting of a 100 x 60 window with these styles drew in its frame.
  std::vector<DrawOp> FrameOf(HWND parent, DWORD style, DWORD ex) {
    headless::ProcessMessages();
    ClearDrawRecording();
    StartDrawRecording();
    HWND w = CreateWindowExA(ex, "GxBorders", "", style | WS_VISIBLE, 10, 10, 100, 60, parent, nullptr, nullptr,
                             nullptr);
    headless::ProcessMessages();
    StopDrawRecording();
    std::vector<DrawOp> out;
    for (const DrawOp& op : DrawRecording())
      if (op.window == w && (op.kind == DrawKind::Edge || op.kind == DrawKind::Frame)) out.push_back(op);
    return out;
  }
  HWND top = nullptr;
};

TEST_F(WindowBorderPaintTest, EachBorderStyleDrawsItsEdgesAroundTheClientArea) {
  struct Edge {
    DrawKind Kind;
    RECT Rect;
    UINT Type;  // DrawEdge's edge
  };
  struct Case {
    const char* Name;
    DWORD Style, Ex;
    std::vector<Edge> Edges;
  };
  const Case cases[] = {
      {"client edge", WS_CHILD, WS_EX_CLIENTEDGE, {{DrawKind::Edge, RECT{0, 0, 100, 60}, EDGE_SUNKEN}}},
      {"border", WS_CHILD | WS_BORDER, 0, {{DrawKind::Frame, RECT{0, 0, 100, 60}, 0}}},
      {"border and client edge",
       WS_CHILD | WS_BORDER,
       WS_EX_CLIENTEDGE,
       {{DrawKind::Frame, RECT{0, 0, 100, 60}, 0}, {DrawKind::Edge, RECT{1, 1, 99, 59}, EDGE_SUNKEN}}},
      {"static edge", WS_CHILD, WS_EX_STATICEDGE, {{DrawKind::Edge, RECT{0, 0, 100, 60}, BDR_SUNKENOUTER}}},
      {"thick frame and client edge",
       WS_CHILD | WS_THICKFRAME,
       WS_EX_CLIENTEDGE,
       {{DrawKind::Edge, RECT{0, 0, 100, 60}, EDGE_RAISED}, {DrawKind::Edge, RECT{4, 4, 96, 56}, EDGE_SUNKEN}}},
      {"none", WS_CHILD, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<DrawOp> ops = FrameOf(top, c.Style, c.Ex);
    ASSERT_EQ(ops.size(), c.Edges.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
      EXPECT_EQ(ops[i].kind, c.Edges[i].Kind);
      EXPECT_EQ(ops[i].rect, c.Edges[i].Rect);
      if (c.Edges[i].Kind == DrawKind::Edge) EXPECT_EQ(ops[i].type, c.Edges[i].Type);
      else EXPECT_EQ(ops[i].color, GetSysColor(COLOR_WINDOWFRAME));
    }
  }
  // Top-level: a bare popup draws its border, a captioned or sizable window leaves its frame
  // to the display.
  std::vector<DrawOp> popup = FrameOf(nullptr, WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE);
  ASSERT_EQ(popup.size(), 2u);
  EXPECT_EQ(popup[0].kind, DrawKind::Frame);
  EXPECT_EQ(popup[0].rect, (RECT{0, 0, 100, 60}));
  EXPECT_EQ(popup[1].rect, (RECT{1, 1, 99, 59}));
  EXPECT_EQ(popup[1].type, UINT(EDGE_SUNKEN));
  EXPECT_TRUE(FrameOf(nullptr, WS_POPUP | WS_CAPTION, WS_EX_CLIENTEDGE).empty());
  EXPECT_TRUE(FrameOf(nullptr, WS_POPUP | WS_THICKFRAME | WS_BORDER, 0).empty());
}

}  // namespace
