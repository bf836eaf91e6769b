// ADO-style classes over SQLite files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "platform/data/ADODB.h"
#include "tests/platform/data/AdoFixture.h"
#include "tests/support/FileModes.h"

namespace {

TEST(ADO, TheProgramsConnectionStringOpensTheSnippetTable) {
  TAdoFixture f;
  // A key the connection string lacks reads as an empty string.
  EXPECT_EQ(f.Conn->ConnectionValue("Data Source"), f.Db.Path);
  EXPECT_EQ(f.Conn->ConnectionValue("Extended Properties"), "");
  EXPECT_EQ(f.Conn->ConnectionValue("jet oledb:sfp"), "False");
  f.Conn->Open();
  f.Table->Open();
  EXPECT_EQ(f.Table->RecordCount(), 3);
  const struct {
    const char* Name;
    const char* Class;
  } fields[] = {{"ID", "TAutoIncField"},    {"shift", "TBooleanField"},    {"control", "TBooleanField"},
                {"alt", "TBooleanField"},   {"win", "TBooleanField"},      {"KeyIndex", "TIntegerField"},
                {"Content", "TMemoField"}};
  ASSERT_EQ(f.Table->FieldCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(f.Table->Fields()[i]->FieldName(), fields[i].Name);
    EXPECT_EQ(f.Table->Fields()[i]->ClassName(), fields[i].Class);
  }
  std::vector<std::string> rows;
  for (f.Table->First(); !f.Table->Eof(); f.Table->Next())
    rows.push_back(f.Table->FieldByName("ID")->AsString() + ":" + f.Table->FieldByName("control")->AsString() +
                   ":" + f.Table->FieldByName("KeyIndex")->AsString() + ":" +
                   f.Table->FieldByName("Content")->AsString());
  // Each row reads ID, control, KeyIndex and Content. Booleans read as True or False, and row 3
  // has an empty Content.
  EXPECT_EQ(rows, (std::vector<std::string>{"1:True:34:Hello", "2:True:0:你好", "3:False:76:"}));
  EXPECT_TRUE(f.Table->FieldByName("Content")->IsBlob());
  // A memo field shows the placeholder text, not its content.
  EXPECT_EQ(f.Table->FieldByName("Content")->DisplayText(), "(Memo)");
}

TEST(ADO, DeclaredColumnTypesGiveTheFieldClasses) {
  TAdoFixture f(false);
  // Jet type names choose the field class. TEXT(50) becomes a wide string of size 50, while TEXT
  // without a length becomes a memo.
  f.Db.Exec("CREATE TABLE T (a COUNTER, b YESNO, c TEXT(50), d MEMO, e FLOAT, f CURRENCY, g DATETIME, h BLOB,"
            " i SMALLINT, j BIGINT, k TEXT, l DATE)");
  f.Table->SetTableName("T");
  f.Table->Open();
  const char* classes[] = {"TAutoIncField",  "TBooleanField", "TWideStringField", "TMemoField",
                           "TFloatField",    "TCurrencyField", "TDateTimeField",  "TBlobField",
                           "TSmallintField", "TLargeintField", "TMemoField",      "TDateField"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.Table->Fields()[i]->ClassName(), classes[i]) << i;
  EXPECT_EQ(f.Table->FieldByName("c")->Size(), 50);
}

TEST(ADO, MissingAndForeignFilesFailAndCreateNothing) {
  TAdoFixture f(false);
  // Opening must fail with the path in the message and must leave no new file behind.
  std::string missing = f.Db.Dir + "/nothere.mdb";
  f.Conn->SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + missing);
  try {
    f.Table->Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find(missing), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(f.Conn->Connected());

  // A Jet file (or anything that is not SQLite) says so.
  std::string jet = f.Db.Dir + "/jet.mdb";
  {
    std::ofstream out(jet, std::ios::binary);
    // The length is given explicitly so that the embedded zero bytes are kept. The 20-byte header
    // plus 4096 bytes makes 4116, and the size check below shows the failed open did not touch the
    // file.
    std::string header("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    out << header << std::string(4096, 'x');
  }
  f.Conn->SetConnectionString(JetConnectionString(jet));
  try {
    f.Conn->Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("is not an SQLite database"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find(jet), std::string::npos);
  }
  EXPECT_EQ(std::filesystem::file_size(jet), 4116u);

  // Only the Jet provider opens here. A table with no connection fails as well.
  f.Conn->SetConnectionString("Provider=SQLOLEDB;Data Source=" + f.Db.Path);
  EXPECT_THROW(f.Conn->Open(), EDatabaseError);
  auto* orphan = new TADOTable(f.T.Owner.get());
  orphan->SetTableName("TSet");
  EXPECT_THROW(orphan->Open(), EDatabaseError);
}

TEST(ADO, MissingTableFails) {
  TAdoFixture f;
  f.Table->SetTableName("Nope");
  EXPECT_THROW(f.Table->Open(), EDatabaseError);
  EXPECT_FALSE(f.Table->Active());
}

TEST(ADO, PostsAndDeletesAreWrittenAtOnce) {
  TAdoFixture f;
  f.Table->Open();
  // Moves to ID 2. Post writes straight to the file, which a separate query confirms, with false
  // stored as 0.
  f.Table->Next();
  f.Table->Edit();
  f.Table->FieldByName("Content")->SetAsString("changed");
  f.Table->FieldByName("shift")->SetAsBoolean(false);
  f.Table->Post();
  EXPECT_EQ(f.Db.Query("SELECT Content FROM TSet WHERE ID = 2"), "changed");
  EXPECT_EQ(f.Db.Query("SELECT shift FROM TSet WHERE ID = 2"), "0");

  f.Table->Append();
  // After Post, the engine-given ID 4 is read back, and the new row is record 4.
  EXPECT_FALSE(f.Table->FieldByName("ID")->CanModify());  // the engine numbers rows
  f.Table->FieldByName("Content")->SetAsString("new row");
  f.Table->FieldByName("KeyIndex")->SetAsInteger(40);
  f.Table->Post();
  EXPECT_EQ(f.Table->FieldByName("ID")->AsInteger(), 4);
  EXPECT_EQ(f.Db.Query("SELECT Content FROM TSet WHERE ID = 4"), "new row");
  EXPECT_EQ(f.Table->RecNo(), 4);

  f.Table->First();
  // Deleting ID 1 leaves the cursor on the next row, ID 2. The 4 rows drop to 3.
  f.Table->Delete();
  EXPECT_EQ(f.Table->FieldByName("ID")->AsInteger(), 2);
  EXPECT_EQ(f.Db.Query("SELECT count(*) FROM TSet"), "3");
  EXPECT_EQ(f.Db.Query("SELECT count(*) FROM TSet WHERE ID = 1"), "0");
}

TEST(ADO, ALockedDatabaseFailsThePostAndKeepsTheEdit) {
  TAdoFixture f;
  f.Table->Open();
  f.Table->Edit();
  f.Table->FieldByName("Content")->SetAsString("mine");
  sqlite3* other = nullptr;
  sqlite3_open(f.Db.Path.c_str(), &other);
  // A second connection holds an exclusive lock, so the Post below cannot write.
  sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  TLockWaits waits;  // the lock is waited for in no time, and never comes
  EXPECT_THROW(f.Table->Post(), EDatabaseError);
  // The wait that failed covered the whole busy timeout. The edit survives with its value and
  // Modified flag, so the same Post succeeds once the lock is released.
  EXPECT_EQ(waits.Waited, SQLiteBusyTimeoutMs);
  EXPECT_EQ(f.Table->State(), dsEdit);
  EXPECT_EQ(f.Table->FieldByName("Content")->AsString(), "mine");
  EXPECT_TRUE(f.Table->Modified());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  f.Table->Post();
  EXPECT_EQ(f.Db.Query("SELECT Content FROM TSet WHERE ID = 1"), "mine");
}

TEST(ADO, AReadOnlyDatabaseIsNotModifiableAndSaysWhy) {
  enum { ReadMode, ReadOnlyFile, ReadOnlyDirectory, Writable };
  const struct {
    int How;
    const char* Problem;
    bool CanModify;
  } Cases[] = {
      {ReadMode, "the file is read-only", false},
      {ReadOnlyFile, "the file is read-only", false},
      // The file itself could be written, but no change can be made without a journal.
      {ReadOnlyDirectory, "no journal can be made in its directory", true},
      {Writable, "", true},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.How);
    TAdoFixture f;
    TFileModesHeld held;
    if (c.How == ReadMode) f.Conn->SetMode(cmRead);
    if (c.How == ReadOnlyFile) {
      ASSERT_EQ(chmod(f.Db.Path.c_str(), 0444), 0);
      ASSERT_FALSE(TFileModesHeld::CanWrite(f.Db.Path));
    }
    if (c.How == ReadOnlyDirectory) {
      ASSERT_EQ(chmod(f.Db.Dir.c_str(), 0555), 0);
      ASSERT_FALSE(TFileModesHeld::CanCreateIn(f.Db.Dir));
    }
    f.Table->Open();
    // The cases read as follows. In read mode or with a read-only file, modifying is refused up
    // front. With a read-only directory, the table still reports that it can modify, but a reason
    // is given.
    EXPECT_EQ(f.Conn->Database()->WriteProblem(), c.Problem);
    EXPECT_EQ(f.Table->CanModify(), c.CanModify);
    if (!c.CanModify) {
      // Nothing starts an edit that could only fail when it is posted.
      EXPECT_THROW(f.Table->Append(), EDatabaseError);
      EXPECT_THROW(f.Table->Edit(), EDatabaseError);
      EXPECT_EQ(f.Table->State(), dsBrowse);
    }
    // The trial changed nothing and left nothing beside the file.
    EXPECT_EQ(f.Table->RecordCount(), 3);
    // User_version 0 and the absence of a journal file show that opening wrote nothing.
    EXPECT_EQ(f.Db.Query("PRAGMA user_version"), "0");
    EXPECT_FALSE(std::filesystem::exists(f.Db.Path + "-journal"));
  }
}

TEST(ADO, SortIsWrittenWhileOpenAndKeepsTheRecord) {
  TAdoFixture f;
  f.Table->Open();
  f.Table->Last();  // ID 3, KeyIndex 76
  // KeyIndex 76, 34 and 0 sort IDs 3, 1 and 2 in that order. ID 3 stays current and becomes record
  // 1.
  f.Table->SetSort("KeyIndex DESC, ID");
  EXPECT_EQ(f.Table->FieldByName("ID")->AsInteger(), 3);
  EXPECT_EQ(f.Table->RecNo(), 1);
  std::vector<int> ids;
  for (f.Table->First(); !f.Table->Eof(); f.Table->Next()) ids.push_back(f.Table->FieldByName("ID")->AsInteger());
  EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));
  // A bad sort throws and keeps the previous sort.
  EXPECT_THROW(f.Table->SetSort("Nope"), EDatabaseError);
  EXPECT_EQ(f.Table->Sort(), "KeyIndex DESC, ID");
  // The loop above ended on ID 2, which is second again once the sort is cleared.
  f.Table->SetSort("");  // still on ID 2, now second again
  EXPECT_EQ(f.Table->FieldByName("ID")->AsInteger(), 2);
  EXPECT_EQ(f.Table->RecNo(), 2);
  // Only KeyIndex 34 and 76 pass the filter, so 2 records remain.
  f.Table->SetFilter("KeyIndex > 30");
  f.Table->SetFiltered(true);
  EXPECT_EQ(f.Table->RecordCount(), 2);
}

TEST(ADO, QueriesAndDataSets) {
  TAdoFixture f;
  auto* q = new TADOQuery(f.T.Owner.get());
  q->SetConnection(f.Conn);
  // KeyIndex above 10 matches IDs 1 and 3, and the descending order puts ID 3 first. A plain
  // select on one table can be edited, while a count cannot.
  q->SQL()->SetText("SELECT ID, Content FROM TSet WHERE KeyIndex > 10 ORDER BY ID DESC");
  q->Open();
  EXPECT_EQ(q->RecordCount(), 2);
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);
  EXPECT_TRUE(q->CanModify());
  q->Edit();
  q->FieldByName("Content")->SetAsString("via query");
  q->Post();
  EXPECT_EQ(f.Db.Query("SELECT Content FROM TSet WHERE ID = 3"), "via query");
  q->SQL()->SetText("SELECT count(*) AS n FROM TSet");
  // Changing the SQL text closes the query.
  EXPECT_FALSE(q->Active());
  q->Open();
  EXPECT_EQ(q->FieldByName("n")->AsInteger(), 3);
  EXPECT_FALSE(q->CanModify());
  EXPECT_THROW(q->Edit(), EDatabaseError);

  auto* d = new TADODataSet(f.T.Owner.get());
  d->SetConnection(f.Conn);
  d->SetCommandText("TSet");
  d->Open();
  EXPECT_EQ(d->RecordCount(), 3);
  // CommandText can be read as a published string property.
  EXPECT_EQ(GetStrProp(d, "CommandText"), "TSet");
  d->SetCommandText("SELECT * FROM TSet WHERE ID = 2");
  d->Open();
  EXPECT_EQ(d->RecordCount(), 1);
  q->SQL()->SetText("SELECT * FROM Nope");
  EXPECT_THROW(q->Open(), EDatabaseError);

  // Closing the connection closes its datasets.
  f.Table->Open();
  // Closing the connection deactivates the table and the dataset with it.
  f.Conn->Close();
  EXPECT_FALSE(d->Active());
  EXPECT_FALSE(f.Table->Active());
}

}  // namespace
