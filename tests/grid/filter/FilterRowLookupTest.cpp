// A lookup grid showing both its filter row and its special row: the special row counts
// among the filter rows but is never a filter cell.
#include "tests/support/FilterEditorOf.h"
#include "tests/support/LookupFixture.h"

#include "grid/DBGridGx/FilterEdit.h"
#include "grid/DBGridGx/GridFilter.h"
#include "tests/support/PaintFixture.h"

namespace {

namespace hl = win::headless;

class FilterRowLookupTest : public LookupTest {
protected:
  void TearDown() override {
    Form.reset();
    hl::Reset();
  }
  bool FilterEditorShown() const { return FilterEditorOf(Grid) && FilterEditorOf(Grid)->Visible(); }
};

TEST_F(FilterRowLookupTest, TheSpecialRowIsNoFilterCell) {
  Open(20, 5, false, true);
  Grid->STFilter()->SetVisible(true);
  hl::ProcessMessages();
  TCustomDBGridGx* Base = Grid;
  ASSERT_EQ(Base->FilterRowCount(), 2);
  // The special row is the last of the title area, the filter row just above it.
  const int Special = Grid->TitleAreaRowCount() - 1, Title = Special - 1;
  const int ACol = Grid->DataToGridColumn(0);

  // The special row's cells show the special row, the filter row's its conditions.
  Grid->Columns()->ColumnAt(0)->STFilter()->SetFilterText("= n3");
  const auto Ops = PaintAndRecord(Grid->Handle());
  EXPECT_EQ(DrawnInCell(Grid, Ops, ACol, Special).Text(), "(none)");
  EXPECT_EQ(DrawnInCell(Grid, Ops, ACol, Title).Text(), "= n3");

  const win::RECT SpecialCell = Grid->CellRect(ACol, Special);
  const win::POINT OnSpecial = Screen(SpecialCell.left + 5, (SpecialCell.top + SpecialCell.bottom) / 2);
  hl::Click(hl::MouseButton::Left, OnSpecial.x, OnSpecial.y);
  EXPECT_FALSE(FilterEditorShown());

  const win::RECT FilterCell = Grid->CellRect(ACol, Title);
  const win::POINT OnFilter = Screen(FilterCell.left + 5, (FilterCell.top + FilterCell.bottom) / 2);
  hl::Click(hl::MouseButton::Left, OnFilter.x, OnFilter.y);
  EXPECT_TRUE(FilterEditorShown());
  EXPECT_EQ(FilterCellEdited(Grid), 0);
  EXPECT_EQ(FilterEditorOf(Grid)->Top(), FilterCell.top);
}

}  // namespace
