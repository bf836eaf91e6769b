// The lookup grid of a lookup cell: its size, the key it shows, what accepting or
// cancelling it does to the cell, the sizes the user gives it and the mouse on it.
#include "tests/support/InplaceEditFixture.h"

#include "grid/DBLookupGridsGx/PopupDataGrid.h"
#include "gridcontrols/ToolCtrlsGx/SizeGrip.h"

namespace {

namespace hl = win::headless;

// The grid's own edit text, which also loads the key of a lookup cell.
class LookupEditingGrid : public EditingGrid {
public:
  using EditingGrid::EditingGrid;

protected:
  // Calls the TDBGridGx implementation by its qualified name, so dispatch does not reach any
  // version between that class and this one.
  std::string GetEditText(int ACol, int ARow) override { return TDBGridGx::GetEditText(ACol, ARow); }
};

class LookupDropDownTest : public InplaceEditTest {
protected:
  // The lookup column "Title" of NewLookupPair, its row holding Code (none when 0).
  TColumnGx* LookupColumn(int Code = 1, bool ListRows = true) {
    // Selects this grid class before the data and the column are set up.
    UseGrid<LookupEditingGrid>();
    Main = NewLookupPair(ListRows);
    // A Code of 0 leaves the row's key unset.
    if (Code) Put(Main, "Code", Variant(Code));
    return EditColumn(Main, "Title");
  }
  TDBGridInplaceEdit* OpenLookup() {
    // Uses EXPECT rather than ASSERT, so the editor is returned even when a check fails.
    TDBGridInplaceEdit* Editor = OpenEditor();
    EXPECT_EQ(ActivePopupClass(Editor), "TPopupDataGridGx");
    AltDown();
    EXPECT_TRUE(Editor->PopupVisible());
    return Editor;
  }
  // Maps null or empty to 0; otherwise it is the integer, so an unset Code reads as 0.
  static int Key(const Variant& V) { return V.IsNull() || V.IsEmpty() ? 0 : V.AsInteger(); }
  // Posts the record; the key it then holds.
  int PostedKey() {
    Main->Post();
    return Key(Main->FieldByName("Code")->Value());
  }

  TClientDataSet* Main = nullptr;
};

TEST_F(LookupDropDownTest, OpensOnTheCellsKeyAndEnterTakesTheRowMovedToWhileEscapeRestoresTheText) {
  TColumnGx* Column = LookupColumn(1);
  TDBGridInplaceEdit* Editor = OpenLookup();
  auto* Popup = PopupOf<TPopupDataGridGx>(Editor);
  ASSERT_NE(Popup, nullptr);
  ASSERT_EQ(Popup, Column->PopupGridIfMade()) << "the column's own popup grid";
  EXPECT_EQ(Key(Popup->KeyValue()), 1);
  EXPECT_EQ(Popup->GridLink()->DataSet(), Codes) << "the popup lists the lookup's list";
  const win::RECT E = ScreenRect(Editor), P = ScreenRect(Popup);
  EXPECT_EQ(P.top, E.bottom);
  EXPECT_EQ(P.left, E.left);
  EXPECT_EQ(win::GetFocus(), Editor->Handle());

  // One Down moves from key 1 to the row showing "two", and the editor's text follows.
  hl::PressKey(win::VK_DOWN);
  EXPECT_EQ(Editor->Text(), "two") << "the editor follows the list";
  hl::PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_FALSE(win::IsWindowVisible(Popup->Handle()));
  EXPECT_EQ(Editor->Text(), "one");
  // After Escape the grid holds no pending change.
  EXPECT_FALSE(Grid->GridLink()->Modified());
  EXPECT_EQ(Popup->GridLink()->DataSet(), nullptr) << "the list is attached only while open";

  AltDown();
  // Reopening starts again on the cell's key, not on the row Escape left.
  EXPECT_EQ(Key(Popup->KeyValue()), 1) << "the cell keeps its key";
  hl::PressKey(win::VK_DOWN);
  hl::PressKey(win::VK_DOWN);
  // Two Downs from "one" reach "three", which Enter takes.
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_TRUE(Editor->Visible());
  EXPECT_EQ(Editor->Text(), "three");
  EXPECT_TRUE(Grid->GridLink()->Modified());
  // "three" has five characters, so the whole text is selected.
  EXPECT_EQ(Editor->SelLength(), 5) << "the whole text selected";
  // The drop-down button is released again after accepting.
  EXPECT_FALSE(MainButtonOf(Editor)->Down());
  // Posting stores key 3, the key of the row taken.
  EXPECT_EQ(PostedKey(), 3);
}

TEST_F(LookupDropDownTest, TheRowTakenGivesItsKeyWhenAnotherRowShowsTheSameText) {
  LookupColumn(1);
  // An appended row with key 4 shows the same text "two" as key 2.
  Codes->Append();
  Codes->FieldByName("Code")->SetAsInteger(4);
  Codes->FieldByName("Title")->SetAsString("two");
  Codes->Post();
  TDBGridInplaceEdit* Editor = OpenLookup();
  // From key 1, three Downs pass keys 2 and 3 and reach the appended key 4.
  for (int I = 0; I < 3; ++I) hl::PressKey(win::VK_DOWN);
  hl::PressKey(win::VK_RETURN);
  ASSERT_EQ(Editor->Text(), "two");
  EXPECT_EQ(PostedKey(), 4) << "not the key of the first row showing the text";
}

TEST_F(LookupDropDownTest, WidthFollowsTheDropDownWidthButNeverNarrowerThanTheEditor) {
  struct Case {
    int DropDownWidth;
    int Want;  // 0: the editor's width
  } const Cases[] = {{0, 0}, {-5, 0}, {50, 0}, {300, 300}};
  TColumnGx* Column = LookupColumn();
  for (const Case& C : Cases) {
    Column->SetDropDownWidth(C.DropDownWidth);
    TDBGridInplaceEdit* Editor = OpenLookup();
    // Makes sure the case of 50 really is narrower than the editor.
    ASSERT_GT(Editor->Width(), 50);
    EXPECT_EQ(PopupOf<TPopupDataGridGx>(Editor)->Width(), C.Want ? C.Want : Editor->Width()) << C.DropDownWidth;
    hl::PressKey(win::VK_ESCAPE);
  }
  // -1 fits the grid to its columns.
  Column->SetDropDownWidth(-1);
  // Auto-fit is turned off so the columns keep their set widths, and the popup's client width must
  // equal their total.
  Column->DropDownBox()->SetAutoFitColWidths(false);
  Column->SetWidth(40);
  auto* Popup = PopupOf<TPopupDataGridGx>(OpenLookup());
  EXPECT_EQ(Popup->ClientWidth(), Popup->ColumnsTotalWidth());
}

TEST_F(LookupDropDownTest, ASequencedListShorterThanTheDropDownRowsSetsTheRowCount) {
  struct Case {
    bool EmptyList;
    unsigned DropDownRows;
    int Want;
  } const Cases[] = {{false, 7, 3}, {false, 2, 2}, {true, 7, 7}};
  // No key is set, so the list opens without a row chosen.
  TColumnGx* Column = LookupColumn(0);
  for (const Case& C : Cases) {
    // Only the last case empties the list; the earlier cases use the full list of three rows.
    if (C.EmptyList) Codes->EmptyDataSet();
    Column->SetDropDownRows(C.DropDownRows);
    TDBGridInplaceEdit* Editor = OpenLookup();
    EXPECT_EQ(PopupOf<TPopupDataGridGx>(Editor)->DisplayRowCount(), C.Want) << C.DropDownRows;
    hl::PressKey(win::VK_ESCAPE);
  }
}

TEST_F(LookupDropDownTest, ResizingWithTheGripStoresRowsAndWidthForTheNextOpening) {
  TColumnGx* Column = LookupColumn();
  Column->SetDropDownRows(2);
  Column->SetDropDownSizing(true);
  auto* Popup = PopupOf<TPopupDataGridGx>(OpenLookup());
  ASSERT_TRUE(win::IsWindowVisible(Popup->SizeGrip()->Handle()));
  const int Row = Popup->DefaultRowHeight();
  const win::RECT Grip = ScreenRect(Popup->SizeGrip());
  // Starts 3 pixels inside the grip's bottom-right corner, so the press lands on the grip.
  const win::POINT From{Grip.right - 3, Grip.bottom - 3};
  hl::MouseDown(hl::MouseButton::Left, From.x, From.y);
  // Dragging down by one row height plus 2 adds one row, 2 → 3, and the width grows as well.
  hl::MouseMove(From.x + 40, From.y + Row + 2);
  hl::MouseUp(hl::MouseButton::Left, From.x + 40, From.y + Row + 2);
  ASSERT_TRUE(Popup->GripResized());
  const int Width = Popup->Width();
  EXPECT_EQ(Popup->DisplayRowCount(), 3);
  hl::PressKey(win::VK_ESCAPE);  // cancelling keeps the size too
  // Even after cancelling, the column keeps the dragged row count and width.
  EXPECT_EQ(Column->DropDownRows(), 3u);
  EXPECT_EQ(Column->DropDownWidth(), Width);

  AltDown();
  EXPECT_EQ(Popup->DisplayRowCount(), 3);
  EXPECT_EQ(Popup->Width(), Width);
  // The flag shows a resize of the current opening only, so it is reset when the popup opens
  // again.
  EXPECT_FALSE(Popup->GripResized());
  hl::PressKey(win::VK_RETURN);

  Column->SetDropDownSizing(false);
  AltDown();
  // With sizing off, the grip is hidden on the next opening.
  EXPECT_FALSE(win::IsWindowVisible(Popup->SizeGrip()->Handle()));
}

TEST_F(LookupDropDownTest, MovingAPopupColumnKeepsTheSpecialRowCellsInTheNewOrder) {
  TColumnGx* Column = LookupColumn();
  Column->SetLookupDisplayFields("Title;Code");
  Column->DropDownSpecRow()->SetCellsText("none;0");
  Column->DropDownSpecRow()->SetVisible(true);
  auto* Popup = PopupOf<TPopupDataGridGx>(OpenLookup());
  ASSERT_EQ(Popup->Columns()->Count(), 2);
  // Column indexes start after the indicator columns, so this move swaps the two data columns,
  // putting Code first.
  Popup->MoveColumn(Popup->IndicatorColCount() + 1, Popup->IndicatorColCount());
  hl::PressKey(win::VK_ESCAPE);
  EXPECT_EQ(Column->DropDownSpecRow()->CellTextAt(0), "0");
  // After the move, the special row's cells follow the new column order.
  EXPECT_EQ(Column->DropDownSpecRow()->CellTextAt(1), "none");
}

TEST_F(LookupDropDownTest, OnAReadOnlyFieldThePopupHidesAndNothingChanges) {
  LookupColumn(1);
  Main->FieldByName("Title")->SetReadOnly(true);
  TDBGridInplaceEdit* Editor = OpenLookup();
  hl::PressKey(win::VK_DOWN);
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_FALSE(win::IsWindowVisible(PopupOf<TPopupDataGridGx>(Editor)->Handle()));
  EXPECT_EQ(Editor->Text(), "one");
  EXPECT_FALSE(Grid->GridLink()->Modified());
  EXPECT_NE(Main->State(), dsEdit);
  AltDown();
  // The ignored choice did not replace the cell's key of 1.
  EXPECT_EQ(Key(PopupOf<TPopupDataGridGx>(Editor)->KeyValue()), 1) << "the cell keeps its key";
}

TEST_F(LookupDropDownTest, WithoutAListDataSetNothingOpens) {
  LookupColumn(1);
  // The lookup field loses its list data set before the editor opens.
  Main->FieldByName("Title")->SetLookupDataSet(nullptr);
  TDBGridInplaceEdit* Editor = OpenEditor();
  AltDown();
  EXPECT_FALSE(Editor->PopupVisible());
  auto* Popup = PopupOf<TPopupDataGridGx>(Editor);
  ASSERT_NE(Popup, nullptr);
  // The popup object still exists, but it never received a list.
  EXPECT_EQ(Popup->GridLink()->DataSet(), nullptr) << "no list is attached";
}

TEST_F(LookupDropDownTest, MouseOnThePopup) {
  LookupColumn(1);
  TDBGridInplaceEdit* Editor = OpenEditor();
  TEditButtonControlGx* Button = MainButtonOf(Editor);
  // The centre of the drop-down button, in screen coordinates.
  const win::POINT OnButton = Button->ClientToScreen({Button->Width() / 2, Button->Height() / 2});

  // Pressing the button, dragging into the rows and letting go over one takes it.
  hl::MouseDown(hl::MouseButton::Left, OnButton.x, OnButton.y);
  ASSERT_TRUE(Editor->PopupVisible());
  auto* Popup = PopupOf<TPopupDataGridGx>(Editor);
  win::RECT Rows{};
  Popup->DataRowsRect(Rows);
  const int Row = Popup->DefaultRowHeight();
  // The centre of the third data row: two row heights below the top of the data rows, plus half a
  // row.
  const win::POINT Third = Popup->ClientToScreen({Rows.left + 5, Rows.top + 2 * Row + Row / 2});
  // Passes over the second row first, so the drag moves through the rows before it is released on
  // the third.
  hl::MouseMove(Third.x, Third.y - Row);
  hl::MouseMove(Third.x, Third.y);
  hl::MouseUp(hl::MouseButton::Left, Third.x, Third.y);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), "three");
  EXPECT_EQ(PostedKey(), 3);

  // A click on a row takes it.
  hl::Click(hl::MouseButton::Left, OnButton.x, OnButton.y);
  ASSERT_TRUE(Editor->PopupVisible());
  // The centre of the second row, which a click takes at once.
  const win::POINT Second = Popup->ClientToScreen({Rows.left + 5, Rows.top + Row + Row / 2});
  hl::Click(hl::MouseButton::Left, Second.x, Second.y);
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Text(), "two");
  EXPECT_EQ(PostedKey(), 2);
}

}  // namespace
