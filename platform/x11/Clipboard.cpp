/*
 * Lets the program own the X11 CLIPBOARD selection and serve its contents, kept as
 * clipboard-format numbers paired with byte strings, to other clients; read another owner's
 * selection into the same form; and hand the contents to a clipboard manager at exit. Publish
 * takes the contents from ClipboardSnapshot and claims ownership with a server timestamp.
 * SelectionRequest events then reach ServeRequest through OnEvent, which answers through Answer
 * and Convert; data too large for one request goes out in INCR chunks kept in FTransfers and
 * advanced on PropertyDelete events. Reading goes through Fetch, which has the owner convert into
 * a property on a private input-only window and waits on the connection until a deadline. The
 * caller routes events through Concerns and OnEvent, and SaveToManager pumps those same events
 * itself while it waits.
 */
#include "platform/x11/Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/desktop/Backend.h"
#include "platform/desktop/WinKernel.h"
#include "platform/desktop/WinMessages.h"
#include "platform/rtl/Utf8.h"

namespace win::x11 {

namespace {
// Milliseconds on a monotonic clock; every deadline here is compared against it, so changes to the
// wall clock neither cut nor stretch a wait.
long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Lowers ASCII letters only; every other byte, including each byte of a multi-byte UTF-8
// character, is left unchanged.
std::string Lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The registered name of a clipboard format, empty for the predefined ones.
std::string FormatName(UINT format) {
  if (format < 0xC000) return {};
  char buf[256];
  int n = GetClipboardFormatNameA(format, buf, sizeof buf);
  return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}

// The registered format of a name (case does not matter), 0 when none is registered;
// foreign names are not registered by looking.
UINT RegisteredFormat(const std::string& name) {
  std::string want = Lowered(name);
  // Walks ids upward from 0xC000 and stops at the first id with no name, so it only finds formats
  // registered without gaps; e.g. "CSV" finds a format registered as "Csv".
  for (UINT id = 0xC000; id <= 0xFFFF; ++id) {
    std::string n = FormatName(id);
    if (n.empty()) break;
    if (Lowered(n) == want) return id;
  }
  return 0;
}

// Text formats the program keeps with a trailing zero byte have a MIME twin; other
// programs get the text without that byte under either name.
const char* MimeTwin(const std::string& formatName) {
  // Only these two names have twins; the comparison is on the lowered name, so "CSV" and "csv"
  // both give text/csv.
  std::string n = Lowered(formatName);
  if (n == "csv") return "text/csv";
  if (n == "rich text format") return "text/rtf";
  return nullptr;
}

// Prefers CF_UNICODETEXT, read as UTF-16 units up to the first zero unit (an odd trailing byte is
// lost to the halving) and converted to UTF-8, else CF_TEXT up to its first zero byte; found tells
// whether either was present, so an empty text still counts as text.
std::string TextOf(const std::vector<std::pair<UINT, std::string>>& data, bool* found) {
  for (const auto& [format, bytes] : data) {
    if (format != CF_UNICODETEXT) continue;
    std::u16string w(bytes.size() / 2, u'\0');
    std::memcpy(w.data(), bytes.data(), w.size() * 2);
    // find gives npos when there is no zero unit; min clamps that to the whole length.
    w.resize(std::min(w.find(u'\0'), w.size()));
    *found = true;
    return Utf16ToUtf8(w);
  }
  for (const auto& [format, bytes] : data) {
    if (format != CF_TEXT) continue;
    *found = true;
    // strnlen bounds the scan to the stored bytes, so an entry without a trailing zero is not read
    // past its end.
    return std::string(bytes.data(), strnlen(bytes.data(), bytes.size()));
  }
  *found = false;
  return {};
}

// Latin-1 bytes of UTF-8 text; false when a character lies beyond U+00FF.
bool ToLatin1(const std::string& utf8, std::string* out) {
  out->clear();
  // A stray byte decodes as U+FFFD, above 0xFF, so malformed input fails too; e.g. "é" gives the
  // byte 0xE9 while "€" (U+20AC) returns false and leaves out partly filled.
  for (std::size_t i = 0; i < utf8.size(); i = Utf8NextChar(utf8, i)) {
    char32_t cp = Utf8Decode(utf8, i);
    if (cp > 0xFF) return false;
    out->push_back(char(cp));
  }
  return true;
}

std::string FromLatin1(const std::string& bytes) {
  std::string out;
  // Each byte is taken as the code point of the same value; e.g. 0xE9 becomes C3 A9.
  for (unsigned char c : bytes) Utf8Append(out, c);
  return out;
}

}  // namespace

// The 1x1 input-only window is both the owner of the selection and the requestor when reading;
// selecting PropertyChangeMask on it lets ServerTime and INCR reads see changes to its properties.
Clipboard::Clipboard(Connection& conn) : FConn(conn) {
  ::Display* dpy = FConn.Display();
  XSetWindowAttributes attrs{};
  attrs.event_mask = PropertyChangeMask;
  FWindow = XCreateWindow(dpy, FConn.Root(), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                          CWEventMask, &attrs);
  long maxRequest = XExtendedMaxRequestSize(dpy);
  if (maxRequest <= 0) maxRequest = XMaxRequestSize(dpy);
  // The request limit counts 4-byte units; 1024 bytes are kept back for the request's own fields,
  // and the result is capped at 256 KiB. E.g. 65535 units gives 262140 - 1024 = 261116 bytes,
  // below the cap.
  FChunk = std::min<std::size_t>(std::size_t(maxRequest) * 4 - 1024, 256 * 1024);
}

Clipboard::~Clipboard() {
  ::Display* dpy = FConn.Display();
  // Given up as of when it was taken: a clipboard manager that took it over since keeps it.
  if (FOwned) XSetSelectionOwner(dpy, FConn.Atom("CLIPBOARD"), 0, FOwnedSince);
  // Stops the event masks put on requestor windows by unfinished INCR transfers.
  DropTransfers();
  XDestroyWindow(dpy, FWindow);
  // Flushes so the release and the destruction reach the server even when nothing else is sent on
  // the connection afterwards.
  XFlush(dpy);
}

// ---- waiting on the connection ----

bool Clipboard::WaitFor(int type, XWindowId window, XAtom atom, XEvent* out, long long deadline) {
  ::Display* dpy = FConn.Display();
  // The predicate XCheckIfEvent takes is a plain function, so the criteria reach it through the
  // XPointer argument.
  struct Want {
    int Type;
    XWindowId Window;
    XAtom Atom;
  } want{type, window, atom};
  auto match = [](::Display*, XEvent* e, XPointer arg) -> Bool {
    const Want& w = *reinterpret_cast<const Want*>(arg);
    if (e->type != w.Type) return False;
    // A SelectionNotify matches on requestor and target; a PropertyNotify only on a new value, so
    // deletions, such as those Fetch makes when it reads, do not end the wait.
    if (e->type == SelectionNotify)
      return e->xselection.requestor == w.Window && e->xselection.target == w.Atom;
    if (e->type == PropertyNotify)
      return e->xproperty.window == w.Window && e->xproperty.atom == w.Atom &&
             e->xproperty.state == PropertyNewValue;
    return False;
  };
  for (;;) {
    // Takes only the matching event off the queue and leaves the others for the caller's normal
    // handling.
    if (XCheckIfEvent(dpy, out, match, reinterpret_cast<XPointer>(&want))) return true;
    long long left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd p{FConn.Fd(), POLLIN, 0};
    // Sleeps until the connection has data or the time left runs out, then checks the queue again;
    // a deadline already past returns false after one check.
    poll(&p, 1, int(left));
  }
}

unsigned long Clipboard::ServerTime(long long deadline) {
  // A zero-length append makes the server report its time in a PropertyNotify.
  ::Display* dpy = FConn.Display();
  XAtom stamp = FConn.Atom("VANTREL_TIMESTAMP");
  XChangeProperty(dpy, FWindow, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent e;
  // On timeout CurrentTime is returned, which Publish then keeps as the ownership time.
  if (!WaitFor(PropertyNotify, FWindow, stamp, &e, deadline)) return CurrentTime;
  return e.xproperty.time;
}

// ---- owning the selection ----

void Clipboard::DropTransfers() {
  ::Display* dpy = FConn.Display();
  // Trapped because a requestor window may already be gone.
  for (const Transfer& t : FTransfers)
    FConn.Trapped([&] { XSelectInput(dpy, t.Requestor, NoEventMask); });
  FTransfers.clear();
}

void Clipboard::Publish() {
  ::Display* dpy = FConn.Display();
  FData = ClipboardSnapshot();
  DropTransfers();  // unfinished ones were of the old contents
  XAtom clipboard = FConn.Atom("CLIPBOARD");
  // A real server time is needed: ServeRequest refuses requests timed before it and the TIMESTAMP
  // target reports it.
  FOwnedSince = ServerTime(NowMs() + kReadTimeoutMs);
  XSetSelectionOwner(dpy, clipboard, FWindow, FOwnedSince);
  // Read back because the server ignores the claim when its time is older than the current
  // owner's; FOwned then stays false.
  FOwned = XGetSelectionOwner(dpy, clipboard) == FWindow;
}

// The three selection targets come first; text targets are added only when there is text, STRING
// only when all of it fits Latin-1, then each registered format under its name and MIME twin. add
// drops duplicates, e.g. a format named "text/plain".
std::vector<XAtom> Clipboard::Targets() {
  std::vector<XAtom> targets{FConn.Atom("TARGETS"), FConn.Atom("TIMESTAMP"), FConn.Atom("MULTIPLE")};
  auto add = [&](XAtom a) {
    if (std::find(targets.begin(), targets.end(), a) == targets.end()) targets.push_back(a);
  };
  bool hasText = false;
  std::string text = TextOf(FData, &hasText);
  if (hasText) {
    add(FConn.Atom("UTF8_STRING"));
    std::string latin1;
    if (ToLatin1(text, &latin1)) add(XA_STRING);
    add(FConn.Atom("TEXT"));
    add(FConn.Atom("text/plain;charset=utf-8"));
    add(FConn.Atom("text/plain"));
  }
  for (const auto& [format, bytes] : FData) {
    std::string name = FormatName(format);
    if (name.empty()) continue;
    if (const char* mime = MimeTwin(name)) add(FConn.Atom(mime));
    add(FConn.Atom(name));
  }
  return targets;
}

// The format is always 8 bits; the type is the target itself except for TEXT, which is answered as
// UTF8_STRING. A registered format matches either its own name or its MIME twin.
bool Clipboard::Convert(XAtom target, std::string* bytes, XAtom* type, int* format) {
  *format = 8;
  *type = target;
  bool hasText = false;
  std::string text = TextOf(FData, &hasText);
  if (target == XA_STRING) {
    return hasText && ToLatin1(text, bytes);
  }
  if (target == FConn.Atom("UTF8_STRING") || target == FConn.Atom("TEXT") ||
      target == FConn.Atom("text/plain;charset=utf-8") || target == FConn.Atom("text/plain")) {
    if (!hasText) return false;
    if (target == FConn.Atom("TEXT")) *type = FConn.Atom("UTF8_STRING");
    *bytes = text;
    return true;
  }
  for (const auto& [fmt, data] : FData) {
    std::string name = FormatName(fmt);
    if (name.empty()) continue;
    const char* mime = MimeTwin(name);
    if (target != FConn.Atom(name) && !(mime && target == FConn.Atom(mime))) continue;
    *bytes = data;
    // Text goes to other programs without the zero byte the program keeps after it,
    // under its registered name as under its MIME name.
    if (mime && !bytes->empty() && bytes->back() == '\0') bytes->pop_back();
    return true;
  }
  return false;
}

// Returns false when the target cannot be converted or writing to the requestor fails, so
// ServeRequest then replies with no property.
bool Clipboard::Answer(XWindowId requestor, XAtom target, XAtom property) {
  ::Display* dpy = FConn.Display();
  if (target == FConn.Atom("TARGETS")) {
    std::vector<XAtom> targets = Targets();
    // Xlib takes 32-bit property items as an array of long, so the atoms are widened into longs.
    std::vector<long> list(targets.begin(), targets.end());
    return FConn.Trapped([&] {
             XChangeProperty(dpy, requestor, property, XA_ATOM, 32, PropModeReplace,
                             reinterpret_cast<unsigned char*>(list.data()), int(list.size()));
           }) == 0;
  }
  if (target == FConn.Atom("TIMESTAMP")) {
    long stamp = long(FOwnedSince);
    return FConn.Trapped([&] {
             XChangeProperty(dpy, requestor, property, XA_INTEGER, 32, PropModeReplace,
                             reinterpret_cast<unsigned char*>(&stamp), 1);
           }) == 0;
  }
  std::string bytes;
  XAtom type = 0;
  int format = 8;
  if (!Convert(target, &bytes, &type, &format)) return false;
  // Data that fits one request is written at once.
  if (bytes.size() <= FChunk) {
    return FConn.Trapped([&] {
             XChangeProperty(dpy, requestor, property, type, format, PropModeReplace,
                             reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
           }) == 0;
  }
  // Too large for one request: announce INCR and hand it over in chunks, each written
  // when the requestor has deleted the one before.
  long size = long(bytes.size());
  // The requestor's window is watched for property changes so its deletion of the property reaches
  // OnEvent; the INCR value is the total size. E.g. 600000 bytes with FChunk 261116 go as 261116,
  // 261116 and 77768 bytes, then an empty chunk.
  int error = FConn.Trapped([&] {
    XSelectInput(dpy, requestor, PropertyChangeMask);
    XChangeProperty(dpy, requestor, property, FConn.Atom("INCR"), 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
  });
  if (error) return false;
  // Offset starts at 0; the first chunk is written when the requestor deletes the INCR property.
  FTransfers.push_back(Transfer{requestor, property, type, std::move(bytes), 0});
  return true;
}

// Runs when the requestor deletes the transfer's property, its signal that it has read the last
// chunk.
void Clipboard::ContinueTransfer(XWindowId window, XAtom property) {
  auto it = std::find_if(FTransfers.begin(), FTransfers.end(),
                         [&](const Transfer& t) { return t.Requestor == window && t.Property == property; });
  if (it == FTransfers.end()) return;
  ::Display* dpy = FConn.Display();
  // Once all data is sent n is 0, so an empty property is written, which ends the transfer.
  std::size_t n = std::min(FChunk, it->Data.size() - it->Offset);
  int error = FConn.Trapped([&] {
    XChangeProperty(dpy, window, property, it->Type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(it->Data.data() + it->Offset), int(n));
  });
  it->Offset += n;
  // The zero-length chunk ends the transfer.
  if (n == 0 || error) {
    // The event mask belongs to the window, shared by every transfer to it, so it is cleared only
    // when this is the last transfer there.
    bool othersOnWindow = std::count_if(FTransfers.begin(), FTransfers.end(),
                                        [&](const Transfer& t) { return t.Requestor == window; }) > 1;
    if (!othersOnWindow) FConn.Trapped([&] { XSelectInput(dpy, window, NoEventMask); });
    // Erased only after every use of it, since erasing invalidates it.
    FTransfers.erase(it);
  }
}

// Always sends a SelectionNotify; a property of 0 in it tells the requestor the request was
// refused.
void Clipboard::ServeRequest(XEvent& event) {
  ::Display* dpy = FConn.Display();
  XSelectionRequestEvent& req = event.xselectionrequest;
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = dpy;
  reply.requestor = req.requestor;
  reply.selection = req.selection;
  reply.target = req.target;
  reply.time = req.time;
  reply.property = 0;
  // Obsolete clients name no property: the target doubles as one.
  XAtom property = req.property ? req.property : req.target;
  // Answers only for CLIPBOARD while owned, and refuses requests timed before ownership began.
  bool ours = FOwned && req.selection == FConn.Atom("CLIPBOARD") &&
              (req.time == CurrentTime || req.time >= FOwnedSince);
  if (ours && req.target == FConn.Atom("MULTIPLE")) {
    if (req.property) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* raw = nullptr;
      int error = FConn.Trapped([&] {
        // The MULTIPLE property lists pairs of target and property; up to 65536 items are read.
        XGetWindowProperty(dpy, req.requestor, req.property, 0, 1 << 16, False, AnyPropertyType, &type,
                           &format, &count, &after, &raw);
      });
      if (!error && raw && format == 32 && count % 2 == 0) {
        long* pairs = reinterpret_cast<long*>(raw);
        // A pair that names no property or cannot be answered gets its property zeroed, and the
        // list is written back so the requestor sees which ones failed.
        for (unsigned long i = 0; i < count; i += 2)
          if (!pairs[i + 1] || !Answer(req.requestor, XAtom(pairs[i]), XAtom(pairs[i + 1]))) pairs[i + 1] = 0;
        FConn.Trapped([&] {
          XChangeProperty(dpy, req.requestor, req.property, type, 32, PropModeReplace, raw, int(count));
        });
        reply.property = req.property;
      }
      if (raw) XFree(raw);
    }
  } else if (ours && Answer(req.requestor, req.target, property)) {
    reply.property = property;
  }
  // Trapped because the requestor may be gone by now.
  FConn.Trapped([&] {
    XSendEvent(dpy, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  });
}

// ---- reading another program's selection ----

bool Clipboard::Fetch(XAtom target, std::string* bytes, long long deadline) {
  ::Display* dpy = FConn.Display();
  XAtom property = FConn.Atom("VANTREL_SELECTION");
  // The owner converts into a property on the private window.
  XConvertSelection(dpy, FConn.Atom("CLIPBOARD"), target, property, FWindow, CurrentTime);
  XEvent e;
  if (!WaitFor(SelectionNotify, FWindow, target, &e, deadline)) return false;
  // A property of 0 means the owner refused the target.
  if (e.xselection.property == 0) return false;
  auto read = [&](std::string* out, Atom* type) {
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    out->clear();
    // Reading with delete set is what tells an INCR sender to write the next chunk; 0x1FFFFFFF
    // units asks for the whole property.
    if (XGetWindowProperty(dpy, FWindow, property, 0, 0x1FFFFFFF, True, AnyPropertyType, type, &format, &count,
                           &after, &raw) != Success)
      return false;
    if (raw) {
      std::size_t unit = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
      if (format == 32) {
        // Xlib hands 32-bit items over as longs; keep them 32 bits wide.
        for (unsigned long i = 0; i < count; ++i) {
          // Where long is 8 bytes each item is narrowed to 4, so TARGETS comes back as packed
          // 32-bit values TakeExternal reads in 4-byte steps.
          std::uint32_t v = std::uint32_t(reinterpret_cast<long*>(raw)[i]);
          out->append(reinterpret_cast<const char*>(&v), 4);
        }
      } else {
        out->assign(reinterpret_cast<const char*>(raw), count * unit);
      }
      XFree(raw);
    }
    return true;
  };
  Atom type = 0;
  if (!read(bytes, &type)) return false;
  // For INCR the value read is only the size, so it is thrown away.
  if (type != FConn.Atom("INCR")) return true;
  // Chunks follow, each announced by a new value of the property; an empty one ends.
  bytes->clear();
  for (;;) {
    if (!WaitFor(PropertyNotify, FWindow, property, &e, deadline)) return false;
    std::string chunk;
    if (!read(&chunk, &type)) return false;
    // A notification from before the transfer began finds no property: not the end.
    if (type == 0) continue;
    if (chunk.empty()) return true;
    bytes->append(chunk);
  }
}

bool Clipboard::TakeExternal(std::vector<std::pair<UINT, std::string>>* formats) {
  ::Display* dpy = FConn.Display();
  XWindowId owner = XGetSelectionOwner(dpy, FConn.Atom("CLIPBOARD"));
  // Nothing to take when no one owns CLIPBOARD or this window does.
  if (owner == 0 || owner == FWindow) return false;
  // Someone else owns the selection now, so the flag is cleared whatever the reading's outcome.
  FOwned = false;
  // One deadline covers every fetch, so the whole read is bounded by kReadTimeoutMs.
  long long deadline = NowMs() + kReadTimeoutMs;
  std::string list;
  if (!Fetch(FConn.Atom("TARGETS"), &list, deadline)) return false;
  std::vector<XAtom> offered;
  // Trailing bytes short of a whole 4-byte atom are ignored.
  for (std::size_t i = 0; i + 4 <= list.size(); i += 4) {
    std::uint32_t a;
    std::memcpy(&a, list.data() + i, 4);
    offered.push_back(a);
  }
  auto offers = [&](const char* name) {
    return std::find(offered.begin(), offered.end(), FConn.Atom(name)) != offered.end();
  };
  formats->clear();
  // Text: the first form offered that says it is UTF-8, else Latin-1. It is kept as the
  // UTF-8 text it is (the wide form is made only when asked for); malformed bytes become
  // U+FFFD.
  for (const char* name : {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT", "text/plain"}) {
    if (!offers(name)) continue;
    std::string bytes;
    if (!Fetch(FConn.Atom(name), &bytes, deadline)) continue;
    // STRING is taken as Latin-1; other text that is not valid UTF-8 goes through UTF-16 and back.
    if (std::strcmp(name, "STRING") == 0) bytes = FromLatin1(bytes);
    else if (!Utf8IsValid(bytes)) bytes = Utf16ToUtf8(Utf8ToUtf16(bytes));
    // Stored as CF_TEXT with a trailing zero byte.
    bytes.push_back('\0');
    formats->push_back({CF_TEXT, std::move(bytes)});
    break;
  }
  // The program's registered formats, by their names or MIME twins.
  for (XAtom a : offered) {
    char* raw = XGetAtomName(dpy, a);
    if (!raw) continue;
    std::string name = raw;
    XFree(raw);
    // MIME twins are mapped back to the program's own format names.
    if (name == "text/csv") name = "Csv";
    else if (name == "text/rtf") name = "Rich Text Format";
    UINT format = RegisteredFormat(name);
    if (!format) continue;
    // A format already taken is skipped, e.g. when both "text/csv" and "Csv" are offered only the
    // first is kept.
    if (std::any_of(formats->begin(), formats->end(), [&](const auto& f) { return f.first == format; }))
      continue;
    std::string bytes;
    if (!Fetch(a, &bytes, deadline)) continue;
    // Puts back the trailing zero byte Convert strips for twin formats.
    if (MimeTwin(name)) bytes.push_back('\0');
    formats->push_back({format, std::move(bytes)});
  }
  return !formats->empty();
}

// ---- handing over at exit ----

Clipboard::SaveResult Clipboard::SaveToManager(int timeoutMs) {
  ::Display* dpy = FConn.Display();
  // NotOwned when the flag is false or the server names another owner.
  if (!FOwned || XGetSelectionOwner(dpy, FConn.Atom("CLIPBOARD")) != FWindow) return SaveResult::NotOwned;
  XAtom manager = FConn.Atom("CLIPBOARD_MANAGER");
  if (XGetSelectionOwner(dpy, manager) == 0) return SaveResult::NoManager;
  long long deadline = NowMs() + timeoutMs;
  // The targets worth keeping go in the request's property: the contents, not the
  // targets that describe the selection.
  std::vector<long> keep;
  // The three selection targets are left out of the list.
  for (XAtom a : Targets())
    if (a != FConn.Atom("TARGETS") && a != FConn.Atom("TIMESTAMP") && a != FConn.Atom("MULTIPLE"))
      keep.push_back(long(a));
  XAtom property = FConn.Atom("VANTREL_SAVE_TARGETS");
  XChangeProperty(dpy, FWindow, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(keep.data()), int(keep.size()));
  // SAVE_TARGETS asks the manager to read the listed targets from us, as of when ownership began.
  XConvertSelection(dpy, manager, FConn.Atom("SAVE_TARGETS"), property, FWindow, FOwnedSince);
  XFlush(dpy);
  // The manager reads the clipboard from us before it answers.
  auto ours = [](::Display*, XEvent* e, XPointer arg) -> Bool {
    // Concerns picks out events for our window and for unfinished transfers, leaving all others
    // queued.
    return reinterpret_cast<const Clipboard*>(arg)->Concerns(*e);
  };
  for (;;) {
    XEvent e;
    // Serves the manager's requests, INCR chunks included, while waiting for its answer.
    while (XCheckIfEvent(dpy, &e, ours, reinterpret_cast<XPointer>(this))) {
      if (e.type == SelectionNotify && e.xselection.selection == manager)
        return e.xselection.property ? SaveResult::Saved : SaveResult::Refused;
      OnEvent(e);
    }
    long long left = deadline - NowMs();
    if (left <= 0) return SaveResult::TimedOut;
    pollfd p{FConn.Fd(), POLLIN, 0};
    poll(&p, 1, int(left));
  }
}

// Applies the same tests as OnEvent without acting on the event, so it can serve as the
// XCheckIfEvent predicate.
bool Clipboard::Concerns(const XEvent& event) const {
  switch (event.type) {
    case SelectionRequest:
      return event.xselectionrequest.owner == FWindow;
    case SelectionClear:
      return event.xselectionclear.window == FWindow;
    case SelectionNotify:
      return event.xselection.requestor == FWindow;
    case PropertyNotify:
      return event.xproperty.window == FWindow ||
             std::any_of(FTransfers.begin(), FTransfers.end(),
                         [&](const Transfer& t) { return t.Requestor == event.xproperty.window; });
  }
  return false;
}

// Returns true when the event belongs to the clipboard, so the caller need not pass it on.
bool Clipboard::OnEvent(XEvent& event) {
  switch (event.type) {
    case SelectionRequest:
      if (event.xselectionrequest.owner != FWindow) return false;
      ServeRequest(event);
      return true;
    case SelectionClear:
      if (event.xselectionclear.window != FWindow) return false;
      // Another client took CLIPBOARD, so its requests are no longer ours to answer.
      if (event.xselectionclear.selection == FConn.Atom("CLIPBOARD")) FOwned = false;
      return true;
    case PropertyNotify:
      if (event.xproperty.state == PropertyDelete &&
          std::any_of(FTransfers.begin(), FTransfers.end(), [&](const Transfer& t) {
            return t.Requestor == event.xproperty.window && t.Property == event.xproperty.atom;
          })) {
        // A deletion of a transfer's property asks for the next chunk.
        ContinueTransfer(event.xproperty.window, event.xproperty.atom);
        return true;
      }
      // Other property changes on our window are claimed as well.
      return event.xproperty.window == FWindow;
    case SelectionNotify:
      return event.xselection.requestor == FWindow;  // a late answer to a read given up on
  }
  return false;
}

}  // namespace win::x11
