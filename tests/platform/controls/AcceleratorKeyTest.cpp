// Accelerators marked with '&' in captions: a label draws the marked character underlined
// ("&&" shows one '&') and its Alt key focuses the label's FocusControl; a group box's
// focuses its first control, a button's clicks it. A label with ShowAccelChar off shows
// its caption as it stands and takes no key.
#include "ControlsFixture.h"

#include "platform/controls/StdCtrls.h"

#include <functional>
#include <string>

namespace {

using win::DrawKind;
using win::DrawOp;

// Builds labels and edits on the fixture's form to test '&' accelerators in drawing and in key
// handling.
class AcceleratorKeyTest : public FormTest {
protected:
  // Focus may be null; the label then has no control for its key to focus.
  TLabel* MakeLabel(TWinControl* Parent, const char* Caption, TWinControl* Focus, int Top) {
    auto* l = new TLabel(form);
    l->SetParent(Parent);
    l->SetBounds(8, Top, 60, 16);
    l->SetCaption(Caption);
    l->SetFocusControl(Focus);
    return l;
  }
  TEdit* MakeEdit(TWinControl* Parent, int Top) {
    auto* e = new TEdit(form);
    e->SetParent(Parent);
    e->SetBounds(80, Top, 60, 20);
    return e;
  }
  // The text operations a label's painting recorded.
  static std::vector<DrawOp> TextsOf(TLabel* l) {
    // Clearing before recording leaves only this one repaint's operations, of which just the text
    // ones are kept.
    win::ClearDrawRecording();
    win::StartDrawRecording();
    l->Repaint();
    win::StopDrawRecording();
    std::vector<DrawOp> out;
    for (const DrawOp& op : win::DrawRecording())
      if (op.kind == DrawKind::Text) out.push_back(op);
    return out;
  }
};

TEST_F(AcceleratorKeyTest, TheMarkedCharacterIsDrawnUnderlined) {
  struct Case {
    const char* Caption;
    bool ShowAccelChar;
    const char* Shown;
    int Underlined;  // byte offset in Shown, -1: none
  };
  // Offsets are in UTF-8 bytes: "下" takes 3, "(" is byte 3, so B is 4; in "Salt & pepper" the 'p'
  // after "Salt & " is byte 7. A lone trailing '&' is dropped and marks nothing.
  const Case cases[] = {
      {"下(&B)", true, "下(B)", 4},
      {"下(&B)", false, "下(&B)", -1},
      {"Salt && &pepper", true, "Salt & pepper", 7},
      {"A&&B", true, "A&B", -1},
      {"trailing&", true, "trailing", -1},
  };
  TLabel* l = MakeLabel(form, "", nullptr, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    l->SetCaption(c.Caption);
    l->SetShowAccelChar(c.ShowAccelChar);
    std::vector<DrawOp> texts = TextsOf(l);
    // A label's caption must come out as exactly one text operation per repaint.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.Shown);
    EXPECT_EQ(texts[0].prefixChar, c.Underlined);
  }
  // An auto-sized label is as wide as the caption it shows.
  l->SetCaption("下(&B)");
  l->SetShowAccelChar(true);
  // With the mark hidden, "下(B)" is shown, one character shorter than "下(&B)", so the width must
  // grow once the '&' is shown as it stands.
  const int withMark = l->Width();
  l->SetShowAccelChar(false);
  EXPECT_LT(withMark, l->Width());
}

TEST_F(AcceleratorKeyTest, AltAndTheMarkedLetterActs) {
  auto* group = new TGroupBox(form);
  group->SetParent(form);
  group->SetBounds(8, 8, 200, 90);
  group->SetCaption("页边距(&M)");
  TEdit* top = MakeEdit(group, 20);
  TEdit* bottom = MakeEdit(group, 50);
  MakeLabel(group, "上(&T)", top, 24);
  MakeLabel(group, "下(&B)", bottom, 54);
  TEdit* other = MakeEdit(form, 120);
  TEdit* target = MakeEdit(form, 150);
  MakeLabel(form, "&Xray", target, 120)->SetShowAccelChar(false);
  MakeLabel(form, "&Yak", target, 140)->SetEnabled(false);
  TEdit* disabled = MakeEdit(form, 180);
  disabled->SetEnabled(false);
  MakeLabel(form, "&Zed", disabled, 180);
  auto* ok = new TButton(form);
  ok->SetParent(form);
  ok->SetBounds(250, 250, 75, 25);
  ok->SetCaption("确定(&O)");
  int clicks = 0;
  ok->SetOnClick([&](TObject*) { ++clicks; });
  // Lets the controls get their windows before any key is pressed.
  win::headless::ProcessMessages();

  struct Case {
    const char* Name;
    win::UINT Modifiers;
    win::UINT Key;
    TWinControl* Focused;  // after the key
    int Clicks;
  };
  // Where nothing should act, the focus stays on other, where each case starts.
  const Case cases[] = {
      {"a label's letter focuses its control", win::MOD_ALT, 'B', bottom, 0},
      {"in either case", win::MOD_ALT | win::MOD_SHIFT, 'T', top, 0},
      {"a group box's letter focuses its first control", win::MOD_ALT, 'M', top, 0},
      {"a button's letter clicks it", win::MOD_ALT, 'O', other, 1},
      {"not shown as an accelerator", win::MOD_ALT, 'X', other, 0},
      {"a disabled label", win::MOD_ALT, 'Y', other, 0},
      {"a control that cannot take the focus", win::MOD_ALT, 'Z', other, 0},
      {"no caption marks it", win::MOD_ALT, 'Q', other, 0},
      {"without Alt the letter is typed", 0, 'B', other, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from the same state: focus on other, its text empty, no clicks counted.
    other->SetFocus();
    other->SetTextProp("");
    clicks = 0;
    win::headless::PressKeys(c.Modifiers, c.Key);
    win::headless::ProcessMessages();
    EXPECT_EQ(Screen->ActiveControl(), c.Focused);
    EXPECT_EQ(clicks, c.Clicks);
    // With a modifier nothing is typed; without Alt the key reaches other as the lowercase letter
    // "b".
    EXPECT_EQ(other->TextProp(), c.Modifiers ? "" : "b");
  }
}

}  // namespace
