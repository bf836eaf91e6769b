// The edit's height follows its font, border settings and image list.
#include "tests/support/DBEditFixture.h"

#include "platform/graphics/Gdi.h"

namespace {

// Selects the font into a screen DC, reads its metrics and puts the old object back before
// releasing the DC; tmHeight is the text height in pixels.
int FontTextHeight(TFont* Font) {
  win::HDC DC = win::GetDC(nullptr);
  win::HGDIOBJ Old = win::SelectObject(DC, Font->Handle());
  win::TEXTMETRIC TM{};
  win::GetTextMetrics(DC, &TM);
  win::SelectObject(DC, Old);
  win::ReleaseDC(nullptr, DC);
  return TM.tmHeight;
}

TEST_F(DBEditTest, HeightPerBorderSettings) {
  const int Border = win::GetSystemMetrics(win::SM_CYBORDER);
  const struct {
    bool Flat, Ctl3D;
    int K;
  } Cases[] = {{false, true, 8}, {true, true, 6}, {false, false, 6}, {true, false, 4}};
  // The expected height is K border heights plus the text height: 8 for a raised frame, 2 fewer
  // when flat and 2 fewer without Ctl3D, so flat and 2-D gives 4.
  for (const auto& C : Cases) {
    auto* Edit = NewEdit();
    Edit->SetCtl3D(C.Ctl3D);
    Edit->SetFlat(C.Flat);
    Edit->HandleNeeded();
    EXPECT_EQ(Edit->Height(), Border * C.K + FontTextHeight(Edit->Font())) << C.Flat << C.Ctl3D;
    // A bigger font refits the height.
    Edit->Font()->SetSize(Edit->Font()->Size() * 2);
    // Doubling the font size is enough to refit the height, with no further call.
    EXPECT_EQ(Edit->Height(), Border * C.K + FontTextHeight(Edit->Font())) << C.Flat << C.Ctl3D;
    delete Edit;
  }
}

TEST_F(DBEditTest, AnImageListTallerThanTheFontSetsTheHeightWhenAsked) {
  const int Border = 8 * win::GetSystemMetrics(win::SM_CYBORDER);
  TImageList Images(16, 40);
  auto* Edit = NewEdit();
  Edit->HandleNeeded();
  const int Text = FontTextHeight(Edit->Font());
  ASSERT_LT(Text, 40);
  Edit->ImageSettings()->SetImages(&Images);
  Edit->ImageSettings()->SetVisible(true);
  // An image taller than the text sets the height: 8 borders plus 40.
  EXPECT_EQ(Edit->Height(), Border + 40);
  // The text starts after the image, 4 pixels wider than it or than the width set.
  EXPECT_EQ(Edit->TextAreaRect().left, 16 + 4);
  // Once the image height is no longer used, the height falls back to the text height.
  Edit->ImageSettings()->SetUseImageHeight(false);
  EXPECT_EQ(Edit->Height(), Border + Text);
  Edit->ImageSettings()->SetWidth(30);
  EXPECT_EQ(Edit->TextAreaRect().left, 30 + 4);
  Edit->ImageSettings()->SetImages(nullptr);
  // Without images, the text area starts at the left edge again.
  EXPECT_EQ(Edit->TextAreaRect().left, 0);
}

TEST_F(DBEditTest, WithoutAutoSizeOrBorderTheHeightIsFree) {
  auto* Edit = NewEdit();
  Edit->HandleNeeded();
  Edit->SetAutoSize(false);
  Edit->SetHeight(50);
  Edit->Font()->SetSize(20);
  // With AutoSize off, a font change leaves the height set by hand at 50.
  EXPECT_EQ(Edit->Height(), 50);
  Edit->SetAutoSize(true);
  // Turning AutoSize back on refits the height to the font straight away.
  EXPECT_NE(Edit->Height(), 50);
  Edit->SetBorderStyle(bsNone);
  Edit->SetAutoSize(false);
  Edit->SetAutoSize(true);
  Edit->SetHeight(50);
  // Without a border, an explicit height of 50 holds even though AutoSize is on.
  EXPECT_EQ(Edit->Height(), 50);
}

}  // namespace
