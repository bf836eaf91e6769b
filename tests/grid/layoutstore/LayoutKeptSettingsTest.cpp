// Restoring a layout over columns the grid already has: what the stored text holds comes
// from it, everything else (key and pick lists, drop-down settings, events, fonts) stays
// with the column of the same field.
#include "tests/grid/layoutstore/LayoutStoreFixture.h"
#include "tests/support/OptionsMenu.h"

#include "grid/DBGridGx/InplaceEdit.h"
#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"
#include "platform/desktop/Headless.h"

namespace {

namespace hl = win::headless;

class LayoutKeptSettingsTest : public LayoutStoreTest {
protected:
  void TearDown() override {
    Form.reset();
    hl::Reset();
  }

  // A shown, editable grid on an integer field "Key" (0, 27, 28) shown by key names and
  // a string field "Text"; the key column carries lists, drop-down settings and events.
  TDBGridGx* KeyGrid() {
    Form->SetBounds(50, 50, 460, 300);
    auto* D = new TClientDataSet(Form.get());
    D->FieldDefs().Add("Key", ftInteger, 0);
    D->FieldDefs().Add("Text", ftString, 20);
    D->CreateDataSet();
    for (int Key : {0, 27, 28}) {
      D->Append();
      D->FieldByName("Key")->SetAsInteger(Key);
      D->FieldByName("Text")->SetAsString("t" + std::to_string(Key));
      D->Post();
    }
    Data = D;
    auto* Source = new TDataSource(Form.get());
    Source->SetDataSet(D);
    TDBGridGx* Grid = NewGrid();
    Grid->SetBounds(0, 0, 440, 260);
    Grid->SetDataSource(Source);
    TDBGridOptions Options = Grid->Options();
    Options.Include(dgEditing);
    Grid->SetOptions(Options);
    TColumnGx* Key = Grid->Columns()->AddColumn();
    Key->SetFieldName("Key");
    Key->SetWidth(70);
    for (const char* K : {"0", "27", "28"}) Key->KeyList()->Add(K);
    for (const char* Name : {"vkNone", "vk3", "vk4"}) Key->PickList()->Add(Name);
    Key->SetDropDownRows(2);
    Key->SetAutoDropDown(true);
    Key->SetOnGetCellParams(TGetColCellParamsEventGx([this](TObject*, bool, TColCellParamsGx*) { ++CellParams; }));
    Key->SetOnNotInList(TNotInListEventGx([](TObject*, const Variant&, bool&) {}));
    TColumnGx* Text = Grid->Columns()->AddColumn();
    Text->SetFieldName("Text");
    Text->Font()->SetStyle(TFontStyles{fsBold});
    Form->Show();
    Grid->SetFocus();
    hl::ProcessMessages();
    return Grid;
  }

  TDataSet* Data = nullptr;
  int CellParams = 0;
};

TEST_F(LayoutKeptSettingsTest, AKeyListColumnKeepsItsListsAndEventsThroughSaveAndRestore) {
  TDBGridGx* Grid = KeyGrid();
  TColumnGx* Before = Grid->Columns()->ColumnAt(0);
  const auto Event = Before->OnGetCellParams();
  const auto NotInList = Before->OnNotInList();
  OptionsMenuItem(Grid, "保存表格格式")->Click();
  // What the layout holds is changed in between and comes back from it.
  Before->SetWidth(40);
  Before->Title()->SetCaption("Changed");
  OptionsMenuItem(Grid, "恢复表格格式")->Click();

  ASSERT_EQ(Grid->Columns()->Count(), 2);
  TColumnGx* Key = Grid->Columns()->ColumnAt(0);
  EXPECT_EQ(Key->Width(), 70);
  EXPECT_EQ(Key->Title()->Caption(), "Key");
  EXPECT_EQ(Key->Title()->Alignment(), taCenter);
  EXPECT_EQ(Key->KeyList()->CommaText(), "0,27,28");
  EXPECT_EQ(Key->PickList()->CommaText(), "vkNone,vk3,vk4");
  EXPECT_EQ(Key->DropDownRows(), 2);
  EXPECT_TRUE(Key->AutoDropDown());
  EXPECT_EQ(Key->OnGetCellParams(), Event);
  EXPECT_EQ(Key->OnNotInList(), NotInList);
  EXPECT_TRUE(Grid->Columns()->ColumnAt(1)->Font()->Style().Contains(fsBold));

  // The cell shows the key's name; F2 opens its editor on that name and Alt+Down its list.
  Data->Locate("Key", 27, {});
  EXPECT_EQ(Key->FormatCellText(), "vk3");
  Grid->SelectDataColumn(0);
  CellParams = 0;
  hl::PressKey(win::VK_F2);
  auto* Editor = dynamic_cast<TDBGridInplaceEdit*>(Grid->InplaceEditor());
  ASSERT_TRUE(Editor && Editor->Visible());
  EXPECT_EQ(Editor->Text(), "vk3");
  EXPECT_GT(CellParams, 0);
  hl::PressKeys(win::MOD_ALT, win::VK_DOWN);
  ASSERT_TRUE(Editor->PopupVisible());
  auto* List = dynamic_cast<TPopupListboxGx*>(Editor->ActivePopup());
  ASSERT_NE(List, nullptr);
  EXPECT_EQ(List->Items()->CommaText(), "vkNone,vk3,vk4");
  EXPECT_EQ(Data->RecordCount(), 3) << "no record was appended";
}

// Two columns on one field each pass their settings on to one restored column, in order;
// what the layout holds comes from it; a column whose field had none starts plain.
TEST_F(LayoutKeptSettingsTest, EachPresentColumnGivesItsSettingsToOneRestoredColumn) {
  TDBGridGx* Grid = GridOnData();
  for (const char* F : {"A", "a", "C"}) Grid->Columns()->AddColumn()->SetFieldName(F);
  TDBGridColumnsGx* Columns = Grid->Columns();
  Columns->ColumnAt(0)->PickList()->Add("first");
  Columns->ColumnAt(1)->PickList()->Add("second");
  Columns->ColumnAt(2)->SetColor(clRed);
  SaveGridLayout(Grid, "");
  Columns->ColumnAt(0)->SetColor(clLime);
  Columns->ColumnAt(2)->SetColor(clLime);
  Columns->ColumnAt(2)->PickList()->Add("third");
  RestoreGridLayout(Grid, "");
  ASSERT_EQ(Columns->Count(), 3);
  EXPECT_EQ(Columns->ColumnAt(0)->PickList()->CommaText(), "first");
  EXPECT_EQ(Columns->ColumnAt(1)->PickList()->CommaText(), "second");
  EXPECT_EQ(Columns->ColumnAt(2)->PickList()->CommaText(), "third");
  // The stored colours: C's own, and A's default.
  EXPECT_EQ(Columns->ColumnAt(2)->Color(), clRed);
  EXPECT_EQ(Columns->ColumnAt(0)->Color(), Grid->Color());

  Columns->Clear();
  RestoreGridLayout(Grid, "");
  ASSERT_EQ(Columns->Count(), 3);
  EXPECT_FALSE(Columns->ColumnAt(0)->HasPickList());
}

}  // namespace
