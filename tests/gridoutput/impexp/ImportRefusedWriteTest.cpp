// A record the dataset refuses to store during an import is cancelled before the error
// reaches the caller: the dataset browses again, and exports and copies work after it.
#include "grid/DBGridGx/GridDataLink.h"
#include "platform/controls/Clipbrd.h"
#include "platform/rtl/ScopeExit.h"
#include "tests/support/ImpExpFixture.h"

namespace {

class ImportRefusedWriteTest : public ImpExpTest {
protected:
  // The error message of pasting Text, or "" when the paste went through.
  std::string PasteError(const std::string& Text) {
    try {
      Import(TDBGridGxImportAsText::StaticClass(), Text);
    } catch (const Exception& E) {
      return E.Message();
    }
    return "";
  }
  // The grid's whole data as the copy command puts it on the clipboard as text.
  std::string CopiedText() {
    Grid->GridSelection()->SelectAll();
    CopyGridSelection(Grid, false);
    return Clipboard()->AsText();
  }
  // The Name of each row the grid shows, the current one marked with '>'.
  std::vector<std::string> ShownRows() {
    TGridDataLinkGx* Link = Grid->GridLink();
    std::vector<std::string> Out;
    TActiveRecordKeeper Keep(*Link);
    const int Current = Link->ActiveRecord();
    for (int I = 0; I < Link->RecordCount(); ++I) {
      Link->SetActiveRecord(I);
      Out.push_back((I == Current ? ">" : "") + Data->FieldByName("Name")->AsString());
    }
    return Out;
  }
  TDBGridGxImpExpUnitUse Output;
};

TEST_F(ImportRefusedWriteTest, ADuplicateKeyInTheSQLiteFileIsCancelledAndTheRowsBeforeItStay) {
  TTempDatabase Db;
  Db.Exec("CREATE TABLE Items (ID INTEGER PRIMARY KEY, Code VARCHAR(10) UNIQUE, Name VARCHAR(20));"
          "INSERT INTO Items VALUES (1, 'a', 'first');");
  TADOTable* Items = SQLiteGrid(Db, "Items");
  Grid->Columns()->AddColumn()->SetFieldName("Code");
  Grid->Columns()->AddColumn()->SetFieldName("Name");
  Items->Append();  // a new row started: the pasted rows become new records

  EXPECT_NE(PasteError("b\tsecond\na\tduplicate\nc\tthird\n").find("UNIQUE constraint failed"), std::string::npos);
  EXPECT_EQ(Items->State(), dsBrowse);
  EXPECT_FALSE(Items->ControlsDisabled());
  EXPECT_EQ(Db.Query("SELECT group_concat(Code || '=' || Name, ' ') FROM (SELECT * FROM Items ORDER BY ID)"),
            "a=first b=second");

  const std::string Whole = "Code\tName\r\na\tfirst\r\nb\tsecond";
  EXPECT_EQ(Export(TDBGridGxExportAsText::StaticClass(), true), Whole);
  EXPECT_EQ(CopiedText(), Whole);
}

TEST_F(ImportRefusedWriteTest, ARecordOverwrittenWithoutARequiredValueKeepsItsValues) {
  MakeGrid({{"Qty", ftInteger}, {"Name", ftString}}, {{"1", "a"}, {"2", "b"}});
  Data->FieldByName("Qty")->SetRequired(true);

  // The empty cell clears the required field; moving on to the next record refuses it.
  EXPECT_EQ(PasteError("\tx\n5\ty\n"), "Field 'Qty' must have a value");
  EXPECT_EQ(Data->State(), dsBrowse);
  EXPECT_EQ(Records(), (std::vector<std::vector<std::string>>{{"1", "a"}, {"2", "b"}}));
  EXPECT_EQ(CopiedText(), "Qty\tName\r\n1\ta\r\n2\tb");
}

// The rows of a filtered query copied and pasted back while a new row is being inserted:
// their keys are taken, so the first pasted row is refused. The rows and the current
// record are as they were, wherever the new row was inserted.
TEST_F(ImportRefusedWriteTest, APasteRefusedOnAFilteredQueryLeavesItsRowsAsTheyWere) {
  TTempDatabase Db;
  Db.Exec("CREATE TABLE Items (ID INTEGER PRIMARY KEY, Name TEXT);"
          "INSERT INTO Items VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e'), (6, 'f');");
  for (int Row : {0, 1, 2}) {
    SCOPED_TRACE("row " + std::to_string(Row + 1));
    auto* Connection = new TADOConnection(Form.get());
    Connection->SetLoginPrompt(false);
    Connection->SetConnectionString(JetConnectionString(Db.Path));
    auto* Query = new TADOQuery(Form.get());
    Query->SetConnection(Connection);
    Query->SQL()->SetText("SELECT ID, Name FROM Items\nWHERE\n/*FILTER*/ 1=1\n");
    Query->Open();
    GridOn(Query);
    Grid->Columns()->AddColumn()->SetFieldName("ID");
    Grid->Columns()->AddColumn()->SetFieldName("Name");
    Grid->SetEditActions({geaCutGx, geaCopyGx, geaPasteGx, geaDeleteGx, geaSelectAllGx});
    Grid->STFilter()->SetVisible(true);
    Grid->ColumnByFieldName("ID")->STFilter()->SetFilterText("<4");
    Grid->ApplyFilterDefault();
    Form->Show();
    Grid->SetFocus();
    ASSERT_EQ(Query->RecordCount(), 3);
    Query->First();
    Query->MoveBy(Row);
    const std::vector<std::string> Before = ShownRows();

    std::vector<std::string> Errors;
    Application->SetOnException(TExceptionEvent([&](TObject*, const Exception& E) { Errors.push_back(E.Message()); }));
    auto Restore = AtScopeExit([] { Application->SetOnException(nullptr); });
    namespace hl = win::headless;
    hl::PressKeys(win::MOD_CONTROL, 'A');
    hl::PressKeys(win::MOD_CONTROL, 'C');
    hl::PressKey(win::VK_ESCAPE);
    hl::PressKey(win::VK_INSERT);
    ASSERT_EQ(Query->State(), dsInsert);
    hl::PressKeys(win::MOD_CONTROL, 'V');

    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("UNIQUE constraint failed"), std::string::npos) << Errors[0];
    EXPECT_EQ(Db.Query("SELECT count(*) FROM Items"), "6");
    EXPECT_EQ(Query->State(), dsBrowse);
    EXPECT_EQ(Query->RecordCount(), 3);
    EXPECT_EQ(Query->FieldByName("ID")->AsInteger(), Row + 1);
    EXPECT_EQ(ShownRows(), Before);
  }
}

}  // namespace
