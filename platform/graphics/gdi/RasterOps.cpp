// Bitwise raster operations and pixel access for image surfaces.
#include "platform/graphics/gdi/GdiInternal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace win::gdi {

// Source over destination, the source's top byte being its opacity.
std::uint32_t Blend(std::uint32_t s, std::uint32_t d) {
  std::uint32_t a = s >> 24;
  if (a == 255) return s & 0xFFFFFF;
  if (a == 0) return d & 0xFFFFFF;
  std::uint32_t r = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    r |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
  }
  return r;
}

PixelTarget PixelsOf(cairo_surface_t* surface) {
  PixelTarget t;
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return t;
  cairo_surface_flush(surface);
  t.data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  t.stride = cairo_image_surface_get_stride(surface) / 4;
  t.width = cairo_image_surface_get_width(surface);
  t.height = cairo_image_surface_get_height(surface);
  return t;
}

void FillPixels(const PixelTarget& t, const RECT& r, std::uint32_t pixel) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  std::uint32_t* first = t.data + size_t(r.top) * t.stride + r.left;
  const size_t n = size_t(r.right - r.left);
  if (n <= 4) {
    // A line down (an edge, a frame): each row's few pixels set in place.
    for (int y = r.top; y < r.bottom; ++y, first += t.stride)
      for (size_t x = 0; x < n; ++x) first[x] = pixel;
    return;
  }
  // The first row is set pixel by pixel, the others copied from it.
  std::fill(first, first + n, pixel);
  for (int y = r.top + 1; y < r.bottom; ++y)
    std::memcpy(t.data + size_t(y) * t.stride + r.left, first, n * sizeof(std::uint32_t));
}

void FillWholeSurface(const PixelTarget& t, std::uint32_t pixel) {
  if (!t.Valid() || t.stride <= 0 || t.height <= 0) return;
  std::uint32_t* p = t.data;
  std::uint32_t* const end = t.data + std::size_t(t.stride) * std::size_t(t.height);
#if defined(__SSE2__)
  // Up to the first 16-byte boundary one pixel at a time, then 4 pixels a store.
  while (p < end && (reinterpret_cast<std::uintptr_t>(p) & 15) != 0) *p++ = pixel;
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (; end - p >= 4; p += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(p), four);
  _mm_sfence();
#endif
  std::fill(p, end, pixel);
}

std::uint32_t ApplyRop3(std::uint8_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (rop) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x5A: return p ^ d;
    case 0x55: return ~d;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    default: break;
  }
  std::uint32_t r = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (!((rop >> bit) & 1)) continue;
    std::uint32_t term = ((bit & 4) ? p : ~p) & ((bit & 2) ? s : ~s) & ((bit & 1) ? d : ~d);
    r |= term;
  }
  return r;
}

std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t d) {
  int table = rop2 - 1;  // bit (P<<1 | D)
  std::uint32_t r = 0;
  for (int bit = 0; bit < 4; ++bit) {
    if (!((table >> bit) & 1)) continue;
    r |= ((bit & 2) ? pen : ~pen) & ((bit & 1) ? d : ~d);
  }
  return r;
}

}  // namespace win::gdi
