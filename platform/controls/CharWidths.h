#pragma once
// Widths of characters in a control's font, each character measured once, with the line
// height and the tab stops of that font. The widths follow the font: when its
// attributes change, what was measured is dropped. Text is measured and stepped through
// by grapheme clusters (an emoji with its skin tone, joined emoji, a letter with its
// marks), each drawn as one and a single stop of the caret.
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Utf8.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TCharWidths {
public:
  // Measures in Font from now on. Returns a number that changes whenever the widths had
  // to be dropped because the font's attributes changed.
  unsigned Use(TFont* Font);
  // The cluster starting at byte Pos of Text: where it ends and how many characters it holds.
  struct TStep {
    std::size_t End;
    int Chars;
  };
  static TStep Step(std::string_view Text, std::size_t Pos) {
    // A character is a cluster of its own when the next one cannot join it.
    const std::size_t next = Pos + Utf8CharLength(Text, Pos);
    if (next >= Text.size() || !Utf8MayJoinPrevious(static_cast<unsigned char>(Text[next]))) return {next, 1};
    const std::size_t end = Utf8NextCluster(Text, Pos);
    if (end - Pos == Utf8CharLength(Text, Pos)) return {end, 1};
    return {end, static_cast<int>(Utf8Length(Text.substr(Pos, end - Pos)))};
  }
  // Width of one cluster (its UTF-8 bytes), not a tab.
  int Of(std::string_view Ch) {
    if (Ch.size() == 1 && static_cast<unsigned char>(Ch[0]) < 0x80 && Ch[0] != '\t') {
      int& w = FAscii[static_cast<unsigned char>(Ch[0])];
      if (w < 0) w = Measure(Ch);
      return w;
    }
    return OfOther(Ch);
  }
  // Where the cluster Ch placed at X ends: a tab advances to the next tab stop.
  int Advance(int X, std::string_view Ch) {
    if (Ch.size() == 1 && Ch[0] == '\t') return (X / FTab + 1) * FTab;
    return X + Of(Ch);
  }
  // Steps over the clusters of Text from byte Pos on, up to byte End and at most MaxChars
  // characters, while each ends at or before Limit pixels; X is where the first one
  // starts. A cluster that would pass MaxChars is stepped over only when it is the first.
  // Pos, X and Chars (the count of characters stepped over) tell where it stopped.
  struct TScan {
    std::size_t Pos;
    int X;
    int Chars;
  };
  void Scan(std::string_view Text, TScan& S, std::size_t End, int MaxChars, int Limit);
  int LineHeight() const { return FHeight; }
  unsigned Generation() const { return FGeneration; }

private:
  int OfOther(std::string_view Ch);
  int Measure(std::string_view Ch);

  win::LOGFONT FFont{};
  win::HFONT FHandle = nullptr;
  unsigned FGeneration = 0;
  int FTab = 1;
  int FHeight = 1;
  int FAscii[128];  // -1 until measured; the tab's stays so, a tab being no character of fixed width
  std::unordered_map<std::uint32_t, int> FOther;
  std::unordered_map<std::string, int> FClusters;  // of more than four bytes
  // The characters looked up last, by a hash of their bytes.
  struct TRecent {
    std::uint32_t Key = 0;
    int Width = 0;
  };
  TRecent FRecent[256];
};

// One line of text measured in a control's widths: its width and, every so many
// characters, where a character starts, so that placing a character takes a short walk
// from the mark before it. What was measured last is kept: the owner of the text gives a
// stamp it changes whenever the text may have changed, and the same text in the same
// widths under the same stamp is not measured again.
class TLineExtents {
public:
  // Measures Text (stepping by clusters) unless it is the line measured last.
  void Measure(std::string_view Text, TCharWidths& Widths, unsigned Stamp);
  // The measured line's width.
  int Width() const { return FWidth; }
  // Pixels from the start of Text, the line measured, to character Index (0 before the
  // first, the width past the last).
  int XOf(int Index, std::string_view Text, TCharWidths& Widths) const;
  // The character boundary of Text, the line measured, nearest to pixel X: the index of
  // the first character whose middle lies past X (the count of them past the last).
  int BoundaryNearest(int X, std::string_view Text, TCharWidths& Widths) const;
  // The last mark that starts at or before pixel X (the first character's, at least):
  // its byte, its pixel and its character index.
  TCharWidths::TScan MarkBefore(int X) const;

private:
  static constexpr int MarkEvery = 256;
  const char* FData = nullptr;
  std::size_t FSize = 0;
  unsigned FStamp = 0;
  unsigned FGeneration = 0;
  bool FMeasured = false;
  int FWidth = 0;
  int FChars = 0;
  std::vector<TCharWidths::TScan> FMarks;  // characters 0, MarkEvery, 2 * MarkEvery, ...
};
