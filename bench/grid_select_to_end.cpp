// Shift+Ctrl+End and Shift+Ctrl+Home on a 1,000,000-row table with whole-row selection:
// the grid marks every row from the current one to the end (forward from the first row,
// backward from the last), against a plain program doing the same job: a walk over a
// plain array of the rows' keys (the dataset's bookmarks, taken once before timing) from
// the current row to the end, each key copied into a vector reserved for them. Each
// iteration runs both sides as a pair (bench/Figures.h); the grid's marked rows must be
// exactly the keys the walk gathered. "ratio" is the median paired ratio (goal <= 3).
#include <benchmark/benchmark.h>

#include <cstdio>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/GridUnit.h"
#include "grid/DBGridGx.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "platform/controls/Forms.h"
#include "platform/desktop/Headless.h"
#include "platform/data/DBClient.h"
#include "platform/data/Field.h"

namespace {

constexpr int RowCount = 1000000;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Since) { return std::chrono::duration<double>(Clock::now() - Since).count(); }

struct Table {
  bench_grid::GridUnit Unit;
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TClientDataSet* Data = nullptr;
  TDBGridGx* Grid = nullptr;
  Table() {
    Data = new TClientDataSet(Form.get());
    Data->FieldDefs().Add("Id", ftInteger, 0);
    Data->CreateDataSet();
    Data->DisableControls();
    for (int I = 0; I < RowCount; ++I) {
      Data->Append();
      Data->Fields()[0]->SetAsInteger(I);
      Data->Post();
    }
    Data->EnableControls();
    auto* Source = new TDataSource(Form.get());
    Source->SetDataSet(Data);
    Grid = new TDBGridGx(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgRowSelect, dgMultiSelect});
    Grid->SetDataSource(Source);
    Form->SetBounds(0, 0, 400, 300);
    Grid->SetBounds(0, 0, 380, 260);
    Form->Show();
    Grid->SetFocus();
  }
};

Table& Shared() {
  static Table T;
  return T;
}

// Every row's key, first to last, as the dataset gives them.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> K = [] {
    Table& T = Shared();
    std::vector<std::string> All;
    All.reserve(RowCount);
    T.Data->DisableControls();
    for (T.Data->First(); !T.Data->Eof(); T.Data->Next()) All.push_back(T.Data->Bookmark());
    T.Data->First();
    T.Data->EnableControls();
    return All;
  }();
  return K;
}

// Whether the grid's marked rows are exactly Walked (in any order).
bool SameRows(const std::vector<std::string>& Walked) {
  TBookmarkListGx* Marked = Shared().Grid->BookmarkedRows();
  if (Marked->Count() != static_cast<int>(Walked.size())) return false;
  std::vector<std::string> A(Walked), B;
  B.reserve(A.size());
  for (int I = 0; I < Marked->Count(); ++I) B.push_back(Marked->BookmarkAt(I));
  std::sort(A.begin(), A.end());
  std::sort(B.begin(), B.end());
  return A == B;
}

double GridSide(bool Forward) {
  Table& T = Shared();
  T.Grid->BookmarkedRows()->Clear();
  // Ctrl+Home (Ctrl+End) goes to the first (last) row and starts a new extension there.
  win::headless::PressKeys(win::MOD_CONTROL, Forward ? win::VK_HOME : win::VK_END);
  const auto Start = Clock::now();
  win::headless::PressKeys(win::MOD_CONTROL | win::MOD_SHIFT, Forward ? win::VK_END : win::VK_HOME);
  const double Time = Seconds(Start);
  if (T.Grid->BookmarkedRows()->Count() != RowCount) throw std::runtime_error("not every row was marked");
  return Time;
}

// The keys from the first row to the last (the last to the first), into Seen.
double WalkSide(bool Forward, std::vector<std::string>& Seen) {
  const std::vector<std::string>& K = Keys();
  Seen = {};
  const auto Start = Clock::now();
  Seen.reserve(K.size());
  if (Forward)
    for (const std::string& Key : K) Seen.push_back(Key);
  else
    for (auto I = K.rbegin(); I != K.rend(); ++I) Seen.push_back(*I);
  const double Time = Seconds(Start);
  benchmark::DoNotOptimize(Seen.data());
  return Time;
}

void SelectToEnd(benchmark::State& State, bool Forward) {
  Keys();
  bench_figures::TComparison Times;
  std::vector<std::string> Walked;
  try {
    for (auto _ : State) {
      Times.Pair([&] { return GridSide(Forward); }, [&] { return WalkSide(Forward, Walked); });
      if (!SameRows(Walked)) throw std::runtime_error("the grid marked other rows than the walk gathered");
      State.SetIterationTime(Times.OursMs.back() / 1000);
    }
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
    return;
  }
  std::printf("%s: the grid's marked rows are the walk's %d keys in each of %zu pairs\n",
              Forward ? "to the last row" : "to the first row", RowCount, Times.Ratios.size());
  Times.Report(State, "grid", "keys array walked into a reserved vector", "<= 3x");
}

void BM_SelectToLastRow(benchmark::State& State) { SelectToEnd(State, true); }
void BM_SelectToFirstRow(benchmark::State& State) { SelectToEnd(State, false); }

BENCHMARK(BM_SelectToLastRow)->UseManualTime()->Iterations(bench_figures::ShortPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectToFirstRow)->UseManualTime()->Iterations(bench_figures::ShortPairs)->Unit(benchmark::kMillisecond);

}  // namespace
