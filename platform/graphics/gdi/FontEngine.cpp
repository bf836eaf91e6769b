#include "platform/graphics/gdi/FontEngine.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"

namespace win::gdi {

struct FaceFile {
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  std::string path;
  int index = 0;
  hb_font_t* shaper = nullptr;  // made when a cluster is first shaped in the face; in font units
  ~FaceFile() {
    if (shaper) hb_font_destroy(shaper);
  }
  int upem = 2048, winAscent = 0, winDescent = 0, lineGap = 0, avgWidth = 0, maxWidth = 0;
  int underlinePos = 0, underlineSize = 0, strikePos = 0, strikeSize = 0;
  bool fixedPitch = false;
};

namespace {

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) throw EOutOfResources("Cannot initialise the font library");
    return l;
  }();
  return lib;
}

enum class Family { Sans, Mono, Serif, Cjk, Emoji };

const char* FamilyName(Family fam) {
  switch (fam) {
    case Family::Mono: return "DejaVu Sans Mono";
    case Family::Serif: return "DejaVu Serif";
    case Family::Cjk: return "WenQuanYi Micro Hei";
    case Family::Emoji: return "Noto Color Emoji";
    case Family::Sans: break;
  }
  return "DejaVu Sans";
}

// Finds the file of an installed face through fontconfig; the known package paths first.
// An empty path when fontconfig knows no face at all.
std::pair<std::string, int> LocateFace(Family fam, bool bold, bool italic) {
  static const char* dir = "/usr/share/fonts/truetype/dejavu/";
  std::string file;
  switch (fam) {
    case Family::Sans: file = bold ? (italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf")
                                   : (italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf"); break;
    case Family::Mono: file = bold ? (italic ? "DejaVuSansMono-BoldOblique.ttf" : "DejaVuSansMono-Bold.ttf")
                                   : (italic ? "DejaVuSansMono-Oblique.ttf" : "DejaVuSansMono.ttf"); break;
    case Family::Serif: file = bold ? (italic ? "DejaVuSerif-BoldItalic.ttf" : "DejaVuSerif-Bold.ttf")
                                    : (italic ? "DejaVuSerif-Italic.ttf" : "DejaVuSerif.ttf"); break;
    case Family::Cjk: case Family::Emoji: break;
  }
  std::string path = fam == Family::Cjk     ? "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
                     : fam == Family::Emoji ? "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
                                            : dir + file;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return {path, 0};
  }
  // Elsewhere on this machine: ask fontconfig for the same family.
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(FamilyName(fam)));
  if (fam != Family::Cjk && fam != Family::Emoji) {
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  }
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  std::pair<std::string, int> out{"", 0};
  if (match) {
    FcChar8* f = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) out.first = reinterpret_cast<char*>(f);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.second = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return out;
}

FaceFile* LoadFace(Family fam, bool bold, bool italic, bool synthBold, bool synthItalic) {
  static std::map<std::tuple<int, bool, bool, bool, bool>, std::unique_ptr<FaceFile>> faces;
  auto key = std::make_tuple(int(fam), bold, italic, synthBold, synthItalic);
  auto it = faces.find(key);
  if (it != faces.end()) return it->second.get();
  auto [path, index] = LocateFace(fam, bold, italic);
  auto ff = std::make_unique<FaceFile>();
  if (path.empty() || FT_New_Face(Library(), path.c_str(), index, &ff->face) != 0) {
    // Text cannot be drawn without the primary and fallback faces; the emoji face only
    // adds what they lack, so without it those characters stay blank.
    if (fam == Family::Emoji) {
      faces.emplace(key, nullptr);
      return nullptr;
    }
    if (path.empty()) throw EOutOfResources(std::string("Font not installed: ") + FamilyName(fam));
    throw EOutOfResources("Cannot load font file " + path);
  }
  ff->path = path;
  ff->index = index;
  FT_Face face = ff->face;
  // A face of bitmaps only (colour emoji) reports no em; its font header still has it.
  auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  ff->upem = face->units_per_EM ? face->units_per_EM : head && head->Units_Per_EM ? head->Units_Per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    ff->winAscent = os2->usWinAscent;
    ff->winDescent = os2->usWinDescent;
    ff->avgWidth = os2->xAvgCharWidth;
    ff->strikePos = os2->yStrikeoutPosition;
    ff->strikeSize = os2->yStrikeoutSize;
  } else {
    ff->winAscent = face->ascender;
    ff->winDescent = -face->descender;
    ff->avgWidth = face->max_advance_width / 2;
    ff->strikePos = ff->winAscent / 3;
    ff->strikeSize = ff->upem / 20;
  }
  if (hhea) {
    int hheaHeight = hhea->Ascender - hhea->Descender;
    ff->lineGap = std::max(0, hhea->Line_Gap - ((ff->winAscent + ff->winDescent) - hheaHeight));
  }
  ff->maxWidth = face->bbox.xMax - face->bbox.xMin;
  if (post) {
    ff->underlinePos = post->underlinePosition;
    ff->underlineSize = post->underlineThickness;
    ff->fixedPitch = post->isFixedPitch != 0;
  }
  if (ff->underlineSize <= 0) ff->underlineSize = ff->upem / 20;
  ff->cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  unsigned synth = (synthBold ? CAIRO_FT_SYNTHESIZE_BOLD : 0) | (synthItalic ? CAIRO_FT_SYNTHESIZE_OBLIQUE : 0);
  if (synth) cairo_ft_font_face_set_synthesize(ff->cairoFace, synth);
  FaceFile* raw = ff.get();
  faces.emplace(key, std::move(ff));
  return raw;
}

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

Family FamilyFor(const LOGFONT& lf) {
  std::string name = Lower(lf.lfFaceName);
  if (IsCjkFaceName(name)) return Family::Cjk;
  static const char* mono[] = {"courier new", "courier", "fixedsys", "terminal", "lucida console",
                               "consolas", "dejavu sans mono", "monospace"};
  for (const char* m : mono)
    if (name == m) return Family::Mono;
  static const char* serif[] = {"times new roman", "times", "georgia", "dejavu serif", "serif"};
  for (const char* m : serif)
    if (name == m) return Family::Serif;
  if (name.empty() && (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH) return Family::Mono;
  if (name.empty() && (lf.lfCharSet == GB2312_CHARSET || lf.lfCharSet == CHINESEBIG5_CHARSET))
    return Family::Cjk;
  return Family::Sans;
}

cairo_scaled_font_t* MakeScaled(FaceFile* ff, double em, double scaleX) {
  cairo_matrix_t fm, ctm;
  cairo_matrix_init_scale(&fm, em * scaleX, em);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_scaled_font_t* sf = cairo_scaled_font_create(ff->cairoFace, &fm, &ctm, opt);
  cairo_font_options_destroy(opt);
  return sf;
}

}  // namespace

bool IsCjkFaceName(std::string_view name) {
  std::string n = Lower(name);
  for (unsigned char c : n)
    if (c >= 0x80) return true;  // a name written in CJK characters
  static const char* cjk[] = {"simsun", "nsimsun", "simhei", "kaiti", "kaiti_gb2312", "fangsong",
                              "fangsong_gb2312", "microsoft yahei", "mingliu", "pmingliu",
                              "ms gothic", "ms mincho", "gulim", "batang", "wenquanyi micro hei"};
  for (const char* c : cjk)
    if (n == c) return true;
  return false;
}

ResolvedFont::~ResolvedFont() {
  for (auto* s : scaled)
    if (s) cairo_scaled_font_destroy(s);
}

std::shared_ptr<ResolvedFont> ResolveFont(const LOGFONT& lfIn) {
  static std::map<std::string, std::shared_ptr<ResolvedFont>> cache;
  LOGFONT lf = lfIn;
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  size_t n = std::strlen(lf.lfFaceName);
  std::memset(lf.lfFaceName + n, 0, LF_FACESIZE - n);
  // The font asked for last is usually asked for again.
  static LOGFONT lastLf;
  static std::shared_ptr<ResolvedFont> last;
  if (last && std::memcmp(&lastLf, &lf, sizeof lf) == 0) return last;
  std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
  if (auto it = cache.find(key); it != cache.end()) {
    lastLf = lf;
    last = it->second;
    return last;
  }
  auto rf = std::make_shared<ResolvedFont>();
  rf->lf = lf;
  bool bold = lf.lfWeight >= 600;
  bool italic = lf.lfItalic != 0;
  Family fam = FamilyFor(lf);
  if (fam == Family::Cjk) {
    rf->faces[PrimaryFace] = LoadFace(Family::Cjk, false, false, bold, italic);
    rf->faces[FallbackFace] = LoadFace(Family::Sans, bold, italic, false, false);
  } else {
    rf->faces[PrimaryFace] = LoadFace(fam, bold, italic, false, false);
    rf->faces[FallbackFace] = LoadFace(Family::Cjk, false, false, bold, italic);
  }
  FaceFile* p = rf->faces[PrimaryFace];
  double cell = double(p->winAscent + p->winDescent) / p->upem;  // cell height per em
  int h = lf.lfHeight;
  if (h < 0) rf->em = -h;
  else if (h > 0) rf->em = h / cell;
  else rf->em = 12;
  if (rf->em > 4000) rf->em = 4000;  // absurd sizes are capped, not crashed on
  double unit = rf->em / p->upem;
  int naturalAvg = std::max(1, int(std::lround(p->avgWidth * unit)));
  if (lf.lfWidth != 0) rf->scaleX = std::clamp(std::abs(double(lf.lfWidth)) / naturalAvg, 0.05, 20.0);
  TEXTMETRIC& tm = rf->tm;
  tm.tmAscent = LONG(std::lround(p->winAscent * unit));
  tm.tmDescent = LONG(std::lround(p->winDescent * unit));
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - LONG(std::lround(rf->em)));
  tm.tmExternalLeading = LONG(std::lround(p->lineGap * unit));
  tm.tmAveCharWidth = lf.lfWidth != 0 ? std::abs(lf.lfWidth) : naturalAvg;
  tm.tmMaxCharWidth = LONG(std::lround(p->maxWidth * unit * rf->scaleX));
  tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm.tmOverhang = 0;
  tm.tmItalic = italic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  tm.tmCharSet = lf.lfCharSet;
  // TMPF_FIXED_PITCH set means a variable-pitch font.
  bool fixed = p->fixedPitch;
  tm.tmPitchAndFamily = BYTE((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                             (fam == Family::Mono ? FF_MODERN : fam == Family::Serif ? FF_ROMAN : FF_SWISS));
  OUTLINETEXTMETRIC& otm = rf->otm;
  otm.otmTextMetrics = tm;
  otm.otmEMSquare = p->upem;
  otm.otmAscent = tm.tmAscent;
  otm.otmDescent = -tm.tmDescent;
  otm.otmLineGap = tm.tmExternalLeading;
  if (italic) {
    // Oblique faces lean by about 11 degrees.
    otm.otmsCharSlopeRise = 1000;
    otm.otmsCharSlopeRun = 194;
    otm.otmItalicAngle = -110;
  }
  rf->underlinePos = -p->underlinePos * unit;
  rf->underlineSize = std::max(1.0, std::round(p->underlineSize * unit));
  rf->strikePos = p->strikePos * unit;
  otm.otmsUnderscorePosition = int(std::lround(p->underlinePos * unit));
  otm.otmsUnderscoreSize = int(rf->underlineSize);
  otm.otmsStrikeoutPosition = int(std::lround(rf->strikePos));
  otm.otmsStrikeoutSize = std::max(1, int(std::lround(p->strikeSize * unit)));
  for (int i : {PrimaryFace, FallbackFace}) rf->scaled[i] = MakeScaled(rf->faces[i], rf->em, rf->scaleX);
  cache[key] = rf;
  return rf;
}

namespace {
// The emoji face of a font, made (with its size) the first time the font needs it; null
// when it is not installed. Pictures are drawn as they are, neither emboldened nor slanted.
FaceFile* EmojiFaceOf(ResolvedFont& f) {
  if (!f.emojiLooked) {
    f.emojiLooked = true;
    f.faces[EmojiFace] = LoadFace(Family::Emoji, false, false, false, false);
    if (f.faces[EmojiFace]) f.scaled[EmojiFace] = MakeScaled(f.faces[EmojiFace], f.em, f.scaleX);
  }
  return f.faces[EmojiFace];
}

// The emoji face's glyph for a character; 0 for none. Characters below U+2000 (controls,
// Latin, Greek, Cyrillic, ...) are left to the text faces, which a colour face's blank
// or keycap glyphs would only widen.
unsigned EmojiGlyph(ResolvedFont& f, char32_t c) {
  if (c < 0x2000) return 0;
  FaceFile* ff = EmojiFaceOf(f);
  return ff ? FT_Get_Char_Index(ff->face, c) : 0;
}

// The text faces' glyph for a character, the emoji face's when they have none.
std::pair<int, unsigned> TextGlyph(ResolvedFont& f, char32_t c) {
  if (unsigned gi = FT_Get_Char_Index(f.faces[PrimaryFace]->face, c)) return {PrimaryFace, gi};
  if (unsigned gi = FT_Get_Char_Index(f.faces[FallbackFace]->face, c)) return {FallbackFace, gi};
  if (unsigned gi = EmojiGlyph(f, c)) return {EmojiFace, gi};
  return {PrimaryFace, 0};
}

// A character shown as a picture by default comes from the emoji face even where a text
// face has an outline of it.
std::pair<int, unsigned> GlyphFor(ResolvedFont& f, char32_t c) {
  if (c < 256 && f.latinKnown[c]) return f.latin[c];
  if (c >= 256) {
    auto it = f.glyphCache.find(c);
    if (it != f.glyphCache.end()) return it->second;
  }
  std::pair<int, unsigned> g{PrimaryFace, 0};
  if (unsigned gi = UnicodeIsEmojiPresentation(c) ? EmojiGlyph(f, c) : 0) g = {EmojiFace, gi};
  else g = TextGlyph(f, c);
  if (c < 256) {
    f.latin[c] = g;
    f.latinKnown[c] = true;
  } else {
    f.glyphCache.emplace(c, g);
  }
  return g;
}

int AdvanceOf(ResolvedFont& f, std::pair<int, unsigned> g) {
  constexpr unsigned block = ResolvedFont::AdvanceBlock;
  std::vector<std::unique_ptr<int[]>>& blocks = f.advances[g.first];
  FaceFile* ff = f.faces[g.first];
  const size_t glyphs = size_t(std::max<long>(1, ff->face->num_glyphs));
  if (blocks.empty()) blocks.resize((glyphs + block - 1) / block);
  int* known = nullptr;
  if (g.second < glyphs) {
    std::unique_ptr<int[]>& b = blocks[g.second / block];
    if (!b) {
      b = std::make_unique<int[]>(block);
      std::fill_n(b.get(), block, -1);
    }
    known = &b[g.second % block];
    if (*known >= 0) return *known;
  }
  FT_Fixed adv = 0;
  FT_Get_Advance(ff->face, g.second, FT_LOAD_NO_SCALE, &adv);
  int px = int(std::lround(double(adv) * f.em / ff->upem * f.scaleX));
  if (known) *known = px;
  return px;
}

// The face a cluster of several characters is shaped in: the emoji face when the cluster
// asks for a picture (an emoji variation selector, a skin tone, a keycap, tags, a flag,
// joined pictographs, or a first character shown as a picture by default) and the face
// has its first character; otherwise the face of its first character. A text variation
// selector keeps it in the text faces.
int ClusterFace(ResolvedFont& f, std::string_view cluster) {
  size_t i = 0;
  const char32_t base = Utf8DecodeNext(cluster, i);
  bool picture = UnicodeIsEmojiPresentation(base) || UnicodeIsRegionalIndicator(base), text = false;
  while (i < cluster.size()) {
    const char32_t c = Utf8DecodeNext(cluster, i);
    if (c == 0xFE0E) text = true;
    else if (c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
             (c == 0x200D && UnicodeIsPictographic(base)))
      picture = true;
  }
  if (picture && !text) {
    if (FaceFile* ff = EmojiFaceOf(f); ff && FT_Get_Char_Index(ff->face, base)) return EmojiFace;
  }
  return text ? TextGlyph(f, base).first : GlyphFor(f, base).first;
}

hb_font_t* Shaper(FaceFile& ff) {
  if (!ff.shaper) {
    hb_blob_t* blob = hb_blob_create_from_file(ff.path.c_str());
    hb_face_t* face = hb_face_create(blob, unsigned(ff.index));
    ff.shaper = hb_font_create(face);
    hb_font_set_scale(ff.shaper, ff.upem, ff.upem);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  return ff.shaper;
}

const ShapedCluster& Shape(ResolvedFont& f, std::string_view cluster) {
  if (auto it = f.clusters.find(cluster); it != f.clusters.end()) return it->second;
  ShapedCluster out;
  const int face = ClusterFace(f, cluster);
  FaceFile& ff = *f.faces[face];
  static thread_local std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(),
                                                                                 hb_buffer_destroy);
  hb_buffer_t* buf = buffer.get();
  hb_buffer_clear_contents(buf);
  hb_buffer_add_utf8(buf, cluster.data(), int(cluster.size()), 0, int(cluster.size()));
  hb_buffer_guess_segment_properties(buf);
  hb_shape(Shaper(ff), buf, nullptr, 0);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
  const double unitX = f.em / ff.upem * f.scaleX, unitY = f.em / ff.upem;
  long pen = 0;
  bool missing = false;
  for (unsigned k = 0; k < n; ++k) {
    out.glyphs.push_back({face, info[k].codepoint, double(pen + pos[k].x_offset) * unitX, -pos[k].y_offset * unitY});
    pen += pos[k].x_advance;
    missing = missing || info[k].codepoint == 0;
  }
  out.advance = int(std::lround(double(pen) * unitX));
  if (missing) {
    // The face lacks a character of it (a mark a CJK face has no glyph for): its characters
    // one after another, each from the face that has it.
    out.glyphs.clear();
    out.advance = 0;
    for (size_t i = 0; i < cluster.size();) {
      const std::pair<int, unsigned> g = GlyphFor(f, Utf8DecodeNext(cluster, i));
      out.glyphs.push_back({g.first, g.second, double(out.advance), 0});
      out.advance += AdvanceOf(f, g);
    }
  }
  return f.clusters.emplace(std::string(cluster), std::move(out)).first->second;
}

// Calls single(byteOffset, glyph) for each character that is a cluster of its own and
// shaped(byteOffset, chars, cluster) for each cluster of several. Only a character
// followed by one that may join it can start a cluster of several.
template <class Single, class Shaped>
void ForEachCluster(ResolvedFont& f, std::string_view text, Single single, Shaped shaped) {
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const char32_t c = Utf8DecodeNext(text, i);
    if (i < text.size() && Utf8MayJoinPrevious(static_cast<unsigned char>(text[i]))) {
      if (const size_t end = Utf8NextCluster(text, at); end > i) {
        const std::string_view cluster = text.substr(at, end - at);
        shaped(at, int(Utf8Length(cluster)), Shape(f, cluster));
        i = end;
        continue;
      }
    }
    single(at, GlyphFor(f, c));
  }
}
}  // namespace

std::vector<LaidGlyph> LayoutRun(ResolvedFont& f, std::string_view text, int extra) {
  std::vector<LaidGlyph> out;
  out.reserve(text.size());
  int x = 0;
  ForEachCluster(
      f, text,
      [&](size_t at, std::pair<int, unsigned> g) {
        const int adv = AdvanceOf(f, g) + extra;
        out.push_back(LaidGlyph{g.first, g.second, x, adv, at});
        x += adv;
      },
      [&](size_t at, int chars, const ShapedCluster& sc) {
        const int adv = sc.advance + extra;
        bool first = true;
        for (const ShapedCluster::Glyph& g : sc.glyphs) {
          out.push_back(LaidGlyph{g.face, g.id, x, first ? adv : 0, at, first ? chars : 0, g.x, g.y});
          first = false;
        }
        if (first) out.push_back(LaidGlyph{PrimaryFace, 0, x, adv, at, chars});
        x += adv;
      });
  return out;
}

int RunWidth(ResolvedFont& f, std::string_view text, int extra) {
  int x = 0;
  ForEachCluster(
      f, text, [&](size_t, std::pair<int, unsigned> g) { x += AdvanceOf(f, g) + extra; },
      [&](size_t, int, const ShapedCluster& sc) { x += sc.advance + extra; });
  return x;
}

int LaidWidth(const std::vector<LaidGlyph>& glyphs) {
  int w = 0;
  for (const LaidGlyph& g : glyphs) w += g.advance;
  return w;
}

}  // namespace win::gdi

namespace win {

std::vector<std::string> InstalledFontFamilies() {
  std::vector<std::string> out;
  // A configuration of our own, freed after use (the shared one is never freed).
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return out;
  if (FcFontSet* fs = FcConfigGetFonts(config, FcSetSystem)) {
    for (int i = 0; i < fs->nfont; ++i) {
      FcChar8* family = nullptr;
      // A face may list its family under several names; the first is its own.
      if (FcPatternGetString(fs->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
        out.emplace_back(reinterpret_cast<const char*>(family));
    }
  }
  FcConfigDestroy(config);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace win
