// A dataset between calls holds no read transaction on its file: another program can
// write while the rows are shown, whatever was read and however.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <vector>

#include "platform/data/ADODB.h"
#include "tests/platform/data/DataFixtures.h"
#include "tests/platform/data/SQLiteFixture.h"

namespace {

constexpr int Rows = 3000;

// Table Big (ID 1..Rows, Name "row <i>", V: a value that repeats, NULL every seventh row,
// a text every eleventh), shown through a 30-row link; table Other in the same file for
// another program to write to.
struct TShown {
  TTestOwner T;
  TTempDatabase Db;
  TADOConnection* Conn = nullptr;
  TRecordingLink Link;

  TShown() {
    Db.Exec("CREATE TABLE Big (ID INTEGER PRIMARY KEY, Name TEXT(20), V);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(Rows) +
            ") INSERT INTO Big (ID, Name, V) SELECT i, 'row ' || i,"
            " CASE WHEN i % 7 = 0 THEN NULL WHEN i % 11 = 0 THEN 'text ' || (i % 5) ELSE i % 13 END FROM n;"
            "CREATE TABLE Other (ID INTEGER PRIMARY KEY);"
            "INSERT INTO Other (ID) SELECT ID FROM Big WHERE ID <= 10;");
    Conn = new TADOConnection(T.Owner.get());
    Conn->SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Db.Path);
    Link.SetBufferCount(30);
  }
  TADOQuery* Query(const std::string& sql) {
    auto* q = new TADOQuery(T.Owner.get());
    q->SetConnection(Conn);
    q->SQL()->SetText(sql);
    Link.SetDataSource(MakeSource(T.Owner.get(), q));
    return q;
  }
  TADOTable* Table() {
    auto* t = new TADOTable(T.Owner.get());
    t->SetConnection(Conn);
    t->SetTableName("Big");
    Link.SetDataSource(MakeSource(T.Owner.get(), t));
    return t;
  }
  // Another program's write: the plain connection waits for no lock.
  bool OtherProgramDeletes(int id) {
    try {
      Db.Exec("DELETE FROM Other WHERE ID = " + std::to_string(id));
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  }
  // The IDs in the order the engine sorts the rows by sort (ties by row id).
  std::vector<int> EngineOrder(const std::string& sort) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Db.Path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT ID FROM Big ORDER BY " + sort + ", ID").c_str(), -1, &st, nullptr);
    std::vector<int> ids;
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ids;
  }
};

int Id(TDataSet* ds) { return ds->FieldByName("ID")->AsInteger(); }

TEST(ReadLocks, EveryKindOfDatasetLetsAnotherProgramWriteBetweenCalls) {
  struct TCase {
    const char* Name;
    std::function<TDataSet*(TShown&)> Make;
  };
  const TCase cases[] = {
      {"table", [](TShown& s) { return s.Table(); }},
      {"query", [](TShown& s) { return s.Query("SELECT ID, Name, V FROM Big"); }},
      {"sorted query",
       [](TShown& s) {
         auto* q = s.Query("SELECT ID, Name, V FROM Big");
         q->SetSort("V DESC");
         return q;
       }},
      {"query filtered by the engine",
       [](TShown& s) {
         auto* q = s.Query("SELECT ID, Name, V FROM Big");
         q->SetFilter("ID > 100");
         q->SetFiltered(true);
         return q;
       }},
      {"sorted and filtered query",
       [](TShown& s) {
         auto* q = s.Query("SELECT ID, Name, V FROM Big");
         q->SetSort("Name");
         q->SetFilter("ID > 100");
         q->SetFiltered(true);
         return q;
       }},
      {"query in its own order", [](TShown& s) { return s.Query("SELECT ID, Name FROM Big ORDER BY Name"); }},
      {"query without row ids",
       [](TShown& s) { return s.Query("SELECT b.ID, c.Name FROM Big b JOIN Big c ON c.ID = b.ID"); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TShown s;
    TDataSet* ds = c.Make(s);
    ds->Open();
    int deletes = 0;
    // Scrolled past the first rows read, moved back, and at the end; and after a pass
    // with the controls held.
    const std::vector<std::function<void()>> moves = {
        [&] { ds->MoveBy(1500); },
        [&] { ds->MoveBy(-700); },
        [&] {
          for (int i = 0; i < 100; ++i) ds->Next();
        },
        [&] { ds->Last(); },
        [&] {
          ds->DisableControls();
          for (ds->First(); !ds->Eof(); ds->Next()) {
          }
          ds->EnableControls();
        },
    };
    for (const auto& move : moves) {
      move();
      const int shown = Id(ds);
      EXPECT_TRUE(s.OtherProgramDeletes(++deletes)) << "after row " << shown;
      // The rows read on as before.
      ds->Prior();
      ds->Next();
      EXPECT_EQ(Id(ds), shown);
    }
  }
}

// Sorted rows read on from the sort values and row id of the last row read: every row
// comes once, in the engine's order, whatever the values (NULLs, repeats, texts among
// numbers) and the direction.
TEST(ReadLocks, SortedRowsReadOnInTheEnginesOrder) {
  for (const char* sort : {"V", "V DESC", "V DESC, Name", "Name DESC"}) {
    SCOPED_TRACE(sort);
    TShown s;
    auto* q = s.Query("SELECT ID, Name, V FROM Big");
    q->SetSort(sort);
    q->Open();
    std::vector<int> ids;
    for (; !q->Eof(); q->Next()) ids.push_back(Id(q));
    EXPECT_EQ(ids, s.EngineOrder(sort));
    EXPECT_TRUE(s.OtherProgramDeletes(1));
  }
}

}  // namespace
