// A table's columns changed by another program between two opens on one connection: the
// reopened dataset shows them as they are now, the same as a fresh connection does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/ADODB.h"
#include "platform/data/Field.h"
#include "tests/platform/data/AdoFixture.h"
#include "tests/platform/data/DataSetRows.h"

namespace {

struct TSchemaCase {
  const char* Sql;  // "" for the table itself
  const char* Change;
  const char* Seen;  // a field that shows the change
  const char* Gone;  // a field that must be gone, "" for none
};

TEST(SchemaChange, AnotherConnectionsChangeIsSeenOnReopen) {
  const TSchemaCase cases[] = {
      // An added column: in the statement's columns and in the table's.
      {"SELECT * FROM TSet", "ALTER TABLE TSet ADD COLUMN Extra TEXT DEFAULT 'more'", "Extra", ""},
      {"", "ALTER TABLE TSet ADD COLUMN Extra TEXT DEFAULT 'more'", "Extra", ""},
      // The table made again: the row id column is another one and a column is gone.
      {"SELECT * FROM TSet",
       "CREATE TABLE T2 (\"Key\" INTEGER PRIMARY KEY, \"ID\" INTEGER, \"Content\" MEMO);"
       "INSERT INTO T2 (\"Key\", ID, Content) SELECT ID + 10, ID, Content FROM TSet;"
       "DROP TABLE TSet; ALTER TABLE T2 RENAME TO TSet",
       "Key", "shift"},
      {"",
       "CREATE TABLE T2 (\"Key\" INTEGER PRIMARY KEY, \"ID\" INTEGER, \"Content\" MEMO);"
       "INSERT INTO T2 (\"Key\", ID, Content) SELECT ID + 10, ID, Content FROM TSet;"
       "DROP TABLE TSet; ALTER TABLE T2 RENAME TO TSet",
       "Key", "shift"},
  };
  for (const TSchemaCase& c : cases) {
    SCOPED_TRACE(std::string(c.Sql) + " / " + c.Change);
    TAdoFixture f;
    TCustomADODataSet* ds = f.Table;
    if (*c.Sql) {
      auto* q = new TADOQuery(f.T.Owner.get());
      q->SetConnection(f.Conn);
      q->SQL()->SetText(c.Sql);
      ds = q;
    }
    // Opened twice first, so that whatever the connection keeps of the table is kept.
    ds->Open();
    ds->Close();
    ds->Open();
    EXPECT_EQ(ds->FindField(c.Seen), nullptr);
    ds->Close();
    f.Db.Exec(c.Change);
    ds->Open();
    EXPECT_NE(ds->FindField(c.Seen), nullptr);
    if (*c.Gone) {
      EXPECT_EQ(ds->FindField(c.Gone), nullptr);
    }
    EXPECT_EQ(Rows(ds), FreshRows(f.Db.Path, c.Sql, *c.Sql ? "" : "TSet"));
    // The rows are still written back where they came from.
    ds->Last();
    ds->Edit();
    ds->FieldByName("Content")->SetAsString("changed");
    ds->Post();
    EXPECT_EQ(f.Db.Query("SELECT Content FROM TSet ORDER BY rowid DESC LIMIT 1"), "changed");
    EXPECT_EQ(f.Db.Query("SELECT count(*) FROM TSet WHERE Content = 'changed'"), "1");
  }
}

}  // namespace

namespace {

std::string Names(TSQLiteDatabase& db, const std::string& table) {
  std::string out;
  for (const TSQLiteColumnInfo& c : db.TableInfo(table)) out += c.Name + ":" + c.Type + (c.Pk ? "+pk" : "") + " ";
  return out;
}

TEST(SchemaChange, TableColumnsFollowEveryChange) {
  TTempDatabase file;
  file.Exec("CREATE TABLE A (ID INTEGER PRIMARY KEY, Name TEXT(20))");
  TSQLiteDatabase db(file.Path, false);
  EXPECT_EQ(Names(db, "A"), "ID:INTEGER+pk Name:TEXT(20) ");
  EXPECT_EQ(Names(db, "B"), "");
  // Another connection's changes, this connection's own, and a temporary table that
  // stands before the file's.
  file.Exec("ALTER TABLE A ADD COLUMN Extra MEMO; CREATE TABLE B (X)");
  EXPECT_EQ(Names(db, "A"), "ID:INTEGER+pk Name:TEXT(20) Extra:MEMO ");
  EXPECT_EQ(Names(db, "B"), "X: ");
  db.Exec("ALTER TABLE A RENAME COLUMN Name TO Title");
  EXPECT_EQ(Names(db, "A"), "ID:INTEGER+pk Title:TEXT(20) Extra:MEMO ");
  db.Exec("CREATE TEMP TABLE A (Only INTEGER)");
  EXPECT_EQ(Names(db, "A"), "Only:INTEGER ");
  db.Exec("DROP TABLE temp.A; DROP TABLE B");
  EXPECT_EQ(Names(db, "A"), "ID:INTEGER+pk Title:TEXT(20) Extra:MEMO ");
  EXPECT_EQ(Names(db, "B"), "");
}

}  // namespace
