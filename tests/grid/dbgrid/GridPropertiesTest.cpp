// The grid's published properties: defaults, what a form description stores, and the
// writers' reactions.
#include "tests/support/GridFixture.h"
#include "tests/support/CountingGrid.h"

#include "gridcontrols/GxCurrency.h"

namespace {

// Cuts one grid's object block out of form text, from its "object Name: TDBGridGx" line up to, but
// not including, the next line starting with two spaces and end. It returns an empty string when
// the object is absent. If no end line follows, npos minus Start is a huge count and substr takes
// the rest of the text.
std::string GridBlock(const std::string& Text, const std::string& Name) {
  const std::size_t Start = Text.find("object " + Name + ": TDBGridGx");
  if (Start == std::string::npos) return {};
  return Text.substr(Start, Text.find("\n  end", Start) - Start);
}

// Each getter is checked against its default. The written block is then searched for each property
// name at the start of a property line (newline and four spaces) to show none is stored. The four
// entries after that are written even at their default values.
TEST_F(GridTest, ANewGridStartsWithItsDefaultsAndStoresNoneOfThem) {
  TDBGridGx* Grid = NewGrid();
  EXPECT_TRUE(Grid->UseMenu());
  EXPECT_TRUE(Grid->AutoSort());
  EXPECT_TRUE(Grid->SortOnColumnClick());
  EXPECT_FALSE(Grid->ShowBmp());
  EXPECT_EQ(Grid->RowTwoColor(), TColor(0xF0FBFF));
  EXPECT_EQ(Grid->RowOneColor(), clWindow);
  EXPECT_EQ(Grid->Options(), DefaultDBGridOptions);
  EXPECT_EQ(Grid->OptionsGx(), (TDBGridGxOptions{dghFixed3D, dghHighlightFocus, dghClearSelection}));
  EXPECT_EQ(Grid->AllowedOperations(), AllDBGridGxOperations);
  EXPECT_EQ(Grid->AllowedSelections(),
            (TDBGridGxAllowedSelections{gstRecordBookmarks, gstRectangle, gstColumns, gstAll}));
  EXPECT_EQ(Grid->VTitleMargin(), 10);
  EXPECT_EQ(Grid->FixGridlinecolor(), clGray);
  EXPECT_EQ(Grid->Gridlinecolor(), clGray);
  EXPECT_EQ(Grid->ScrollBars(), ssHorizontal);
  EXPECT_NE(Grid->CurrencyStyle(), nullptr);
  EXPECT_EQ(Grid->IndicatorColCount(), 1);
  EXPECT_EQ(Grid->TitleAreaRowCount(), 1);

  const std::string Block = GridBlock(WriteComponentResText(Form.get()), "DBGridGx1");
  ASSERT_FALSE(Block.empty());
  for (const char* Name :
       {"UseMenu", "AutoSort", "ShowBmp", "RowTwoColor", "RowOneColor", "Options", "OptionsGx", "AllowedOperations",
        "AllowedSelections", "VTitleMargin", "SortOnColumnClick", "DefaultDrawing", "EditActions", "Color =",
        "ParentColor", "TabStop", "BorderStyle", "FixedColor", "AutoSetFooterWhenRestore", "AllowMoveColumn",
        "SumFieldNotInclude", "ProtectFieldList", "Columns", "DrawMemoText", "FooterRowCount"})
    EXPECT_EQ(Block.find(std::string("\n    ") + Name), std::string::npos) << Name << "\n" << Block;
  // Stored whatever their value.
  for (const char* Entry : {"FooterColor = clWindow", "FooterDisplayStyle = False", "FixGridlinecolor = clGray",
                            "Gridlinecolor = clGray"})
    EXPECT_NE(Block.find(Entry), std::string::npos) << Entry << "\n" << Block;
}

// Changed values are written, read into a fresh form and checked. Writing the copy again must give
// identical text, so the round trip adds and loses nothing.
TEST_F(GridTest, ChangedSettingsSurviveSavingAndLoading) {
  TDBGridGx* Grid = NewGrid();
  Grid->SetUseMenu(false);
  Grid->SetShowBmp(true);
  Grid->SetRowColorFlag(true);
  // The default set with dgMultiSelect added and dgConfirmDelete removed.
  Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect - dgConfirmDelete);
  Grid->ProtectFieldList()->Add("KeyIndex");
  const std::string Text = WriteComponentResText(Form.get());

  TForm Copy(nullptr);
  TDBGridGx* Read = ReadGrid(Text, Copy);
  ASSERT_NE(Read, nullptr);
  EXPECT_FALSE(Read->UseMenu());
  EXPECT_TRUE(Read->ShowBmp());
  EXPECT_TRUE(Read->RowColorFlag());
  EXPECT_EQ(Read->Options(), Grid->Options());
  ASSERT_EQ(Read->ProtectFieldList()->Count(), 1);
  EXPECT_EQ(Read->ProtectFieldList()->Strings(0), "KeyIndex");
  EXPECT_EQ(WriteComponentResText(&Copy), Text);
}

// dgRowSelect overrides editing: dgEditing and dgAlwaysShowEditor are dropped from the stored
// options, and the base grid gets goRowSelect without goEditing or goAlwaysShowEditor.
TEST_F(GridTest, RowSelectLeavesNoEditingInTheStoredOptions) {
  TDBGridGx* Grid = NewGrid();
  Grid->SetOptions(TDBGridOptions{dgEditing, dgAlwaysShowEditor, dgRowSelect, dgTitles});
  EXPECT_EQ(Grid->Options(), (TDBGridOptions{dgRowSelect, dgTitles}));
  EXPECT_TRUE(Grid->TCustomGrid::Options().Contains(goRowSelect));
  EXPECT_FALSE(Grid->TCustomGrid::Options().Contains(goEditing));
  EXPECT_FALSE(Grid->TCustomGrid::Options().Contains(goAlwaysShowEditor));
}

// dgColLines maps to goFixedVertLine and goVertLine, dgColumnResize to goColSizing and
// goColMoving, and dgTabs to goTabs. goRowSizing comes from SetRowSizingAllowed rather than from
// the options, and it goes when that is turned off.
TEST_F(GridTest, OptionsMapOntoTheBaseGrid) {
  TDBGridGx* Grid = NewGrid();
  Grid->SetRowSizingAllowed(true);
  Grid->SetOptions(TDBGridOptions{dgColLines, dgColumnResize, dgTabs});
  EXPECT_EQ(Grid->TCustomGrid::Options(),
            (TGridOptions{goFixedVertLine, goVertLine, goColSizing, goColMoving, goTabs, goRowSizing}));
  Grid->SetRowSizingAllowed(false);
  EXPECT_FALSE(Grid->TCustomGrid::Options().Contains(goRowSizing));
}

// Each option is toggled against DefaultDBGridOptions on a fresh TCountingGrid, whose Requests
// counts layout requests. The first eight cases must request a layout and the last five must not,
// and writing the same options again must request nothing.
TEST_F(GridTest, OnlyOptionsThatShapeTheGridRequestALayout) {
  const struct {
    TDBGridOption Option;
    bool Relayout;
  } Cases[] = {
      {dgEditing, true},     {dgAlwaysShowEditor, true},     {dgTitles, true},         {dgIndicator, true},
      {dgColLines, true},    {dgRowLines, true},             {dgRowSelect, true},      {dgAlwaysShowSelection, true},
      {dgTabs, false},       {dgConfirmDelete, false},       {dgCancelOnExit, false},  {dgMultiSelect, false},
      {dgColumnResize, false},
  };
  for (const auto& Case : Cases) {
    auto* Grid = new TCountingGrid(Form.get());
    Grid->SetParent(Form.get());
    const TDBGridOptions Start = DefaultDBGridOptions;
    Grid->Requests = 0;
    // Removes the option if the defaults contain it and adds it otherwise, so each case is a real
    // change.
    Grid->SetOptions(Start.Contains(Case.Option) ? Start - Case.Option : Start + Case.Option);
    EXPECT_EQ(Grid->Requests > 0, Case.Relayout) << GetEnumName(EnumTypeInfo(Case.Option), Case.Option);
    Grid->Requests = 0;
    Grid->SetOptions(Grid->Options());
    EXPECT_EQ(Grid->Requests, 0) << "unchanged options do nothing";
    delete Grid;
  }
}

// FooterRowCount -1 is ignored and writing 2 again is no change, so neither requests a layout.
// FrozenCols -1 is ignored as well, and RowHeight -5 reads back as 0.
TEST_F(GridTest, WritersIgnoreValuesTheyRefuse) {
  TCountingGrid* Grid = new TCountingGrid(Form.get());
  Grid->SetFooterRowCount(2);
  Grid->Requests = 0;
  Grid->SetFooterRowCount(-1);
  Grid->SetFooterRowCount(2);
  EXPECT_EQ(Grid->FooterRowCount(), 2);
  EXPECT_EQ(Grid->Requests, 0);
  Grid->SetFrozenCols(-1);
  EXPECT_EQ(Grid->FrozenCols(), 0);
  EXPECT_EQ(Grid->Requests, 0);
  Grid->SetFrozenCols(0);
  EXPECT_EQ(Grid->Requests, 1) << "an unchanged FrozenCols still re-lays out";
  Grid->SetRowHeight(-5);
  EXPECT_EQ(Grid->RowHeight(), 0);
}

// SortOnColumnClick takes AutoSort's new value only when AutoSort actually changes. The sequence
// checks both a change and a repeated write in each direction, ending with false then true, which
// carries true across.
TEST_F(GridTest, AutoSortDrivesSortOnColumnClickButNotTheOtherWay) {
  TDBGridGx* Grid = NewGrid();
  Grid->SetAutoSort(false);
  EXPECT_FALSE(Grid->SortOnColumnClick());
  Grid->SetSortOnColumnClick(true);
  EXPECT_FALSE(Grid->AutoSort());
  EXPECT_TRUE(Grid->SortOnColumnClick());
  // Writing the value AutoSort already has leaves SortOnColumnClick as it was set.
  Grid->SetAutoSort(false);
  EXPECT_TRUE(Grid->SortOnColumnClick());
  Grid->SetAutoSort(true);
  EXPECT_TRUE(Grid->SortOnColumnClick());
  Grid->SetSortOnColumnClick(false);
  Grid->SetAutoSort(true);
  EXPECT_FALSE(Grid->SortOnColumnClick());
  Grid->SetAutoSort(false);
  Grid->SetAutoSort(true);
  EXPECT_TRUE(Grid->SortOnColumnClick());
}

// SetCurrencyStyle copies the given style's values into the grid's own object, so the pointer is
// unchanged and the values outlive the external style. A null argument leaves the grid's own style
// in place.
TEST_F(GridTest, AnAssignedMoneyStyleIsCopiedNotAdopted) {
  TDBGridGx* Grid = NewGrid();
  TMoneyStyle* Own = Grid->CurrencyStyle();
  {
    TMoneyStyle External(nullptr);
    External.SetCurrencySymbol("$");
    External.SetRadixColor(clBlue);
    Grid->SetCurrencyStyle(&External);
  }  // the external style is gone; the grid keeps its own copy
  EXPECT_EQ(Grid->CurrencyStyle(), Own);
  EXPECT_EQ(Grid->CurrencyStyle()->CurrencySymbol(), "$");
  EXPECT_EQ(Grid->CurrencyStyle()->RadixColor(), clBlue);
  Grid->SetCurrencyStyle(nullptr);
  EXPECT_EQ(Grid->CurrencyStyle(), Own);
  delete Grid;  // frees only its own style
}

// A change made to the title font or the footer font turns ParentFont off, even after it has been
// set back on.
TEST_F(GridTest, FontChangesByTheApplicationClearParentFont) {
  TDBGridGx* Grid = NewGrid();
  ASSERT_TRUE(Grid->ParentFont());
  Grid->TitleFont()->SetHeight(-20);
  EXPECT_FALSE(Grid->ParentFont());
  Grid->SetParentFont(true);
  Grid->FooterFont()->SetHeight(-20);
  EXPECT_FALSE(Grid->ParentFont());
}

// The lookup ignores case, so "KEYINDEX" finds the KeyIndex column. A name no column has raises
// EInvalidGridOperation with the message checked below, and FAIL catches a lookup that returns
// instead of throwing.
TEST_F(GridTest, ColumnsAreFoundByFieldName) {
  TDBGridGx* Grid = NewGrid();
  Grid->Columns()->AddColumn()->SetFieldName("KeyIndex");
  Grid->Columns()->AddColumn()->SetFieldName("Content");
  EXPECT_EQ(Grid->ColumnByFieldName("KEYINDEX"), Grid->Columns()->ColumnAt(0));
  try {
    Grid->ColumnByFieldName("Missing");
    FAIL() << "no error";
  } catch (const EInvalidGridOperation& E) {
    EXPECT_STREQ(E.what(), "字段名 'Missing' 没有找到");
  }
}

}  // namespace
