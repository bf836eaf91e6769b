// The column's recent texts dropping from the editor while the user types: which entries
// it lists, how it closes, what accepting takes, and what it remembers of a resize.
#include "tests/support/InplaceEditFixture.h"

#include "gridcontrols/ToolCtrlsGx/MRUList.h"
#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"

namespace {

namespace hl = win::headless;

// Gives a string column with an empty cell an active recent-texts list, opens its editor, then
// types to drop down the TMRUListboxGx. The tests check which entries it lists, when it shows or
// hides, what keys and clicks put into the editor, and what a resize stores back in the list's
// Rows and PopupWidth. RecentEditor sets Column and Recent, which Shown and the tests read, so it
// runs first except in the test that builds the column itself. Shown counts the list as up only
// when Recent reports it dropped down and the popup's window exists and is visible.
class RecentTextsDropDownTest : public InplaceEditTest {
protected:
  // A string column (empty cell) whose recent texts are Items, its editor up.
  TDBGridInplaceEdit* RecentEditor(std::initializer_list<const char*> Items) {
    Column = EditColumn(StringRows({nullptr}), "S");
    Recent = Column->MRUList();
    SetLines(Recent->Items(), Items);
    Recent->SetActive(true);
    return OpenEditor();
  }
  // The editor's recent-texts list; nil before it first dropped down.
  static TMRUListboxGx* Box(TDBGridInplaceEdit* Editor) { return PopupOf<TMRUListboxGx>(Editor); }
  std::vector<std::string> Listed(TDBGridInplaceEdit* Editor) {
    std::vector<std::string> Out;
    TMRUListboxGx* List = Box(Editor);
    // A null list, one that has not dropped yet, gives an empty vector; the List test in the loop
    // condition guards every access.
    for (int I = 0; List && I < List->Items()->Count(); ++I) Out.push_back(List->Items()->Strings(I));
    return Out;
  }
  bool Shown(TDBGridInplaceEdit* Editor) {
    TMRUListboxGx* List = Box(Editor);
    // The checks run in order, so a missing list or window stops them before Handle is read.
    return Recent->DroppedDown() && List && List->HandleAllocated() && win::IsWindowVisible(List->Handle());
  }

  TColumnGx* Column = nullptr;
  TMRUListGx* Recent = nullptr;
};

using Texts = std::vector<std::string>;

// From pear, apple, Avocado, apricot and banana, typing "a" lists the three that start with a,
// sorted without regard to case: apple, apricot, Avocado. "ap" drops Avocado, "apx" matches
// nothing and closes the list, Backspace reopens it, and an empty text closes it again.
TEST_F(RecentTextsDropDownTest, TypingListsTheEntriesStartingWithTheTextSortedAndEmptyingItCloses) {
  TDBGridInplaceEdit* Editor = RecentEditor({"pear", "apple", "Avocado", "apricot", "banana"});
  EXPECT_FALSE(Recent->DroppedDown()) << "showing the editor opens nothing";
  Type("a");
  ASSERT_TRUE(Shown(Editor));
  EXPECT_EQ(Listed(Editor), (Texts{"apple", "apricot", "Avocado"}));
  const win::RECT E = ScreenRect(Editor), L = ScreenRect(Box(Editor));
  // The list may start up to 2 pixels above the editor's bottom.
  EXPECT_GE(L.top, E.bottom - 2);
  EXPECT_LE(L.top, E.bottom);
  EXPECT_EQ(win::GetFocus(), Editor->Handle());
  Type("p");
  EXPECT_EQ(Listed(Editor), (Texts{"apple", "apricot"}));
  Type("x");
  EXPECT_FALSE(Shown(Editor)) << "no entry left";
  hl::PressKey(win::VK_BACK);
  EXPECT_TRUE(Shown(Editor));
  // From "ap", two more backspaces empty the text.
  hl::PressKey(win::VK_BACK);
  hl::PressKey(win::VK_BACK);
  EXPECT_EQ(Editor->Text(), "");
  EXPECT_FALSE(Shown(Editor));

  // Case-sensitive lists compare the case too; an inactive list never opens.
  Recent->SetCaseSensitive(true);
  Type("A");
  EXPECT_EQ(Listed(Editor), (Texts{"Avocado"}));
  // Clears "A" so the next "a" starts from an empty text.
  hl::PressKey(win::VK_BACK);
  Recent->SetActive(false);
  Type("a");
  EXPECT_FALSE(Shown(Editor));
}

// Rows 3 limits the visible rows while all 5 matching items stay in the list. The filter event
// gets the column as sender. A handler that rejects every item leaves nothing to show, so the list
// hides.
TEST_F(RecentTextsDropDownTest, AtMostRowsLinesShowAndTheFilterEventHasTheLastWord) {
  TDBGridInplaceEdit* Editor = RecentEditor({"a1", "a2", "a3", "a4", "a5"});
  Recent->SetRows(3);
  TObject* FilterSender = nullptr;
  Recent->SetOnFilterItem(TFilterMRUItemEventGx([&](TObject* Sender, bool&) { FilterSender = Sender; }));
  Type("a");
  EXPECT_EQ(Box(Editor)->RowCount(), 3);
  EXPECT_EQ(Box(Editor)->Items()->Count(), 5);
  EXPECT_EQ(FilterSender, Column) << "the filter hears of the column";

  Recent->SetOnFilterItem(TFilterMRUItemEventGx([](TObject*, bool& Accept) { Accept = false; }));
  Type("1");
  EXPECT_FALSE(Shown(Editor));
}

// Escape after moving the highlight keeps the typed "a". With "am", Down and Enter take "amber"
// with all of it selected. After select-all, typing "al" and clicking the first row takes "alpha",
// which the post then writes.
TEST_F(RecentTextsDropDownTest, DownAndEnterOrAClickTakeAnEntryAndEscapeTakesNothing) {
  TDBGridInplaceEdit* Editor = RecentEditor({"alpha", "amber"});
  Type("a");
  hl::PressKey(win::VK_DOWN);
  hl::PressKey(win::VK_DOWN);
  hl::PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(Shown(Editor));
  EXPECT_EQ(Editor->Text(), "a");
  EXPECT_TRUE(Editor->Visible());

  // Appended to "a": only "amber" matches "am", so one Down highlights it.
  Type("m");
  ASSERT_TRUE(Shown(Editor));
  hl::PressKey(win::VK_DOWN);
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Shown(Editor));
  EXPECT_EQ(Editor->Text(), "amber");
  // 5 is the length of "amber".
  EXPECT_EQ(Editor->SelLength(), 5);

  Editor->SelectAll();
  Type("al");
  ASSERT_TRUE(Shown(Editor));
  // 5 px in and 3 px down lands on the first row, "alpha", the only match for "al".
  const win::POINT First = Box(Editor)->ClientToScreen({5, 3});
  hl::Click(hl::MouseButton::Left, First.x, First.y);
  EXPECT_FALSE(Shown(Editor));
  EXPECT_EQ(Editor->Text(), "alpha");
  Column->Field()->DataSet()->Post();
  EXPECT_EQ(Column->Field()->AsString(), "alpha");
}

// Typed characters that share their codes with the list's navigation keys are text.
TEST_F(RecentTextsDropDownTest, PunctuationWithNavigationCodesReachesTheText) {
  // The punctuation is typed after the list is open. It must go into the text and not move the
  // highlight, leaving one match and ItemIndex -1.
  TDBGridInplaceEdit* Editor = RecentEditor({"a(b)!&\"", "ab"});
  Type("a");
  ASSERT_TRUE(Shown(Editor));
  Type("(b)!&\"");
  EXPECT_EQ(Editor->Text(), "a(b)!&\"");
  ASSERT_TRUE(Shown(Editor));
  EXPECT_EQ(Listed(Editor), (Texts{"a(b)!&\""}));
  EXPECT_EQ(Box(Editor)->ItemIndex(), -1) << "nothing moved in the list";
}

// With Rows at 2, dragging the grip two rows down and 40 px right sets Rows to 4 and PopupWidth to
// the new width at once, before the list closes. After Escape, typing and deleting "1" reopens the
// list with 4 rows and the stored width.
TEST_F(RecentTextsDropDownTest, ResizingTheListStoresRowsAndWidthForTheNextOpening) {
  TDBGridInplaceEdit* Editor = RecentEditor({"a1", "a2", "a3", "a4", "a5", "a6"});
  Recent->SetRows(2);
  Type("a");
  TMRUListboxGx* List = Box(Editor);
  ASSERT_TRUE(win::IsWindowVisible(List->SizeGrip()->Handle()));
  const int Row = List->ItemHeight();
  const win::RECT Grip = ScreenRect(List->SizeGrip());
  const win::POINT From{Grip.right - 3, Grip.bottom - 3};
  hl::MouseDown(hl::MouseButton::Left, From.x, From.y);
  hl::MouseMove(From.x + 40, From.y + 2 * Row);
  hl::MouseUp(hl::MouseButton::Left, From.x + 40, From.y + 2 * Row);
  EXPECT_EQ(Recent->Rows(), 4);
  EXPECT_EQ(Recent->PopupWidth(), List->Width());
  const int Width = List->Width();

  hl::PressKey(win::VK_ESCAPE);
  // Typing and erasing a character drops the list again for the same text.
  Type("1");
  hl::PressKey(win::VK_BACK);
  ASSERT_TRUE(Shown(Editor));
  EXPECT_EQ(List->RowCount(), 4);
  EXPECT_EQ(List->Width(), Width);
}

// Typing 'A' completes the text to "ab" and drops the recent list; opening the pick list with
// Alt+Down must close the recent list.
TEST_F(RecentTextsDropDownTest, OpeningThePickListClosesTheRecentTexts) {
  Column = EditColumn(StringRows({nullptr}), "S");
  Recent = Column->MRUList();
  SetLines(Recent->Items(), {"ab"});
  Recent->SetActive(true);
  SetLines(Column->PickList(), {"ab", "cd"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  hl::PressKey('A');  // completed to the list's entry, which the key's release follows up
  ASSERT_EQ(Editor->Text(), "ab");
  ASSERT_TRUE(Shown(Editor));
  AltDown();
  EXPECT_TRUE(Editor->PopupVisible());
  EXPECT_FALSE(Shown(Editor));
}

// A second column on S together with dgAlwaysShowEditor keeps the editor up across Tab. The test
// can then see the editor move to column 1 while the recent list closes and its window hides.
TEST_F(RecentTextsDropDownTest, MovingTheEditorToAnotherCellClosesTheList) {
  TDBGridInplaceEdit* Editor = RecentEditor({"ab"});
  ColumnOn(Column->Field()->DataSet(), "S");
  TDBGridOptions Options = Grid->Options();
  Options.Include(dgAlwaysShowEditor);
  Grid->SetOptions(Options);
  // OpenEditor is called again after the column and option changes, and its result replaces the
  // earlier editor pointer.
  Editor = OpenEditor();
  Type("a");
  ASSERT_TRUE(Shown(Editor));
  hl::PressKey(win::VK_TAB);
  ASSERT_TRUE(Editor->Visible());
  EXPECT_EQ(Grid->CurrentColumn(), Grid->Columns()->ColumnAt(1));
  EXPECT_FALSE(Shown(Editor));
  EXPECT_FALSE(win::IsWindowVisible(Box(Editor)->Handle()));
}

// While the editor shows, WriteCellValue with its last argument true adds "new" after "old", at
// index 1. Once the editor is hidden, the same call records nothing.
TEST_F(RecentTextsDropDownTest, AValueTheColumnWritesWhileTheEditorShowsBecomesTheNewest) {
  RecentEditor({"old"});
  TDataSet* Data = Column->Field()->DataSet();
  Data->Edit();
  Column->WriteCellValue("new", Variant(std::string("new")), true);
  ASSERT_EQ(Recent->Items()->Count(), 2);
  EXPECT_EQ(Recent->Items()->Strings(1), "new");
  Grid->HideEditor();
  Data->Edit();
  Column->WriteCellValue("hidden", Variant(std::string("hidden")), true);
  EXPECT_EQ(Recent->Items()->Count(), 2) << "nothing recorded without the editor";
}

}  // namespace
