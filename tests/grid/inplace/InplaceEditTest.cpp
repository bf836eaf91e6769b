// The data grid's cell editor: typing completion in list and lookup cells, the key rules
// of list cells, paste, stepping, multi-line cells, and a column freed under the editor.
#include "tests/support/InplaceEditFixture.h"
#include "tests/support/CellEditorShown.h"
#include "tests/support/SearchFixture.h"

#include "grid/DBLookupGridsGx/PopupDataGrid.h"
#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"
#include "platform/controls/Clipbrd.h"

namespace {

namespace hl = win::headless;

// The expected state of the editor at one step: its whole text, the caret position and the number
// of selected characters. Completion tests use it to check that the completed tail, and only that,
// is left selected.
struct Shown {
  std::string Text;
  int SelStart;
  int SelLength;
};

// Checks text, caret and selection one by one and tags each failure with Step, so in a run of
// typed characters the message names the step whose text, caret or selection went wrong.
void ExpectShown(TDBGridInplaceEdit* Editor, const Shown& Want, const char* Step) {
  EXPECT_EQ(Editor->Text(), Want.Text) << Step;
  EXPECT_EQ(Editor->SelStart(), Want.SelStart) << Step;
  EXPECT_EQ(Editor->SelLength(), Want.SelLength) << Step;
}

// Adds column builders and probes for list and lookup cells. The probes put the editor back as
// they found it, so a test can go on typing after calling them.
class InplaceEditKeysTest : public InplaceEditTest {
protected:
  // A key-list column on a string field: the pick list Abc, Abd shows for the keys 1, 2.
  TColumnGx* KeyListColumn() {
    // The dataset is local to this builder; tests reach it again through Column->Field(), as the
    // key-list test does when it posts.
    TClientDataSet* Data = NewDataSet({{"S", ftString}});
    TColumnGx* Column = EditColumn(Data, "S");
    // The two lists pair up by position: the first pick entry goes with the first key, and so on.
    // So a completed Abd posts the key 2.
    SetLines(Column->PickList(), {"Abc", "Abd"});
    SetLines(Column->KeyList(), {"1", "2"});
    return Column;
  }
  // The editor on the lookup column "Title" of NewLookupPair.
  TDBGridInplaceEdit* OpenLookupEditor() {
    EditColumn(NewLookupPair(), "Title");
    return OpenEditor();
  }
  // A handler that leaves its bool alone is enough to switch the editor to accepting free text.
  // The tests without it see unmatched characters and pastes dropped instead.
  static void AcceptAnyText(TColumnGx* Column) {
    Column->SetOnNotInList(TNotInListEventGx([](TObject*, std::string, bool&) {}));
  }
  // The key a lookup cell's drop-down opens on, which is the key that goes with the
  // editor's text; the editor is left as it was.
  static Variant DropDownKey(TDBGridInplaceEdit* Editor) {
    // Text, caret and selection are saved first, so the check after Escape shows that opening and
    // closing the drop-down moved and changed nothing.
    const Shown Before{Editor->Text(), Editor->SelStart(), Editor->SelLength()};
    AltDown();
    // The popup must be up before its key can be read.
    EXPECT_TRUE(Editor->PopupVisible());
    // KeyValue is the key of the drop-down row that goes with the editor's text. The tests expect
    // it to be null for an empty text or free text.
    const Variant Key = PopupOf<TPopupDataGridGx>(Editor)->KeyValue();
    // Escape closes the drop-down without choosing a row, so the editor keeps its text.
    hl::PressKey(win::VK_ESCAPE);
    ExpectShown(Editor, Before, "after the drop-down");
    return Key;
  }
  // Posts the record of Field's dataset; the value Field then holds.
  static Variant Posted(TField* Field) {
    // Posting writes the edited record, so Value reads what was stored and not only the pending
    // edit.
    Field->DataSet()->Post();
    return Field->Value();
  }
  // Posts the record of the lookup cell being edited; the key its key field then holds.
  Variant PostedKey() {
    TField* Lookup = Grid->CurrentColumn()->Field();
    // KeyFields names the field of the same dataset whose value the lookup writes, so the key is
    // read and posted from there rather than from the lookup field.
    return Posted(Lookup->DataSet()->FieldByName(Lookup->KeyFields()));
  }
};

// Each typed character either extends the match and leaves the completed tail selected, or matches
// no entry and is dropped with nothing changed.
TEST_F(InplaceEditKeysTest, KeyListCompletesTypingAndDropsCharactersMatchingNoEntry) {
  TColumnGx* Column = KeyListColumn();
  TDBGridInplaceEdit* Editor = OpenEditor();
  ASSERT_NE(Editor, nullptr);
  // A key-list column drops down a list box.
  EXPECT_EQ(ActivePopupClass(Editor), "TPopupListboxGx");
  Type("a");
  // Lower-case a still completes to Abc. The caret sits after the one typed character, and the two
  // completed ones, bc, are selected.
  ExpectShown(Editor, {"Abc", 1, 2}, "a");
  Type("b");
  ExpectShown(Editor, {"Abc", 2, 1}, "ab");
  Type("x");
  // abx starts neither entry, so x is dropped and the ab prefix with c selected stays.
  ExpectShown(Editor, {"Abc", 2, 1}, "abx");
  Type("d");
  // abd names Abd in full, so the caret is at its end, 3, and nothing is selected.
  ExpectShown(Editor, {"Abd", 3, 0}, "abd");
  // The posted value is the key string paired with Abd, not the shown text.
  EXPECT_EQ(Posted(Column->Field()), Variant("2")) << "the key of the completed entry";
}

// Without a key list the pick list only suggests. z matches nothing and is typed as it is, while A
// over the selected text completes to Abc with bc selected.
TEST_F(InplaceEditKeysTest, PlainPickListTypesUnmatchedCharactersAndCompletesMatchingOnes) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  SetLines(EditColumn(Data, "S")->PickList(), {"Abc"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  Type("z");
  ExpectShown(Editor, {"z", 1, 0}, "z");
  Editor->SelectAll();
  Type("A");
  ExpectShown(Editor, {"Abc", 1, 2}, "A");
}

TEST_F(InplaceEditKeysTest, LookupCompletesFromTheListDatasetAndKeepsTheKey) {
  TDBGridInplaceEdit* Editor = OpenLookupEditor();
  // A lookup column drops down a data grid on its list dataset instead of a list box.
  ASSERT_EQ(ActivePopupClass(Editor), "TPopupDataGridGx");
  Type("T");
  // T completes to two, and the key 2 goes with the completion.
  ExpectShown(Editor, {"two", 1, 2}, "T");
  EXPECT_EQ(DropDownKey(Editor), Variant(2));
  Type("h");
  // th moves the match on to three: two typed characters, then the three completed ones selected.
  ExpectShown(Editor, {"three", 2, 3}, "th");
  EXPECT_EQ(DropDownKey(Editor), Variant(3));
  // Completion by itself already marks the grid's data link as modified.
  EXPECT_TRUE(Grid->GridLink()->Modified());
  // Without OnNotInList a character that names no row changes nothing.
  Type("z");
  ExpectShown(Editor, {"three", 2, 3}, "thz");
  // The key posted is the one of the last name matched, three.
  EXPECT_EQ(PostedKey(), Variant(3));
}

// Without OnNotInList the text has to stay a name in the list. Delete on part of it does nothing,
// Backspace only drops the selection, and only a Delete of the whole text clears it.
TEST_F(InplaceEditKeysTest, LookupWithoutNotInListDeletesOnlyTheWholeTextAndBackspaceMovesLeft) {
  TDBGridInplaceEdit* Editor = OpenLookupEditor();
  Type("on");
  ExpectShown(Editor, {"one", 2, 1}, "on");
  hl::PressKey(win::VK_DELETE);
  // Removing the selected ne would leave o, which names no row, and the text, caret and selection
  // are unchanged.
  ExpectShown(Editor, {"one", 2, 1}, "Delete of a part");
  hl::PressKey(win::VK_BACK);
  // Backspace removes no character here. It drops the selection of e and leaves the caret at its
  // left edge, 2.
  ExpectShown(Editor, {"one", 2, 0}, "Backspace");
  Editor->SelectAll();
  hl::PressKey(win::VK_DELETE);
  EXPECT_EQ(Editor->Text(), "");
  // Emptying the text also clears the key, both in the drop-down and in the posted record.
  EXPECT_TRUE(DropDownKey(Editor).IsNull()) << "the key went with the text";
  EXPECT_TRUE(PostedKey().IsNull());
}

// With OnNotInList accepting anything, onex is kept as typed with no completion. Backspace back to
// one lands on a name again, so the key 1 returns.
TEST_F(InplaceEditKeysTest, LookupWithNotInListTakesFreeTextAndKeysAnExactNameAfterBackspace) {
  TClientDataSet* Main = NewLookupPair();
  AcceptAnyText(EditColumn(Main, "Title"));
  TDBGridInplaceEdit* Editor = OpenEditor();
  Type("onex");
  ExpectShown(Editor, {"onex", 4, 0}, "onex");
  // The name one has a row, but onex does not, so no key goes with it.
  EXPECT_TRUE(DropDownKey(Editor).IsNull()) << "free text has no key";
  hl::PressKey(win::VK_BACK);
  ExpectShown(Editor, {"one", 3, 0}, "Backspace");
  EXPECT_EQ(DropDownKey(Editor), Variant(1));
  EXPECT_EQ(PostedKey(), Variant(1));
}

// The drop-down's special row has its own text and value. Alt+Del puts that text in the cell with
// all six characters selected and posts the value 0 as the key.
TEST_F(InplaceEditKeysTest, TheSpecialRowShortCutPutsItsTextAndValueInALookupCell) {
  TClientDataSet* Main = NewLookupPair();
  TColumnGx* Column = EditColumn(Main, "Title");
  Column->DropDownSpecRow()->SetCellsText("(none)");
  Column->DropDownSpecRow()->SetValue(Variant(0));
  Column->DropDownSpecRow()->SetVisible(true);
  TDBGridInplaceEdit* Editor = OpenEditor();
  // Something is typed first, so the shortcut is seen replacing text already in the cell.
  Type("t");
  hl::PressKeys(win::MOD_ALT, win::VK_DELETE);
  ExpectShown(Editor, {"(none)", 0, 6}, "Alt+Del");
  EXPECT_EQ(PostedKey(), Variant(0)) << "the special row's value";
}

// With OnNotInList a key-list cell takes plain typing: no completion, and Backspace deletes one
// character.
TEST_F(InplaceEditKeysTest, KeyListWithNotInListTakesAnyTextAndBackspaceAtTheStartLeavesItAlone) {
  AcceptAnyText(KeyListColumn());
  TDBGridInplaceEdit* Editor = OpenEditor();
  Type("x");
  ExpectShown(Editor, {"x", 1, 0}, "x");
  Type("y");
  ExpectShown(Editor, {"xy", 2, 0}, "xy");
  hl::PressKey(win::VK_BACK);
  ExpectShown(Editor, {"x", 1, 0}, "Backspace");
  hl::PressKey(win::VK_HOME);
  hl::PressKey(win::VK_BACK);
  // With the caret at 0 there is nothing to the left, so Backspace leaves x whole.
  ExpectShown(Editor, {"x", 0, 0}, "Backspace at the start");
  // Delete in the middle of a free text deletes one character.
  hl::PressKey(win::VK_DELETE);
  ExpectShown(Editor, {"", 0, 0}, "Delete");
}

// A paste completes like typing the same characters: ab gives Abc with the caret at 2 and c
// selected.
TEST_F(InplaceEditKeysTest, PasteCompletesInKeyListAndLookupCells) {
  KeyListColumn();
  TDBGridInplaceEdit* Editor = OpenEditor();
  hl::SetClipboardTextElsewhere("ab");
  hl::PressKeys(win::MOD_CONTROL, 'V');
  ExpectShown(Editor, {"Abc", 2, 1}, "Ctrl+V");

  // A text that names no entry is not pasted without OnNotInList.
  Editor->SelectAll();
  hl::SetClipboardTextElsewhere("zz");
  // WM_PASTE sent directly reaches the same paste rule without any key press.
  Editor->Perform(win::WM_PASTE, 0, 0);
  EXPECT_EQ(Editor->Text(), "Abc");
  // The editor still shows Abc, so the record posts its key 1.
  EXPECT_EQ(Posted(Grid->CurrentColumn()->Field()), Variant("1"));
}

// Shift+Insert pastes like Ctrl+V. thr replaces all of one and completes to three, with the caret
// at 3 and ee selected, and the key 3 goes with it.
TEST_F(InplaceEditKeysTest, PasteIntoLookupReplacesTheSelectionAndTakesTheKey) {
  TDBGridInplaceEdit* Editor = OpenLookupEditor();
  Type("o");
  ExpectShown(Editor, {"one", 1, 2}, "o");
  Editor->SetSelStart(0);
  Editor->SetSelLength(3);
  hl::SetClipboardTextElsewhere("thr");
  hl::PressKeys(win::MOD_SHIFT, win::VK_INSERT);
  ExpectShown(Editor, {"three", 3, 2}, "Shift+Insert");
  EXPECT_EQ(DropDownKey(Editor), Variant(3));
  EXPECT_EQ(PostedKey(), Variant(3));
}

// With no pick or key list, the clipboard text goes in unchanged.
TEST_F(InplaceEditKeysTest, PlainCellsPasteTheClipboardAsItIs) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  EditColumn(Data, "S");
  TDBGridInplaceEdit* Editor = OpenEditor();
  hl::SetClipboardTextElsewhere("pasted");
  hl::PressKeys(win::MOD_CONTROL, 'V');
  EXPECT_EQ(Editor->Text(), "pasted");
}

TEST_F(InplaceEditKeysTest, ReadOnlyCellsTakeNoPaste) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  TColumnGx* Column = EditColumn(Data, "S");
  TDBGridInplaceEdit* Editor = OpenEditor();
  // Read-only is set after the editor is already open, so the editor has to refuse the paste at
  // paste time.
  Column->SetReadOnly(true);
  hl::SetClipboardTextElsewhere("pasted");
  Editor->Perform(win::WM_PASTE, 0, 0);
  EXPECT_EQ(Editor->Text(), "");
}

// Ctrl+F in the editor starts the grid's incremental search only when dghIncSearch is in
// OptionsGx. Otherwise the editor stays up and no search arrow shows.
TEST_F(InplaceEditKeysTest, CtrlFStartsTheGridSearchWhenAllowed) {
  EditColumn(NewDataSet({{"S", ftString}}), "S");
  OpenEditor();
  hl::PressKeys(win::MOD_CONTROL, 'F');
  EXPECT_TRUE(CellEditorShown(Grid));  // no search took its place
  EXPECT_FALSE(SearchArrowShown(Grid));
  TDBGridGxOptions Options = Grid->OptionsGx();
  Options.Include(dghIncSearch);
  Grid->SetOptionsGx(Options);
  hl::PressKeys(win::MOD_CONTROL, 'F');
  EXPECT_TRUE(SearchArrowShown(Grid));
  // The search starts empty, so nothing is highlighted.
  EXPECT_EQ(HighlightedText(Grid), "");
  hl::AdvanceClock(60000);  // a search started with Ctrl+F has no time-out
  EXPECT_TRUE(SearchArrowShown(Grid));
}

// Two keys pass from the editor to the grid. Ctrl with VK_OEM_7 copies S from the record above
// into the appended record, and Enter with dghEnterAsTab moves to the next column.
TEST_F(InplaceEditKeysTest, EnterAsTabAndThePreviousValueKeyGoToTheGrid) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"T", ftString}});
  EditColumn(Data, "S");
  EditColumn(Data, "T");
  // The first record gets above in S, and an empty record is appended after it, so the current
  // record has a record above to copy from.
  Data->Edit();
  Data->FieldByName("S")->SetAsString("above");
  Data->Post();
  Data->Append();
  Data->Post();
  OpenEditor(0);
  hl::PressKeys(win::MOD_CONTROL, win::VK_OEM_7);
  EXPECT_EQ(Data->FieldByName("S")->AsString(), "above") << "the grid copied the value of the record above";
  // Copying the value above leaves the current column where it was.
  EXPECT_EQ(Grid->CurrentDataColumn(), 0);
  TDBGridGxOptions Options = Grid->OptionsGx();
  Options.Include(dghEnterAsTab);
  Grid->SetOptionsGx(Options);
  hl::PressKey(win::VK_RETURN);
  EXPECT_EQ(Grid->CurrentDataColumn(), 1);
}

// Word wrap on a cell three lines high gives the editor the multi-line style without horizontal
// auto-scroll, so long text wraps instead of scrolling sideways.
TEST_F(InplaceEditTest, MultiLineCellsEditWithWordWrap) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  TColumnGx* Column = EditColumn(Data, "S");
  Column->SetWordWrap(true);
  Column->SetWidth(60);  // the field holds 20 characters: the cell is narrower than that
  Grid->SetRowLines(3);
  TDBGridInplaceEdit* Editor = OpenEditor();
  const auto Style = static_cast<win::DWORD>(win::GetWindowLong(Editor->Handle(), win::GWL_STYLE));
  EXPECT_TRUE(Style & win::ES_MULTILINE);
  EXPECT_FALSE(Style & win::ES_AUTOHSCROLL);
  Type("one two three four");
  // More than one line shows that the typed text wrapped within the 60-pixel cell.
  EXPECT_GT(Editor->Perform(win::EM_GETLINECOUNT, 0, 0), 1);
  // Without an always-shown editor Up and Down move between the lines, not the rows.
  const int Before = Editor->SelStart();
  hl::PressKey(win::VK_UP);
  // The caret moved to an earlier line while the editor stayed up with its text, rather than the
  // grid moving to another row.
  EXPECT_LT(Editor->SelStart(), Before);
  EXPECT_TRUE(Editor->Visible());
  EXPECT_EQ(Editor->Text(), "one two three four");
}

// The up-down button steps a number column by its Increment and a pick-list column along its list.
// The upper half moves numbers up and lists back to the previous entry.
TEST_F(InplaceEditTest, UpDownButtonStepsNumbersUpAndListsBack) {
  TClientDataSet* Data = NewDataSet({{"N", ftFloat}, {"S", ftString}});
  Put(Data, "N", Variant(5.0));
  Put(Data, "S", Variant(std::string("b")));
  TColumnGx* Number = EditColumn(Data, "N");
  Number->SetButtonStyle(cbsUpDown);
  Number->SetIncrement(2);
  TColumnGx* List = EditColumn(Data, "S");
  List->SetButtonStyle(cbsUpDown);
  SetLines(List->PickList(), {"a", "b", "c"});

  auto PressHalf = [&](bool Upper) {
    TEditButtonControlGx* Button = MainButtonOf(Editing->Editor());
    // The point is taken at half the button's width, one pixel below its top or two above its
    // bottom, so the click lands in the chosen half. It is turned into screen coordinates for the
    // headless click.
    const win::POINT P = Button->ClientToScreen({Button->Width() / 2, Upper ? 1 : Button->Height() - 2});
    hl::Click(hl::MouseButton::Left, P.x, P.y);
  };
  OpenEditor(0);
  ASSERT_EQ(MainButtonOf(Editing->Editor())->Style(), ebsUpDownGx);
  PressHalf(true);
  // 5 plus the increment 2 gives 7. Two clicks on the lower half then give 7 - 2 - 2 = 3.
  EXPECT_EQ(Data->FieldByName("N")->AsFloat(), 7.0);
  PressHalf(false);
  PressHalf(false);
  EXPECT_EQ(Data->FieldByName("N")->AsFloat(), 3.0);

  OpenEditor(1);
  PressHalf(true);
  // From b, the upper half steps back to a. The two lower clicks then walk from a through b to c.
  EXPECT_EQ(Data->FieldByName("S")->AsString(), "a");
  PressHalf(false);
  PressHalf(false);
  EXPECT_EQ(Data->FieldByName("S")->AsString(), "c");
}

// The editor is not tied to the column it opened on. After that column is deleted, and later after
// all columns are cleared, arrows and typing still work.
TEST_F(InplaceEditTest, FreeingTheColumnUnderTheEditorLeavesNothingDangling) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"T", ftString}});
  TColumnGx* First = EditColumn(Data, "S");
  TColumnGx* Second = EditColumn(Data, "T");
  // The first column's recent list is dropped down and the second's holds xy, so typing x there
  // has an entry for the list to show.
  First->MRUList()->SetActive(true);
  First->MRUList()->SetDroppedDown(true);
  Second->MRUList()->SetActive(true);
  SetLines(Second->MRUList()->Items(), {"xy"});
  TDBGridInplaceEdit* Editor = OpenEditor(0);
  // The editor reads the recent texts of whatever column is current now.
  delete First;
  // Deleting the current column makes the remaining one current.
  ASSERT_EQ(Grid->CurrentColumn(), Second);
  hl::PressKey(win::VK_DOWN);
  Type("x");
  EXPECT_EQ(Editor->Text(), "x");
  EXPECT_TRUE(Second->MRUList()->DroppedDown()) << "the current column's recent texts follow the typing";
  // Even with no columns at all, the editor still takes arrows and typing.
  Grid->Columns()->Clear();
  hl::PressKey(win::VK_UP);
  Type("y");
  EXPECT_EQ(Editor->Text(), "y");
}

}  // namespace
