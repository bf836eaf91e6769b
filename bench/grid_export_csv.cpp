// Exporting a 7-column table to CSV with the grid's WriteToFile, against a plain C program
// writing the same bytes from the same SQLite rows: the C API reading on a connection in
// the dataset's mode, the bytes gathered in a buffer and written a block at a time. Each
// side runs in a fresh process, the two as a pair (bench/Figures.h); the two files must
// agree. Counters: the medians, "ratio" (the median paired ratio, goal <= 2) and each
// side's peak resident memory; run at 100,000 and 1,000,000 rows to see that the export's
// memory does not grow with the table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/ExportTable.h"
#include "bench/Figures.h"
#include "bench/GridOverTable.h"
#include "bench/GridUnit.h"
#include "grid/DBGridGx.h"
#include "gridoutput/DBGridGxImpExp.h"
#include "platform/controls/Forms.h"
#include "platform/data/ADODB.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Table E of Rows rows, made once per process.
const std::string& Database(int Rows) {
  static std::map<int, std::string> made;
  auto found = made.find(Rows);
  if (found != made.end()) return found->second;
  const std::string path = bench_tables::Dir() + "/e" + std::to_string(Rows) + ".mdb";
  bench_tables::MakeTableE(path, Rows);
  return made[Rows] = path;
}

double ProjectSide(const std::string& Db, const std::string& Out) {
  static bench_grid::GridUnit Unit;
  bench_grid::TGridOnTable On(Db, "E");
  TADOTable* Table = On.Table;
  TDBGridGx* Grid = On.Grid;
  const auto Start = Clock::now();
  Table->Open();
  TDBGridGxExportAsCSV Exporter;
  Exporter.SetGrid(Grid);
  Exporter.WriteToFile(Out, true);
  return Seconds(Start);
}

// Bytes collected in a buffer and written to the file a block at a time, as a plain C
// program writes a large file.
class TOut {
public:
  explicit TOut(const std::string& Path) : F(std::fopen(Path.c_str(), "wb")) {
    if (!F) throw std::runtime_error("cannot write " + Path);
  }
  ~TOut() {
    if (F) std::fclose(F);
  }
  void Put(char C) {
    if (N == sizeof Buf) Flush();
    Buf[N++] = C;
  }
  void Put(const char* Text, std::size_t Length) {
    if (N + Length > sizeof Buf) Flush();
    if (Length > sizeof Buf) {
      std::fwrite(Text, 1, Length, F);
      return;
    }
    std::memcpy(Buf + N, Text, Length);
    N += Length;
  }
  // The text in double quotes, each double quote inside doubled.
  void PutQuoted(const char* Text, std::size_t Length) {
    Put('"');
    const char* End = Text + Length;
    for (const char* Q; (Q = static_cast<const char*>(std::memchr(Text, '"', std::size_t(End - Text)))); Text = Q + 1) {
      Put(Text, std::size_t(Q + 1 - Text));
      Put('"');
    }
    Put(Text, std::size_t(End - Text));
    Put('"');
  }
  void Close() {
    Flush();
    const bool Failed = std::fclose(F) != 0;
    F = nullptr;
    if (Failed) throw std::runtime_error("fclose failed");
  }

private:
  void Flush() {
    if (N && std::fwrite(Buf, 1, N, F) != N) throw std::runtime_error("fwrite failed");
    N = 0;
  }
  std::FILE* F;
  char Buf[1 << 16];
  std::size_t N = 0;
};

// Opens the file (on a connection without a mutex of its own, as the dataset's), reads
// the rows in order and writes each cell quoted, ';' between cells and CR LF between rows.
double ReferenceSide(const std::string& Db, const std::string& Out) {
  const auto Start = Clock::now();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(Db.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + Db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT ID, Name, Qty, Price, Note, Code, Tag FROM E ORDER BY ID", -1, &st, nullptr);
  auto F = std::make_unique<TOut>(Out);
  const int Columns = sqlite3_column_count(st);
  for (int C = 0; C < Columns; ++C) {
    if (C) F->Put(';');
    const char* Name = sqlite3_column_name(st, C);
    F->PutQuoted(Name, std::strlen(Name));
  }
  char Number[64];
  while (sqlite3_step(st) == SQLITE_ROW) {
    F->Put("\r\n", 2);
    for (int C = 0; C < Columns; ++C) {
      if (C) F->Put(';');
      if (sqlite3_column_type(st, C) == SQLITE_FLOAT) {
        const int N = std::snprintf(Number, sizeof Number, "%.15g", sqlite3_column_double(st, C));
        F->PutQuoted(Number, std::size_t(N));
      } else {
        const char* Text = reinterpret_cast<const char*>(sqlite3_column_text(st, C));
        F->PutQuoted(Text, std::size_t(sqlite3_column_bytes(st, C)));
      }
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  F->Close();
  return Seconds(Start);
}

std::string FileText(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

void BM_ExportCsv(benchmark::State& state) {
  const int Rows = static_cast<int>(state.range(0));
  const std::string& Db = Database(Rows);
  const std::string Mine = bench_tables::Dir() + "/project.csv", Theirs = bench_tables::Dir() + "/reference.csv";
  bench_child::CompareSides(
      state, [&] { return ProjectSide(Db, Mine); }, [&] { return ReferenceSide(Db, Theirs); }, "grid export",
      "C API rows to buffered stdio", "<= 2x");
  const std::string Ours = FileText(Mine);
  const bool Same = !Ours.empty() && Ours == FileText(Theirs);
  std::printf("%d rows: the two files %s (%zu bytes)\n", Rows, Same ? "agree" : "DIFFER", Ours.size());
  if (!Same) state.SkipWithError("the two files differ");
  std::filesystem::remove(Mine);
  std::filesystem::remove(Theirs);
}

BENCHMARK(BM_ExportCsv)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
