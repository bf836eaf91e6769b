// The tray icon on a private X server, with a stand-in tray manager as the other program.
#include <cstring>

#include "platform/graphics/Gdi.h"
#include "platform/x11/Tray.h"
#include "tests/platform/x11/ServicesXvfb.h"

// X's headers last: their macros clash with names in the others.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace win;
using namespace win::x11;

namespace {

// The callback message every icon in these tests asks for; Posted(FOwner, kCallback, kCallback)
// picks out exactly the tray's notifications by it.
constexpr UINT kCallback = WM_USER + 5;

// FOurs drives the Tray under test while FOther plays the tray manager and reads properties, so
// each check sees what a separate X client would see.
class TrayTest : public xvfb_test::TwoClientsTest {
protected:
  // Returns early on a fatal base failure, leaving FOwner null. FOwner is a plain window that
  // receives the icon's callback messages.
  void SetUp() override {
    TwoClientsTest::SetUp();
    if (HasFatalFailure()) return;
    FOwner = xvfb_test::PlainWindow();
  }

  // The other client becomes the tray manager.
  Window BecomeManager() {
    ::Display* dpy = FOther->Display();
    // A 100 x 30 window on the root, only there to own the selection; it is never mapped.
    Window m = XCreateSimpleWindow(dpy, FOther->Root(), 0, 0, 100, 30, 0, 0, 0);
    // Owning _NET_SYSTEM_TRAY_S0 makes this client the tray manager of screen 0, and a Tray
    // created afterwards sends its dock request to this window.
    XSetSelectionOwner(dpy, FOther->Atom("_NET_SYSTEM_TRAY_S0"), m, CurrentTime);
    // Synced so the ownership is on the server before our client looks for a manager.
    XSync(dpy, False);
    return m;
  }

  // Icon 1 of FOwner with the shared callback message; version 0 selects the oldest callback
  // behaviour, and tip defaults to a plain name.
  TrayIconState State(UINT version = 0, const std::string& tip = "Vantrel") {
    TrayIconState s;
    s.Owner = FOwner;
    s.Id = 1;
    s.CallbackMessage = kCallback;
    s.Tip = tip;
    s.Version = version;
    return s;
  }

  // XSync first so every event caused by earlier requests is queued, then each is handed to
  // OnEvent until the queue is empty.
  void Pump(Tray& tray) {
    ::Display* dpy = FOurs->Display();
    XSync(dpy, False);
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      tray.OnEvent(e);
    }
  }

  // Reads up to 1024 units of any type through FOther. Xlib hands format-32 data back as an array
  // of long, so two 32-bit items take 2 * sizeof(long) bytes, while format 8 or 16 takes count *
  // fmt / 8 bytes.
  std::string Property(Window w, const char* name, int* format = nullptr) {
    ::Display* dpy = FOther->Display();
    Atom type;
    int fmt;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(dpy, w, FOther->Atom(name), 0, 1024, False, AnyPropertyType, &type, &fmt, &count, &after,
                           &data) == Success &&
        data) {
      out.assign(reinterpret_cast<char*>(data), fmt == 32 ? count * sizeof(long) : count * std::size_t(fmt / 8));
      XFree(data);
    }
    if (format) *format = fmt;
    return out;
  }

  // A synthetic button event aimed at icon 1's window and passed straight to OnEvent, not through
  // the server; the root point 600,460 is what the version-4 test expects back in wParam and at
  // the cursor.
  XEvent Button(Tray& tray, int type, unsigned button, Time time) {
    XEvent e{};
    e.xbutton.type = type;
    e.xbutton.window = tray.IconWindow(FOwner, 1);
    e.xbutton.button = button;
    e.xbutton.time = time;
    e.xbutton.x_root = 600;
    e.xbutton.y_root = 460;
    return e;
  }

  HWND FOwner = nullptr;
};

// Without a manager, Added still creates a window for each icon and prints the notice only once
// for the two icons; Deleted then removes only the icon it names.
TEST_F(TrayTest, WithoutATrayItSaysSoOnceAndKeepsItsIcons) {
  Tray tray(*FOurs, DesktopHost());
  // Stderr is captured around both Added calls, so a second notice would make the captured string
  // differ.
  testing::internal::CaptureStderr();
  tray.Added(State());
  TrayIconState second = State();
  second.Id = 2;
  tray.Added(second);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "vantrel: no system tray; hot keys still work\n");
  EXPECT_NE(tray.IconWindow(FOwner, 1), 0u);
  EXPECT_NE(tray.IconWindow(FOwner, 2), 0u);
  tray.Deleted(second);
  EXPECT_EQ(tray.IconWindow(FOwner, 2), 0u);
}

TEST_F(TrayTest, IconAsksTheManagerToDockItAndCarriesItsTip) {
  Window manager = BecomeManager();
  Tray tray(*FOurs, DesktopHost());
  tray.Added(State(0, "Vantrel 片段"));
  Window icon = tray.IconWindow(FOwner, 1);
  // Flush our client's dock request, then sync the other client so the ClientMessage is in its
  // queue; XCheckTypedWindowEvent below does not wait.
  XSync(FOurs->Display(), False);
  XEvent e;
  ::Display* dpy = FOther->Display();
  XSync(dpy, False);
  ASSERT_TRUE(XCheckTypedWindowEvent(dpy, manager, ClientMessage, &e));
  EXPECT_EQ(e.xclient.message_type, FOther->Atom("_NET_SYSTEM_TRAY_OPCODE"));
  EXPECT_EQ(e.xclient.data.l[1], 0);  // SYSTEM_TRAY_REQUEST_DOCK
  // data.l[2] names the window to dock, which must be the icon's own window.
  EXPECT_EQ(Window(e.xclient.data.l[2]), icon);
  int format = 0;
  std::string info = Property(icon, "_XEMBED_INFO", &format);
  ASSERT_EQ(format, 32);
  // Two items of format 32, laid out by Property as two longs.
  ASSERT_EQ(info.size(), 2 * sizeof(long));
  EXPECT_EQ(reinterpret_cast<const long*>(info.data())[1], 1);  // mapped by the embedder
  EXPECT_EQ(Property(icon, "_NET_WM_NAME"), "Vantrel 片段");
  // Its size as an embedding socket reads it.
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(dpy, icon, &hints, &supplied));
  // Both the minimum and the base size are kIconSize, so a socket reading either one makes the
  // icon square at that size.
  EXPECT_EQ(hints.flags & (PMinSize | PBaseSize), PMinSize | PBaseSize);
  EXPECT_EQ(hints.min_width, Tray::kIconSize);
  EXPECT_EQ(hints.min_height, Tray::kIconSize);
  EXPECT_EQ(hints.base_width, Tray::kIconSize);
  EXPECT_EQ(hints.base_height, Tray::kIconSize);

  // Modified on the same id rewrites the name on the window already docked.
  tray.Modified(State(0, "new tip"));
  XSync(FOurs->Display(), False);
  EXPECT_EQ(Property(icon, "_NET_WM_NAME"), "new tip");
}

// A manager starting after the icon exists: its MANAGER broadcast on the root must drop the old
// icon windows and the shell's icon list, and post TaskbarCreated so the owner adds its icons
// again.
TEST_F(TrayTest, ANewTrayManagerRestartsTheIcons) {
  NOTIFYICONDATAA d{};
  d.cbSize = sizeof d;
  d.hWnd = FOwner;
  d.uID = 1;
  d.uFlags = NIF_MESSAGE | NIF_TIP;
  d.uCallbackMessage = kCallback;
  std::strcpy(d.szTip, "Vantrel");
  // NIM_ADD puts the icon in headless::TrayIcons, which the restart is expected to empty.
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &d));  // the window system's side
  Tray tray(*FOurs, DesktopHost());
  // Added before BecomeManager, so the icon starts without a manager.
  tray.Added(State());
  Window manager = BecomeManager();
  XEvent m{};
  m.xclient.type = ClientMessage;
  m.xclient.window = FOther->Root();
  m.xclient.message_type = FOther->Atom("MANAGER");
  m.xclient.format = 32;
  // l[1] carries the selection atom and l[2] the new owner window; l[0] is left 0.
  m.xclient.data.l[1] = long(FOther->Atom("_NET_SYSTEM_TRAY_S0"));
  m.xclient.data.l[2] = long(manager);
  // Sent to the root with StructureNotifyMask, so only clients selecting that mask on the root
  // receive it.
  XSendEvent(FOther->Display(), FOther->Root(), False, StructureNotifyMask, &m);
  XSync(FOther->Display(), False);
  Pump(tray);
  EXPECT_TRUE(headless::TrayIcons().empty());
  EXPECT_EQ(tray.IconWindow(FOwner, 1), 0u);
  // 0xC000 to 0xFFFF is the range RegisterWindowMessage hands out, so exactly one registered
  // message must have been posted, and it must be TaskbarCreated.
  auto restarted = xvfb_test::Posted(FOwner, 0xC000, 0xFFFF);
  ASSERT_EQ(restarted.size(), 1u);
  EXPECT_EQ(restarted[0].message, RegisterWindowMessageA("TaskbarCreated"));
  EXPECT_EQ(tray.Manager(), manager);
}

// Each case feeds button events 100 ms apart and lists the callbacks expected in lParam, in order:
// with NOTIFYICON_VERSION a left click adds NIN_SELECT and a right click WM_CONTEXTMENU, a second
// press within the double-click time becomes WM_LBUTTONDBLCLK, and the wheel press (button 4) of
// the last case yields no callback.
TEST_F(TrayTest, PointerInputBecomesTheOwnersCallbacks) {
  struct Case {
    UINT Version;
    std::vector<std::pair<int, unsigned>> Events;  // (type, button), 100 ms apart
    std::vector<UINT> Callbacks;
  } cases[] = {
      {0, {{ButtonPress, 1}, {ButtonRelease, 1}}, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {NOTIFYICON_VERSION, {{ButtonPress, 1}, {ButtonRelease, 1}}, {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT}},
      {0,
       {{ButtonPress, 1}, {ButtonRelease, 1}, {ButtonPress, 1}, {ButtonRelease, 1}},
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
      {NOTIFYICON_VERSION,
       {{ButtonPress, 1}, {ButtonRelease, 1}, {ButtonPress, 1}, {ButtonRelease, 1}},
       {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
      {0, {{ButtonPress, 3}, {ButtonRelease, 3}}, {WM_RBUTTONDOWN, WM_RBUTTONUP}},
      {NOTIFYICON_VERSION, {{ButtonPress, 3}, {ButtonRelease, 3}}, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}},
      {0, {{ButtonPress, 2}, {ButtonRelease, 2}, {ButtonPress, 4}}, {WM_MBUTTONDOWN, WM_MBUTTONUP}},
  };
  for (const Case& c : cases) {
    // A fresh Tray for each case, so press times from one case cannot pair with the next.
    Tray tray(*FOurs, DesktopHost());
    testing::internal::CaptureStderr();
    tray.Added(State(c.Version));
    // Discards the no-tray notice.
    testing::internal::GetCapturedStderr();
    Time t = 1000;
    for (auto [type, button] : c.Events) {
      XEvent e = Button(tray, type, button, t += 100);
      // Every event, the wheel press included, must be claimed by OnEvent.
      EXPECT_TRUE(tray.OnEvent(e));
    }
    std::vector<UINT> got;
    for (const MSG& m : xvfb_test::Posted(FOwner, kCallback, kCallback)) {
      // Below version 4, wParam is the icon id and lParam the plain message.
      EXPECT_EQ(m.wParam, WPARAM(1));
      got.push_back(UINT(m.lParam));
    }
    // &c - cases is the row's index, naming which case failed.
    EXPECT_EQ(got, c.Callbacks) << "version " << c.Version << ", case " << (&c - cases);
  }
}

// Presses GetDoubleClickTime() + 1 ms apart fall just outside the double-click window, so both are
// WM_LBUTTONDOWN; with version 4, lParam packs the message low and the icon id high, and wParam
// holds the root point.
TEST_F(TrayTest, PressesFarApartAreTwoClicksAndVersion4CarriesThePoint) {
  Tray tray(*FOurs, DesktopHost());
  testing::internal::CaptureStderr();
  tray.Added(State(NOTIFYICON_VERSION_4));
  testing::internal::GetCapturedStderr();
  Time gap = Time(GetDoubleClickTime()) + 1;
  // For a double-click time of 500, the presses come at 1000 and 1501.
  for (Time t : {Time(1000), 1000 + gap}) {
    XEvent e = Button(tray, ButtonPress, 1, t);
    tray.OnEvent(e);
  }
  auto msgs = xvfb_test::Posted(FOwner, kCallback, kCallback);
  ASSERT_EQ(msgs.size(), 2u);
  for (const MSG& m : msgs) {
    EXPECT_EQ(LOWORD(m.lParam), WM_LBUTTONDOWN);
    EXPECT_EQ(HIWORD(m.lParam), 1);
    EXPECT_EQ(m.wParam, MAKEWPARAM(600, 460));
  }
  POINT p;
  GetCursorPos(&p);  // where the owner opens its menu
  EXPECT_EQ(p.x, 600);
  EXPECT_EQ(p.y, 460);
}

// EnterNotify on the icon must map a tip window and post one callback; LeaveNotify must remove the
// tip.
TEST_F(TrayTest, HoverShowsTheTipAndLeavingHidesIt) {
  Tray tray(*FOurs, DesktopHost());
  testing::internal::CaptureStderr();
  tray.Added(State(0, "Vantrel 片段管理"));
  testing::internal::GetCapturedStderr();
  XEvent enter{};
  enter.xcrossing.type = EnterNotify;
  enter.xcrossing.window = tray.IconWindow(FOwner, 1);
  enter.xcrossing.x_root = 600;
  enter.xcrossing.y_root = 460;
  tray.OnEvent(enter);
  ASSERT_NE(tray.TipWindow(), 0u);
  XWindowAttributes a;
  XSync(FOurs->Display(), False);
  ASSERT_TRUE(XGetWindowAttributes(FOurs->Display(), tray.TipWindow(), &a));
  EXPECT_EQ(a.map_state, IsViewable);
  EXPECT_GT(a.width, 20);
  // The point 600,460 lies 40 and 20 pixels from the right and bottom edges, so a wide tip must be
  // shifted left to pass.
  EXPECT_LE(a.x + a.width, 640);  // kept on the screen
  EXPECT_LE(a.y + a.height, 480);
  EXPECT_EQ(xvfb_test::Posted(FOwner, kCallback, kCallback).size(), 1u);  // WM_MOUSEMOVE
  // A copy of enter keeps the window and point; only the type changes.
  XEvent leave = enter;
  leave.xcrossing.type = LeaveNotify;
  tray.OnEvent(leave);
  EXPECT_EQ(tray.TipWindow(), 0u);
}

// Docks an icon made from img in a stand-in tray whose background is blue, shown and painted.
class TrayPaintTest : public TrayTest {
protected:
  // FIcon is kept so TearDown destroys it even when an assertion ends the test early. The blue
  // background shows through transparent pixels, and mapping yields the Expose that Pump hands to
  // OnEvent.
  Window Show(Tray& tray, const PixelImage& img) {
    FIcon = CreateIconFromImage(img);
    testing::internal::CaptureStderr();
    TrayIconState s = State();
    s.Icon = FIcon;
    tray.Added(s);
    testing::internal::GetCapturedStderr();
    ::Display* dpy = FOurs->Display();
    Window w = tray.IconWindow(FOwner, 1);
    XSetWindowBackground(dpy, w, 0x0000FF);
    XMapWindow(dpy, w);
    Pump(tray);  // Expose paints it
    return w;
  }
  // The window's pixels, 0xRRGGBB, row by row.
  std::vector<std::uint32_t> Shot(Window w, int width, int height) {
    XImage* shot = XGetImage(FOurs->Display(), w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    std::vector<std::uint32_t> out;
    // An empty result when XGetImage yields no image; each caller asserts against that.
    if (!shot) return out;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) out.push_back(std::uint32_t(XGetPixel(shot, x, y) & 0xFFFFFF));
    XDestroyImage(shot);
    return out;
  }
  // The icon is destroyed before the base TearDown.
  void TearDown() override {
    if (FIcon) DestroyIcon(FIcon);
    TrayTest::TearDown();
  }
  HICON FIcon = nullptr;
};

TEST_F(TrayPaintTest, TheIconsPixelsAreDrawnScaledWithTransparencyKept) {
  // 8 x 8: left half transparent, right half opaque red.
  PixelImage img;
  img.width = img.height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) img.pixels.push_back(x < 4 ? 0x00000000u : 0xFFFF0000u);
  Tray tray(*FOurs, DesktopHost());
  Window w = Show(tray, img);
  auto shot = Shot(w, Tray::kIconSize, Tray::kIconSize);
  ASSERT_FALSE(shot.empty());
  auto at = [&](int x, int y) { return shot[std::size_t(y) * Tray::kIconSize + x]; };
  // Red at x 12 on the top row shows the 8-pixel image was stretched, since drawn unscaled at the
  // origin it would cover only x 0 to 7.
  EXPECT_EQ(at(16, 11), 0xFF0000u);
  EXPECT_EQ(at(12, 0), 0xFF0000u);  // scaled up to the whole window
  EXPECT_EQ(at(21, 21), 0xFF0000u);
  // Transparent pixels leave the blue background rather than drawing black.
  EXPECT_EQ(at(4, 11), 0x0000FFu);
}

// 32 rows are shrunk to the icon size; scanning column 11 for a pixel whose low byte is below half
// shows the one-row line survived instead of falling between sampled rows.
TEST_F(TrayPaintTest, AShrunkIconKeepsItsThinLines) {
  // 32 x 32 white with a one-pixel black line across at row 3, as an icon's rim.
  PixelImage img;
  img.width = img.height = 32;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) img.pixels.push_back(y == 3 ? 0xFF000000u : 0xFFFFFFFFu);
  Tray tray(*FOurs, DesktopHost());
  Window w = Show(tray, img);
  auto shot = Shot(w, Tray::kIconSize, Tray::kIconSize);
  ASSERT_FALSE(shot.empty());
  // Only the low byte is compared; on a black line all three channels drop together.
  std::uint32_t darkest = 0xFF;
  for (int y = 0; y < Tray::kIconSize; ++y)
    darkest = std::min(darkest, shot[std::size_t(y) * Tray::kIconSize + 11] & 0xFF);
  EXPECT_LT(darkest, 0x80u) << "the line vanished";
}

}  // namespace
