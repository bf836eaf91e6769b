// Emoji sequences (a skin tone, a family joined by zero-width joiners, a flag, a keycap,
// an emoji variation selector) are shaped into the one picture the emoji face has for
// them: measured, drawn and cut as one.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/graphics/gdi/GdiFixture.h"

using namespace gx;

namespace {

// Text is drawn in red on white: its pixels, edges included, are full red with equal
// green and blue. A picture's pixels are of other colours.
const COLORREF kTextColour = RGB(255, 0, 0);
bool OwnColour(COLORREF c) { return GetRValue(c) < 250 || std::abs(GetGValue(c) - GetBValue(c)) > 8; }

int Width(HDC dc, const std::string& s) {
  SIZE sz{};
  GetTextExtentPoint32(dc, s.c_str(), int(s.size()), &sz);
  return sz.cx;
}

const char* const kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";

struct Sequence {
  const char* name;
  std::string text;
  std::string first;  // its first character alone
};

const Sequence kSequences[] = {
    {"skin tone", "\U0001F44D\U0001F3FD", "\U0001F44D"},
    {"family", kFamily, "\U0001F468"},
    {"flag", "\U0001F1EB\U0001F1F7", "\U0001F1EB"},
    {"keycap", "1\uFE0F\u20E3", "1"},
    {"emoji variation of a text symbol", "\u2764\uFE0F", "\u2764"},
};

// The device pixels of a square bitmap with s drawn at its left edge.
std::vector<std::uint32_t> Drawn(const std::string& s, int& coloured, int& inkedBeyond, int cellWidth) {
  MemDC m(48, 24);
  m.UseFont("MS Sans Serif", -16);
  SetTextColor(m.Dc, kTextColour);
  TextOut(m.Dc, 2, 2, s.c_str(), int(s.size()));
  std::vector<std::uint32_t> px = m.Pixels();
  coloured = 0;
  for (std::uint32_t c : px) coloured += OwnColour(c);
  inkedBeyond = m.Inked(RECT{2 + cellWidth, 0, m.W, m.H});
  return px;
}

TEST(EmojiSequence, MeasuresAndDrawsAsTheOnePictureOfTheSequence) {
  MemDC m(10, 10);
  m.UseFont("MS Sans Serif", -16);
  const int one = Width(m.Dc, "\U0001F44D");
  ASSERT_GT(one, 10);
  for (const Sequence& s : kSequences) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(Width(m.Dc, s.text), one) << "one picture's width";
    EXPECT_EQ(Width(m.Dc, "x" + s.text + "x"), 2 * Width(m.Dc, "x") + one);
    int coloured = 0, beyond = 0, firstColoured = 0, firstBeyond = 0;
    const std::vector<std::uint32_t> seq = Drawn(s.text, coloured, beyond, one);
    const std::vector<std::uint32_t> first = Drawn(s.first, firstColoured, firstBeyond, one);
    EXPECT_GT(coloured, one * one / 4) << "drawn in its own colours";
    EXPECT_EQ(beyond, 0) << "one picture, nothing beside it";
    int differ = 0;
    for (size_t i = 0; i < seq.size(); ++i) differ += seq[i] != first[i];
    EXPECT_GT(differ, one * one / 10) << "the sequence's own picture, not its first character's";
  }
}

TEST(EmojiSequence, TextPresentationStaysInTheTextColour) {
  // Symbols shown as text by default, or asked for as text, keep the text faces.
  for (const char* text : {"\u2764", "\u2764\uFE0E", "\u263A"}) {
    SCOPED_TRACE(text);
    int coloured = 0, beyond = 0;
    Drawn(text, coloured, beyond, 24);
    EXPECT_EQ(coloured, 0);
  }
}

TEST(EmojiSequence, DrawTextCutsAndWrapsBetweenSequencesOnly) {
  MemDC m(200, 100);
  m.UseFont("MS Sans Serif", -16);
  // Room for "ab", the keycap's digit and the ellipsis, not for the keycap.
  const std::string keycap = "1\uFE0F\u20E3";
  const std::string text = "ab" + keycap + "cd";
  RECT r{0, 0, Width(m.Dc, "ab1..."), 30};
  ASSERT_LT(r.right, Width(m.Dc, "ab" + keycap + "..."));
  DrawText(m.Dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  std::vector<DrawOp> ops = m.Ops(DrawKind::Text);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].text, "ab...");
  // Wrapped and measured: the family measures as one picture on its line.
  ClearDrawRecording();
  const std::string words = std::string("ab ") + kFamily + kFamily + " cd";
  RECT calc{0, 0, Width(m.Dc, "ab ") + 2 * Width(m.Dc, kFamily) + 2, 0};
  DrawText(m.Dc, words.c_str(), int(words.size()), &calc, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(calc.right, Width(m.Dc, std::string("ab ") + kFamily + kFamily));
}

}  // namespace
