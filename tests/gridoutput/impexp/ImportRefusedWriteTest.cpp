// A record the dataset refuses to store during an import is cancelled before the error
// reaches the caller: the dataset browses again, and exports and copies work after it.
#include "platform/controls/Clipbrd.h"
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

}  // namespace
