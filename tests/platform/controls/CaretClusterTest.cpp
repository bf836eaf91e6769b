// The caret of an edit and of a memo steps over a cluster (joined emoji, an emoji with a
// skin tone, a letter with its accent, a flag) as over one character, deletes it whole,
// and stands where the text drawn puts the cluster's edge.
#include "ControlsFixture.h"

#include "platform/controls/StdCtrls.h"
#include "platform/rtl/Utf8.h"

#include <string>
#include <vector>

namespace {

namespace hl = win::headless;

// a, a family, b, a thumb with a skin tone, e with an acute accent, a flag: 13 characters.
const std::string Text = "a\U0001F468\u200D\U0001F469\u200D\U0001F467b\U0001F44D\U0001F3FDe\u0301\U0001F1EB\U0001F1F7";
const std::vector<int> Stops = {0, 1, 6, 7, 9, 11, 13};

int TextWidth(TCustomEdit* E, const std::string& S) {
  win::HDC dc = win::GetDC(nullptr);
  win::HGDIOBJ old = win::SelectObject(dc, E->Font()->Handle());
  win::SIZE sz{};
  win::GetTextExtentPoint32(dc, S.c_str(), static_cast<int>(S.size()), &sz);
  win::SelectObject(dc, old);
  win::ReleaseDC(nullptr, dc);
  return sz.cx;
}

int CaretX() {
  win::POINT p{};
  win::GetCaretPos(&p);
  return p.x;
}

TEST_F(FormTest, CaretStepsOverAndDeletesClustersWhole) {
  for (bool Multi : {false, true}) {
    SCOPED_TRACE(Multi ? "memo" : "edit");
    TCustomEdit* E = Multi ? static_cast<TCustomEdit*>(new TMemo(form)) : new TEdit(form);
    E->SetParent(form);
    E->SetBounds(0, 0, 300, 60);
    E->SetText(Text);
    E->SetFocus();
    hl::PressKey(win::VK_HOME);
    const int home = CaretX();
    std::vector<int> right{E->SelStart()};
    for (std::size_t k = 1; k < Stops.size(); ++k) {
      hl::PressKey(win::VK_RIGHT);
      right.push_back(E->SelStart());
      std::size_t bytes = 0;
      for (int c = 0; c < E->SelStart(); ++c) bytes = Utf8NextChar(Text, bytes);
      EXPECT_EQ(CaretX() - home, TextWidth(E, Text.substr(0, bytes))) << "at " << E->SelStart();
    }
    EXPECT_EQ(right, Stops);
    std::vector<int> left{E->SelStart()};
    for (std::size_t k = 1; k < Stops.size(); ++k) {
      hl::PressKey(win::VK_LEFT);
      left.insert(left.begin(), E->SelStart());
    }
    EXPECT_EQ(left, Stops);
    // Delete takes "a", then the family; backspace at the end takes the flag.
    hl::PressKey(win::VK_DELETE);
    hl::PressKey(win::VK_DELETE);
    hl::PressKey(win::VK_END);
    hl::PressKey(win::VK_BACK);
    EXPECT_EQ(E->Text(), "b\U0001F44D\U0001F3FDe\u0301");
    delete E;
  }
}

}  // namespace
