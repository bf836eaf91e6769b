#pragma once
// Fonts as a plain program finds and measures them: the file of an installed family found
// through fontconfig, opened with FreeType; advances of characters in whole pixels.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace bench_fonts {

// The file (and face index) of an installed family, as fontconfig finds it.
inline std::pair<std::string, int> FontFile(const char* family) {
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  std::pair<std::string, int> out{"", 0};
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    out.first = reinterpret_cast<char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &out.second);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pat);
  if (out.first.empty()) throw std::runtime_error(std::string("font not installed: ") + family);
  return out;
}

// The next character of UTF-8 text from byte I (moved past it); a byte that starts no
// character stands for itself.
inline char32_t NextChar(std::string_view Text, std::size_t& I) {
  const unsigned char C = static_cast<unsigned char>(Text[I++]);
  if (C < 0x80) return C;
  const int More = C >= 0xF0 ? 3 : C >= 0xE0 ? 2 : C >= 0xC0 ? 1 : 0;
  char32_t V = C & (0x3F >> More);
  for (int K = 0; K < More && I < Text.size(); ++K) V = (V << 6) | (static_cast<unsigned char>(Text[I++]) & 0x3F);
  return V;
}

// Advances in whole pixels of the characters of a family at Em pixels to the em, with a
// second family for the characters the first lacks: each character's unhinted advance
// asked of FreeType once, scaled and rounded, then kept.
class TGlyphAdvances {
public:
  TGlyphAdvances(const char* Family, const char* Fallback, double Em) : FEm(Em) {
    if (FT_Init_FreeType(&FLib) != 0) throw std::runtime_error("FreeType failed");
    FMain = Open(Family);
    FSecond = Open(Fallback);
    for (int& W : FAscii) W = -1;
  }
  ~TGlyphAdvances() {
    FT_Done_Face(FMain);
    FT_Done_Face(FSecond);
    FT_Done_FreeType(FLib);
  }
  TGlyphAdvances(const TGlyphAdvances&) = delete;
  TGlyphAdvances& operator=(const TGlyphAdvances&) = delete;
  int Of(char32_t C) {
    if (C < 128) {
      int& W = FAscii[C];
      if (W < 0) W = Measure(C);
      return W;
    }
    auto [It, Added] = FOther.try_emplace(C, 0);
    if (Added) It->second = Measure(C);
    return It->second;
  }
  // The width of a line of UTF-8 text.
  std::int64_t Width(std::string_view Text) {
    std::int64_t X = 0;
    for (std::size_t I = 0; I < Text.size();) X += Of(NextChar(Text, I));
    return X;
  }

private:
  FT_Face Open(const char* Family) {
    const auto [Path, Index] = FontFile(Family);
    FT_Face Face = nullptr;
    if (FT_New_Face(FLib, Path.c_str(), Index, &Face) != 0) throw std::runtime_error("cannot load " + Path);
    return Face;
  }
  int Measure(char32_t C) {
    FT_Face Face = FMain;
    FT_UInt Glyph = FT_Get_Char_Index(FMain, C);
    if (!Glyph) {
      const FT_UInt Other = FT_Get_Char_Index(FSecond, C);
      if (Other) Face = FSecond, Glyph = Other;
    }
    FT_Fixed Advance = 0;
    FT_Get_Advance(Face, Glyph, FT_LOAD_NO_SCALE, &Advance);
    const double Upem = Face->units_per_EM ? Face->units_per_EM : 2048;
    return static_cast<int>(std::lround(static_cast<double>(Advance) * FEm / Upem));
  }
  FT_Library FLib = nullptr;
  FT_Face FMain = nullptr, FSecond = nullptr;
  double FEm;
  int FAscii[128];
  std::unordered_map<char32_t, int> FOther;
};

}  // namespace bench_fonts
