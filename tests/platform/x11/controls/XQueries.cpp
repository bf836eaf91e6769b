/*
 * Helpers acting as a second X client: they find, inspect, focus and destroy windows, send
 * synthetic clicks, keys and WM_TAKE_FOCUS, and probe for a window manager, each through the
 * Connection passed as Other. Each helper that sends or changes something syncs before returning,
 * so the server has handled the request and a test can pump its own side at once. The waiting
 * helpers poll with 10 ms sleeps for a bounded count instead of blocking.
 */
#include "tests/platform/x11/controls/XQueries.h"

#include <X11/Xlib.h>

#include <unistd.h>

#include <cstring>

namespace xvfb_test {

// Searches only the root's direct children by WM_NAME and returns the first match.
win::x11::XWindowId FindTopLevel(win::x11::Connection& Other, const char* Title) {
  ::Display* dpy = Other.Display();
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  ::Window found = 0;
  XQueryTree(dpy, Other.Root(), &root, &parent, &children, &n);
  for (unsigned i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(dpy, children[i], &name) && name && std::strcmp(name, Title) == 0) found = children[i];
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}

XWindowView ViewOf(win::x11::Connection& Other, win::x11::XWindowId Window) {
  XWindowView v;
  XWindowAttributes a{};
  // Window 0, or one the server cannot describe, yields the default view: not viewable, zero
  // geometry.
  if (!Window || !XGetWindowAttributes(Other.Display(), Window, &a)) return v;
  v.Viewable = a.map_state == IsViewable;
  v.OverrideRedirect = a.override_redirect;
  v.X = a.x;
  v.Y = a.y;
  v.Width = a.width;
  v.Height = a.height;
  return v;
}

void SendLeftClick(win::x11::Connection& Other, win::x11::XWindowId Window, int X, int Y) {
  ::Display* dpy = Other.Display();
  XEvent button{};
  button.xbutton.type = ButtonPress;
  button.xbutton.display = dpy;
  button.xbutton.root = Other.Root();
  button.xbutton.same_screen = True;
  button.xbutton.button = 1;
  button.xbutton.x = X;
  button.xbutton.y = Y;
  button.xbutton.window = Window;
  // Press and release go with their own masks; the release's state has Button1Mask, since button 1
  // was down when it happened.
  XSendEvent(dpy, Window, False, ButtonPressMask, &button);
  button.xbutton.type = ButtonRelease;
  button.xbutton.state = Button1Mask;
  XSendEvent(dpy, Window, False, ButtonReleaseMask, &button);
  XSync(dpy, False);
}

void SendKey(win::x11::Connection& Other, win::x11::XWindowId Window, unsigned long KeySym, unsigned State) {
  ::Display* dpy = Other.Display();
  XEvent key{};
  key.xkey.type = KeyPress;
  key.xkey.display = dpy;
  key.xkey.window = Window;
  key.xkey.root = Other.Root();
  key.xkey.same_screen = True;
  // A keysym with no key on this server gives keycode 0.
  key.xkey.keycode = XKeysymToKeycode(dpy, KeySym);
  key.xkey.state = State;
  XSendEvent(dpy, Window, False, KeyPressMask, &key);
  // The release reuses the event and its state, so the modifiers read as held through both.
  key.xkey.type = KeyRelease;
  XSendEvent(dpy, Window, False, KeyReleaseMask, &key);
  XSync(dpy, False);
}

win::x11::XWindowId FocusedXWindow(win::x11::Connection& Other) {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(Other.Display(), &focus, &revert);
  return focus;
}

void Sync(win::x11::Connection& Other) { XSync(Other.Display(), False); }

win::x11::XWindowId ShowOtherWindow(win::x11::Connection& Other) {
  ::Display* dpy = Other.Display();
  ::Window w = XCreateSimpleWindow(dpy, Other.Root(), 500, 360, 100, 80, 0, 0, 0xFFFFFF);
  XStoreName(dpy, w, "other program");
  XMapWindow(dpy, w);
  // Up to 200 polls 10 ms apart, about 2 s, since a window manager may delay the map; the window
  // is returned even if it never became viewable.
  for (int i = 0; i < 200; ++i) {
    XSync(dpy, False);
    XWindowAttributes a{};
    if (XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable) return w;
    usleep(10000);
  }
  return w;
}

void DestroyXWindow(win::x11::Connection& Other, win::x11::XWindowId Window) {
  XDestroyWindow(Other.Display(), Window);
  XSync(Other.Display(), False);
}

void FocusXWindow(win::x11::Connection& Other, win::x11::XWindowId Window) {
  // 0 focuses PointerRoot, so focus follows the window under the pointer; on revert focus also
  // falls back to PointerRoot.
  XSetInputFocus(Other.Display(), Window ? Window : PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(Other.Display(), False);
}

bool ListsProtocol(win::x11::Connection& Other, win::x11::XWindowId Window, const char* Protocol) {
  Atom* list = nullptr;
  int n = 0;
  bool found = false;
  if (XGetWMProtocols(Other.Display(), Window, &list, &n))
    for (int i = 0; i < n; ++i) found = found || list[i] == Other.Atom(Protocol);
  if (list) XFree(list);
  return found;
}

void SendTakeFocus(win::x11::Connection& Other, win::x11::XWindowId Window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = Window;
  e.xclient.message_type = Other.Atom("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(Other.Atom("WM_TAKE_FOCUS"));
  e.xclient.data.l[1] = CurrentTime;
  // NoEventMask sends the ClientMessage to the client that created Window; CurrentTime stands for
  // the focus timestamp in l[1].
  XSendEvent(Other.Display(), Window, False, NoEventMask, &e);
  XSync(Other.Display(), False);
}

bool WindowManagerRunning(win::x11::Connection& Other) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // One item is asked for: a manager names itself by a window id in _NET_SUPPORTING_WM_CHECK on
  // the root, and exactly one item counts as running.
  bool running = XGetWindowProperty(Other.Display(), Other.Root(), Other.Atom("_NET_SUPPORTING_WM_CHECK"), 0, 1,
                                    False, AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
                 data && count == 1;
  if (data) XFree(data);
  return running;
}

bool ManagerShowsNewWindows(win::x11::Connection& Other) {
  ::Display* dpy = Other.Display();
  ::Window probe = XCreateSimpleWindow(dpy, Other.Root(), 0, 0, 10, 10, 0, 0, 0);
  XMapWindow(dpy, probe);
  bool shown = false;
  // Up to 100 polls 10 ms apart, about one second, as the header promises.
  for (int i = 0; i < 100 && !shown; ++i) {
    XSync(dpy, False);
    XWindowAttributes a{};
    shown = XGetWindowAttributes(dpy, probe, &a) && a.map_state == IsViewable;
    if (!shown) usleep(10000);
  }
  // The probe is destroyed whether shown or not.
  DestroyXWindow(Other, probe);
  return shown;
}

}  // namespace xvfb_test
