// The window system's windows on a private Xvfb: what another program sees of them, their
// pixels, input sent to them, and changes the display makes to them.
#include <cstring>
#include <functional>

#include "platform/desktop/Windows.h"
#include "platform/graphics/Gdi.h"
#include "platform/x11/X11Backend.h"
#include "tests/platform/x11/ServicesXvfb.h"

// X's headers last: their macros clash with names in the others.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

using namespace win;
using namespace win::x11;

namespace {

// Window procedure of the test class: fills the client area red on WM_PAINT so pixel checks can
// look for 0xFF0000, and passes every other message to the default procedure.
LRESULT RedWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// FOurs is handed to an X11Backend here, so window-system calls create and drive real X windows,
// while FOther watches them and sends events as another program.
class X11WindowsTest : public xvfb_test::TwoClientsTest {
protected:
  void SetUp() override {
    TwoClientsTest::SetUp();
    if (HasFatalFailure()) return;
    InstallDrawingHooks();
    // std::move empties FOurs, so every direct X call in these tests goes through FOther.
    InstallBackend(std::make_unique<X11Backend>(std::move(FOurs)));
    WNDCLASSA wc{};
    // Registered only when missing, since SetUp runs for each test in the same process.
    if (!GetClassInfo(nullptr, "X11TestRed", &wc)) {
      wc.lpfnWndProc = &RedWindowProc;
      wc.lpszClassName = "X11TestRed";
      RegisterClassA(&wc);
    }
  }
  void TearDown() override {
    // The headless state is reset and the backend removed before the base TearDown.
    headless::Reset();
    InstallBackend(nullptr);
    TwoClientsTest::TearDown();
  }

  // Lets the back end read the display until done() (a bounded number of rounds).
  bool PumpUntil(const std::function<bool()>& done) {
    // 200 rounds with waits of up to 20 ms bound a check to about 4 s; each round dispatches
    // pending WM_PAINT so windows draw, lets the backend read the display, and syncs FOther so its
    // sends have landed.
    for (int i = 0; i < 200; ++i) {
      MSG m;
      while (PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&m);
      if (done()) return true;
      CurrentBackend().WaitForEvents(20);
      XSync(FOther->Display(), False);
    }
    // One last check after the final round.
    return done();
  }

  // The top-level X window named title, as another program finds it; 0 when none.
  ::Window Find(const char* title) {
    ::Display* dpy = FOther->Display();
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    ::Window found = 0;
    // Only direct children of the root are searched, matched by WM_NAME.
    XQueryTree(dpy, FOther->Root(), &root, &parent, &children, &n);
    for (unsigned i = 0; i < n && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(dpy, children[i], &name) && name && std::strcmp(name, title) == 0) found = children[i];
      if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
  }
  // False for window 0 without asking the server.
  bool Viewable(::Window w) {
    XWindowAttributes a{};
    return w && XGetWindowAttributes(FOther->Display(), w, &a) && a.map_state == IsViewable;
  }
  XWindowAttributes Attributes(::Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(FOther->Display(), w, &a);
    return a;
  }
  std::string AtomProperty(::Window w, const char* name, unsigned long index = 0) {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    // Reads at most 8 atoms; index picks one, so a _NET_WM_STATE holding two atoms can be checked
    // one by one, and an absent property gives the empty string.
    if (XGetWindowProperty(FOther->Display(), w, FOther->Atom(name), 0, 8, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success && data && count > index) {
      char* n = XGetAtomName(FOther->Display(), reinterpret_cast<::Atom*>(data)[index]);
      out = n;
      XFree(n);
    }
    if (data) XFree(data);
    return out;
  }
  std::string Utf8Name(::Window w) {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    int status = 0;
    // Read inside FOther->Trapped, and only a Success status with data counts, so a window already
    // destroyed yields an empty name, as the first test's last check relies on.
    FOther->Trapped([&] {
      status = XGetWindowProperty(FOther->Display(), w, FOther->Atom("_NET_WM_NAME"), 0, 256, False,
                                  FOther->Atom("UTF8_STRING"), &type, &format, &count, &after, &data);
    });
    if (status == Success && data) out.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return out;
  }
  // The target window is set in the copy, and the sync puts the event on the server before pumping
  // starts.
  void Send(::Window w, XEvent e, long mask) {
    e.xany.window = w;
    XSendEvent(FOther->Display(), w, False, mask, &e);
    XSync(FOther->Display(), False);
  }
  // No parent, so a top-level X window appears once the backend runs.
  HWND Shown(const char* title, DWORD style, int x, int y, int w, int h) {
    HWND hwnd = CreateWindowExA(0, "X11TestRed", title, style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
  }
};

TEST_F(X11WindowsTest, ShownWindowsBecomeXWindowsWithTheirPixels) {
  HWND main = Shown("Main", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 50, 40, 300, 200);
  ::Window x = 0;
  // x is assigned inside the predicate, so it holds the window found when the wait ends.
  ASSERT_TRUE(PumpUntil([&] { return Viewable(x = Find("Main")); }));
  // The X window is the client area, where the window system put it.
  RECT client;
  GetClientRect(main, &client);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  XWindowAttributes a = Attributes(x);
  // The X window is the client area, not the frame: origin from ClientToScreen, size from
  // GetClientRect, whose left and top are 0.
  EXPECT_EQ(a.x, origin.x);
  EXPECT_EQ(a.y, origin.y);
  EXPECT_EQ(a.width, client.right);
  EXPECT_EQ(a.height, client.bottom);
  EXPECT_FALSE(a.override_redirect);
  EXPECT_EQ(AtomProperty(x, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL");
  EXPECT_EQ(AtomProperty(x, "WM_PROTOCOLS"), "WM_DELETE_WINDOW");
  EXPECT_EQ(AtomProperty(x, "_NET_WM_STATE"), "");
  // A caption change follows, in UTF-8.
  SetWindowTextA(main, "Vantrel \xE4\xB8\xAD");
  EXPECT_TRUE(PumpUntil([&] { return Utf8Name(x) == "Vantrel \xE4\xB8\xAD"; }));

  // What it painted is on the screen.
  ASSERT_TRUE(PumpUntil([&] {
    // One pixel from the middle, polled because painting happens while pumping.
    XImage* img = XGetImage(FOther->Display(), x, a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap);
    unsigned long px = img ? XGetPixel(img, 0, 0) : 0;
    if (img) XDestroyImage(img);
    return px == 0xFF0000;
  }));

  // Popups are override-redirect; hiding unmaps, destroying removes.
  Shown("Popup", WS_POPUP | WS_BORDER, 10, 10, 80, 60);
  ::Window p = 0;
  ASSERT_TRUE(PumpUntil([&] { return Viewable(p = Find("Popup")); }));
  EXPECT_TRUE(Attributes(p).override_redirect);
  EXPECT_EQ(Attributes(p).width, 80);
  // A tool window stays off the task bar; a topmost one asks to stay above.
  HWND tool = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "X11TestRed", "Tool", WS_CAPTION | WS_SYSMENU, 30, 30,
                              100, 80, main, nullptr, nullptr, nullptr);
  ShowWindow(tool, SW_SHOWNORMAL);
  ::Window t = 0;
  ASSERT_TRUE(PumpUntil([&] { return Viewable(t = Find("Tool")); }));
  EXPECT_EQ(AtomProperty(t, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_UTILITY");
  EXPECT_EQ(AtomProperty(t, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR");
  // Index 1: the state list holds SKIP_TASKBAR first, then ABOVE.
  EXPECT_EQ(AtomProperty(t, "_NET_WM_STATE", 1), "_NET_WM_STATE_ABOVE");
  ::Window transientFor = 0;
  XGetTransientForHint(FOther->Display(), t, &transientFor);
  EXPECT_EQ(transientFor, x);
  ShowWindow(main, SW_HIDE);
  // Hiding unmaps the X window but keeps it, so x still names it here.
  EXPECT_TRUE(PumpUntil([&] { return !Viewable(x); }));
  DestroyWindow(main);
  EXPECT_TRUE(PumpUntil([&] { return Utf8Name(x).empty(); }));
}

TEST_F(X11WindowsTest, InputAndChangesFromTheDisplayBecomeMessages) {
  HWND hwnd = Shown("Input", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 100, 100, 200, 150);
  ::Window x = 0;
  ASSERT_TRUE(PumpUntil([&] { return Viewable(x = Find("Input")); }));
  // Focus on hwnd so key events read from the X window are posted to it.
  SetFocus(hwnd);
  ::Display* dpy = FOther->Display();

  XEvent key{};
  key.xkey.type = KeyPress;
  key.xkey.display = dpy;
  key.xkey.root = FOther->Root();
  key.xkey.same_screen = True;
  // Keycodes differ between servers; XKeysymToKeycode finds the one for 'a' here.
  key.xkey.keycode = XKeysymToKeycode(dpy, XK_a);
  Send(x, key, KeyPressMask);
  std::vector<MSG> keys;
  ASSERT_TRUE(PumpUntil([&] {
    auto got = xvfb_test::Posted(hwnd, WM_KEYDOWN, WM_KEYDOWN);
    keys.insert(keys.end(), got.begin(), got.end());
    return !keys.empty();
  }));
  // WM_KEYDOWN carries the virtual key 'A'; TranslateMessage then posts the character 'a', no
  // Shift being held.
  EXPECT_EQ(keys[0].wParam, WPARAM('A'));
  TranslateMessage(&keys[0]);
  auto chars = xvfb_test::Posted(hwnd, WM_CHAR, WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, WPARAM('a'));

  XEvent button{};
  button.xbutton.type = ButtonPress;
  button.xbutton.display = dpy;
  button.xbutton.root = FOther->Root();
  button.xbutton.same_screen = True;
  button.xbutton.button = 4;  // wheel away from the user
  button.xbutton.x = 10;
  button.xbutton.y = 20;
  Send(x, button, ButtonPressMask);
  std::vector<MSG> wheel;
  ASSERT_TRUE(PumpUntil([&] { return !(wheel = xvfb_test::Posted(hwnd, WM_MOUSEWHEEL, WM_MOUSEWHEEL)).empty(); }));
  // One notch is 120; positive means away from the user.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), 120);
  // The same event reused as a left press at 10,20, expected as client coordinates in lParam.
  button.xbutton.button = 1;
  Send(x, button, ButtonPressMask);
  std::vector<MSG> clicks;
  ASSERT_TRUE(PumpUntil([&] { return !(clicks = xvfb_test::Posted(hwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN)).empty(); }));
  EXPECT_EQ(clicks[0].lParam, MAKELPARAM(10, 20));
  // Released so button 1 is not left down for the steps that follow.
  button.xbutton.type = ButtonRelease;
  Send(x, button, ButtonReleaseMask);

  // Another program (a window manager) moves and resizes it: the window system follows.
  XMoveResizeWindow(dpy, x, 300, 250, 240, 120);
  XSync(dpy, False);
  ASSERT_TRUE(PumpUntil([&] {
    RECT c;
    GetClientRect(hwnd, &c);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    return o.x == 300 && o.y == 250 && c.right == 240 && c.bottom == 120;
  }));

  // The close button asks the window to close, unless a modal window has disabled it.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.message_type = FOther->Atom("WM_PROTOCOLS");
  close.xclient.format = 32;
  close.xclient.data.l[0] = long(FOther->Atom("WM_DELETE_WINDOW"));
  EnableWindow(hwnd, FALSE);
  // With mask 0, a sent ClientMessage goes to the client that created the window, here the
  // backend.
  Send(x, close, 0);
  Send(x, key, KeyPressMask);  // comes after the close: once it is here, the close was read
  EXPECT_TRUE(PumpUntil([&] { return !xvfb_test::Posted(hwnd, WM_KEYDOWN, WM_KEYDOWN).empty(); }));
  // Checked after the later key arrived, so the close was read and ignored while the window was
  // disabled.
  EXPECT_TRUE(xvfb_test::Posted(hwnd, WM_CLOSE, WM_CLOSE).empty());
  EnableWindow(hwnd, TRUE);
  Send(x, close, 0);
  EXPECT_TRUE(PumpUntil([&] { return !xvfb_test::Posted(hwnd, WM_CLOSE, WM_CLOSE).empty(); }));
}

TEST_F(X11WindowsTest, TheLoopWaitsForTimersAndForTheDisplay) {
  HWND hwnd = Shown("Loop", WS_CAPTION | WS_SYSMENU, 20, 20, 120, 80);
  ::Window x = 0;
  ASSERT_TRUE(PumpUntil([&] { return Viewable(x = Find("Loop")); }));
  SetFocus(hwnd);
  // Runs the real message loop until the wanted message; GetMessageA blocks, so each step passes
  // only if the backend's wait wakes for that source.
  auto next = [&](UINT wanted) {
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {
      if (m.message == wanted) return true;
      DispatchMessageA(&m);
    }
    return false;
  };
  // A due timer ends the wait.
  SetTimer(hwnd, 7, 30, nullptr);
  EXPECT_TRUE(next(WM_TIMER));
  KillTimer(hwnd, 7);
  // With no timer, input from the display ends it.
  XEvent key{};
  key.xkey.type = KeyPress;
  key.xkey.display = FOther->Display();
  key.xkey.root = FOther->Root();
  key.xkey.same_screen = True;
  key.xkey.keycode = XKeysymToKeycode(FOther->Display(), XK_Escape);
  Send(x, key, KeyPressMask);
  EXPECT_TRUE(next(WM_KEYDOWN));
}

// A fast Ctrl+C: the press of C and both releases reach the display in one burst. The key
// is read with Ctrl down, as it was pressed, and translates to the Ctrl character.
TEST_F(X11WindowsTest, AKeyIsReadWithTheModifiersOfItsOwnMoment) {
  HWND hwnd = Shown("Burst", WS_CAPTION | WS_SYSMENU, 40, 40, 120, 80);
  ::Window x = 0;
  ASSERT_TRUE(PumpUntil([&] { return Viewable(x = Find("Burst")); }));
  SetFocus(hwnd);
  ::Display* dpy = FOther->Display();
  // Each event carries the modifier state of its own moment: the Control press has none, C's press
  // and release carry ControlMask.
  auto key = [&](int type, KeySym sym, unsigned state) {
    XEvent e{};
    e.xkey.type = type;
    e.xkey.display = dpy;
    e.xkey.window = x;
    e.xkey.root = FOther->Root();
    e.xkey.same_screen = True;
    e.xkey.keycode = XKeysymToKeycode(dpy, sym);
    e.xkey.state = state;
    XSendEvent(dpy, x, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
  };
  key(KeyPress, XK_Control_L, 0);
  key(KeyPress, XK_c, ControlMask);
  key(KeyRelease, XK_c, ControlMask);
  key(KeyRelease, XK_Control_L, ControlMask);
  // One sync after all four, so they reach the backend together as a burst.
  XSync(dpy, False);

  bool ctrlWithC = false, sawC = false;
  std::vector<WPARAM> chars;
  // Peek and dispatch rather than GetMessage, so the loop ends after 200 rounds if no WM_CHAR
  // comes.
  for (int i = 0; i < 200 && chars.empty(); ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_KEYDOWN && m.wParam == WPARAM('C')) {
        sawC = true;
        // Read while handling C's key-down: the high bit set, a negative value, means Ctrl is
        // held, although Ctrl's release is already queued.
        ctrlWithC = GetKeyState(VK_CONTROL) < 0;
      }
      if (m.message == WM_CHAR) chars.push_back(m.wParam);
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    if (chars.empty()) CurrentBackend().WaitForEvents(20);
  }
  ASSERT_TRUE(sawC);
  EXPECT_TRUE(ctrlWithC);
  ASSERT_EQ(chars.size(), 1u);
  // Ctrl+C translates to character 3.
  EXPECT_EQ(chars[0], WPARAM(3));
}

}  // namespace
