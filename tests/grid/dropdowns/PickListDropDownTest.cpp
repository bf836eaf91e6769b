// The pick list of a cell: its size, where it opens, the item it highlights, and what
// accepting or cancelling it does to the cell.
#include "tests/support/InplaceEditFixture.h"

#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"

namespace {

namespace hl = win::headless;

// Builds a one-row data set with a pick-list column on field S, opens the cell's inplace editor
// and drives its drop-down with simulated keys and mouse. Each test checks the popup list's size
// and place, the highlighted item, the editor's text and what posting writes. Every test calls
// PickColumn first, because it sets Data, which later checks read, and then OpenEditor before any
// AltDown or mouse action. The list is reached through PopupOf<TPopupListboxGx>, and after each
// step its window, the editor's text and the main button's Down state are checked against one
// another.
class PickListDropDownTest : public InplaceEditTest {
protected:
  // A pick-list column on S, the cell holding Value.
  TColumnGx* PickColumn(const char* Value, std::initializer_list<const char*> Picks) {
    // Data is kept in the fixture so a test can post or read the field after the editor has
    // written to it; a null Value gives an empty cell.
    Data = StringRows({Value});
    TColumnGx* Column = EditColumn(Data, "S");
    // Picks may be empty: the first test fills the list itself for each case.
    SetLines(Column->PickList(), Picks);
    return Column;
  }
  // Null until PickColumn runs.
  TClientDataSet* Data = nullptr;
};

// Three items fit, so the list is three rows tall. Twenty items are cut to seven rows, the cap
// this column gets without the test setting DropDownRows.
TEST_F(PickListDropDownTest, OpensUnderTheCellAsHighAsItsItemsUpToTheDropDownRows) {
  struct Case {
    int Items;
    int Rows;
  } const Cases[] = {{3, 3}, {20, 7}};
  TColumnGx* Column = PickColumn("b", {});
  for (const Case& C : Cases) {
    // The same column is reused across cases, so the previous case's items are cleared first.
    Column->PickList()->Clear();
    // Items are single letters 'a', 'b', ..., so the cell's text "b" is always the second item,
    // which is why the highlight is expected at index 1 in every case.
    for (int I = 0; I < C.Items; ++I) Column->PickList()->Add(std::string(1, char('a' + I)));
    // Opened again for each case, after the previous case's Escape.
    TDBGridInplaceEdit* Editor = OpenEditor();
    AltDown();
    ASSERT_TRUE(Editor->PopupVisible()) << C.Items;
    auto* List = PopupOf<TPopupListboxGx>(Editor);
    const win::RECT E = ScreenRect(Editor), L = ScreenRect(List);
    // Height is whole rows plus 4 for the frame; for example, 3 rows of 16 pixels give 52.
    EXPECT_EQ(L.bottom - L.top, C.Rows * List->ItemHeight() + 4) << C.Items;
    // The list's top meets the editor's bottom and their left edges line up.
    EXPECT_EQ(L.top, E.bottom) << C.Items;
    EXPECT_EQ(L.left, E.left) << C.Items;
    // Short items: the editor's width plus the list's frame.
    EXPECT_EQ(L.right - L.left, Editor->ClientWidth() + 4) << C.Items;
    EXPECT_EQ(List->ItemIndex(), 1) << "the cell's text is highlighted";
    EXPECT_TRUE(win::IsWindowVisible(List->Handle()));
    // Focus stays on the editor while the list shows.
    EXPECT_EQ(win::GetFocus(), Editor->Handle());
    // Escape must hide the list's window itself, not just clear the editor's flag.
    hl::PressKey(win::VK_ESCAPE);
    EXPECT_FALSE(win::IsWindowVisible(List->Handle()));
  }
}

// An empty cell matches no item, so ItemIndex is -1. A 60-character item sets the client width to
// that text's width plus 4, which is more than the editor's width.
TEST_F(PickListDropDownTest, AWideItemWidensTheListAndAnEmptyCellHighlightsNothing) {
  const std::string Long(60, 'w');
  PickColumn(nullptr, {"a", Long.c_str()});
  TDBGridInplaceEdit* Editor = OpenEditor();
  AltDown();
  auto* List = PopupOf<TPopupListboxGx>(Editor);
  EXPECT_EQ(List->ItemIndex(), -1);
  // The widest item's text sets the width, not the editor.
  EXPECT_EQ(List->ClientWidth(), List->Canvas()->TextWidth(Long) + 4);
  EXPECT_GT(List->Width(), Editor->Width());
}

// Down moves the highlight from "b" to "c" and writes it into the editor at once. Escape restores
// the text held when the list opened. Up then Enter accepts "a"; a later Down and Escape restore
// "a", not the cell's first value "b", so the restore point is the text at each opening.
TEST_F(PickListDropDownTest, DownAndEnterTakeTheNextItemAndEscapeRestoresTheTextBefore) {
  PickColumn("b", {"a", "b", "c"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  AltDown();
  hl::PressKey(win::VK_DOWN);
  // Moving the highlight puts the item into the editor before anything is accepted.
  EXPECT_EQ(Editor->Text(), "c");
  hl::PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), "b");

  AltDown();
  hl::PressKey(win::VK_UP);
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  // Accepting closes only the list; the editor stays up.
  EXPECT_TRUE(Editor->Visible());
  EXPECT_EQ(Editor->Text(), "a");
  EXPECT_FALSE(MainButtonOf(Editor)->Down()) << "the main button is released";
  AltDown();
  hl::PressKey(win::VK_DOWN);
  hl::PressKey(win::VK_ESCAPE);
  EXPECT_EQ(Editor->Text(), "a") << "cancelling restores the text taken before";

  // Alt+Down on the open list accepts too.
  AltDown();
  // Starting from "a", Down highlights "b", and the second AltDown accepts it.
  hl::PressKey(win::VK_DOWN);
  AltDown();
  EXPECT_EQ(Editor->Text(), "b");
  // Posting shows that the accepted text reaches field S.
  Data->Post();
  EXPECT_EQ(Data->FieldByName("S")->AsString(), "b");
}

// The cell's "free" matches no pick item, so nothing is highlighted. Both the second AltDown and
// Enter accept with no item, and each must leave the typed text as it was.
TEST_F(PickListDropDownTest, AcceptingWithNothingHighlightedLeavesTheTypedText) {
  PickColumn("free", {"a", "b"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  // Alt+Down twice, and Enter on the open list: no item was highlighted.
  AltDown();
  // Text not among the picks highlights nothing.
  EXPECT_EQ(PopupOf<TPopupListboxGx>(Editor)->ItemIndex(), -1);
  AltDown();
  EXPECT_EQ(Editor->Text(), "free");
  AltDown();
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), "free");
  // No post is made here; the field still reads the cell's starting value.
  EXPECT_EQ(Data->FieldByName("S")->AsString(), "free");
}

// With a key list, the cell stores keys and the editor shows the pick entry at the same position,
// so "K2" shows "Two". "Three" has no key and is left out, so the list holds 2 items. Accepting
// "One" and posting writes its key "K1".
TEST_F(PickListDropDownTest, AKeyListColumnListsOnlyEntriesWithAKeyAndShowsTheChosenName) {
  TColumnGx* Column = PickColumn("K2", {"One", "Two", "Three"});
  SetLines(Column->KeyList(), {"K1", "K2"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  ASSERT_EQ(Editor->Text(), "Two");
  AltDown();
  auto* List = PopupOf<TPopupListboxGx>(Editor);
  ASSERT_EQ(List->Items()->Count(), 2);
  EXPECT_EQ(List->ItemIndex(), 1);
  hl::PressKey(win::VK_UP);
  hl::PressKey(win::VK_RETURN);
  EXPECT_EQ(Editor->Text(), "One");
  Data->Post();
  EXPECT_EQ(Data->FieldByName("S")->AsString(), "K1") << "the chosen name's key";
}

// On a read-only data set the list still opens, but Down and Enter neither change the text nor put
// the data set into edit state.
TEST_F(PickListDropDownTest, OnAReadOnlyDataSetTheListHidesAndTheCellKeepsItsText) {
  PickColumn("b", {"a", "b", "c"});
  Data->SetReadOnly(true);
  TDBGridInplaceEdit* Editor = OpenEditor();
  // Confirms the pick list is the editor's popup on a read-only set before it is opened.
  ASSERT_EQ(ActivePopupClass(Editor), "TPopupListboxGx");
  AltDown();
  ASSERT_TRUE(Editor->PopupVisible());
  hl::PressKey(win::VK_DOWN);
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), "b");
  EXPECT_NE(Data->State(), dsEdit);
}

// DropDownRows is 3 and sizing is on. Dragging the grip two rows down and 30 px right gives 5
// rows. Closing with Escape stores 5 in DropDownRows and the dragged width in DropDownWidth. The
// next opening uses the 5 rows, but its width still comes from the editor and items.
TEST_F(PickListDropDownTest, ResizingWithTheGripStoresRowsAndWidthAndTheNextOpeningUsesTheRows) {
  TColumnGx* Column = PickColumn("b", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  Column->SetDropDownRows(3);
  Column->SetDropDownSizing(true);
  TDBGridInplaceEdit* Editor = OpenEditor();
  AltDown();
  auto* List = PopupOf<TPopupListboxGx>(Editor);
  ASSERT_TRUE(win::IsWindowVisible(List->SizeGrip()->Handle()));
  const int Row = List->ItemHeight();
  const win::RECT Grip = ScreenRect(List->SizeGrip());
  const win::POINT From{Grip.right - 3, Grip.bottom - 3};  // inside its triangle
  hl::MouseDown(hl::MouseButton::Left, From.x, From.y);
  // A move of 2 * Row adds exactly two rows: 3 + 2 = 5.
  hl::MouseMove(From.x + 30, From.y + 2 * Row);
  hl::MouseUp(hl::MouseButton::Left, From.x + 30, From.y + 2 * Row);
  // Read before Escape hides the list, so it can be compared with the stored DropDownWidth.
  const int Width = List->Width();
  EXPECT_EQ(List->RowCount(), 5);
  hl::PressKey(win::VK_ESCAPE);
  // Stored on closing even though Escape cancels the choice.
  EXPECT_EQ(Column->DropDownRows(), 5u);
  EXPECT_EQ(Column->DropDownWidth(), Width);

  // Opening again: five rows, and the width from the editor and the items.
  AltDown();
  // 5 rows of Row pixels plus the 4-pixel frame.
  EXPECT_EQ(List->Height(), 5 * Row + 4);
  // The DropDownWidth stored above is not used: the items are one letter, so the width is the
  // editor's client width plus the frame.
  EXPECT_EQ(List->Width(), Editor->ClientWidth() + 4);
  hl::PressKey(win::VK_RETURN);
  EXPECT_EQ(Column->DropDownRows(), 5u) << "a list the user did not resize stores nothing";

  // Without DropDownSizing the grip is hidden.
  Column->SetDropDownSizing(false);
  AltDown();
  EXPECT_FALSE(win::IsWindowVisible(List->SizeGrip()->Handle()));
}

TEST_F(PickListDropDownTest, MouseOnTheList) {
  PickColumn("a", {"a", "b", "c"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  TEditButtonControlGx* Button = MainButtonOf(Editor);
  // Centre of the main button in screen coordinates, reused for every click below.
  const win::POINT OnButton = Button->ClientToScreen({Button->Width() / 2, Button->Height() / 2});

  // Pressing the button, dragging into the list and letting go over a row takes that row.
  hl::MouseDown(hl::MouseButton::Left, OnButton.x, OnButton.y);
  ASSERT_TRUE(Editor->PopupVisible());
  auto* List = PopupOf<TPopupListboxGx>(Editor);
  // 10 px in from the left and 3 px into the third row (index 2), item "c".
  const win::POINT Third = List->ClientToScreen({10, 2 * List->ItemHeight() + 3});
  // The pointer crosses the second row before reaching the third; the row under the release
  // decides.
  hl::MouseMove(Third.x, Third.y - List->ItemHeight());
  hl::MouseMove(Third.x, Third.y);
  hl::MouseUp(hl::MouseButton::Left, Third.x, Third.y);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), "c");

  // A click on the button opens the list and leaves it open; a second click closes it
  // without taking the item moved to; a click on a row takes it.
  hl::Click(hl::MouseButton::Left, OnButton.x, OnButton.y);
  ASSERT_TRUE(Editor->PopupVisible());
  // Up from "c" writes "b" into the editor, as with the keyboard.
  hl::PressKey(win::VK_UP);
  ASSERT_EQ(Editor->Text(), "b");
  hl::Click(hl::MouseButton::Left, OnButton.x, OnButton.y);
  EXPECT_FALSE(Editor->PopupVisible());
  // Closing with the button restores "c", the text before this opening.
  EXPECT_EQ(Editor->Text(), "c");
  hl::Click(hl::MouseButton::Left, OnButton.x, OnButton.y);
  ASSERT_TRUE(Editor->PopupVisible());
  // 3 px into the second row, item "b".
  const win::POINT Second = List->ClientToScreen({10, List->ItemHeight() + 3});
  hl::Click(hl::MouseButton::Left, Second.x, Second.y);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), "b");

  // Pressing in the list and letting go outside it closes without taking anything.
  hl::Click(hl::MouseButton::Left, OnButton.x, OnButton.y);
  // 3 px into the first row, item "a"; the release 20 px past the list's right edge falls outside
  // it.
  const win::POINT First = List->ClientToScreen({10, 3});
  hl::MouseDown(hl::MouseButton::Left, First.x, First.y);
  const win::POINT Outside = List->ClientToScreen({List->Width() + 20, 3});
  hl::MouseMove(Outside.x, Outside.y);
  hl::MouseUp(hl::MouseButton::Left, Outside.x, Outside.y);
  EXPECT_FALSE(Editor->PopupVisible());
  // "a" was pressed but not taken.
  EXPECT_EQ(Editor->Text(), "b");
}

// When the list asks its owner to close it (here with false), the result matches cancelling: the
// list hides, the button comes up and the editor goes back to "a", the text before Down.
TEST_F(PickListDropDownTest, TheListAskingItsOwnerToCloseItHidesItAndRestoresTheText) {
  PickColumn("a", {"a", "b"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  AltDown();
  hl::PressKey(win::VK_DOWN);
  ASSERT_EQ(Editor->Text(), "b");
  ASSERT_TRUE(MainButtonOf(Editor)->Down()) << "held down while the list is open";
  auto* List = PopupOf<TPopupListboxGx>(Editor);
  ClosePopupThroughOwner(List, false);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_FALSE(win::IsWindowVisible(List->Handle()));
  EXPECT_FALSE(MainButtonOf(Editor)->Down());
  EXPECT_EQ(Editor->Text(), "a");
}

// A column colour change reloads the cell into the editor. The open list, its window and the held
// button must survive this, and Enter then accepts "b", so the highlight survived as well.
TEST_F(PickListDropDownTest, TheGridRefreshingTheEditorLeavesTheListOpen) {
  TColumnGx* Column = PickColumn("a", {"a", "b"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  AltDown();
  hl::PressKey(win::VK_DOWN);
  auto* List = PopupOf<TPopupListboxGx>(Editor);
  // A column change the editor must show: the grid loads the cell into the editor again.
  Column->SetColor(clYellow);
  // Pumps pending messages so the grid's reaction to the colour change has run before the checks.
  hl::ProcessMessages();
  EXPECT_EQ(Editor->Color(), clYellow);
  EXPECT_TRUE(Editor->PopupVisible());
  EXPECT_TRUE(win::IsWindowVisible(List->Handle()));
  EXPECT_TRUE(MainButtonOf(Editor)->Down());
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), "b");
}

}  // namespace
