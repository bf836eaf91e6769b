// Button faces through the bitmap cache, checked through what the device contexts recorded.
#include <gtest/gtest.h>

#include <memory>

#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "platform/desktop/Headless.h"
#include "platform/graphics/DrawRecord.h"

namespace {

// Every face is drawn onto one 100 x 60 bitmap's device context. Recording runs for the whole
// test, so each case clears it before drawing.
class EditButtonDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    win::headless::Reset();
    // The cache is emptied in both SetUp and TearDown, so faces drawn by other tests never count
    // as already cached.
    ResetButtonBitmapCache();
    Target = std::make_unique<TBitmap>();
    Target->SetSize(100, 60);
    DC = Target->Canvas()->Handle();
    win::ClearDrawRecording();
    win::StartDrawRecording();
  }
  void TearDown() override {
    win::StopDrawRecording();
    win::ClearDrawRecording();
    ResetButtonBitmapCache();
    Target.reset();
    win::headless::Reset();
  }
  // Only operations on the target's context are kept here. Operations on any other context are a
  // face being drawn into a cache bitmap.
  std::vector<win::DrawOp> OpsOnTarget(win::DrawKind Kind) {
    std::vector<win::DrawOp> Out;
    for (const win::DrawOp& Op : win::RecordedOps(Kind))
      if (Op.dc == DC) Out.push_back(Op);
    return Out;
  }
  static bool SameRect(const win::RECT& A, const win::RECT& B) {
    return A.left == B.left && A.top == B.top && A.right == B.right && A.bottom == B.bottom;
  }
  std::unique_ptr<TBitmap> Target;
  win::HDC DC = nullptr;
};

TEST_F(EditButtonDrawTest, EachDistinctFaceIsDrawnOnce) {
  struct Face {
    win::RECT Rect;
    TButtonDrawKind Kind;
    int PressedPart;
    bool Flat, Active, Enabled;
    int CheckState;
  };
  // Whether drawing the button drew a face of its own (into a bitmap, before copying it
  // onto the target) rather than copying one drawn before.
  const auto DrawsNewFace = [&](const Face& F) {
    win::ClearDrawRecording();
    DrawEditButtonGx(DC, F.Rect, clWindow, F.Kind, F.PressedPart, F.Flat, F.Active, F.Enabled, F.CheckState);
    for (const win::DrawOp& Op : win::DrawRecording())
      if (Op.dc != DC) return true;
    return false;
  };
  const Face Base{{0, 0, 15, 17}, bdkDropDown, 0, false, false, true, 0};
  EXPECT_TRUE(DrawsNewFace(Base));
  // The same face drawn a second time is only copied from the cache.
  EXPECT_FALSE(DrawsNewFace(Base));
  Face Moved = Base;
  Moved.Rect = {30, 5, 45, 22};
  // The cache does not depend on position. Only the face's size and look count.
  EXPECT_FALSE(DrawsNewFace(Moved));  // same size elsewhere: the same face
  // The recording was cleared at the start of the last call, so this is that call alone: a cached
  // face reaches the target in exactly one blit.
  EXPECT_EQ(OpsOnTarget(win::DrawKind::Blit).size(), 1u);

  // Each change makes a face of its own. The base face is still cached after each variant, so
  // variants are kept alongside it rather than replacing it.
  const struct {
    const char* Name;
    void (*Change)(Face&);
  } others[] = {
      {"pressed", [](Face& F) { F.PressedPart = 1; }},
      {"flat", [](Face& F) { F.Flat = true; }},
      {"flat and active", [](Face& F) { F.Flat = true; F.Active = true; }},
      {"disabled", [](Face& F) { F.Enabled = false; }},
      {"up/down halves", [](Face& F) { F.Kind = bdkUpDown; }},
      {"lower half pressed", [](Face& F) { F.Kind = bdkUpDown; F.PressedPart = 2; }},
      {"checked box", [](Face& F) { F.Kind = bdkCheckBox; F.CheckState = 1; }},
      {"grayed box", [](Face& F) { F.Kind = bdkCheckBox; F.CheckState = 2; }},
      {"wider", [](Face& F) { F.Rect.right = 16; }},
  };
  for (const auto& o : others) {
    SCOPED_TRACE(o.Name);
    Face Other = Base;
    o.Change(Other);
    EXPECT_TRUE(DrawsNewFace(Other));
    EXPECT_FALSE(DrawsNewFace(Other));
    EXPECT_FALSE(DrawsNewFace(Base));
  }

  // Empty and inverted rectangles draw nothing at all.
  for (const win::RECT& R : {win::RECT{10, 0, 6, 17}, win::RECT{10, 0, 10, 17}, win::RECT{0, 9, 15, 2}}) {
    Face Empty = Base;
    Empty.Rect = R;
    DrawsNewFace(Empty);
    // No blit reaches the target for any of these rectangles.
    EXPECT_TRUE(OpsOnTarget(win::DrawKind::Blit).empty());
  }

  // A system colour change forgets every face: the next drawing draws it again.
  ResetButtonBitmapCache();
  EXPECT_TRUE(DrawsNewFace(Base));
}

// The square's side is the cell's smaller dimension, centred with the odd pixel dropped. For 40 x
// 13 that is side 13 at left (40 - 13) / 2 = 13. For 16 x 13 it is left 1, and for 13 x 20 it is
// top 3. Flat shrinks it by one pixel on each side: {14, 1, 25, 12}.
TEST_F(EditButtonDrawTest, CheckBoxIsACentredSquare) {
  const struct {
    const char* Name;
    win::RECT Cell;
    bool Flat;
    win::RECT Square;
  } cases[] = {
      {"wider than tall", {0, 0, 40, 13}, false, {13, 0, 26, 13}},
      {"taller than wide", {0, 0, 13, 20}, false, {0, 3, 13, 16}},
      {"odd difference", {0, 0, 16, 13}, false, {1, 0, 14, 13}},
      {"flat shrinks by one", {0, 0, 40, 13}, true, {14, 1, 25, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    win::ClearDrawRecording();
    DrawEditButtonGx(DC, c.Cell, clWindow, bdkCheckBox, 0, c.Flat, false, true, 1);
    const auto Blits = OpsOnTarget(win::DrawKind::Blit);
    ASSERT_EQ(Blits.size(), 1u);
    EXPECT_TRUE(SameRect(Blits[0].rect, c.Square));
  }
}

// Each half is Height / 2 high and blitted on its own. At 17 the halves are rows 0 to 8 and 9 to
// 17, leaving row 8 to be filled in the surface colour. At 16 they meet with no gap.
TEST_F(EditButtonDrawTest, UpDownHalvesAndTheMiddleLine) {
  const win::COLORREF Surface = ColorToRGB(clWindow);
  const struct {
    const char* Name;
    int Height;
    bool Line;
  } cases[] = {{"odd height shows a line", 17, true}, {"even height shows none", 16, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    win::ClearDrawRecording();
    DrawEditButtonGx(DC, win::RECT{0, 0, 15, c.Height}, clWindow, bdkUpDown, 2, false, false, true, 0);
    const auto Blits = OpsOnTarget(win::DrawKind::Blit);
    ASSERT_EQ(Blits.size(), 2u);
    EXPECT_TRUE(SameRect(Blits[0].rect, win::RECT{0, 0, 15, c.Height / 2}));
    EXPECT_TRUE(SameRect(Blits[1].rect, win::RECT{0, c.Height - c.Height / 2, 15, c.Height}));
    bool LineFilled = false;
    for (const win::DrawOp& Op : OpsOnTarget(win::DrawKind::Fill))
      if (Op.color == Surface && SameRect(Op.rect, win::RECT{0, 8, 15, 9})) LineFilled = true;
    EXPECT_EQ(LineFilled, c.Line);
  }
}

TEST_F(EditButtonDrawTest, OnlyThePressedHalfIsDrawnPressed) {
  const struct {
    int PressedPart;
    bool UpperPushed, LowerPushed;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.PressedPart);
    // The cache is reset for each case so both halves are drawn anew and their frame-control faces
    // show in the recording. RecordedOps is not filtered to the target here.
    ResetButtonBitmapCache();
    win::ClearDrawRecording();
    DrawEditButtonGx(DC, win::RECT{0, 0, 15, 17}, clWindow, bdkUpDown, c.PressedPart, false, false, true, 0);
    const auto Faces = win::RecordedOps(win::DrawKind::FrameControl);
    ASSERT_EQ(Faces.size(), 2u);
    // The upper half is always drawn first as scroll-up, then the lower half as scroll-down. Only
    // the half named by PressedPart carries DFCS_PUSHED.
    EXPECT_EQ(Faces[0].flags & 0xFF, win::DFCS_SCROLLUP);
    EXPECT_EQ((Faces[0].flags & win::DFCS_PUSHED) != 0, c.UpperPushed);
    EXPECT_EQ(Faces[1].flags & 0xFF, win::DFCS_SCROLLDOWN);
    EXPECT_EQ((Faces[1].flags & win::DFCS_PUSHED) != 0, c.LowerPushed);
  }
}

// Not active and flat, a 15 x 18 button gets a frame over the full rectangle in the surface
// colour. Its face is blitted one pixel in, at {1, 1, 14, 17}.
TEST_F(EditButtonDrawTest, FlatButtonsFrameAndRing) {
  const win::COLORREF Surface = ColorToRGB(clWindow);
  const win::RECT R{0, 0, 15, 18};
  // Not active: a frame in the surrounding colour around a face one pixel in.
  DrawEditButtonGx(DC, R, clWindow, bdkDropDown, 0, true, false, true, 0);
  auto Frames = OpsOnTarget(win::DrawKind::Frame);
  ASSERT_EQ(Frames.size(), 1u);
  EXPECT_EQ(Frames[0].color, Surface);
  EXPECT_TRUE(SameRect(Frames[0].rect, R));
  auto Blits = OpsOnTarget(win::DrawKind::Blit);
  ASSERT_EQ(Blits.size(), 1u);
  EXPECT_TRUE(SameRect(Blits[0].rect, win::RECT{1, 1, 14, 17}));

  // Active: the whole rectangle, its face carrying a thin raised ring, sunken while pressed.
  const struct {
    int PressedPart;
    win::UINT Edge;
  } rings[] = {{0, win::BDR_RAISEDINNER}, {1, win::BDR_SUNKENOUTER}};
  for (const auto& r : rings) {
    ResetButtonBitmapCache();
    win::ClearDrawRecording();
    DrawEditButtonGx(DC, R, clWindow, bdkDropDown, r.PressedPart, true, true, true, 0);
    EXPECT_TRUE(OpsOnTarget(win::DrawKind::Frame).empty());
    Blits = OpsOnTarget(win::DrawKind::Blit);
    ASSERT_EQ(Blits.size(), 1u);
    EXPECT_TRUE(SameRect(Blits[0].rect, R));
    // The ring is drawn into the face bitmap, not the target, so the edges are read from the whole
    // recording.
    const auto Edges = win::RecordedOps(win::DrawKind::Edge);
    ASSERT_FALSE(Edges.empty());
    EXPECT_EQ(Edges.back().type, r.Edge);
    EXPECT_TRUE(SameRect(Edges.back().rect, win::RECT{0, 0, 15, 18}));
  }
}

// The squares are drawn into the face bitmap, not the target, in the button-text colour. Pressed
// shifts every square one pixel right and down: 5 becomes 6, and 8 becomes 9.
TEST_F(EditButtonDrawTest, EllipsisDotsAndPlusBars) {
  // The symbol's squares, drawn with PATCOPY on the inset face (2 pixels in).
  const struct {
    const char* Name;
    TButtonDrawKind Kind;
    int W, H;
    bool Pressed;
    std::vector<win::RECT> Squares;
  } cases[] = {
      // face 16 x 14 at (2, 2): s = 2, g = 2, centre dot at x = 2 + 8 - 1, y = 2 + 7 - 1
      {"ellipsis", bdkEllipsis, 20, 18, false, {{5, 8, 7, 10}, {9, 8, 11, 10}, {13, 8, 15, 10}}},
      {"ellipsis pressed", bdkEllipsis, 20, 18, true, {{6, 9, 8, 11}, {10, 9, 12, 11}, {14, 9, 16, 11}}},
      // face 7 x 14: s = 1, g = 1
      {"narrow ellipsis", bdkEllipsis, 11, 18, false, {{3, 9, 4, 10}, {5, 9, 6, 10}, {7, 9, 8, 10}}},
      // face 16 x 14: m = 14, L = 8, T = 2, L even like m and like T
      {"minus", bdkMinus, 20, 18, false, {{6, 8, 14, 10}}},
      {"plus", bdkPlus, 20, 18, false, {{6, 8, 14, 10}, {9, 5, 11, 13}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetButtonBitmapCache();
    win::ClearDrawRecording();
    DrawEditButtonGx(DC, win::RECT{0, 0, c.W, c.H}, clWindow, c.Kind, c.Pressed ? 1 : 0, false, false, true, 0);
    std::vector<win::RECT> Squares;
    for (const win::DrawOp& Op : win::RecordedOps(win::DrawKind::Fill))
      if (Op.dc != DC && Op.rop == win::PATCOPY && Op.color == win::GetSysColor(win::COLOR_BTNTEXT))
        Squares.push_back(Op.rect);
    ASSERT_EQ(Squares.size(), c.Squares.size());
    for (std::size_t I = 0; I < Squares.size(); ++I) EXPECT_TRUE(SameRect(Squares[I], c.Squares[I])) << I;
  }
}

TEST_F(EditButtonDrawTest, ImageCentredInRect) {
  // The list holds only index 0, so index 3 names no image and nothing is blitted.
  TImageList Images(16, 16);
  TBitmap Picture;
  Picture.SetSize(16, 16);
  Images.Add(&Picture, nullptr);
  const struct {
    const char* Name;
    win::RECT Rect;
    int Index;
    bool Drawn, Clipped;
  } cases[] = {
      {"fits", {10, 10, 40, 30}, 0, true, false},
      {"too small", {10, 10, 20, 20}, 0, true, true},
      {"no such image", {10, 10, 40, 30}, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    win::ClearDrawRecording();
    DrawImageInRect(DC, c.Rect, &Images, false, c.Index);
    const auto Blits = OpsOnTarget(win::DrawKind::Blit);
    ASSERT_EQ(Blits.size(), c.Drawn ? 1u : 0u);
    if (!c.Drawn) continue;
    // The image is centred as (left + right - 16) / 2. For {10, 10, 40, 30} that gives (17, 12).
    // For the 10 x 10 rect it gives 7, which starts outside the rect, so that blit needs a clip
    // region.
    EXPECT_EQ(Blits[0].rect.left, (c.Rect.left + c.Rect.right - 16) / 2);
    EXPECT_EQ(Blits[0].rect.top, (c.Rect.top + c.Rect.bottom - 16) / 2);
    EXPECT_EQ(Blits[0].hasClipRegion, c.Clipped);
    // After drawing, the context's clip state is back as it was before. GetClipRgn returning 0
    // means the context has no clip region.
    win::HRGN After = win::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(win::GetClipRgn(DC, After), 0);  // the previous state: no clip region
    win::DeleteObject(After);
  }
}

// The cases bear out a rule: about two thirds of the font height, rounded, then one less when that
// is even. The width is no wider than the scroll bar: for 30, 20 becomes 19, and the scroll bar's
// 17 is taken.
TEST_F(EditButtonDrawTest, FlatButtonWidth) {
  const struct {
    int FontHeight, ScrollBar, Width;
  } cases[] = {
      {12, 17, 7},   // 8 is even: one less
      {13, 17, 9},   // 8.67 rounds to 9
      {14, 17, 9},   // 9.33 rounds to 9
      {16, 17, 11},  // 10.67 rounds to 11
      {21, 17, 13},  // 14: one less
      {30, 17, 17},  // 19 is wider than the scroll bar
  };
  for (const auto& c : cases)
    EXPECT_EQ(FlatButtonWidthFor(c.FontHeight, c.ScrollBar), c.Width) << c.FontHeight;
  win::TEXTMETRIC TM;
  win::HDC Screen = win::GetDC(nullptr);
  win::GetTextMetrics(Screen, &TM);
  win::ReleaseDC(nullptr, Screen);
  // The computed width uses the screen font's height and the vertical scroll bar's width.
  EXPECT_EQ(ComputeFlatButtonWidth(), FlatButtonWidthFor(TM.tmHeight, win::GetSystemMetrics(win::SM_CXVSCROLL)));
  EXPECT_EQ(DefaultFlatButtonWidth, ComputeFlatButtonWidth());
  EXPECT_GT(DefaultCheckBoxWidth, 0);
  EXPECT_GT(DefaultCheckBoxHeight, 0);
}

}  // namespace
