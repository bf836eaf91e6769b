// Disabled tool bar buttons and speed buttons are drawn disabled: the glyph in the shadow
// colour and the caption in the grey text colour.
#include "ControlsFixture.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/Scrolling.h"
#include "tests/support/RepaintRecord.h"

#include <memory>

namespace {

std::uint32_t Rgb(TColor c) {
  win::COLORREF v = ColorToRGB(c);
  return (std::uint32_t(win::GetRValue(v)) << 16) | (std::uint32_t(win::GetGValue(v)) << 8) | win::GetBValue(v);
}

// A 16 x 16 picture: a black square of 8 in the middle of a fuchsia background.
void PaintSquare(TCanvas* C, int Left) {
  C->Brush()->SetColor(clFuchsia);
  C->FillRect(win::RECT{Left, 0, Left + 16, 16});
  C->Brush()->SetColor(clBlack);
  C->FillRect(win::RECT{Left + 4, 4, Left + 12, 12});
}

// What a drawn picture shows at (x, y) of its source: the colour, or -1 when see-through.
long long PixelAt(const win::DrawOp& Blit, int X, int Y) {
  const win::PixelImage& img = *Blit.image;
  std::uint32_t p = img.pixels[std::size_t(Blit.srcRect.top + Y) * std::size_t(img.width) +
                               std::size_t(Blit.srcRect.left + X)];
  if (Blit.alpha && (p >> 24) == 0) return -1;
  return p & 0xFFFFFF;
}

class DisabledButtonLookTest : public FormTest {
protected:
  std::vector<win::DrawOp> Drawn(win::DrawKind Kind) { return RepaintAndRecord(window, Kind); }
  // The one picture drawn in window and the caption's colour, for the state the button is in.
  void ExpectLook(bool Enabled, TColor EnabledText) {
    SCOPED_TRACE(Enabled ? "enabled" : "disabled");
    std::vector<win::DrawOp> blits = Drawn(win::DrawKind::Blit);
    ASSERT_EQ(blits.size(), 1u);
    ASSERT_TRUE(blits[0].image);
    // Inside the square: black, or the shadow colour.
    EXPECT_EQ(PixelAt(blits[0], 8, 8), Enabled ? 0 : Rgb(clBtnShadow));
    // The background: as painted, or see-through.
    if (!Enabled) {
      EXPECT_EQ(PixelAt(blits[0], 1, 1), -1);
    }
    std::vector<win::DrawOp> texts = Drawn(win::DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, ColorToRGB(Enabled ? EnabledText : clGrayText));
  }
  win::HWND window = nullptr;  // where the button draws
};

TEST_F(DisabledButtonLookTest, SpeedButtonWithOneGlyphGreysIt) {
  auto* b = new TSpeedButton(form);
  b->SetParent(form);
  b->SetBounds(10, 10, 90, 30);
  b->SetCaption("Stop");
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetSize(16, 16);
  PaintSquare(glyph->Canvas(), 0);
  b->SetGlyph(glyph.get());
  window = form->Handle();
  for (bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat" : "raised");
    b->SetFlat(flat);
    b->SetEnabled(false);
    ExpectLook(false, clWindowText);
    b->SetEnabled(true);
    ExpectLook(true, clWindowText);
  }
}

TEST_F(DisabledButtonLookTest, ToolBarButtonGreysItsImageAndCaption) {
  auto* images = new TImageList(form);
  images->SetWidth(16);
  images->SetHeight(16);
  auto picture = std::make_unique<TBitmap>();
  picture->SetSize(16, 16);
  PaintSquare(picture->Canvas(), 0);
  images->AddMasked(picture.get(), clFuchsia);
  auto* bar = new TToolBar(form);
  bar->SetParent(form);
  bar->SetFlat(true);
  bar->SetShowCaptions(true);
  bar->SetImages(images);
  auto* b = new TToolButton(form);
  b->SetParent(bar);
  b->SetCaption("打印设置");
  b->SetImageIndex(0);
  window = bar->Handle();
  b->SetEnabled(false);
  ExpectLook(false, clWindowText);
  b->SetEnabled(true);
  ExpectLook(true, clWindowText);
}

}  // namespace
