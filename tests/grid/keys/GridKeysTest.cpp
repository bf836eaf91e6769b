// The grid's keys: record moves with append and cancel, Ins, Ctrl+Del, Tab wrapping,
// Space and Del on check-box cells, and Shift-extended row selections.
#include "tests/support/FilterEditorOf.h"
#include "tests/support/CellEditorShown.h"
#include "tests/support/GridFixture.h"
#include "tests/support/SearchFixture.h"

#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/SharedResources.h"
#include "platform/desktop/Headless.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace hl = win::headless;

// Every key test starts from Open: a fresh form, dataset and grid, with the focus in the grid on
// r0. The keys are then pressed through the headless platform.
class GridKeysTest : public GridTest {
protected:
  // A shown grid with the string columns A and B and the Boolean column C on Rows
  // records ("r0", "r1", ...), focused, on the first record.
  template <class G = TDBGridGx>
  G* Open(int Rows = 3) {
    // Each Open replaces the form, and with it the grid the form owns, so a test can call Open
    // again for a clean grid.
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(50, 50, 400, 300);
    Source = NewSource({"A", "B", "?C"}, Rows, [](int R) { return "r" + std::to_string(R); });
    Data = Source->DataSet();
    // G lets a test open a subclass of TDBGridGx. Made keeps that exact type for the caller, while
    // Grid holds it as the base.
    auto* Made = new G(Form.get());
    Grid = Made;
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 0, 380, 260);
    Grid->SetDataSource(Source);
    // The form is shown and the grid focused before First, so the next key goes to the grid and
    // starts on r0.
    Form->Show();
    Grid->SetFocus();
    Data->First();
    return Made;
  }
  // A record is named by its A text: r0, r1, and so on.
  std::string Current() const { return Data->FieldByName("A")->AsString(); }
  // F2: whether the cell editor is then up with the focus.
  bool OpenCellEditor() {
    Press(win::VK_F2);
    // Both must hold, so the keys pressed next go to the editor and not to the grid.
    return CellEditorShown(Grid) && Grid->InplaceEditor()->Focused();
  }
  void Press(win::UINT Key, win::UINT Modifiers = 0) {
    // A zero Modifiers means a plain press with no modifier held.
    if (Modifiers) hl::PressKeys(Modifiers, Key);
    else hl::PressKey(Key);
  }
  void SetOption(TDBGridOption Option, bool On) {
    // The options form a set: it is read, changed in one member and written back whole.
    TDBGridOptions Options = Grid->Options();
    if (On) Options.Include(Option);
    else Options.Exclude(Option);
    Grid->SetOptions(Options);
  }

  TDataSource* Source = nullptr;
  TDataSet* Data = nullptr;
  TDBGridGx* Grid = nullptr;
};

// Down on the last record appends one new record. A second Down on that untouched record appends
// no more, and Up cancels it, landing back on r2 with three records.
TEST_F(GridKeysTest, DownOnTheLastRecordAppendsOnceAndUpCancels) {
  Open();
  Data->Last();
  Press(win::VK_DOWN);
  EXPECT_EQ(Data->State(), dsInsert);
  // The new record is untouched, so this Down adds no second record and the state stays insert.
  Press(win::VK_DOWN);  // the untouched new record stays the only one
  EXPECT_EQ(Data->State(), dsInsert);
  Press(win::VK_UP);
  EXPECT_EQ(Data->State(), dsBrowse);
  EXPECT_EQ(Data->RecordCount(), 3);
  EXPECT_EQ(Current(), "r2");
  Press(win::VK_UP);
  EXPECT_EQ(Current(), "r1");
}

// Each case turns off appending in a different way, and Down on r2 then stays in browse mode.
TEST_F(GridKeysTest, DownOnTheLastRecordAppendsOnlyWhereRecordsMayBeAdded) {
  struct Case {
    const char* Name;
    std::function<void(TDBGridGx*)> Set;
  };
  const Case Cases[] = {
      {"no append", [](TDBGridGx* G) { G->SetAllowedOperations({alopInsertGx, alopUpdateGx, alopDeleteGx}); }},
      {"read-only grid", [](TDBGridGx* G) { G->SetReadOnly(true); }},
      {"no editing", [](TDBGridGx* G) { G->SetOptions(G->Options() - TDBGridOptions{dgEditing}); }},
  };
  Open();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // All three settings are reset to the grid's defaults first, so no case inherits the one
    // before it.
    Grid->SetAllowedOperations(AllDBGridGxOperations);
    Grid->SetReadOnly(false);
    Grid->SetOptions(DefaultDBGridOptions);
    C.Set(Grid);
    Data->Last();
    Press(win::VK_DOWN);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(Current(), "r2");
  }
}

// Ins inserts at the current record when inserting is allowed, appends at the end when only
// appending is, and does nothing otherwise.
TEST_F(GridKeysTest, InsKeyInsertsOrAppendsAsTheAllowedOperationsSay) {
  struct Case {
    const char* Name;
    TDBGridGxAllowedOperations Allowed;
    TDataSetState Want;
    bool AtEnd;
  };
  const Case Cases[] = {
      {"insert", AllDBGridGxOperations, dsInsert, false},
      {"append only", {alopAppendGx}, dsInsert, true},
      {"neither", {alopUpdateGx, alopDeleteGx}, dsBrowse, false},
  };
  Open();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->SetAllowedOperations(C.Allowed);
    Data->First();
    Press(win::VK_INSERT);
    EXPECT_EQ(Data->State(), C.Want);
    if (C.Want == dsInsert) {
      // Eof tells an appended record, at the end, from one inserted at r0.
      EXPECT_EQ(Data->Eof(), C.AtEnd);
      // Cancel drops the new record, so the count stays 3 after every case.
      Data->Cancel();
    }
  }
  EXPECT_EQ(Data->RecordCount(), 3);
}

// Ctrl+Del asks before deleting, with one text for the current record and another for marked
// records. Each answer is queued before its press.
TEST_F(GridKeysTest, CtrlDelAsksWithTheRightTextAndDeletesWhatItSays) {
  Open(6);
  SetOption(dgMultiSelect, true);
  const std::size_t Before = hl::MessageBoxes().size();
  // One record: refused first, then accepted.
  Data->First();
  // IDCANCEL refuses, so a box is shown but no record goes.
  hl::QueueMessageBoxAnswer(win::IDCANCEL);
  Press(win::VK_DELETE, win::MOD_CONTROL);
  EXPECT_EQ(Data->RecordCount(), 6);
  ASSERT_EQ(hl::MessageBoxes().size(), Before + 1);
  EXPECT_EQ(hl::MessageBoxes().back().Text, "Delete record?");
  hl::QueueMessageBoxAnswer(win::IDOK);
  Press(win::VK_DELETE, win::MOD_CONTROL);
  EXPECT_EQ(Data->RecordCount(), 5);
  // After r0 is deleted, the next record, r1, is current.
  EXPECT_EQ(Current(), "r1");
  // Three marked records: all three go.
  for (int I = 0; I < 3; ++I) {
    // This marks r1, r2 and r3 in turn and leaves the cursor on r4. Of the five records, r4 and r5
    // remain.
    Grid->BookmarkedRows()->MarkCurrentRow(true);
    Data->Next();
  }
  hl::QueueMessageBoxAnswer(win::IDOK);
  Press(win::VK_DELETE, win::MOD_CONTROL);
  // The three boxes so far are one refusal, one single delete and one multiple delete.
  ASSERT_EQ(hl::MessageBoxes().size(), Before + 3);
  EXPECT_EQ(hl::MessageBoxes().back().Text, "Delete all selected records?");
  EXPECT_EQ(Data->RecordCount(), 2);
  // The marks go with the records they marked.
  EXPECT_EQ(Grid->BookmarkedRows()->Count(), 0);
  // Without the confirmation option nothing is asked.
  SetOption(dgConfirmDelete, false);
  // With confirmation off, the current record goes at once, leaving 1.
  Press(win::VK_DELETE, win::MOD_CONTROL);
  EXPECT_EQ(hl::MessageBoxes().size(), Before + 3);
  EXPECT_EQ(Data->RecordCount(), 1);
  // Deleting is an allowed operation like the others.
  Grid->SetAllowedOperations({alopInsertGx, alopAppendGx, alopUpdateGx});
  // Without alopDeleteGx, Ctrl+Del deletes nothing.
  Press(win::VK_DELETE, win::MOD_CONTROL);
  EXPECT_EQ(Data->RecordCount(), 1);
}

// Tab from the last column goes to the first data column of the next record, and Shift+Tab goes
// back. The first data column comes after the indicator when there is one.
TEST_F(GridKeysTest, TabWrapsOntoTheNextAndPreviousRecord) {
  for (bool Indicator : {true, false}) {
    SCOPED_TRACE(Indicator ? "indicator" : "no indicator");
    Open();
    SetOption(dgIndicator, Indicator);
    // IndicatorColCount is the number of grid columns before the data: 1 with the indicator, 0
    // without. So Last is the last grid column either way.
    const int First = Grid->IndicatorColCount(), Last = Grid->ColCount() - 1;
    EXPECT_EQ(First, Indicator ? 1 : 0);
    // GridToDataColumn turns a grid column index into the data column index that SelectDataColumn
    // takes.
    Grid->SelectDataColumn(Grid->GridToDataColumn(Last));
    Press(win::VK_TAB);
    EXPECT_EQ(Grid->Col(), First);
    EXPECT_EQ(Current(), "r1");
    Press(win::VK_TAB, win::MOD_SHIFT);
    EXPECT_EQ(Grid->Col(), Last);
    EXPECT_EQ(Current(), "r0");
    // On the first record there is no record before: the walk wraps within it.
    Grid->SelectDataColumn(Grid->GridToDataColumn(First));
    Press(win::VK_TAB, win::MOD_SHIFT);
    EXPECT_EQ(Grid->Col(), Last);
    EXPECT_EQ(Current(), "r0");
  }
}

// Space toggles a check-box cell without opening an editor, and Del sets it to null. A required
// field keeps its value on Del, and with AutoEdit off neither key changes anything.
TEST_F(GridKeysTest, SpaceStepsAndDelEmptiesACheckBoxCell) {
  struct Case {
    const char* Name;
    bool AutoEdit, Required;
    bool WantChanged, WantNullAfterDel;
  };
  const Case Cases[] = {
      {"editable", true, false, true, true},
      {"required field", true, true, true, false},
      {"AutoEdit off", false, false, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Open();
    Source->SetAutoEdit(C.AutoEdit);
    TField* Check = Data->FieldByName("C");
    Check->SetRequired(C.Required);
    // Data column 2 is the Boolean column C.
    Grid->SelectDataColumn(2);
    ASSERT_EQ(Grid->CurrentColumn()->CellKind(), CellKindCheckBox);
    hl::TypeText(" ");
    // C starts null, and the first space makes it true only where editing may start.
    EXPECT_EQ(Check->IsNull(), !C.WantChanged);
    if (C.WantChanged) {
      EXPECT_TRUE(Check->AsBoolean());
      hl::TypeText(" ");
      EXPECT_FALSE(Check->AsBoolean());
    }
    Press(win::VK_DELETE);
    // Del leaves null only in the editable case; a field never changed stays null anyway.
    EXPECT_EQ(Check->IsNull(), C.WantNullAfterDel || !C.WantChanged);
    EXPECT_FALSE(CellEditorShown(Grid));  // the cell never opened an editor
    // Any pending edit of the check box is cancelled before the next case.
    if (Data->State() != dsBrowse) Data->Cancel();
  }
}

// Shift+arrows mark records from an anchor. From r2, two Shift+Down mark r2 to r4, and moving back
// toward the anchor unmarks the record left behind.
TEST_F(GridKeysTest, ShiftArrowsMarkRowsFromTheAnchorAndGoBack) {
  Open(8);
  SetOption(dgRowSelect, true);
  SetOption(dgMultiSelect, true);
  TBookmarkListGx* Rows = Grid->BookmarkedRows();
  Data->MoveBy(2);
  Press(win::VK_DOWN, win::MOD_SHIFT);
  Press(win::VK_DOWN, win::MOD_SHIFT);
  EXPECT_EQ(Rows->Count(), 3);  // r2, r3, r4
  Press(win::VK_UP, win::MOD_SHIFT);
  EXPECT_EQ(Rows->Count(), 2);  // back towards the anchor unmarks r4
  EXPECT_TRUE(Rows->IsCurrentRowMarked());
  // Shift+Ctrl+End extends from the anchor r2 to the last record, r7.
  Press(win::VK_END, win::MOD_SHIFT | win::MOD_CONTROL);
  EXPECT_EQ(Current(), "r7");
  EXPECT_EQ(Rows->Count(), 6);  // r2 .. r7
  Press(win::VK_HOME, win::MOD_SHIFT | win::MOD_CONTROL);
  EXPECT_EQ(Current(), "r0");
  EXPECT_EQ(Rows->Count(), 3);  // the walk back unmarks down to the anchor, then marks r1, r0
  Press(win::VK_ESCAPE);  // drops the selection and its anchor
  EXPECT_EQ(Rows->Count(), 0);
  Press(win::VK_DOWN, win::MOD_SHIFT);
  EXPECT_EQ(Rows->Count(), 2);  // a new range from r0
  Press(win::VK_DOWN);          // a plain move drops the selection
  EXPECT_EQ(Rows->Count(), 0);
}

// Without dgRowSelect, Shift+arrows grow a cell rectangle instead of marking records. After
// Shift+Right the rectangle ends in column 1.
TEST_F(GridKeysTest, ShiftDownWithoutRowSelectExtendsARectangle) {
  Open();
  SetOption(dgMultiSelect, true);
  Press(win::VK_DOWN, win::MOD_SHIFT);
  EXPECT_EQ(Grid->GridSelection()->Kind(), gstRectangle);
  EXPECT_EQ(Current(), "r1");
  Press(win::VK_RIGHT, win::MOD_SHIFT);
  EXPECT_EQ(Grid->GridSelection()->Rect()->GetEndColumn(), 1);
}

// Up from the first record enters the filter row only when that row is visible. Ctrl+Up enters it
// from any record, and Ctrl+Down goes back into the data.
TEST_F(GridKeysTest, UpFromTheFirstRecordEntersAVisibleFilterRow) {
  Open();
  Press(win::VK_RIGHT);
  // The filter cell entered is the one in the current column, 1.
  const int Column = Grid->CurrentDataColumn();
  ASSERT_EQ(Column, 1);
  Press(win::VK_UP);
  EXPECT_EQ(FilterCellEdited(Grid), -1);  // no filter row shown
  Grid->STFilter()->SetVisible(true);
  // From r1 the first Up only moves to r0; the second Up enters the filter row.
  Data->Next();
  Press(win::VK_UP);
  EXPECT_EQ(FilterCellEdited(Grid), -1);
  EXPECT_EQ(Current(), "r0");
  Press(win::VK_UP);
  EXPECT_EQ(FilterCellEdited(Grid), Column);
  EXPECT_EQ(Current(), "r0");
  Press(win::VK_DOWN, win::MOD_CONTROL);  // back into the data
  ASSERT_EQ(FilterCellEdited(Grid), -1);
  Data->Last();
  Press(win::VK_UP, win::MOD_CONTROL);  // Ctrl+Up enters it from any record
  EXPECT_EQ(FilterCellEdited(Grid), Column);
  EXPECT_EQ(Current(), "r2");
}

// In a right-to-left grid, Right moves toward the first column and Left moves away from it.
TEST_F(GridKeysTest, RightToLeftGridsSwapLeftAndRight) {
  Open();
  const int First = Grid->IndicatorColCount();
  Press(win::VK_RIGHT);
  EXPECT_EQ(Grid->Col(), First + 1);
  Grid->SetBiDiMode(bdRightToLeft);
  Press(win::VK_RIGHT);
  EXPECT_EQ(Grid->Col(), First);
  Press(win::VK_LEFT);
  EXPECT_EQ(Grid->Col(), First + 1);
}

// Typing goes into the editor in an editable column and into the incremental search in a read-only
// one. The search must find a value whose character takes two UTF-16 units.
TEST_F(GridKeysTest, TypingInAColumnThatCannotBeEditedSearches) {
  Open();
  Data->Last();
  Data->Edit();
  // The last record gets the text the search will look for, and it is posted so the search finds
  // it in browse mode.
  Data->FieldByName("A")->SetAsString("k\xF0\x9F\x98\x80!");
  Data->Post();
  Data->First();
  Grid->SetOptionsGx(Grid->OptionsGx() + TDBGridGxOptions{dghIncSearch});
  hl::TypeText("x");
  ASSERT_TRUE(CellEditorShown(Grid));  // an editable column takes the letter
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "x");
  // The editor is closed and its edit cancelled, so the search starts from browse mode on r0.
  Grid->SetEditorMode(false);
  if (Data->State() != dsBrowse) Data->Cancel();
  // A read-only column cannot be edited, so the typed characters go to the search.
  Grid->CurrentColumn()->SetReadOnly(true);
  hl::TypeText("k\xF0\x9F\x98\x80");  // a character of two UTF-16 units arrives whole
  EXPECT_TRUE(SearchArrowShown(Grid));
  EXPECT_EQ(HighlightedText(Grid), "k\xF0\x9F\x98\x80");
  // The search moves to the matching record without putting it in edit.
  EXPECT_EQ(Current(), "k\xF0\x9F\x98\x80!");
  EXPECT_EQ(Data->State(), dsBrowse);
  // A typed search ends after the default time-out.
  hl::AdvanceClock(static_cast<win::DWORD>(DefaultSearchTimeout() - 1));
  // One tick before DefaultSearchTimeout the search is still shown; at the time-out itself it is
  // gone.
  EXPECT_TRUE(SearchArrowShown(Grid));
  hl::AdvanceClock(1);
  EXPECT_FALSE(SearchArrowShown(Grid));
}

// Ins and Ctrl+Del reach the grid even while the cell editor has the focus.
TEST_F(GridKeysTest, InsAndCtrlDelInTheCellEditorAreTheGridsKeys) {
  Open();
  ASSERT_TRUE(OpenCellEditor());
  Press(win::VK_INSERT);
  EXPECT_EQ(Data->State(), dsInsert);
  Data->Cancel();
  Data->First();
  ASSERT_TRUE(OpenCellEditor());
  hl::QueueMessageBoxAnswer(win::IDOK);
  const std::size_t Before = hl::MessageBoxes().size();
  Press(win::VK_DELETE, win::MOD_CONTROL);
  ASSERT_EQ(hl::MessageBoxes().size(), Before + 1);
  EXPECT_EQ(hl::MessageBoxes().back().Text, "Delete record?");
  // r0 is deleted, leaving r1 and r2, with r1 current.
  EXPECT_EQ(Data->RecordCount(), 2);
  EXPECT_EQ(Current(), "r1");
  // Shift+Ins and plain Del stay the editor's own.
  ASSERT_TRUE(OpenCellEditor());
  // End then Backspace edits r1 down to r, which puts the record in edit.
  Press(win::VK_END);
  Press(win::VK_BACK);
  EXPECT_EQ(Data->State(), dsEdit);
  Press(win::VK_INSERT, win::MOD_SHIFT);
  Press(win::VK_DELETE);
  EXPECT_EQ(Data->State(), dsEdit);
  // Same state, same count and the text r: neither Shift+Ins nor the Del at the end reached the
  // grid.
  EXPECT_EQ(Data->RecordCount(), 2);
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "r");
}

// Enter writes the editor's text into the field and closes the editor. The record stays in edit
// until it is left.
TEST_F(GridKeysTest, EnterInTheCellEditorWritesTheFieldAtOnce) {
  Open();
  ASSERT_TRUE(OpenCellEditor());
  hl::TypeText("Zed");
  Press(win::VK_RETURN);
  EXPECT_EQ(Current(), "Zed");
  EXPECT_EQ(Data->State(), dsEdit);  // written, not posted
  EXPECT_FALSE(CellEditorShown(Grid));
  EXPECT_TRUE(Grid->Focused());
  // Down leaves the record, which posts it, and going back shows that Zed was kept.
  Press(win::VK_DOWN);
  Data->First();
  EXPECT_EQ(Current(), "Zed");
  // With the editor always shown Enter writes the field without closing it.
  SetOption(dgAlwaysShowEditor, true);
  // With dgAlwaysShowEditor set, the editor is opened and focused by hand before typing.
  Grid->SetEditorMode(true);
  Grid->InplaceEditor()->SetFocus();
  hl::TypeText("Kay");
  Press(win::VK_RETURN);
  EXPECT_TRUE(CellEditorShown(Grid));
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "Kay");
  Press(win::VK_DOWN);
  Data->First();
  EXPECT_EQ(Current(), "Kay");
}

// The first Escape closes the editor and drops the typed text, with the record still in edit. The
// second, from the grid, cancels the record.
TEST_F(GridKeysTest, TwoEscapesFromTheCellEditorCancelTheEdit) {
  Open();
  ASSERT_TRUE(OpenCellEditor());
  hl::TypeText("Zed");
  Press(win::VK_ESCAPE);
  EXPECT_FALSE(CellEditorShown(Grid));
  EXPECT_EQ(Current(), "r0");
  EXPECT_EQ(Data->State(), dsEdit);
  Press(win::VK_ESCAPE);
  EXPECT_EQ(Data->State(), dsBrowse);
  EXPECT_EQ(Current(), "r0");
  // A record written by Enter is taken back by Esc from the grid.
  ASSERT_TRUE(OpenCellEditor());
  hl::TypeText("Zed");
  Press(win::VK_RETURN);
  // Enter has written Zed into the field; Escape from the grid cancels that, back to r0.
  Press(win::VK_ESCAPE);
  EXPECT_EQ(Data->State(), dsBrowse);
  EXPECT_EQ(Current(), "r0");
}

}  // namespace
