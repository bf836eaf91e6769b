#pragma once
// openbox managing a test display, for tests of what a window manager does to activation
// and focus (scripts/deps.sh installs it). Missing or not starting is a failure, with the
// reason; every wait is bounded.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/x11/Connection.h"
#include "tests/platform/x11/controls/XQueries.h"
#include "tests/support/Xvfb.h"

namespace xvfb_test {

class Openbox {
public:
  explicit Openbox(const std::string& Display) {
    if (!OnPath("openbox")) {
      FFailure = "openbox is not installed (scripts/deps.sh installs it)";
      return;
    }
    std::unique_ptr<win::x11::Connection> Watch = win::x11::Connection::Open(Display.c_str());
    if (!Watch) {
      FFailure = "cannot connect to " + Display;
      return;
    }
    FPid = fork();
    if (FPid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // the manager ends with the test, however it ends
      int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, 1);
      dup2(devnull, 2);
      setenv("DISPLAY", Display.c_str(), 1);
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    // It manages the display once it names itself on the root window and shows a window
    // mapped after that; until then a window the test maps may never be shown.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(FRunning = WindowManagerRunning(*Watch) && ManagerShowsNewWindows(*Watch)) && Alive() &&
           std::chrono::steady_clock::now() < Deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!FRunning) FFailure = Alive() ? "openbox did not manage the display within 20 s" : "openbox ended at start";
  }
  ~Openbox() {
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
  }
  Openbox(const Openbox&) = delete;
  Openbox& operator=(const Openbox&) = delete;

  bool Running() const { return FRunning; }
  // Why the manager is not running; empty while it runs.
  const std::string& Failure() const { return FFailure; }

private:
  bool Alive() const { return FPid > 0 && waitpid(FPid, nullptr, WNOHANG) == 0; }

  pid_t FPid = -1;
  bool FRunning = false;
  std::string FFailure;
};

}  // namespace xvfb_test
