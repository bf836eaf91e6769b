// What the editor loads for a cell: its edit style and the popup made for it, and the
// colour, font and read-only state the cell-parameter events give it; focus leaving the
// editor, or a press elsewhere, closes its popup.
#include "tests/support/InplaceEditFixture.h"

#include "gridcontrols/ToolCtrlsGx/Calculator.h"
#include "gridcontrols/ToolCtrlsGx/PopupCalendar.h"
#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"

namespace {

namespace hl = win::headless;

TEST_F(InplaceEditTest, EachCellGetsItsStyleAndThePopupOfTheStyleIsMadeOnFirstUse) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"D", ftDate}, {"T", ftTime}, {"N", ftFloat}});
  TColumnGx* Picks = EditColumn(Data, "S");
  SetLines(Picks->PickList(), {"a"});
  // A pick list shown with images still drops down as a list in the editor.
  Picks->SetImageList(new TCustomImageList(Form.get()));
  EditColumn(Data, "D");
  EditColumn(Data, "T");
  EditColumn(Data, "N")->SetButtonStyle(cbsDropDown);
  EditColumn(Data, "S")->SetButtonStyle(cbsDropDown);

  TDBGridInplaceEdit* Editor = OpenEditor(0);
  auto* PickList = PopupOf<TPopupListboxGx>(Editor);
  ASSERT_NE(PickList, nullptr);
  EXPECT_EQ(Editor->ActivePopup(), PickList);
  EXPECT_TRUE(MainButtonOf(Editor)->Visible());
  EXPECT_EQ(MainButtonOf(Editor)->Style(), ebsDropDownGx);
  EXPECT_EQ(PopupOf<TPopupMonthCalendarGx>(Editor), nullptr);
  EXPECT_FALSE(PickList->Visible());

  // The style shows as the main button and the popup it drops.
  struct Case {
    int Col;
    bool Button;
    std::string Popup;
  } const Cases[] = {{1, true, "TPopupMonthCalendarGx"}, {2, false, ""}, {3, true, "TPopupCalculatorGx"},
                     {4, true, ""}};
  for (const Case& C : Cases) {
    Editor = OpenEditor(C.Col);
    EXPECT_EQ(MainButtonOf(Editor)->Visible(), C.Button) << C.Col;
    if (C.Button) {
      EXPECT_EQ(MainButtonOf(Editor)->Style(), ebsDropDownGx) << C.Col;
    }
    EXPECT_EQ(ActivePopupClass(Editor), C.Popup) << C.Col;
  }
  EXPECT_NE(PopupOf<TPopupMonthCalendarGx>(Editor), nullptr);
  ASSERT_NE(PopupOf<TPopupCalculatorGx>(Editor), nullptr);
  EXPECT_FALSE(PopupOf<TPopupCalculatorGx>(Editor)->Visible());
  // Back on the pick list the same popup is used again.
  Editor = OpenEditor(0);
  EXPECT_EQ(PopupOf<TPopupListboxGx>(Editor), PickList);
  EXPECT_EQ(Editor->ActivePopup(), PickList);
}

TEST_F(InplaceEditTest, CellParameterEventsGiveColourFontAndReadOnlyState) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  Put(Data, "S", Variant(std::string("text")));
  TColumnGx* Column = EditColumn(Data, "S");
  Column->SetColor(clYellow);
  Grid->SetOnGetCellParams(
      TGetCellGxParamsEvent([](TObject*, TColumnGx*, TFont* Font, TColor& Background, TGridDrawState State) {
        EXPECT_TRUE(State.Contains(gdFocused));
        EXPECT_EQ(Background, clYellow);
        Background = clAqua;
        Font->SetColor(clRed);
      }));
  bool MakeReadOnly = true;
  Column->SetOnGetCellParams(TGetColCellParamsEventGx([&](TObject*, bool EditMode, TColCellParamsGx* Params) {
    EXPECT_TRUE(EditMode);
    EXPECT_EQ(Params->Text, "text");
    if (MakeReadOnly) Params->ReadOnly = true;
  }));
  TDBGridInplaceEdit* Editor = OpenEditor();
  EXPECT_EQ(Editor->Color(), clAqua);
  EXPECT_EQ(Editor->Font()->Color(), clRed);
  EXPECT_EQ(Editor->Text(), "text");
  EXPECT_TRUE(Editor->ReadOnlyByParams());
  EXPECT_TRUE(Editor->ReadOnly());
  Type("x");
  EXPECT_EQ(Editor->Text(), "text");

  MakeReadOnly = false;
  Grid->HideEditor();
  Editor = OpenEditor();
  EXPECT_FALSE(Editor->ReadOnlyByParams());
  EXPECT_FALSE(Editor->ReadOnly());
}

TEST_F(InplaceEditTest, FocusLeavingTheEditorClosesItsPopupWithoutAccepting) {
  UseGrid<PopupRecordingGrid>();
  TClientDataSet* Data = NewDataSet({{"D", ftDate}});
  EditColumn(Data, "D");
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(0, 265, 100, 21);
  auto* Editor = static_cast<PopupRecordingEditor*>(OpenEditor());
  // The main button's first press opens the popup; the click that ends it leaves it open.
  TEditButtonControlGx* Main = MainButtonOf(Editor);
  const win::POINT P = Main->ClientToScreen({Main->Width() / 2, Main->Height() / 2});
  hl::Click(hl::MouseButton::Left, P.x, P.y);
  ASSERT_TRUE(Editor->PopupVisible());
  EXPECT_TRUE(Editor->Closes.empty());
  // A second click closes it without taking its value.
  hl::Click(hl::MouseButton::Left, P.x, P.y);
  EXPECT_EQ(Editor->Closes, std::vector<bool>{false});

  hl::PressKeys(win::MOD_ALT, win::VK_DOWN);
  ASSERT_TRUE(Editor->PopupVisible());
  Other->SetFocus();
  EXPECT_FALSE(Editor->PopupVisible());
  EXPECT_EQ(Editor->Closes, (std::vector<bool>{false, false}));

  // A press on another control closes it; one on the editor's own buttons does not.
  Editor->SetFocus();
  hl::PressKeys(win::MOD_ALT, win::VK_DOWN);
  Editor->Perform(CM_CANCELMODE, 0, reinterpret_cast<win::LPARAM>(Main));
  EXPECT_TRUE(Editor->PopupVisible());
  Editor->Perform(CM_CANCELMODE, 0, reinterpret_cast<win::LPARAM>(Other));
  EXPECT_EQ(Editor->Closes, (std::vector<bool>{false, false, false}));
}

TEST_F(InplaceEditTest, DoubleClickStepsToTheNextValueWhenTheColumnAsks) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  Put(Data, "S", Variant(std::string("a")));
  TColumnGx* Column = EditColumn(Data, "S");
  SetLines(Column->PickList(), {"a", "b", "c"});
  TDBGridInplaceEdit* Editor = OpenEditor();
  const win::POINT P = Editor->ClientToScreen({4, 4});
  hl::DoubleClick(hl::MouseButton::Left, P.x, P.y);
  EXPECT_EQ(Data->FieldByName("S")->AsString(), "a");
  Column->SetDblClickNextVal(true);
  hl::DoubleClick(hl::MouseButton::Left, P.x, P.y);
  EXPECT_EQ(Data->FieldByName("S")->AsString(), "b");
}

}  // namespace
