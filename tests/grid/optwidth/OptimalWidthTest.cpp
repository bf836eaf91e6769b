// Fitting columns to their widest title, record or footer text.
#include <functional>

#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/CellTextMeasure.h"
#include "grid/DBGridGx/Columns.h"
#include "tests/support/GridMouseFixture.h"
#include "tests/support/TitleBorderFit.h"

namespace {

const char* const LongValue = "a much longer value";

// Fixture on GridMouseTest that keeps the grid it builds in the fixture's Grid member. WidthGrid
// has to run before PressTitleLowZone or the fixture's Column helper is used, because both work on
// that member.
class OptimalWidthTest : public GridMouseTest {
protected:
  // A shown grid over Name ("r1", LongValue, "r3"), Flag and Extra with customized columns.
  TDBGridGx* WidthGrid() {
    // Storing the grid in the fixture's Grid member is what lets PressTitleLowZone, Column and
    // FitByTitleBorder act on this grid afterwards.
    Grid = ShownGrid({"Name", "?Flag", "Extra"}, 3);
    TDataSet* DataSet = Grid->DataSource()->DataSet();
    // Moves to the second record, writes LongValue into its Name and posts it. First then makes r1
    // current again, so Name's widest record is LongValue while the other records stay short.
    DataSet->Next();
    DataSet->Edit();
    DataSet->FieldByName("Name")->SetAsString(LongValue);
    DataSet->Post();
    DataSet->First();
    // Each added column gets a one-letter caption and width 40. Forty is the width
    // SelectedColumnsAreFittedTogether expects of a column that no fit touched.
    for (const char* Field : {"Name", "Flag", "Extra"}) {
      TColumnGx* Added = Grid->Columns()->AddColumn();
      Added->SetFieldName(Field);
      // The caption is the field's first letter, for example "E" for Extra, which the selection
      // test measures as Extra's title width.
      Added->Title()->SetCaption(std::string(1, Field[0]));
      Added->SetWidth(40);
    }
    win::headless::ProcessMessages();
    return Grid;
  }
  // Presses the low zone of grid column ACol's title, where the pointer offers to
  // select the column.
  void PressTitleLowZone(int ACol) {
    const win::RECT Title = Grid->CellRect(ACol, 0);
    // Aims at the title's horizontal middle, two pixels above its bottom edge. For example, a
    // title spanning y 0 to 20 is pressed at y 18.
    const win::POINT At{(Title.left + Title.right) / 2, Title.bottom - 2};
    // Moves and processes messages before clicking, so the grid has reacted to the pointer's
    // position by the time the press arrives.
    MoveTo(At);
    win::headless::ProcessMessages();
    Click(At);
  }
  static int TextWidth(TDBGridGx* Grid, TFont* Font, const std::string& Text) {
    // Puts the given font on the grid's canvas so the text is measured in that font; it also
    // leaves that font on the canvas afterwards.
    Grid->Canvas()->Font()->Assign(Font);
    return MeasureTextWidth(Grid->Canvas(), Text);
  }
};

TEST_F(OptimalWidthTest, ColumnTakesItsWidestTitleRecordOrFooter) {
  struct Case {
    const char* Name;
    int ColumnIndex;
    // Setup changes the grid or column before the fit; Expected computes the width from the same
    // grid and column after the fit.
    std::function<void(TDBGridGx*, TColumnGx*)> Setup;
    std::function<int(TDBGridGx*, TColumnGx*)> Expected;
  };
  const std::string Caption = "A caption wider than every value";
  const std::string FooterText = "A footer text wider than any value or title";
  // Stays null until the loop creates a new image list for each case; the lambdas capture it by
  // reference, so they see the current case's list.
  TImageList* Images = nullptr;
  const Case Cases[] = {
      {"a record's text", 0, [](TDBGridGx*, TColumnGx*) {},
       [](TDBGridGx* G, TColumnGx* C) { return TextWidth(G, C->Font(), LongValue) + 4; }},
      {"the title's caption", 0, [&](TDBGridGx*, TColumnGx* C) { C->Title()->SetCaption(Caption); },
       [&](TDBGridGx* G, TColumnGx* C) { return TextWidth(G, C->Title()->Font(), Caption) + 4; }},
      {"a footer's text", 0,
       [&](TDBGridGx* G, TColumnGx* C) {
         // Gives the grid a footer row, so the footer text exists to be measured; footer cases
         // expect measured text plus 5, not plus 4.
         G->SetFooterRowCount(1);
         C->Footer()->SetValueType(fvtStaticText);
         C->Footer()->SetValue(FooterText);
       },
       [&](TDBGridGx* G, TColumnGx* C) { return TextWidth(G, C->Footer()->Font(), FooterText) + 5; }},
      {"the text the cell event gives", 0,
       [&](TDBGridGx*, TColumnGx* C) {
         // Appends Caption to the text the column is given, so the record LongValue becomes
         // LongValue + Caption, the widest text in the column.
         C->SetOnGetCellParams([&](TObject*, bool, TColCellParamsGx* P) { P->Text = P->Text + Caption; });
       },
       [&](TDBGridGx* G, TColumnGx* C) { return TextWidth(G, C->Font(), LongValue + Caption) + 4; }},
      {"the text the footer event gives", 0,
       [&](TDBGridGx* G, TColumnGx*) {
         G->SetFooterRowCount(1);
         // The grid-level footer event supplies the text; the column's footer is never given a
         // value in this case.
         G->SetOnGetFooterParams([&](TObject*, int, int, TColumnGx*, TFont*, TColor&, TAlignment&, TGridDrawState,
                                     std::string& Text) { Text = FooterText; });
       },
       [&](TDBGridGx* G, TColumnGx* C) { return TextWidth(G, C->Footer()->Font(), FooterText) + 5; }},
      {"a check box", 1, [](TDBGridGx*, TColumnGx* C) { C->SetCheckboxes(true); },
       [](TDBGridGx*, TColumnGx*) { return DefaultCheckBoxWidth + 4; }},
      {"a check box with its button always shown", 1,
       [](TDBGridGx*, TColumnGx* C) {
         C->SetCheckboxes(true);
         C->SetButtonStyle(cbsEllipsis);
         C->SetAlwaysShowEditButton(true);
       },
       [](TDBGridGx*, TColumnGx* C) {
         // Makes sure the buttons have a width, otherwise this case could not be told apart from
         // the plain check box case.
         EXPECT_GT(C->EditButtonsWidth(), 0);
         return DefaultCheckBoxWidth + 4 + C->EditButtonsWidth();
       }},
      {"a vertical title by its line height", 2,
       [&](TDBGridGx*, TColumnGx* C) {
         // A 24-point vertical title. The expected width follows the caption's line height
         // (TextExtent's cy) plus 4, not the caption's length.
         C->Title()->Font()->SetSize(24);
         C->Title()->SetOrientation(tohVertical);
         C->Title()->SetCaption(Caption);
       },
       [&](TDBGridGx* G, TColumnGx* C) {
         G->Canvas()->Font()->Assign(C->Title()->Font());
         return G->Canvas()->TextExtent(Caption).cy + 4;
       }},
      {"a title image in place of a long caption", 2,
       [&](TDBGridGx* G, TColumnGx* C) {
         // With a title image set, the expected width is the image list's width plus 4, even
         // though a long caption is also set.
         G->SetTitleImages(Images);
         C->Title()->SetImageIndex(0);
         C->Title()->SetCaption(Caption);
       },
       [&](TDBGridGx*, TColumnGx*) { return Images->Width() + 4; }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A new form per case, so each case starts on a grid that earlier setups have not touched.
    Form = std::make_unique<TForm>(nullptr);
    // Created with the form as owner.
    Images = new TImageList(Form.get());
    WidthGrid();
    TColumnGx* Fitted = Column(C.ColumnIndex);
    C.Setup(Grid, Fitted);
    // Only the chosen column is fitted, so cases on different columns don't affect one another.
    FitByTitleBorder(Grid, Fitted);
    // Expected runs after the fit, so the canvas font it assigns cannot change what the fit
    // measured.
    EXPECT_EQ(Fitted->Width(), C.Expected(Grid, Fitted));
  }
}

// A fit on any column fits every column of a column selection or of a whole-grid one.
TEST_F(OptimalWidthTest, SelectedColumnsAreFittedTogether) {
  struct Case {
    const char* Name;
    std::function<void()> Select;
    bool NameFitted;
  };
  const Case Cases[] = {
      {"Name and Flag selected by their titles",
       [this] {
         // Grid column 1 is Name and grid column 2 is Flag, per this case's name. Ctrl is held
         // only for the second press, so Flag is added to the selection rather than replacing
         // Name.
         PressTitleLowZone(1);
         const Held Ctrl(win::VK_CONTROL);
         PressTitleLowZone(2);
       },
       true},
      {"Flag alone selected", [this] { PressTitleLowZone(2); }, false},
      {"all selected by Ctrl+A",
       [this] {
         // Ctrl+A selects everything only once geaSelectAllGx is among the edit actions.
         Grid->SetEditActions({geaSelectAllGx});
         win::headless::PressKeys(win::MOD_CONTROL, 'A');
       },
       true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Form = std::make_unique<TForm>(nullptr);
    WidthGrid();
    // Column selections need dgMultiSelect.
    SetOptions({dgMultiSelect});
    Grid->SetSortOnColumnClick(false);  // the title presses only select: no sort marker widens a title
    TColumnGx* Name = Column(0);
    TColumnGx* Flag = Column(1);
    TColumnGx* Extra = Column(2);
    // With check boxes, Flag's fitted width is DefaultCheckBoxWidth + 4 in every case. That
    // includes "Flag alone", where Extra is fitted while Name keeps 40.
    Flag->SetCheckboxes(true);
    // Focus and processed messages let the presses and Ctrl+A reach the grid.
    Grid->SetFocus();
    win::headless::ProcessMessages();
    C.Select();
    FitByTitleBorder(Grid, Extra);
    // A fitted Name takes LongValue's width plus 4; an unselected Name keeps the 40 WidthGrid gave
    // it.
    EXPECT_EQ(Name->Width(), C.NameFitted ? TextWidth(Grid, Name->Font(), LongValue) + 4 : 40);
    EXPECT_EQ(Flag->Width(), DefaultCheckBoxWidth + 4);
    // Extra's expected width is the widest of its title "E" and its values r1, r2 and r3, plus 4;
    // only Name's value was changed in record two.
    int Widest = TextWidth(Grid, Extra->Title()->Font(), "E");
    for (const char* Value : {"r1", "r2", "r3"}) Widest = std::max(Widest, TextWidth(Grid, Extra->Font(), Value));
    EXPECT_EQ(Extra->Width(), Widest + 4);
  }
}

TEST_F(OptimalWidthTest, ClosedDatasetLeavesWidthsAlone) {
  WidthGrid();
  TColumnGx* Name = Column(0);
  // 77 differs from WidthGrid's 40 and from any fitted width, so an unchanged 77 shows no fit was
  // made.
  Name->SetWidth(77);
  Grid->DataSource()->DataSet()->Close();
  FitByTitleBorder(Grid, Name);
  EXPECT_EQ(Name->Width(), 77);
}

}  // namespace
