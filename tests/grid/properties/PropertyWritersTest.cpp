// The grid's property writers: what each one stores and whether it rebuilds the layout,
// repaints or re-creates the window; the row height taken from a row resized by the
// user; the style link.
#include "tests/support/CountingGrid.h"
#include "tests/support/GridFixture.h"
#include "tests/support/MarkerStyle.h"

#include "grid/DBGridGx/SharedResources.h"
#include "platform/desktop/Headless.h"
#include "platform/rtl/ScopeExit.h"

#include <functional>
#include <memory>

namespace {

namespace hl = win::headless;

// Exposes the base grid's row heights and its row-sizing notification.
class TRowSizingGrid : public TCountingGrid {
public:
  using TCountingGrid::TCountingGrid;
  using TCountingGrid::RowHeightsChanged;
  using TCountingGrid::SetRowHeights;
};

// Fixture shared by the property-writer tests: Open builds a shown grid, Settle clears pending
// paints and the rebuild counter, and RepaintPending reads what a single write left invalid.
class PropertyWritersTest : public GridTest {
protected:
  // A shown grid with one footer row on Rows records.
  template <class G = TCountingGrid>
  G* Open(int Rows = 3) {
    // The form is sized and shown, and messages are pumped, before the grid is returned. The grid
    // then has a window handle and has already laid out and painted once, so later writes are
    // measured from a live window.
    Form->SetBounds(50, 50, 400, 300);
    auto* Made = new G(Form.get());
    Made->SetParent(Form.get());
    Made->SetBounds(0, 0, 380, 260);
    Made->SetDataSource(NewSource({"A", "B"}, Rows));
    Made->SetFooterRowCount(1);
    Form->Show();
    hl::ProcessMessages();
    return Made;
  }

  // Nothing left to repaint and no rebuild counted yet.
  static void Settle(TCountingGrid* Grid) {
    // Queued messages are handled first, so paints caused by earlier writes are done. Whatever is
    // still invalid is then validated, and Requests is zeroed last. After Settle, only what the
    // next write causes shows up in either check.
    hl::ProcessMessages();
    win::ValidateRect(Grid->Handle(), nullptr);
    Grid->Requests = 0;
  }
  // The rectangle is ignored. A non-zero result means some part of the client area was invalidated
  // since the last Settle and not yet painted.
  static bool RepaintPending(TCountingGrid* Grid) {
    win::RECT R{};
    return win::GetUpdateRect(Grid->Handle(), &R, win::FALSE) != 0;
  }
};

// The cases run in order on one grid. Each "unchanged" case therefore writes the value the case
// before it just stored. In the expectations, VTitleMargin and UseMultiTitle rebuild even when
// unchanged, while RowHeight, ShowImage and Flat do nothing. A RowLines value below zero is stored
// as 0.
TEST_F(PropertyWritersTest, EachWriterRebuildsRepaintsOrRecreatesAsItShould) {
  TCountingGrid* Grid = Open();
  TImageList Images(Form.get());
  TFont Big;
  Big.SetHeight(-30);
  enum Reaction { Nothing, Repaint, Layout, Recreate };
  const struct {
    const char* Name;
    std::function<void()> Write;
    Reaction Want;
    std::function<bool()> Stored;
  } Cases[] = {
      {"VTitleMargin unchanged", [&] { Grid->SetVTitleMargin(10); }, Layout, [&] { return Grid->VTitleMargin() == 10; }},
      {"VTitleMargin", [&] { Grid->SetVTitleMargin(4); }, Layout, [&] { return Grid->VTitleMargin() == 4; }},
      {"UseMultiTitle unchanged", [&] { Grid->SetUseMultiTitle(false); }, Layout, nullptr},
      {"UseMultiTitle", [&] { Grid->SetUseMultiTitle(true); }, Layout, [&] { return Grid->UseMultiTitle(); }},
      {"RowHeight", [&] { Grid->SetRowHeight(30); }, Layout, [&] { return Grid->DefaultRowHeight() == 30; }},
      {"RowHeight unchanged", [&] { Grid->SetRowHeight(30); }, Nothing, nullptr},
      {"RowLines below zero", [&] { Grid->SetRowLines(-2); }, Layout, [&] { return Grid->RowLines() == 0; }},
      {"RowLines", [&] { Grid->SetRowLines(2); }, Layout, [&] { return Grid->RowLines() == 2; }},
      {"MinAutoFitWidth", [&] { Grid->SetMinAutoFitWidth(5); }, Layout, [&] { return Grid->MinAutoFitWidth() == 5; }},
      {"FooterFont", [&] { Grid->SetFooterFont(&Big); }, Layout, [&] { return Grid->FooterFont()->Height() == -30; }},
      {"FooterColor", [&] { Grid->SetFooterColor(clRed); }, Repaint,
       [&] { return Grid->FooterColor() == clRed && !Grid->ParentColor(); }},
      {"ShowImage", [&] { Grid->SetShowImage(true); }, Repaint, [&] { return Grid->ShowImage(); }},
      {"ShowImage unchanged", [&] { Grid->SetShowImage(true); }, Nothing, nullptr},
      {"RowColorFlag", [&] { Grid->SetRowColorFlag(true); }, Repaint, [&] { return Grid->RowColorFlag(); }},
      {"RowOneColor", [&] { Grid->SetRowOneColor(clYellow); }, Repaint, nullptr},
      {"RowTwoColor", [&] { Grid->SetRowTwoColor(clAqua); }, Repaint, nullptr},
      {"DrawMemoText", [&] { Grid->SetDrawMemoText(true); }, Repaint, [&] { return Grid->DrawMemoText(); }},
      {"ReadOnly", [&] { Grid->SetReadOnly(true); }, Repaint, [&] { return Grid->ReadOnly(); }},
      {"TitleImages", [&] { Grid->SetTitleImages(&Images); }, Layout, [&] { return Grid->TitleImages() == &Images; }},
      {"a change of the title images", [&] { Images.SetBkColor(clRed); }, Repaint, nullptr},
      {"Flat", [&] { Grid->SetFlat(true); }, Recreate, [&] { return Grid->Flat(); }},
      {"Flat unchanged", [&] { Grid->SetFlat(true); }, Nothing, nullptr},
  };
  // Settling before each write keeps a case from seeing the repaint or rebuild left by the case
  // before it.
  for (const auto& C : Cases) {
    Settle(Grid);
    // A write that re-creates the window either leaves no handle allocated or leaves a different
    // handle from this one.
    const win::HWND Before = Grid->Handle();
    C.Write();
    const bool Recreated = !Grid->HandleAllocated() || Grid->Handle() != Before;
    EXPECT_EQ(Recreated, C.Want == Recreate) << C.Name;
    // Layout and Recreate cases must request a rebuild; Repaint and Nothing cases must not.
    EXPECT_EQ(Grid->Requests > 0, C.Want == Layout || C.Want == Recreate) << C.Name;
    // For Layout and Recreate the update region is not checked. For the other two reactions it is
    // the only thing that tells a repaint from no reaction at all.
    if (C.Want == Repaint || C.Want == Nothing) {
      EXPECT_EQ(RepaintPending(Grid), C.Want == Repaint) << C.Name;
    }
    // Stored is null where nothing is read back. The two row colours and the image-list change are
    // judged only by their reaction.
    if (C.Stored) {
      EXPECT_TRUE(C.Stored()) << C.Name;
    }
  }
}

// After the grid switches from Old to New, changes to Old must no longer invalidate it. After it
// is given nullptr, changes to New must not either.
TEST_F(PropertyWritersTest, TitleImagesListenOnlyToTheListInUse) {
  TCountingGrid* Grid = Open();
  TImageList Old(Form.get()), New(Form.get());
  Grid->SetTitleImages(&Old);
  Grid->SetTitleImages(&New);
  // Settle comes after the switch, so the repaint from SetTitleImages itself is not mistaken for a
  // reaction to the list change.
  Settle(Grid);
  Old.SetBkColor(clRed);
  EXPECT_FALSE(RepaintPending(Grid));
  New.SetBkColor(clRed);
  EXPECT_TRUE(RepaintPending(Grid));
  Grid->SetTitleImages(nullptr);
  Settle(Grid);
  New.SetBkColor(clBlue);
  EXPECT_FALSE(RepaintPending(Grid));
}

TEST_F(PropertyWritersTest, FooterColorLeavesParentColorAloneWhileLoading) {
  // This separately created grid is the one written at run time. Its ParentColor is compared with
  // that of the streamed grid.
  TDBGridGx* Grid = NewGrid();
  // ParentColor first: taking the parent's colour repaints the footers in it.
  const std::string Text = "object Form1: TForm\n  object DBGridGx1: TDBGridGx\n    ParentColor = True\n"
                           "    FooterColor = clRed\n  end\nend\n";
  TForm Copy(nullptr);
  TDBGridGx* Read = ReadGrid(Text, Copy);
  ASSERT_NE(Read, nullptr);
  // Reading FooterColor after ParentColor from the form text keeps ParentColor true. The
  // SetFooterColor call below, at run time, clears it.
  EXPECT_EQ(Read->FooterColor(), clRed);
  EXPECT_TRUE(Read->ParentColor());
  Grid->SetFooterColor(clBlue);
  EXPECT_FALSE(Grid->ParentColor());
}

TEST_F(PropertyWritersTest, AutoFitColWidthsOffGivesColumnsTheirSharesBackAndTheBar) {
  TCountingGrid* Grid = Open();
  Grid->Columns()->AddColumn()->SetFieldName("A");
  Grid->Columns()->AddColumn()->SetFieldName("B");
  Grid->Columns()->ColumnAt(0)->SetWidth(60);
  Grid->Columns()->ColumnAt(1)->SetWidth(90);
  // Switching auto-fit on removes the scroll bars and copies each column's width into its
  // proportional width, for example 60 for column A.
  Grid->SetAutoFitColWidths(true);
  EXPECT_EQ(Grid->ScrollBars(), ssNone);
  EXPECT_EQ(Grid->Columns()->ColumnAt(0)->ProportionalWidth(), 60);
  Grid->Columns()->ColumnAt(0)->SetProportionalWidth(70);
  Grid->Columns()->ColumnAt(1)->SetProportionalWidth(110);
  // Requests is zeroed here, so the check at the end counts only the rebuild caused by switching
  // auto-fit off.
  Grid->Requests = 0;
  // Switching auto-fit off turns the proportional widths 70 and 110 back into plain widths and
  // restores the horizontal scroll bar.
  Grid->SetAutoFitColWidths(false);
  EXPECT_EQ(Grid->ScrollBars(), ssHorizontal);
  EXPECT_EQ(Grid->Columns()->ColumnAt(0)->Width(), 70);
  EXPECT_EQ(Grid->Columns()->ColumnAt(1)->Width(), 110);
  EXPECT_GT(Grid->Requests, 0);
}

TEST_F(PropertyWritersTest, ARowResizedByTheUserSetsTheHeightOfEveryDataRow) {
  TRowSizingGrid* Grid = Open<TRowSizingGrid>(5);
  Grid->SetRowLines(1);
  // Tall is 17 pixels above the default, the same distance the mouse is dragged below.
  const int Default = Grid->DefaultRowHeight();
  const int Title = Grid->RowHeights(0);
  const int Tall = Default + 17;

  // Not from a mouse release with the row-sizing cursor: the row keeps its own height.
  Grid->SetRowHeights(2, Tall);
  // After a direct per-row change, RowLines stays 1 and row 1 keeps the default height. The change
  // was not taken as the grid's row height.
  Grid->RowHeightsChanged();
  EXPECT_EQ(Grid->RowLines(), 1);
  EXPECT_EQ(Grid->RowHeights(1), Default);

  // The user drags the bottom border of the first data row down over the indicator.
  Grid->SetRowSizingAllowed(true);
  // Cell (0, 1) is the indicator cell of the first data row. The pointer starts at the middle of
  // its bottom border.
  const win::RECT Box = Grid->CellRect(0, 1);
  const win::POINT From = Grid->ClientToScreen(win::POINT{(Box.left + Box.right) / 2, Box.bottom});
  hl::AdvanceClock(1000);
  hl::MouseDown(hl::MouseButton::Left, From.x, From.y);
  hl::MouseMove(From.x, From.y + 17);
  hl::MouseUp(hl::MouseButton::Left, From.x, From.y + 17);
  // After the release, RowLines is 0 and RowHeight is Tall. Every row from 1 up to, but not
  // including, the title-area row count plus the data row count must have that height.
  EXPECT_EQ(Grid->RowLines(), 0);
  EXPECT_EQ(Grid->RowHeight(), Tall);
  for (int R = 1; R < Grid->TitleAreaRowCount() + Grid->DataRowCount(); ++R)
    EXPECT_EQ(Grid->RowHeights(R), Tall) << "row " << R;
  EXPECT_EQ(Grid->RowHeights(0), Title) << "the title row keeps its height";
  // That release is used up: a later change of one row is that row's own again.
  Grid->SetRowHeights(2, Tall + 5);
  Grid->RowHeightsChanged();
  // The grid's RowHeight stays Tall, so the second per-row change was not applied grid-wide.
  EXPECT_EQ(Grid->RowHeight(), Tall);
}

TEST_F(PropertyWritersTest, TheGridDrawsWithTheStyleItJoinsAndElseWithTheDefaultOne) {
  // A marker installed as the shared default style for the test.
  MarkerStyle Default(clRed);
  // The unit's own default style is kept and put back at scope exit, even if an assertion ends the
  // test early. Later tests then draw with it again.
  TDBGridGxStyle* const UnitDefault = DefaultGridStyle();
  ASSERT_NE(UnitDefault, nullptr);
  SetDefaultGridStyle(&Default);
  auto Restore = AtScopeExit([&] { SetDefaultGridStyle(UnitDefault); });

  TCountingGrid* Grid = Open();
  // With no style of its own, the grid draws in the default marker's red and is listed by that
  // style.
  EXPECT_EQ(FirstDataCellColour(Grid), clRed);
  EXPECT_TRUE(Default.HasGrid(Grid));
  MarkerStyle Own(clLime);
  // Joining Own moves the grid from the default's list to Own's list.
  Grid->SetGridStyle(&Own);
  EXPECT_EQ(FirstDataCellColour(Grid), clLime);
  EXPECT_TRUE(Own.HasGrid(Grid));
  EXPECT_FALSE(Default.HasGrid(Grid));
  // Setting the same style a second time must still leave exactly one registration.
  Grid->SetGridStyle(&Own);
  EXPECT_EQ(Own.GridCount(), 1);
  Grid->SetGridStyle(nullptr);
  EXPECT_EQ(FirstDataCellColour(Grid), clRed);
  EXPECT_TRUE(Default.HasGrid(Grid));
  EXPECT_FALSE(Own.HasGrid(Grid));

  // A style freed while the grid draws with it hands the grid back to the default.
  auto Passing = std::make_unique<MarkerStyle>(clBlue);
  Grid->SetGridStyle(Passing.get());
  EXPECT_EQ(FirstDataCellColour(Grid), clBlue);
  // Freeing the style in use hands the grid back to the default: the next paint is red again.
  Passing.reset();
  EXPECT_EQ(FirstDataCellColour(Grid), clRed);
  EXPECT_TRUE(Default.HasGrid(Grid));
}

}  // namespace
