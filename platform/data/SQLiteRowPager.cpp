// TSQLiteRowPager: a bounded window over a statement's rows.
#include "platform/data/SQLiteRowPager.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

constexpr std::int64_t WindowSize = 1024;
constexpr std::int64_t FirstWindow = 32;

std::string TrimStatement(const std::string& sql) {
  std::size_t end = sql.size();
  while (end > 0 && (std::isspace(static_cast<unsigned char>(sql[end - 1])) || sql[end - 1] == ';')) --end;
  return sql.substr(0, end);
}

// The statement as a sub-query ("-- comments" at its end close with the line).
std::string Wrapped(const std::string& sql) { return "SELECT * FROM (\n" + sql + "\n)"; }

// The rows after the sort values ?1..?n of the columns names (the last the row id, which
// no two rows share): a row comes after those whose values come before its own in the
// order the engine sorts them, NULL first (last when descending).
std::string AfterSortCondition(const std::vector<std::string>& names, const std::vector<bool>& desc) {
  std::string cond;
  for (std::size_t k = names.size(); k-- > 0;) {
    const std::string& c = names[k];
    const std::string v = "?" + std::to_string(k + 1);
    const std::string later = desc[k] ? "(" + c + " < " + v + " OR (" + c + " IS NULL AND " + v + " IS NOT NULL))"
                                      : "(" + c + " > " + v + " OR (" + v + " IS NULL AND " + c + " IS NOT NULL))";
    cond = cond.empty() ? later : "(" + later + " OR (" + c + " IS " + v + " AND " + cond + "))";
  }
  return cond;
}

}  // namespace

void TSQLiteRowPager::TValueFree::operator()(sqlite3_value* v) const { sqlite3_value_free(v); }

TSQLiteRowPager::TSQLiteRowPager(sqlite3* db, const std::string& sql, std::vector<int> columns,
                                 std::vector<TFieldType> types, int rowIdColumn,
                                 const std::vector<TSortColumn>& order, const std::string& keyName,
                                 const std::string& where)
    : FDb(db), FSql(TrimStatement(sql)), FColumns(std::move(columns)), FTypes(std::move(types)),
      FRowIdColumn(rowIdColumn), FWindow(FirstWindow) {
  if (!where.empty()) FSql = Wrapped(FSql) + " WHERE " + where;
  FCountSql = FSql;
  // A value that is the row id as an integer is taken from the row id read anyway.
  for (std::size_t k = 0; k < FColumns.size(); ++k)
    if (FColumns[k] == rowIdColumn && (FTypes[k] == ftInteger || FTypes[k] == ftAutoInc)) FColumns[k] = -1;
  if (!keyName.empty() && order.empty() && rowIdColumn >= 0) {
    try {
      const std::string limit = " LIMIT " + std::to_string(WindowSize);
      FAfterKey = std::make_unique<TSQLiteStatement>(
          db, Wrapped(FSql) + " WHERE " + keyName + " > ? ORDER BY " + keyName + limit);
      FBeforeKeySql = Wrapped(FSql) + " WHERE " + keyName + " < ? ORDER BY " + keyName + " DESC" + limit;
      FSql = Wrapped(FSql) + " ORDER BY " + keyName;
    } catch (const EDatabaseError&) {
      FAfterKey.reset();
    }
  }
  if (!order.empty()) {
    std::string orderBy;
    for (const TSortColumn& c : order)
      orderBy += (orderBy.empty() ? "" : ", ") + std::to_string(c.Column + 1) + (c.Desc ? " DESC" : "");
    const std::string unsorted = FSql;
    FSql = Wrapped(FSql) + " ORDER BY " + orderBy;
    FFirstRows = std::make_unique<TSQLiteStatement>(db, FSql + " LIMIT ?1");
    // Ending in the row id, the rows after a row are those after its sort values and row
    // id: read with the columns named, since the statement's own names may repeat.
    // The same order turned around (every column the other way, NULLs with it) reads the
    // rows from the end: the last rows, and those before a row.
    if (rowIdColumn >= 0 && order.back().Column == rowIdColumn && !order.back().Desc) {
      std::string names, sorted, reversed;
      std::vector<std::string> keys;
      std::vector<bool> desc, back;
      for (int k = 0; k < FFirstRows->ColumnCount(); ++k) names += (k ? ", c" : "c") + std::to_string(k);
      for (const TSortColumn& c : order) {
        keys.push_back("c" + std::to_string(c.Column));
        desc.push_back(c.Desc);
        back.push_back(!c.Desc);
        sorted += (sorted.empty() ? "" : ", ") + keys.back() + (c.Desc ? " DESC" : "");
        reversed += (reversed.empty() ? "" : ", ") + keys.back() + (c.Desc ? "" : " DESC");
        FSortColumns.push_back(c.Column);
      }
      const std::string rows = "WITH vantrel_rows(" + names + ") AS (\n" + unsorted + "\n) SELECT * FROM vantrel_rows";
      const std::string limit = " LIMIT ?" + std::to_string(keys.size() + 1);
      FAfterSortSql = rows + " WHERE " + AfterSortCondition(keys, desc) + " ORDER BY " + sorted + limit;
      FBeforeSortSql = rows + " WHERE " + AfterSortCondition(keys, back) + " ORDER BY " + reversed + limit;
      FLastRowsSql = rows + " ORDER BY " + reversed + " LIMIT ?1";
    }
  }
  // The statement that reads the first rows is prepared now, so that a statement the engine
  // refuses fails here; the others when first needed.
  if (!FAfterKey && !FFirstRows) FPlain = std::make_unique<TSQLiteStatement>(db, FSql);
}

TSQLiteStatement& TSQLiteRowPager::Plain() {
  if (!FPlain) FPlain = std::make_unique<TSQLiteStatement>(FDb, FSql);
  return *FPlain;
}

TSQLiteStatement* TSQLiteRowPager::FromOffset() {
  if (!FFromOffsetTried) {
    FFromOffsetTried = true;
    try {
      FFromOffset = std::make_unique<TSQLiteStatement>(FDb, Wrapped(FSql) + " LIMIT -1 OFFSET ?");
    } catch (const EDatabaseError&) {
      FFromOffset.reset();
    }
  }
  return FFromOffset.get();
}

TSQLiteStatement& TSQLiteRowPager::BeforeKey() {
  if (!FBeforeKey) FBeforeKey = std::make_unique<TSQLiteStatement>(FDb, FBeforeKeySql);
  return *FBeforeKey;
}

TSQLiteRowPager::~TSQLiteRowPager() = default;

void TSQLiteRowPager::Release() {
  if (FStatement) FStatement->Reset();
  FStatement = nullptr;
  FNext = 0;
}

void TSQLiteRowPager::Reset() {
  Release();
  FLastSort.Pos = FFirstSort.Pos = -1;
  FLastFound = -1;
  FIndex.clear();
  FCount = -1;
  FHeld = 0;
  FFirst = 0;
  FWindow = FirstWindow;
}

void TSQLiteRowPager::SizeFirstWindow(std::int64_t rows) {
  if (FHeld == 0 && !FStatement && FCount < 0) FWindow = std::clamp<std::int64_t>(rows, 1, WindowSize);
}

std::int64_t TSQLiteRowPager::NextWindow() {
  const std::int64_t want = FWindow;
  FWindow = std::min(WindowSize, FWindow * 4);
  return want;
}

bool TSQLiteRowPager::StepReader() {
  if (!FStatement) return false;
  if (FStatement->Step()) return true;
  // At the end: the statement lets go of the file, and the number of rows is known.
  FCount = FNext;
  Release();
  return false;
}

bool TSQLiteRowPager::SeekTo(std::int64_t pos) {
  if (FCount >= 0 && pos >= FCount) return false;
  if (!FStatement || FNext > pos) {
    Release();
    if (pos > 0 && FromOffset()) {
      FStatement = FromOffset();
      FStatement->BindInt64(1, pos);
      FNext = pos;
    } else {
      FStatement = &Plain();
    }
  }
  while (FNext < pos) {
    if (!StepReader()) return false;
    ++FNext;
  }
  return true;
}

void TSQLiteRowPager::ReadInto(std::size_t slot, const TSQLiteStatement& st) {
  if (FRows.size() <= slot) {
    FRows.resize(slot + 1);
    FRowIds.resize(slot + 1);
    FTaken.resize(slot + 1);
  }
  std::vector<Variant>& row = FRows[slot];
  const std::size_t n = FTypes.size();
  if (row.size() != n) row.resize(n);
  const std::int64_t rowId = FRowIdColumn >= 0 ? st.ColumnInt64(FRowIdColumn) : -1;
  st.ReadRow(FColumns.data(), FTypes.data(), n, rowId, row.data());
  FRowIds[slot] = rowId;
  FTaken[slot] = 0;
}

void TSQLiteRowPager::Fill(std::int64_t first, std::int64_t want) {
  FHeld = 0;
  FFirst = first;
  FFirstSort.Pos = -1;
  if (first == 0 && FFirstRows) {
    // The first rows in order: the engine sorts keeping only those.
    Release();
    FFirstRows->Reset();
    FFirstRows->BindInt64(1, want);
    auto reset = AtScopeExit([&] { FFirstRows->Reset(); });
    while (static_cast<std::int64_t>(FHeld) < want && FFirstRows->Step()) {
      ReadInto(FHeld, *FFirstRows);
      if (FHeld++ == 0) KeepFirstSortValues(*FFirstRows);
    }
    if (static_cast<std::int64_t>(FHeld) < want) FCount = static_cast<std::int64_t>(FHeld);
    else KeepSortValues(FLastSort, *FFirstRows, want - 1);
    return;
  }
  // The statement is let go after the window (and on a failure), but in a pass.
  auto release = AtScopeExit([&] {
    if (FAfterKey || !FKeepRunning) Release();
  });
  if (!SeekTo(first)) return;
  while (static_cast<std::int64_t>(FHeld) < want && StepReader()) {
    ReadInto(FHeld, *FStatement);
    if (FHeld == 0) KeepFirstSortValues(*FStatement);
    ++FHeld;
    ++FNext;
  }
  if (FStatement && FHeld > 0) KeepSortValues(FLastSort, *FStatement, FNext - 1);
}

void TSQLiteRowPager::KeepSortValues(TSortMark& mark, const TSQLiteStatement& st, std::int64_t pos) {
  if (FAfterSortSql.empty()) return;
  mark.Pos = -1;
  mark.Values.clear();
  for (int column : FSortColumns) {
    sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(st.Handle(), column));
    if (!v) return;  // out of memory: the next window starts at an offset
    mark.Values.emplace_back(v);
  }
  mark.Pos = pos;
}

void TSQLiteRowPager::KeepFirstSortValues(const TSQLiteStatement& st) { KeepSortValues(FFirstSort, st, FFirst); }

bool TSQLiteRowPager::PrepareSorted(std::string& sql, std::unique_ptr<TSQLiteStatement>& st) {
  if (st) return true;
  if (sql.empty()) return false;
  try {
    st = std::make_unique<TSQLiteStatement>(FDb, sql);
    return true;
  } catch (const EDatabaseError&) {
    // Not a statement the engine takes as a sub-query: windows start at an offset.
    sql.clear();
    return false;
  }
}

void TSQLiteRowPager::BindSortMark(TSQLiteStatement& st, const TSortMark& from, std::int64_t rows) {
  st.Reset();
  int n = 1;
  for (const auto& v : from.Values) sqlite3_bind_value(st.Handle(), n++, v.get());
  st.BindInt64(n, rows);
}

bool TSQLiteRowPager::FillAfterSort(std::int64_t first, const TSortMark& from) {
  if (!PrepareSorted(FAfterSortSql, FAfterSort)) {
    FLastSort.Pos = FFirstSort.Pos = -1;
    return false;
  }
  // Each window sorts the rows again: it is as large as a window gets.
  const std::int64_t want = WindowSize;
  TSQLiteStatement& st = *FAfterSort;
  auto reset = AtScopeExit([&] { st.Reset(); });
  BindSortMark(st, from, want);
  FFirst = first;
  FHeld = 0;
  FFirstSort.Pos = -1;
  while (static_cast<std::int64_t>(FHeld) < want && st.Step()) {
    ReadInto(FHeld, st);
    if (FHeld++ == 0) KeepFirstSortValues(st);
  }
  if (static_cast<std::int64_t>(FHeld) < want) FCount = first + static_cast<std::int64_t>(FHeld);
  else KeepSortValues(FLastSort, st, first + want - 1);
  return true;
}

std::size_t TSQLiteRowPager::ReadReversed(TSQLiteStatement& st, std::int64_t want, std::int64_t last) {
  FHeld = 0;
  FLastSort.Pos = FFirstSort.Pos = -1;
  std::size_t got = 0;
  while (static_cast<std::int64_t>(got) < want && st.Step()) {
    ReadInto(got, st);
    if (got++ == 0) KeepSortValues(FLastSort, st, last);
  }
  // Fewer rows than asked for: they go back to the first row.
  FFirst = static_cast<std::int64_t>(got) < want ? 0 : last + 1 - static_cast<std::int64_t>(got);
  if (FLastSort.Pos >= 0) FLastSort.Pos = FFirst + static_cast<std::int64_t>(got) - 1;
  if (static_cast<std::int64_t>(got) == want) KeepSortValues(FFirstSort, st, FFirst);
  TurnAround(got);
  FHeld = got;
  return got;
}

bool TSQLiteRowPager::FillBeforeSort(std::int64_t last, const TSortMark& from) {
  if (!PrepareSorted(FBeforeSortSql, FBeforeSort)) return false;
  TSQLiteStatement& st = *FBeforeSort;
  auto reset = AtScopeExit([&] { st.Reset(); });
  BindSortMark(st, from, WindowSize);
  ReadReversed(st, WindowSize, last);
  return true;
}

bool TSQLiteRowPager::FillLastRows() {
  if (!PrepareSorted(FLastRowsSql, FLastRows)) return false;
  TSQLiteStatement& st = *FLastRows;
  auto reset = AtScopeExit([&] { st.Reset(); });
  st.Reset();
  st.BindInt64(1, WindowSize);
  if (static_cast<std::int64_t>(ReadReversed(st, WindowSize, FCount - 1)) < WindowSize)
    FCount = static_cast<std::int64_t>(FHeld);
  return true;
}

void TSQLiteRowPager::TurnAround(std::size_t n) {
  for (std::size_t a = 0, b = n ? n - 1 : 0; a < b; ++a, --b) {
    FRows[a].swap(FRows[b]);
    std::swap(FRowIds[a], FRowIds[b]);
    std::swap(FTaken[a], FTaken[b]);
  }
}

std::size_t TSQLiteRowPager::ReadFromKey(TSQLiteStatement& st, std::int64_t key, std::int64_t want) {
  st.Reset();
  st.BindInt64(1, key);
  std::size_t got = 0;
  while (static_cast<std::int64_t>(got) < want && st.Step()) ReadInto(got++, st);
  st.Reset();
  return got;
}

void TSQLiteRowPager::FillAfterKey(std::int64_t first, std::int64_t key) {
  const std::int64_t want = NextWindow();
  const std::size_t got = ReadFromKey(*FAfterKey, key, want);
  FFirst = first;
  FHeld = got;
  if (static_cast<std::int64_t>(got) < want) FCount = first + static_cast<std::int64_t>(got);
}

void TSQLiteRowPager::FillBeforeKey(std::int64_t last, std::int64_t key) {
  const std::size_t got = ReadFromKey(BeforeKey(), key, WindowSize);
  // Read backwards: turn the rows around.
  TurnAround(got);
  FFirst = std::max<std::int64_t>(0, last + 1 - static_cast<std::int64_t>(got));
  FHeld = got;
}

bool TSQLiteRowPager::Read(std::int64_t pos) {
  if (pos < 0) return false;
  const bool held = Holds(pos);
  if (!held && FCount >= 0 && pos >= FCount) return false;
  if (FAfterKey) {
    // Next to the window, or in it, the rows are found by key.
    if (held) FillAfterKey(pos, FRowIds[Slot(pos)] - 1);
    else if (pos == 0) FillAfterKey(0, std::numeric_limits<std::int64_t>::min());
    else if (FHeld > 0 && pos == FFirst + static_cast<std::int64_t>(FHeld)) FillAfterKey(pos, FRowIds[FHeld - 1]);
    else if (FHeld > 0 && pos == FFirst - 1) FillBeforeKey(pos, FRowIds[0]);
    else if (pos < FFirst) Fill(std::max<std::int64_t>(0, pos - WindowSize + 1), WindowSize);
    else Fill(pos, NextWindow());
    return Holds(pos);
  }
  if (held) {
    // A row handed over is read again. Sorted rows are read after the window's first row
    // or before its last, by their sort values.
    const std::int64_t end = FFirst + static_cast<std::int64_t>(FHeld) - 1;
    if (pos > FFirst && FFirstSort.Pos == FFirst && FillAfterSort(FFirst + 1, FFirstSort)) return Holds(pos);
    if (pos < end && FLastSort.Pos == end && FillBeforeSort(end - 1, FLastSort)) return Holds(pos);
    Fill(pos, NextWindow());
    return Holds(pos);
  }
  // Going back, and at the last row, the window ends at pos, so that walking on backwards
  // finds its rows without reading the statement again. Sorted rows are read in the
  // reversed order there: the last ones, or those before the window's first row.
  const bool last = FCount >= 0 && pos == FCount - 1;
  if (last && FillLastRows()) return Holds(pos);
  if (FHeld > 0 && pos == FFirst - 1 && FFirstSort.Pos == FFirst && FillBeforeSort(pos, FFirstSort))
    return Holds(pos);
  if ((FHeld > 0 && pos < FFirst) || last) {
    Fill(std::max<std::int64_t>(0, pos - WindowSize + 1), WindowSize);
    return Holds(pos);
  }
  // Reading on, the rows after the last one read (a pass reads on with one statement).
  const bool readOn = !FKeepRunning && FLastSort.Pos >= 0 && pos == FLastSort.Pos + 1;
  if (!readOn || !FillAfterSort(pos, FLastSort)) Fill(pos, NextWindow());
  return Holds(pos);
}

std::int64_t TSQLiteRowPager::Count() {
  if (FCount >= 0) return FCount;
  try {
    TSQLiteStatement st(FDb, "SELECT count(*) FROM (\n" + FCountSql + "\n)");
    FCount = st.Step() ? st.ColumnInt64(0) : 0;
  } catch (const EDatabaseError&) {
    // Not a plain query: count by stepping through it.
    TSQLiteStatement st(FDb, FSql);
    std::int64_t n = 0;
    while (st.Step()) ++n;
    FCount = n;
  }
  return FCount;
}

std::int64_t TSQLiteRowPager::PositionOf(std::int64_t rowId, bool index) {
  if (FRowIdColumn < 0) return -1;
  for (std::size_t slot = 0; slot < FHeld; ++slot)
    if (FRowIds[slot] == rowId) return FLastFound = FFirst + static_cast<std::int64_t>(slot);
  if (HeldRowId(FLastFound + 1) == rowId || (Load(FLastFound + 1) && RowId(FLastFound + 1) == rowId))
    return ++FLastFound;
  // A search through the rows is one pass.
  auto pass = Pass();
  if (index) {
    if (FIndex.empty())
      for (std::int64_t pos = 0; Load(pos); ++pos) FIndex.emplace(RowId(pos), pos);
    auto it = FIndex.find(rowId);
    return it == FIndex.end() ? -1 : (FLastFound = it->second);
  }
  for (std::int64_t pos = 0; Load(pos); ++pos)
    if (RowId(pos) == rowId) return FLastFound = pos;
  return -1;
}
