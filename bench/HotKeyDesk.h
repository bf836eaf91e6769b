#pragma once
// What the start-up benchmarks share on a private X server: starting a side as a process
// from exec, pressing keys through XTEST until a side's hot key puts text on the clipboard,
// reading that text, and asking the server which key combinations a side holds (by trying
// to grab each one from this third client).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/Xvfb.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// X's headers last: their macros clash with names in the others.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace bench_desk {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

[[noreturn]] inline void Fail(const std::string& what) { throw std::runtime_error(what); }

// A child process; its standard input and output are pipes when asked for.
struct Child {
  pid_t Pid = -1;
  int In = -1;
  int Out = -1;
};

inline Child Spawn(const std::vector<std::string>& args, const std::string& dir, bool pipeIn, bool pipeOut) {
  int in[2] = {-1, -1}, out[2] = {-1, -1};
  // Close-on-exec: no other child keeps a pipe end open.
  if ((pipeIn && pipe2(in, O_CLOEXEC) != 0) || (pipeOut && pipe2(out, O_CLOEXEC) != 0)) Fail("pipe");
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Child c;
  c.Pid = fork();
  if (c.Pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int devnull = open("/dev/null", O_RDWR);
    dup2(pipeIn ? in[0] : devnull, 0);
    dup2(pipeOut ? out[1] : devnull, 1);
    dup2(devnull, 2);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pipeIn) {
    close(in[0]);
    c.In = in[1];
  }
  if (pipeOut) {
    close(out[1]);
    c.Out = out[0];
    fcntl(c.Out, F_SETFL, O_NONBLOCK);
  }
  return c;
}

inline void ClosePipes(Child& c) {
  if (c.In >= 0) close(c.In);
  if (c.Out >= 0) close(c.Out);
  c.In = c.Out = -1;
}

// Kills the child; the processor time it used from exec, in milliseconds.
inline double Kill(Child& c) {
  double cpuMs = 0;
  if (c.Pid > 0) {
    kill(c.Pid, SIGKILL);
    rusage usage{};
    wait4(c.Pid, nullptr, 0, &usage);
    cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  }
  ClosePipes(c);
  c.Pid = -1;
  return cpuMs;
}

// Waits for the child to end; false after timeoutMs.
inline bool WaitEnd(Child& c, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < deadline) {
    if (waitpid(c.Pid, nullptr, WNOHANG) == c.Pid) {
      c.Pid = -1;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return false;
}

namespace detail {
// The serials of the requests the server refused with BadAccess while a probe runs.
inline std::vector<unsigned long>*& Refused() {
  static std::vector<unsigned long>* refused = nullptr;
  return refused;
}
inline int CollectRefusal(Display*, XErrorEvent* e) {
  if (Refused() && e->error_code == BadAccess) Refused()->push_back(e->serial);
  return 0;
}
}  // namespace detail

// The benchmark's own connection to the display.
class Desk {
public:
  explicit Desk(Display* dpy) : FDpy(dpy) {
    int event, error, major, minor;
    if (!XTestQueryExtension(FDpy, &event, &error, &major, &minor)) Fail("no XTEST extension");
    FWindow = XCreateSimpleWindow(FDpy, DefaultRootWindow(FDpy), 0, 0, 1, 1, 0, 0, 0);
    FClipboard = XInternAtom(FDpy, "CLIPBOARD", False);
    FUtf8 = XInternAtom(FDpy, "UTF8_STRING", False);
    FProperty = XInternAtom(FDpy, "VANTREL_BENCH_CLIPBOARD", False);
    FBaseline = TakenCombinations();
  }
  ~Desk() { XDestroyWindow(FDpy, FWindow); }
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  Window ClipboardOwner() { return XGetSelectionOwner(FDpy, FClipboard); }

  // Waits until no one owns the clipboard (a side that ended has left the display).
  void WaitClipboardFree() {
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (ClipboardOwner() != None)
      if (Clock::now() > deadline) Fail("the clipboard stayed taken after a side ended");
      else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Presses keys (held in order, released in reverse) again and again until the clipboard
  // has an owner, then reads its text into Text; the milliseconds from start to the text.
  double PressUntilText(Clock::time_point start, const std::vector<KeySym>& keys, std::string& Text) {
    std::vector<KeyCode> codes;
    for (KeySym k : keys) codes.push_back(XKeysymToKeycode(FDpy, k));
    auto deadline = start + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
      for (KeyCode k : codes) XTestFakeKeyEvent(FDpy, k, True, CurrentTime);
      for (auto k = codes.rbegin(); k != codes.rend(); ++k) XTestFakeKeyEvent(FDpy, *k, False, CurrentTime);
      XSync(FDpy, False);
      for (int i = 0; i < 20; ++i) {
        if (ClipboardOwner() != None) {
          Text = ClipboardText();
          return Ms(Clock::now() - start);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    }
    Fail("no hot key worked within a minute");
  }

  // The key combinations (key code << 16 | modifier mask) that the server refuses to grab
  // for this client, over every key code, every set of Shift, Control, Alt (Mod1) and Win
  // (Mod4), each alone and with Caps Lock or Num Lock; those taken before the benchmark
  // started are left out.
  std::vector<unsigned> TakenCombinations() {
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(FDpy, &minCode, &maxCode);
    const unsigned locks[] = {0, LockMask, NumLockMask()};
    const unsigned modifiers[] = {ShiftMask, ControlMask, Mod1Mask, Mod4Mask};
    std::vector<std::pair<unsigned long, unsigned>> sent;
    std::vector<unsigned long> refused;
    detail::Refused() = &refused;
    XErrorHandler previous = XSetErrorHandler(detail::CollectRefusal);
    Window root = DefaultRootWindow(FDpy);
    for (int code = minCode; code <= maxCode; ++code)
      for (unsigned set = 0; set < 16; ++set)
        for (unsigned lock : locks) {
          unsigned mask = lock;
          for (unsigned m = 0; m < 4; ++m)
            if (set & (1u << m)) mask |= modifiers[m];
          sent.emplace_back(NextRequest(FDpy), unsigned(code) << 16 | mask);
          XGrabKey(FDpy, code, mask, root, False, GrabModeAsync, GrabModeAsync);
        }
    XSync(FDpy, False);
    XSetErrorHandler(previous);
    detail::Refused() = nullptr;
    std::vector<unsigned> taken;
    std::sort(refused.begin(), refused.end());
    for (const auto& [serial, combination] : sent)
      if (std::binary_search(refused.begin(), refused.end(), serial)) taken.push_back(combination);
      else XUngrabKey(FDpy, int(combination >> 16), combination & 0xFFFF, root);
    XSync(FDpy, False);
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    std::vector<unsigned> fresh;
    std::set_difference(taken.begin(), taken.end(), FBaseline.begin(), FBaseline.end(), std::back_inserter(fresh));
    return fresh;
  }

private:
  // The clipboard's text as UTF-8, asked of its owner.
  std::string ClipboardText() {
    XConvertSelection(FDpy, FClipboard, FUtf8, FProperty, FWindow, CurrentTime);
    XFlush(FDpy);
    auto deadline = Clock::now() + std::chrono::seconds(10);
    XEvent e;
    while (!XCheckTypedWindowEvent(FDpy, FWindow, SelectionNotify, &e)) {
      if (Clock::now() > deadline) Fail("the clipboard's owner did not answer");
      pollfd p{ConnectionNumber(FDpy), POLLIN, 0};
      poll(&p, 1, 10);
    }
    if (e.xselection.property == None) Fail("the clipboard's owner gave no UTF-8 text");
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(FDpy, FWindow, FProperty, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after,
                       &data);
    std::string text = data && format == 8 ? std::string(reinterpret_cast<char*>(data), count) : std::string();
    if (data) XFree(data);
    if (type != FUtf8) Fail("the clipboard's text came as another type");
    return text;
  }

  unsigned NumLockMask() {
    XModifierKeymap* map = XGetModifierMapping(FDpy);
    KeyCode numLock = XKeysymToKeycode(FDpy, XK_Num_Lock);
    unsigned found = 0;
    for (int mod = 0; mod < 8 && numLock && !found; ++mod)
      for (int i = 0; i < map->max_keypermod; ++i)
        if (map->modifiermap[mod * map->max_keypermod + i] == numLock) found = 1u << mod;
    XFreeModifiermap(map);
    return found;
  }

  Display* FDpy;
  Window FWindow = None;
  Atom FClipboard = None, FUtf8 = None, FProperty = None;
  std::vector<unsigned> FBaseline;
};

// What a side showed once started: the text its hot key put on the clipboard and the
// combinations it holds.
struct TSideStart {
  std::string Text;
  std::vector<unsigned> Taken;
};

// Both sides put Expected on the clipboard and, when Probed, hold the same combinations,
// some at least.
inline void CheckAgreement(const TSideStart& Ours, const TSideStart& Reference, const std::string& Expected,
                           bool Probed) {
  for (const TSideStart* s : {&Ours, &Reference})
    if (s->Text != Expected)
      Fail(std::string(s == &Ours ? "the program" : "the reference") + " put \"" + s->Text +
           "\" on the clipboard, not \"" + Expected + "\"");
  if (!Probed) return;
  if (Ours.Taken.empty()) Fail("the program holds no key combination");
  if (Ours.Taken != Reference.Taken)
    Fail("the program holds " + std::to_string(Ours.Taken.size()) + " combinations, the reference " +
         std::to_string(Reference.Taken.size()) + ", not the same ones");
}

// A scratch directory for settings, the single-copy lock and autostart entries, and a
// private X server with the benchmark's connection to it, for the life of the object.
struct TDeskWorld {
  std::filesystem::path Dir;
  xvfb_test::Server Server;
  Display* Dpy = nullptr;
  std::unique_ptr<bench_desk::Desk> Desk;

  TDeskWorld() {
    char tmpl[] = "/tmp/vantrel-bench-desk-XXXXXX";
    if (!mkdtemp(tmpl)) Fail("mkdtemp");
    Dir = tmpl;
    for (const char* d : {"home", "config", "run"}) std::filesystem::create_directory(Dir / d);
    std::filesystem::permissions(Dir / "run", std::filesystem::perms::owner_all);
    setenv("HOME", (Dir / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (Dir / "run").c_str(), 1);
    if (!Server.Running()) Fail("Xvfb did not start");
    setenv("DISPLAY", Server.Name().c_str(), 1);
    for (int i = 0; i < 50 && !Dpy; ++i) {
      Dpy = XOpenDisplay(nullptr);
      if (!Dpy) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!Dpy) Fail("cannot open the display");
    Desk = std::make_unique<bench_desk::Desk>(Dpy);
  }
  ~TDeskWorld() {
    Desk.reset();
    if (Dpy) XCloseDisplay(Dpy);
    std::filesystem::remove_all(Dir);
  }
  TDeskWorld(const TDeskWorld&) = delete;
  TDeskWorld& operator=(const TDeskWorld&) = delete;
};

}  // namespace bench_desk
