// A 1,000,000-row SQLite table shown in the data grid (30 visible data rows) through an
// ADO table: open it, Ctrl+End, Ctrl+Home, then 100 Page Down, each key going through the
// grid's own key handling (WM_KEYDOWN), against a plain program keeping the same 30 rows
// with the SQLite C API in the same process (bench/BigTable.h: a connection in the same
// mode, one statement running forward, only the rows not shown yet read). Each iteration
// runs both sides, alternating which goes first, and times each from nothing open to the
// last page shown (the grid's side includes closing its form); the IDs of the rows each
// side shows after each key, summed, must agree. On opening the grid counts the table's
// rows for its proportional vertical bar; the reference counts them too (count(*)). Each
// side's own count is timed where it runs (every statement counting the table's rows, on
// any connection of the process, timed from its first step to its reset), and the label
// gives both counts' times and the paired ratio with each side's own count taken off it:
// the grid's own key handling and data work against the C API's.
//
// Painted: the grid's window is shown and the messages are processed after opening and
// after every key, as a message loop would, so the grid paints each page it shows into its
// window's image: the whole client area on opening, after Ctrl+End and after Ctrl+Home,
// and the rows (not the titles) after each Page Down, 103 paints. The reference draws each
// of the 103 pages with raw cairo on an RGB24 image of the grid's client size: the same
// rows, texts, check boxes, indicator, current cell and grid lines, in the grid's columns,
// rows, colours and font (read from the grid's first run, after its timing), the titles
// only where the grid repaints them.
//
// Hidden: the grid's window is hidden, so only the key handling and the data remain
// (bench/grid_paint measures drawing); the reference keeps the same rows without drawing.
//
// "ratio" is the median paired ratio (bench/Figures.h); "index_bytes_per_row" is what the
// table holds for the order of its rows, per row. With --dump=DIR the program instead
// runs each painted side once and writes what each shows last to DIR/grid.png and
// DIR/reference.png.
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <strings.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BigTable.h"
#include "bench/CairoGridPage.h"
#include "bench/Figures.h"
#include "bench/GridOverTable.h"
#include "bench/GridShownPage.h"
#include "bench/GridUnit.h"
#include "grid/DBGridGx.h"
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "platform/controls/Forms.h"
#include "platform/data/ADODB.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/desktop/Headless.h"
#include "platform/desktop/Input.h"
#include "platform/graphics/DrawRecord.h"

namespace {

constexpr int Rows = bench_data::BigTableRows;
constexpr int Screen = 30;
constexpr int Pages = 100;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Since) { return std::chrono::duration<double>(Clock::now() - Since).count(); }

std::size_t GIndexBytes = 0;
std::string GDumpDir;

// ---- what the grid shows, for the reference ----

bench_grid::TShownPage GShown;
bool GShownKnown = false;

void ReadShownPage(TDBGridGx* Grid) {
  GShown = bench_grid::ReadShownPage(Grid, Screen);
  GShownKnown = true;
}

// ---- the grid ----

// The statements that count the table's rows, timed on every connection of the process:
// SQLite tells each connection's trace when a statement starts to run and when it is
// reset, and the time between the two is added up.
struct TRowCounts {
  double Seconds = 0;
  int Statements = 0;
  const sqlite3_stmt* Running = nullptr;
  Clock::time_point Since;
};
TRowCounts GRowCounts;

bool CountsTheRows(const char* Sql) {
  return Sql && strncasecmp(Sql, "SELECT count(*) FROM", 20) == 0 && !std::strstr(Sql, "sqlite_master") &&
         !std::strstr(Sql, "WHERE");
}

int TraceRowCounts(unsigned Kind, void*, void* Statement, void*) {
  auto* St = static_cast<sqlite3_stmt*>(Statement);
  if (Kind == SQLITE_TRACE_STMT) {
    if (CountsTheRows(sqlite3_sql(St))) {
      GRowCounts.Running = St;
      GRowCounts.Since = Clock::now();
    }
  } else if (Kind == SQLITE_TRACE_PROFILE && St == GRowCounts.Running) {
    GRowCounts.Seconds += Seconds(GRowCounts.Since);
    ++GRowCounts.Statements;
    GRowCounts.Running = nullptr;
  }
  return 0;
}

int TraceConnection(sqlite3* Db, const char**, const void*) {
  sqlite3_trace_v2(Db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, TraceRowCounts, nullptr);
  return SQLITE_OK;
}

// Every connection opened from now on has its row counts timed.
void TimeRowCounts() {
  static const bool Done =
      sqlite3_auto_extension(reinterpret_cast<void (*)()>(&TraceConnection)) == SQLITE_OK;
  if (!Done) throw std::runtime_error("cannot trace the connections");
  GRowCounts = {};
}

struct TSideResult {
  double Seconds = 0;
  std::int64_t Row = 0;       // the ID of the current row at the end
  std::int64_t Checksum = 0;  // the IDs of the rows shown after each key, summed
  double CountSeconds = 0;    // counting the table's rows, on the side's own clock
  int Counts = 0;             // the statements that did
};

// Counts the rows as the grid's proportional bar needs them on opening.
void CountForTheBar(bench_data::TShownRows& Shown, TSideResult&) {
  if (Shown.CountRows() != Rows) throw std::runtime_error("the row count");
}

// The IDs of the rows the grid shows, summed.
std::int64_t ShownIds(TDBGridGx* Grid, TDataSet* Table) {
  TGridDataLinkGx* Link = Grid->GridLink();
  if (Link->RecordCount() != Screen)
    throw std::runtime_error("the grid holds " + std::to_string(Link->RecordCount()) + " rows, not 30");
  std::int64_t Sum = 0;
  const int Active = Link->ActiveRecord();
  for (int R = 0; R < Link->RecordCount(); ++R) {
    Link->SetActiveRecord(R);
    Sum += Table->FieldByName("ID")->AsInteger();
  }
  Link->SetActiveRecord(Active);
  return Sum;
}

// The IDs of the rows a plain program shows, summed.
std::int64_t ShownIds(const bench_data::TShownRows& Shown) {
  if (Shown.Count() != Screen) throw std::runtime_error("a page of " + std::to_string(Shown.Count()) + " rows");
  std::int64_t Sum = 0;
  for (int R = 0; R < Shown.Count(); ++R) Sum += Shown.Row(R).Id;
  return Sum;
}

TSideResult GridSide(bool Painted) {
  TimeRowCounts();
  const auto Start = Clock::now();
  static bench_grid::GridUnit Unit;
  double Untimed = 0;
  std::int64_t Row = 0, Checksum = 0;
  {
    bench_grid::TGridOverTable Setup(bench_data::BigTablePath(), Screen);
    TForm* Form = Setup.Form.get();
    TADOTable* Table = Setup.Table;
    TDBGridGx* Grid = Setup.Grid;
    // Hidden, the grid's window paints nothing: what remains is its key handling and data.
    if (!Painted) Form->Hide();
    // What the grid shows, noted outside the time.
    auto Note = [&] {
      const auto From = Clock::now();
      Checksum += ShownIds(Grid, Table);
      Untimed += Seconds(From);
    };
    // Shown, what is pending paints as a message loop would paint it.
    auto Pump = [&] {
      if (Painted) win::headless::ProcessMessages();
      Note();
    };
    Pump();
    auto Press = [&](win::WORD Key, bool Ctrl) {
      win::input::SetKeyDown(win::VK_CONTROL, Ctrl);
      Grid->Perform(win::WM_KEYDOWN, Key, 0);
      win::input::SetKeyDown(win::VK_CONTROL, false);
      Pump();
    };
    Press(win::VK_END, true);
    if (!Table->Eof() || Table->FieldByName("ID")->AsInteger() != Rows) throw std::runtime_error("Ctrl+End");
    Press(win::VK_HOME, true);
    for (int P = 0; P < Pages; ++P) Press(win::VK_NEXT, false);
    GIndexBytes = Table->IndexMemory();
    Row = Table->FieldByName("ID")->AsInteger();
    const auto Shown = Clock::now();
    if (Painted && !GShownKnown) ReadShownPage(Grid);
    if (Painted && !GDumpDir.empty()) win::SaveWindowPng(Grid->Handle(), GDumpDir + "/grid.png");
    Untimed += Seconds(Shown);
  }
  return {Seconds(Start) - Untimed, Row, Checksum, GRowCounts.Seconds, GRowCounts.Statements};
}

// ---- the C API ----

// The same rows kept through the C API, keys and data only.
TSideResult ReferenceSide() {
  TimeRowCounts();
  const auto Start = Clock::now();
  bench_data::TShownRows Shown(Screen);
  TSideResult Result;
  std::int64_t Checksum = 0;
  Shown.First();  // opening: the first page, its first row current, and the bar's range
  CountForTheBar(Shown, Result);
  Checksum += ShownIds(Shown);
  Shown.Last();  // Ctrl+End
  Checksum += ShownIds(Shown);
  Shown.First();  // Ctrl+Home
  Checksum += ShownIds(Shown);
  // Page Down moves the current row a page on and shows it at the bottom.
  for (int P = 0; P < Pages; ++P) {
    Shown.MoveBy(Screen);
    Checksum += ShownIds(Shown);
  }
  benchmark::DoNotOptimize(Shown.Checksum());
  Result.Seconds = Seconds(Start);
  Result.CountSeconds = GRowCounts.Seconds;
  Result.Counts = GRowCounts.Statements;
  Result.Row = Shown.Row(Shown.Current()).Id;
  Result.Checksum = Checksum;
  return Result;
}

// The pages the grid shows, kept through the C API and each drawn with cairo.
TSideResult PaintedReferenceSide() {
  TimeRowCounts();
  const auto Start = Clock::now();
  cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, GShown.ClientWidth, GShown.ClientHeight);
  bench_data::TShownRows Shown(Screen);
  std::int64_t Checksum = 0;
  char Buf[24];
  auto Number = [&](std::int64_t V) { return std::string(Buf, std::to_chars(Buf, Buf + sizeof Buf, V).ptr); };
  auto Text = [&](int R, int C) -> std::string {
    if (R == 0) return GShown.Captions[C];
    switch (C) {
      case 0: return Number(Shown.Row(R - 1).Id);
      case 2: return Number(Shown.Row(R - 1).KeyIndex);
      default: return "(MEMO)";
    }
  };
  auto Checked = [&](int R, int) { return Shown.Row(R - 1).Shift != 0; };
  // Draws the rows kept, with the current row (from 1) where it is.
  auto Show = [&](bench_grid::TCairoGridPage& Layout) {
    Checksum += ShownIds(Shown);
    Layout.CurrentRow = Shown.Current() + 1;
    bench_grid::DrawCairoGridPage(Surface, Layout, Text, Checked);
  };
  TSideResult Result;
  Shown.First();  // opening: the first page, its first row current, and the bar's range
  CountForTheBar(Shown, Result);
  Show(GShown.Whole);
  Shown.Last();  // Ctrl+End: the last page, its last row current
  Show(GShown.Whole);
  Shown.First();  // Ctrl+Home
  Show(GShown.Whole);
  // Page Down moves the current row a page on and shows it at the bottom.
  for (int P = 0; P < Pages; ++P) {
    Shown.MoveBy(Screen);
    Show(GShown.Rows);
  }
  benchmark::DoNotOptimize(Shown.Checksum());
  Result.Seconds = Seconds(Start);
  Result.CountSeconds = GRowCounts.Seconds;
  Result.Counts = GRowCounts.Statements;
  if (!GDumpDir.empty()) cairo_surface_write_to_png(Surface, (GDumpDir + "/reference.png").c_str());
  cairo_surface_destroy(Surface);
  Result.Row = Shown.Row(Shown.Current()).Id;
  Result.Checksum = Checksum;
  return Result;
}

void PageDown(benchmark::State& State, bool Painted) {
  // The grid's height is found outside the time; each timed grid is sized once.
  bench_grid::GridHeightShowing(bench_data::BigTablePath(), Screen);
  bench_figures::TComparison Times, WithoutCount;
  std::vector<double> GridCountMs, ReferenceCountMs;
  int GridCounts = 0, ReferenceCounts = 0;
  try {
    for (auto _ : State) {
      TSideResult G, R;
      // The grid goes first in the first pair: its run tells the reference what it shows.
      Times.Pair(
          [&] {
            G = GridSide(Painted);
            return G.Seconds;
          },
          [&] {
            R = Painted ? PaintedReferenceSide() : ReferenceSide();
            return R.Seconds;
          });
      // Page Down from the first row moves a page of rows.
      if (G.Row != 1 + Pages * Screen || R.Row != G.Row)
        throw std::runtime_error("the sides ended on rows " + std::to_string(G.Row) + " and " + std::to_string(R.Row));
      if (G.Checksum != R.Checksum)
        throw std::runtime_error("the sides showed different rows: checksums " + std::to_string(G.Checksum) +
                                 " and " + std::to_string(R.Checksum));
      WithoutCount.Add(G.Seconds - G.CountSeconds, R.Seconds - R.CountSeconds);
      GridCountMs.push_back(G.CountSeconds * 1000);
      ReferenceCountMs.push_back(R.CountSeconds * 1000);
      GridCounts = G.Counts;
      ReferenceCounts = R.Counts;
      State.SetIterationTime(G.Seconds);
    }
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
    return;
  }
  const char* Reference = Painted ? "C API rows + cairo pages" : "C API rows";
  std::printf("%s: the sides showed the same rows after every key in each of %zu pairs\n",
              Painted ? "painted" : "hidden", Times.Ratios.size());
  std::printf("%s: row counts: the grid ran %d taking %s, the C API %d taking %s\n", Painted ? "painted" : "hidden",
              GridCounts, bench_figures::MinMedianMax(GridCountMs, "%.2f/%.2f/%.2f ms").c_str(), ReferenceCounts,
              bench_figures::MinMedianMax(ReferenceCountMs, "%.2f/%.2f/%.2f ms").c_str());
  WithoutCount.Print(Painted ? "painted, each side's count taken off" : "hidden, each side's count taken off", "grid",
                     Reference, "<= 3x");
  State.counters["index_bytes_per_row"] = static_cast<double>(GIndexBytes) / Rows;
  State.counters["ratio_without_counts"] = WithoutCount.Ratio();
  Times.Report(State, "grid", Reference, "<= 3x");
}
void BM_GridPageDownPainted(benchmark::State& State) { PageDown(State, true); }
void BM_GridPageDownHidden(benchmark::State& State) { PageDown(State, false); }
BENCHMARK(BM_GridPageDownPainted)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPageDownHidden)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int I = 1; I < argc; ++I)
    if (std::strncmp(argv[I], "--dump=", 7) == 0) GDumpDir = argv[I] + 7;
  if (!GDumpDir.empty()) {
    const std::int64_t Grid = GridSide(true).Row, Reference = PaintedReferenceSide().Row;
    std::printf("grid ends on %lld, reference on %lld\n", static_cast<long long>(Grid),
                static_cast<long long>(Reference));
    bench_data::RemoveBigTable();
    return Grid == Reference ? 0 : 1;
  }
  return bench_data::RunBenchmarks(argc, argv);
}
