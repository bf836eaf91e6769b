// Grapheme clusters: what a reader takes as one character steps as one, forwards and
// backwards, and a position inside one steps back to its start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Utf8.h"

namespace {

// Each case lists the clusters of one text in order: joined, they give the text, and their running
// byte sizes give every boundary the stepping functions must hit.
struct Case {
  const char* name;
  std::vector<std::string> clusters;
};

const Case kCases[] = {
    {"plain letters", {"a", "b", "c"}},
    {"ideographs", {"中", "文"}},
    {"a letter and its combining accent", {"e\u0301", "x"}},
    {"marks stacked on one letter", {"a\u0301\u0323\u0308", "b"}},
    {"a skin-tone modifier", {"\U0001F44D\U0001F3FD", "!"}},
    {"a family joined by zero-width joiners", {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "👍"}},
    {"a profession with a skin tone", {"\U0001F469\U0001F3FD\u200D\U0001F4BB", "x"}},
    {"a flag of two regional indicators, then another", {"🇫🇷", "🇩🇪"}},
    {"an odd regional indicator left over", {"🇫🇷", "🇩", "x"}},
    {"a keycap", {"1\uFE0F\u20E3", "2"}},
    {"emoji and text variation selectors", {"\u2764\uFE0F", "\u2764\uFE0E", "\u2764"}},
    {"a subdivision flag of tags", {"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", "a"}},
    {"a joiner after a letter joins nothing after it", {"a\u200D", "👍"}},
    {"line breaks and controls stand alone", {"\r", "\n", "\u0301", "\t", "x"}},
    {"a rainbow flag", {"\U0001F3F3\uFE0F\u200D\U0001F308"}},
    {"ideographs, syllables and private use join nothing, a mark after them joins",
     {"\U0001F468\u200D", "中", "한", "\uE000", "中\u0301", "\u30AB\u3099"}},
};

TEST(GraphemeCluster, StepsOverWholeClustersBothWays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string text;
    std::vector<std::size_t> bounds{0};
    for (const std::string& s : c.clusters) bounds.push_back((text += s).size());
    std::vector<std::size_t> forward{0};
    // Walks forward from 0, recording each position Utf8NextCluster returns until the end; the
    // list must equal bounds exactly, so a split or merged cluster shows as an extra or missing
    // entry.
    for (std::size_t i = 0; i < text.size();) forward.push_back(i = Utf8NextCluster(text, i));
    EXPECT_EQ(forward, bounds);
    std::vector<std::size_t> backward{text.size()};
    // Walks back from the end, inserting at the front so the list comes out ascending and compares
    // with bounds directly.
    for (std::size_t i = text.size(); i > 0;) backward.insert(backward.begin(), i = Utf8PrevCluster(text, i));
    EXPECT_EQ(backward, bounds);
    // From between the characters of a cluster back to where it starts.
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k)
      for (std::size_t at = Utf8NextChar(text, bounds[k]); at < bounds[k + 1]; at = Utf8NextChar(text, at))
        EXPECT_EQ(Utf8PrevCluster(text, at), bounds[k]) << at;
  }
  // Stepping at either end stays put: forward from the size and back from zero return the position
  // given.
  EXPECT_EQ(Utf8NextCluster("ab", 2), 2u);
  EXPECT_EQ(Utf8PrevCluster("ab", 0), 0u);
}

}  // namespace
