// A form's own Edit menu enabled from the grid's public tests, as its OnPopup would do:
// each command is offered exactly when the grid would run it now.
#include "tests/support/GridFixture.h"

#include "platform/controls/Clipbrd.h"
#include "platform/controls/Menus.h"

#include <functional>
#include <map>

namespace {

class EditMenuStateTest : public GridTest {
protected:
  void SetUp() override {
    Clipboard()->Open();
    Clipboard()->Clear();
    Clipboard()->Close();
    Grid = NewGrid();
    Grid->SetDataSource(NewSource({"A", "B"}, 2));
    Data = Grid->DataSource()->DataSet();
    Menu = new TPopupMenu(Form.get());
    for (const char* Caption : {"剪切", "复制", "粘贴", "删除", "全选", "修改"}) {
      auto* Item = new TMenuItem(Menu);
      Item->SetCaption(Caption);
      Menu->Items()->Add(Item);
    }
    Menu->Items()->Find("全选")->SetOnClick(TNotifyEvent([this](TObject*) { Grid->GridSelection()->SelectAll(); }));
    Menu->SetOnPopup(TNotifyEvent([this](TObject*) {
      Menu->Items()->Find("剪切")->SetEnabled(Grid->CanCutSelection());
      Menu->Items()->Find("复制")->SetEnabled(Grid->CanCopySelection());
      Menu->Items()->Find("粘贴")->SetEnabled(Grid->CanPasteIntoGrid());
      Menu->Items()->Find("删除")->SetEnabled(Grid->CanDeleteSelection());
      Menu->Items()->Find("全选")->SetEnabled(Grid->CanSelectAllRecords());
      Menu->Items()->Find("修改")->SetEnabled(Grid->OperationsAllowEdit());
    }));
  }
  void TearDown() override { SetPopupMenuHandler(nullptr); }

  // Opens the menu, chooses Choice (when given) and returns the captions offered.
  std::string Offered(const char* Choice = nullptr) {
    std::string Enabled;
    SetPopupMenuHandler([&](TPopupMenu* M, int, int) -> TMenuItem* {
      for (int I = 0; I < M->Items()->Count(); ++I)
        if (M->Items()->Items(I)->Enabled()) Enabled += (Enabled.empty() ? "" : " ") + M->Items()->Items(I)->Caption();
      return Choice ? M->Items()->Find(Choice) : nullptr;
    });
    Menu->Popup(0, 0);
    return Enabled;
  }

  TDBGridGx* Grid = nullptr;
  TDataSet* Data = nullptr;
  TPopupMenu* Menu = nullptr;
};

TEST_F(EditMenuStateTest, TheMenuFollowsTheSelectionTheClipboardAndWhatTheGridAllows) {
  EXPECT_EQ(Offered(), "全选 修改");
  // Choosing "全选" selects every record: now it can be copied, cut and deleted.
  Offered("全选");
  ASSERT_EQ(Grid->GridSelection()->Kind(), gstAll);
  EXPECT_EQ(Offered(), "剪切 复制 删除 全选 修改");
  Clipboard()->SetAsText("x");
  EXPECT_EQ(Offered(), "剪切 复制 粘贴 删除 全选 修改");

  Grid->SetAllowedOperations({alopUpdateGx});
  EXPECT_EQ(Offered(), "复制 粘贴 全选 修改") << "records may be changed, not deleted";
  Grid->SetAllowedOperations({});
  EXPECT_EQ(Offered(), "复制 全选");
  Grid->SetAllowedOperations(AllDBGridGxOperations);
  Grid->SetReadOnly(true);
  EXPECT_EQ(Offered(), "复制 全选 修改");

  Data->Close();
  EXPECT_EQ(Offered(), "");
}

}  // namespace
