// What the edit paints itself: right and centred text while it has no focus, the window
// styles behind its alignment, and the flat border.
#include "tests/support/DBEditFixture.h"

#include "platform/graphics/Gdi.h"

namespace {

// The edit paints the text itself, clipped to the text area less a pixel at the buttons'
// side, one border pixel and the edit's left margin in from the right.
TEST_F(DBEditTest, RightAlignedTextIsPaintedAtTheRightUntilTheEditHasFocus) {
  auto* Edit = BoundEdit("Name");
  auto* Other = NewEdit();
  Other->SetTop(60);
  Edit->EditButtons()->Add();
  Edit->SetAlignment(taRightJustify);
  const int W = Edit->ClientWidth(), H = Edit->ClientHeight();
  const int BW = ButtonControlsOf(Edit)[1].EditButtonControl->Width();
  const int Margin = 1 + win::LOWORD(static_cast<win::DWORD>(Edit->Perform(win::EM_GETMARGINS, 0, 0)));
  std::vector<win::DrawOp> Texts = PaintedTexts(Edit);
  ASSERT_EQ(Texts.size(), 1u);
  ASSERT_TRUE(Texts[0].clipped);
  EXPECT_TRUE(SameRect(Texts[0].clip, {0, 0, W - BW - 1, H}));
  EXPECT_EQ(Texts[0].points[0].x, W - BW - 1 - TextWidthIn(Edit, "apple") - Margin);
  EXPECT_EQ(Texts[0].rect.top, 1);
  // Focused: the plain edit, left-aligned.
  Focus(Edit);
  Texts = PaintedTexts(Edit);
  ASSERT_FALSE(Texts.empty());
  EXPECT_LT(Texts[0].points[0].x, 10);
  // Left again: painted at the right.
  Focus(Other);
  Texts = PaintedTexts(Edit);
  ASSERT_EQ(Texts.size(), 1u);
  EXPECT_EQ(Texts[0].points[0].x, W - BW - 1 - TextWidthIn(Edit, "apple") - Margin);
}

// Centred text sits in the middle of the text area, clear of the image at the left.
TEST_F(DBEditTest, CentredTextIsCentredInTheTextArea) {
  TImageList Images(16, 16);
  auto* Edit = NewEdit();
  Edit->ImageSettings()->SetImages(&Images);
  Edit->ImageSettings()->SetVisible(true);
  Edit->ImageSettings()->SetWidth(40);
  Edit->SetText("mid");
  Edit->SetAlignment(taCenter);
  std::vector<win::DrawOp> Texts = PaintedTexts(Edit);
  ASSERT_EQ(Texts.size(), 1u);
  const int Left = 40 + 4, Right = Edit->ClientWidth() - 1;  // the image area, a pixel at the right
  ASSERT_TRUE(Texts[0].clipped);
  EXPECT_TRUE(SameRect(Texts[0].clip, {Left, 0, Right, Edit->ClientHeight()}));
  EXPECT_EQ(Texts[0].points[0].x, Left + (Right - Left - TextWidthIn(Edit, "mid")) / 2);
  Edit->ImageSettings()->SetImages(nullptr);
}

TEST_F(DBEditTest, WindowStylesFollowWrapPasswordAndAlignment) {
  auto* Edit = NewEdit();
  auto Style = [&] { return static_cast<win::DWORD>(win::GetWindowLong(Edit->Handle(), win::GWL_STYLE)); };
  EXPECT_TRUE(Style() & win::ES_MULTILINE);
  EXPECT_TRUE(Style() & win::ES_AUTOHSCROLL);
  Edit->SetAlignment(taRightJustify);
  EXPECT_FALSE(Style() & (win::ES_RIGHT | win::ES_CENTER));  // painted by the edit itself
  Edit->SetWordWrap(true);
  EXPECT_FALSE(Style() & win::ES_AUTOHSCROLL);
  EXPECT_TRUE(Style() & win::ES_RIGHT);
  Edit->SetAlignment(taCenter);
  EXPECT_TRUE(Style() & win::ES_CENTER);
  Edit->SetPasswordChar("*");
  EXPECT_FALSE(Style() & win::ES_MULTILINE);
}

TEST_F(DBEditTest, TheFlatBorderLightsUpWhileTheMouseIsOver) {
  auto* Edit = NewEdit();
  Edit->SetFlat(true);
  Edit->EditButtons()->Add();
  EXPECT_FALSE(DrawsActiveBorder(Edit));
  // Entering draws the sunken frame at once.
  win::StartDrawRecording();
  win::ClearDrawRecording();
  Edit->Perform(CM_MOUSEENTER, 0, 0);
  bool Sunken = false;
  for (const win::DrawOp& Op : win::DrawRecording())
    if (Op.kind == win::DrawKind::Edge && Op.type == win::BDR_SUNKENOUTER) Sunken = true;
  win::StopDrawRecording();
  EXPECT_TRUE(Sunken);
  EXPECT_TRUE(DrawsActiveBorder(Edit));
  const TEditButtonControlList Buttons = ButtonControlsOf(Edit);
  EXPECT_TRUE(Buttons[1].EditButtonControl->Active());
  EXPECT_EQ(Buttons[1].ButtonLine->Pen()->Color(), clBtnFace);
  Edit->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(DrawsActiveBorder(Edit));
  EXPECT_FALSE(Buttons[1].EditButtonControl->Active());
  EXPECT_EQ(Buttons[1].ButtonLine->Pen()->Color(), Edit->Color());
  Edit->SetAlwaysShowBorder(true);
  EXPECT_TRUE(DrawsActiveBorder(Edit));
  EXPECT_TRUE(Buttons[1].EditButtonControl->Active());
}

}  // namespace
