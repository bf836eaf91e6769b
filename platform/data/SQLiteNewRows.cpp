// TSQLiteDataSet: a new row the table stores exactly as bound is put into the batch as
// written instead of being read back.
#include "platform/data/SQLiteDataSet.h"

#include <cmath>
#include <cstdint>

#include "platform/rtl/SysUtils.h"

namespace {

// SQLite's affinity of a declared column type: 'I'nteger, 'T'ext, 'B'lob (none), 'R'eal
// or 'N'umeric.
char AffinityOfDecl(const std::string& decl) {
  const std::string u = UpperCase(decl);
  auto has = [&](const char* w) { return u.find(w) != std::string::npos; };
  if (has("INT")) return 'I';
  if (has("CHAR") || has("CLOB") || has("TEXT")) return 'T';
  if (has("BLOB") || Trim(u).empty()) return 'B';
  if (has("REAL") || has("FLOA") || has("DOUB")) return 'R';
  return 'N';
}

// What a column of the affinity stores for v bound as a field of type, as reading it
// gives it back (boundText: the text bound, when one was); false when the engine may store
// it in another form (a number kept as text, a text made a number, a date's text).
bool EchoOfBound(const Variant& v, TFieldType type, char affinity, const std::string* boundText, Variant& out) {
  if (v.IsNull() || v.IsEmpty()) {
    out.SetNull();
    return true;
  }
  const bool keepsNumbers = affinity == 'I' || affinity == 'N' || affinity == 'B';
  switch (type) {
    case ftBoolean:
      if (!keepsNumbers) return false;
      out.SetBoolean(v.AsBoolean());
      return true;
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: {
      if (!keepsNumbers) return false;
      const std::int64_t i = v.AsInt64();
      // A whole number beyond 32 bits reads as no value.
      if (i < INT32_MIN || i > INT32_MAX) out.SetNull();
      else out.SetInteger(varInteger, i);
      return true;
    }
    case ftLargeint:
      if (!keepsNumbers) return false;
      out.SetInteger(varInt64, v.AsInt64());
      return true;
    case ftFloat: {
      // Only a real column keeps a real as it is; NaN is stored as NULL, -0 as 0.
      if (affinity != 'R' && affinity != 'B') return false;
      const double d = v.AsDouble();
      if (std::isnan(d) || (d == 0 && std::signbit(d))) return false;
      out.SetFloat(varDouble, d);
      return true;
    }
    case ftString: case ftWideString: case ftFixedChar: case ftFixedWideChar: case ftMemo: case ftWideMemo:
    case ftFmtMemo: case ftGuid:
      if (affinity != 'T' && affinity != 'B') return false;
      if (boundText) out.SetText(*boundText);
      else out.SetText(v.AsString());
      return true;
    default:
      return false;
  }
}

}  // namespace

void TSQLiteDataSet::ReadInsertEcho() {
  FEcho = {};
  // The table alone carries the rules: no trigger on it, no temporary table of its name, no
  // conflict clause (one that ignores a row or replaces a value), and a file of UTF-8 text.
  TSQLiteStatement schema(FDb->Db(),
                          "SELECT type, sql FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE UNION ALL "
                          "SELECT type, sql FROM sqlite_temp_master WHERE tbl_name = ?1 COLLATE NOCASE");
  schema.Bind(1, Variant(FTable), ftString);
  int tables = 0;
  while (schema.Step()) {
    const std::string type = VarToStr(schema.Column(0, ftString));
    if (type == "index") continue;
    const std::string sql = UpperCase(VarToStr(schema.Column(1, ftString)));
    if (type != "table" || sql.compare(0, 12, "CREATE TABLE") != 0 || sql.find("CONFLICT") != std::string::npos)
      return;
    ++tables;
  }
  if (tables != 1) return;
  TSQLiteStatement encoding(FDb->Db(), "PRAGMA encoding");
  if (!encoding.Step() || VarToStr(encoding.Column(0, ftString)) != "UTF-8") return;
  for (const TSQLiteColumnInfo& c : FDb->TableInfo(FTable)) {
    const std::size_t k = FEcho.Affinity.size();
    if (k >= FColumns.size() || !AnsiSameText(c.Name, FColumns[k])) return;
    FEcho.Affinity.push_back(AffinityOfDecl(c.Type));
    FEcho.NullWhenUnwritten.push_back(c.NoDefault);
  }
  FEcho.Exact = FEcho.Affinity.size() == FColumns.size();
}

bool TSQLiteDataSet::EchoInsertedRow(std::int64_t rowId, const std::vector<Variant>& values,
                                     const std::vector<size_t>& cols) {
  ClearBatch();
  if (!FEcho.Exact || !KeysetMode() || FColumnTypes.size() != FEcho.Affinity.size()) return false;
  if (FBatchKeys.empty()) {
    FBatchKeys.resize(1);
    FBatchTaken.resize(1);
    FBatchValues.resize(1);
  }
  const std::size_t n = FColumnTypes.size();
  std::vector<Variant>& row = FBatchValues[0];
  if (row.size() != n) row.resize(n);
  std::size_t next = 0;  // cols ascend
  for (std::size_t k = 0; k < n; ++k) {
    const bool written = next < cols.size() && cols[next] == k;
    if (written) ++next;
    if (FBatchColumns[k] < 0) {
      row[k].SetInteger(varInteger, static_cast<std::int32_t>(rowId));
    } else if (!written) {
      if (!FEcho.NullWhenUnwritten[k]) return false;
      row[k].SetNull();
    } else {
      const Variant& v = values[k];
      const std::string* text = VarIsStr(v) ? &FBindTexts[next - 1] : nullptr;
      if (!EchoOfBound(v, FColumnTypes[k], FEcho.Affinity[k], text, row[k])) return false;
    }
  }
  FBatchKeys[0] = rowId;
  FBatchTaken[0] = 0;
  FBatchNext = 0;
  FBatchRows = 1;
  return true;
}
