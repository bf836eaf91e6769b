// Memos edited in place: after every edit the text is what editing it character by
// character gives, and the rows, the lines, the caret and what is drawn are those of a
// memo given the same text afresh.
#include "ControlsFixture.h"

#include "platform/controls/MaskUtils.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/DrawRecord.h"
#include "tests/support/RepaintRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Has CRLF breaks, an empty line, an ideograph line, tabs and a word too long for a row, and ends
// without a break. "last line" is 9 characters long, which the tests use to find where it starts.
const std::string Base =
    "the quick brown fox jumps over the lazy dog again and again\r\n"
    "short\r\n"
    "\r\n"
    "内容管理器的文本片段和热键绑定功能测试\r\n"
    "tab\there and\tthere, averyveryverylongwordthatcannotfitinarow x\r\n"
    "last line";

enum class Op { Type, Back, Delete, Paste, Undo };

// The text as a list of characters, edited the way the memo is meant to edit it.
struct TModel {
  // Chars holds one UTF-8 character per entry. Before is the text as it was before the last
  // Replace, so only one step can be undone. Sel and Len are character indices.
  std::vector<std::string> Chars, Before;
  int Sel = 0, Len = 0;

  // Requires Sel + Len <= Chars.size(). For example, "abc" with Sel 1, Len 1 and With {"x"} gives
  // "axc", with Sel 2 and Len 0.
  void Replace(const std::vector<std::string>& With) {
    Before = Chars;
    Chars.erase(Chars.begin() + Sel, Chars.begin() + Sel + Len);
    Chars.insert(Chars.begin() + Sel, With.begin(), With.end());
    Sel += static_cast<int>(With.size());
    Len = 0;
  }
  // The line break the text uses (its first one), a line feed for a text without one.
  std::vector<std::string> OwnBreak() const {
    for (std::size_t i = 0; i < Chars.size(); ++i) {
      if (Chars[i] == "\n") return {"\n"};
      if (Chars[i] == "\r") return i + 1 < Chars.size() && Chars[i + 1] == "\n" ? std::vector<std::string>{"\r", "\n"}
                                                                            : std::vector<std::string>{"\r"};
    }
    return {"\n"};
  }
  // True only when a CR LF pair starts at I.
  bool BreakAt(int I) const { return I + 1 < static_cast<int>(Chars.size()) && Chars[I] == "\r" && Chars[I + 1] == "\n"; }
  void Apply(Op K, const std::string& Arg) {
    switch (K) {
      case Op::Type:  // a character at a time
        // Each typed CR or LF becomes the text's own break. Base uses CRLF, so Enter adds two
        // characters and Sel moves by 2.
        for (const std::string& c : Utf8Chars(Arg)) Replace(c == "\r" || c == "\n" ? OwnBreak() : std::vector{c});
        return;
      // Breaks go in as they are, so the paste case's lone "\n" stays beside its "\r\n".
      case Op::Paste: Replace(Utf8Chars(Arg)); return;  // as it is
      case Op::Back:
        if (Len == 0) {
          if (Sel == 0) return;
          // With no selection, Backspace takes the whole CR LF pair before the caret, or else one
          // character. For example, "a\r\nb" with Sel 3 becomes "ab" with Sel 1.
          Len = Sel >= 2 && BreakAt(Sel - 2) ? 2 : 1;
          Sel -= Len;
        }
        Replace({});
        return;
      case Op::Delete:
        if (Len == 0) {
          // With no selection, Delete at the end of the text does nothing, and Delete before a CR
          // LF pair takes both characters.
          if (Sel >= static_cast<int>(Chars.size())) return;
          Len = BreakAt(Sel) ? 2 : 1;
        }
        Replace({});
        return;
      // A swap, so a second Undo redoes the edit. Sel is left where it was, and the test reads it
      // back from the memo.
      case Op::Undo: std::swap(Chars, Before); return;
    }
  }
};

class MemoEditTest : public FormTest {
protected:
  // Each memo is 150 by 120 with both scroll bars. Wanting tabs lets a typed tab go into the text.
  TMemo* NewMemo(int Left, bool Wrap) {
    auto* m = new TMemo(form);
    m->SetParent(form);
    m->SetBounds(Left, 10, 150, 120);
    m->SetWordWrap(Wrap);
    m->SetScrollBars(ssBoth);
    m->SetHideSelection(false);
    m->SetWantTabs(true);
    return m;
  }
  // Lists one pair per row, start index and length, from EM_LINEINDEX and EM_LINELENGTH. With word
  // wrap these are rows on screen rather than lines of text.
  static std::vector<std::pair<int, int>> RowsOf(TMemo* M) {
    std::vector<std::pair<int, int>> rows;
    int n = static_cast<int>(M->Perform(win::EM_GETLINECOUNT));
    for (int r = 0; r < n; ++r) {
      int start = static_cast<int>(M->Perform(win::EM_LINEINDEX, static_cast<win::WPARAM>(r)));
      rows.emplace_back(start, static_cast<int>(M->Perform(win::EM_LINELENGTH, static_cast<win::WPARAM>(start))));
    }
    return rows;
  }
  // Each text draw becomes "text @left,top", so the comparison covers where the text is drawn as
  // well as what it says.
  static std::vector<std::string> Drawn(TMemo* M) {
    std::vector<std::string> out;
    for (const win::DrawOp& op : RepaintAndRecord(M->Handle()))
      out.push_back(op.text + " @" + std::to_string(op.rect.left) + "," + std::to_string(op.rect.top));
    return out;
  }
  void Do(TMemo* M, Op K, const std::string& Arg) {
    switch (K) {
      case Op::Type: win::headless::TypeText(Arg); return;
      case Op::Back: win::headless::PressKey(win::VK_BACK); return;
      case Op::Delete: win::headless::PressKey(win::VK_DELETE); return;
      case Op::Paste:
        win::headless::SetClipboardTextElsewhere(Arg);
        M->PasteFromClipboard();
        return;
      case Op::Undo: win::headless::TypeText("\x1a"); return;
    }
  }
  // The memo against the model and against a memo laid out afresh with its text.
  void Check(TMemo* M, const TModel& Model, bool Wrap) {
    // A fatal assertion, because the comparisons that follow are only meaningful when the text
    // matches.
    ASSERT_EQ(M->TextProp(), Utf8Join(Model.Chars));
    EXPECT_EQ(M->SelStart(), Model.Sel);
    // The caret's row shows.
    win::RECT r{};
    M->Perform(win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&r));
    // The -1 asks for the row holding the caret. The number of rows that show is the height of the
    // format rectangle divided by the caret's height.
    int row = static_cast<int>(M->Perform(win::EM_LINEFROMCHAR, static_cast<win::WPARAM>(-1)));
    EXPECT_GE(row, M->TopRow());
    EXPECT_LT(row, M->TopRow() + (r.bottom - r.top) / win::headless::Caret()->Height);
    // The fresh memo stands beside the edited one at the same size and is given the same text,
    // selection and scroll position. After that its rows, lines, top row and drawing must equal
    // the edited memo's.
    TMemo* fresh = NewMemo(200, Wrap);
    fresh->SetText(M->TextProp());
    EXPECT_EQ(RowsOf(M), RowsOf(fresh));
    EXPECT_EQ(M->Lines()->Text(), fresh->Lines()->Text());
    EXPECT_EQ(M->Lines()->Count(), fresh->Lines()->Count());
    fresh->SetSelStart(M->SelStart());
    fresh->SetSelLength(M->SelLength());
    win::SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = win::SIF_POS;
    // Read only without word wrap, where a horizontal scroll position exists; with wrap the
    // position is 0.
    int scrollX = !Wrap && win::GetScrollInfo(M->Handle(), win::SB_HORZ, &si) ? si.nPos : 0;
    fresh->ScrollTo(M->TopRow(), scrollX);
    EXPECT_EQ(fresh->TopRow(), M->TopRow());
    EXPECT_EQ(Drawn(M), Drawn(fresh));
    delete fresh;
  }
};

TEST_F(MemoEditTest, EditsKeepRowsLinesAndDrawingAsAFreshLayout) {
  // chineseLine is the character index of the first ideograph. lastLine is where "last line"
  // starts. firstEnd is the byte index of the first CRLF, which equals its character index because
  // the first line is ASCII.
  int chineseLine = static_cast<int>(Utf8Chars(Base.substr(0, Base.find("内"))).size());
  int lastLine = static_cast<int>(Utf8Chars(Base).size()) - 9;
  int firstEnd = static_cast<int>(Base.find("\r\n"));
  struct Case {
    const char* what;
    int sel, len;
    Op op;
    std::string arg;
  } cases[] = {
      {"typing at the start", 0, 0, Op::Type, "x"},
      {"typing in a wrapped line", 20, 0, Op::Type, "abc"},
      {"typing at the end", lastLine + 9, 0, Op::Type, "!"},
      {"a space that lets a row break", 8, 0, Op::Type, " "},
      {"a long word pushes the rest down", 4, 0, Op::Type, "abcdefghijklmnopqrstuvwxyz"},
      {"a removed space joins two words", 9, 0, Op::Delete, ""},
      {"Enter cuts a line in two", 10, 0, Op::Type, "\r"},
      {"Backspace at a line start joins two lines", firstEnd + 2, 0, Op::Back, ""},
      {"Delete at a line end joins two lines", firstEnd, 0, Op::Delete, ""},
      {"a selection over several lines", 30, 45, Op::Delete, ""},
      {"pasting several lines", 40, 3, Op::Paste, "one\ntwo\r\nthree"},
      {"typing among ideographs", chineseLine + 5, 2, Op::Type, "字"},
      {"typing between a line break's two characters", firstEnd + 1, 0, Op::Type, "y"},
      {"the whole text replaced", 0, 1000, Op::Type, "z"},
      {"the whole text removed", 0, 1000, Op::Back, ""},
      {"a line break ending the text", lastLine + 9, 0, Op::Type, "\r"},
  };
  for (bool wrap : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (wrap ? " (word wrap)" : ""));
      TMemo* memo = NewMemo(10, wrap);
      memo->SetText(Base);
      memo->SetFocus();
      memo->SetSelStart(c.sel);
      memo->SetSelLength(c.len);
      Check(memo, TModel{Utf8Chars(Base), {}, memo->SelStart(), memo->SelLength()}, wrap);
      // The model starts from the memo's own selection, so clamped starts and lengths such as 1000
      // carry over into it.
      TModel model{Utf8Chars(Base), {}, memo->SelStart(), memo->SelLength()};
      Do(memo, c.op, c.arg);
      model.Apply(c.op, c.arg);
      Check(memo, model, wrap);
      // Undo brings the text back, and again the edit.
      Do(memo, Op::Undo, "");
      model.Apply(Op::Undo, "");
      // The model's Undo does not move Sel, so the memo's caret is taken as the truth.
      model.Sel = memo->SelStart();
      Check(memo, model, wrap);
      delete memo;
    }
}

TEST_F(MemoEditTest, ALongRunOfEditsStaysInStep) {
  TMemo* memo = NewMemo(10, true);
  memo->SetText(Base + "\r\n" + Base);
  memo->SetFocus();
  TModel model{Utf8Chars(memo->TextProp()), {}, 0, 0};
  const char* typed[] = {"a", " ", "\r", "word ", "内容", "\t", "longerwordwithoutspaces"};  // seven
  unsigned seed = 7;
  for (int step = 0; step < 120; ++step) {
    // A linear congruential step. The shift drops the low bits, which vary least from step to
    // step.
    seed = seed * 1103515245u + 12345u;
    unsigned r = seed >> 8;
    int size = static_cast<int>(model.Chars.size());
    // sel ranges over 0..size, so the caret can also sit after the last character.
    int sel = size ? static_cast<int>(r % static_cast<unsigned>(size + 1)) : 0;
    // Never start or end inside a line break.
    if (sel > 0 && sel < size && model.Chars[sel - 1] == "\r") --sel;
    // One step in five selects up to 12 characters, cut short at the end of the text.
    int len = r % 5 == 0 ? std::min(static_cast<int>(r % 13), size - sel) : 0;
    // A selection that would end just after a CR is stretched over the LF.
    if (sel + len > 0 && sel + len < size && model.Chars[sel + len - 1] == "\r") ++len;
    memo->SetSelStart(sel);
    memo->SetSelLength(len);
    model.Sel = sel;
    model.Len = len;
    // r % 7 picks typing for 0 to 3, Backspace for 4, Delete for 5 and paste for 6.
    Op op = r % 7 < 4 ? Op::Type : r % 7 == 4 ? Op::Back : r % 7 == 5 ? Op::Delete : Op::Paste;
    std::string arg = op == Op::Paste ? "p\nq" : typed[(r / 7) % 7];
    SCOPED_TRACE(testing::Message() << "step " << step << " at " << sel << "+" << len << " op " << int(op));
    Do(memo, op, arg);
    model.Apply(op, arg);
    Check(memo, model, true);
    // Later steps build on this state, so a failed text check ends the run instead of piling up
    // failures.
    if (HasFatalFailure()) return;
  }
}

// The handler throws, yet each change still lands: Add leaves the text with "three" in it, and
// SetText leaves two lines.
TEST_F(MemoEditTest, AChangeHandlerThatFailsLeavesTextAndLinesInStep) {
  TMemo* memo = NewMemo(10, false);
  memo->SetText("one\r\ntwo");
  bool fail = true;
  memo->SetOnChange([&](TObject*) {
    if (fail) throw Exception("refused");
  });
  // Lines changed and text set, each reaching a handler that fails once.
  EXPECT_THROW(memo->Lines()->Add("three"), Exception);
  EXPECT_EQ(memo->TextProp(), "one\r\ntwo\r\nthree");
  EXPECT_THROW(memo->SetText("a\r\nb"), Exception);
  EXPECT_EQ(memo->Lines()->Count(), 2);
  fail = false;
  memo->Lines()->Add("c");
  EXPECT_EQ(memo->TextProp(), "a\r\nb\r\nc");
  memo->SetText("x\r\ny");
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), "y");
  // The handler refers to the local flag, so it is removed before that flag goes out of scope.
  memo->SetOnChange(nullptr);
}

}  // namespace
