// Start-up as a user pays it, with snippet tables of 100 and 10,000 rows: the program from
// exec until its first hot key works, against a plain Xlib and SQLite program
// (reference/hotkey_grabber.cpp) that opens the file the same way, keeps each row's text
// and key and grabs the same combinations on the same display. A side is ready when a press
// of A (the first row with that key and no modifier, sent through the XTEST extension again
// and again) has put that row's text on the clipboard, read back from the clipboard. Both
// sides must put that text there and hold the same combinations, as the X server tells a
// third client that tries to grab every one. Each side then ends at once; the processor
// time it used from exec (for the program: loading its libraries, its set-up before
// `main`, the form, the rows, the keys, the first answer) is the second figure.
// Each run is a fresh process; the sides go in pairs, the first side alternating.
#include "bench/Figures.h"
#include "bench/HotKeyDesk.h"
#include "bench/SnippetTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace bench_desk;
constexpr int Pairs = 9;
// The key pressed: A alone, and the row that holds it first.
const std::vector<KeySym> PressedKeys{XK_a};
const std::string PressedText = bench_data::SnippetText(bench_data::FirstRowOf(0, 34));

struct TSideRun {
  double StartMs = 0, CpuMs = 0;
  TSideStart Shown;
};

// Starts the side from exec, times it until its hot key has answered, asks which
// combinations it holds when Probe (the server's checks take seconds on a large table, so
// only the first pair asks) and ends it.
TSideRun RunSide(TDeskWorld& w, const std::vector<std::string>& args, const std::string& dir, bool Probe) {
  if (w.Desk->ClipboardOwner() != None) Fail("the clipboard is taken before the start");
  TSideRun run;
  const auto start = Clock::now();
  Child side = Spawn(args, dir, true, false);
  try {
    run.StartMs = w.Desk->PressUntilText(start, PressedKeys, run.Shown.Text);
    if (Probe) run.Shown.Taken = w.Desk->TakenCombinations();
  } catch (...) {
    Kill(side);
    throw;
  }
  run.CpuMs = Kill(side);
  w.Desk->WaitClipboardFree();
  return run;
}

struct TPairs {
  bench_figures::TComparison Start, Cpu;
  std::size_t Taken = 0;
  std::string Failure;  // the check that failed; no figures then
};
std::map<int, TPairs> gFigures;
bool gFailed = false;

void BM_StartupFromExec(benchmark::State& state) {
  const int rows = int(state.range(0));
  try {
    TDeskWorld w;
    const fs::path app = w.Dir / "app";
    fs::create_directory(app);
    bench_data::WriteSnippetTable((app / "data.mdb").string(), rows);
    fs::copy_file(VANTREL_PROGRAM, app / "vantrel");
    TPairs& figures = gFigures[rows];
    for (auto _ : state) {
      TSideRun ours, theirs;
      const bool probe = figures.Start.Ratios.empty();
      figures.Start.Pair(
          [&] { return (ours = RunSide(w, {(app / "vantrel").string()}, app.string(), probe)).StartMs / 1000; },
          [&] {
            return (theirs = RunSide(w, {HOTKEY_REFERENCE, (app / "data.mdb").string()}, "", probe)).StartMs / 1000;
          });
      CheckAgreement(ours.Shown, theirs.Shown, PressedText, probe);
      figures.Cpu.Add(ours.CpuMs / 1000, theirs.CpuMs / 1000);
      if (probe) figures.Taken = ours.Shown.Taken.size();
      state.SetIterationTime(ours.StartMs / 1000);
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    gFigures[rows].Failure = e.what();
    gFailed = true;
  }
}
BENCHMARK(BM_StartupFromExec)->Arg(100)->Arg(10000)->Iterations(Pairs)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintFigures() {
  for (const auto& [rows, f] : gFigures) {
    const std::string table = std::to_string(rows) + " rows";
    if (!f.Failure.empty()) {
      std::printf("FAILED, %s: %s\n", table.c_str(), f.Failure.c_str());
      continue;
    }
    f.Start.Print(("start-up, " + table).c_str(), "program", "Xlib and SQLite program", "<= 2x");
    f.Cpu.Print(("CPU to ready, " + table).c_str(), "program", "Xlib and SQLite program", "none");
    std::printf("agreement, %s: in each of %zu pairs both sides put \"%s\" on the clipboard for A; in the first"
                " both held the same %zu key combinations (key code, modifiers, lock state) against a third client's"
                " grabs\n",
                table.c_str(), f.Start.Ratios.size(), PressedText.c_str(), f.Taken);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintFigures();
  return gFailed ? 1 : 0;
}
