#pragma once
// A table of a few thousand rows shown through a 30-row link, and the order the engine
// itself gives the rows of a sort, to compare a dataset's order with.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/data/ADODB.h"
#include "tests/platform/data/DataFixtures.h"
#include "tests/platform/data/SQLiteFixture.h"

constexpr int ShownRows = 3000;

// Table Big (ID 1..ShownRows, Name "row <i>", V: a value that repeats, NULL every seventh
// row, a text every eleventh; W: a text compared without case, in three spellings of two
// words), shown through a 30-row link; table Other in the same file for another program
// to write to.
struct TShown {
  TTestOwner T;
  TTempDatabase Db;
  TADOConnection* Conn = nullptr;
  TRecordingLink Link;

  TShown() {
    Db.Exec("CREATE TABLE Big (ID INTEGER PRIMARY KEY, Name TEXT(20), V, W TEXT COLLATE NOCASE);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(ShownRows) +
            ") INSERT INTO Big (ID, Name, V, W) SELECT i, 'row ' || i,"
            " CASE WHEN i % 7 = 0 THEN NULL WHEN i % 11 = 0 THEN 'text ' || (i % 5) ELSE i % 13 END,"
            " CASE i % 3 WHEN 0 THEN 'abc' WHEN 1 THEN 'ABC' ELSE 'Abd' END FROM n;"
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
  // The IDs of the rows meeting where, in the order the engine sorts them by sort (ties
  // by row id).
  std::vector<int> EngineOrder(const std::string& sort, const std::string& where = "1") {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Db.Path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT ID FROM Big WHERE " + where + " ORDER BY " + sort + ", ID").c_str(), -1, &st, nullptr);
    std::vector<int> ids;
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ids;
  }
};

inline int Id(TDataSet* ds) { return ds->FieldByName("ID")->AsInteger(); }
