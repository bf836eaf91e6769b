// The grid's clipboard with 100,000 rows of 7 columns (table E), each side in a fresh
// process, the two as a pair (bench/Figures.h), with each side's peak resident memory:
// - copy: the table opened and every record copied (Ctrl+A, Ctrl+C: the text, UTF-16
//   text, "Csv", "Rich Text Format" and "VCLDBIF" forms), against a plain program that
//   reads the same rows with the SQLite C API and writes the five forms' bytes into
//   memory straight from them in one pass (the column set-up it needs, the captions,
//   widths, fonts and colours, read from the grid before timing); every form's bytes must
//   agree with what the grid put on the clipboard;
// - paste: another program's "VCLDBIF" block of those rows pasted into an empty table
//   through the grid, against a plain program parsing the same bytes from memory and
//   inserting the rows with the C API (one prepared INSERT, one transaction); both time
//   opening the table, the paste and closing. The two tables must agree with the source.
// "ratio" is the median paired ratio (goal <= 3).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/ExportTable.h"
#include "bench/Figures.h"
#include "bench/GridOverTable.h"
#include "bench/GridUnit.h"
#include "grid/DBGridGx.h"
#include "grid/DBGridGx/Columns.h"
#include "gridoutput/DBGridGxImpExp.h"
#include "platform/controls/Clipbrd.h"
#include "platform/data/ADODB.h"
#include "platform/data/Field.h"
#include "platform/desktop/WinKernel.h"
#include "platform/graphics/Gdi.h"
#include "platform/rtl/Streams.h"

namespace {

constexpr int Rows = 100000;
constexpr int Forms = 5;
using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

const std::string& FullTable() {
  static const std::string path = [] {
    const std::string p = bench_tables::Dir() + "/full.mdb";
    bench_tables::MakeTableE(p, Rows);
    return p;
  }();
  return path;
}

// Forms written one after another, each after its length, for the parent to compare.
void SaveForms(const std::string& Path, const std::vector<std::string>& Forms) {
  std::ofstream Out(Path, std::ios::binary);
  for (const std::string& F : Forms) Out << F.size() << '\n' << F;
  Out.close();
  if (!Out) throw std::runtime_error("cannot write " + Path);
}

// The forms SaveForms wrote.
std::vector<std::string> LoadForms(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::vector<std::string> Forms;
  for (std::size_t Size; In >> Size;) {
    In.get();
    std::string F(Size, '\0');
    In.read(F.data(), std::streamsize(Size));
    if (!In) break;
    Forms.push_back(std::move(F));
  }
  return Forms;
}

// ---- the column set-up a plain program needs, read from the grid ----

// A colour as the RTF colour table holds it.
struct TRgb {
  int R = 0, G = 0, B = 0;
  bool operator==(const TRgb&) const = default;
};

TRgb RgbOf(TColor Color) {
  const win::COLORREF C = ColorToRGB(Color);
  return {win::GetRValue(C), win::GetGValue(C), win::GetBValue(C)};
}

// How a cell's text is set: alignment, font and colours.
struct TCellLook {
  char Align = 'l';  // l, r or c
  int HalfPoints = 16;
  std::string FontName;
  TRgb FontColor, Background;
};

struct TColumnSetUp {
  std::string Caption;
  int EdgeTwips = 0;  // the right edge, from the table's left
  TCellLook Title, Data;
  char Value = 'S';   // the interchange form's value: Integer, Float, String or Binary
};

struct TSetUp {
  std::vector<TColumnSetUp> Columns;
  TRgb First[3];      // the colours the RTF colour table starts with
  std::string Margin;  // the cells' space before and after, in twips
};

TCellLook LookOf(TAlignment Alignment, TFont* Font, TColor Background) {
  TCellLook L;
  L.Align = Alignment == taRightJustify ? 'r' : Alignment == taCenter ? 'c' : 'l';
  L.HalfPoints = Font->Size() * 2;
  L.FontName = Font->Name();
  L.FontColor = RgbOf(Font->Color());
  L.Background = RgbOf(Background);
  return L;
}

// Read from an opened grid on the table, once, before any timing.
const TSetUp& SetUp() {
  static const TSetUp S = [] {
    bench_grid::GridUnit Unit;
    bench_grid::TGridOnTable On(FullTable(), "E");
    On.Table->Open();
    TDBGridGx* Grid = On.Grid;
    TSetUp Out;
    Out.First[0] = RgbOf(clBlack);
    Out.First[1] = RgbOf(clWhite);
    Out.First[2] = RgbOf(clBtnFace);
    Out.Margin = Grid->Flat() ? "12" : "24";
    int Dpi = win::GetDeviceCaps(Grid->Canvas()->Handle(), win::LOGPIXELSX);
    if (Dpi <= 0) Dpi = 96;
    int Edge = 0;
    for (int I = 0; I < Grid->ShownColumns()->Count(); ++I) {
      TColumnGx* Column = Grid->ShownColumns()->ColumnAt(I);
      TColumnSetUp C;
      C.Caption = Column->Title()->Caption();
      Edge += static_cast<int>(static_cast<double>(Column->Width()) / Dpi * 1440);
      C.EdgeTwips = Edge;
      C.Title = LookOf(Column->Title()->Alignment(), Column->Title()->Font(), Column->Title()->Color());
      C.Data = LookOf(Column->Alignment(), Column->Font(), Column->Color());
      switch (Column->Field()->DataType()) {
        case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: C.Value = 'I'; break;
        case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: C.Value = 'F'; break;
        case ftString: case ftMemo: case ftFixedChar: case ftLargeint: case ftGuid: C.Value = 'S'; break;
        default: C.Value = 'B'; break;
      }
      Out.Columns.push_back(C);
    }
    return Out;
  }();
  return S;
}

// ---- copy ----

// The grid's side: opens the table and copies every record; the forms it put on the
// clipboard go to Forms (outside the timing).
double CopySide(const std::string& FormsFile) {
  bench_grid::GridUnit Unit;
  TDBGridGxImpExpUnitUse Output;
  bench_grid::TGridOnTable On(FullTable(), "E");
  const auto Start = Clock::now();
  On.Table->Open();
  On.Grid->GridSelection()->SelectAll();
  CopyGridSelection(On.Grid, false);
  const double Time = Seconds(Start);
  std::vector<std::string> Got;
  Clipboard()->Open();
  for (win::UINT Format : {win::UINT(win::CF_TEXT), win::UINT(win::CF_UNICODETEXT), ClipFormatCsv(), ClipFormatRtf(),
                           ClipFormatVCLDBIF()}) {
    win::HANDLE Block = Clipboard()->GetAsHandle(Format);
    const char* Memory = Block ? static_cast<const char*>(win::GlobalLock(Block)) : nullptr;
    std::string Bytes = Memory ? std::string(Memory, win::GlobalSize(Block)) : std::string();
    if (Memory) win::GlobalUnlock(Block);
    // Text forms end at their terminating zero.
    if (Format == win::CF_UNICODETEXT) {
      std::size_t End = 0;
      while (End + 1 < Bytes.size() && (Bytes[End] || Bytes[End + 1])) End += 2;
      Bytes.resize(End);
    } else if (Format != ClipFormatVCLDBIF()) {
      Bytes.resize(strnlen(Bytes.data(), Bytes.size()));
    }
    Got.push_back(std::move(Bytes));
  }
  Clipboard()->Close();
  SaveForms(FormsFile, Got);
  return Time;
}

// The five forms written as a plain program writes them: what repeats from row to row (an
// RTF row's cell definitions, a cell's formatting) made once, each row's cells then
// appended to each form.
class TForms {
public:
  explicit TForms(const TSetUp& S) : FSetUp(S) {
    for (const TRgb& C : S.First) ColorIndex(C);
    // In the order a reader meets them: the title row, then the data rows.
    FTitleRow = RowDefinition(true);
    for (const TColumnSetUp& C : S.Columns) FTitleCell.push_back(CellPrefix(C.Title));
    FDataRow = RowDefinition(false);
    for (const TColumnSetUp& C : S.Columns) FDataCell.push_back(CellPrefix(C.Data));
    // Every colour and font is known: the document's head.
    FRtf = "{\\rtf1\\ansi\r\n{\\colortbl";
    for (const TRgb& C : FColors)
      FRtf += "\\red" + std::to_string(C.R) + "\\green" + std::to_string(C.G) + "\\blue" + std::to_string(C.B) + ";";
    FRtf += "}\r\n{\\fonttbl";
    for (std::size_t I = 0; I < FFonts.size(); ++I) FRtf += "\\f" + std::to_string(I) + "\\fnil " + FFonts[I] + ";";
    FRtf += "}\r\n";
  }
  void Reserve(std::size_t Rows) {
    FText.reserve(Rows * 64);
    FCsv.reserve(Rows * 80);
    FRtf.reserve(Rows * (FDataRow.size() + 7 * (FDataCell[0].size() + 24)));
    FInterchange.reserve(Rows * 96);
  }
  void Header() {
    char Head[12] = {'V', 'C', 'L', 'D', 'B', 'I', 'F', 1};
    Le32(Head + 8, std::int32_t(FSetUp.Columns.size()));
    FInterchange.append(Head, sizeof Head);
    for (std::size_t C = 0; C < FSetUp.Columns.size(); ++C) FInterchange.append("\1\0", 2);
  }
  void Titles() {
    FRtf += FTitleRow;
    for (std::size_t C = 0; C < FSetUp.Columns.size(); ++C) {
      const std::string& Caption = FSetUp.Columns[C].Caption;
      Cell(C, Caption.data(), Caption.size());
      RtfCell(FTitleCell[C], Caption.data(), Caption.size());
    }
    FRtf += "\\pard\\intbl\\row}\r\n";
    FRows = 1;
  }
  void Row(sqlite3_stmt* St) {
    const auto& Columns = FSetUp.Columns;
    if (FRows++ > 0) FText += "\r\n", FCsv += "\r\n";
    FRtf += FDataRow;
    for (std::size_t C = 0; C < Columns.size(); ++C) {
      const int Type = sqlite3_column_type(St, int(C));
      const char* Text;
      std::size_t Length;
      if (Type == SQLITE_FLOAT) {
        Length = std::size_t(std::snprintf(FNumber, sizeof FNumber, "%.15g", sqlite3_column_double(St, int(C))));
        Text = FNumber;
      } else {
        Text = reinterpret_cast<const char*>(sqlite3_column_text(St, int(C)));
        Length = std::size_t(sqlite3_column_bytes(St, int(C)));
        if (!Text) Text = "";
      }
      Cell(C, Text, Length);
      RtfCell(FDataCell[C], Text, Length);
      Interchange(Columns[C].Value, St, int(C), Type, Text, Length);
    }
    FRtf += "\\pard\\intbl\\row}\r\n";
  }
  // The forms, complete: text, UTF-16 text, CSV, RTF, interchange.
  std::vector<std::string> Finish() {
    FInterchange += '\0';
    FRtf += '}';
    std::string Wide = Utf16(FText);
    return {std::move(FText), std::move(Wide), std::move(FCsv), std::move(FRtf), std::move(FInterchange)};
  }

private:
  static void Le32(char* To, std::int32_t V) {
    const auto U = static_cast<std::uint32_t>(V);
    for (int I = 0; I < 4; ++I) To[I] = static_cast<char>((U >> (8 * I)) & 0xFF);
  }
  int ColorIndex(const TRgb& C) {
    for (std::size_t I = 0; I < FColors.size(); ++I)
      if (FColors[I] == C) return int(I);
    FColors.push_back(C);
    return int(FColors.size()) - 1;
  }
  int FontIndex(const std::string& Name) {
    for (std::size_t I = 0; I < FFonts.size(); ++I)
      if (strcasecmp(FFonts[I].c_str(), Name.c_str()) == 0) return int(I);
    FFonts.push_back(Name);
    return int(FFonts.size()) - 1;
  }
  std::string RowDefinition(bool Titles) {
    std::string R = "\\trowd\\trgaph40\r\n";
    for (const TColumnSetUp& C : FSetUp.Columns)
      R += "\\clbrdrl\\brdrs\\brdrcf0\r\n\\clbrdrt\\brdrs\\brdrcf0\r\n\\clbrdrb\\brdrs\\brdrcf0\r\n"
           "\\clbrdrr\\brdrs\\brdrcf0\r\n\\clshdng10000\\clcfpat" +
           std::to_string(ColorIndex(Titles ? C.Title.Background : C.Data.Background)) + "\\cellx" +
           std::to_string(C.EdgeTwips) + "\r\n";
    return R + "{\\trrh0\r\n";
  }
  std::string CellPrefix(const TCellLook& L) {
    std::string P = std::string("\\pard\\intbl{\\q") + L.Align + "\\sb" + FSetUp.Margin + "\\sa" + FSetUp.Margin +
                    "\\fs" + std::to_string(L.HalfPoints);
    P += "\\f" + std::to_string(FontIndex(L.FontName));
    P += "\\cf" + std::to_string(ColorIndex(L.FontColor));
    P += "\\cb" + std::to_string(ColorIndex(L.Background));
    return P + ' ';
  }
  // A cell of the text and CSV forms.
  void Cell(std::size_t C, const char* Text, std::size_t Length) {
    if (C) FText += '\t', FCsv += ';';
    const bool Quoted = (Length && Text[0] == '"') || std::memchr(Text, '\t', Length) ||
                        std::memchr(Text, '\r', Length) || std::memchr(Text, '\n', Length);
    if (Quoted) Quote(FText, Text, Length);
    else FText.append(Text, Length);
    Quote(FCsv, Text, Length);
  }
  static void Quote(std::string& To, const char* Text, std::size_t Length) {
    To += '"';
    const char* End = Text + Length;
    for (const char* Q; (Q = static_cast<const char*>(std::memchr(Text, '"', std::size_t(End - Text)))); Text = Q + 1) {
      To.append(Text, std::size_t(Q + 1 - Text));
      To += '"';
    }
    To.append(Text, std::size_t(End - Text));
    To += '"';
  }
  void RtfCell(const std::string& Prefix, const char* Text, std::size_t Length) {
    FRtf += Prefix;
    const char* End = Text + Length;
    while (Text < End) {
      const char* Run = Text;
      while (Text < End && *Text != '\\' && *Text != '{' && *Text != '}') {
        if (static_cast<unsigned char>(*Text) >= 0x80 || static_cast<unsigned char>(*Text) < 0x20)
          throw std::runtime_error("the rows hold text other than printable ASCII");
        ++Text;
      }
      FRtf.append(Run, std::size_t(Text - Run));
      if (Text < End) {
        FRtf += '\\';
        FRtf += *Text++;
      }
    }
    FRtf += "\\cell}\r\n";
  }
  void Interchange(char Value, sqlite3_stmt* St, int C, int Type, const char* Text, std::size_t Length) {
    char Bytes[9];
    if (Type == SQLITE_NULL) {
      FInterchange += '\2';
    } else if (Value == 'I') {
      Bytes[0] = 3;
      Le32(Bytes + 1, sqlite3_column_int(St, C));
      FInterchange.append(Bytes, 5);
    } else if (Value == 'F') {
      const double D = sqlite3_column_double(St, C);
      std::uint64_t Bits;
      std::memcpy(&Bits, &D, 8);
      Bytes[0] = 4;
      for (int I = 0; I < 8; ++I) Bytes[1 + I] = static_cast<char>((Bits >> (8 * I)) & 0xFF);
      FInterchange.append(Bytes, 9);
    } else {
      Bytes[0] = Value == 'S' ? 5 : 6;
      Le32(Bytes + 1, std::int32_t(Length));
      FInterchange.append(Bytes, 5);
      FInterchange.append(Text, Length);
    }
  }
  static std::string Utf16(const std::string& Text) {
    std::string Out(Text.size() * 2, '\0');
    for (std::size_t I = 0; I < Text.size(); ++I) {
      if (static_cast<unsigned char>(Text[I]) >= 0x80) throw std::runtime_error("the rows hold text other than ASCII");
      Out[2 * I] = Text[I];
    }
    return Out;
  }
  const TSetUp& FSetUp;
  std::string FText, FCsv, FRtf, FInterchange;
  std::string FTitleRow, FDataRow;
  std::vector<std::string> FTitleCell, FDataCell;
  std::vector<TRgb> FColors;
  std::vector<std::string> FFonts;
  int FRows = 0;
  char FNumber[64];
};

// The plain program's side: the rows read and the forms written into memory; the forms go
// to FormsFile (outside the timing).
double FormsSide(const std::string& FormsFile) {
  const TSetUp& S = SetUp();
  const auto Start = Clock::now();
  sqlite3* Db = nullptr;
  if (sqlite3_open_v2(FullTable().c_str(), &Db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open the table");
  sqlite3_stmt* St = nullptr;
  sqlite3_prepare_v2(Db, "SELECT ID, Name, Qty, Price, Note, Code, Tag FROM E ORDER BY ID", -1, &St, nullptr);
  TForms Forms(S);
  Forms.Reserve(Rows);
  Forms.Header();
  Forms.Titles();
  while (sqlite3_step(St) == SQLITE_ROW) Forms.Row(St);
  sqlite3_finalize(St);
  sqlite3_close(Db);
  const std::vector<std::string> Done = Forms.Finish();
  const double Time = Seconds(Start);
  SaveForms(FormsFile, Done);
  return Time;
}

// ---- paste ----

// The interchange form of every row, as the grid's copy put it on the clipboard.
const std::string& InterchangeBytes() {
  static const std::string Bytes = [] {
    const std::string Path = bench_tables::Dir() + "/copied.forms";
    bench_child::RunInChild([&] { return CopySide(Path); });
    const std::vector<std::string> Copied = LoadForms(Path);
    const std::string Form = Copied.size() == Forms ? Copied.back() : std::string();
    std::filesystem::remove(Path);
    if (Form.empty()) throw std::runtime_error("no interchange form was copied");
    return Form;
  }();
  return Bytes;
}

double PasteSide(const std::string& Db) {
  bench_grid::GridUnit Unit;
  TDBGridGxImpExpUnitUse Output;
  bench_tables::MakeTableE(Db, 0);
  bench_grid::TGridOnTable On(Db, "E");
  {
    // What another program copied.
    const std::string& Bytes = InterchangeBytes();
    win::HGLOBAL Block = win::GlobalAlloc(win::GMEM_MOVEABLE, Bytes.size());
    std::memcpy(win::GlobalLock(Block), Bytes.data(), Bytes.size());
    win::GlobalUnlock(Block);
    Clipboard()->Open();
    Clipboard()->Clear();
    Clipboard()->SetAsHandle(ClipFormatVCLDBIF(), Block);
    Clipboard()->Close();
  }
  const auto Start = Clock::now();
  On.Table->Open();
  PasteIntoGrid(On.Grid, false);
  On.Table->Close();
  return Seconds(Start);
}

std::int32_t GetLe32(const char* From) {
  std::uint32_t U = 0;
  for (int I = 0; I < 4; ++I) U |= std::uint32_t(static_cast<unsigned char>(From[I])) << (8 * I);
  return static_cast<std::int32_t>(U);
}

// The plain program's side: the same bytes parsed and the rows inserted with the C API.
double InsertSide(const std::string& Db) {
  bench_tables::MakeTableE(Db, 0);
  const std::string& Bytes = InterchangeBytes();
  const auto Start = Clock::now();
  sqlite3* D = nullptr;
  if (sqlite3_open_v2(Db.c_str(), &D, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + Db);
  sqlite3_exec(D, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* St = nullptr;
  sqlite3_prepare_v2(D, "INSERT INTO E (ID, Name, Qty, Price, Note, Code, Tag) VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &St,
                     nullptr);
  const char* P = Bytes.data();
  const char* End = P + Bytes.size();
  auto Need = [&](std::size_t N) {
    if (std::size_t(End - P) < N) throw std::runtime_error("the interchange form is cut short");
  };
  Need(12);
  if (std::memcmp(P, "VCLDBIF", 7) != 0) throw std::runtime_error("not the interchange form");
  const int Columns = GetLe32(P + 8);
  P += 12;
  for (int C = 0; C < Columns; ++C) {
    Need(1);
    ++P;  // visible or not
    while (Need(1), *P++) {
    }
  }
  if (Columns != 7) throw std::runtime_error("not the table's columns");
  for (int C = 0;;) {
    Need(1);
    const unsigned char Tag = static_cast<unsigned char>(*P++);
    if (Tag == 0) break;
    switch (Tag) {
      case 2: sqlite3_bind_null(St, C + 1); break;
      case 3: Need(4); sqlite3_bind_int(St, C + 1, GetLe32(P)); P += 4; break;
      case 4: {
        Need(8);
        std::uint64_t Bits = 0;
        for (int I = 0; I < 8; ++I) Bits |= std::uint64_t(static_cast<unsigned char>(P[I])) << (8 * I);
        double V;
        std::memcpy(&V, &Bits, 8);
        sqlite3_bind_double(St, C + 1, V);
        P += 8;
        break;
      }
      case 5:
      case 6: {
        Need(4);
        const std::int32_t Length = GetLe32(P);
        P += 4;
        if (Length < 0) throw std::runtime_error("a negative length");
        Need(std::size_t(Length));
        sqlite3_bind_text(St, C + 1, P, Length, SQLITE_STATIC);
        P += Length;
        break;
      }
      default: break;  // unassigned: the column keeps its default
    }
    if (++C == Columns) {
      if (sqlite3_step(St) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(D));
      sqlite3_reset(St);
      sqlite3_clear_bindings(St);
      C = 0;
    }
  }
  sqlite3_finalize(St);
  sqlite3_exec(D, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(D);
  return Seconds(Start);
}

void BM_CopyAllForms(benchmark::State& state) {
  FullTable();
  SetUp();
  const std::string Mine = bench_tables::Dir() + "/grid.forms", Theirs = bench_tables::Dir() + "/plain.forms";
  bench_child::CompareSides(
      state, [&] { return CopySide(Mine); }, [&] { return FormsSide(Theirs); }, "grid copy",
      "C API rows written as the five forms in memory", "<= 3x");
  const std::vector<std::string> Copied = LoadForms(Mine), Written = LoadForms(Theirs);
  static const char* const Names[Forms] = {"text", "UTF-16 text", "Csv", "Rich Text Format", "VCLDBIF"};
  bool Same = Copied.size() == Forms && Written.size() == Forms;
  for (std::size_t F = 0; Same && F < Forms; ++F)
    if (Copied[F].empty() || Copied[F] != Written[F]) {
      Same = false;
      std::size_t At = 0;
      while (At < Copied[F].size() && At < Written[F].size() && Copied[F][At] == Written[F][At]) ++At;
      std::printf("copy: the %s forms differ from byte %zu (%zu and %zu bytes)\n", Names[F], At, Copied[F].size(),
                  Written[F].size());
    }
  std::printf("copy: the five forms %s\n", Same ? "agree byte for byte" : "DIFFER");
  if (!Same) state.SkipWithError("the copied forms differ");
  std::filesystem::remove(Mine);
  std::filesystem::remove(Theirs);
}

void BM_PasteInterchange(benchmark::State& state) {
  InterchangeBytes();
  const std::string Mine = bench_tables::Dir() + "/pasted.mdb", Theirs = bench_tables::Dir() + "/inserted.mdb";
  bench_child::CompareSides(
      state, [&] { return PasteSide(Mine); }, [&] { return InsertSide(Theirs); }, "grid paste",
      "interchange bytes parsed + C API prepared INSERT in one transaction", "<= 3x");
  const std::string Pasted = bench_tables::DumpTableE(Mine);
  const bool Same = Pasted == bench_tables::DumpTableE(Theirs) && Pasted == bench_tables::DumpTableE(FullTable());
  std::printf("paste: the two tables %s the copied one\n", Same ? "agree with" : "DIFFER from");
  if (!Same) state.SkipWithError("the pasted table differs");
}

BENCHMARK(BM_CopyAllForms)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PasteInterchange)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
