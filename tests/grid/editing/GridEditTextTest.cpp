// The grid's side of cell editing: the text the editor gets (through key lists, pick lists,
// lookups and memo text), its limit and mask, the key and modification tests, and the
// write-back of the edited text when the record posts.
#include "tests/support/CellValuesFixture.h"
#include "tests/support/CellEditorShown.h"

#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "platform/controls/grids/InplaceEdit.h"
#include "platform/desktop/Headless.h"

#include <optional>

namespace {

namespace hl = win::headless;

// Tests the grid's edit-text path through TEditGrid, which only re-exposes the grid's protected
// hooks. GetEditText gives the editor's text for a cell. SetEditText hands edited text back, and a
// later Post writes it, mapped through key lists, lookups or memo line breaks, or refuses it with
// "'text' is not in the list". WriteAndPost replays that order: select the column, read the edit
// text, put the data set into edit, mark the grid link modified, set the text, post. Other tests
// check GetEditLimit, GetEditMask, CanEditAcceptKey, CanEditModify and CanEditShow against column,
// field and grid settings.
class TEditGrid : public TDBGridGx {
public:
  using TDBGridGx::TDBGridGx;
  using TDBGridGx::CanEditAcceptKey;
  using TDBGridGx::CanEditModify;
  using TDBGridGx::CanEditShow;
  using TDBGridGx::GetEditLimit;
  using TDBGridGx::GetEditMask;
  using TDBGridGx::GetEditText;
  using TDBGridGx::SetEditText;
};

// SetUp puts a TEditGrid on the form, so tests can call the protected hooks on the grid the
// helpers work with.
class GridEditTextTest : public CellValuesTest {
protected:
  void SetUp() override {
    Form->SetBounds(50, 50, 500, 300);
    Edit = new TEditGrid(Form.get());
    Edit->SetName("DBGridGx1");
    Edit->SetParent(Form.get());
    Edit->SetBounds(0, 0, 480, 260);
    // Grid and Edit point to the same object, so helpers that use Grid act on the grid under test.
    Grid = Edit;
    // Tests switch Source's AutoEdit, so it must exist before any test body runs.
    Source = new TDataSource(Form.get());
  }

  // Shows the form with the grid focused on Column.
  void Focus(TColumnGx* Column) {
    Form->Show();
    Edit->SetFocus();
    Edit->SelectDataColumn(Column->Index());
  }
  // Data-column indices differ from grid columns; the hooks take grid coordinates, so
  // DataToGridColumn converts them.
  int GridCol(TColumnGx* Column) const { return Edit->DataToGridColumn(Column->Index()); }
  std::string EditTextOf(TColumnGx* Column) { return Edit->GetEditText(GridCol(Column), Edit->Row()); }

  // Puts Text in the current cell as the editor would and posts the record; the error
  // text when the post was refused.
  std::optional<std::string> WriteAndPost(TDataSet* Data, TColumnGx* Column, const std::string& Text) {
    Edit->SelectDataColumn(Column->Index());
    // The edit text is read before the record goes into edit, as the editor would when it loads
    // the cell; the text itself is discarded.
    EditTextOf(Column);
    Data->Edit();
    // Marks the link modified so the following post treats the cell as edited.
    Edit->GridLink()->MarkModified();
    Edit->SetEditText(GridCol(Column), Edit->Row(), Text);
    return PostError(Data);
  }
  // Posts Data's record; the error text when the post was refused.
  static std::optional<std::string> PostError(TDataSet* Data) {
    try {
      // Any std::exception from the post becomes its message, and success gives nullopt, so
      // EXPECT_FALSE on the result means the post went through.
      Data->Post();
    } catch (const std::exception& E) {
      return std::string(E.what());
    }
    return std::nullopt;
  }

  // KeyList 0, 1, 2 with PickList None, Cancel, Back (and one pick entry without a key).
  static void SetCodeLists(TColumnGx* Column, bool ExtraPick = false) {
    // Keys 0, 1 and 2 pair by position with None, Cancel and Back; with ExtraPick the fourth
    // entry, "Extra", has no key.
    SetLines(Column->KeyList(), {"0", "1", "2"});
    if (ExtraPick) SetLines(Column->PickList(), {"None", "Cancel", "Back", "Extra"});
    else SetLines(Column->PickList(), {"None", "Cancel", "Back"});
  }

  TEditGrid* Edit = nullptr;
};

// Key 1 shows "Cancel" and posts back 1, and key 2 shows "Back". Key 7 is absent, so the text is
// empty and posting "" clears the field. A null field shows "" and stays null.
TEST_F(GridEditTextTest, AKeyListColumnShowsThePickEntryOfTheFieldsKey) {
  TClientDataSet* Data = NewDataSet({{"K", ftInteger}});
  TColumnGx* Column = ColumnOn(Data, "K");
  SetCodeLists(Column);
  Focus(Column);
  // Posting the text shown writes the key of its entry; the field's own key does not come
  // along with the text, so one the list does not hold is cleared.
  const struct {
    Variant Stored;
    const char* Shown;
    std::optional<int> Posted;
  } Cases[] = {{Variant(1), "Cancel", 1}, {Variant(2), "Back", 2}, {Variant(7), "", std::nullopt},
               {Null(), "", std::nullopt}};
  for (const auto& C : Cases) {
    Put(Data, "K", C.Stored);
    EXPECT_EQ(EditTextOf(Column), C.Shown) << VarToStr(C.Stored);
    EXPECT_FALSE(WriteAndPost(Data, Column, C.Shown)) << VarToStr(C.Stored);
    if (C.Posted) EXPECT_EQ(Data->FieldByName("K")->Value(), Variant(*C.Posted)) << VarToStr(C.Stored);
    else EXPECT_TRUE(Data->FieldByName("K")->IsNull()) << VarToStr(C.Stored);
  }
}

// In edit mode the event wraps the text in brackets: "abc" becomes "<abc>", and an unbound column
// with no text gets "<>".
TEST_F(GridEditTextTest, TheCellParameterEventHasTheLastWordOnTheEditorText) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  Put(Data, "S", Variant("abc"));
  TColumnGx* Column = ColumnOn(Data, "S");
  Column->SetOnGetCellParams(TGetColCellParamsEventGx([](TObject*, bool EditMode, TColCellParamsGx* Params) {
    if (EditMode) Params->Text = "<" + Params->Text + ">";
  }));
  TColumnGx* Unbound = Grid->Columns()->AddColumn();
  Unbound->SetOnGetCellParams(Column->OnGetCellParams());
  EXPECT_EQ(EditTextOf(Column), "<abc>");
  EXPECT_EQ(EditTextOf(Unbound), "<>");
}

// The event rewrites the editor text as "<...>". After "xy" is typed, a change to field T must not
// reload that rewritten text over the typing, so "z" makes "xyz" and the post writes it.
TEST_F(GridEditTextTest, TypingKeepsItsTextWhenTheCellParameterEventRewritesTheEditorText) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"T", ftString}});
  Put(Data, "S", Variant("abc"));
  TColumnGx* Column = ColumnOn(Data, "S");
  ColumnOn(Data, "T");
  Column->SetOnGetCellParams(TGetColCellParamsEventGx([](TObject*, bool EditMode, TColCellParamsGx* Params) {
    if (EditMode) Params->Text = "<" + Params->Text + ">";
  }));
  Focus(Column);
  Edit->SetEditorMode(true);
  Edit->InplaceEditor()->SelectAll();
  hl::TypeText("xy");
  Data->FieldByName("T")->SetAsString("other");  // another field of the record changes
  hl::TypeText("z");
  EXPECT_EQ(Edit->InplaceEditor()->Text(), "xyz");
  Data->Post();
  EXPECT_EQ(Data->FieldByName("S")->AsString(), "xyz");
}

// For each case the lists are reset and K is set to 1. Matching ignores case, so "back" gives 2.
// "Bogus" is refused with no handler, refused by a handler that leaves Accept false, and written
// as 9 by one that adds the pair. "Extra" matches a pick entry with no key and is refused.
TEST_F(GridEditTextTest, KeyListWriteBackWritesTheKeyOfTheTypedEntryOrRefusesTheText) {
  TClientDataSet* Data = NewDataSet({{"K", ftInteger}});
  TColumnGx* Column = ColumnOn(Data, "K");
  Focus(Column);
  enum Handler { None, Refuses, AddsEntry };
  const struct {
    const char* Typed;
    Handler OnNotInList;
    bool ExtraPick;
    std::optional<int> Written;  // nothing: the post is refused and the field keeps 1
  } Cases[] = {
      {"Back", None, false, 2},
      {"back", None, false, 2},
      {"None", None, false, 0},
      {"Bogus", None, false, std::nullopt},
      {"Bogus", Refuses, false, std::nullopt},
      {"Bogus", AddsEntry, false, 9},
      {"Extra", None, true, std::nullopt},  // a pick entry without a key
  };
  for (const auto& C : Cases) {
    SetCodeLists(Column, C.ExtraPick);
    int Asked = 0;
    // The handler runs only for texts not in the list; only AddsEntry appends a pick text with key
    // "9" and accepts. For None the handler is removed right after, so Asked stays 0.
    Column->SetOnNotInList(TNotInListEventGx([&](TObject*, std::string Text, bool& Accept) {
      ++Asked;
      if (C.OnNotInList != AddsEntry) return;
      Column->PickList()->Add(Text);
      Column->KeyList()->Add("9");
      Accept = true;
    }));
    if (C.OnNotInList == None) Column->SetOnNotInList({});
    Put(Data, "K", Variant(1));
    const std::optional<std::string> Error = WriteAndPost(Data, Column, C.Typed);
    EXPECT_EQ(Asked, C.OnNotInList == None ? 0 : 1) << C.Typed;
    if (C.Written) {
      EXPECT_FALSE(Error) << C.Typed << ": " << Error.value_or("");
      EXPECT_EQ(Data->FieldByName("K")->Value(), Variant(*C.Written)) << C.Typed;
    } else {
      // The refusal text is the typed text in single quotes followed by a fixed phrase.
      const std::string Refusal = std::string("'") + C.Typed + "' is not in the list";
      EXPECT_EQ(Error, Refusal) << C.Typed;
      EXPECT_EQ(Data->State(), dsEdit) << "the record stays open for the correction";
      EXPECT_EQ(Data->FieldByName("K")->Value(), Variant(1)) << C.Typed << ": no old or other key written";
      // A second post fails the same way, so the refused text is still pending, not dropped.
      EXPECT_EQ(PostError(Data), Refusal) << C.Typed << ": the refused text still waits to be written";
      // Closes the refused record before the next case puts K again.
      Data->Cancel();
    }
  }
}

// An empty text writes null, even with key lists, and the not-in-list handler is not called.
TEST_F(GridEditTextTest, AnEmptyKeyListTextClearsTheFieldWithoutAskingTheHandler) {
  TClientDataSet* Data = NewDataSet({{"K", ftInteger}});
  TColumnGx* Column = ColumnOn(Data, "K");
  SetCodeLists(Column);
  bool Asked = false;
  Column->SetOnNotInList(TNotInListEventGx([&](TObject*, std::string, bool&) { Asked = true; }));
  Focus(Column);
  Put(Data, "K", Variant(1));
  EXPECT_FALSE(WriteAndPost(Data, Column, ""));
  EXPECT_TRUE(Data->FieldByName("K")->IsNull());
  EXPECT_FALSE(Asked);
}

// Without a key list, any text is written as typed. "green" differs from "Green" only in case and
// does not reach the handler; "Blue" is new and does.
TEST_F(GridEditTextTest, APickListColumnWritesAnyTextAndTellsTheHandlerOfNewOnes) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  TColumnGx* Column = ColumnOn(Data, "S");
  SetLines(Column->PickList(), {"Red", "Green"});
  std::vector<std::string> Told;
  Column->SetOnNotInList(TNotInListEventGx([&](TObject*, std::string Text, bool&) { Told.push_back(Text); }));
  Focus(Column);
  for (const char* Typed : {"green", "Blue"}) {
    EXPECT_FALSE(WriteAndPost(Data, Column, Typed));
    EXPECT_EQ(Data->FieldByName("S")->AsString(), Typed);
  }
  EXPECT_EQ(Told, std::vector<std::string>{"Blue"});
}

// Through the editor, key 1 shows "Cancel", and typing "Back" starts editing and posts 2. An empty
// handler then lets free text into the editor, but posting "Nope" throws EInvalidGridOperation and
// keeps both key 2 and the text; "None" then writes 0.
TEST_F(GridEditTextTest, TypingIntoAKeyListCellAndPostingWritesTheKey) {
  TClientDataSet* Data = NewDataSet({{"K", ftInteger}});
  Put(Data, "K", Variant(1));
  TColumnGx* Column = ColumnOn(Data, "K");
  SetCodeLists(Column);
  Focus(Column);
  Edit->SetEditorMode(true);
  ASSERT_TRUE(CellEditorShown(Edit));
  EXPECT_EQ(Edit->InplaceEditor()->Text(), "Cancel");
  Edit->InplaceEditor()->SelectAll();
  hl::TypeText("Back");
  EXPECT_EQ(Data->State(), dsEdit) << "the first key put the record into editing";
  Data->Post();
  EXPECT_EQ(Data->FieldByName("K")->Value(), Variant(2));

  // A handler that takes no new entries lets free text into the editor; posting it
  // refuses instead of writing the key the cell had.
  Column->SetOnNotInList(TNotInListEventGx([](TObject*, std::string, bool&) {}));
  Edit->SetEditorMode(true);
  Edit->InplaceEditor()->SelectAll();
  hl::TypeText("Nope");
  ASSERT_EQ(Edit->InplaceEditor()->Text(), "Nope");
  EXPECT_THROW(Data->Post(), EInvalidGridOperation);
  EXPECT_EQ(Data->FieldByName("K")->Value(), Variant(2));
  EXPECT_EQ(Edit->InplaceEditor()->Text(), "Nope") << "the text stays for correction";
  Edit->InplaceEditor()->SelectAll();
  hl::TypeText("None");
  Data->Post();
  EXPECT_EQ(Data->FieldByName("K")->Value(), Variant(0));
}

// Text typed in column A goes into A only after column B is selected; B keeps "b".
TEST_F(GridEditTextTest, TextTypedIntoACellStaysWithItsColumnWhenAnotherBecomesCurrent) {
  TClientDataSet* Data = NewDataSet({{"A", ftString}, {"B", ftString}});
  Put(Data, "B", Variant("b"));
  TColumnGx* A = ColumnOn(Data, "A");
  TColumnGx* B = ColumnOn(Data, "B");
  Focus(A);
  Edit->SetEditorMode(true);
  hl::TypeText("typed");
  Edit->SelectDataColumn(B->Index());
  Data->Post();
  EXPECT_EQ(Data->FieldByName("A")->AsString(), "typed");
  EXPECT_EQ(Data->FieldByName("B")->AsString(), "b");
}

// Typing a title writes its code without regard to case: "two" gives 2 and "THREE" gives 3. An
// empty text clears Code. "nine" is refused and Code stays 1.
TEST_F(GridEditTextTest, LookupWriteBackWritesTheKeyOfTheTextShown) {
  TClientDataSet* Main = NewLookupPair();
  TColumnGx* Column = ColumnOn(Main, "Title");
  Focus(Column);
  const struct {
    const char* Typed;
    std::optional<int> Written;
  } Cases[] = {{"two", 2}, {"THREE", 3}, {"one", 1}, {"", std::nullopt}, {"nine", std::nullopt}};
  for (const auto& C : Cases) {
    Put(Main, "Code", Variant(1));
    const std::optional<std::string> Error = WriteAndPost(Main, Column, C.Typed);
    if (std::string(C.Typed).empty()) {
      EXPECT_FALSE(Error);
      EXPECT_TRUE(Main->FieldByName("Code")->IsNull()) << "an empty text clears the key";
    } else if (C.Written) {
      EXPECT_FALSE(Error) << C.Typed;
      EXPECT_EQ(Main->FieldByName("Code")->Value(), Variant(*C.Written)) << C.Typed;
    } else {
      EXPECT_EQ(Error, "'nine' is not in the list");
      EXPECT_EQ(Main->FieldByName("Code")->Value(), Variant(1)) << "the old key is not written again";
      Main->Cancel();
    }
  }
}

// With key field Code read-only, the lookup cell cannot be modified, and the call does not start
// editing either.
TEST_F(GridEditTextTest, ALookupCellChangesOnlyThroughModifiableKeyFields) {
  TClientDataSet* Main = NewLookupPair();
  TColumnGx* Column = ColumnOn(Main, "Title");
  Focus(Column);
  Main->FieldByName("Code")->SetReadOnly(true);
  EXPECT_FALSE(Edit->CanEditModify());
  EXPECT_EQ(Main->State(), dsBrowse);
  Main->FieldByName("Code")->SetReadOnly(false);
  EXPECT_TRUE(Edit->CanEditModify());
}

// The handler appends code 4, titled with the typed text, to Codes and accepts; the post then
// writes 4.
TEST_F(GridEditTextTest, ALookupHandlerMayAddTheTypedRecord) {
  TClientDataSet* Main = NewLookupPair();
  TColumnGx* Column = ColumnOn(Main, "Title");
  Column->SetOnNotInList(TNotInListEventGx([&](TObject*, std::string Text, bool& Accept) {
    Codes->Append();
    Codes->FieldByName("Code")->SetAsInteger(4);
    Codes->FieldByName("Title")->SetAsString(Text);
    Codes->Post();
    Accept = true;
  }));
  Focus(Column);
  EXPECT_FALSE(WriteAndPost(Main, Column, "four"));
  EXPECT_EQ(Main->FieldByName("Code")->Value(), Variant(4));
}

// The special row is "(none)" with value 0. Stored 0 shows "(none)" and posts 0, and 2 shows
// "two". 8 is not in the list, so it shows "" and posts null, unless ShowIfNotInKeyList is set;
// then it shows "(none)" and posts 0.
TEST_F(GridEditTextTest, TheLookupSpecialRowGivesItsTextAndValue) {
  TClientDataSet* Main = NewLookupPair();
  TColumnGx* Column = ColumnOn(Main, "Title");
  TSpecRowGx* Spec = Column->DropDownSpecRow();
  Spec->SetCellsText("(none)");
  Spec->SetValue(Variant(0));
  Spec->SetVisible(true);
  Focus(Column);
  // Posting the text shown writes the key that goes with it: the special row's value
  // wherever its text shows.
  const struct {
    int Stored;
    bool ShowIfNotInKeyList;
    const char* Shown;
    std::optional<int> Posted;
  } Cases[] = {
      {0, false, "(none)", 0},
      {2, false, "two", 2},
      {8, false, "", std::nullopt},
      {8, true, "(none)", 0},  // a key the list does not hold shows the special row
  };
  for (const auto& C : Cases) {
    Spec->SetShowIfNotInKeyList(C.ShowIfNotInKeyList);
    Put(Main, "Code", Variant(C.Stored));
    EXPECT_EQ(EditTextOf(Column), C.Shown) << C.Stored;
    EXPECT_FALSE(WriteAndPost(Main, Column, C.Shown)) << C.Stored;
    if (C.Posted) EXPECT_EQ(Main->FieldByName("Code")->Value(), Variant(*C.Posted)) << C.Stored;
    else EXPECT_TRUE(Main->FieldByName("Code")->IsNull()) << C.Stored;
  }
}

TEST_F(GridEditTextTest, MemoTextIsEditedWithCrLfLineBreaks) {
  TClientDataSet* Data = NewDataSet({{"M", ftMemo}});
  Put(Data, "M", Variant("first\nsecond\r\nthird"));
  TColumnGx* Column = ColumnOn(Data, "M");
  Grid->SetDrawMemoText(true);
  Focus(Column);
  // With DrawMemoText on, every line break reaches the editor as CRLF.
  EXPECT_EQ(EditTextOf(Column), "first\r\nsecond\r\nthird");
  EXPECT_TRUE(Edit->CanEditModify()) << "a memo shown as text may be edited";
  // CanEditModify above put the record into edit; Cancel returns it to browse before WriteAndPost
  // calls Edit.
  Data->Cancel();
  EXPECT_FALSE(WriteAndPost(Data, Column, "one\r\ntwo"));
  EXPECT_EQ(Data->FieldByName("M")->AsString(), "one\r\ntwo");
  // A text stored with LF alone is written back with LF alone; one without line breaks
  // takes the editor's.
  const struct {
    const char* Stored;
    const char* Typed;
    const char* Written;
  } Cases[] = {{"a\nb", "a\r\nb\r\nc", "a\nb\nc"},
               {"a\r\nb", "a\r\nb\r\nc", "a\r\nb\r\nc"},
               {"ab", "a\r\nb", "a\r\nb"}};
  // Text stored with LF alone gets the typed CRLFs turned back to LF. Stored CRLF, or text with no
  // break, keeps CRLF.
  for (const auto& C : Cases) {
    Put(Data, "M", Variant(C.Stored));
    EXPECT_FALSE(WriteAndPost(Data, Column, C.Typed));
    EXPECT_EQ(Data->FieldByName("M")->AsString(), C.Written) << C.Stored;
  }
  Grid->SetDrawMemoText(false);
  EXPECT_FALSE(Edit->CanEditModify()) << "a memo shown as a blob may not";
}

// The limit is the string field's size, 20 in this case table. A key-list column gets 0 even on a
// string field, and so does a float. Typing 25 x's into S keeps only 20.
TEST_F(GridEditTextTest, TheEditLimitIsAStringFieldsSizeAndNoneForKeyLists) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"K", ftString}, {"F", ftFloat}});
  TColumnGx* S = ColumnOn(Data, "S");
  TColumnGx* K = ColumnOn(Data, "K");
  SetCodeLists(K);
  TColumnGx* F = ColumnOn(Data, "F");
  Focus(S);
  const struct {
    TColumnGx* Column;
    int Limit;
  } Cases[] = {{S, 20}, {K, 0}, {F, 0}};
  for (const auto& C : Cases) {
    Edit->SelectDataColumn(C.Column->Index());
    EXPECT_EQ(Edit->GetEditLimit(), C.Limit) << C.Column->FieldName();
  }
  Edit->SelectDataColumn(S->Index());
  Edit->SetEditorMode(true);
  hl::TypeText(std::string(25, 'x'));
  EXPECT_EQ(Edit->InplaceEditor()->Text(), std::string(20, 'x'));
}

// S takes the field's mask. The key-list column K ignores its field's mask and uses only a mask
// the column sets itself. A closed data set gives no mask.
TEST_F(GridEditTextTest, TheEditMaskIsTheColumnsElseTheFieldsExceptForKeyLists) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"K", ftString}});
  Data->FieldByName("S")->SetEditMask("000;1;_");
  Data->FieldByName("K")->SetEditMask("000;1;_");
  TColumnGx* S = ColumnOn(Data, "S");
  TColumnGx* K = ColumnOn(Data, "K");
  SetCodeLists(K);
  EXPECT_EQ(Edit->GetEditMask(GridCol(S), 1), "000;1;_");
  EXPECT_EQ(Edit->GetEditMask(GridCol(K), 1), "");
  K->SetEditMask("AA;1;_");
  EXPECT_EQ(Edit->GetEditMask(GridCol(K), 1), "AA;1;_");
  Data->Close();
  EXPECT_EQ(Edit->GetEditMask(GridCol(K), 1), "") << "nothing without an active link";
}

// For the checkbox column, the key-image column (key list plus image list) and the plain column,
// F2, editor mode and typing open the editor only on the plain one.
TEST_F(GridEditTextTest, CheckBoxAndKeyImageCellsNeverOpenTheEditor) {
  TClientDataSet* Data = NewDataSet({{"B", ftBoolean}, {"K", ftString}, {"S", ftString}});
  TColumnGx* Check = ColumnOn(Data, "B");
  Check->SetCheckboxes(true);
  TColumnGx* Image = ColumnOn(Data, "K");
  SetCodeLists(Image);
  TImageList Images(Form.get());
  Image->SetImageList(&Images);
  TColumnGx* Plain = ColumnOn(Data, "S");
  Focus(Plain);
  for (TColumnGx* Column : {Check, Image, Plain}) {
    Edit->SelectDataColumn(Column->Index());
    hl::PressKey(win::VK_F2);
    Edit->SetEditorMode(true);
    hl::TypeText("x");
    EXPECT_EQ(CellEditorShown(Edit), Column == Plain) << Column->FieldName();
    Edit->SetEditorMode(false);
    // Cancels any edit that typing started, so the next column starts from browse.
    if (Data->State() != dsBrowse) Data->Cancel();
  }
  Edit->SelectDataColumn(Check->Index());
  EXPECT_FALSE(Edit->CanEditModify());
}

TEST_F(GridEditTextTest, AnEditorAlwaysShownLeavesCheckBoxAndKeyImageCells) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"B", ftBoolean}, {"K", ftString}});
  TColumnGx* Plain = ColumnOn(Data, "S");
  ColumnOn(Data, "B")->SetCheckboxes(true);
  TColumnGx* Image = ColumnOn(Data, "K");
  SetCodeLists(Image);
  TImageList Images(Form.get());
  Image->SetImageList(&Images);
  // The appended record gives Down a second row to move to; First returns to the first.
  Data->Append();
  Data->Post();
  Data->First();
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgAlwaysShowEditor});
  Focus(Plain);
  Edit->SetEditorMode(true);
  ASSERT_TRUE(CellEditorShown(Edit));
  const struct {
    win::UINT Key;
    bool Shown;
  } Steps[] = {{win::VK_RIGHT, false}, {win::VK_DOWN, false}, {win::VK_RIGHT, false},
               {win::VK_UP, false},    {win::VK_LEFT, false}, {win::VK_LEFT, true}};
  for (const auto& Step : Steps) {
    hl::PressKey(Step.Key);
    // Names the current column in any failure message.
    SCOPED_TRACE(Edit->CurrentColumn()->FieldName());
    EXPECT_EQ(CellEditorShown(Edit), Step.Shown);
  }
  EXPECT_TRUE(Edit->InplaceEditor()->Focused());
}

// Shift+Right makes a rectangle selection, which makes CanEditShow false and hides the
// always-shown editor. With dghClearSelection off, CanEditShow is true while the selection stays.
TEST_F(GridEditTextTest, ARectangleSelectionKeepsTheEditorClosedWhenNavigationClearsIt) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}, {"T", ftString}});
  TColumnGx* Column = ColumnOn(Data, "S");
  ColumnOn(Data, "T");
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgMultiSelect, dgAlwaysShowEditor});
  Focus(Column);
  EXPECT_TRUE(Edit->CanEditShow());
  hl::PressKeys(win::MOD_SHIFT, win::VK_RIGHT);
  ASSERT_EQ(Grid->GridSelection()->Kind(), gstRectangle);
  EXPECT_FALSE(Edit->CanEditShow());
  EXPECT_FALSE(CellEditorShown(Edit));
  Grid->SetOptionsGx(Grid->OptionsGx() - TDBGridGxOptions{dghClearSelection});
  EXPECT_TRUE(Edit->CanEditShow()) << "without dghClearSelection the selection does not hold it";
}

// Each case sets one condition and checks that CanEditModify's answer matches whether it put the
// record into edit and marked the link modified. AutoEdit off blocks a browsed record but not one
// already in edit.
TEST_F(GridEditTextTest, TheModificationTestStartsEditingOnlyWhereTheCellMayChange) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  TColumnGx* Column = ColumnOn(Data, "S");
  Focus(Column);
  const struct {
    const char* Name;
    std::function<void()> Set, Undo;
    bool Modifies;
  } Cases[] = {
      {"editable", [] {}, [] {}, true},
      {"grid read-only", [&] { Grid->SetReadOnly(true); }, [&] { Grid->SetReadOnly(false); }, false},
      {"column read-only", [&] { Column->SetReadOnly(true); }, [&] { Column->SetReadOnly(false); }, false},
      {"field read-only", [&] { Data->FieldByName("S")->SetReadOnly(true); },
       [&] { Data->FieldByName("S")->SetReadOnly(false); }, false},
      {"no updates allowed", [&] { Grid->SetAllowedOperations(TDBGridGxAllowedOperations{alopInsertGx}); },
       [&] { Grid->SetAllowedOperations(AllDBGridGxOperations); },
       false},
      {"AutoEdit off on a browsed record", [&] { Source->SetAutoEdit(false); }, [&] { Source->SetAutoEdit(true); },
       false},
      {"AutoEdit off on a record being edited",
       [&] {
         Source->SetAutoEdit(false);
         Data->Edit();
       },
       [&] { Source->SetAutoEdit(true); }, true},
  };
  for (const auto& C : Cases) {
    C.Set();
    EXPECT_EQ(Edit->CanEditModify(), C.Modifies) << C.Name;
    EXPECT_EQ(Data->State() == dsEdit, C.Modifies) << C.Name;
    EXPECT_EQ(Edit->GridLink()->Modified(), C.Modifies) << C.Name;
    // Cancels first, so the Undo lambdas run with the record in browse.
    if (Data->State() != dsBrowse) Data->Cancel();
    C.Undo();
  }
}

// In edit mode the event sets ReadOnly. Read-only refuses keys and changes, typing "x" leaves
// "abc", and no edit starts. An unbound column refuses keys until the event makes it writable.
TEST_F(GridEditTextTest, TheCellParametersReadOnlyStateDecidesKeysAndChanges) {
  TClientDataSet* Data = NewDataSet({{"S", ftString}});
  Put(Data, "S", Variant("abc"));
  TColumnGx* Column = ColumnOn(Data, "S");
  TColumnGx* Unbound = Grid->Columns()->AddColumn();
  bool ParamsReadOnly = true;
  const TGetColCellParamsEventGx Decide([&](TObject*, bool EditMode, TColCellParamsGx* Params) {
    if (EditMode) Params->ReadOnly = ParamsReadOnly;
  });
  Column->SetOnGetCellParams(Decide);
  Focus(Column);
  // Made read-only by the event: keys are refused and nothing is edited.
  Edit->SetEditorMode(true);
  ASSERT_TRUE(CellEditorShown(Edit));
  EXPECT_FALSE(Edit->CanEditAcceptKey(U'x'));
  EXPECT_FALSE(Edit->CanEditModify());
  hl::TypeText("x");
  EXPECT_EQ(Edit->InplaceEditor()->Text(), "abc");
  EXPECT_EQ(Data->State(), dsBrowse);
  // Made writable by the event: even an unbound column takes keys.
  Edit->SelectDataColumn(Unbound->Index());
  EXPECT_FALSE(Edit->CanEditAcceptKey(U'x')) << "an unbound column takes none by itself";
  ParamsReadOnly = false;
  Unbound->SetOnGetCellParams(Decide);
  Edit->SetEditorMode(true);
  EXPECT_TRUE(Edit->CanEditAcceptKey(U'x'));
  EXPECT_TRUE(Edit->CanEditModify());
}

// The integer field takes '7' and refuses 'x'. A key-list column on an integer takes 'x', since
// its pick texts are words.
TEST_F(GridEditTextTest, KeysFollowTheFieldsValidCharactersExceptInKeyLists) {
  TClientDataSet* Data = NewDataSet({{"I", ftInteger}, {"K", ftInteger}});
  TColumnGx* Number = ColumnOn(Data, "I");
  TColumnGx* Keyed = ColumnOn(Data, "K");
  SetCodeLists(Keyed);
  Focus(Number);
  EXPECT_TRUE(Edit->CanEditAcceptKey(U'7'));
  EXPECT_FALSE(Edit->CanEditAcceptKey(U'x'));
  Edit->SelectDataColumn(Keyed->Index());
  EXPECT_TRUE(Edit->CanEditAcceptKey(U'x')) << "a key-list column takes its pick texts";
}

}  // namespace
