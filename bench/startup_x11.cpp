// The program's real start-up and exit on a private X server with a desktop tray and a
// 10,000-row snippet table, against a plain Xlib and SQLite program
// (reference/hotkey_grabber.cpp) that reads the same rows, keeps each row's text and grabs
// the same combinations under the same lock-key states.
//   start-up: from starting the process to the moment the first press of Ctrl+Alt+A (sent
//             through the XTEST extension, again and again) has put the row's text on the
//             clipboard, read back from the clipboard;
//   exit:     from releasing the button on the tray menu's exit item (for the reference:
//             closing its standard input) to the end of the process.
// Both sides must put the first Ctrl+Alt+A row's text on the clipboard and hold the same
// combinations, as the X server tells a third client that tries to grab every one.
// Each run is a fresh process; the sides take turns, the first side alternating. The
// figures and the ratios of each pair are printed as min / median / max.
#include "bench/Figures.h"
#include "bench/HotKeyDesk.h"
#include "bench/SnippetTable.h"
#include "tests/support/Xvfb.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace bench_desk;
constexpr int Rows = 10000;
// The combination pressed: Ctrl+Alt+A, and the row that holds it first.
const std::vector<KeySym> PressedKeys{XK_Control_L, XK_Alt_L, XK_a};
const std::string PressedText = bench_data::SnippetText(bench_data::FirstRowOf(2 | 4, 34));

// Lines a child printed so far, kept across reads.
struct Lines {
  int Fd;
  std::string Text;
  void Read() {
    char buf[4096];
    ssize_t n;
    while ((n = read(Fd, buf, sizeof buf)) > 0) Text.append(buf, std::size_t(n));
  }
  // The last complete line starting with prefix, after byte from; empty when none.
  std::string Last(const std::string& prefix, std::size_t from = 0) {
    Read();
    std::string found;
    std::istringstream in(Text.substr(std::min(from, Text.size())));
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) found = line;
    return found;
  }
};

struct World : TDeskWorld {
  Child Tray;
  Lines TrayOut{-1, {}};

  World() {
    fs::create_directory(Dir / "app");
    bench_data::WriteSnippetTable((Dir / "app" / "data.mdb").string(), Rows);
    fs::copy_file(VANTREL_PROGRAM, Dir / "app" / "vantrel");
    Tray = Spawn({VANTREL_TEST_TRAY}, "", false, true);
    TrayOut.Fd = Tray.Out;
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (TrayOut.Last("ready").empty())
      if (Clock::now() > deadline) Fail("the test tray did not start");
      else std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~World() { Kill(Tray); }

  void Click(int x, int y, unsigned button, Clock::time_point* released = nullptr) {
    XTestFakeMotionEvent(Dpy, -1, x, y, CurrentTime);
    XSync(Dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(Dpy, button, True, CurrentTime);
    XSync(Dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (released) *released = Clock::now();
    XTestFakeButtonEvent(Dpy, button, False, CurrentTime);
    XSync(Dpy, False);
  }

  std::vector<Window> TopWindows() {
    Window rootRet, parent, *children = nullptr;
    unsigned n = 0;
    XQueryTree(Dpy, DefaultRootWindow(Dpy), &rootRet, &parent, &children, &n);
    std::vector<Window> out(children, children + n);
    if (children) XFree(children);
    return out;
  }
};

struct Times {
  double Startup, Exit;
  TSideStart Shown;
};

Times RunProgram(World& w, bool Probe) {
  if (w.Desk->ClipboardOwner() != None) Fail("the clipboard is taken before the start");
  std::size_t trayMark = (w.TrayOut.Read(), w.TrayOut.Text.size());
  std::vector<Window> before = w.TopWindows();
  auto start = Clock::now();
  Child app = Spawn({(w.Dir / "app" / "vantrel").string()}, (w.Dir / "app").string(), false, false);
  Times t{};
  try {
    t.Startup = w.Desk->PressUntilText(start, PressedKeys, t.Shown.Text);
    if (Probe) t.Shown.Taken = w.Desk->TakenCombinations();
    // Exit through the tray menu: right click on the icon, then its second item.
    std::string docked;
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while ((docked = w.TrayOut.Last("docked", trayMark)).empty()) {
      if (Clock::now() > deadline) Fail("the icon did not dock");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::istringstream in(docked);
    std::string word, icon;
    int x, y, width, height;
    in >> word >> icon >> x >> y >> width >> height;
    w.Click(x + width / 2, y + height / 2, 3);
    Window popup = 0;
    XWindowAttributes a{};
    deadline = Clock::now() + std::chrono::seconds(20);
    while (!popup) {
      if (Clock::now() > deadline) Fail("the tray menu did not open");
      for (Window c : w.TopWindows()) {
        if (std::find(before.begin(), before.end(), c) != before.end()) continue;
        if (XGetWindowAttributes(w.Dpy, c, &a) && a.map_state == IsViewable && a.override_redirect && a.width > 40) {
          popup = c;
          break;
        }
      }
      if (!popup) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Two items of one height: the main window, then exit.
    Clock::time_point asked;
    w.Click(a.x + a.width / 2, a.y + a.height * 3 / 4, 1, &asked);
    if (!WaitEnd(app, 60000)) Fail("the program did not end after its exit item");
    t.Exit = Ms(Clock::now() - asked);
    w.Desk->WaitClipboardFree();
  } catch (...) {
    Kill(app);
    throw;
  }
  return t;
}

Times RunReference(World& w, bool Probe) {
  if (w.Desk->ClipboardOwner() != None) Fail("the clipboard is taken before the start");
  auto start = Clock::now();
  Child ref = Spawn({HOTKEY_REFERENCE, (w.Dir / "app" / "data.mdb").string()}, "", true, false);
  Times t{};
  try {
    t.Startup = w.Desk->PressUntilText(start, PressedKeys, t.Shown.Text);
    if (Probe) t.Shown.Taken = w.Desk->TakenCombinations();
    auto asked = Clock::now();
    close(ref.In);
    ref.In = -1;
    if (!WaitEnd(ref, 60000)) Fail("the reference did not end");
    t.Exit = Ms(Clock::now() - asked);
    w.Desk->WaitClipboardFree();
  } catch (...) {
    Kill(ref);
    throw;
  }
  return t;
}

std::vector<Times> gProgram, gReference;
std::string gFailure;  // the check that failed; no figures then

void BM_X11StartupAndExit(benchmark::State& state) {
  try {
    World w;
    int run = 0;
    for (auto _ : state) {
      Times p{}, r{};
      // The server's checks of the combinations take seconds: the first pair only.
      const bool probe = run == 0;
      if (run++ % 2 == 0) {
        r = RunReference(w, probe);
        p = RunProgram(w, probe);
      } else {
        p = RunProgram(w, probe);
        r = RunReference(w, probe);
      }
      CheckAgreement(p.Shown, r.Shown, PressedText, probe);
      gProgram.push_back(p);
      gReference.push_back(r);
      state.SetIterationTime(p.Startup / 1000.0);
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    gFailure = e.what();
  }
}
BENCHMARK(BM_X11StartupAndExit)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintFigures() {
  if (!gFailure.empty()) {
    std::printf("FAILED: %s\n", gFailure.c_str());
    return;
  }
  if (gProgram.empty()) return;
  for (auto [f, what, goal] :
       {std::tuple{&Times::Startup, "start-up", "<= 1.5x"}, std::tuple{&Times::Exit, "exit", "none"}}) {
    bench_figures::TComparison c;
    for (std::size_t i = 0; i < gProgram.size(); ++i) c.Add(gProgram[i].*f / 1000, gReference[i].*f / 1000);
    c.Print(what, "program", "Xlib program grabbing the same keys", goal);
  }
  std::printf("agreement: in each of %zu pairs both sides put \"%s\" on the clipboard for Ctrl+Alt+A; in the"
              " first both held the same %zu key combinations (key code, modifiers, lock state) against a third client's grabs\n",
              gProgram.size(), PressedText.c_str(), gProgram.front().Shown.Taken.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintFigures();
  return gFailure.empty() ? 0 : 1;
}
