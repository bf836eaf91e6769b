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
  std::fill(std::begin(FRecent), std::end(FRecent), TRecent{});
  TFontDC dc(handle);
  win::TEXTMETRIC tm{};
  win::GetTextMetrics(dc.DC(), &tm);
  FTab = std::max<int>(8 * tm.tmAveCharWidth, 1);
  FHeight = std::max<int>(tm.tmHeight, 1);
  return FGeneration;
}

int TCharWidths::OfOther(std::string_view Ch) {
  std::uint32_t key = 0;
  for (std::size_t i = 0; i < Ch.size() && i < 4; ++i) key |= std::uint32_t(static_cast<unsigned char>(Ch[i])) << (8 * i);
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
  while (pos < End && chars < MaxChars) {
    if (pos + 8 <= End && chars <= MaxChars - 8) {
      // Eight ASCII characters at once, when none is a tab or not measured yet and all
      // of them end within the limit.
      std::uint64_t word;
      std::memcpy(&word, p + pos, sizeof word);
      const std::uint64_t tabs = word ^ 0x0909090909090909u;
      if (!(word & 0x8080808080808080u) && !((tabs - 0x0101010101010101u) & ~tabs & 0x8080808080808080u)) {
        // A character not measured yet has a negative width: the widths or'ed together
        // tell whether there is one.
        const int w0 = FAscii[word & 0x7F], w1 = FAscii[(word >> 8) & 0x7F], w2 = FAscii[(word >> 16) & 0x7F],
                  w3 = FAscii[(word >> 24) & 0x7F], w4 = FAscii[(word >> 32) & 0x7F], w5 = FAscii[(word >> 40) & 0x7F],
                  w6 = FAscii[(word >> 48) & 0x7F], w7 = FAscii[word >> 56];
        const int sum = w0 + w1 + w2 + w3 + w4 + w5 + w6 + w7;
        if ((w0 | w1 | w2 | w3 | w4 | w5 | w6 | w7) >= 0 && sum <= Limit - x) {
          x += sum;
          pos += 8;
          chars += 8;
          continue;
        }
      }
    }
    const unsigned char c = p[pos];
    std::size_t len = 1;
    int next;
    if (c < 0x80 && c != '\t' && FAscii[c] >= 0) {
      next = x + FAscii[c];
    } else {
      len = Utf8CharLength(Text, pos);
      next = Advance(x, Text.substr(pos, len));
    }
    if (next > Limit) break;
    x = next;
    pos += len;
    ++chars;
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

TCharWidths::TScan TLineExtents::MarkBefore(int X) const {
  const auto after = std::upper_bound(FMarks.begin(), FMarks.end(), X,
                                      [](int x, const TCharWidths::TScan& m) { return x < m.X; });
  return after == FMarks.begin() ? TCharWidths::TScan{0, 0, 0} : *(after - 1);
}
