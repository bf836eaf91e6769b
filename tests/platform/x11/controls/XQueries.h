#pragma once
// What another program sees of our windows on the X server, for tests whose own code
// cannot include X's headers (their names clash with the class library's).
#include "platform/x11/Connection.h"

namespace xvfb_test {

struct XWindowView {
  bool Viewable = false;
  bool OverrideRedirect = false;
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// The top-level window named Title; 0 when none.
win::x11::XWindowId FindTopLevel(win::x11::Connection& Other, const char* Title);
XWindowView ViewOf(win::x11::Connection& Other, win::x11::XWindowId Window);
// Sends a left click (press and release) at a point of Window.
void SendLeftClick(win::x11::Connection& Other, win::x11::XWindowId Window, int X, int Y);
// The modifier state of a key sent with Alt held (X's Mod1Mask).
inline constexpr unsigned XAltMask = 1u << 3;
// Sends a key press and release of the key of KeySym (an X keysym) to Window, with the
// modifier State (an X state mask) held.
void SendKey(win::x11::Connection& Other, win::x11::XWindowId Window, unsigned long KeySym, unsigned State = 0);
// The window that has the keyboard focus of the X server.
win::x11::XWindowId FocusedXWindow(win::x11::Connection& Other);
void Sync(win::x11::Connection& Other);
// A window of the other program, mapped and viewable (some 2 seconds at most).
win::x11::XWindowId ShowOtherWindow(win::x11::Connection& Other);
void DestroyXWindow(win::x11::Connection& Other, win::x11::XWindowId Window);
// Gives the X keyboard focus to Window (0: to whatever lies under the pointer), as another
// program or a window manager does.
void FocusXWindow(win::x11::Connection& Other, win::x11::XWindowId Window);
// Whether Window lists Protocol (such as "WM_TAKE_FOCUS") in its WM_PROTOCOLS.
bool ListsProtocol(win::x11::Connection& Other, win::x11::XWindowId Window, const char* Protocol);
// Sends Window the window manager's WM_TAKE_FOCUS.
void SendTakeFocus(win::x11::Connection& Other, win::x11::XWindowId Window);
// Whether a window manager names itself on the root window.
bool WindowManagerRunning(win::x11::Connection& Other);
// Whether the window manager shows a window mapped now, within a second: a manager that
// has named itself may still be starting, and one starting can leave a map request that
// came meanwhile unanswered, the window never shown.
bool ManagerShowsNewWindows(win::x11::Connection& Other);

}  // namespace xvfb_test
