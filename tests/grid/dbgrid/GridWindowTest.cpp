// The grid with its window: edit-button size, the glyph spot, owned sub-objects.
#include "tests/support/GridFixture.h"
#include "tests/support/PaintFixture.h"
#include "tests/support/LayoutLocks.h"

#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "platform/graphics/DrawRecord.h"

namespace {

// Scoped draw recording: the constructor clears any earlier record before starting, and the
// destructor stops and clears again, so each block sees only the draw operations made inside it
// and no record carries over to later code.
class DrawRecording {
public:
  DrawRecording() {
    win::ClearDrawRecording();
    win::StartDrawRecording();
  }
  ~DrawRecording() {
    win::StopDrawRecording();
    win::ClearDrawRecording();
  }
};

TEST_F(GridPaintTest, TheWindowSizesEditButtonsFromTheScrollBarOrTheFlatButton) {
  TDBGridGx* Grid = ShownGrid({"A"}, 2);
  Grid->Columns()->ColumnAt(0)->SetWidth(100);
  ShowEllipsisButton(Grid, 0);
  // Re-reads the face on each call, because switching to flat and re-creating the window move and
  // resize the button after the first read.
  auto Face = [&] { return ButtonFace(Grid, 1, 1); };
  // A non-flat button is exactly as wide as the system's vertical scroll bar.
  EXPECT_EQ(Face().right - Face().left, win::GetSystemMetrics(win::SM_CXVSCROLL));
  Grid->SetFlat(true);  // re-creates the window
  // The window was re-created, so a handle is needed again before the face is measured.
  Grid->HandleNeeded();
  // A flat button is DefaultFlatButtonWidth + 1 wide: a line in the cell's colour, then
  // its face drawn a pixel inside.
  const int Inside = 2;
  // The flat face is one pixel narrower than the square face checked in the tall row below, which
  // is DefaultFlatButtonWidth + 1 - Inside high; that pixel is the column the separating line
  // takes.
  EXPECT_EQ(Face().right - Face().left, DefaultFlatButtonWidth - Inside);
  // Flat titles keep a margin of 2 around their text.
  Grid->Canvas()->SetFont(Grid->TitleFont());
  // The title font is put on the canvas first, so TextHeight measures with the font the titles
  // use.
  EXPECT_EQ(Grid->RowHeights(0), Grid->Canvas()->TextHeight("Wg") + 2);
  // Buttons are square in tall rows and as high as the row in short ones.
  Grid->SetDefaultRowHeight(40);
  // RecreateWnd and HandleNeeded together rebuild the layout, so the new default row height
  // reaches the cells before the face is read.
  Grid->RecreateWnd();
  Grid->HandleNeeded();
  // A 40-pixel row is taller than the button, so the face is square: its height matches the flat
  // button's full width, less Inside.
  EXPECT_EQ(Face().bottom - Face().top, DefaultFlatButtonWidth + 1 - Inside);
  Grid->SetDefaultRowHeight(10);
  Grid->RecreateWnd();
  Grid->HandleNeeded();
  // A 10-pixel row is shorter than the button, so the face takes the row's height: 10 - 2 = 8
  // pixels.
  EXPECT_EQ(Face().bottom - Face().top, 10 - Inside);
}

// ShowBmp paints the spot at (2,2) at once: the glyph, or button face over it.
TEST_F(GridTest, ShowBmpPaintsTheGlyphSpotAtOnce) {
  TDBGridGx* Grid = NewGrid();
  Grid->HandleNeeded();
  TBitmap Glyph;
  // The same resource the grid paints, loaded only to learn the glyph's size.
  Glyph.LoadFromResourceName(nullptr, "DBGRID_BMP");
  const int W = Glyph.Width(), H = Glyph.Height();
  // With a zero width the spot rectangle would be empty, and the checks below would say nothing
  // about the glyph.
  ASSERT_GT(W, 0);
  // Finds the blit on the grid's window whose rectangle exactly spans the glyph at (2,2), for
  // example (2,2)-(18,18) for a 16 by 16 glyph; it returns null when there is none.
  auto SpotBlit = [&]() -> const win::DrawOp* {
    // The vector is static, so the returned pointer outlives the lambda; each call reassigns it,
    // so a pointer from an earlier call must not be kept.
    static std::vector<win::DrawOp> Ops;
    Ops = win::RecordedOps(win::DrawKind::Blit, Grid->Handle());
    for (const auto& Op : Ops)
      if (Op.rect.left == 2 && Op.rect.top == 2 && Op.rect.right == 2 + W && Op.rect.bottom == 2 + H) return &Op;
    return nullptr;
  };
  const win::COLORREF Face = ColorToRGB(clBtnFace);
  // Reorders the COLORREF's bytes so red is highest, the layout the masked pixel comparison below
  // uses.
  const std::uint32_t FaceRgb = (win::GetRValue(Face) << 16) | (win::GetGValue(Face) << 8) | win::GetBValue(Face);
  // True only when every pixel, ignoring the top byte, is the button face colour; an image with no
  // pixels also gives true.
  auto AllButtonFace = [&](const win::DrawOp& Op) {
    for (std::uint32_t P : Op.image->pixels)
      if ((P & 0xFFFFFF) != FaceRgb) return false;
    return true;
  };
  {
    DrawRecording Recording;
    // The paint must already be recorded when SetShowBmp returns; no repaint is asked for.
    Grid->SetShowBmp(true);
    const win::DrawOp* Op = SpotBlit();
    ASSERT_NE(Op, nullptr);
    EXPECT_FALSE(AllButtonFace(*Op)) << "the glyph";
  }
  {
    DrawRecording Recording;
    Grid->SetShowBmp(false);
    const win::DrawOp* Op = SpotBlit();
    ASSERT_NE(Op, nullptr);
    EXPECT_TRUE(AllButtonFace(*Op)) << "painted over";
  }
  {
    DrawRecording Recording;
    // Without the indicator column the spot is still blitted, but only as button face.
    Grid->SetOptions(DefaultDBGridOptions - dgIndicator);
    Grid->SetShowBmp(true);
    const win::DrawOp* Op = SpotBlit();
    ASSERT_NE(Op, nullptr);
    EXPECT_TRUE(AllButtonFace(*Op)) << "no glyph without the indicator";
  }
}

TEST_F(GridTest, ObjectPropertiesAreCopiedIntoTheGridsOwnObjects) {
  TDBGridGx* Grid = NewGrid();
  TDBGridGx* Other = NewGrid("Other");
  Other->SumList()->SetExternalRecalc(true);
  Other->TitleFont()->SetName("Arial");
  Other->STFilter()->SetLocal(true);
  TDBGridGxSumList* OwnSums = Grid->SumList();
  // The grid's own change handler, kept to prove that copying does not bring in the other grid's
  // handler.
  const TNotifyEvent OwnChanged = OwnSums->SumListChanged();
  ASSERT_TRUE(OwnChanged);
  // If the two handlers were equal, the check after the copy would prove nothing.
  ASSERT_FALSE(OwnChanged == Other->SumList()->SumListChanged());
  Grid->SetSumList(Other->SumList());
  Grid->SetTitleFont(Other->TitleFont());
  Grid->SetSTFilter(Other->STFilter());
  // The setter copies into the existing object; it does not adopt the other grid's pointer.
  EXPECT_EQ(Grid->SumList(), OwnSums);
  EXPECT_TRUE(Grid->SumList()->ExternalRecalc());
  EXPECT_EQ(Grid->TitleFont()->Name(), "Arial");
  EXPECT_TRUE(Grid->STFilter()->Local());
  // The copied sum list still reports to its own grid.
  EXPECT_TRUE(Grid->SumList()->SumListChanged() == OwnChanged);
  // Freeing the source grid shows that the copied values live in the grid's own sum list.
  delete Other;
  EXPECT_TRUE(Grid->SumList()->ExternalRecalc());
}

TEST_F(GridTest, LoadingSizesTheGridToItsColumns) {
  TDBGridGx* Grid = NewGrid();
  for (const char* Field : {"A", "B", "C"}) Grid->Columns()->AddColumn()->SetFieldName(Field);
  // Streams the whole form as text and reads it back into a separate form, so the grid is built
  // only from what was streamed.
  const std::string Text = WriteComponentResText(Form.get());
  TForm Copy(nullptr);
  TDBGridGx* Read = ReadGrid(Text, Copy);
  ASSERT_NE(Read, nullptr);
  // Three data columns plus the indicator column: 3 + 1 = 4.
  EXPECT_EQ(Read->ColCount(), 4);
  EXPECT_EQ(Read->FixedCols(), 1);
  EXPECT_EQ(Read->FixedRows(), 1);
  EXPECT_EQ(Read->ColWidths(0), IndicatorWidth);
  EXPECT_TRUE(LayoutRunsAtOnce(Read)) << "loading leaves no lock held";
}

}  // namespace

namespace {

// A right-button release over a data cell pops up its column's own menu at that point.
TEST_F(GridTest, AColumnsMenuPopsUpOverItsCells) {
  TDBGridGx* Grid = NewGrid();
  // Gives the grid a size, so both data cells lie inside its client area.
  Grid->SetBounds(0, 0, 300, 200);
  auto* Menu = new TPopupMenu(Form.get());
  auto* GridMenu = new TPopupMenu(Form.get());
  Grid->SetPopupMenu(GridMenu);
  Grid->Columns()->AddColumn()->SetFieldName("A");
  // The second column has no field; only its menu matters.
  Grid->Columns()->AddColumn()->SetPopupMenu(Menu);
  Grid->HandleNeeded();
  std::vector<win::POINT> Shown;
  int GridMenuShown = 0;
  // Stands in for showing a menu: it records where the column's menu would pop up, counts the
  // grid's menu, and returns no chosen item.
  SetPopupMenuHandler([&](TPopupMenu* Popped, int X, int Y) -> TMenuItem* {
    if (Popped == Menu) Shown.push_back({X, Y});
    if (Popped == GridMenu) ++GridMenuShown;
    return nullptr;
  });
  auto ReleaseRightOver = [&](int ACol, int ARow) {
    const win::RECT R = Grid->CellRect(ACol, ARow);
    // Aims 2 pixels inside the cell's top-left corner, in client coordinates, and returns the
    // message's result.
    return win::SendMessage(Grid->Handle(), win::WM_RBUTTONUP, 0, win::MAKELPARAM(R.left + 2, R.top + 2));
  };
  ReleaseRightOver(1, 1);  // the first column has no menu: the grid's own one shows
  EXPECT_TRUE(Shown.empty());
  EXPECT_EQ(GridMenuShown, 1);
  const win::RECT Cell = Grid->CellRect(2, 1);
  // A result of 1 means the message was handled by popping up the column's menu.
  EXPECT_EQ(ReleaseRightOver(2, 1), 1);
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(GridMenuShown, 1) << "the column's menu instead of the grid's";
  // The popup point is the release point turned into screen coordinates.
  const win::POINT Screen = Grid->ClientToScreen(win::POINT{Cell.left + 2, Cell.top + 2});
  EXPECT_EQ(Shown[0].x, Screen.x);
  EXPECT_EQ(Shown[0].y, Screen.y);
  EXPECT_EQ(Menu->PopupComponent(), Grid);
  Menu->SetAutoPopup(false);
  // With AutoPopup off, the column's menu no longer pops up, so the count stays at one.
  ReleaseRightOver(2, 1);
  EXPECT_EQ(Shown.size(), 1u);
  // Removes the handler, so later tests show menus the normal way.
  SetPopupMenuHandler(nullptr);
}

}  // namespace
