#pragma once
// Maps logical fonts to the installed faces (a Latin sans and a CJK face, then a colour
// emoji face for pictures and for what neither has) and measures and lays out text with
// whole-pixel advances, so metrics match on every machine. A grapheme cluster of several
// characters (a letter with its marks, an emoji with a skin tone, joined emoji, a flag)
// is shaped as one, by HarfBuzz, and advances as one.
#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Gdi.h"

namespace win::gdi {

struct FaceFile;

// A cluster of several characters as its face shapes it: its glyphs, each placed from
// the cluster's pen position in pixels, and the cluster's whole-pixel advance.
struct ShapedCluster {
  struct Glyph {
    int face;
    unsigned id;
    double x, y;
  };
  int advance = 0;
  std::vector<Glyph> glyphs;
};

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The faces a resolved font draws with, in the order a character is looked up in.
enum FontFace { PrimaryFace, FallbackFace, EmojiFace, FaceCount };

// A logical font at a device size (height already in device pixels).
struct ResolvedFont {
  LOGFONT lf;                // as requested, height in device units
  double em = 0;             // em size in pixels
  double scaleX = 1;         // horizontal stretch from lfWidth
  // Primary and fallback from the start; the emoji face when a character first needs it.
  FaceFile* faces[FaceCount] = {};
  cairo_scaled_font_t* scaled[FaceCount] = {};
  bool emojiLooked = false;  // whether the emoji face was looked for
  TEXTMETRIC tm;
  OUTLINETEXTMETRIC otm;
  double underlinePos = 0, underlineSize = 1, strikePos = 0;
  std::unordered_map<char32_t, std::pair<int, unsigned>> glyphCache;  // code -> (face, glyph)
  std::unordered_map<std::string, ShapedCluster, TextHash, std::equal_to<>> clusters;  // by their text
  std::pair<int, unsigned> latin[256];                               // the same for U+0000..U+00FF
  bool latinKnown[256] = {};
  // Per face, glyph advances in blocks of AdvanceBlock glyphs, each made when one of its
  // glyphs is first measured (a face may have tens of thousands); -1 unknown.
  static constexpr unsigned AdvanceBlock = 256;
  std::vector<std::unique_ptr<int[]>> advances[FaceCount];
  ~ResolvedFont();
};

// One glyph of a laid-out run. A cluster shaped into several glyphs gives them all its
// pen position, byte offset and character count; the first carries its advance.
struct LaidGlyph {
  int face = PrimaryFace;  // a FontFace
  unsigned glyph = 0;
  int x = 0;               // the cluster's pen position from the run's start, pixels
  int advance = 0;         // the cluster's; 0 on its later glyphs
  size_t byteOffset = 0;   // where the cluster starts in the text
  int chars = 1;           // characters of the cluster; 0 on its later glyphs
  double dx = 0, dy = 0;   // where the glyph sits from the pen position (shaped clusters)
};

// The resolved font for a logical font with its height in device pixels (cached).
std::shared_ptr<ResolvedFont> ResolveFont(const LOGFONT& lf);


// Lays out a run; each cluster advances by its rounded width plus `extra`.
std::vector<LaidGlyph> LayoutRun(ResolvedFont& f, std::string_view text, int extra);
int RunWidth(ResolvedFont& f, std::string_view text, int extra);
// Width of laid-out glyphs: the sum of their advances.
int LaidWidth(const std::vector<LaidGlyph>& glyphs);

// Whether the face name asks for a CJK font.
bool IsCjkFaceName(std::string_view name);

}  // namespace win::gdi
