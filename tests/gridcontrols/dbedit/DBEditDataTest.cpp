// Data into and out of the edit: field text, length and mask, committing typed text,
// read-only states, the update handler, and the text stored in a form description.
#include "tests/support/DBEditFixture.h"

#include "platform/data/Field.h"
#include "platform/rtl/forms/FormText.h"

namespace {

// Each change of data field recomputes the limit from the new field: 20 from Name, 8 from Code,
// and 0 (no limit) from Qty, which is not a string field.
TEST_F(DBEditTest, MaxLengthFollowsTheStringFieldAndIsResetWhenTheFieldChanges) {
  auto* Edit = BoundEdit("Name");
  EXPECT_EQ(Edit->MaxLength(), 20);
  Edit->SetDataField("Code");
  EXPECT_EQ(Edit->MaxLength(), 8);
  Edit->SetDataField("Qty");  // not a string field: no limit
  EXPECT_EQ(Edit->MaxLength(), 0);
  // A limit set by hand stays.
  Edit->SetMaxLength(5);
  // The hand-set 5 survives the switch back to Name instead of becoming 20 again, so the edit has
  // to tell a limit taken from a field apart from one set by hand.
  Edit->SetDataField("Name");
  EXPECT_EQ(Edit->MaxLength(), 5);
}

TEST_F(DBEditTest, TypedTextIsPostedToTheFieldOnExit) {
  auto* Edit = NewEdit();
  // The second edit exists only to take the focus, so that leaving the first one triggers the
  // commit.
  auto* Other = NewEdit();
  Other->SetTop(60);
  Edit->SetDataSource(NewSource());
  Edit->SetDataField("Name");
  Edit->SetAlignment(taRightJustify);
  Focus(Edit);
  // Once focused, the bound edit shows the field's current value for editing.
  EXPECT_EQ(Edit->GetText(), "apple");  // edit text while focused
  Edit->SelectAll();
  win::headless::TypeText("grape");
  // Typing puts the dataset into dsEdit, but the field keeps its old value until the focus leaves.
  EXPECT_EQ(DataSet->State(), dsEdit);
  EXPECT_EQ(DataSet->FieldByName("Name")->AsString(), "apple");
  // Moving the focus commits the typed text to the field and clears Modified.
  Focus(Other);
  EXPECT_EQ(DataSet->FieldByName("Name")->AsString(), "grape");
  EXPECT_FALSE(Edit->Modified());
  // No longer focused: the edit paints its right-aligned text itself again.
  const std::vector<win::DrawOp> Texts = PaintedTexts(Edit);
  ASSERT_EQ(Texts.size(), 1u);
  // A first glyph in the right half of the client area shows that the right alignment is painted
  // by the edit itself.
  EXPECT_GT(Texts[0].points[0].x, Edit->ClientWidth() / 2);
}

TEST_F(DBEditTest, EscRevertsTheTextAndIsKeptFromTheForm) {
  auto* Edit = BoundEdit("Name");
  Focus(Edit);
  Edit->SelectAll();
  win::headless::TypeText("plum");
  ASSERT_EQ(Edit->GetText(), "plum");
  // While the text differs from the field, the edit claims Esc as its own key, so the form does
  // not handle it.
  EXPECT_NE(Edit->Perform(CM_WANTSPECIALKEY, win::VK_ESCAPE, 0), 0);
  // The form's cancel button does not see the key.
  auto* Cancel = new TButton(Form);
  Cancel->SetParent(Form);
  Cancel->SetTop(100);
  Cancel->SetCancel(true);
  int Clicks = 0;
  Cancel->SetOnClick([&](TObject*) { ++Clicks; });
  // Esc restores "apple", selects all 5 characters and clears Modified; after that the edit no
  // longer claims Esc, so a second press would reach the form.
  win::headless::PressKey(win::VK_ESCAPE);
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(Edit->GetText(), "apple");
  EXPECT_EQ(Edit->SelLength(), 5);
  EXPECT_FALSE(Edit->Modified());
  EXPECT_EQ(Edit->Perform(CM_WANTSPECIALKEY, win::VK_ESCAPE, 0), 0);
}

TEST_F(DBEditTest, TypingIntoAReadOnlyEditStartsNoEdit) {
  auto* Edit = BoundEdit("Name");
  Edit->SetReadOnly(true);
  Focus(Edit);
  // Neither typing, Delete nor a paste may put the dataset into edit mode while the edit is
  // read-only.
  win::headless::TypeText("x");
  win::headless::PressKey(win::VK_DELETE);
  Edit->Perform(win::WM_PASTE, 0, 0);
  EXPECT_EQ(DataSet->State(), dsBrowse);
  EXPECT_EQ(Edit->GetText(), "apple");
}

// Characters beyond the first 256 codes start editing like any other.
TEST_F(DBEditTest, WideCharactersStartEditing) {
  auto* Edit = BoundEdit("Name");
  Focus(Edit);
  Edit->SelectAll();
  win::headless::TypeText("\xE6\xB0\xB4");  // U+6C34
  // The typed character is taken like any other: the dataset enters edit mode and the text holds
  // it unchanged.
  EXPECT_EQ(DataSet->State(), dsEdit);
  EXPECT_EQ(Edit->GetText(), "\xE6\xB0\xB4");
}

TEST_F(DBEditTest, ACharacterTheFieldRefusesBeepsAndIsDropped) {
  auto* Edit = BoundEdit("Qty");
  Focus(Edit);
  Edit->SelectAll();
  // Beeps are counted before typing, so that only the beep for the refused character is measured.
  const std::size_t Beeps = win::headless::Beeps().size();
  win::headless::TypeText("x");
  EXPECT_EQ(win::headless::Beeps().size(), Beeps + 1);
  EXPECT_EQ(Edit->GetText(), "1");
  // The refused character neither changes the text nor starts an edit.
  EXPECT_EQ(DataSet->State(), dsBrowse);
}

TEST_F(DBEditTest, AnUpdateHandlerKeepsTheEditWritableAndCanKeepTheTextFromTheField) {
  auto* Edit = BoundEdit("Name");
  DataSet->FieldByName("Name")->SetReadOnly(true);
  // After the field turns read-only, Reset makes the edit read-only too.
  Edit->Reset();
  EXPECT_TRUE(static_cast<TCustomEdit*>(Edit)->ReadOnly());
  bool Handle = true;
  // Assigning an update handler is enough to make the edit writable again, even though the field
  // is still read-only.
  Edit->SetOnUpdateData([&](TObject*, bool& Handled) { Handled = Handle; });
  EXPECT_FALSE(static_cast<TCustomEdit*>(Edit)->ReadOnly());
  // The field is made writable again so that the second write below can succeed.
  DataSet->FieldByName("Name")->SetReadOnly(false);
  // With Handled set, the handler takes over the update and the field keeps "apple"; with Handled
  // cleared, the edit writes "kiwi" itself.
  Edit->SetText("kiwi");
  EXPECT_EQ(DataSet->FieldByName("Name")->AsString(), "apple");
  Handle = false;
  Edit->SetText("kiwi");
  EXPECT_EQ(DataSet->FieldByName("Name")->AsString(), "kiwi");
}

TEST_F(DBEditTest, AFailedCommitFromTheTextWriterShowsTheFieldAgain) {
  auto* Edit = BoundEdit("Qty");
  // The text writer commits straight away, so the error surfaces from SetText, and the edit then
  // shows the field's "1" again.
  EXPECT_THROW(Edit->SetText("many"), Exception);
  EXPECT_EQ(Edit->GetText(), "1");
}

TEST_F(DBEditTest, AFailedUpdateOnExitKeepsTheFocus) {
  auto* Edit = NewEdit();
  auto* Other = NewEdit();
  Other->SetTop(60);
  Edit->SetDataSource(NewSource());
  Edit->SetDataField("Qty");
  Edit->SetAlignment(taRightJustify);
  Focus(Edit);
  Edit->SelectAll();
  // A digit passes the character test and starts editing.
  win::headless::TypeText("7");
  // Text the field cannot take, put in past the character test.
  Edit->Perform(win::EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>("abc"));
  // The update fails on exit and the exception propagates; the whole text is then selected, so the
  // user can retype it.
  EXPECT_THROW(Edit->Perform(CM_EXIT, 0, 0), Exception);
  EXPECT_EQ(Edit->SelLength(), static_cast<int>(Edit->GetText().size()));
  // Still focused: the plain edit paints the text at the left, not the edit itself.
  const std::vector<win::DrawOp> Texts = PaintedTexts(Edit);
  ASSERT_FALSE(Texts.empty());
  // A first glyph near the left edge, even though the edit is right-aligned, shows that the focus
  // stayed on the edit.
  EXPECT_LT(Texts[0].points[0].x, 10);
}

TEST_F(DBEditTest, AnIndependentEditStoresItsTextOnlyWhenThereIsOne) {
  RegisterDBCtrlsGxClasses();
  auto* Edit = NewEdit();
  Edit->SetName("Edit1");
  // With no text of its own and no mask, the form description holds no Text or EditMask entry for
  // this edit.
  EXPECT_EQ(WriteComponentResText(Form).find("Text ="), std::string::npos);
  Edit->SetText("own");
  const std::string Text = WriteComponentResText(Form);
  EXPECT_NE(Text.find("Text = 'own'"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("EditMask"), std::string::npos);
  // A bound edit never stores it.
  Edit->SetDataSource(NewSource());
  Edit->SetDataField("Name");
  // Once the edit is bound, its text comes from the field and is left out of the form description.
  EXPECT_EQ(WriteComponentResText(Form).find("Text ="), std::string::npos);
}

TEST_F(DBEditTest, AnExplicitMaskIsStoredAndReadBack) {
  RegisterDBCtrlsGxClasses();
  auto* Edit = NewEdit();
  Edit->SetName("Edit1");
  Edit->SetEditMask("000;1;_");
  Edit->SetText("123");
  const std::string Text = WriteComponentResText(Form);
  EXPECT_NE(Text.find("EditMask = '000;1;_'"), std::string::npos) << Text;
  TForm Copy(nullptr);
  // Reading the text into a fresh form checks that the mask and the masked text both survive.
  ReadComponentResText(Text, &Copy);
  auto* Read = dynamic_cast<TDBEditGx*>(Copy.FindComponent("Edit1"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->EditMask(), "000;1;_");
  EXPECT_EQ(Read->GetText(), "123");
  // Read back, the mask is still the edit's own: it is stored again.
  const std::string Again = WriteComponentResText(&Copy);
  // Writing the copy again must still include the mask, so a mask that was read back counts as
  // explicitly set.
  EXPECT_NE(Again.find("EditMask = '000;1;_'"), std::string::npos) << Again;
}

}  // namespace

namespace {

TEST_F(DBEditTest, ButtonsListAndFlatnessSurviveAFormDescription) {
  RegisterDBCtrlsGxClasses();
  auto* Edit = NewEdit();
  Edit->SetName("Edit1");
  Edit->SetFlat(true);
  Edit->EditButtons()->Add()->SetStyle(ebsEllipsisGx);
  Edit->EditButtons()->Add();
  Edit->MRUList()->SetActive(true);
  Edit->MRUList()->SetRows(5);
  Edit->MRUList()->Items()->Add("one");
  Edit->SetAlignment(taCenter);
  // Flatness, both buttons with their styles, the list's settings and items, and the alignment all
  // go through one written description.
  const std::string Text = WriteComponentResText(Form);
  TForm Copy(nullptr);
  ReadComponentResText(Text, &Copy);
  auto* Read = dynamic_cast<TDBEditGx*>(Copy.FindComponent("Edit1"));
  ASSERT_NE(Read, nullptr) << Text;
  EXPECT_TRUE(Read->Flat());
  ASSERT_EQ(Read->EditButtons()->Count(), 2);
  EXPECT_EQ(Read->EditButtons()->Items(0)->Style(), ebsEllipsisGx);
  EXPECT_TRUE(Read->EditButtons()->Items(1)->Visible());
  EXPECT_TRUE(Read->MRUList()->Active());
  EXPECT_EQ(Read->MRUList()->Rows(), 5);
  EXPECT_EQ(Read->MRUList()->Items()->Count(), 1);
  EXPECT_EQ(Read->Alignment(), taCenter);
  // A centred alignment that was read back still counts as explicitly set, so it would be stored
  // again.
  EXPECT_TRUE(Read->AlignmentStored());
}

}  // namespace
