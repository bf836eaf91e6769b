#include "platform/controls/CharWidths.h"

#include "platform/desktop/Windows.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {
// A device context for measuring text in a font. Measuring needs no pixels: the screen's
// DC serves, so a window that has never been shown gets no image of its own just to
// measure its text.
class TFontDC {
public:
  explicit TFontDC(win::HFONT Font) : FDC(win::GetDC(nullptr)) { FOld = win::SelectObject(FDC, Font); }
  ~TFontDC() {
    win::SelectObject(FDC, FOld);
    win::ReleaseDC(nullptr, FDC);
  }
  TFontDC(const TFontDC&) = delete;
  TFontDC& operator=(const TFontDC&) = delete;
  win::HDC DC() const { return FDC; }

private:
  win::HDC FDC;
  win::HGDIOBJ FOld;
};
}  // namespace

unsigned TCharWidths::Use(TFont* Font) {
  win::LOGFONT lf = Font->LogFont();
  win::HFONT handle = Font->Handle();
  if (FGeneration > 0 && handle == FHandle && std::memcmp(&lf, &FFont, sizeof lf) == 0) return FGeneration;
  FFont = lf;
  FHandle = handle;
  ++FGeneration;
  std::fill(std::begin(FAscii), std::end(FAscii), -1);
  FOther.clear();
  FClusters.clear();
  std::fill(std::begin(FRecent), std::end(FRecent), TRecent{});
  TFontDC dc(handle);
  win::TEXTMETRIC tm{};
  win::GetTextMetrics(dc.DC(), &tm);
  FTab = std::max<int>(8 * tm.tmAveCharWidth, 1);
  FHeight = std::max<int>(tm.tmHeight, 1);
  return FGeneration;
}

int TCharWidths::OfOther(std::string_view Ch) {
  if (Ch.size() > 4) {
    auto [it, added] = FClusters.try_emplace(std::string(Ch), 0);
    if (added) it->second = Measure(Ch);
    return it->second;
  }
  // The character's bytes (at most 4) make its key.
  const auto* b = reinterpret_cast<const unsigned char*>(Ch.data());
  const std::size_t n = Ch.size();
  std::uint32_t key = n > 0 ? b[0] : 0;
  if (n > 1) key |= std::uint32_t(b[1]) << 8;
  if (n > 2) key |= std::uint32_t(b[2]) << 16;
  if (n > 3) key |= std::uint32_t(b[3]) << 24;
  TRecent& recent = FRecent[(key * 2654435761u) >> 24];
  if (recent.Key == key) return recent.Width;  // never 0: a character other than ASCII has a lead byte
  auto [it, added] = FOther.try_emplace(key, 0);
  if (added) it->second = Measure(Ch);
  recent = {key, it->second};
  return it->second;
}

int TCharWidths::Measure(std::string_view Ch) {
  TFontDC dc(FHandle);
  win::SIZE sz{};
  win::GetTextExtentPoint32(dc.DC(), Ch.data(), static_cast<int>(Ch.size()), &sz);
  return sz.cx;
}

void TCharWidths::Scan(std::string_view Text, TScan& S, std::size_t End, int MaxChars, int Limit) {
  End = std::min(End, Text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(Text.data());
  std::size_t pos = S.Pos;
  int x = S.X, chars = S.Chars;
  const int firstChars = chars;
  while (pos < End && chars < MaxChars) {
    // Runs of ASCII eight characters at once, as long as none is a tab or not measured
    // yet (their widths are negative: the widths or'ed together tell) and all of them end
    // within the limit.
    const std::size_t words = std::min(End, pos + static_cast<std::size_t>(MaxChars - chars));
    while (pos + 8 <= words) {
      std::uint64_t word;
      std::memcpy(&word, p + pos, sizeof word);
      // The last of them must not start a cluster with what follows.
      if ((word & 0x8080808080808080u) || (pos + 8 < Text.size() && Utf8MayJoinPrevious(p[pos + 8]))) break;
      const int w0 = FAscii[word & 0x7F], w1 = FAscii[(word >> 8) & 0x7F], w2 = FAscii[(word >> 16) & 0x7F],
                w3 = FAscii[(word >> 24) & 0x7F], w4 = FAscii[(word >> 32) & 0x7F], w5 = FAscii[(word >> 40) & 0x7F],
                w6 = FAscii[(word >> 48) & 0x7F], w7 = FAscii[word >> 56];
      const int sum = w0 + w1 + w2 + w3 + w4 + w5 + w6 + w7;
      if ((w0 | w1 | w2 | w3 | w4 | w5 | w6 | w7) < 0 || sum > Limit - x) break;
      x += sum;
      pos += 8;
      chars += 8;
    }
    // Then characters one at a time, past the one that stopped the run.
    const std::size_t upTo = std::min(pos + 8, End);
    while (pos < upTo && chars < MaxChars) {
      const unsigned char c = p[pos];
      const TStep step = Step(Text, pos);
      const std::size_t len = step.End - pos;
      int next;
      if (c < 0x80 && len == 1) next = FAscii[c] >= 0 ? x + FAscii[c] : Advance(x, Text.substr(pos, 1));
      else next = x + OfOther(Text.substr(pos, len));
      if (next > Limit || (chars + step.Chars > MaxChars && chars > firstChars)) {
        S = {pos, x, chars};
        return;
      }
      x = next;
      pos += len;
      chars += step.Chars;
    }
  }
  S = {pos, x, chars};
}

void TLineExtents::Measure(std::string_view Text, TCharWidths& Widths, unsigned Stamp) {
  if (FMeasured && FStamp == Stamp && FGeneration == Widths.Generation() && FData == Text.data() &&
      FSize == Text.size())
    return;
  FData = Text.data();
  FSize = Text.size();
  FStamp = Stamp;
  FGeneration = Widths.Generation();
  FMarks.clear();
  TCharWidths::TScan scan{0, 0, 0};
  while (scan.Pos < Text.size()) {
    FMarks.push_back(scan);
    Widths.Scan(Text, scan, Text.size(), scan.Chars + MarkEvery, INT_MAX);
  }
  FWidth = scan.X;
  FChars = scan.Chars;
  FMeasured = true;
}

int TLineExtents::XOf(int Index, std::string_view Text, TCharWidths& Widths) const {
  if (Index <= 0 || FMarks.empty()) return 0;
  if (Index >= FChars) return FWidth;
  TCharWidths::TScan scan = FMarks[static_cast<std::size_t>(Index / MarkEvery)];
  Widths.Scan(Text, scan, Text.size(), Index, INT_MAX);
  return scan.X;
}

int TLineExtents::BoundaryNearest(int X, std::string_view Text, TCharWidths& Widths) const {
  // The characters before the mark end at or before X: none of their middles lies past it.
  for (TCharWidths::TScan at = MarkBefore(X); at.Chars < FChars;) {
    TCharWidths::TScan next = at;
    Widths.Scan(Text, next, Text.size(), at.Chars + 1, INT_MAX);
    if (X < (at.X + next.X + 1) / 2) return at.Chars;
    at = next;
  }
  return FChars;
}

TCharWidths::TScan TLineExtents::MarkBefore(int X) const {
  const auto after = std::upper_bound(FMarks.begin(), FMarks.end(), X,
                                      [](int x, const TCharWidths::TScan& m) { return x < m.X; });
  return after == FMarks.begin() ? TCharWidths::TScan{0, 0, 0} : *(after - 1);
}
