#pragma once
// Figures of repeated runs as the benchmarks print them, and the one way they compare two
// sides: in pairs. Each pair runs both sides one after the other, the side that goes first
// alternating from pair to pair, and gives one ratio (ours over the reference's); the
// "ratio" a benchmark prints is the median of those paired ratios, with the first pair's
// ratio beside it: a cost paid once (a first open, a cold cache) shows there, not hidden in
// the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench_figures {

// The fewest pairs of a comparison whose sides take about a millisecond or less, or whose
// figures vary much from run to run.
constexpr int ShortPairs = 9;

// The median of values (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> Values) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end());
  return Values[Values.size() / 2];
}

// The smallest, the median and the largest of values, through a format with three
// conversions ("%.1f / %.1f / %.1f ms"); empty for no values.
inline std::string MinMedianMax(std::vector<double> values, const char* format) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  char buf[128];
  std::snprintf(buf, sizeof buf, format, values.front(), values[values.size() / 2], values.back());
  return buf;
}

// The times of two sides compared in pairs.
struct TComparison {
  std::vector<double> OursMs, ReferenceMs, Ratios;
  // Whether our side goes first in the next pair: in the first, then every other one.
  bool OursFirst() const { return Ratios.size() % 2 == 0; }
  void Add(double OurSeconds, double ReferenceSeconds) {
    OursMs.push_back(OurSeconds * 1000);
    ReferenceMs.push_back(ReferenceSeconds * 1000);
    Ratios.push_back(OurSeconds / ReferenceSeconds);
  }
  // Runs one pair: Ours and Reference each do their side's work and return its seconds.
  template <class O, class R>
  void Pair(O&& Ours, R&& Reference) {
    double O1 = 0, R1 = 0;
    if (OursFirst()) {
      O1 = Ours();
      R1 = Reference();
    } else {
      R1 = Reference();
      O1 = Ours();
    }
    Add(O1, R1);
  }
  // The median of the paired ratios.
  double Ratio() const { return Median(Ratios); }
  // The first pair's ratio; 0 before any pair.
  double FirstRatio() const { return Ratios.empty() ? 0 : Ratios.front(); }
  // Each side's times and the paired ratios as min / median / max, then the first pair's
  // ratio; the goal holds for both the median and the first pair.
  std::string Label(const std::string& Ours, const std::string& Reference, const char* Goal) const {
    const char* Ms = !OursMs.empty() && Median(ReferenceMs) < 10 ? "%.3f/%.3f/%.3f ms" : "%.1f/%.1f/%.1f ms";
    char First[48];
    std::snprintf(First, sizeof First, ", first pair %.2f", FirstRatio());
    return Ours + " " + MinMedianMax(OursMs, Ms) + ", " + Reference + " " + MinMedianMax(ReferenceMs, Ms) +
           ", paired ratio " + MinMedianMax(Ratios, "%.2f/%.2f/%.2f") + First + " (goal " + Goal + ")";
  }
  // The medians as counters ("ours_ms", "reference_ms", "ratio": the median paired ratio)
  // and Label as the benchmark's label.
  void Report(benchmark::State& State, const std::string& Ours, const std::string& Reference,
              const char* Goal) const {
    State.counters["ours_ms"] = Median(OursMs);
    State.counters["reference_ms"] = Median(ReferenceMs);
    State.counters["ratio"] = Ratio();
    State.counters["first_ratio"] = FirstRatio();
    State.SetLabel(Label(Ours, Reference, Goal));
  }
  // One line of Label, printed under What.
  void Print(const char* What, const std::string& Ours, const std::string& Reference, const char* Goal) const {
    std::printf("%-34s %s\n", What, Label(Ours, Reference, Goal).c_str());
  }
};

}  // namespace bench_figures
