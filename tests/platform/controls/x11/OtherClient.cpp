/*
 * Plays the part of a second X client on the display. It finds a window by its title by walking
 * the XQueryTree hierarchy, reads the window's pixel colours with XGetImage, and sends synthetic
 * button, motion and key events with XSendEvent. Every event sender ends with XSync, so the server
 * has handled the request before the caller looks at the result. Callers first get a window id
 * from FindViewable and then pass it to the other functions.
 */
#include "tests/platform/controls/x11/OtherClient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace other_client {

namespace {
// The window's UTF-8 title (_NET_WM_NAME), which titles beyond Latin-1 need.
std::string Utf8Name(win::x11::Connection& c, ::Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  // Asks for at most 1024 32-bit units of the property and keeps the data only when it arrives in
  // 8-bit format. The buffer is freed on every path that received one.
  if (XGetWindowProperty(c.Display(), w, c.Atom("_NET_WM_NAME"), 0, 1024, False, c.Atom("UTF8_STRING"), &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 8)
    out.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return out;
}
}  // namespace

namespace {
// The window named title among the children of parent, or inside a window manager's frame
// below them (Depth levels down).
::Window FindNamed(win::x11::Connection& c, ::Window parent, const char* title, int Depth) {
  ::Display* dpy = c.Display();
  ::Window root = 0, up = 0, *children = nullptr, found = 0;
  unsigned n = 0;
  // If the query fails, n stays 0 and children stays null, so both loops are skipped and the
  // function returns 0.
  XQueryTree(dpy, parent, &root, &up, &children, &n);
  // Each child is checked for both the legacy WM_NAME title and the UTF-8 title before any child
  // is searched below. A direct child therefore wins over a deeper match.
  for (unsigned i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(dpy, children[i], &name) && name && std::string(name) == title) found = children[i];
    if (name) XFree(name);
    if (!found && Utf8Name(c, children[i]) == title) found = children[i];
  }
  // Each level down spends one unit of Depth. Depth 0 stops the descent, which bounds the walk
  // through nested window-manager frames.
  for (unsigned i = 0; i < n && !found && Depth > 0; ++i) found = FindNamed(c, children[i], title, Depth - 1);
  if (children) XFree(children);
  return found;
}
}  // namespace

unsigned long FindViewable(win::x11::Connection& c, const char* title) {
  ::Window found = FindNamed(c, c.Root(), title, 3);
  XWindowAttributes a{};
  // A window that matches by name but is unmapped or not viewable gives 0, the same result as no
  // match at all.
  return found && XGetWindowAttributes(c.Display(), found, &a) && a.map_state == IsViewable ? found : 0;
}

std::set<unsigned long> Colours(win::x11::Connection& c, unsigned long window, const win::RECT& r) {
  std::set<unsigned long> out;
  // For a rectangle that does not fit inside the window, XGetImage returns null and the set comes
  // back empty. The 0xFFFFFF mask keeps only the low 24 bits of each pixel.
  XImage* img = XGetImage(c.Display(), window, r.left, r.top, unsigned(r.right - r.left), unsigned(r.bottom - r.top),
                          AllPlanes, ZPixmap);
  if (!img) return out;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) out.insert(XGetPixel(img, x, y) & 0xFFFFFF);
  XDestroyImage(img);
  return out;
}

void Button(win::x11::Connection& c, unsigned long window, bool press, int x, int y) {
  XEvent e{};
  e.xbutton.type = press ? ButtonPress : ButtonRelease;
  e.xbutton.display = c.Display();
  e.xbutton.window = window;
  e.xbutton.root = c.Root();
  e.xbutton.same_screen = True;
  e.xbutton.button = 1;
  // The X state field describes the moment before the event, so a release reports button 1 as
  // still held.
  e.xbutton.state = press ? 0 : Button1Mask;
  e.xbutton.x = x;
  e.xbutton.y = y;
  XSendEvent(c.Display(), window, False, press ? ButtonPressMask : ButtonReleaseMask, &e);
  Sync(c);
}

void Key(win::x11::Connection& c, unsigned long window, unsigned long keysym, unsigned state) {
  for (int type : {KeyPress, KeyRelease}) {
    XEvent e{};
    e.xkey.type = type;
    e.xkey.display = c.Display();
    e.xkey.window = window;
    e.xkey.root = c.Root();
    e.xkey.same_screen = True;
    e.xkey.state = state;
    // The keysym is turned into the display's keycode. The modifiers travel only in state, as the
    // receiving client decodes them.
    e.xkey.keycode = XKeysymToKeycode(c.Display(), KeySym(keysym));
    XSendEvent(c.Display(), window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
  }
  Sync(c);
}

void DragTo(win::x11::Connection& c, unsigned long window, int x, int y) {
  XEvent e{};
  e.xmotion.type = MotionNotify;
  e.xmotion.display = c.Display();
  e.xmotion.window = window;
  e.xmotion.root = c.Root();
  e.xmotion.same_screen = True;
  e.xmotion.state = Button1Mask;
  e.xmotion.x = x;
  e.xmotion.y = y;
  // Button 1 is marked as held, so the event goes out under both the plain and the button-held
  // motion masks.
  XSendEvent(c.Display(), window, False, PointerMotionMask | ButtonMotionMask, &e);
  Sync(c);
}

void Sync(win::x11::Connection& c) { XSync(c.Display(), False); }

}  // namespace other_client
