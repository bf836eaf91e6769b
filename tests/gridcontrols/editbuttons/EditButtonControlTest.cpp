// The button control: pressed halves, auto-repeat on the manual clock, clicks, holding down.
#include <gtest/gtest.h>

#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "platform/controls/Forms.h"
#include "platform/desktop/Headless.h"
#include "platform/graphics/DrawRecord.h"

namespace {

// Re-exposes the button's protected mouse and paint handlers so the tests can call them directly
// instead of sending window messages.
class TestButton : public TEditButtonControlGx {
  VANTREL_CLASS(TestButton, TEditButtonControlGx)
public:
  using TEditButtonControlGx::TEditButtonControlGx;
  using TEditButtonControlGx::MouseDown;
  using TEditButtonControlGx::MouseMove;
  using TEditButtonControlGx::MouseUp;
  using TEditButtonControlGx::Paint;
};

class EditButtonControlTest : public ::testing::Test {
protected:
  // Each test starts from a reset headless desktop with a shown form holding one 15 x 17 button,
  // whose clicks are counted in Clicks.
  void SetUp() override {
    win::headless::Reset();
    Form = new TForm(nullptr);
    Button = new TestButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(0, 0, 15, 17);
    Button->SetOnClick([this](TObject*) { ++Clicks; });
    Form->Show();
  }
  // The button is created with the form as owner, so deleting the form is the only cleanup. The
  // desktop is reset again so no timers or state reach the next test.
  void TearDown() override {
    delete Form;
    win::headless::Reset();
  }
  // Presses at column 5 with the left button held, so only the row decides which part is hit.
  void Press(int Y) { Button->MouseDown(mbLeft, TShiftState{ssLeft}, 5, Y); }
  void Release(int Y) { Button->MouseUp(mbLeft, TShiftState{}, 5, Y); }
  // Counts the owner's down notifications; Decide sets AutoRepeat for each one.
  void CountDowns(std::function<void(bool& AutoRepeat)> Decide = nullptr) {
    // Downs keeps the Top flag of each notification in order. When Decide is empty, AutoRepeat
    // keeps whatever value the button passed in.
    Button->SetOnDown([this, Decide](TObject*, bool Top, bool& AutoRepeat, bool&) {
      Downs.push_back(Top);
      if (Decide) Decide(AutoRepeat);
    });
  }
  // The part the button shows pressed, read from the faces its painting draws anew:
  // 0 none, 1 the whole button or the upper half, 2 the lower half.
  int PaintedPart() {
    // Without the cache reset, Paint could copy a face cached by an earlier call. No FrameControl
    // or Edge op would then be recorded, and the part would read as 0.
    ResetButtonBitmapCache();
    win::ClearDrawRecording();
    win::StartDrawRecording();
    Button->Paint();
    win::StopDrawRecording();
    int Part = 0;
    for (const win::DrawOp& Op : win::RecordedOps(win::DrawKind::FrameControl))
      if (Op.flags & win::DFCS_PUSHED) Part = (Op.flags & 0xFF) == win::DFCS_SCROLLDOWN ? 2 : 1;
    // A sunken edge is also read as a press of the whole button.
    for (const win::DrawOp& Op : win::RecordedOps(win::DrawKind::Edge))
      if (Op.type == win::EDGE_SUNKEN) Part = 1;
    win::ClearDrawRecording();
    return Part;
  }
  TForm* Form = nullptr;
  TestButton* Button = nullptr;
  int Clicks = 0;
  std::vector<bool> Downs;
};

// With h = Height / 2, a 17-high up/down button presses the upper half on rows 0 to 7. Rows 8 and
// 9 press nothing, and rows 10 to 16 press the lower half. At height 16, row 8 presses nothing and
// row 9 already belongs to the lower half. The other styles press the whole button on any row.
TEST_F(EditButtonControlTest, PressedPartFollowsTheRow) {
  const struct {
    TEditButtonStyleGx Style;
    int Height, Y, Part;
  } cases[] = {
      {ebsUpDownGx, 17, 0, 1},  {ebsUpDownGx, 17, 7, 1},  {ebsUpDownGx, 17, 8, 0},   // h = 8: the middle line
      {ebsUpDownGx, 17, 9, 0},  {ebsUpDownGx, 17, 10, 2}, {ebsUpDownGx, 17, 16, 2},  // row Height - h presses nothing
      {ebsUpDownGx, 16, 7, 1},  {ebsUpDownGx, 16, 8, 0},  {ebsUpDownGx, 16, 9, 2},
      {ebsDropDownGx, 17, 8, 1}, {ebsEllipsisGx, 17, 16, 1}, {ebsPlusGx, 17, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.Style << " height " << c.Height << " row " << c.Y);
    Button->SetStyle(c.Style);
    Button->SetBounds(0, 0, 15, c.Height);
    Press(c.Y);
    EXPECT_EQ(PaintedPart(), c.Part);
    Release(c.Y);
    EXPECT_EQ(PaintedPart(), 0);
  }
}

TEST_F(EditButtonControlTest, AutoRepeatOnTheManualClock) {
  const struct {
    const char* Name;
    TEditButtonStyleGx Style;
    int Decision;  // -1 leave AutoRepeat, 0 set False, 1 set True
    std::vector<int> DownsAt;  // notifications counted after 0, 399, 400, 499, 500, 600 ms
  } cases[] = {
      {"up/down repeats by itself", ebsUpDownGx, -1, {1, 1, 2, 2, 3, 4}},
      {"drop-down does not repeat", ebsDropDownGx, -1, {1, 1, 1, 1, 1, 1}},
      {"a handler makes an ellipsis repeat", ebsEllipsisGx, 1, {1, 1, 2, 2, 3, 4}},
      {"a handler refusing stops at once", ebsUpDownGx, 0, {1, 1, 1, 1, 1, 1}},
  };
  // These are clock steps, not times. Added up they give 0, 399, 400, 499, 500 and 600 ms. When
  // repeating, a down arrives at the press, the first repeat at 400 ms, and one more every 100 ms
  // after that.
  const int Steps[] = {0, 399, 1, 99, 1, 100};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Downs.clear();
    Button->SetStyle(c.Style);
    CountDowns([&](bool& AutoRepeat) {
      if (c.Decision >= 0) AutoRepeat = c.Decision == 1;
    });
    // Row 2 lies in the upper half of the 17-high button.
    Press(2);
    for (int I = 0; I < 6; ++I) {
      win::headless::AdvanceClock(Steps[I]);
      EXPECT_EQ(static_cast<int>(Downs.size()), c.DownsAt[I]) << "step " << I;
    }
    Release(2);
    const std::size_t AtRelease = Downs.size();
    win::headless::AdvanceClock(1000);
    EXPECT_EQ(Downs.size(), AtRelease);  // releasing stops the repetition
  }
}

TEST_F(EditButtonControlTest, HandlerStopsRepeatingAtTheNextTick) {
  int Allowed = 2;
  // Allowed-- > 0 gives true, then true, then false. So there is the press, then a repeat at 400
  // ms, then one at 500 ms. The third call refuses, and no further downs come even after another
  // second.
  CountDowns([&](bool& AutoRepeat) { AutoRepeat = Allowed-- > 0; });
  Button->SetStyle(ebsUpDownGx);
  // Row 12 lies in the lower half, so the first notification reports Top as false.
  Press(12);
  EXPECT_EQ(Downs, std::vector<bool>{false});  // the lower half
  win::headless::AdvanceClock(400);
  win::headless::AdvanceClock(100);
  EXPECT_EQ(Downs.size(), 3u);
  win::headless::AdvanceClock(1000);
  EXPECT_EQ(Downs.size(), 3u);
  Release(12);
}

TEST_F(EditButtonControlTest, SlidingIntoTheOtherHalfReleasesWithoutClick) {
  Button->SetStyle(ebsUpDownGx);
  Press(12);
  EXPECT_EQ(PaintedPart(), 2);
  // Row 3 is in the upper half. Sliding there with the button still held lets the lower half up,
  // and the later release does not count as a click.
  Button->MouseMove(TShiftState{ssLeft}, 5, 3);
  EXPECT_EQ(PaintedPart(), 0);  // let up
  Release(3);
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(PaintedPart(), 0);

  // Staying in the half clicks.
  Press(3);
  // A move that stays inside the pressed half keeps it pressed, so the release clicks.
  Button->MouseMove(TShiftState{ssLeft}, 6, 4);
  Release(4);
  EXPECT_EQ(Clicks, 1);
}

TEST_F(EditButtonControlTest, HoldDown) {
  // Holding down sets Down, puts the button in group 1 and forbids all-up. Releasing the hold
  // returns group 0 and allows all-up again.
  Button->HoldDown(true);
  EXPECT_TRUE(Button->Down());
  EXPECT_EQ(Button->GroupIndex(), 1);
  EXPECT_FALSE(Button->AllowAllUp());
  EXPECT_EQ(PaintedPart(), 1);
  // A click while held leaves it held; moving the mouse off and back does not let it up.
  Press(3);
  // Column 50 lies outside the 15-wide button, yet the held button stays painted pressed.
  Button->MouseMove(TShiftState{ssLeft}, 50, 3);
  EXPECT_EQ(PaintedPart(), 1);
  Release(3);
  EXPECT_TRUE(Button->Down());
  Button->HoldDown(false);
  EXPECT_FALSE(Button->Down());
  EXPECT_EQ(Button->GroupIndex(), 0);
  EXPECT_TRUE(Button->AllowAllUp());
  EXPECT_EQ(PaintedPart(), 0);
}

TEST_F(EditButtonControlTest, FlatGlyphButtonRing) {
  // The form's colour is set to clWindow, so the inactive frame can be compared with it as the
  // parent's colour.
  Form->SetColor(clWindow);
  Button->SetStyle(ebsGlyphGx);
  Button->SetFlat(true);
  const struct {
    const char* Name;
    bool Active, Held;
    bool Frame;
    win::UINT Edge;
  } cases[] = {
      {"not active: frame in the parent's colour", false, false, true, 0},
      {"active: raised ring", true, false, false, win::BDR_RAISEDINNER},
      {"active and held down: sunken ring", true, true, false, win::BDR_SUNKENOUTER},
  };
  win::StartDrawRecording();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Button->SetActive(c.Active);
    Button->HoldDown(c.Held);
    win::ClearDrawRecording();
    Button->Paint();
    const auto Frames = win::RecordedOps(win::DrawKind::Frame);
    const auto Edges = win::RecordedOps(win::DrawKind::Edge);
    if (c.Frame) {
      ASSERT_FALSE(Frames.empty());
      // The last frame spans the whole button width, so the inactive frame surrounds the entire
      // button.
      EXPECT_EQ(Frames.back().color, ColorToRGB(clWindow));
      EXPECT_EQ(Frames.back().rect.right - Frames.back().rect.left, Button->Width());
    } else {
      ASSERT_FALSE(Edges.empty());
      EXPECT_EQ(Edges.back().type, c.Edge);
    }
  }
  win::StopDrawRecording();
  win::ClearDrawRecording();
}

}  // namespace
