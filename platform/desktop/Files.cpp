// File helpers: the configuration directory and atomic replacement of files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/desktop/Backend.h"
#include "platform/desktop/internal/Files.h"

namespace win::detail {

// Returns a function-local static by reference, so callers set the directory by assigning to it. A
// non-empty value here takes precedence over every other source ConfigHome checks.
std::string& ConfigHomeOverride() {
  static std::string dir;
  return dir;
}

namespace {
// The manual-clock desktop runs tests: they get a directory of their own, removed at
// exit, so no test touches the user's real configuration or autostart entries.
std::string TestConfigHome() {
  // The lambda runs once, on first use, so the atexit cleanup is registered only once. The cleanup
  // rebuilds the same path from getpid() instead of capturing d.
  static const std::string dir = [] {
    std::string d = "/tmp/vantrel-headless-" + std::to_string(::getpid());
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all("/tmp/vantrel-headless-" + std::to_string(::getpid()), ec);
    });
    return d;
  }();
  return dir;
}
}  // namespace

// Sources are tried in order: the override, VANTREL_CONFIG_HOME, the per-process test directory
// under a manual-clock backend, XDG_CONFIG_HOME, then HOME plus "/.config", and finally a fixed
// /tmp path. The two *_CONFIG_HOME variables count only when they hold an absolute path; HOME only
// needs to be non-empty.
std::string ConfigHome() {
  if (!ConfigHomeOverride().empty()) return ConfigHomeOverride();
  if (const char* v = std::getenv("VANTREL_CONFIG_HOME"); v && *v == '/') return v;
  if (CurrentBackend().UsesManualClock()) return TestConfigHome();
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') return x;
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config";
  return "/tmp/vantrel-config";
}

// Creates each prefix ending at a '/' and then the full path. For "/a/b" it runs mkdir on "/a" and
// then "/a/b"; for "a/b" it runs mkdir on "a" and then "a/b".
bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::string cur;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    cur = path.substr(0, pos);
    if (cur.empty()) continue;
    // Components that already exist are accepted. Only the final stat checks that the whole path
    // is a directory.
    if (::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {
// Loops until every byte is written: a short write advances the offset, and a write interrupted by
// a signal (EINTR) is retried.
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}
}  // namespace

// Writes to a sibling temporary file named path + ".tmp." + pid, flushes it, then renames it over
// path, so readers see either the old or the new contents. beforeRename gets the temporary path
// and can veto the rename by returning false.
bool AtomicWriteFile(const std::string& path, const std::string& contents,
                     const std::function<bool(const std::string&)>& beforeRename) {
  std::size_t slash = path.rfind('/');
  // A path with no '/' is written in the current directory.
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  if (!MakeDirectories(dir)) return false;
  std::string tmp = path + ".tmp." + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // fsync runs before the rename so the data reaches the disk before the name points at it.
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  // close runs even if the write failed, and a close error also fails the call.
  ok = (::close(fd) == 0) && ok;
  if (ok && beforeRename) ok = beforeRename(tmp);
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Flushing the directory makes the rename itself durable. A failure here is ignored because the
  // file is already in place.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string* out) {
  // Plain reads: the program reads its settings at start, before anything else would set
  // up the stream library's locale.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text;
  char buffer[16384];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  close(fd);
  // *out is left untouched unless the whole file was read.
  if (ok) *out = std::move(text);
  return ok;
}

}  // namespace win::detail
