// A long line in a single-line edit: what the edit keeps of it between changes (how many
// characters it has, where they start, how wide they show) follows every kind of change,
// undo included, and a click lands on the character boundary nearest to the pointer.
#include "ControlsFixture.h"

#include "platform/controls/MaskUtils.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/Utf8.h"

#include <functional>

namespace {

namespace hl = win::headless;

struct TLineEdit : TEdit {
  using TEdit::TEdit;
  using TCustomEdit::CharOffsets;
  using TCustomEdit::ShownExtent;
};

class EditLongLineTest : public FormTest {
protected:
  void SetUp() override {
    FormTest::SetUp();
    edit = new TLineEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 120, 21);
    edit->SetFocus();
  }
  // Words, Chinese characters, accented letters and Odd (a stray byte, say), some
  // thousands of characters of them.
  static std::string LongLine(const char* Word, const char* Odd) {
    std::string s;
    for (int i = 0; i < 700; ++i) s += i % 5 == 0 ? "中文" : i % 7 == 0 ? Odd : i % 3 == 0 ? "é" : Word;
    return s;
  }
  void Select(std::size_t From, std::size_t To) {
    edit->Perform(win::EM_SETSEL, static_cast<win::WPARAM>(From), static_cast<win::LPARAM>(To));
  }
  // The character count, the places of characters and their offsets as the edit gives them
  // against a fresh walk over its text (or over the password characters shown for it).
  void ExpectInStep(const std::string& Shown) {
    const std::string text = edit->Text();
    const std::size_t n = Utf8Length(text);
    EXPECT_EQ(static_cast<std::size_t>(edit->Perform(win::EM_LINELENGTH, 0, 0)), n);
    for (std::size_t k : {std::size_t{0}, std::size_t{700}, std::size_t{1030}, n / 2, n - 2}) {
      Select(k, k + 2);
      const std::size_t from = Utf8CharToByteIndex(text, k), to = Utf8CharToByteIndex(text, k + 2);
      EXPECT_EQ(edit->SelText(), text.substr(from, to - from)) << k;
    }
    const std::vector<int> offsets = edit->CharOffsets(Utf8Chars(Shown));
    ASSERT_EQ(offsets.size(), n + 1);
    for (std::size_t k : {std::size_t{1}, std::size_t{257}, n / 2, n}) {
      int at = -1, width = -1;
      edit->ShownExtent(static_cast<int>(k), at, width);
      EXPECT_EQ(at, offsets[k]) << k;
      EXPECT_EQ(width, offsets.back());
    }
    Select(0, static_cast<std::size_t>(-1));
    EXPECT_EQ(static_cast<std::size_t>(edit->SelLength()), n);
  }
  void ExpectInStep() { ExpectInStep(edit->Text()); }

  TLineEdit* edit = nullptr;
};

TEST_F(EditLongLineTest, WhatTheEditKeepsOfItsTextFollowsEveryChange) {
  // The clipboard carries text, which has no stray bytes.
  const std::string first = LongLine("snippet ", "\xE4"), second = LongLine("WWW ", "ü");
  // Each change, then the text it leaves.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"set", [&] { edit->SetText(first); }},
      {"typed in the middle", [&] { Select(1200, 1200); hl::TypeText("Wé"); }},
      {"replaced", [&] { Select(40, 1500); edit->SetSelText("中"); }},
      // Continuation bytes put after a stray lead byte make one character with it.
      {"joined",
       [&] {
         const std::string t = edit->Text();
         const std::size_t after = Utf8ByteToCharIndex(t, t.find("\xE4s") + 1);
         Select(after, after);
         edit->Perform(win::EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>("\xB8\xAD"));
       }},
      {"backspace and delete", [&] { Select(900, 900); hl::PressKeys(0, win::VK_BACK); hl::PressKeys(0, win::VK_DELETE); }},
      {"pasted over all", [&] { Select(0, static_cast<std::size_t>(-1)); hl::SetClipboardTextElsewhere(second); hl::PressKeys(win::MOD_CONTROL, 'V'); }},
      {"undone", [&] { hl::PressKeys(win::MOD_CONTROL, 'Z'); }},
      {"undone again", [&] { hl::PressKeys(win::MOD_CONTROL, 'Z'); }},
      {"set through the window", [&] { win::SetWindowText(edit->Handle(), first.c_str()); }},
  };
  std::vector<std::string> texts;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    texts.push_back(edit->Text());
    ExpectInStep();
  }
  EXPECT_TRUE(texts[5] == second);
  EXPECT_TRUE(texts[6] == texts[4]);  // undo brings back the text before the paste
  EXPECT_TRUE(texts[7] == second);
  EXPECT_TRUE(texts[8] == first);
  EXPECT_EQ(Utf8Length(texts[3]), Utf8Length(texts[2]));  // two bytes more, no character more

  // Shown as password characters, the line is measured again in them, and again as it
  // is when they go.
  edit->SetPasswordChar("*");
  ExpectInStep(std::string(Utf8Length(first), '*'));
  edit->SetPasswordChar("");
  ExpectInStep();
}

TEST_F(EditLongLineTest, AClickLandsOnTheBoundaryNearestThePointer) {
  const std::string text = LongLine("snippet ", "\xE4");
  edit->SetText(text);
  const std::vector<int> offsets = edit->CharOffsets(Utf8Chars(text));
  win::RECT r{};
  edit->Perform(win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&r));
  for (int k : {0, 1030, static_cast<int>(offsets.size()) - 1}) {
    for (int x = r.left; x < r.right; x += 7) {
      SCOPED_TRACE(std::to_string(k) + " at " + std::to_string(x));
      Select(static_cast<std::size_t>(k), static_cast<std::size_t>(k));
      const int left = hl::Caret()->Pos.x - offsets[static_cast<std::size_t>(k)];
      std::size_t nearest = 0;
      while (nearest + 1 < offsets.size() && x - left >= (offsets[nearest] + offsets[nearest + 1] + 1) / 2) ++nearest;
      const win::POINT p = edit->ClientToScreen({x, 8});
      hl::Click(hl::MouseButton::Left, p.x, p.y);
      EXPECT_EQ(edit->SelStart(), static_cast<int>(nearest));
      EXPECT_EQ(edit->SelLength(), 0);
    }
  }
}

}  // namespace
