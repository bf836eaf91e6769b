// When the grid's edit-action keys run their actions, when typing may change a record,
// and Ctrl+' copying the value of the record above.
#include "tests/support/ImpExpFixture.h"
#include "tests/support/CellEditorShown.h"

#include <functional>

#include "platform/controls/Clipbrd.h"
#include "platform/rtl/ScopeExit.h"

namespace {

namespace hl = win::headless;

class EditActionsTest : public ImpExpTest {
protected:
  void SetUp() override {
    Clipboard()->Open();
    Clipboard()->Clear();
    Clipboard()->Close();
  }
  // What the rows show of the dataset without moving it: the record count, the state
  // and the current record's fields.
  std::string Shown() const {
    std::string R = std::to_string(Data->RecordCount()) + "/" + std::to_string(int(Data->State()));
    for (int I = 0; I < Data->FieldCount(); ++I) R += "/" + Data->Fields()[I]->AsString();
    return R;
  }
  // Ctrl+' with the grid focused; the errors it raised.
  std::vector<std::string> CtrlQuote() {
    std::vector<std::string> Errors;
    Application->SetOnException(TExceptionEvent([&](TObject*, const Exception& E) { Errors.push_back(E.Message()); }));
    auto restore = AtScopeExit([] { Application->SetOnException(nullptr); });
    Form->Show();
    Grid->SetFocus();
    hl::PressKeys(win::MOD_CONTROL, win::VK_OEM_7);
    return Errors;
  }
  TDBGridGxImpExpUnitUse Output;
};

// Each case is set up afresh for each key, with every edit action on: Ctrl+C changes
// the clipboard, Ctrl+Del the records, Ctrl+X both, Ctrl+V the records and Ctrl+A the
// selection only when the action may run.
TEST_F(EditActionsTest, EachKeyRunsItsActionOnlyWhenItsConditionsHold) {
  struct Case {
    const char* Name;
    std::function<void(EditActionsTest&)> Set;
    bool Copy, Delete, Cut, Paste, SelectAll;
  };
  using T = EditActionsTest;
  const Case Cases[] = {
      {"no selection", [](T&) {}, false, false, false, false, true},
      {"rows", [](T& t) { t.SelectRows({0}); }, true, true, true, false, true},
      {"rows without delete", [](T& t) { t.SelectRows({0}); t.Grid->SetAllowedOperations({alopUpdateGx}); },
       true, false, false, false, true},
      {"rectangle without update", [](T& t) { t.SelectRect(0, 0, 1, 1); t.Grid->SetAllowedOperations({alopDeleteGx}); },
       true, false, false, false, true},
      {"rectangle", [](T& t) { t.SelectRect(0, 0, 1, 1); }, true, true, true, false, true},
      {"columns", [](T& t) { t.SelectColumns({1}); }, true, true, true, false, true},
      {"all", [](T& t) { t.Grid->GridSelection()->SelectAll(); }, true, true, true, false, true},
      {"read-only grid", [](T& t) { t.SelectRows({0}); t.Grid->SetReadOnly(true); }, true, false, false, false, true},
      {"read-only dataset", [](T& t) { t.SelectRows({0}); static_cast<TClientDataSet*>(t.Data)->SetReadOnly(true); },
       true, false, false, false, true},
      {"text on the clipboard", [](T&) { Clipboard()->SetAsText("x"); }, false, false, false, true, true},
      {"text, no update", [](T& t) { Clipboard()->SetAsText("x"); t.Grid->SetAllowedOperations({alopInsertGx}); },
       false, false, false, false, true},
      {"text, inserting without update",
       [](T& t) { Clipboard()->SetAsText("x"); t.Grid->SetAllowedOperations({alopInsertGx}); t.Data->Insert(); },
       false, false, false, true, true},
      {"gstAll not allowed", [](T& t) { t.Grid->SetAllowedSelections({gstRecordBookmarks}); },
       false, false, false, false, false},
      {"empty dataset", [](T& t) { t.TextGrid(2, {}); t.Grid->GridSelection()->SelectAll(); }, true, false, false,
       false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Prepare = [&] {
      SetUp();
      TextGrid(2, {{"a", "b"}, {"c", "d"}});
      C.Set(*this);
      Grid->SetEditActions({geaCutGx, geaCopyGx, geaPasteGx, geaDeleteGx, geaSelectAllGx});
      Form->Show();
      Grid->SetFocus();
    };
    Prepare();
    std::string Clip = Clipboard()->AsText();
    hl::PressKeys(win::MOD_CONTROL, 'C');
    EXPECT_EQ(Clipboard()->AsText() != Clip, C.Copy) << "Ctrl+C";

    Prepare();
    // Without a selection Ctrl+Del deletes the current record instead.
    if (Grid->GridSelection()->Kind() != gstNon) {
      const std::string Before = Shown();
      hl::PressKeys(win::MOD_CONTROL, win::VK_DELETE);
      EXPECT_EQ(Shown() != Before, C.Delete) << "Ctrl+Del";
    } else {
      EXPECT_FALSE(C.Delete);
    }

    Prepare();
    Clip = Clipboard()->AsText();
    std::string Before = Shown();
    hl::PressKeys(win::MOD_CONTROL, 'X');
    EXPECT_EQ(Clipboard()->AsText() != Clip, C.Cut) << "Ctrl+X copies";
    EXPECT_EQ(Shown() != Before, C.Cut) << "Ctrl+X deletes";

    Prepare();
    Before = Shown();
    hl::PressKeys(win::MOD_CONTROL, 'V');
    EXPECT_EQ(Shown() != Before, C.Paste) << "Ctrl+V";

    Prepare();
    Grid->GridSelection()->Reset();
    hl::PressKeys(win::MOD_CONTROL, 'A');
    EXPECT_EQ(Grid->GridSelection()->Kind() == gstAll, C.SelectAll) << "Ctrl+A";
  }
  // With the dataset closed the keys run nothing.
  TextGrid(2, {{"a", "b"}});
  Grid->SetEditActions({geaCutGx, geaCopyGx, geaPasteGx, geaDeleteGx, geaSelectAllGx});
  Form->Show();
  Grid->SetFocus();
  Grid->GridSelection()->SelectAll();
  Clipboard()->SetAsText("x");
  Data->Close();
  for (win::UINT Key : {win::UINT('C'), win::UINT('X'), win::UINT('V'), win::UINT(win::VK_DELETE)})
    hl::PressKeys(win::MOD_CONTROL, Key);
  EXPECT_EQ(Clipboard()->AsText(), "x");
  Data->Open();
  EXPECT_EQ(Records(), (std::vector<std::vector<std::string>>{{"a", "b"}}));
}

// A typed character starts changing the current record only when the allowed
// operations permit it; what was typed is posted.
TEST_F(EditActionsTest, TypingChangesARecordOnlyWhenTheAllowedOperationsPermitIt) {
  auto Type = [&] {
    Form->Show();
    Grid->SetFocus();
    hl::TypeText("z");
    if (Data->State() != dsBrowse) Data->Post();
  };
  TextGrid(1, {{"a"}});
  Grid->SetAllowedOperations({alopInsertGx});
  Type();
  EXPECT_EQ(Records(), (std::vector<std::vector<std::string>>{{"a"}}));
  Data->Insert();
  Type();  // a new record may always be filled in
  EXPECT_EQ(Records(), (std::vector<std::vector<std::string>>{{"z"}, {"a"}}));
  TextGrid(1, {});
  Grid->SetAllowedOperations({alopUpdateGx});
  Type();  // empty, and nothing may be added
  EXPECT_EQ(Data->RecordCount(), 0);
  Grid->SetAllowedOperations({alopUpdateGx, alopAppendGx});
  Type();
  EXPECT_EQ(Records(), (std::vector<std::vector<std::string>>{{"z"}}));
}

TEST_F(EditActionsTest, KeysRunNothingUntilTheirEditActionIsSet) {
  TextGrid(2, {{"a", "b"}, {"c", "d"}});
  Form->Show();
  Grid->SetFocus();
  Grid->GridSelection()->SelectAll();
  hl::PressKeys(win::MOD_CONTROL, 'C');
  EXPECT_FALSE(Clipboard()->HasFormat(win::CF_TEXT));
  Grid->SetEditActions({geaCopyGx});
  hl::PressKeys(win::MOD_CONTROL, 'C');
  EXPECT_TRUE(Clipboard()->HasFormat(win::CF_TEXT));
}

TEST_F(EditActionsTest, ActionsGoToTheDataLink) {
  TextGrid(1, {{"a"}});
  TObject Action;
  EXPECT_FALSE(Grid->ExecuteAction(&Action));
  EXPECT_FALSE(Grid->UpdateAction(&Action));
}

TEST_F(EditActionsTest, CtrlQuoteCopiesTheValueOfTheRecordAbove) {
  TextGrid(2, {{"a", "b"}, {"c", "d"}, {"e", "f"}});
  Form->Show();
  Grid->SetFocus();
  hl::PressKeys(win::MOD_CONTROL, win::VK_OEM_7);  // the first row shown: nothing
  EXPECT_EQ(Data->State(), dsBrowse);
  GoTo(2);
  Grid->SetCol(Grid->Col() + 1);  // column B
  hl::PressKeys(win::MOD_CONTROL, win::VK_OEM_7);
  EXPECT_EQ(Data->State(), dsEdit);
  EXPECT_EQ(Data->FieldByName("B")->AsString(), "d");
  EXPECT_EQ(Data->FieldByName("A")->AsString(), "e");
  EXPECT_TRUE(CellEditorShown(Grid));
  Data->Post();
  EXPECT_EQ(Records(), (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}, {"e", "d"}}));
}

TEST_F(EditActionsTest, CtrlQuoteOnALookupColumnCopiesTheKeys) {
  LookupGrid({2, 3});
  Data->Last();
  Grid->SetCol(Grid->Col() + 1);  // the lookup column
  EXPECT_TRUE(CtrlQuote().empty());
  EXPECT_EQ(Data->FieldByName("Code")->AsInteger(), 2);
  EXPECT_EQ(Data->FieldByName("Fruit")->AsString(), "Banana");
}

TEST_F(EditActionsTest, CtrlQuoteCancelsTheEditItBeganWhenWritingFails) {
  TextGrid(1, {{"a"}, {"b"}});
  Data->Last();
  const std::string Before = Data->Bookmark();
  Data->FieldByName("A")->SetOnValidate([](TField*) { throw Exception("refused"); });
  EXPECT_EQ(CtrlQuote(), std::vector<std::string>{"refused"});
  EXPECT_EQ(Data->State(), dsBrowse);
  EXPECT_EQ(Data->Bookmark(), Before);
  EXPECT_EQ(Data->FieldByName("A")->AsString(), "b");
  // Without the right to change records nothing starts.
  Data->FieldByName("A")->SetOnValidate(nullptr);
  Grid->SetAllowedOperations({alopDeleteGx});
  EXPECT_TRUE(CtrlQuote().empty());
  EXPECT_EQ(Data->State(), dsBrowse);
}

}  // namespace
