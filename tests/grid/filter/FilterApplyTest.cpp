// Applying the filter row: Enter hands every column's condition to OnApplyFilter or the
// data service, once; a condition that does not parse changes nothing and shows the
// parser's message; the options menu's clear command empties the cell last edited.
#include "tests/support/CellDrawing.h"
#include "tests/support/FilterRowFixture.h"
#include "tests/support/OptionsMenu.h"

#include "grid/DBGridGx/GridDataService.h"
#include "grid/DBGridGx/SharedResources.h"
#include "grid/DbUtilsGx/FilterExpression.h"
#include "platform/rtl/ScopeExit.h"

#include <map>

namespace {

namespace hl = win::headless;

// Fixture for the apply tests: Applied counts OnApplyFilter calls, and Seen holds each column's
// condition, keyed by Columns index, as the handler last read it.
class FilterApplyTest : public FilterRowTest {
protected:
  // OnApplyFilter notes each column's condition and filters the dataset by the
  // equality tests among them.
  void FilterByEvent() {
    // Seen is cleared before it is refilled, so a later apply keeps nothing from an earlier one.
    Grid->SetOnApplyFilter(TNotifyEvent([this](TObject* Sender) {
      ++Applied;
      EXPECT_EQ(Sender, Grid);
      Seen.clear();
      for (int I = 0; I < Grid->Columns()->Count(); ++I) Seen[I] = Condition(I);
      // A record is rejected only when a column's first operator is focEqual and the field's
      // string differs from the first operand; other operators pass, so "<> q" on column 3 filters
      // nothing.
      Data->SetOnFilterRecord(TFilterRecordEvent([this](TDataSet* D, bool& Accept) {
        for (int I = 0; I < Grid->Columns()->Count(); ++I) {
          const TSTFilterExpressionGx E = Grid->Columns()->ColumnAt(I)->STFilter()->ReadExpression();
          if (E.Operator1 == focEqual && D->Fields()[I]->AsString() != VarToStr(E.Operand1)) Accept = false;
        }
      }));
      // Turning Filtered off and then on makes the dataset run the new OnFilterRecord even when it
      // was already filtered.
      Data->SetFiltered(false);
      Data->SetFiltered(true);
    }));
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> R;
    // Walks from First to Eof collecting Current(), so the dataset is left at Eof.
    for (Data->First(); !Data->Eof(); Data->Next()) R.push_back(Current());
    return R;
  }

  int Applied = 0;
  std::map<int, std::string> Seen;
};

TEST_F(FilterApplyTest, EnterAppliesOnceWithTheConditionsOfEveryColumn) {
  Open();
  FilterByEvent();
  Grid->Columns()->ColumnAt(3)->STFilter()->SetFilterText("<> q");
  EditCell(0, "= r1");
  // Tab moves on to column 1, and TypeText fills that cell, which is still being edited when Enter
  // is pressed.
  Press(win::VK_TAB);
  hl::TypeText("= r1");
  Press(win::VK_RETURN);
  EXPECT_EQ(Applied, 1);
  // The cell being edited was stored first.
  EXPECT_EQ(Seen, (std::map<int, std::string>{{0, "= r1"}, {1, "= r1"}, {2, ""}, {3, "<> q"}}));
  // Columns 0 and 1 both require "r1", and the handler ignores column 3's "<>", so one row is
  // left.
  EXPECT_EQ(Rows(), std::vector<std::string>{"r1"});
  // Still editing the same cell, its text selected, no character left behind.
  EXPECT_EQ(Edited(), 1);
  EXPECT_EQ(Editor()->GetText(), "= r1");
  // Enter on the unchanged text applies again; repeated applies are not skipped.
  Press(win::VK_RETURN);
  EXPECT_EQ(Applied, 2);
}

TEST_F(FilterApplyTest, ATextThatDoesNotParseChangesNothingAndShowsTheParsersMessage) {
  Open();
  FilterByEvent();
  EditCell(0, "= r1");
  Press(win::VK_RETURN);
  ASSERT_EQ(Rows(), std::vector<std::string>{"r1"});
  const TSTFilterExpressionGx Before = Grid->Columns()->ColumnAt(0)->STFilter()->ReadExpression();

  // The parser gets as far as "= r2 OR = r3" before it stops.
  const std::string Bad = "= r2 OR = r3 OR = r4";
  // SelectAll makes the typed text replace "= r1" instead of being added to it.
  Editor()->SelectAll();
  hl::TypeText(Bad);
  Press(win::VK_RETURN);
  EXPECT_EQ(Applied, 1);
  ASSERT_EQ(Messages().size(), 1u);
  // rfind at position 0 checks that the message starts with SFilterIncorrectExpression followed by
  // the whole text, not only the part that was parsed.
  EXPECT_EQ(Messages()[0].rfind(std::string(SFilterIncorrectExpression) + Bad, 0), 0u) << Messages()[0];
  const TSTFilterExpressionGx After = Grid->Columns()->ColumnAt(0)->STFilter()->ReadExpression();
  EXPECT_EQ(Condition(0), "= r1");
  EXPECT_EQ(After.Operator1, Before.Operator1);
  EXPECT_EQ(VarToStr(After.Operand1), "r1");
  // Relation staying focNone shows the partly parsed "OR" condition was never stored.
  EXPECT_EQ(After.Relation, focNone);
  EXPECT_EQ(Rows(), std::vector<std::string>{"r1"});
  // The text stays in the editor to be corrected; leaving the cell fails the same way.
  EXPECT_EQ(Edited(), 0);
  EXPECT_EQ(Editor()->GetText(), Bad);
  // Tab tries to store the text again, fails with a second message and stays on column 0.
  Press(win::VK_TAB);
  EXPECT_EQ(Edited(), 0);
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Condition(0), "= r1");
}

TEST_F(FilterApplyTest, TheTextIsKeptAsTyped) {
  Open();
  FilterByEvent();
  EditCell(2, "  =   r3 ");
  Press(win::VK_RETURN);
  EXPECT_EQ(Condition(2), "  =   r3 ");
  // The stored text keeps its spaces, yet the parsed value still matches "r3".
  EXPECT_EQ(Rows(), std::vector<std::string>{"r3"});
}

TEST_F(FilterApplyTest, WithoutOnApplyFilterTheDataServiceFiltersAndLocalSwitchesFilteringOn) {
  TDBGridGxDataService* Service = DBGridGxDataService();
  ASSERT_NE(Service, nullptr);
  // The reset runs even when an ASSERT returns early, so later tests get the service without this
  // handler.
  auto restore = AtScopeExit([Service] { Service->SetOnApplyFilter(nullptr); });
  std::vector<TCustomDBGridGx*> Grids;
  Service->SetOnApplyFilter(TDBGridGxDataServiceEvent([&](TCustomDBGridGx* G) { Grids.push_back(G); }));
  for (bool Local : {false, true}) {
    SCOPED_TRACE(Local ? "local" : "not local");
    Grids.clear();
    Open();
    Grid->STFilter()->SetLocal(Local);
    EditCell(0, "= r1");
    Press(win::VK_RETURN);
    // The service receives this grid once in both passes; only Local decides whether
    // Data->Filtered turns on.
    EXPECT_EQ(Grids, std::vector<TCustomDBGridGx*>{Grid});
    EXPECT_EQ(Data->Filtered(), Local);
  }
}

TEST_F(FilterApplyTest, TheDefaultFilteringFiltersTheDatasetAndABadTextLeavesItAlone) {
  Open();
  Grid->STFilter()->SetLocal(true);
  EditCell(1, "= r2");
  Press(win::VK_RETURN);
  ASSERT_EQ(Rows(), std::vector<std::string>{"r2"});
  const std::string Filter = Data->Filter();
  EXPECT_FALSE(Filter.empty());
  Editor()->SelectAll();
  hl::TypeText("= r3 OR = r4 OR = r5");
  Press(win::VK_RETURN);
  EXPECT_EQ(Messages().size(), 1u);
  // With no handler set, default filtering wrote a non-empty Filter string, and the bad text
  // leaves that string as it was.
  EXPECT_EQ(Data->Filter(), Filter);
  EXPECT_EQ(Rows(), std::vector<std::string>{"r2"});
  EXPECT_EQ(Condition(1), "= r2");
}

TEST_F(FilterApplyTest, AFailingHandlerStillEndsTheApplyingAndItsErrorIsShown) {
  Open(5, 200, 200);
  Grid->SetOnApplyFilter(TNotifyEvent([this](TObject*) {
    Grid->SetLeftCol(Grid->FixedCols());
    throw Exception("no filter today");
  }));
  EditCell(3, "= r1");
  // Editing column 3 scrolls the grid past its fixed columns; the handler scrolls back before it
  // throws.
  const int Left = Grid->LeftCol();
  ASSERT_GT(Left, Grid->FixedCols());
  Press(win::VK_RETURN);
  // The exception text is shown once, with a full stop added.
  EXPECT_EQ(Messages(), std::vector<std::string>{"no filter today."});
  EXPECT_FALSE(PaintAndRecord(Grid->Handle()).empty()) << "painting is not left locked";
  // LeftCol is back to its value before Enter, so the handler's scroll did not last.
  EXPECT_EQ(Grid->LeftCol(), Left);
  EXPECT_EQ(Edited(), 3);
  EXPECT_EQ(Condition(3), "= r1");
}

TEST_F(FilterApplyTest, ClearingEmptiesTheCellLastEditedAndFiltersAgain) {
  Open();
  FilterByEvent();
  // Never entered: nothing happens.
  OptionsMenuItem(Grid, "清除过滤条件")->Click();
  EXPECT_EQ(Applied, 0);

  EditCell(0, "= r2");
  Press(win::VK_TAB);
  hl::TypeText("= r2");
  Press(win::VK_RETURN);
  ASSERT_EQ(Rows(), std::vector<std::string>{"r2"});
  // Down leaves the filter row, so no cell is being edited, yet the clear command still acts on
  // column 1, the cell last edited.
  Press(win::VK_DOWN);
  ASSERT_EQ(Edited(), -1);
  OptionsMenuItem(Grid, "清除过滤条件")->Click();
  // Clearing applies once more; column 0 keeps "= r2", so the rows do not change.
  EXPECT_EQ(Applied, 2);
  EXPECT_EQ(Condition(0), "= r2");
  EXPECT_EQ(Condition(1), "");
  EXPECT_EQ(Rows(), std::vector<std::string>{"r2"});
  EXPECT_EQ(Edited(), -1);
}

}  // namespace
