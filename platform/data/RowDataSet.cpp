// TRowDataSet: ordered row keys, on-demand fetching, filtering and searching.
#include "platform/data/RowDataSet.h"

#include <cstring>

#include "platform/data/DataConvert.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

TRowDataSet::TRowDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
TRowDataSet::~TRowDataSet() = default;

// The bookmark is the key's eight bytes copied as they lie in memory, so it can only be read back
// by DecodeKey on the same kind of machine.
TBookmark TRowDataSet::EncodeKey(std::int64_t key) {
  TBookmark b(sizeof(key), '\0');
  std::memcpy(b.data(), &key, sizeof(key));
  return b;
}

// Any bookmark that is not exactly the size of a key (an empty one, for instance) is refused and
// key is left as it was.
bool TRowDataSet::DecodeKey(const TBookmark& b, std::int64_t& key) {
  if (b.size() != sizeof(key)) return false;
  std::memcpy(&key, b.data(), sizeof(key));
  return true;
}

// Estimate of the index memory: the order's capacity at eight bytes each, plus per map entry a
// key, an int and 16 more bytes; 1000 of each gives 8000 + 1000 × 28 = 36000.
std::size_t TRowDataSet::IndexBytes() const {
  return FOrder.capacity() * sizeof(std::int64_t) + FPosMap.size() * (sizeof(std::int64_t) + sizeof(int) + 16);
}

void TRowDataSet::InternalOpen() {
  OpenEngine();
  // Only an exception leaving this function closes the engine again; a normal return leaves it
  // open for InternalClose.
  auto closeOnFailure = AtScopeFailure([this] { CloseEngine(); });
  if (DefaultFields()) CreateFields();
  BindFields();
  FDataMap.clear();
  // FDataMap pairs each data field's buffer slot with its column (FieldNo 1 is column 0);
  // calculated and other fields have no column and are left out.
  for (TField* f : Fields().List())
    if (f->FieldKind() == fkData && f->FieldNo() > 0) FDataMap.emplace_back(f->Slot(), f->FieldNo() - 1);
  // A row's values can be handed over to the buffer when no column feeds two fields.
  std::vector<bool> seen(static_cast<size_t>(FieldDefs().Count()), false);
  // Moving is refused when a column index is out of range or a second field maps to a column
  // already taken.
  FMoveRowValues = true;
  for (auto [slot, def] : FDataMap) {
    if (def >= static_cast<int>(seen.size()) || seen[static_cast<size_t>(def)]) FMoveRowValues = false;
    else seen[static_cast<size_t>(def)] = true;
  }
  // Whole rows need every column used once, no extra slots and slot equal to column; three columns
  // read by fields in slots 0, 1, 2 qualify, while a calculated fourth field does not.
  FWholeRows = FMoveRowValues && FDataMap.size() == seen.size() && FDataMap.size() == static_cast<size_t>(SlotCount());
  for (auto [slot, def] : FDataMap) FWholeRows = FWholeRows && slot == def;
  // Locate searches into this scratch buffer, so it is sized to the slots at each open.
  FScratch.Values.assign(static_cast<size_t>(SlotCount()), Null());
  FFilterExpr.reset();
  // The filter is compiled before the order is loaded because PassesFilter reads FFilterExpr.
  if (Filtered()) CompileFilter();
  FOrder = LoadOrder();
  FPosMapValid = false;
  if (Filtered()) {
    std::vector<std::int64_t> kept;
    for (std::int64_t k : FOrder)
      if (PassesFilter(k)) kept.push_back(k);
    FOrder.swap(kept);
  }
  // A cursor of -1 sits before the first row, so the first gmNext reads row 0.
  FCursor = -1;
}

void TRowDataSet::InternalClose() {
  FOrder.clear();
  // Releases the memory too, which IndexBytes counts through the capacity.
  FOrder.shrink_to_fit();
  FPosMap.clear();
  FPosMapValid = false;
  FFilterExpr.reset();
  FCursor = -1;
  CloseEngine();
}

// Every name in the filter must be a field of the dataset or the open or change raises; an
// expression that turns out empty leaves FFilterExpr null, so only OnFilterRecord can reject rows.
void TRowDataSet::CompileFilter() {
  auto expr = std::make_unique<TFilterExpr>(Filter());
  for (const std::string& n : expr->FieldNames())
    if (!FindField(n)) Error("Field '" + n + "' not found");
  FFilterExpr = expr->Empty() ? nullptr : std::move(expr);
}

void TRowDataSet::FilterChanged() {
  // The old expression is moved out first; if compiling fails, the guard puts it back, so a bad
  // filter text leaves the previous filter in force.
  std::unique_ptr<TFilterExpr> old = std::move(FFilterExpr);
  {
    auto undo = AtScopeFailure([&] { FFilterExpr = std::move(old); });
    if (Filtered()) CompileFilter();
  }
  // The order is rebuilt around the active row, which stays current when it still passes.
  RebuildOrder(ActiveKey());
}

std::int64_t TRowDataSet::ActiveKey() const {
  TRecordBuffer* b = ActiveRecordBuffer();
  // Inserted, BOF and EOF buffers have no row behind them yet and give -1.
  return b && b->Flag == bfCurrent ? b->Key : -1;
}

bool TRowDataSet::PassesFilter(std::int64_t key) {
  if (!Filtered()) return true;
  // When the engine filters itself, its own rows need no expression test here; with nothing to
  // test and no event, every row passes without being read.
  const bool testExpr = FFilterExpr && !EngineFilters();
  if (!testExpr && !OnFilterRecord()) return true;
  TRecordBuffer buf;
  // A row that can no longer be read fails the filter.
  if (!FillBuffer(key, -1, buf)) return false;
  if (testExpr) {
    auto resolve = [&](const std::string& name, Variant& value, TFieldType& type) {
      TField* f = FindField(name);
      if (!f) return false;
      value = buf.Values[static_cast<size_t>(f->Slot())];
      type = f->DataType();
      return true;
    };
    if (!FFilterExpr->Matches(resolve)) return false;
  }
  return RecordPassesFilterEvent(buf);
}

void TRowDataSet::RebuildOrder(std::int64_t keepKey) {
  std::int64_t currentKey = keepKey;
  // Without a key to keep, the row under the cursor is kept when the cursor is on one.
  if (currentKey < 0 && FCursor >= 0 && FCursor < static_cast<std::int64_t>(FOrder.size()))
    currentKey = FOrder[static_cast<size_t>(FCursor)];
  std::vector<std::int64_t> order = LoadOrder();
  if (Filtered() && (FFilterExpr || OnFilterRecord())) {
    std::vector<std::int64_t> kept;
    for (std::int64_t k : order)
      if (PassesFilter(k)) kept.push_back(k);
    order.swap(kept);
  }
  FOrder.swap(order);
  FPosMapValid = false;
  int pos = currentKey >= 0 ? PositionOf(currentKey) : -1;
  // A kept row that was filtered out leaves the cursor at -1, before the first row.
  FCursor = pos >= 0 ? pos : -1;
}

int TRowDataSet::PositionOf(std::int64_t key) const {
  // Fast path: the row under the cursor needs no map.
  if (FCursor >= 0 && FCursor < static_cast<std::int64_t>(FOrder.size()) && FOrder[static_cast<size_t>(FCursor)] == key)
    return static_cast<int>(FCursor);
  if (!FPosMapValid) {
    FPosMap.clear();
    FPosMap.reserve(FOrder.size());
    // The map is rebuilt in full on first use after any change to FOrder; for FOrder {7, 3, 9},
    // PositionOf(9) is 2. A key listed twice maps to its later position.
    for (size_t i = 0; i < FOrder.size(); ++i) FPosMap[FOrder[i]] = static_cast<int>(i);
    FPosMapValid = true;
  }
  auto it = FPosMap.find(key);
  return it == FPosMap.end() ? -1 : it->second;
}

bool TRowDataSet::FillBuffer(std::int64_t key, int pos, TRecordBuffer& Buffer) {
  if (Buffer.Values.size() != static_cast<size_t>(SlotCount())) ClearBuffer(Buffer);
  // When TakeRowValues fills the buffer, the row is not loaded by column at all.
  if (!FMoveRowValues || !TakeRowValues(key, Buffer.Values, FDataMap)) {
    // The row's values start as Null; a text keeps its storage from the row before.
    FRowValues.resize(static_cast<size_t>(FieldDefs().Count()));
    for (Variant& v : FRowValues) v.SetNull();
    const TRecordBuffer* lastRead = nullptr;
    // A row gone meanwhile keeps showing what was read of it, never an empty row.
    if (!LoadRowValues(key, FRowValues)) {
      lastRead = LastReadOf(key);
      if (!lastRead) return false;
    }
    // The buffer that last held the row may be this one, and then it keeps its values as they are.
    if (lastRead) {
      if (lastRead != &Buffer) Buffer.Values = lastRead->Values;
    } else if (FMoveRowValues) {
      // Swapped rather than moved: the buffer's old values come back for the next row.
      for (auto [slot, def] : FDataMap)
        Buffer.Values[static_cast<size_t>(slot)].Swap(FRowValues[static_cast<size_t>(def)]);
    } else {
      for (auto [slot, def] : FDataMap) Buffer.Values[static_cast<size_t>(slot)] = FRowValues[static_cast<size_t>(def)];
    }
  }
  Buffer.Key = key;
  // A position of -1 (a filter test) gives RecNo 0.
  Buffer.RecNo = pos + 1;
  Buffer.Flag = bfCurrent;
  if (HasCalcFields()) CalculateFields(Buffer);
  return true;
}

// After the row at 0-based pos is dropped, the buffers behind it move up one; with pos 4, RecNo 6
// becomes 5. The spare buffer is included.
void TRowDataSet::RenumberAfterGone(std::int64_t pos) {
  for (int i = 0; i <= BufferCount(); ++i) {
    TRecordBuffer& b = Buffer(i);
    if (b.Flag == bfCurrent && b.RecNo > pos + 1) --b.RecNo;
  }
}

void TRowDataSet::DropRowAtCursor() {
  // Requires FCursor to be a position in FOrder.
  FOrder.erase(FOrder.begin() + static_cast<std::ptrdiff_t>(FCursor));
  FPosMapValid = false;
  RenumberAfterGone(FCursor);
}

const TRecordBuffer* TRowDataSet::LastReadOf(std::int64_t key) {
  // Searches the window including the spare; a buffer of the wrong size is not taken.
  for (int i = 0; i <= BufferCount(); ++i) {
    const TRecordBuffer& b = Buffer(i);
    if (b.Key == key && b.Flag == bfCurrent && b.Values.size() == static_cast<size_t>(SlotCount())) return &b;
  }
  return nullptr;
}

TGetResult TRowDataSet::GetRecord(TRecordBuffer& Buffer, TGetMode GetMode, bool DoCheck) {
  for (;;) {
    // FCursor runs from -1 (before the first row) to n (after the last).
    const auto n = static_cast<std::int64_t>(FOrder.size());
    switch (GetMode) {
      case gmNext:
        if (FCursor < n) ++FCursor;
        if (FCursor >= n) {
          FCursor = n;
          return grEOF;
        }
        break;
      case gmPrior:
        if (FCursor >= 0) --FCursor;
        if (FCursor < 0) {
          FCursor = -1;
          return grBOF;
        }
        break;
      case gmCurrent:
        if (FCursor < 0) return grBOF;
        if (FCursor >= n) return grEOF;
        break;
    }
    if (FillBuffer(FOrder[static_cast<size_t>(FCursor)], static_cast<int>(FCursor), Buffer)) return grOK;
    // Gone: the cursor reads on as if the row had never been there. The row after it
    // takes its place (the current row, when one is asked for by a check).
    DropRowAtCursor();
    if (GetMode == gmCurrent && DoCheck) return grError;
    // The next row has slid into the dropped one's position; stepping back lets the loop's
    // increment land on it. With {1, 2, 3}, cursor 0 and row 2 gone, the order becomes {1, 3} and
    // the loop reads row 3 at position 1.
    if (GetMode == gmNext) --FCursor;
  }
}

void TRowDataSet::InternalSetToRecord(const TRecordBuffer& Buffer) {
  int pos = -1;
  // RecNo is trusted only when the order still holds the key at that position; otherwise the key
  // is looked up, and an unknown key leaves the cursor where it was.
  if (Buffer.RecNo > 0 && Buffer.RecNo <= static_cast<int>(FOrder.size()) &&
      FOrder[static_cast<size_t>(Buffer.RecNo - 1)] == Buffer.Key)
    pos = Buffer.RecNo - 1;
  else
    pos = PositionOf(Buffer.Key);
  if (pos >= 0) FCursor = pos;
}

void TRowDataSet::InternalGotoBookmark(const TBookmark& b) {
  std::int64_t key;
  // A bookmark of the wrong size, or of a row gone or filtered out, raises "Record not found".
  int pos = DecodeKey(b, key) ? PositionOf(key) : -1;
  if (pos < 0) Error("Record not found");
  FCursor = pos;
}

TBookmark TRowDataSet::BookmarkOf(const TRecordBuffer& Buffer) const { return EncodeKey(Buffer.Key); }

bool TRowDataSet::BookmarkValid(const TBookmark& b) const {
  std::int64_t key;
  // False while closed and for any row not in the current order, filtered-out rows included.
  return Active() && DecodeKey(b, key) && PositionOf(key) >= 0;
}

int TRowDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
  // An empty bookmark sorts before any other; two empty ones are equal.
  if (a.empty() || b.empty()) return a.empty() ? (b.empty() ? 0 : -1) : 1;
  std::int64_t ka, kb;
  if (!DecodeKey(a, ka) || !DecodeKey(b, kb)) return TDataSet::CompareBookmarks(a, b);
  if (ka == kb) return 0;
  int pa = PositionOf(ka), pb = PositionOf(kb);
  // Rows outside the order fall back to comparing key values; otherwise the earlier position comes
  // first (a at 5, b at 2 gives 1).
  if (pa < 0 || pb < 0) return ka < kb ? -1 : 1;
  return pa < pb ? -1 : 1;
}

bool TRowDataSet::OrderBookmarksToEnd(bool Forward, std::vector<TBookmark>& Into) const {
  // Calculated fields would need each record read, which the caller of BookmarksToEnd must be told
  // to do itself.
  if (State() != dsBrowse || HasCalcFields()) return false;
  const TRecordBuffer* b = ActiveRecordBuffer();
  if (!b || b->Flag != bfCurrent) return false;
  const auto n = static_cast<std::int64_t>(FOrder.size());
  std::int64_t pos = b->RecNo - 1;
  if (pos < 0 || pos >= n || FOrder[static_cast<size_t>(pos)] != b->Key) pos = PositionOf(b->Key);
  if (pos < 0) return false;
  // With 10 rows and the active one at position 3, Forward gives positions 3 to 9 and backward 0
  // to 3.
  const auto from = static_cast<size_t>(Forward ? pos : 0), to = static_cast<size_t>(Forward ? n : pos + 1);
  std::vector<TBookmark> keys;
  keys.reserve(to - from);
  // Each as EncodeKey makes it.
  for (size_t i = from; i < to; ++i) keys.emplace_back(reinterpret_cast<const char*>(&FOrder[i]), sizeof(std::int64_t));
  // The list is built apart and swapped in, so Into changes only on success.
  Into.swap(keys);
  return true;
}

// Counts the rows of the filtered order.
int TRowDataSet::RecordCount() const { return Active() ? static_cast<int>(FOrder.size()) : 0; }

// Out-of-range numbers are clamped: 0 goes to the first row, 99 of 10 to the last; with no rows
// the cursor stays.
void TRowDataSet::InternalSetRecNo(int v) {
  if (FOrder.empty()) return;
  if (v < 1) v = 1;
  if (v > static_cast<int>(FOrder.size())) v = static_cast<int>(FOrder.size());
  FCursor = v - 1;
}

std::int64_t TRowDataSet::WriteActiveRecord(std::int64_t beforeKey) {
  TRecordBuffer& buf = *ActiveRecordBuffer();
  // Inserting writes every mapped column; editing compares against the values read when the edit
  // began.
  const bool inserting = State() == dsInsert;
  const TRecordBuffer* old = inserting ? nullptr : OldValuesBuffer();
  const auto defs = static_cast<size_t>(FieldDefs().Count());
  // A record whose slots are the row's columns in order is handed to the write as it is;
  // otherwise its values are gathered by column. The vectors keep their storage from one
  // write to the next.
  const bool whole = FWholeRows && buf.Values.size() == defs;
  // These are members so their storage carries over from one write to the next.
  std::vector<Variant>& values = FWriteValues;
  std::vector<bool>& present = FWritePresent;
  std::vector<Variant>& oldValues = FWriteOldValues;
  if (!whole) {
    values.resize(defs);
    for (Variant& v : values) v.SetNull();
  }
  present.assign(defs, false);
  oldValues.clear();
  if (old) oldValues.assign(defs, Null());
  bool changed = false;
  for (auto [slot, def] : FDataMap) {
    const Variant& value = buf.Values[static_cast<size_t>(slot)];
    if (old) {
      // An edit writes only what the user changed, so other programs' changes to the
      // rest of the row stay.
      const Variant& was = old->Values[static_cast<size_t>(slot)];
      // An unchanged column stays not present and its old value Null.
      if (SameFieldValue(value, was)) continue;
      oldValues[static_cast<size_t>(def)] = was;
    }
    if (!whole) values[static_cast<size_t>(def)] = value;
    present[static_cast<size_t>(def)] = true;
    changed = true;
  }
  // An edit with no changes writes nothing; CheckRowPresent is called with the key and that key is
  // returned.
  if (old && !changed) {
    CheckRowPresent(buf.Key);
    return buf.Key;
  }
  return WriteRow(inserting ? -1 : buf.Key, whole ? buf.Values : values, present, beforeKey, oldValues);
}

void TRowDataSet::InternalPost() {
  TRecordBuffer& buf = *ActiveRecordBuffer();
  bool inserting = State() == dsInsert;
  std::int64_t before = -1;
  int insertPos = static_cast<int>(FOrder.size());
  // An inserted buffer goes before the row whose key it carries; a BOF buffer goes first; anything
  // else goes last.
  if (inserting && buf.Flag == bfInserted) {
    int p = PositionOf(buf.Key);
    if (p >= 0) {
      insertPos = p;
      before = buf.Key;
    }
  } else if (inserting && buf.Flag == bfBOF) {
    insertPos = 0;
    if (!FOrder.empty()) before = FOrder.front();
  }
  std::int64_t key = WriteActiveRecord(before);
  // When the order depends on the values, the whole order is reloaded and filtered, and the cursor
  // follows the written key.
  if (OrderFollowsValues()) {
    FOrder = LoadOrder();
    if (Filtered() && (FFilterExpr || OnFilterRecord())) {
      std::vector<std::int64_t> kept;
      for (std::int64_t k : FOrder)
        if (PassesFilter(k)) kept.push_back(k);
      FOrder.swap(kept);
    }
    FPosMapValid = false;
    int pos = PositionOf(key);
    FCursor = pos >= 0 ? pos : -1;
    return;
  }
  int pos;
  if (inserting) {
    // With order {4, 8, 6} and insertion at position 1, key 11 gives {4, 11, 8, 6} and the cursor
    // goes to 1.
    FOrder.insert(FOrder.begin() + insertPos, key);
    pos = insertPos;
  } else {
    pos = PositionOf(key);
  }
  FPosMapValid = false;
  // A row that no longer passes the filter leaves the view; the next one becomes current.
  if (pos >= 0 && (!PassesFilter(key) || (Filtered() && EngineFilters() && !EngineKeeps(key)))) {
    FOrder.erase(FOrder.begin() + pos);
    FPosMapValid = false;
  }
  // After an erase the cursor stays at pos, so the following row becomes current, or the end when
  // none follows.
  FCursor = pos;
}

void TRowDataSet::InternalDelete() {
  TRecordBuffer& buf = *ActiveRecordBuffer();
  std::int64_t key = buf.Key;
  int pos = PositionOf(key);
  // The engine erases the row first; the order is trimmed only when the row was in it.
  EraseRow(key);
  if (pos >= 0) {
    FOrder.erase(FOrder.begin() + pos);
    FPosMapValid = false;
    // The cursor stays at the position, so the following row becomes current.
    FCursor = pos;
  }
}

namespace {

bool KeyMatches(const Variant& value, const Variant& key, TFieldType type, TLocateOptions options) {
  // Null or Empty on both sides matches; on only one side it never does.
  bool valueNull = value.IsNull() || value.IsEmpty();
  bool keyNull = key.IsNull() || key.IsEmpty();
  if (valueNull || keyNull) return valueNull && keyNull;
  bool caseIns = options.Contains(loCaseInsensitive);
  if (VarIsStr(value)) {
    std::string v = value.AsString(), k = VarToStr(key);
    // A partial key cuts the value to the key's length: "Smithson" matches "Smith". A key longer
    // than the value is compared whole.
    if (options.Contains(loPartialKey) && k.size() < v.size()) v = v.substr(0, k.size());
    return (caseIns ? AnsiCompareText(v, k) : AnsiCompareStr(v, k)) == 0;
  }
  // The key is converted to the field's type before the comparison.
  return CompareValues(value, CoerceToFieldType(key, type), caseIns) == 0;
}

}  // namespace

bool TRowDataSet::FindRow(const std::vector<TField*>& fields, const Variant& values, TLocateOptions options,
                         TRecordBuffer& found) {
  std::vector<Variant> keys;
  // One field takes a plain value as its key; otherwise an array with at least one element per
  // field is needed, read from its low bound.
  if (fields.size() == 1 && !values.IsArray()) {
    keys.push_back(values);
  } else {
    if (!values.IsArray() || values.ElementCount() < static_cast<int>(fields.size()))
      Error("Key values must be an array of " + std::to_string(fields.size()) + " values");
    for (size_t i = 0; i < fields.size(); ++i) keys.push_back(values.GetElement(values.LowBound() + static_cast<int>(i)));
  }
  return ScanRows([&](std::int64_t key, int pos) {
    // Rows that cannot be read are passed over; the first match in view order wins and stays in
    // found.
    if (!FillBuffer(key, pos, found)) return false;
    for (size_t i = 0; i < fields.size(); ++i)
      if (!KeyMatches(found.Values[static_cast<size_t>(fields[i]->Slot())], keys[i], fields[i]->DataType(), options))
        return false;
    return true;
  });
}

// Visits rows in view order and stops at the first visit that returns true.
bool TRowDataSet::ScanRows(const std::function<bool(std::int64_t key, int pos)>& visit) {
  for (size_t pos = 0; pos < FOrder.size(); ++pos)
    if (visit(FOrder[pos], static_cast<int>(pos))) return true;
  return false;
}

bool TRowDataSet::Locate(const std::string& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
  // CheckBrowseMode runs first, then the search fills FScratch; no match returns false without any
  // scroll events.
  CheckBrowseMode();
  std::vector<TField*> fields = GetFieldList(KeyFields);
  if (!FindRow(fields, KeyValues, Options, FScratch)) return false;
  // BeforeScroll fires only once a match is known.
  BeforeScroll()(this);
  MoveCursorTo(FScratch.Key, FScratch.RecNo - 1);
  // The window is re-read with the found row as active record, centred.
  Resync({rmExact, rmCenter});
  AfterScroll()(this);
  return true;
}

// Searches into a local buffer, so the cursor and window stay as they are.
Variant TRowDataSet::Lookup(const std::string& KeyFields, const Variant& KeyValues, const std::string& ResultFields) {
  if (!Active()) return Null();
  std::vector<TField*> fields = GetFieldList(KeyFields);
  std::vector<TField*> results = GetFieldList(ResultFields);
  TRecordBuffer buf;
  // No match gives Null; one result field gives its value, several give a variant array indexed
  // from 0.
  if (!FindRow(fields, KeyValues, {}, buf)) return Null();
  if (results.size() == 1) return buf.Values[static_cast<size_t>(results[0]->Slot())];
  Variant v = VarArrayCreate(0, static_cast<int>(results.size()) - 1, varVariant);
  for (size_t i = 0; i < results.size(); ++i)
    v.PutElement(static_cast<int>(i), buf.Values[static_cast<size_t>(results[i]->Slot())]);
  return v;
}
