// Rows of an import that could write none of their cells add no record, and the import
// names the rows it left out.
#include "tests/support/ImpExpFixture.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

class ImportSkippedRowsTest : public ImpExpTest {
protected:
  // The texts of the message boxes shown since the test began.
  std::vector<std::string> Notes() const {
    std::vector<std::string> Out;
    for (std::size_t I = Before; I < win::headless::MessageBoxes().size(); ++I)
      Out.push_back(win::headless::MessageBoxes()[I].Text);
    return Out;
  }
  const std::size_t Before = win::headless::MessageBoxes().size();
};

TEST_F(ImportSkippedRowsTest, ASemicolonFileGivenToTheTextImportAddsNoEmptyRowsToTheDatabase) {
  TTempDatabase Db;
  Db.Exec("CREATE TABLE Items (ID INTEGER PRIMARY KEY, Name TEXT, Qty INTEGER)");
  TADOTable* Items = SQLiteGrid(Db, "Items");
  // Each line is one cell, and it falls on the read-only counter column.
  const std::string File = ::testing::TempDir() + "/skipped-rows-" + std::to_string(getpid()) + ".txt";
  std::ofstream(File, std::ios::binary) << "apple;3\npear;5\nplum;1\nfig;2\nlime;4\nkiwi;6\n";
  TDBGridGxImportAsText Importer;
  Importer.SetGrid(Grid);
  Importer.ReadFromFile(File, false);
  std::remove(File.c_str());

  EXPECT_EQ(Db.Query("SELECT COUNT(*) FROM Items"), "0");
  EXPECT_EQ(Items->State(), dsBrowse);
  EXPECT_EQ(Notes(), std::vector<std::string>{"Rows 1-6 were not imported: none of their cells could be written."});
}

TEST_F(ImportSkippedRowsTest, OnlyTheRowsThatWroteACellBecomeRecordsInOrder) {
  struct Case {
    const char* Name;
    std::vector<Cells> Existing;
    int InsertAt;  // the record the user started inserting before; -1: none
    Table Expected;
  };
  const std::vector<Case> Cases{
      {"appended to an empty dataset", {}, -1, {{"<null>", "y", "z"}, {"<null>", "w", "<null>"}}},
      {"inserted before the current record",
       {{"1", "r1", "s1"}, {"2", "r2", "s2"}},
       1,
       {{"1", "r1", "s1"}, {"<null>", "y", "z"}, {"<null>", "w", "<null>"}, {"2", "r2", "s2"}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    MakeGrid({{"Id", ftString}, {"B", ftString}, {"C", ftString}}, C.Existing);
    Data->FieldByName("Id")->SetReadOnly(true);
    if (C.InsertAt >= 0) {
      GoTo(C.InsertAt);
      Data->Insert();
    }
    const std::size_t Shown = Notes().size();
    // Row 2 reaches only the read-only column; row 3 leaves it empty and fills B.
    Import(TDBGridGxImportAsText::StaticClass(), "x\ty\tz\nonly-id\n\tw\n");
    EXPECT_EQ(Records(), C.Expected);
    ASSERT_EQ(Notes().size(), Shown + 1);
    EXPECT_EQ(Notes().back(), "Row 2 was not imported: none of its cells could be written.");
  }
}

}  // namespace
