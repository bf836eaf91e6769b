// The edit's areas: text, buttons, image and painted text, with a 2-D border and read
// from the right; mouse presses over the buttons and the image do not select text.
#include "tests/support/DBEditFixture.h"

namespace {

// Where the image of the list's size was drawn during a repaint; empty when it was not.
win::RECT DrawnImage(TWinControl* Edit, const TImageList& Images) {
  for (const win::DrawOp& Op : RepaintAndRecord(Edit->Handle(), win::DrawKind::Blit))
    if (Op.rect.right - Op.rect.left == Images.Width() && Op.rect.bottom - Op.rect.top == Images.Height()) return Op.rect;
  return {};
}

// Whether a left press and release at client point (X, 5) moves the caret away from 3.
bool PressMovesTheCaret(TCustomEdit* Edit, int X) {
  Edit->SetSelStart(3);
  Edit->Perform(win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(X, 5));
  Edit->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(X, 5));
  return Edit->SelStart() != 3;
}

TEST_F(DBEditTest, AreasWithATwoDimensionalBorderAndFromTheRight) {
  TImageList Images(12, 10);  // a 16 wide image area: 2 pixels either side
  TBitmap Picture;
  Picture.SetSize(12, 10);
  Images.Add(&Picture, nullptr);
  auto* Edit = NewEdit();
  Edit->EditButtons()->Add();
  Edit->ImageSettings()->SetImages(&Images);
  Edit->ImageSettings()->SetVisible(true);
  Edit->SetText("some text here");
  Edit->SetAlignment(taRightJustify);
  const int BW = ButtonControlsOf(Edit)[1].EditButtonControl->Width(), IW = 16;
  ASSERT_GT(BW, 0);
  int W = Edit->ClientWidth(), H = Edit->ClientHeight();
  // The image is centred in its area, inside a margin of 2 by 1.
  EXPECT_TRUE(SameRect(DrawnImage(Edit, Images), {2, (H - 10) / 2, 14, (H - 10) / 2 + 10}));
  Edit->SetCtl3D(false);
  W = Edit->ClientWidth();
  H = Edit->ClientHeight();
  EXPECT_TRUE(SameRect(Edit->TextAreaRect(), {IW, 0, W - BW, H}));
  // The edit paints its right-aligned text inside the 2-D frame, clear of the buttons.
  const std::vector<win::DrawOp> Texts = PaintedTexts(Edit);
  ASSERT_EQ(Texts.size(), 1u);
  ASSERT_TRUE(Texts[0].clipped);
  EXPECT_TRUE(SameRect(Texts[0].clip, {IW + 1, 1, W - BW - 2, H - 1}));
  // The buttons' area takes in the pixel left of the buttons inside the frame.
  Focus(Edit);
  EXPECT_FALSE(PressMovesTheCaret(Edit, W - BW - 1));
  EXPECT_TRUE(PressMovesTheCaret(Edit, W - BW - 2));
  Edit->SetCtl3D(true);
  Edit->SetBiDiMode(bdRightToLeft);
  W = Edit->ClientWidth();
  H = Edit->ClientHeight();
  EXPECT_TRUE(SameRect(Edit->TextAreaRect(), {BW, 0, W - IW, H}));
  EXPECT_EQ(ButtonControlsOf(Edit)[1].EditButtonControl->Left(), 0);
  EXPECT_FALSE(PressMovesTheCaret(Edit, BW - 1));
  EXPECT_TRUE(SameRect(DrawnImage(Edit, Images), {W - 14, (H - 10) / 2, W - 2, (H - 10) / 2 + 10}));
  EXPECT_FALSE(PressMovesTheCaret(Edit, W - IW));
  EXPECT_TRUE(PressMovesTheCaret(Edit, W - IW - 1));
  Edit->ImageSettings()->SetImages(nullptr);
}

TEST_F(DBEditTest, PressesOverTheImageDoNotMoveTheCaret) {
  TImageList Images(16, 16);  // a 20 wide image area
  auto* Edit = NewEdit();
  Edit->ImageSettings()->SetImages(&Images);
  Edit->ImageSettings()->SetVisible(true);
  Edit->SetText("some text here");
  Focus(Edit);
  int Downs = 0;
  Edit->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++Downs; });
  EXPECT_FALSE(PressMovesTheCaret(Edit, 5));
  EXPECT_EQ(Downs, 1);  // the control's own mouse events still run
  EXPECT_FALSE(PressMovesTheCaret(Edit, 19));
  EXPECT_TRUE(PressMovesTheCaret(Edit, 20));
  EXPECT_EQ(Edit->SelStart(), 0);
  // Without images the whole left edge is text.
  Edit->ImageSettings()->SetImages(nullptr);
  EXPECT_TRUE(PressMovesTheCaret(Edit, 5));
}

}  // namespace
