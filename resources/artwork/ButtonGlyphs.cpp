// The glyphs of the column set-up dialog's buttons: a tick (OK), a cross (cancel) and a
// ticked sheet (apply). Each is two 16 x 16 images side by side on the button face
// colour, as the button shows them enabled and disabled (greyed).
#include <cmath>

#include "platform/graphics/classes/ImageCodecs.h"
#include "platform/rtl/Resources.h"
#include "resources/artwork/Artwork.h"

namespace artwork {
namespace {

constexpr int kSize = 16;
constexpr unsigned kFace = 0xD4D0C8, kBlack = 0x000000, kWhite = 0xFFFFFF, kGreen = 0x008000, kRed = 0xC00000,
                   kBlue = 0x0000A0, kGrey = 0x808080, kLight = 0xFFFFFF;

struct Glyph {
  unsigned px[kSize][kSize];
  Glyph() {
    for (auto& row : px)
      for (unsigned& p : row) p = kFace;
  }
  // A stroke of half-width R from (X0, Y0) to (X1, Y1).
  void Line(double X0, double Y0, double X1, double Y1, double R, unsigned C) {
    const double dx = X1 - X0, dy = Y1 - Y0, len2 = dx * dx + dy * dy;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        double t = len2 > 0 ? ((x - X0) * dx + (y - Y0) * dy) / len2 : 0;
        t = std::fmax(0, std::fmin(1, t));
        if (std::hypot(x - (X0 + t * dx), y - (Y0 + t * dy)) <= R) px[y][x] = C;
      }
  }
  void Box(int L, int T, int R, int B, unsigned Fill, unsigned Edge) {
    for (int y = T; y <= B; ++y)
      for (int x = L; x <= R; ++x) px[y][x] = (x == L || x == R || y == T || y == B) ? Edge : Fill;
  }
};

Glyph Tick() {
  Glyph g;
  g.Line(2, 8, 6, 12, 1.3, kGreen);
  g.Line(6, 12, 13, 3, 1.3, kGreen);
  return g;
}

Glyph Cross() {
  Glyph g;
  g.Line(3, 3, 12, 12, 1.2, kRed);
  g.Line(12, 3, 3, 12, 1.2, kRed);
  return g;
}

Glyph TickedSheet() {
  Glyph g;
  g.Box(2, 1, 13, 14, kWhite, kBlack);
  g.Line(4.5, 8, 7, 11, 0.8, kBlue);
  g.Line(7, 11, 11, 4.5, 0.8, kBlue);
  return g;
}

// The enabled image, then its disabled form: the drawing in grey with a light shadow.
std::vector<unsigned char> Encode(const Glyph& G) {
  win::PixelImage img;
  img.width = 2 * kSize;
  img.height = kSize;
  img.pixels.assign(size_t(img.width) * img.height, kFace);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      img.pixels[size_t(y) * img.width + x] = G.px[y][x];
      if (G.px[y][x] == kFace) continue;
      if (x + 1 < kSize && y + 1 < kSize) img.pixels[size_t(y + 1) * img.width + kSize + x + 1] = kLight;
    }
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (G.px[y][x] != kFace) img.pixels[size_t(y) * img.width + kSize + x] = kGrey;
  return gxcodec::EncodeBmp(img, false);
}

}  // namespace

void RegisterButtonGlyphs() {
  RegisterResource("BITMAP", "BTNOKGX", [] { return Encode(Tick()); });
  RegisterResource("BITMAP", "BTNCANCELGX", [] { return Encode(Cross()); });
  RegisterResource("BITMAP", "BTNAPPLYGX", [] { return Encode(TickedSheet()); });
}

}  // namespace artwork
