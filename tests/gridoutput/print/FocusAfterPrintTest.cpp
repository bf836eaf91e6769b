// Printing disables the grid's form while it lays the pages out; afterwards the keys go
// to the grid again.
#include "platform/desktop/Headless.h"
#include "tests/support/GridPrintFixture.h"

namespace {

class FocusAfterPrintTest : public GridPrintTest {};

TEST_F(FocusAfterPrintTest, TheGridKeepsTheKeysAfterAPrint) {
  TDBGridGx* Grid = NumberedGrid(20);
  Form->SetBounds(0, 0, 500, 400);
  Grid->SetBounds(0, 0, 400, 300);
  Form->Show();
  Grid->SetFocus();
  ASSERT_EQ(win::GetFocus(), Grid->Handle());

  TPrintDBGridGx Print(nullptr);
  Print.SetDBGridGx(Grid);
  ASSERT_FALSE(PrintToPdf(Print).empty());

  EXPECT_TRUE(Form->Enabled());
  EXPECT_EQ(win::GetFocus(), Grid->Handle());
  EXPECT_EQ(Form->ActiveControl(), Grid);
  TDataSet* Data = Grid->DataSource()->DataSet();
  ASSERT_EQ(Data->RecNo(), 1);
  win::headless::PressKey(win::VK_DOWN);
  win::headless::PressKey(win::VK_DOWN);
  EXPECT_EQ(Data->RecNo(), 3);
}

}  // namespace
