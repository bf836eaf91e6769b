// Popup menus and hint windows show without a frame from the display: each draws its own
// one-pixel border in the window-frame colour around its client area, so it stands out
// from the grid lines or text under it.
#include "ControlsFixture.h"

#include "platform/controls/HintWindow.h"
#include "platform/controls/StdCtrls.h"
#include "platform/desktop/Input.h"

namespace {

using win::DrawKind;
using win::DrawOp;

// The frames drawn in Window's non-client area, as recorded.
std::vector<DrawOp> FramesOf(win::HWND Window) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : win::DrawRecording())
    if (op.window == Window && op.kind == DrawKind::Frame) out.push_back(op);
  return out;
}

// The one border a popup of this size should show: its whole window rectangle outlined.
void ExpectBorder(win::HWND Window, const std::vector<DrawOp>& Frames) {
  win::RECT r{};
  win::GetWindowRect(Window, &r);
  ASSERT_EQ(Frames.size(), 1u);
  EXPECT_EQ(Frames[0].rect, (win::RECT{0, 0, r.right - r.left, r.bottom - r.top}));
  EXPECT_EQ(Frames[0].color, win::GetSysColor(win::COLOR_WINDOWFRAME));
  // The client area lies inside it.
  win::POINT origin{0, 0};
  win::ClientToScreen(Window, &origin);
  EXPECT_EQ(origin.x - r.left, 1);
  EXPECT_EQ(origin.y - r.top, 1);
}

class PopupFrameTest : public HintFormTest {};

TEST_F(PopupFrameTest, AMenuDrawsItsBorderWhenItComesUp) {
  TPopupMenu menu(nullptr);
  for (const char* caption : {"打印表格", "-", "恢复表格格式"}) {
    auto* item = new TMenuItem(&menu);
    item->SetCaption(caption);
    menu.Items()->Add(item);
  }
  win::HWND shown = nullptr;
  std::vector<DrawOp> frames;
  win::ClearDrawRecording();
  win::StartDrawRecording();
  win::headless::SetIdleHandler([&] {
    if (!shown) {
      shown = win::GetCapture();
      frames = FramesOf(shown);
      ExpectBorder(shown, frames);
    }
    win::headless::PressKey(win::VK_ESCAPE);
    Wake();
  });
  menu.Popup(100, 100);
  win::StopDrawRecording();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(PopupFrameTest, AHintDrawsItsBorderWhenItComesUp) {
  auto* button = new TButton(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 80, 25);
  button->SetHint("打印设置");
  form->Show();
  win::POINT p = Center(button);
  win::input::MouseMove(p.x, p.y);
  Application->ProcessMessages();
  win::ClearDrawRecording();
  win::StartDrawRecording();
  win::headless::AdvanceClock(500);
  win::StopDrawRecording();
  THintWindow* hint = Application->HintWindow();
  ASSERT_TRUE(hint && hint->HandleAllocated() && win::IsWindowVisible(hint->Handle()));
  ExpectBorder(hint->Handle(), FramesOf(hint->Handle()));
}

}  // namespace
