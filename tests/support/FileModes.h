#pragma once
// While a TFileModesHeld lives, the calling thread is held to file modes as any user is:
// a superuser's rights to write, read and search past them are set aside, and come back
// when it ends. A read-only file or directory so stops the test's own thread as it stops
// a user, also when the tests run as root. Everything the test checks runs on this thread.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

class TFileModesHeld {
public:
  TFileModesHeld() {
    if (syscall(SYS_capget, &FHeader, FSaved) != 0) return;
    __user_cap_data_struct held[2] = {FSaved[0], FSaved[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) held[cap / 32].effective &= ~(1u << (cap % 32));
    FChanged = syscall(SYS_capset, &FHeader, held) == 0;
  }
  ~TFileModesHeld() {
    if (FChanged) syscall(SYS_capset, &FHeader, FSaved);
  }
  TFileModesHeld(const TFileModesHeld&) = delete;
  TFileModesHeld& operator=(const TFileModesHeld&) = delete;

  // Whether Path can be opened for writing now.
  static bool CanWrite(const std::string& Path) {
    const int fd = ::open(Path.c_str(), O_WRONLY);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  }

  // Whether a new file can be made in Dir now (it is removed again).
  static bool CanCreateIn(const std::string& Dir) {
    const std::string path = Dir + "/.vantrel-probe";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(path.c_str());
    return true;
  }

private:
  __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct FSaved[2]{};
  bool FChanged = false;
};
