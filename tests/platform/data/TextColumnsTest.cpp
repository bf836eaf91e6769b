// Text and memo fields read back exactly what was written, whatever the file declares:
// columns declared without text affinity (MEMO, NOTE, STRING(n), ...) are given it when a
// table opens for writing, after a backup of the file. A change that cannot be made
// safely leaves the file as it is, opens it all the same, and keeps no backup.
#include <gtest/gtest.h>

#include "tests/platform/data/AdoFixture.h"
#include "tests/support/FileModes.h"

namespace {

namespace fs = std::filesystem;

// What a text looks like stored: its storage class and its text.
std::string Stored(const TTempDatabase& Db, const std::string& Where, const char* Column = "Content") {
  return Db.Query(std::string("SELECT typeof(") + Column + ") || ':' || " + Column + " FROM TSet WHERE " + Where);
}

const char* const NumberLikeTexts[] = {"007", "0123456789", "1.50", "1e5", " 42", "-0", "9223372036854775808"};

TEST(TextColumnsTest, NumberLikeTextsAreStoredAndReadAsTheyWereTyped) {
  TAdoFixture F;
  F.Table->Open();
  for (const char* Text : NumberLikeTexts) {
    SCOPED_TRACE(Text);
    F.Table->Append();
    F.Table->FieldByName("Content")->SetAsString(Text);
    F.Table->Post();
    const std::string Id = F.Table->FieldByName("ID")->AsString();
    EXPECT_EQ(Stored(F.Db, "ID = " + Id), std::string("text:") + Text);
  }
  // Read again through a new opening, as the program reads its snippets.
  F.Table->Close();
  F.Table->Open();
  F.Table->Last();
  for (int I = static_cast<int>(std::size(NumberLikeTexts)) - 1; I >= 0; --I) {
    EXPECT_EQ(F.Table->FieldByName("Content")->AsString(), NumberLikeTexts[I]);
    F.Table->Prior();
  }
}

TEST(TextColumnsTest, AnOldFileKeepsItsRowsSchemaAndABackupOfItself) {
  TAdoFixture F(false);
  F.Db.Exec(
      "CREATE TABLE \"TSet\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, -- the row id\n"
      " [Key Name] STRING(20) NOT NULL DEFAULT 'x', /* sized */ \"KeyIndex\" INTEGER CHECK (KeyIndex >= 0),"
      " Note NOTE, \"Content\" MEMO COLLATE NOCASE, Plain TEXT, Flag BOOLEAN, Untyped,"
      " UNIQUE (\"Key Name\", KeyIndex));"
      "CREATE INDEX ByContent ON TSet (Content);"
      "INSERT INTO TSet ([Key Name], KeyIndex, Note, Content, Plain, Flag, Untyped)"
      " VALUES ('a', 1, 'n', '007', '007', 1, '007');");
  const std::string Before = F.Db.Query("SELECT sql FROM sqlite_master WHERE name = 'TSet'");
  F.Table->Open();

  // What the earlier schema already turned into a number reads as before, now as a text.
  EXPECT_EQ(F.Table->FieldByName("Content")->AsString(), "7");
  EXPECT_EQ(Stored(F.Db, "ID = 1"), "text:7");
  EXPECT_EQ(F.Table->FieldByName("Plain")->AsString(), "007");
  // The fields are what they were.
  EXPECT_EQ(F.Table->FieldByName("Content")->DataType(), ftMemo);
  EXPECT_EQ(F.Table->FieldByName("Key Name")->DataType(), ftWideString);
  EXPECT_EQ(F.Table->FieldByName("Key Name")->Size(), 20);
  EXPECT_EQ(F.Table->FieldByName("Flag")->DataType(), ftBoolean);

  // Only the types changed; names, constraints, comments and the rest stay.
  EXPECT_EQ(F.Db.Query("SELECT sql FROM sqlite_master WHERE name = 'TSet'"),
            "CREATE TABLE \"TSet\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, -- the row id\n"
            " [Key Name] VARCHAR(20) NOT NULL DEFAULT 'x', /* sized */ \"KeyIndex\" INTEGER CHECK (KeyIndex >= 0),"
            " Note TEXT, \"Content\" TEXT COLLATE NOCASE, Plain TEXT, Flag BOOLEAN, Untyped,"
            " UNIQUE (\"Key Name\", KeyIndex))");
  EXPECT_EQ(F.Db.Query("PRAGMA integrity_check"), "ok");

  // The backup holds the file as it was.
  const std::string Backup = F.Db.Path + ".bak";
  ASSERT_TRUE(fs::exists(Backup));
  TTempDatabase Old;
  Old.Path = Backup;
  EXPECT_EQ(Old.Query("SELECT sql FROM sqlite_master WHERE name = 'TSet'"), Before);
  EXPECT_EQ(Old.Query("SELECT typeof(Content) FROM TSet"), "integer");

  F.Table->Edit();
  F.Table->FieldByName("Content")->SetAsString("007");
  F.Table->FieldByName("Key Name")->SetAsString("0.50");
  F.Table->FieldByName("Note")->SetAsString("1");
  F.Table->Post();
  EXPECT_EQ(Stored(F.Db, "ID = 1"), "text:007");
  EXPECT_EQ(Stored(F.Db, "ID = 1", "[Key Name]"), "text:0.50");
  EXPECT_EQ(Stored(F.Db, "ID = 1", "Note"), "text:1");
  EXPECT_EQ(F.Db.Query("SELECT count(*) FROM TSet WHERE Content = '007'"), "1");

  // A second opening has nothing to change and makes no second backup.
  F.Table->Close();
  F.Table->Open();
  EXPECT_FALSE(fs::exists(F.Db.Path + ".bak2"));
}

TEST(TextColumnsTest, AReadOnlyOpeningChangesNothingAndATakenBackupNameIsKept) {
  {
    TAdoFixture F;
    F.Conn->SetMode(cmRead);
    F.Table->Open();
    EXPECT_EQ(F.Db.Query("SELECT type FROM pragma_table_info('TSet') WHERE name = 'Content'"), "MEMO");
    EXPECT_FALSE(fs::exists(F.Db.Path + ".bak"));
  }
  TAdoFixture F;
  F.Db.Exec("CREATE TABLE Other (x);");
  std::filesystem::copy_file(F.Db.Path, F.Db.Path + ".bak");
  F.Table->Open();
  EXPECT_EQ(F.Db.Query("SELECT type FROM pragma_table_info('TSet') WHERE name = 'Content'"), "TEXT");
  ASSERT_TRUE(fs::exists(F.Db.Path + ".bak2"));
  TTempDatabase Old;
  Old.Path = F.Db.Path + ".bak2";
  EXPECT_EQ(Old.Query("SELECT type FROM pragma_table_info('TSet') WHERE name = 'Content'"), "MEMO");
}

// The backups beside the file.
std::vector<std::string> Backups(const TTempDatabase& Db) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(Db.Dir))
    if (e.path().filename().string().rfind("data.mdb.bak", 0) == 0) out.push_back(e.path().filename().string());
  return out;
}

TEST(TextColumnsTest, IndexesOnTheColumnAreBuiltAgainAndTriggersDoNotRunForTheChange) {
  TAdoFixture F(false);
  F.Db.Exec(
      "CREATE TABLE TSet (ID INTEGER PRIMARY KEY AUTOINCREMENT, KeyIndex INTEGER, Content MEMO);"
      // Texts the old type kept as texts compare otherwise under the new one ("12 apples"
      // stood after 5 as a text beside a number, and stands before "5" among texts).
      "INSERT INTO TSet (KeyIndex, Content) VALUES (1, '10'), (2, '3'), (3, 'abc'), (4, '7'), (5, NULL), (6, 2.5),"
      " (7, '12 apples'), (8, '(c)');"
      "CREATE INDEX ex ON TSet (Content > 5);"
      "CREATE INDEX px ON TSet (KeyIndex) WHERE Content > 5;"
      "CREATE TABLE Log (what);"
      "CREATE TRIGGER logged AFTER UPDATE ON TSet BEGIN INSERT INTO Log VALUES (old.Content); END;");
  ASSERT_EQ(F.Db.Query("PRAGMA integrity_check"), "ok");
  F.Table->Open();
  EXPECT_EQ(F.Table->SchemaNotice(), "");
  EXPECT_EQ(F.Db.Query("SELECT type FROM pragma_table_info('TSet') WHERE name = 'Content'"), "TEXT");
  EXPECT_EQ(F.Db.Query("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(F.Db.Query("SELECT count(*) FROM Log"), "0");
  // Each index answers as the table does.
  auto keys = [&](const char* How) {
    return F.Db.Query(std::string("SELECT group_concat(KeyIndex) FROM (SELECT KeyIndex FROM TSet ") + How +
                      " WHERE Content > 5 ORDER BY KeyIndex)");
  };
  EXPECT_EQ(keys("INDEXED BY px"), keys("NOT INDEXED"));
  EXPECT_EQ(keys("INDEXED BY ex"), keys("NOT INDEXED"));
  EXPECT_EQ(keys("NOT INDEXED"), "3,4");

  // Edits run the triggers again and keep the indexes whole.
  F.Table->First();
  F.Table->Edit();
  F.Table->FieldByName("Content")->SetAsString("9");
  F.Table->Post();
  EXPECT_EQ(F.Db.Query("SELECT count(*) FROM Log"), "1");
  EXPECT_EQ(F.Db.Query("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(keys("INDEXED BY px"), "1,3,4");
}

TEST(TextColumnsTest, AChangeThatCannotBeMadeLeavesTheFileAsItWasAndOpensIt) {
  const struct {
    const char* Name;
    const char* Extra;  // more of the old file
    bool ReadOnlyDirectory;
    const char* Cause;
  } Cases[] = {
      {"no backup can be made", "", true, "Cannot back up '"},
      // 10 and 3 stay apart as numbers, not as texts ("10" < "5").
      {"the new type breaks a unique index", "CREATE UNIQUE INDEX ux ON TSet (Content > 5);", false,
       "UNIQUE constraint failed"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TAdoFixture F(false);
    F.Db.Exec(std::string("CREATE TABLE TSet (ID INTEGER PRIMARY KEY AUTOINCREMENT, KeyIndex INTEGER, Content MEMO);"
                          "INSERT INTO TSet (KeyIndex, Content) VALUES (1, '10'), (2, '3');") +
              Case.Extra);
    const std::string Schema = F.Db.Query("SELECT group_concat(sql, ';') FROM sqlite_master");
    TFileModesHeld Held;
    if (Case.ReadOnlyDirectory) {
      ASSERT_EQ(chmod(F.Db.Dir.c_str(), 0555), 0);
      ASSERT_FALSE(TFileModesHeld::CanCreateIn(F.Db.Dir));
    }
    // Every opening tries again, and none leaves a copy behind.
    for (int Opening = 0; Opening < 3; ++Opening) {
      SCOPED_TRACE(Opening);
      F.Table->Open();
      EXPECT_EQ(F.Table->SchemaNotice().rfind("The text columns of table 'TSet' in '" + F.Db.Path +
                                                  "' keep their declared types: " + Case.Cause,
                                              0),
                0u)
          << F.Table->SchemaNotice();
      EXPECT_EQ(F.Table->RecordCount(), 2);
      EXPECT_EQ(F.Table->FieldByName("Content")->AsString(), "10");
      F.Table->Close();
      F.Conn->Close();
    }
    EXPECT_EQ(Backups(F.Db), std::vector<std::string>{});
    EXPECT_EQ(F.Db.Query("SELECT group_concat(sql, ';') FROM sqlite_master"), Schema);
    EXPECT_EQ(F.Db.Query("SELECT group_concat(typeof(Content)) FROM TSet"), "integer,integer");
    EXPECT_EQ(F.Db.Query("PRAGMA integrity_check"), "ok");
  }
}

TEST(TextColumnsTest, GeneratedColumnsKeepTheirTypeAndNoSecondBackupIsMade) {
  TAdoFixture F(false);
  F.Db.Exec(
      "CREATE TABLE TSet (ID INTEGER PRIMARY KEY AUTOINCREMENT, KeyIndex INTEGER, Content MEMO,"
      " Shown MEMO AS (Content || '!'), Twice MEMO GENERATED ALWAYS AS (KeyIndex * 2) STORED);"
      "INSERT INTO TSet (KeyIndex, Content) VALUES (4, '007');");
  for (int Opening = 0; Opening < 3; ++Opening) {
    SCOPED_TRACE(Opening);
    F.Table->Open();
    EXPECT_EQ(F.Table->SchemaNotice(), "");
    EXPECT_EQ(F.Table->FieldByName("Content")->AsString(), "7");
    F.Table->Close();
    F.Conn->Close();
  }
  EXPECT_EQ(F.Db.Query("SELECT group_concat(name || ' ' || type) FROM pragma_table_xinfo('TSet')"),
            "ID INTEGER,KeyIndex INTEGER,Content TEXT,Shown MEMO,Twice MEMO");
  EXPECT_EQ(Backups(F.Db), std::vector<std::string>{"data.mdb.bak"});
  EXPECT_EQ(F.Db.Query("SELECT Shown || ' ' || Twice FROM TSet"), "7! 8");
  EXPECT_EQ(F.Db.Query("PRAGMA integrity_check"), "ok");
}

}  // namespace
