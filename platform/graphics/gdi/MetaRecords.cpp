/*
 * Stores draw operations compactly and gives them back unchanged. Add splits a DrawOp into a
 * fixed-size Record: its text, points, advances and clip rectangles are appended to shared arrays
 * and referred to by index spans, its font becomes an index into FFonts, and its blit and
 * rounded-shape fields go to FRare only when they differ from a default DrawOp. Get reverses each
 * step into a caller's DrawOp. Records are only ever appended, so every span and index written by
 * Add stays valid for Get, All and Bounds.
 */
#include "platform/graphics/gdi/MetaRecords.h"

#include <algorithm>
#include <cstring>

namespace win::gdi {

namespace {
// Fonts compare as the font engine compares them: byte for byte.
bool SameFont(const LOGFONT& a, const LOGFONT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether an operation has nothing but defaults in the fields of the side table.
bool PlainRare(const DrawOp& op) {
  // Built once; comparing against a default-constructed DrawOp means the test follows whatever
  // defaults DrawOp declares.
  static const DrawOp d;
  // Any operation that carries an image always gets a side-table entry, even when all its other
  // rare fields are defaults.
  return op.window == d.window && op.type == d.type && !op.image && op.alpha == d.alpha &&
         SameRect(op.srcRect, d.srcRect) && op.source == d.source && op.sourceOrigin.x == d.sourceOrigin.x &&
         op.sourceOrigin.y == d.sourceOrigin.y && op.ellipseW == d.ellipseW && op.ellipseH == d.ellipseH;
}
}  // namespace

template <class T>
MetaRecords::Span MetaRecords::Append(std::vector<T>& to, const T* from, std::size_t count) {
  // The span is taken before the insert, so `at` is the old size; a count of 0 gives an empty span
  // at the current end.
  Span s{std::uint32_t(to.size()), std::uint32_t(count)};
  to.insert(to.end(), from, from + count);
  return s;
}

std::int32_t MetaRecords::FontIndex(const LOGFONT& font) {
  // A font equal to a value-initialized LOGFONT is stored as -1 and adds nothing to the table; Get
  // turns -1 back into LOGFONT{}.
  if (SameFont(font, LOGFONT{})) return -1;
  // A page changes between a few fonts: the latest ones are looked at first.
  const std::size_t n = FFonts.size();
  for (std::size_t k = 0; k < std::min<std::size_t>(n, 8); ++k)
    if (SameFont(FFonts[n - 1 - k], font)) return std::int32_t(n - 1 - k);
  FFonts.push_back(font);
  return std::int32_t(n);
}

void MetaRecords::Add(const DrawOp& op) {
  Record r;
  r.dc = op.dc;
  r.rect = op.rect;
  r.clip = op.clip;
  // The offset is FText's size before this text is added; the text's bytes, including any zero
  // bytes, are copied whole.
  r.text.at = std::uint32_t(FText.size());
  r.text.count = std::uint32_t(op.text.size());
  FText += op.text;
  r.points = Append(FPoints, op.points.data(), op.points.size());
  r.dx = Append(FDx, op.dx.data(), op.dx.size());
  r.clipRects = Append(FClipRects, op.clipRects.data(), op.clipRects.size());
  r.font = FontIndex(op.font);
  // Operations with default rare fields keep rare at -1, and Get fills those fields from a default
  // Rare instead.
  if (!PlainRare(op)) {
    r.rare = std::int32_t(FRare.size());
    FRare.push_back(
        Rare{op.window, op.type, op.image, op.alpha, op.srcRect, op.source, op.sourceOrigin, op.ellipseW, op.ellipseH});
  }
  r.color = op.color;
  r.bkColor = op.bkColor;
  r.hatchBk = op.hatchBk;
  r.penColor = op.penColor;
  r.brushStyle = op.brushStyle;
  r.penStyle = op.penStyle;
  r.flags = op.flags;
  r.format = op.format;
  r.rop = op.rop;
  r.charExtra = op.charExtra;
  r.prefixChar = op.prefixChar;
  r.hatch = op.hatch;
  r.penWidth = op.penWidth;
  r.rop2 = op.rop2;
  r.polyFillMode = op.polyFillMode;
  r.bkMode = op.bkMode;
  r.kind = op.kind;
  r.penGeometric = op.penGeometric;
  r.clipped = op.clipped;
  r.hasClipRegion = op.hasClipRegion;
  FRecords.push_back(r);
}

// i must be below Size(); the record is read unchecked. Assigning into out's vectors and string
// lets a caller reading many records reuse their storage.
void MetaRecords::Get(std::size_t i, DrawOp& out) const {
  const Record& r = FRecords[i];
  out.kind = r.kind;
  out.dc = r.dc;
  out.rect = r.rect;
  out.points.assign(FPoints.begin() + r.points.at, FPoints.begin() + r.points.at + r.points.count);
  out.text.assign(FText, r.text.at, r.text.count);
  out.font = r.font < 0 ? LOGFONT{} : FFonts[std::size_t(r.font)];
  out.charExtra = r.charExtra;
  out.dx.assign(FDx.begin() + r.dx.at, FDx.begin() + r.dx.at + r.dx.count);
  out.prefixChar = r.prefixChar;
  out.color = r.color;
  out.bkColor = r.bkColor;
  out.bkMode = r.bkMode;
  out.brushStyle = r.brushStyle;
  out.hatch = r.hatch;
  out.hatchBk = r.hatchBk;
  out.penColor = r.penColor;
  out.penStyle = r.penStyle;
  out.penWidth = r.penWidth;
  out.penGeometric = r.penGeometric;
  out.rop2 = r.rop2;
  out.rop = r.rop;
  out.flags = r.flags;
  out.format = r.format;
  out.clipped = r.clipped;
  out.clip = r.clip;
  out.hasClipRegion = r.hasClipRegion;
  out.clipRects.assign(FClipRects.begin() + r.clipRects.at,
                       FClipRects.begin() + r.clipRects.at + r.clipRects.count);
  out.polyFillMode = r.polyFillMode;
  const Rare plain;
  const Rare& x = r.rare < 0 ? plain : FRare[std::size_t(r.rare)];
  out.window = x.window;
  out.type = x.type;
  out.image = x.image;
  out.alpha = x.alpha;
  out.srcRect = x.srcRect;
  out.source = x.source;
  out.sourceOrigin = x.sourceOrigin;
  out.ellipseW = x.ellipseW;
  out.ellipseH = x.ellipseH;
}

std::vector<DrawOp> MetaRecords::All() const {
  // Each operation is rebuilt with Get into a default-constructed slot.
  std::vector<DrawOp> ops(FRecords.size());
  for (std::size_t i = 0; i < ops.size(); ++i) Get(i, ops[i]);
  return ops;
}

// Only raises the values passed in, so the caller's starting right and bottom act as a floor.
// Rectangles count with their edges as they are, points one past themselves: a point at (10, 20)
// makes right at least 11 and bottom at least 21.
void MetaRecords::Bounds(int& right, int& bottom) const {
  for (const Record& r : FRecords) {
    right = std::max<int>(right, r.rect.right);
    bottom = std::max<int>(bottom, r.rect.bottom);
    for (std::uint32_t k = 0; k < r.points.count; ++k) {
      const POINT& p = FPoints[r.points.at + k];
      right = std::max<int>(right, p.x + 1);
      bottom = std::max<int>(bottom, p.y + 1);
    }
  }
}

}  // namespace win::gdi
