// The options menu's layout commands: "保存表格格式" writes the grid's default key,
// "恢复表格格式" reads it back; the column dialog's item acts on no grid yet.
#include "tests/grid/layoutstore/LayoutStoreFixture.h"
#include "tests/support/OptionsMenu.h"

#include "grid/DBLookupGridsGx.h"

namespace {

using OptionsMenuLayoutTest = LayoutStoreTest;


TEST_F(OptionsMenuLayoutTest, SaveThenRestoreThroughTheMenu) {
  TDBGridGx* Grid = GridOnData();
  for (const char* F : {"C", "A"}) Grid->Columns()->AddColumn()->SetFieldName(F);
  Grid->Columns()->ColumnAt(0)->SetWidth(111);
  Grid->Columns()->ColumnAt(1)->Title()->SetCaption("名称");
  OptionsMenuItem(Grid, "保存表格格式")->Click();
  // The menu's save pads the stored text: the field name is padded with spaces to twelve
  // characters before the '@', and the width is followed by a space.
  EXPECT_EQ(TRegistryHome::Stored(GridKey(), "0000").substr(0, 17), "C           @111 ");

  Grid->Columns()->Clear();
  OptionsMenuItem(Grid, "恢复表格格式")->Click();
  ASSERT_EQ(Grid->Columns()->Count(), 2);
  EXPECT_EQ(Grid->Columns()->ColumnAt(0)->Width(), 111);
  EXPECT_EQ(Grid->Columns()->ColumnAt(1)->Title()->Caption(), "名称");
}

TEST_F(OptionsMenuLayoutTest, AReadOnlyGridSavesNothingButRestores) {
  TDBGridGx* Grid = GridOnData();
  Grid->Columns()->AddColumn()->SetFieldName("A");
  OptionsMenuItem(Grid, "保存表格格式")->Click();
  Grid->SetReadOnly(true);
  Grid->Columns()->AddColumn()->SetFieldName("N");
  OptionsMenuItem(Grid, "保存表格格式")->Click();
  // Once the grid is read-only the menu's save leaves the key as the first save left it, with no
  // value for N.
  EXPECT_EQ(TRegistryHome::StoredNames(GridKey()), (std::vector<std::string>{"最后更新时间", "0000"}));
  OptionsMenuItem(Grid, "恢复表格格式")->Click();
  EXPECT_EQ(Grid->Columns()->Count(), 1);
}

TEST_F(OptionsMenuLayoutTest, TheLookupGridsMenuWorksWithoutInvalidCasts) {
  auto* Grid = NewGrid<TDBLookupGridGx>(nullptr, "LookupGrid1");
  Grid->Columns()->AddColumn()->SetFieldName("Name");
  // The column show/hide item must run on a lookup grid without throwing.
  EXPECT_NO_THROW(OptionsMenuItem(Grid, "显示/隐藏列")->Click());
  OptionsMenuItem(Grid, "保存表格格式")->Click();
  // The key is looked up through GridKey with the name "TFormLookupGrid1" rather than the grid's
  // default key.
  EXPECT_EQ(SplitLayoutField(TRegistryHome::Stored(GridKey("TFormLookupGrid1"), "0000"), 0), "Name");
  Grid->Columns()->Clear();
  OptionsMenuItem(Grid, "恢复表格格式")->Click();
  ASSERT_EQ(Grid->Columns()->Count(), 1);
  EXPECT_EQ(Grid->Columns()->ColumnAt(0)->FieldName(), "Name");
}

}  // namespace
