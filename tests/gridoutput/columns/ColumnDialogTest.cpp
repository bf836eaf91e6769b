// The column set-up dialog from the grid's options menu: columns shown, hidden, renamed
// and added, each item acting on the column it was listed for.
#include <memory>

#include "grid/DBGridGx/LayoutRegistry.h"
#include "gridoutput/PrnDbggx.h"
#include "gridoutput/SetColumnForm.h"
#include "platform/controls/Menus.h"
#include "resources/artwork/Artwork.h"
#include "resources/forms/FormDescriptions.h"
#include "tests/support/GridFixture.h"
#include "tests/support/OptionsMenu.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/RegistryHome.h"

namespace {

using modal_dialog::Find;

class ColumnDialogTest : public GridTest {
protected:
  void SetUp() override {
    RegisterFormDescriptions();
    RegisterArtwork();
    StartPrnDbggxUnit();
  }
  void TearDown() override {
    // Clears any idle handler left by a dialog run before the unit is finished.
    win::headless::SetIdleHandler(nullptr);
    FinishPrnDbggxUnit();
  }
  // Two columns on "Name" (the second titled "Alias"), "Amount" hidden; "Extra" has none.
  TDBGridGx* Grid() {
    // Three columns over three fields, two of them on Name, so an item must act on its own column
    // and not on the first column for its field.
    TDBGridGx* G = NewGrid();
    G->SetDataSource(NewSource({"Name", "Amount", "Extra"}, 2));
    TDBGridColumnsGx* C = G->Columns();
    C->Clear();
    for (const char* Field : {"Name", "Name", "Amount"}) C->AddColumn()->SetFieldName(Field);
    C->ColumnAt(0)->Title()->SetCaption("Name");
    C->ColumnAt(1)->Title()->SetCaption("Alias");
    C->ColumnAt(2)->SetVisible(false);
    return G;
  }
  static void Run(TDBGridGx* G, std::function<void(TFrmSetColumn*)> Act) {
    // The callback runs once the dialog shows; the cast gives null for any other form, which the
    // first test asserts against.
    modal_dialog::WhenShown([Act](TCustomForm* F) { Act(dynamic_cast<TFrmSetColumn*>(F)); });
    OptionsMenuItem(G, "显示/隐藏列")->Click();
    // The idle handler is cleared after the menu click returns so that no dialog hook outlives the
    // run.
    win::headless::SetIdleHandler(nullptr);
  }
  // Renames the second column's title in the dialog, sets "自动存盘" and ends with Button.
  static void Rename(TDBGridGx* G, const std::string& Caption, bool AutoSave, const char* Button,
                     bool* ShownChecked = nullptr) {
    Run(G, [&](TFrmSetColumn* D) {
      if (ShownChecked) *ShownChecked = D->CheckBox1->Checked();
      // Selecting item 1 and calling the click handler loads that column's caption into Edit1;
      // Edit1Change then takes the new caption.
      D->CheckListBox1->SetItemIndex(1);
      D->CheckListBox1Click(D->CheckListBox1);
      D->Edit1->SetTextProp(Caption);
      D->Edit1->SetModified(true);
      D->Edit1Change(D->Edit1);
      D->CheckBox1->SetChecked(AutoSave);
      (std::string(Button) == "OK" ? D->OkBtn : D->CancelBtn)->Click();
    });
  }
  // The second column's caption as the grid's stored layout holds it.
  static std::string StoredCaption(TDBGridGx* G) {
    const std::string Shown = G->Columns()->ColumnAt(1)->Title()->Caption();
    // The shown caption is overwritten with a marker and the stored layout restored over it, so
    // the caption read next can only come from storage; the shown caption is then put back.
    G->Columns()->ColumnAt(1)->Title()->SetCaption("?");
    RestoreGridLayout(G, "");
    const std::string Stored = G->Columns()->ColumnAt(1)->Title()->Caption();
    G->Columns()->ColumnAt(1)->Title()->SetCaption(Shown);
    return Stored;
  }
  TRegistryHome Home;
};

TEST_F(ColumnDialogTest, ItemsActOnTheirOwnColumnsAndOkApplies) {
  TDBGridGx* G = Grid();
  int Items = 0;
  bool HiddenChecked = true;
  Run(G, [&](TFrmSetColumn* D) {
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->Caption(), "设置表格列属性");
    // One item per column, three in all, with the hidden Amount column listed unchecked.
    Items = D->CheckListBox1->Items()->Count();
    HiddenChecked = D->CheckListBox1->Checked(2);
    D->CheckListBox1->SetItemIndex(1);
    D->CheckListBox1Click(D->CheckListBox1);
    EXPECT_EQ(D->Edit1->TextProp(), "Alias");
    D->Edit1->SetTextProp("Nick");
    D->Edit1->SetModified(true);
    // Checking the hidden column's item and calling ClickCheck makes OK show that column as well
    // as apply the rename.
    D->CheckListBox1->SetChecked(2, true);
    D->CheckListBox1ClickCheck(D->CheckListBox1);
    D->OkBtn->Click();
  });
  EXPECT_EQ(Items, 3);
  EXPECT_FALSE(HiddenChecked);
  EXPECT_EQ(G->Columns()->ColumnAt(0)->Title()->Caption(), "Name");
  EXPECT_EQ(G->Columns()->ColumnAt(1)->Title()->Caption(), "Nick");
  EXPECT_TRUE(G->Columns()->ColumnAt(2)->Visible());
}

TEST_F(ColumnDialogTest, AllFieldsAddAColumnAndCancelKeepsWhatApplyDid) {
  TDBGridGx* G = Grid();
  Run(G, [&](TFrmSetColumn* D) {
    D->AllBtn->SetDown(true);
    // With All down, the list grows by the one field that has no column, and that item starts
    // unchecked.
    D->AllBtnClick(D->AllBtn);
    ASSERT_EQ(D->CheckListBox1->Items()->Count(), 4);
    EXPECT_EQ(D->CheckListBox1->Items()->Strings(3), "Extra");
    EXPECT_FALSE(D->CheckListBox1->Checked(3));
    D->CheckListBox1->SetChecked(3, true);
    D->CheckListBox1->SetChecked(0, false);
    D->CheckListBox1ClickCheck(D->CheckListBox1);
    // Apply uses the changes at once and disables itself; the Cancel that follows does not undo
    // them.
    D->ApplyBtn->Click();
    EXPECT_FALSE(D->ApplyBtn->Enabled());
    D->CancelBtn->Click();
  });
  ASSERT_EQ(G->Columns()->Count(), 4);
  TColumnGx* Added = G->Columns()->ColumnAt(3);
  EXPECT_EQ(Added->FieldName(), "Extra");
  // The added column takes its field name as caption and a centred title.
  EXPECT_EQ(Added->Title()->Caption(), "Extra");
  EXPECT_EQ(Added->Title()->Alignment(), taCenter);
  EXPECT_TRUE(Added->Visible());
  EXPECT_FALSE(G->Columns()->ColumnAt(0)->Visible());
  EXPECT_TRUE(G->Columns()->ColumnAt(1)->Visible());
  EXPECT_EQ(G->Columns()->ColumnAt(1)->Title()->Caption(), "Alias");
}

TEST_F(ColumnDialogTest, AutoSaveStoresTheLayoutOnOkOnly) {
  TDBGridGx* G = Grid();
  bool Checked = true;
  // No stored layout: the box starts unchecked; Cancel writes nothing even when checked.
  Rename(G, "Nick", true, "Cancel", &Checked);
  EXPECT_FALSE(Checked);
  EXPECT_FALSE(GridLayoutExists(G, ""));
  // OK with the box checked stores the applied caption.
  Rename(G, "Nick", true, "OK");
  EXPECT_EQ(G->Columns()->ColumnAt(1)->Title()->Caption(), "Nick");
  ASSERT_TRUE(GridLayoutExists(G, ""));
  EXPECT_EQ(StoredCaption(G), "Nick");
  // A stored layout shows the box checked; unchecked, OK applies but stores nothing.
  Rename(G, "Alias", false, "OK", &Checked);
  EXPECT_TRUE(Checked);
  EXPECT_EQ(G->Columns()->ColumnAt(1)->Title()->Caption(), "Alias");
  // The layout still holds Nick although the grid now shows Alias.
  EXPECT_EQ(StoredCaption(G), "Nick");
  Rename(G, "Moniker", true, "OK");
  EXPECT_EQ(StoredCaption(G), "Moniker");
}

// OK, Cancel and Apply show a glyph each: its own picture, greyed while disabled.
TEST_F(ColumnDialogTest, TheButtonsHaveGlyphs) {
  TDBGridGx* G = Grid();
  std::vector<std::vector<win::COLORREF>> Pictures;
  Run(G, [&](TFrmSetColumn* D) {
    for (TBitBtn* Button : {D->OkBtn, D->CancelBtn, D->ApplyBtn}) {
      SCOPED_TRACE(Button->Name());
      // Two glyphs side by side in one 32 by 16 bitmap: the left 16 by 16 square is the enabled
      // picture and the right one the disabled picture.
      ASSERT_EQ(Button->NumGlyphs(), 2);
      TBitmap* Glyph = Button->Glyph();
      ASSERT_EQ(Glyph->Width(), 32);
      ASSERT_EQ(Glyph->Height(), 16);
      std::vector<win::COLORREF> Enabled, Disabled;
      for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) {
          Enabled.push_back(Glyph->Canvas()->Pixels(X, Y));
          Disabled.push_back(Glyph->Canvas()->Pixels(X + 16, Y));
        }
      EXPECT_NE(Enabled, Disabled);
      // A picture whose 256 pixels all share the first pixel's colour would be blank.
      EXPECT_NE(std::count(Enabled.begin(), Enabled.end(), Enabled.front()), 256) << "the picture is not blank";
      Pictures.push_back(Enabled);
    }
    D->CancelBtn->Click();
  });
  ASSERT_EQ(Pictures.size(), 3u);
  // Each button's enabled picture differs from the other two.
  EXPECT_NE(Pictures[0], Pictures[1]);
  EXPECT_NE(Pictures[0], Pictures[2]);
  EXPECT_NE(Pictures[1], Pictures[2]);
}

}  // namespace
