// Writing and reading the interchange form. The reader treats its input as untrusted:
// before the first row is written it checks the whole stream (counts and lengths against
// the bytes present, every value complete, whole rows up to the end tag) and refuses a
// damaged one.
#include "gridoutput/DBGridGxImpExp/VCLDBIF.h"

#include <cstring>
#include <memory>

#include "grid/DBGridGx.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Seven bytes with no terminating zero that open every stream; the reader compares exactly these.
constexpr char Signature[7] = {'V', 'C', 'L', 'D', 'B', 'I', 'F'};

// Writes little-endian whatever the host's byte order, and a negative value goes out as its
// two's-complement bits: 258 becomes 02 01 00 00.
void PutLE32(char* To, std::int32_t Value) {
  const auto u = static_cast<std::uint32_t>(Value);
  for (int i = 0; i < 4; ++i) To[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t GetLE32(const char* From) {
  std::uint32_t u = 0;
  // Each byte goes through unsigned char first so a high byte such as FF does not spread sign bits
  // over the others; FF FF FF FF gives -1.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(From[i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// A lookup field whose lookup names its record by several key fields.
bool IsMultiKeyLookup(TField* Field) {
  return Field && Field->FieldKind() == fkLookup && Field->KeyFields().find(';') != std::string::npos;
}

// The field whose value a column carries: a lookup column's key field, else its own. A
// lookup by several key fields carries its looked-up text (one value holds one key).
TField* ExportedField(TColumnGx* Column) {
  TField* field = Column->Field();
  if (field && field->FieldKind() == fkLookup && !IsMultiKeyLookup(field))
    return field->DataSet()->FindField(field->KeyFields());
  return field;
}

}  // namespace

// ---- writing ----

void TDBGridGxExportAsVCLDBIF::WriteHeader() {
  // Twelve bytes: signature, version 1 and the column count. Then two bytes per column: its
  // visible flag and the zero ending an empty name.
  char header[12];
  std::memcpy(header, Signature, 7);
  header[7] = 1;
  PutLE32(header + 8, ExpCols()->Count());
  Put(header, sizeof header);
  for (int i = 0; i < ExpCols()->Count(); ++i) {
    const char desc[2] = {static_cast<char>(ExpCols()->ColumnAt(i)->Visible() ? 1 : 0), 0};
    Put(desc, 2);
  }
}

void TDBGridGxExportAsVCLDBIF::WriteTrailer() {
  // The end tag closes the values; the reader refuses a stream without it.
  const char end = vdtEnd;
  Put(&end, 1);
}

// The first switch sorts the types: unlisted ones write an unassigned value, and a null listed one
// writes the null tag. The second picks the form: 32-bit integer, 8-byte double (dates and BCD
// too), string, or binary for the rest, both of the last two taken from AsString.
void TDBGridGxExportAsVCLDBIF::WriteCell(TColumnGx* Column, TColCellParamsGx*) {
  TField* field = ExportedField(Column);
  if (!field) return PutUnassignedValue();
  switch (field->DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
    case ftFloat: case ftCurrency: case ftBCD: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
    case ftFMTBcd:
    case ftString: case ftBoolean: case ftMemo: case ftFixedChar: case ftLargeint: case ftOraClob: case ftGuid:
    case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftFmtMemo: case ftParadoxOle:
    case ftDBaseOle: case ftTypedBinary: case ftWideString: case ftOraBlob:
      if (field->IsNull()) return PutNullValue();
      break;
    default:
      return PutUnassignedValue();
  }
  switch (field->DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
      return PutIntegerValue(field->AsInteger());
    case ftFloat: case ftCurrency: case ftBCD: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
    case ftFMTBcd:
      return PutFloatValue(field->AsFloat());
    // Boolean, Largeint and Guid travel as their text, so a Largeint is not cut to 32 bits.
    case ftString: case ftBoolean: case ftMemo: case ftFixedChar: case ftLargeint: case ftOraClob: case ftGuid:
      return PutStringValue(field->AsString());
    default:
      return PutBinaryValue(field->AsString());
  }
}

void TDBGridGxExportAsVCLDBIF::PutUnassignedValue() {
  const char tag = vdtUnassigned;
  Put(&tag, 1);
}

void TDBGridGxExportAsVCLDBIF::PutNullValue() {
  const char tag = vdtNull;
  Put(&tag, 1);
}

void TDBGridGxExportAsVCLDBIF::PutIntegerValue(std::int32_t Value) {
  char bytes[5] = {static_cast<char>(vdtInteger)};
  PutLE32(bytes + 1, Value);
  Put(bytes, sizeof bytes);
}

void TDBGridGxExportAsVCLDBIF::PutFloatValue(double Value) {
  std::uint64_t bits;
  // The double's bit pattern is written low byte first: 1.0 becomes 00 00 00 00 00 00 F0 3F.
  std::memcpy(&bits, &Value, 8);
  char bytes[9] = {static_cast<char>(vdtFloat)};
  for (int i = 0; i < 8; ++i) bytes[1 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  Put(bytes, sizeof bytes);
}

void TDBGridGxExportAsVCLDBIF::PutSizedValue(TVCLDBIFValueTag Tag, const std::string& Value) {
  // A longer value would not fit the signed length field, which the reader refuses when negative.
  if (Value.size() > 0x7FFFFFFF) throw Exception("TDBGridGxExportAsVCLDBIF: value too long");
  std::string bytes(5 + Value.size(), '\0');
  bytes[0] = static_cast<char>(Tag);
  PutLE32(bytes.data() + 1, static_cast<std::int32_t>(Value.size()));
  std::memcpy(bytes.data() + 5, Value.data(), Value.size());
  Put(bytes);
}

void TDBGridGxExportAsVCLDBIF::PutStringValue(const std::string& Value) { PutSizedValue(vdtString, Value); }
void TDBGridGxExportAsVCLDBIF::PutBinaryValue(const std::string& Value) { PutSizedValue(vdtBinary, Value); }

// ---- reading ----

void TDBGridGxImportAsVCLDBIF::FormatError() {
  // Every format fault the reader finds raises this one exception, whichever read found it.
  throw Exception(std::string("TDBGridGxImportAsVCLDBIF.ReadPrefix: ") + SVCLDBIFFormatError);
}

void TDBGridGxImportAsVCLDBIF::ReadExactly(void* Buffer, std::int64_t Count) {
  // An FRemaining of -1 means the size is unknown and only the read's result is checked; otherwise
  // Count must fit in what is left and is taken from it. A zero count reads nothing.
  if (Count < 0 || (FRemaining >= 0 && Count > FRemaining)) FormatError();
  if (Count > 0 && Stream()->Read(Buffer, Count) != Count) FormatError();
  if (FRemaining >= 0) FRemaining -= Count;
}

void TDBGridGxImportAsVCLDBIF::ReadFromStream(TStream* Stream, bool ImportAll) {
  FIgnoreAll = false;
  FColumnDescs.clear();
  FLookAhead = Variant();
  FColCount = 0;
  // The column names are dropped when the import ends, also when it raises.
  auto freeNames = AtScopeExit([&] { FColumnDescs.clear(); });
  TDBGridGxImport::ReadFromStream(Stream, ImportAll);
}

namespace {

// Checks the values from the stream's position to the end tag without keeping them: every
// tag's payload present, lengths within the bytes left, whole rows of Columns values
// (none when Columns is 0 or less). Raises through Fail; the position is restored.
template <class F>
void CheckValues(TStream* Stream, std::int64_t Remaining, std::int32_t Columns, F&& Fail) {
  // Remaining is a copy, so FRemaining is untouched; only the stream position moves, and it is
  // restored at the end.
  const std::int64_t start = Stream->Position();
  std::int64_t values = 0;
  char buf[4096];
  while (true) {
    unsigned char tag;
    if (Remaining < 1 || Stream->Read(&tag, 1) != 1) Fail();
    --Remaining;
    if (tag == vdtEnd) break;
    ++values;
    // With no columns the only valid content is the end tag.
    if (Columns <= 0) Fail();
    std::int64_t skip = 0;
    switch (tag) {
      case vdtInteger: skip = 4; break;
      case vdtFloat: skip = 8; break;
      case vdtString:
      case vdtBinary: {
        char len[4];
        if (Remaining < 4 || Stream->Read(len, 4) != 4) Fail();
        Remaining -= 4;
        skip = GetLE32(len);
        if (skip < 0) Fail();
        break;
      }
      // Null, unassigned and unknown tags carry no payload here, as in ReadTaggedValue.
      default: break;
    }
    // Checked before reading, so a huge length fails at once.
    if (skip > Remaining) Fail();
    Remaining -= skip;
    // The bytes are read rather than skipped by seeking, so a payload cut off by the stream's end
    // fails.
    while (skip > 0) {
      const std::int64_t n = std::min<std::int64_t>(skip, sizeof buf);
      if (Stream->Read(buf, n) != n) Fail();
      skip -= n;
    }
  }
  // Only whole rows pass: 7 values for 3 columns leave 1 over and fail.
  if (Columns > 0 && values % Columns != 0) Fail();
  Stream->SetPosition(start);
}

}  // namespace

void TDBGridGxImportAsVCLDBIF::ReadPrefix() {
  const std::int64_t size = Stream()->Size();
  const std::int64_t at = Stream()->Position();
  // Set to -1 when the stream cannot tell its size or position.
  FRemaining = size >= 0 && at >= 0 ? size - at : -1;
  char header[12];
  ReadExactly(header, 12);
  if (std::memcmp(header, Signature, 7) != 0) FormatError();
  std::memcpy(FHeader.Signature, header, 7);
  FHeader.Version = static_cast<std::uint8_t>(header[7]);
  FHeader.ColCount = GetLE32(header + 8);
  FColCount = FHeader.ColCount;
  // Every descriptor takes two bytes at least.
  if (FColCount > 0 && FRemaining >= 0 && FColCount > FRemaining / 2) FormatError();
  for (std::int32_t i = 0; i < FColCount; ++i) {
    TVCLDBIFColumnDesc desc;
    char flag;
    ReadExactly(&flag, 1);
    desc.Visible = flag != 0;
    // The name runs to a zero byte; without one, ReadExactly fails when the bytes run out.
    while (true) {
      char c;
      ReadExactly(&c, 1);
      if (c == 0) break;
      desc.Name.push_back(c);
    }
    FColumnDescs.push_back(std::move(desc));
  }
  // The whole-stream check needs the size, so a stream of unknown size is refused.
  if (FRemaining < 0) FormatError();
  // Nothing is written to the dataset unless this check passes.
  CheckValues(Stream(), FRemaining, FColCount, [] { FormatError(); });
  // The first value is read ahead so ReadCell finds it in FLookAhead, and a stream holding only
  // the end tag marks end of data before any row.
  ReadTaggedValue();
}

// Holds one value ahead. The tag's payload goes to FLookAhead, which stays empty for unassigned
// and unknown tags, and after the end tag further calls do nothing.
void TDBGridGxImportAsVCLDBIF::ReadTaggedValue() {
  if (EndOfData()) return;
  unsigned char tag;
  ReadExactly(&tag, 1);
  FLookAhead = Variant();
  switch (tag) {
    case vdtEnd: SetEndOfData(true); break;
    case vdtNull: FLookAhead = Null(); break;
    case vdtInteger: {
      char bytes[4];
      ReadExactly(bytes, 4);
      FLookAhead = Variant(static_cast<int>(GetLE32(bytes)));
      break;
    }
    case vdtFloat: {
      unsigned char bytes[8];
      ReadExactly(bytes, 8);
      std::uint64_t bits = 0;
      for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
      double value;
      std::memcpy(&value, &bits, 8);
      FLookAhead = Variant(value);
      break;
    }
    case vdtString:
    case vdtBinary: {
      char len[4];
      ReadExactly(len, 4);
      const std::int32_t length = GetLE32(len);
      // FRemaining is known here, since ReadPrefix refused an unknown size.
      if (length < 0 || length > FRemaining) FormatError();
      std::string text(static_cast<std::size_t>(length), '\0');
      ReadExactly(text.data(), length);
      FLookAhead = Variant(std::move(text));
      break;
    }
    default: break;
  }
}

void TDBGridGxImportAsVCLDBIF::ReadRow(TColumnsGxList* Columns) {
  // Reads exactly as many values as the stream has columns: value i goes to import column i, and
  // values past the grid's columns go to no column and are dropped.
  for (std::int32_t i = 0; i < FColCount; ++i) ReadCell(i < Columns->Count() ? Columns->ColumnAt(i) : nullptr);
}

void TDBGridGxImportAsVCLDBIF::ReadCell(TColumnGx* Column) {
  // A value is written only when present and its column may be edited; otherwise it is dropped.
  if (!FLookAhead.IsEmpty() && Column && Column->CheckEditable(false)) {
    const Variant value = FLookAhead;
    TField* shown = Column->Field();
    if (IsMultiKeyLookup(shown)) {
      // One value cannot hold several keys: it is the looked-up text, as the copy wrote it.
      WriteImportedCell(Column, [&](TField*) { return !value.IsNull() && WriteLookupText(shown, value.AsString()); });
    } else {
      WriteImportedCell(Column, [&](TField* Field) {
        Field->SetValue(value);
        return true;
      });
    }
  }
  // Always reads on, so the stream stays in step with the columns even when a value is dropped.
  ReadTaggedValue();
}
