#pragma once
// A connection to an SQLite file, shared by the engine families' connection components.
// Opening never creates a file: a missing file, a file that is not a database and a
// file that cannot be opened raise EDatabaseError naming the file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/DBTypes.h"
#include "platform/rtl/Variant.h"

struct sqlite3;
struct sqlite3_stmt;

class TSQLiteStatement {
public:
  TSQLiteStatement(sqlite3* db, const std::string& sql);
  ~TSQLiteStatement();
  TSQLiteStatement(const TSQLiteStatement&) = delete;
  TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

  void Reset();
  void Bind(int index, const Variant& v, TFieldType type);
  // As Bind, but a text or binary value is bound from hold, which receives it (reusing
  // its storage) and must stay unchanged until the statement is reset: the engine makes
  // no copy of its own.
  void BindHeld(int index, const Variant& v, TFieldType type, std::string& hold);
  void BindInt64(int index, std::int64_t v);
  // True while a row is available; raises EDatabaseError on failure.
  bool Step();
  int ColumnCount() const;
  std::string ColumnName(int i) const;
  std::string ColumnDeclType(int i) const;
  int ColumnStorage(int i) const;
  // How often the engine prepared the statement again (the schema changed under it).
  int Reprepares() const;
  std::int64_t ColumnInt64(int i) const;
  Variant Column(int i, TFieldType type) const;
  // A row's values into out[0..n), whose text storage is reused: out[k] from column
  // columns[k] as types[k]; a column of -1 is rowId, as an integer.
  void ReadRow(const int* columns, const TFieldType* types, std::size_t n, std::int64_t rowId, Variant* out) const;
  sqlite3_stmt* Handle() const { return FStmt; }

private:
  sqlite3* FDb;
  sqlite3_stmt* FStmt = nullptr;
};

// A column of a table as the engine declares it.
struct TSQLiteColumnInfo {
  std::string Name, Type;
  bool NotNull = false;
  bool NoDefault = true;  // no DEFAULT clause
  int Pk = 0;             // its place in the primary key from 1; 0 when not in it
};

class TSQLiteDatabase {
public:
  // Opens an existing file; readOnly opens it for reading only.
  TSQLiteDatabase(const std::string& path, bool readOnly);
  ~TSQLiteDatabase();
  sqlite3* Db() const { return FDb; }
  const std::string& Path() const { return FPath; }
  void Exec(const std::string& sql);
  std::string ErrorText() const;
  std::int64_t LastInsertRowId() const;
  // The rows the last INSERT, UPDATE or DELETE changed.
  int Changes() const;
  // The rows every INSERT, UPDATE and DELETE of this connection changed so far.
  std::int64_t TotalChanges() const;
  // Opened for reading only: asked for, or the file cannot be opened for writing.
  bool ReadOnly() const { return FReadOnly; }
  // Why nothing can be written to the file, found by a change that is undone at once (a
  // file opened for reading only, a directory where no journal can be made beside it);
  // empty when it can be written, or when the trial failed for another reason (a lock
  // another program holds).
  std::string WriteProblem();
  // The names of table's columns in their order; none when there is no such table.
  std::vector<std::string> TableColumns(const std::string& table);
  // table's columns in their order (none when there is no such table). They are read
  // again only when the schema changed since they were last read, which each call checks
  // against the file: another program may have changed it. The check also brings the
  // connection's own copy of the schema up to date, so that statements prepared after the
  // call see the tables as they are. Valid until the next call.
  const std::vector<TSQLiteColumnInfo>& TableInfo(const std::string& table);
  // A number that changes whenever the schema changes, as the last TableInfo found it.
  int SchemaGenerationSeen() const { return FGeneration; }

private:
  sqlite3* FDb = nullptr;
  std::string FPath;
  bool FReadOnly = false;
  // A number that changes whenever the schema changed, checked against the file.
  int SchemaGeneration();
  std::unique_ptr<TSQLiteStatement> FSchemaCheck;
  int FGeneration = -1;
  // What TableInfo read of each table, and in which generation of the schema.
  struct TTableInfo {
    int Generation = -1;
    std::vector<TSQLiteColumnInfo> Columns;
  };
  std::unordered_map<std::string, TTableInfo> FTableInfo;
};

// How long a connection waits for another connection's lock before it fails.
inline constexpr int SQLiteBusyTimeoutMs = 5000;
// Replaces how a connection waiting for a lock sleeps for ms milliseconds (tests pass one
// that takes no time); nullptr restores real sleeping.
void SetSQLiteBusySleep(std::function<void(int ms)> sleep);

// The field type of a declared column type ("BOOLEAN", "TEXT(50)", "MEMO", ...); size
// receives a declared size. Autoinc marks an INTEGER PRIMARY KEY or AUTOINCREMENT column.
TFieldType FieldTypeOfDecl(const std::string& decl, bool autoInc, int& size);
// Gives the text and memo columns of table whose declared type lacks text affinity (such
// as MEMO, where SQLite would store "007" as the number 7) the type TEXT, or VARCHAR(n)
// for a sized one, after copying the file to a backup beside it ("<file>.bak", or
// "<file>.bak2", ... when taken). Numbers the old type made of stored texts become texts
// ("007" stored as 7 reads "7" as before), and the table's indexes are built again, in
// the same transaction, without running the table's triggers. Generated columns keep
// their type. Nothing happens on a read-only connection or when every text column keeps
// text already. When the backup or the change fails, the file stays as it was, no backup
// is left, and Problem says why.
struct TTextAffinityChange {
  std::string Backup;   // the backup's path, empty when nothing changed
  std::string Problem;  // why the columns keep their types, empty when nothing failed
};
TTextAffinityChange GiveTextColumnsTextAffinity(TSQLiteDatabase& db, const std::string& table);
// A CREATE TABLE statement with those columns' types changed (generated columns left as
// they are), and the columns' names; no columns (and an empty statement) when none needs
// the change.
struct TTextAffinitySchema {
  std::string Sql;
  std::vector<std::string> Columns;
};
TTextAffinitySchema TextAffinitySchema(const std::string& CreateSql);
// Double-quoted SQL identifier.
std::string QuoteIdent(const std::string& name);
