#pragma once
// UTF-8 text handling: character stepping, counting and cutting that never splits a
// multi-byte character, simple case mapping, and conversion to and from UTF-16.
// A byte that does not start a valid sequence counts as one character of its own.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utf8_detail {
// The bytes the second byte of a well-formed sequence led by c (0xC2 to 0xF4) may be:
// the range leaves out overlong forms, surrogates and code points past U+10FFFF.
inline unsigned char SecondLow(unsigned char c) { return c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80; }
inline unsigned char SecondHigh(unsigned char c) { return c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF; }

// Length of the well-formed sequence at pos (before the end of s), or 0 when the bytes
// there are not one.
inline std::size_t ValidSeqLength(std::string_view s, std::size_t pos) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + pos;
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  if (c < 0xC2 || c > 0xF4) return 0;
  const std::size_t len = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  if (s.size() - pos < len || p[1] < SecondLow(c) || p[1] > SecondHigh(c)) return 0;
  if (len >= 3 && (p[2] & 0xC0) != 0x80) return 0;
  if (len == 4 && (p[3] & 0xC0) != 0x80) return 0;
  return len;
}
}  // namespace utf8_detail

// Length in bytes of the character starting at byte offset pos (1 for a stray byte,
// 0 at or beyond the end). Inline: loops over long texts step with it.
inline std::size_t Utf8CharLength(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  const std::size_t n = utf8_detail::ValidSeqLength(s, pos);
  return n == 0 ? 1 : n;
}
// Byte offset of the character after the one at pos (s.size() at most).
inline std::size_t Utf8NextChar(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  return pos + Utf8CharLength(s, pos);
}
// Byte offset of the character before pos (0 at most).
std::size_t Utf8PrevChar(std::string_view s, std::size_t pos);
// Number of bytes below 0x80 (each a character of its own) from pos on, read a word at
// a time: loops over long texts step over such runs in one go.
std::size_t Utf8AsciiRun(std::string_view s, std::size_t pos);
// Number of characters.
std::size_t Utf8Length(std::string_view s);
// Byte offset of the n-th character (0-based); s.size() when n is past the end.
std::size_t Utf8CharToByteIndex(std::string_view s, std::size_t n);
// Number of whole characters in the first byteIndex bytes (a partial character counts).
std::size_t Utf8ByteToCharIndex(std::string_view s, std::size_t byteIndex);
// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string Utf8Truncate(std::string_view s, std::size_t maxBytes);
// The first n characters.
std::string Utf8LeftChars(std::string_view s, std::size_t n);
// True when s is well-formed UTF-8.
bool Utf8IsValid(std::string_view s);

// Length of s less a character cut off at its end: trailing bytes that start a
// well-formed sequence but lack its last bytes. Other malformed bytes are kept.
std::size_t Utf8CompleteLength(std::string_view s);

// Decodes the character at pos; a stray byte decodes as U+FFFD.
char32_t Utf8Decode(std::string_view s, std::size_t pos);
// Decodes the character at pos and moves pos past it (one byte for a stray byte;
// 0 and no move at or beyond the end).
char32_t Utf8DecodeNext(std::string_view s, std::size_t& pos);
// Appends the UTF-8 form of a code point.
void Utf8Append(std::string& out, char32_t cp);

// Grapheme clusters, what a reader takes as one character and a caret steps over whole:
// a character with the combining marks, variation selectors, emoji skin-tone modifiers
// and tags after it, emoji joined by zero-width joiners, and a flag's pair of regional
// indicators. Controls (and so CR and LF) stand alone.
// Byte offset where the cluster starting at pos ends (s.size() at most).
std::size_t Utf8NextCluster(std::string_view s, std::size_t pos);
// Whether the character whose first byte is lead may join the cluster before it: nothing
// below U+0300 does, nor anything from U+4000 to U+EFFF (ideographs, syllables, private
// use). Loops over long texts skip the cluster walk for the characters it rules out.
inline bool Utf8MayJoinPrevious(unsigned char lead) { return lead >= 0xCC && !(lead >= 0xE4 && lead <= 0xEE); }
// Byte offset where the cluster ending at pos starts (0 at most); a pos between the
// characters of a cluster gives that cluster's start.
std::size_t Utf8PrevCluster(std::string_view s, std::size_t pos);
// Character properties the clusters and the choice of an emoji face go by.
bool UnicodeIsExtend(char32_t cp);              // joins the character before it
bool UnicodeIsPictographic(char32_t cp);        // an emoji that zero-width joiners join
bool UnicodeIsEmojiPresentation(char32_t cp);   // shown as a colour picture by default
inline bool UnicodeIsRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

// Case mapping of ASCII and the common Latin, Greek and Cyrillic letters.
char32_t UnicodeUpper(char32_t cp);
char32_t UnicodeLower(char32_t cp);
std::string Utf8UpperCase(std::string_view s);
std::string Utf8LowerCase(std::string_view s);

// Where the characters of a text are: how many it has and where every so many of them
// start, found in one pass when first asked for and kept until the text changes. The
// owner of the text tells it of every change, passing the text as it is now.
class TUtf8Index {
public:
  // Number of characters of s (as Utf8Length).
  std::size_t Length(std::string_view s);
  // Byte offset of the n-th character of s (as Utf8CharToByteIndex).
  std::size_t ByteOf(std::string_view s, std::size_t n);
  // The bytes of the text from byte from on changed in any way.
  void Changed(std::size_t from = 0);
  // The characters of the text from byte from on, removedChars of them, gave way to the
  // insertedBytes bytes at from (insertedChars characters counted by themselves); s is
  // the text now.
  void Replaced(std::string_view s, std::size_t from, std::size_t removedChars, std::size_t insertedBytes,
                std::size_t insertedChars);

private:
  static constexpr std::size_t MarkEvery = 1024;
  // Finds the marks (and the length) from the last mark kept to the end of s.
  void Build(std::string_view s);
  bool FCounted = false;
  bool FComplete = false;  // the marks reach the end of the text
  std::size_t FLength = 0;
  std::vector<std::size_t> FMarks;  // bytes of characters 0, MarkEvery, 2 * MarkEvery, ...
};

// UTF-8 <-> UTF-16. Invalid bytes become U+FFFD; unpaired surrogates become U+FFFD.
// When invalid is given it tells whether anything was replaced.
std::u16string Utf8ToUtf16(std::string_view s, bool* invalid = nullptr);
std::string Utf16ToUtf8(std::u16string_view s, bool* invalid = nullptr);
