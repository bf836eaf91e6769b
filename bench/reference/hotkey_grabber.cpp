// The reference side of the start-up benchmarks: a plain C++ program on Xlib and the SQLite
// C API. It opens the snippet table as the program does (read-write, no mutex of its own),
// keeps each row's text and key combination, and grabs each combination once (the first
// row that has it) on the root window under every lock-key state, all grabs sent before
// one synchronisation. A press of a grabbed combination takes the CLIPBOARD selection with
// that row's text, handed out as UTF8_STRING. When its standard input ends it releases the
// grabs and closes the display.
//   hotkey_grabber DATABASE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The key of each key ordinal of the table's "KeyIndex" (0: no key), as an X key symbol.
const KeySym kKeySyms[] = {
    NoSymbol,    XK_Cancel,   XK_BackSpace, XK_Tab,    XK_Clear,    XK_Return,      XK_Pause,     XK_Caps_Lock,
    XK_Escape,   XK_space,    XK_Prior,     XK_Next,   XK_End,      XK_Home,        XK_Left,      XK_Up,
    XK_Right,    XK_Down,     XK_Select,    XK_Execute, XK_Print,   XK_Insert,      XK_Delete,    XK_Help,
    XK_0,        XK_1,        XK_2,         XK_3,      XK_4,        XK_5,           XK_6,         XK_7,
    XK_8,        XK_9,        XK_a,         XK_b,      XK_c,        XK_d,           XK_e,         XK_f,
    XK_g,        XK_h,        XK_i,         XK_j,      XK_k,        XK_l,           XK_m,         XK_n,
    XK_o,        XK_p,        XK_q,         XK_r,      XK_s,        XK_t,           XK_u,         XK_v,
    XK_w,        XK_x,        XK_y,         XK_z,      XK_KP_0,     XK_KP_1,        XK_KP_2,      XK_KP_3,
    XK_KP_4,     XK_KP_5,     XK_KP_6,      XK_KP_7,   XK_KP_8,     XK_KP_9,        XK_KP_Multiply, XK_KP_Add,
    XK_KP_Separator, XK_KP_Subtract, XK_KP_Decimal, XK_KP_Divide, XK_F1, XK_F2,     XK_F3,        XK_F4,
    XK_F5,       XK_F6,       XK_F7,        XK_F8,     XK_F9,       XK_F10,         XK_F11,       XK_F12,
    XK_F13,      XK_F14,      XK_F15,       XK_F16,    XK_F17,      XK_F18,         XK_F19,       XK_F20,
    XK_F21,      XK_F22,      XK_F23,       XK_F24,    XK_Num_Lock, XK_Scroll_Lock, XK_Menu,
};
constexpr int kKeyCount = sizeof kKeySyms / sizeof kKeySyms[0];
static_assert(kKeyCount == 103);

constexpr unsigned kCombinationMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

int IgnoreError(Display*, XErrorEvent*) { return 0; }

unsigned ModifierBit(Display* dpy, XModifierKeymap* map, KeySym sym) {
  KeyCode code = XKeysymToKeycode(dpy, sym);
  if (!code) return 0;
  for (int mod = 0; mod < 8; ++mod)
    for (int i = 0; i < map->max_keypermod; ++i)
      if (map->modifiermap[mod * map->max_keypermod + i] == code) return 1u << mod;
  return 0;
}

unsigned Combination(KeyCode code, unsigned mask) { return unsigned(code) << 16 | mask; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 1;
  Window root = DefaultRootWindow(dpy);

  XModifierKeymap* map = XGetModifierMapping(dpy);
  unsigned numLock = ModifierBit(dpy, map, XK_Num_Lock), scrollLock = ModifierBit(dpy, map, XK_Scroll_Lock);
  XFreeModifiermap(map);
  std::vector<unsigned> locks{0};
  for (unsigned lock : {unsigned(LockMask), numLock, scrollLock}) {
    if (!lock) continue;
    std::size_t n = locks.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!(locks[i] & lock)) locks.push_back(locks[i] | lock);
  }

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return 1;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT shift, control, alt, win, KeyIndex, Content FROM TSet", -1, &st, nullptr) !=
      SQLITE_OK)
    return 1;
  // Each row's text, and the row each grabbed combination belongs to.
  std::vector<std::string> texts;
  std::vector<unsigned> rowKeys;
  std::unordered_map<unsigned, std::size_t> rowOf;
  while (sqlite3_step(st) == SQLITE_ROW) {
    unsigned mask = (sqlite3_column_int(st, 0) ? ShiftMask : 0) | (sqlite3_column_int(st, 1) ? ControlMask : 0) |
                    (sqlite3_column_int(st, 2) ? Mod1Mask : 0) | (sqlite3_column_int(st, 3) ? Mod4Mask : 0);
    int ordinal = sqlite3_column_int(st, 4);
    const unsigned char* text = sqlite3_column_text(st, 5);
    texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    KeyCode code = ordinal > 0 && ordinal < kKeyCount ? XKeysymToKeycode(dpy, kKeySyms[ordinal]) : 0;
    // A lock key taken as a modifier of its own would make the combination unreachable.
    if (mask & (numLock | scrollLock)) code = 0;
    rowKeys.push_back(code ? Combination(code, mask) : 0);
    if (code) rowOf.emplace(Combination(code, mask), texts.size() - 1);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);

  XSetErrorHandler(IgnoreError);
  for (const auto& [key, row] : rowOf)
    for (unsigned lock : locks)
      XGrabKey(dpy, int(key >> 16), (key & 0xFFFF) | lock, root, False, GrabModeAsync, GrabModeAsync);
  XSync(dpy, False);

  Window owner = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False), utf8 = XInternAtom(dpy, "UTF8_STRING", False),
       targets = XInternAtom(dpy, "TARGETS", False);
  XFlush(dpy);
  const std::string* held = nullptr;
  for (bool running = true; running;) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == KeyPress) {
        auto row = rowOf.find(Combination(KeyCode(e.xkey.keycode), e.xkey.state & kCombinationMask));
        if (row == rowOf.end()) continue;
        held = &texts[row->second];
        XSetSelectionOwner(dpy, clipboard, owner, e.xkey.time);
        XFlush(dpy);
      } else if (e.type == SelectionClear) {
        held = nullptr;
      } else if (e.type == SelectionRequest) {
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XSelectionEvent answer{SelectionNotify, 0, True, r.display, r.requestor, r.selection, r.target, None, r.time};
        Atom property = r.property != None ? r.property : r.target;
        if (held && r.target == utf8) {
          XChangeProperty(dpy, r.requestor, property, utf8, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(held->data()), int(held->size()));
          answer.property = property;
        } else if (held && r.target == targets) {
          Atom offered[] = {targets, utf8};
          XChangeProperty(dpy, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(offered), 2);
          answer.property = property;
        }
        XSendEvent(dpy, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
        XFlush(dpy);
      }
    }
    pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {0, POLLIN, 0}};
    poll(fds, 2, -1);
    if (fds[1].revents) {
      char c;
      if (read(0, &c, 1) <= 0) running = false;
    }
  }
  for (const auto& [key, row] : rowOf)
    for (unsigned lock : locks) XUngrabKey(dpy, int(key >> 16), (key & 0xFFFF) | lock, root);
  XCloseDisplay(dpy);
  return 0;
}
