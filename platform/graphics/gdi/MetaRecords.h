#pragma once
// The operations a metafile holds, kept compact: a page of a print holds thousands of them
// and a preview holds every page. Each operation is a small fixed-size record; its text,
// points, advances and clip rectangles lie in arrays shared by all records, its font in a
// table of the fonts used, and what only blits and rounded shapes need in a side table.
// An operation reads back exactly as it was added.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/DrawRecord.h"

namespace win::gdi {

class MetaRecords {
public:
  void Add(const DrawOp& op);
  std::size_t Size() const { return FRecords.size(); }
  // Operation i into `out`, whose buffers are reused.
  void Get(std::size_t i, DrawOp& out) const;
  std::vector<DrawOp> All() const;
  // The right and bottom of what was drawn from the origin: rectangles' edges and one past
  // each point.
  void Bounds(int& right, int& bottom) const;

private:
  // A span of one of the shared arrays.
  struct Span {
    std::uint32_t at = 0, count = 0;
  };
  // What blits and rounded shapes need beyond the common fields.
  struct Rare {
    HWND window = nullptr;
    UINT type = 0;
    std::shared_ptr<const PixelImage> image;
    bool alpha = false;
    RECT srcRect;
    HDC source = nullptr;
    POINT sourceOrigin;
    int ellipseW = 0, ellipseH = 0;
  };
  struct Record {
    HDC dc = nullptr;
    RECT rect, clip;
    Span text, points, dx, clipRects;
    std::int32_t font = -1;  // -1: the default font
    std::int32_t rare = -1;  // -1: the defaults
    COLORREF color = 0, bkColor = 0, hatchBk = 0, penColor = 0;
    UINT brushStyle = 0, penStyle = 0, flags = 0, format = 0;
    DWORD rop = 0;
    int charExtra = 0, prefixChar = 0, hatch = 0, penWidth = 0, rop2 = 0, polyFillMode = 0, bkMode = 0;
    DrawKind kind = DrawKind::Fill;
    bool penGeometric = false, clipped = false, hasClipRegion = false;
  };
  template <class T>
  static Span Append(std::vector<T>& to, const T* from, std::size_t count);
  std::int32_t FontIndex(const LOGFONT& font);

  std::vector<Record> FRecords;
  std::string FText;
  std::vector<POINT> FPoints;
  std::vector<int> FDx;
  std::vector<RECT> FClipRects;
  std::vector<LOGFONT> FFonts;
  std::vector<Rare> FRare;
};

}  // namespace win::gdi
