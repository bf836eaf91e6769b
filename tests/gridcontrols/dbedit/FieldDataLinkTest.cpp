// The field link: switching between bound and independent, own values, which change
// notices reach the edit, starting an edit, and the image settings it travels with.
#include "tests/support/DBEditFixture.h"

#include "platform/data/Field.h"
#include "platform/rtl/forms/FormText.h"

namespace {

// Bound, or with a data source but no field, the edit's text belongs to the dataset: a
// text written puts the dataset into editing, and a form description never stores it.
// Without both the edit has a value of its own, which starts empty.
TEST_F(DBEditTest, ClearingSourceAndFieldMakesTheLinkIndependentWithANullValue) {
  RegisterDBCtrlsGxClasses();
  auto* Edit = BoundEdit("Name");
  Edit->SetName("Edit1");
  auto TextStored = [&] { return WriteComponentResText(Form).find("Text =") != std::string::npos; };
  EXPECT_EQ(Edit->GetText(), "apple");
  EXPECT_FALSE(TextStored());
  Edit->SetDataField("");
  EXPECT_EQ(Edit->GetText(), "");
  Edit->SetText("loose");
  EXPECT_EQ(DataSet->State(), dsEdit);
  EXPECT_FALSE(TextStored());
  Edit->SetDataSource(nullptr);
  EXPECT_EQ(Edit->GetText(), "");
  Edit->SetText("own");
  EXPECT_TRUE(TextStored());
}

TEST_F(DBEditTest, AnIndependentLinkKeepsItsOwnValue) {
  auto* Edit = NewEdit();
  auto* Other = NewEdit();
  Other->SetTop(60);
  Edit->SetText("kept");
  EXPECT_EQ(Edit->GetText(), "kept");
  // What is typed is not the value yet: Esc shows the value again.
  Focus(Edit);
  Edit->SelectAll();
  win::headless::TypeText("typed");
  win::headless::PressKey(win::VK_ESCAPE);
  EXPECT_EQ(Edit->GetText(), "kept");
  // Leaving the edit makes it the value.
  Edit->SelectAll();
  win::headless::TypeText("typed");
  Focus(Other);
  Focus(Edit);
  Edit->SelectAll();
  win::headless::TypeText("again");
  win::headless::PressKey(win::VK_ESCAPE);
  EXPECT_EQ(Edit->GetText(), "typed");
}

TEST_F(DBEditTest, AChangeOfAnotherFieldLeavesTheEditAlone) {
  auto* Edit = BoundEdit("Name");
  Focus(Edit);
  Edit->SelectAll();
  win::headless::TypeText("plum");
  ASSERT_EQ(DataSet->State(), dsEdit);
  ASSERT_TRUE(Edit->Modified());
  DataSet->FieldByName("Code")->SetAsString("zz");
  EXPECT_EQ(Edit->GetText(), "plum");
  EXPECT_TRUE(Edit->Modified());
  // A change of its own field reloads it.
  DataSet->FieldByName("Name")->SetAsString("fig");
  EXPECT_EQ(Edit->GetText(), "fig");
  EXPECT_FALSE(Edit->Modified());
}

TEST_F(DBEditTest, TypingIntoAFieldThatCannotBeModifiedStartsNoEdit) {
  auto* Edit = BoundEdit("Name");
  Focus(Edit);
  DataSet->FieldByName("Name")->SetReadOnly(true);
  win::headless::TypeText("x");
  EXPECT_EQ(DataSet->State(), dsBrowse);
  EXPECT_EQ(Edit->GetText(), "apple");
  DataSet->FieldByName("Name")->SetReadOnly(false);
  win::headless::TypeText("x");
  EXPECT_EQ(DataSet->State(), dsEdit);
}

TEST_F(DBEditTest, AFieldNameNamingNoFieldIsRefused) {
  auto* Edit = NewEdit();
  Edit->SetName("Edit1");
  Edit->SetDataSource(NewSource());
  try {
    Edit->SetDataField("Nope");
    FAIL() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(std::string(E.what()), "Edit1: Field 'Nope' not found");
  }
}

// A bound edit without a field but with its own update handler: what was typed reaches
// the handler on exit instead of vanishing.
TEST_F(DBEditTest, TypedTextWithoutAFieldReachesTheUpdateHandler) {
  auto* Edit = NewEdit();
  auto* Other = NewEdit();
  Other->SetTop(60);
  Edit->SetDataSource(NewSource());
  std::string Seen;
  int Calls = 0;
  Edit->SetOnUpdateData([&](TObject*, bool& Handled) {
    ++Calls;
    Seen = Edit->GetText();
    Handled = true;
  });
  Focus(Edit);
  win::headless::TypeText("loose");
  Focus(Other);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Seen, "loose");
  // Nothing typed since: no second call.
  Focus(Edit);
  Focus(Other);
  EXPECT_EQ(Calls, 1);
}

class LayoutCountingEdit : public TDBEditGx {
  VANTREL_CLASS(LayoutCountingEdit, TDBEditGx)
public:
  using TDBEditGx::TDBEditGx;
  int Layouts = 0;

protected:
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_IMAGELAYOUT_GX) ++Layouts;
    TDBEditGx::Dispatch(Message);
  }
};

TEST_F(DBEditTest, ImageSettingsReportLayoutChangesAndAssignKeepsTheHeightRule) {
  auto* Edit = NewEdit<LayoutCountingEdit>();
  TImageList Images(16, 16);
  TEditImageGx* Image = Edit->ImageSettings();
  Image->SetImages(&Images);
  Image->SetVisible(true);
  Image->SetWidth(20);
  Image->SetUseImageHeight(false);
  Image->SetImageIndex(3);  // repaints only
  EXPECT_EQ(Edit->Layouts, 4);
  TEditImageGx Other(nullptr);
  Other.Assign(Image);
  EXPECT_EQ(Other.Images(), &Images);
  EXPECT_EQ(Other.ImageIndex(), 3);
  EXPECT_TRUE(Other.Visible());
  EXPECT_EQ(Other.Width(), 20);
  EXPECT_TRUE(Other.UseImageHeight());
  Image->SetImages(nullptr);
}

}  // namespace
