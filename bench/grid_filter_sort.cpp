// Filtering and sorting a 1,000,000-row SQLite table shown in the data grid through an
// ADO query with a "/*FILTER*/" line, against the same statements through the SQLite C
// API in the same process, on a connection in the dataset's mode (no mutex of its own).
// Each run times both sides as a pair (bench/Figures.h): nine pairs for the title click and
// 25 for the filters, whose first screens take a fraction of a millisecond; the figures print as
// min / median / max and "ratio" is the median paired ratio. What each side shows is
// summed (each row's ID and the length of the text of each field, the flag shown as
// "True" / "False") and the two sums must agree, as must the row counts; the sorted
// screens must show the same IDs in the same order.
//
// - filter row: conditions on KeyIndex applied through the grid's data service (the
//   query's SQL rewritten and reopened), each to the first screen of 30 rows (timed
//   together, shown per condition), then RecordCount; against SELECT ... WHERE ... LIMIT 30
//   and SELECT COUNT(*) ... WHERE ....
// - title click: a click on the KeyIndex title (sorted through the query's Sort) to the
//   first screen, then Last; against ... ORDER BY KeyIndex, rowid LIMIT 30 and the last
//   rows as a plain program reads them, the order reversed: ... ORDER BY KeyIndex DESC,
//   rowid DESC LIMIT 30.
// - local filter: the same condition with the filter row's local mode (the dataset's own
//   Filter, run by the engine) to the first screen and RecordCount.
// "rows_held" and "index_bytes" are what the query keeps after a run.
// - memory: the peak resident memory of a session in a process of its own (this program
//   started again), at 100,000 and 1,000,000 rows: opened only; the filter row; its local
//   mode on the query and on a table. The condition ("<> 17") lets most rows pass.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BigTable.h"
#include "bench/Figures.h"
#include "bench/GridOverTable.h"
#include "bench/GridUnit.h"
#include "grid/DBGridGx.h"
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridFilter.h"
#include "platform/controls/Forms.h"
#include "platform/data/ADODB.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

namespace {

constexpr int ScreenRows = 30;
constexpr int Runs = bench_figures::ShortPairs;
// The filters' first screens take well under a millisecond a side: more pairs steady their median.
constexpr int FilterRuns = 25;
constexpr int MemoryRuns = 3;
using Clock = std::chrono::steady_clock;

double Sec(Clock::time_point Since) { return std::chrono::duration<double>(Clock::now() - Since).count(); }

const char* const Columns = "ID, shift, KeyIndex, Content";

// What a grid does for one screen: read every field of every buffered record as text.
class TScreenLink : public TDataLink {
public:
  std::int64_t Checksum = 0;
  std::vector<std::int64_t> Ids;  // the IDs of the last screen, top to bottom
  void Paint() {
    TDataSet* DataSet = this->DataSet();
    TActiveRecordKeeper Keep(*this);
    Ids.clear();
    for (int I = 0; I < RecordCount(); ++I) {
      SetActiveRecord(I);
      Ids.push_back(DataSet->Fields()[0]->AsInteger());
      Checksum += Ids.back();
      for (TField* F : DataSet->Fields().List()) Checksum += static_cast<std::int64_t>(F->AsString().size());
    }
  }
};

// The grid on a hidden form over the query, with a 30-row screen.
struct TGridSide {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TADOQuery* Query = nullptr;
  TDBGridGx* Grid = nullptr;
  TScreenLink Screen;

  explicit TGridSide(const std::string& Path = bench_data::BigTablePath()) {
    static bench_grid::GridUnit Unit;
    auto* Conn = new TADOConnection(Form.get());
    Conn->SetLoginPrompt(false);
    Conn->SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Path);
    Query = new TADOQuery(Form.get());
    Query->SetConnection(Conn);
    Query->SQL()->SetText(std::string("SELECT ") + Columns + " FROM TSet\nWHERE\n/*FILTER*/ 1=1\n");
    auto* Source = new TDataSource(Form.get());
    Source->SetDataSet(Query);
    Grid = new TDBGridGx(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 0, 600, 700);
    Grid->SetDataSource(Source);
    Screen.SetDataSource(Source);
    Screen.SetBufferCount(ScreenRows);
    Query->Open();
  }
  TColumnGx* KeyIndex() { return Grid->ColumnByFieldName("KeyIndex"); }
};

struct TReference {
  sqlite3* Db = nullptr;
  std::int64_t Checksum = 0;
  std::vector<std::int64_t> Ids;  // the IDs of the last statement's rows, in its order
  TReference() {
    sqlite3_open_v2(bench_data::BigTablePath().c_str(), &Db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  ~TReference() { sqlite3_close(Db); }
  // Reads every column of every row (ID, shift, KeyIndex, Content) as the text a grid
  // shows; the number of rows.
  long long Rows(const std::string& Sql) {
    sqlite3_stmt* St = nullptr;
    if (sqlite3_prepare_v2(Db, Sql.c_str(), -1, &St, nullptr) != SQLITE_OK) throw std::runtime_error(Sql);
    long long N = 0;
    Ids.clear();
    while (sqlite3_step(St) == SQLITE_ROW) {
      ++N;
      Ids.push_back(sqlite3_column_int64(St, 0));
      Checksum += Ids.back() + (sqlite3_column_int(St, 1) ? 4 : 5);
      for (int C : {0, 2, 3}) {
        const unsigned char* T = sqlite3_column_text(St, C);
        Checksum += T ? sqlite3_column_bytes(St, C) : 0;
      }
    }
    sqlite3_finalize(St);
    return N;
  }
  long long Count(const std::string& Where) {
    sqlite3_stmt* St = nullptr;
    sqlite3_prepare_v2(Db, ("SELECT COUNT(*) FROM TSet WHERE " + Where).c_str(), -1, &St, nullptr);
    sqlite3_step(St);
    const long long N = sqlite3_column_int64(St, 0);
    sqlite3_finalize(St);
    return N;
  }
};

using bench_figures::TComparison;

void Check(bool Ok, const char* What) {
  if (!Ok) throw std::runtime_error(What);
}

// A first screen takes well under a millisecond: each run times several conditions
// applied one after another on each side, the same number on both.
constexpr int ConditionsPerRun = 8;

// One run of conditions on KeyIndex typed in the filter row and applied, each to its first
// screen, and RecordCount of the last, against the same through the C API.
void FilterRun(TGridSide& Side, TReference& Reference, int Run, TComparison& Screen, TComparison& Count) {
  // Other conditions than the last run's, going round the table's 103 key indexes.
  auto KeyOf = [&](int I) { return (17 + Run * ConditionsPerRun + I) % 103; };
  const std::string LastWhere = "KeyIndex = " + std::to_string(KeyOf(ConditionsPerRun - 1));
  double GScreen = 0, GCount = 0, RScreen = 0, RCount = 0;
  long long GRows = 0, RRows = 0;
  const std::int64_t GSum = Side.Screen.Checksum, RSum = Reference.Checksum;
  Screen.Pair(
      [&] {
        auto Start = Clock::now();
        for (int I = 0; I < ConditionsPerRun; ++I) {
          Side.KeyIndex()->STFilter()->SetFilterText("= " + std::to_string(KeyOf(I)));
          Side.Grid->ApplyFilterDefault();
          Side.Screen.Paint();
        }
        GScreen = Sec(Start) / ConditionsPerRun;
        Start = Clock::now();
        GRows = Side.Query->RecordCount();
        GCount = Sec(Start);
        return GScreen;
      },
      [&] {
        auto Start = Clock::now();
        for (int I = 0; I < ConditionsPerRun; ++I)
          Reference.Rows(std::string("SELECT ") + Columns + " FROM TSet WHERE KeyIndex = " + std::to_string(KeyOf(I)) +
                         " LIMIT 30");
        RScreen = Sec(Start) / ConditionsPerRun;
        Start = Clock::now();
        RRows = Reference.Count(LastWhere);
        RCount = Sec(Start);
        return RScreen;
      });
  Check(GRows == RRows && GRows > 0, "filtered row counts differ");
  Check(Side.Screen.Checksum - GSum == Reference.Checksum - RSum && Reference.Checksum > RSum,
        "the two sides showed different first screens");
  Count.Add(GCount, RCount);
}

// Runs Body, a failed check stopping the benchmark with its reason.
template <class F>
bool Checked(benchmark::State& State, F&& Body) {
  try {
    Body();
    return true;
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
    return false;
  }
}

constexpr const char* ScreenReference = "C API: SELECT ... WHERE ... LIMIT 30, each row's columns read as text";

void BM_FilterRow(benchmark::State& State) {
  TGridSide Side;
  TReference Reference;
  TComparison Screen, Count;
  int Run = 0;
  if (!Checked(State, [&] {
        for (auto _ : State) FilterRun(Side, Reference, Run++, Screen, Count);
      }))
    return;
  Screen.Print("filter row: first screen", "grid", ScreenReference, "<= 2x");
  Count.Print("filter row: RecordCount", "grid", "C API: SELECT COUNT(*) ... WHERE", "none");
  std::printf("filter row: the sides' screens and counts agree in each of %d pairs\n", Run);
  Screen.Report(State, "grid", "C API", "<= 2x");
  State.counters["rows_held"] = static_cast<double>(Side.Query->QueryRowsHeld());
  State.counters["index_bytes"] = static_cast<double>(Side.Query->IndexMemory());
}
BENCHMARK(BM_FilterRow)->Iterations(FilterRuns)->Unit(benchmark::kMillisecond);

void BM_TitleClickSort(benchmark::State& State) {
  TGridSide Side;
  TReference Reference;
  TComparison Screen, Last;
  int Run = 0;
  if (!Checked(State, [&] {
  for (auto _ : State) {
    double GScreen = 0, GLast = 0, RScreen = 0, RLast = 0;
    int GLastKey = -1;
    std::int64_t GFirst = 0, RFirst = 0;
    std::vector<std::int64_t> GFirstIds, RFirstIds;
    const std::int64_t GSum = Side.Screen.Checksum, RSum = Reference.Checksum;
    Screen.Pair(
        [&] {
          auto Start = Clock::now();
          Side.Grid->HandleTitleClick(Side.KeyIndex());
          Side.Screen.Paint();
          GScreen = Sec(Start);
          GFirst = Side.Screen.Checksum - GSum;
          GFirstIds = Side.Screen.Ids;
          Start = Clock::now();
          Side.Query->Last();
          Side.Screen.Paint();
          GLast = Sec(Start);
          GLastKey = Side.Query->FieldByName("KeyIndex")->AsInteger();
          // Back to unsorted for the next run (untimed).
          Side.Grid->HandleTitleClick(Side.KeyIndex());
          Side.Grid->HandleTitleClick(Side.KeyIndex());
          return GScreen;
        },
        [&] {
          const std::string From = std::string("SELECT ") + Columns + " FROM TSet ORDER BY ";
          auto Start = Clock::now();
          Reference.Rows(From + "KeyIndex, rowid LIMIT 30");
          RScreen = Sec(Start);
          RFirst = Reference.Checksum - RSum;
          RFirstIds = Reference.Ids;
          Start = Clock::now();
          Reference.Rows(From + "KeyIndex DESC, rowid DESC LIMIT 30");
          RLast = Sec(Start);
          return RScreen;
        });
    Check(Side.KeyIndex()->Title()->SortMarker() == smNoneGx, "the sort did not cycle");
    Check(GLastKey == 102, "the last row is not the largest key");
    Check(GFirst == RFirst && RFirst > 0 && GFirstIds == RFirstIds, "the sides' first sorted screens differ");
    std::reverse(Reference.Ids.begin(), Reference.Ids.end());
    Check(Side.Screen.Checksum - GSum == Reference.Checksum - RSum && Side.Screen.Ids == Reference.Ids &&
              Reference.Ids.size() == ScreenRows,
          "the sides' last sorted screens differ");
    Last.Add(GLast, RLast);
    ++Run;
  }
      }))
    return;
  Screen.Print("title click: first screen", "grid", "C API: ... ORDER BY KeyIndex, rowid LIMIT 30", "none");
  Last.Print("title click: Last", "grid", "C API: ... ORDER BY KeyIndex DESC, rowid DESC LIMIT 30", "<= 3x");
  std::printf("title click: the sides' first and last screens show the same rows in the same order, and the "
              "sort cycles back to none, in each of %d pairs\n",
              Run);
  Screen.Report(State, "grid", "C API", "none");
  State.counters["last_ratio"] = Last.Ratio();
  State.counters["last_first_ratio"] = Last.FirstRatio();
  State.counters["rows_held"] = static_cast<double>(Side.Query->QueryRowsHeld());
}
BENCHMARK(BM_TitleClickSort)->Iterations(Runs)->Unit(benchmark::kMillisecond);

void BM_LocalFilter(benchmark::State& State) {
  TGridSide Side;
  TReference Reference;
  Side.Grid->STFilter()->SetLocal(true);
  TComparison Screen, Count;
  int Run = 0;
  if (!Checked(State, [&] {
  for (auto _ : State) {
    FilterRun(Side, Reference, Run, Screen, Count);
    Check(Side.Query->Filtered() && !Side.Query->Filter().empty(), "no dataset filter");
    ++Run;
  }
      }))
    return;
  Screen.Print("local filter: first screen", "grid", ScreenReference, "<= 2x");
  Count.Print("local filter: RecordCount", "grid", "C API: SELECT COUNT(*) ... WHERE", "none");
  std::printf("local filter: the sides' screens and counts agree in each of %d pairs\n", Run);
  Screen.Report(State, "grid", "C API", "<= 2x");
  State.counters["rows_held"] = static_cast<double>(Side.Query->QueryRowsHeld());
  State.counters["index_bytes"] = static_cast<double>(Side.Query->IndexMemory());
}
BENCHMARK(BM_LocalFilter)->Iterations(FilterRuns)->Unit(benchmark::kMillisecond);

const char* const MemoryModes[] = {"open", "filter-row", "local-query", "local-table"};

long PeakResidentKb() {
  std::FILE* Status = std::fopen("/proc/self/status", "r");
  if (!Status) return -1;
  char Line[256];
  long Kb = -1;
  while (std::fgets(Line, sizeof Line, Status))
    if (std::strncmp(Line, "VmHWM:", 6) == 0) Kb = std::atol(Line + 6);
  std::fclose(Status);
  return Kb;
}

// One session over the table at Path: the rows opened, the condition applied (but for
// "open"), the first screen, the row count and the last screen. Prints the peak
// resident memory in kB.
int MemorySide(const std::string& Mode, const std::string& Path) {
  std::unique_ptr<TGridSide> OnQuery;
  std::unique_ptr<bench_grid::TGridOnTable> OnTable;
  TDataSet* Data = nullptr;
  TDBGridGx* Grid = nullptr;
  if (Mode == "local-table") {
    static bench_grid::GridUnit Unit;
    OnTable = std::make_unique<bench_grid::TGridOnTable>(Path, "TSet");
    OnTable->Grid->SetBounds(0, 0, 600, 700);
    Data = OnTable->Table;
    Grid = OnTable->Grid;
    Data->Open();
  } else {
    OnQuery = std::make_unique<TGridSide>(Path);
    Data = OnQuery->Query;
    Grid = OnQuery->Grid;
  }
  TScreenLink Screen;
  Screen.SetDataSource(Grid->DataSource());
  Screen.SetBufferCount(ScreenRows);
  if (Mode != "open") {
    Grid->STFilter()->SetLocal(Mode != "filter-row");
    Grid->ColumnByFieldName("KeyIndex")->STFilter()->SetFilterText("<> 17");
    Grid->ApplyFilterDefault();
  }
  Screen.Paint();
  const int Count = Data->RecordCount();
  Data->Last();
  Screen.Paint();
  if (Count <= 0 || Data->FieldByName("KeyIndex")->AsInteger() == 17) return 1;
  std::printf("%ld\n", PeakResidentKb());
  return 0;
}

void BM_FilterMemory(benchmark::State& State) {
  const int Rows = static_cast<int>(State.range(0));
  const std::string Mode = MemoryModes[State.range(1)];
  const std::string Command = std::filesystem::read_symlink("/proc/self/exe").string() + " --memory-side " + Mode +
                              " " + bench_data::TablePath(Rows);
  std::vector<double> Mb;
  for (auto _ : State) {
    std::fflush(nullptr);
    std::FILE* Child = popen(Command.c_str(), "r");
    long Kb = -1;
    if (!Child || std::fscanf(Child, "%ld", &Kb) != 1) Kb = -1;
    if ((Child ? pclose(Child) : -1) != 0 || Kb <= 0) {
      State.SkipWithError("the memory side failed");
      return;
    }
    Mb.push_back(Kb / 1024.0);
  }
  std::vector<double> Sorted = Mb;
  std::sort(Sorted.begin(), Sorted.end());
  State.counters["peak_MB"] = Sorted[Sorted.size() / 2];
  State.SetLabel(Mode + " at " + std::to_string(Rows) + " rows: peak " +
                 bench_figures::MinMedianMax(Mb, "%.1f/%.1f/%.1f MB"));
}
BENCHMARK(BM_FilterMemory)
    ->ArgsProduct({{100000, bench_data::BigTableRows}, {0, 1, 2, 3}})
    ->Iterations(MemoryRuns)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--memory-side") == 0) return MemorySide(argv[2], argv[3]);
  return bench_data::RunBenchmarks(argc, argv);
}
