// The editor's button strip: order, separators, heights, right-to-left placement and the
// formatting rectangle; button events, Ctrl+Enter and short cuts; keys going to an open
// popup.
#include "tests/support/InplaceEditFixture.h"

#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"
#include "platform/controls/Menus.h"
#include "tests/support/RepaintRecord.h"

namespace {

namespace hl = win::headless;

// Fixture for the button strip tests: it builds a column with an ellipsis main button and two
// extra buttons, and gives helpers that measure a control's bounds and the editor's text area.
class InplaceEditButtonsTest : public InplaceEditTest {
protected:
  void TearDown() override {
    // The right-to-left test sets this global locale flag, so it is cleared before the base
    // teardown runs and cannot leak into later tests.
    SysLocale.MiddleEast = false;
    InplaceEditTest::TearDown();
  }

  // A string column with an ellipsis main button and two extra buttons (the second 12
  // pixels wide).
  TColumnGx* ButtonColumn() {
    TColumnGx* Column = EditColumn(NewDataSet({{"S", ftString}}), "S");
    Column->SetButtonStyle(cbsEllipsis);
    TEditButtonGx* First = Column->EditButtons()->Add();
    First->SetVisible(true);
    First->SetStyle(ebsPlusGx);
    TEditButtonGx* Second = Column->EditButtons()->Add();
    Second->SetVisible(true);
    Second->SetStyle(ebsMinusGx);
    Second->SetWidth(12);
    return Column;
  }

  // Bounds are in the parent's coordinates, with right and bottom exclusive, so a separator whose
  // right equals a button's left touches it.
  static win::RECT Bounds(TControl* Control) {
    return {Control->Left(), Control->Top(), Control->Left() + Control->Width(), Control->Top() + Control->Height()};
  }
  static win::RECT FormattingRect(TDBGridInplaceEdit* Editor) {
    win::RECT R{};
    // EM_GETRECT returns the rectangle the edit control lays its text out in, which shows where
    // the text stops short of the strip.
    Editor->Perform(win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&R));
    return R;
  }
};

TEST_F(InplaceEditButtonsTest, StripPlacesTheMainButtonLeftOfTheColumnButtonsWithSeparatorsWhenFlat) {
  ButtonColumn();
  Grid->SetFlat(true);
  TDBGridInplaceEdit* Editor = OpenEditor();
  const TEditButtonControlList Strip = ButtonControlsOf(Editor);
  ASSERT_EQ(Strip.size(), 3u);
  // Strip order is main button, plus button, minus button; in flat mode each button is preceded on
  // its left by a 1-pixel separator.
  const int W = DefaultFlatButtonWidth;
  const int Right = Editor->Width();
  // From the right: button 2 (12 wide), its separator, button 1, its separator, the main
  // button, its separator.
  const int Lefts[] = {Right - 12 - 1 - W - 1 - W, Right - 12 - 1 - W, Right - 12};
  const int Widths[] = {W, W, 12};
  for (int I = 0; I < 3; ++I) {
    const win::RECT B = Bounds(Strip[I].EditButtonControl);
    EXPECT_EQ(B.left, Lefts[I]) << I;
    EXPECT_EQ(B.right - B.left, Widths[I]) << I;
    EXPECT_TRUE(Strip[I].ButtonLine->Visible()) << I;
    // Each separator ends exactly where its own button begins.
    EXPECT_EQ(Bounds(Strip[I].ButtonLine).right, B.left) << I;
    EXPECT_EQ(Strip[I].ButtonLine->Width(), 1) << I;
  }
  EXPECT_EQ(Strip[0].EditButtonControl->Style(), ebsEllipsisGx);
  EXPECT_EQ(Strip[2].EditButtonControl->Style(), ebsMinusGx);
  // The text ends where the strip begins: the buttons and their three separators.
  EXPECT_EQ(FormattingRect(Editor).right, Editor->Width() - 2 - (2 * W + 12 + 3));

  // Not flat: no separators, and a hidden column button takes no room.
  Grid->Columns()->ColumnAt(0)->EditButtons()->Items(0)->SetVisible(false);
  Grid->SetFlat(false);
  Editor = OpenEditor();
  // Buttons that are not flat take the system's vertical scroll bar width instead of
  // DefaultFlatButtonWidth.
  const int SW = win::GetSystemMetrics(win::SM_CXVSCROLL);
  EXPECT_FALSE(ButtonControlsOf(Editor)[1].EditButtonControl->Visible());
  EXPECT_FALSE(ButtonControlsOf(Editor)[0].ButtonLine->Visible());
  EXPECT_EQ(FormattingRect(Editor).right, Editor->Width() - 2 - (SW + 12));
  // With the plus button hidden, the main button sits directly left of the 12-pixel minus button.
  EXPECT_EQ(Bounds(MainButtonOf(Editor)).left, Editor->Width() - 12 - SW);
}

TEST_F(InplaceEditButtonsTest, AnEditorWithABorderKeepsItsStripInsideTheClientArea) {
  ButtonColumn();
  TDBGridInplaceEdit* Editor = OpenEditor();
  Editor->SetBorderStyle(bsSingle);
  // Precondition: the border must make the client area narrower than the outer width, otherwise
  // the two edges below could not be told apart.
  ASSERT_LT(Editor->ClientWidth(), Editor->Width());
  const TEditButtonControlList Strip = ButtonControlsOf(Editor);
  const int SW = win::GetSystemMetrics(win::SM_CXVSCROLL);
  // The buttons are the editor's children: the outermost one ends at the client edge.
  EXPECT_EQ(Bounds(Strip[2].EditButtonControl).right, Editor->ClientWidth());
  EXPECT_EQ(Bounds(Strip[0].EditButtonControl).left, Editor->ClientWidth() - 12 - 2 * SW);
  // The formatting rectangle is still checked against the outer Width, not the client width.
  EXPECT_EQ(FormattingRect(Editor).right, Editor->Width() - 2 - (2 * SW + 12));
}

TEST_F(InplaceEditButtonsTest, PaintingTheEditorPaintsItsButtonsOverTheText) {
  ButtonColumn();
  TDBGridInplaceEdit* Editor = OpenEditor();
  // Only blit operations are recorded. A button counts as painted if some blit matches its left,
  // top and right; the bottom is not compared.
  const std::vector<win::DrawOp> Blits = RepaintAndRecord(Editor->Handle(), win::DrawKind::Blit);
  for (const TEditButtonControlLineRec& Rec : ButtonControlsOf(Editor)) {
    const win::RECT B = Bounds(Rec.EditButtonControl);
    bool Painted = false;
    for (const win::DrawOp& Op : Blits)
      Painted = Painted || (Op.rect.left == B.left && Op.rect.top == B.top && Op.rect.right == B.right);
    EXPECT_TRUE(Painted) << B.left;
  }
}

TEST_F(InplaceEditButtonsTest, RightToLeftMirrorsTheStripAndTheTextStartsAfterIt) {
  // The flag must be set before the column and editor are built; TearDown clears it.
  SysLocale.MiddleEast = true;
  ButtonColumn();
  Grid->SetBiDiMode(bdRightToLeft);
  TDBGridInplaceEdit* Editor = OpenEditor();
  const TEditButtonControlList Strip = ButtonControlsOf(Editor);
  const int SW = win::GetSystemMetrics(win::SM_CXVSCROLL);
  // Mirrored, the minus button is at the left edge, the plus button follows at 12, and the main
  // button at 12 + SW.
  EXPECT_EQ(Bounds(Strip[2].EditButtonControl).left, 0);
  EXPECT_EQ(Bounds(Strip[1].EditButtonControl).left, 12);
  EXPECT_EQ(Bounds(Strip[0].EditButtonControl).left, 12 + SW);
  // The text starts after the whole strip plus the same 2-pixel margin used on the right in the
  // flat case.
  EXPECT_EQ(FormattingRect(Editor).left, 2 + 2 * SW + 12);
}

TEST_F(InplaceEditButtonsTest, ButtonsFillANormalRowAndAreSquareAtTheTopOfATallOne) {
  TColumnGx* Column = EditColumn(NewDataSet({{"S", ftString}}), "S");
  TEditButtonGx* Item = Column->EditButtons()->Add();
  Item->SetVisible(true);
  Item->SetWidth(16);
  struct Case {
    int RowHeight;
    bool Square;
  } const Cases[] = {{18, false}, {24, false}, {40, true}};
  for (const Case& C : Cases) {
    Grid->SetRowHeight(C.RowHeight);
    TDBGridInplaceEdit* Editor = OpenEditor();
    TEditButtonControlGx* Button = ButtonControlsOf(Editor)[1].EditButtonControl;
    EXPECT_EQ(Button->Top(), 0) << C.RowHeight;
    EXPECT_EQ(Button->Height(), C.Square ? 16 : Editor->ClientHeight()) << C.RowHeight;
    // Whether the button is square must match a client height above 24.
    EXPECT_EQ(C.Square, 24 < Editor->ClientHeight()) << C.RowHeight;
    // Hiding the editor makes the next OpenEditor build it for the new row height.
    Grid->HideEditor();
  }
}

TEST_F(InplaceEditButtonsTest, CtrlEnterAndAClickOfTheMainButtonFireTheEditButtonEventOnce) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  const TColumnButtonStyleGx Styles[] = {cbsEllipsis, cbsDropDown};
  for (TColumnButtonStyleGx Style : Styles) {
    // Each style adds a fresh column, and the editor opens on the newest one, which is the last in
    // the column list.
    TColumnGx* Column = EditColumn(Data, "S");
    Column->SetButtonStyle(Style);
    int ColumnClicks = 0;
    Column->SetOnEditButtonClick(TButtonClickEventGx([&](TObject*, bool&) { ++ColumnClicks; }));
    TDBGridInplaceEdit* Editor = OpenEditor(Grid->Columns()->Count() - 1);
    // The counter is reset per style, so each pass checks its own single Ctrl+Enter.
    Editing->EditButtonClicks = 0;
    hl::PressKeys(win::MOD_CONTROL, win::VK_RETURN);
    EXPECT_EQ(Editing->EditButtonClicks, 1) << Style;
    // Ctrl+Enter must not type a line feed into the text or close the editor.
    EXPECT_EQ(Editor->Text(), "") << "no line feed typed, " << Style;
    EXPECT_TRUE(Editor->Visible()) << Style;

    TEditButtonControlGx* Main = MainButtonOf(Editor);
    const win::POINT P = Main->ClientToScreen({Main->Width() / 2, Main->Height() / 2});
    hl::Click(hl::MouseButton::Left, P.x, P.y);
    EXPECT_EQ(Editing->EditButtonClicks, 2) << Style;
    // Of the keyboard press and the click, only one reaches the column's own handler.
    EXPECT_EQ(ColumnClicks, 1) << Style;
  }
}

TEST_F(InplaceEditButtonsTest, AShortCutPressesItsButtonAndADroppedMenuPressDoesNotPressAgain) {
  TColumnGx* Column = ButtonColumn();
  // Items(1) is the 12-pixel minus button, shown as Strip[2].
  TEditButtonGx* Item = Column->EditButtons()->Items(1);
  Item->SetShortCut(ShortCut('K', TShiftState{ssCtrl}));
  int Downs = 0, Clicks = 0;
  // TopSeen starts true, so the check below proves the handler set it to false.
  bool TopSeen = true;
  Item->SetOnDown(TButtonDownEventGx([&](TObject*, bool Top, bool&, bool&) {
    ++Downs;
    TopSeen = Top;
  }));
  Item->SetOnClick(TButtonClickEventGx([&](TObject*, bool&) { ++Clicks; }));
  TDBGridInplaceEdit* Editor = OpenEditor();
  hl::PressKeys(win::MOD_CONTROL, 'K');
  EXPECT_EQ(Downs, 1);
  EXPECT_EQ(Clicks, 1);
  EXPECT_FALSE(TopSeen);
  // The short cut's K is not typed into the text.
  EXPECT_EQ(Editor->Text(), "");

  // The press that closes a button's drop-down menu is swallowed once.
  TEditButtonControlGx* Button = ButtonControlsOf(Editor)[2].EditButtonControl;
  // The posted menu-closed notice names this button. The next down on it is swallowed, and the one
  // after counts again.
  win::PostMessage(Editor->Handle(), WM_MENUCLOSED_GX, reinterpret_cast<win::WPARAM>(Button), 0);
  bool AutoRepeat = false;
  Button->NotifyDown(true, AutoRepeat);
  EXPECT_EQ(Downs, 1);
  Button->NotifyDown(true, AutoRepeat);
  EXPECT_EQ(Downs, 2);
}

TEST_F(InplaceEditButtonsTest, KeysGoToTheOpenPickListAndEnterOrEscapeCloseIt) {
  // The recording grid's editor logs each popup close with its accept flag in Closes.
  UseGrid<PopupRecordingGrid>();
  TClientDataSet* Data = StringRecords(4);
  SetLines(EditColumn(Data, "S")->PickList(), {"a", "b", "c"});
  auto* Editor = static_cast<PopupRecordingEditor*>(OpenEditor());
  // Alt+Down opens the pick list while the keyboard focus stays on the editor.
  hl::PressKeys(win::MOD_ALT, win::VK_DOWN);
  ASSERT_TRUE(Editor->PopupVisible());
  EXPECT_EQ(win::GetFocus(), Editor->Handle());
  hl::PressKey(win::VK_DOWN);
  hl::PressKey(win::VK_DOWN);
  EXPECT_EQ(PopupOf<TPopupListboxGx>(Editor)->ItemIndex(), 1);
  EXPECT_EQ(Editor->Text(), "b");
  // The Down presses go to the list, not the grid, so the record stays at 1.
  EXPECT_EQ(Data->RecNo(), 1) << "the grid did not move";
  hl::PressKey(win::VK_RETURN);
  EXPECT_FALSE(Editor->PopupVisible());
  // The Enter press closed the list with exactly one accepting close.
  EXPECT_EQ(Editor->Closes, std::vector<bool>{true});
  EXPECT_TRUE(Editor->Visible()) << "the Enter that closed the list does not close the editor";
  // The wheel over an open popup does nothing; Esc closes without accepting.
  hl::PressKeys(win::MOD_CONTROL, win::VK_RETURN);
  ASSERT_TRUE(Editor->PopupVisible());
  const int Highlighted = PopupOf<TPopupListboxGx>(Editor)->ItemIndex();
  const win::POINT P = Editor->ClientToScreen({4, 4});
  // A wheel delta of -120 is one notch down, over the editor.
  hl::MouseWheel(-120, P.x, P.y);
  EXPECT_EQ(PopupOf<TPopupListboxGx>(Editor)->ItemIndex(), Highlighted);
  EXPECT_EQ(Data->RecNo(), 1);
  hl::PressKey(win::VK_ESCAPE);
  // Esc records a close without accepting, and the text keeps the value accepted before.
  EXPECT_EQ(Editor->Closes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Editor->Visible());
  EXPECT_EQ(Editor->Text(), "b");
}

}  // namespace
