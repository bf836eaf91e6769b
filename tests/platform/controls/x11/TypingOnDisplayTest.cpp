// Keys typed into a window on a real display reach the focused edit as text, through the
// input method the back end opens when a window first takes the focus or a key.
#include "platform/controls/StdCtrls.h"
#include "tests/platform/controls/x11/OnDisplay.h"

#include <X11/keysym.h>

namespace {
using namespace win;
// X's ShiftMask (X.h is not included beside the components' headers).
constexpr unsigned ShiftHeld = 1u << 0;

class TypingOnDisplayTest : public FormOnDisplayTest {};

TEST_F(TypingOnDisplayTest, KeysTypedIntoTheFormReachTheFocusedEditAsText) {
  form = new TForm(nullptr);
  form->SetCaption("Typing");
  form->SetBounds(40, 40, 300, 120);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 200, 24);
  form->Show();
  edit->SetFocus();
  unsigned long x = 0;
  ASSERT_TRUE(PumpUntil([&] { return (x = other_client::FindViewable(*FOther, "Typing")) != 0; }));
  // Shift gives the capital; a key without a character types nothing.
  other_client::Key(*FOther, x, XK_h, ShiftHeld);
  other_client::Key(*FOther, x, XK_i);
  other_client::Key(*FOther, x, XK_F5);
  other_client::Key(*FOther, x, XK_exclam, ShiftHeld);
  EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "Hi!"; })) << edit->Text();
}

}  // namespace
