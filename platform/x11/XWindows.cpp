// Top-level and popup windows as X windows: creating them, their properties for the
// window manager, mapping, geometry, and copying the window images onto them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <unistd.h>

#include <vector>

#include "platform/desktop/Windows.h"
#include "platform/graphics/DrawRecord.h"
#include "platform/x11/Translate.h"
#include "platform/x11/X11Backend.h"

namespace win::x11 {

namespace {
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Allocates length plus one so GetWindowTextA has room for its terminator, then shrinks to the
// count it returns, clamped at zero. For example, a caption "Open" gives a 5-byte buffer, 4
// copied, and a 4-character string.
std::string WindowText(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  std::string s(std::size_t(n) + 1, '\0');
  s.resize(std::size_t(std::max(0, GetWindowTextA(hwnd, s.data(), n + 1))));
  return s;
}

// The buffer starts empty, so a failed lookup yields an empty class name; longer names are cut to
// 255 characters.
std::string ClassName(HWND hwnd) {
  char buf[256] = "";
  GetClassNameA(hwnd, buf, sizeof buf);
  return buf;
}

// Realize and UpdateProperties both classify through this, so the override-redirect choice and the
// window-type atom follow the same style, owner and class rules.
WindowKind KindOf(HWND hwnd) {
  return ClassifyWindow(DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)), DWORD(GetWindowLongPtr(hwnd, GWL_EXSTYLE)),
                        GetWindow(hwnd, GW_OWNER) != nullptr, ClassName(hwnd));
}

// How the window manager shows the window when it is mapped; it accepts the focus.
void SetInitialState(::Display* dpy, XWindowId id, int state) {
  // Only the state and input fields are set; the window manager reads initial_state when the
  // window is mapped, so callers set it before XMapWindow.
  XWMHints* h = XAllocWMHints();
  h->flags = StateHint | InputHint;
  h->initial_state = state;
  h->input = True;
  XSetWMHints(dpy, id, h);
  XFree(h);
}

// Every X window selects these; EnsureInputContext adds the input method's filter events on top of
// them, and HandleEvent's cases rely on this set.
const long kEventMask = ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask |
                        ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                        LeaveWindowMask;
}  // namespace

// Two lookups, X id to HWND and HWND to record; events for the root or for windows already
// unrealized find nothing and are dropped by HandleEvent.
X11Backend::XWin* X11Backend::FindX(XWindowId id) {
  auto it = FByX.find(id);
  return it == FByX.end() ? nullptr : FindWin(it->second);
}

X11Backend::XWin* X11Backend::FindWin(HWND hwnd) {
  auto it = FWindows.find(hwnd);
  return it == FWindows.end() ? nullptr : it->second.get();
}

// Popups (override-redirect) get no frame from the window manager, so their X window spans the
// whole window rect; managed windows span only the client area, since the manager draws the frame.
// A 300x200 client at screen (100,50) gives {100,50,400,250}.
RECT X11Backend::XGeometryOf(HWND hwnd, bool overrideRedirect) {
  RECT r{};
  if (overrideRedirect) {
    GetWindowRect(hwnd, &r);
  } else {
    GetClientRect(hwnd, &r);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    r = RECT{o.x, o.y, o.x + r.right, o.y + r.bottom};
  }
  if (r.right <= r.left || r.bottom <= r.top) return RECT{};
  return r;
}

X11Backend::XWin* X11Backend::Realize(HWND hwnd) {
  if (XWin* w = FindWin(hwnd)) return w;
  WindowKind kind = KindOf(hwnd);
  RECT g = XGeometryOf(hwnd, kind.OverrideRedirect);
  // A window without an area (the hidden application window) shows nothing.
  if (g.right <= g.left) return nullptr;
  ::Display* dpy = FConnection->Display();
  // No background pixmap means X does not clear the window before Blit paints it, and NorthWest
  // bit gravity keeps the old contents on resize; save-under lets X restore what a popup covered.
  XSetWindowAttributes a{};
  a.override_redirect = kind.OverrideRedirect ? True : False;
  a.save_under = kind.OverrideRedirect ? True : False;
  a.event_mask = kEventMask;
  a.bit_gravity = NorthWestGravity;
  a.background_pixmap = 0;
  XWindowId id = XCreateWindow(dpy, FConnection->Root(), g.left, g.top, unsigned(g.right - g.left),
                               unsigned(g.bottom - g.top), 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWOverrideRedirect | CWSaveUnder | CWEventMask | CWBitGravity | CWBackPixmap, &a);
  // A zero id leaves nothing registered, so the window shows nothing.
  if (!id) return nullptr;
  auto w = std::make_unique<XWin>();
  w->Hwnd = hwnd;
  w->Id = id;
  w->OverrideRedirect = kind.OverrideRedirect;
  w->Geometry = g;

  XClassHint cls{const_cast<char*>("vantrel"), const_cast<char*>("Vantrel")};
  XSetClassHint(dpy, id, &cls);
  // The manager's close button, and its focus hand-over: a window under a modal one
  // passes the focus on to it.
  ::Atom protocols[] = {FConnection->Atom("WM_DELETE_WINDOW"), FConnection->Atom("WM_TAKE_FOCUS")};
  XSetWMProtocols(dpy, id, protocols, 2);
  // Xlib takes format-32 property data as an array of long, hence long rather than pid_t.
  long pid = long(getpid());
  XChangeProperty(dpy, id, FConnection->Atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  XWin* raw = w.get();
  // Both maps are filled: FByX routes X events, and FWindows owns the record, whose raw pointer
  // was taken before the move.
  FByX[id] = hwnd;
  FWindows[hwnd] = std::move(w);
  return raw;
}

// The cairo surface and input context refer to the X window, so they go before XDestroyWindow.
// FByX is erased before FWindows because erasing from FWindows frees w. A saved focus inside this
// window is dropped so a later FocusIn does not try to restore it.
void X11Backend::Unrealize(HWND hwnd) {
  XWin* w = FindWin(hwnd);
  if (!w) return;
  if (w->Surface) cairo_surface_destroy(w->Surface);
  if (w->InputContext) XDestroyIC(w->InputContext);
  if (FGrab == w->Id) FGrab = 0;  // X ends a grab whose window goes
  XDestroyWindow(FConnection->Display(), w->Id);
  FByX.erase(w->Id);
  if (FSavedFocus && (FSavedFocus == hwnd || IsChild(hwnd, FSavedFocus))) FSavedFocus = nullptr;
  FWindows.erase(hwnd);
}

// Override-redirect is only switched while unmapped, and _NET_WM_STATE is only written then, since
// the window manager reads both when the window is mapped.
void X11Backend::UpdateProperties(XWin& w) {
  ::Display* dpy = FConnection->Display();
  WindowKind kind = KindOf(w.Hwnd);
  if (kind.OverrideRedirect != w.OverrideRedirect && !w.Mapped) {
    XSetWindowAttributes a{};
    a.override_redirect = kind.OverrideRedirect ? True : False;
    XChangeWindowAttributes(dpy, w.Id, CWOverrideRedirect, &a);
    w.OverrideRedirect = kind.OverrideRedirect;
  }
  ::Atom type = FConnection->Atom(kind.Type);
  XChangeProperty(dpy, w.Id, FConnection->Atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
  if (!w.Mapped) {
    std::vector<::Atom> states;
    if (kind.SkipTaskbar) states.push_back(FConnection->Atom("_NET_WM_STATE_SKIP_TASKBAR"));
    if (GetWindowLongPtr(w.Hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) states.push_back(FConnection->Atom("_NET_WM_STATE_ABOVE"));
    XChangeProperty(dpy, w.Id, FConnection->Atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states.data()), int(states.size()));
  }
  // Owned windows stay above their owner while it shows.
  XWindowId owner = 0;
  // A transient-for hint is set only while the owner is shown (not hidden or minimised); comparing
  // with TransientFor avoids rewriting an unchanged hint.
  if (XWin* o = FindWin(GetWindow(w.Hwnd, GW_OWNER)); o && o->WantMapped) owner = o->Id;
  if (owner != w.TransientFor) {
    if (owner) XSetTransientForHint(dpy, w.Id, owner);
    else XDeleteProperty(dpy, w.Id, XA_WM_TRANSIENT_FOR);
    w.TransientFor = owner;
  }
  // StaticGravity makes the position that of the client area itself, not of the manager's frame.
  // Without WS_THICKFRAME, min and max are pinned to the current size, for example both 400x300,
  // so the manager offers no resizing.
  if (!w.OverrideRedirect) {
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PPosition | PSize | PWinGravity;
    hints->x = w.Geometry.left;
    hints->y = w.Geometry.top;
    hints->width = w.Geometry.right - w.Geometry.left;
    hints->height = w.Geometry.bottom - w.Geometry.top;
    hints->win_gravity = StaticGravity;  // positions are the client area's own
    if (!(GetWindowLongPtr(w.Hwnd, GWL_STYLE) & WS_THICKFRAME)) {
      hints->flags |= PMinSize | PMaxSize;
      hints->min_width = hints->max_width = hints->width;
      hints->min_height = hints->max_height = hints->height;
    }
    XSetWMNormalHints(dpy, w.Id, hints);
    XFree(hints);
  }
  std::string title = WindowText(w.Hwnd);
  // An empty stored title is rewritten on every call. The UTF-8 _NET_WM_NAME is written for EWMH
  // managers, and WM_NAME and the icon name for older ones. A positive result from the conversion
  // counts unconvertible characters, so >= Success also accepts a partial conversion.
  if (title != w.Title || w.Title.empty()) {
    w.Title = title;
    XChangeProperty(dpy, w.Id, FConnection->Atom("_NET_WM_NAME"), FConnection->Atom("UTF8_STRING"), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
    char* list[] = {title.data()};
    XTextProperty tp{};
    if (Xutf8TextListToTextProperty(dpy, list, 1, XStdICCTextStyle, &tp) >= Success) {
      XSetWMName(dpy, w.Id, &tp);
      XSetWMIconName(dpy, w.Id, &tp);
      XFree(tp.value);
    }
  }
}

// An EWMH window manager publishes a check window on the root; exactly one entry there counts as
// running. This is queried on each call, so a manager started or stopped later is seen.
bool X11Backend::WindowManagerRunning() {
  ::Display* dpy = FConnection->Display();
  ::Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool running = XGetWindowProperty(dpy, FConnection->Root(), FConnection->Atom("_NET_SUPPORTING_WM_CHECK"), 0, 1,
                                    False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                 data && count == 1;
  if (data) XFree(data);
  return running;
}

// The three branches handle hidden, minimised and shown windows; each leaves WantMapped and Iconic
// not both true. Hidden managed windows are withdrawn so the manager forgets them, while popups
// are just unmapped.
void X11Backend::UpdateMapping(XWin& w) {
  ::Display* dpy = FConnection->Display();
  bool visible = IsWindowVisible(w.Hwnd) != 0;
  bool iconic = visible && IsIconic(w.Hwnd);
  if (!visible) {
    if (w.WantMapped || w.Iconic) {
      if (w.OverrideRedirect) XUnmapWindow(dpy, w.Id);
      else XWithdrawWindow(dpy, w.Id, FConnection->Screen());
    }
    w.WantMapped = w.Iconic = false;
    return;
  }
  // With a manager, a mapped window is iconified through it, and an unmapped one is mapped with
  // IconicState so it starts as an icon; without one, or for popups, it is only unmapped.
  if (iconic) {
    if (w.Iconic) return;
    // A minimised window goes to the window manager's icons; without one it is not shown.
    if (!w.OverrideRedirect && WindowManagerRunning()) {
      if (w.Mapped) {
        XIconifyWindow(dpy, w.Id, FConnection->Screen());
      } else {
        SetInitialState(dpy, w.Id, IconicState);
        XMapWindow(dpy, w.Id);
      }
    } else if (w.WantMapped) {
      XUnmapWindow(dpy, w.Id);
    }
    w.Iconic = true;
    w.WantMapped = false;
    return;
  }
  if (w.WantMapped) return;
  // Resets an earlier IconicState hint so this map shows the window normally.
  if (!w.OverrideRedirect) SetInitialState(dpy, w.Id, NormalState);
  // Coming back from an icon, the geometry may have changed meanwhile.
  RECT g = XGeometryOf(w.Hwnd, w.OverrideRedirect);
  if (g.right > g.left && !SameRect(g, w.Geometry)) {
    w.Geometry = g;
    XMoveResizeWindow(dpy, w.Id, g.left, g.top, unsigned(g.right - g.left), unsigned(g.bottom - g.top));
  }
  // Dirty makes the first Flush after X reports the map copy the whole image, since Blit waits for
  // Mapped.
  XMapRaised(dpy, w.Id);
  w.WantMapped = true;
  w.Iconic = false;
  w.Dirty = true;
}

void X11Backend::WindowCreated(HWND) {
  // X windows are made when a window first shows (its styles are final by then).
}

// Sent at once rather than at the next WaitForEvents, so the X window disappears with the window.
void X11Backend::WindowDestroyed(HWND hwnd) {
  Unrealize(hwnd);
  XFlush(FConnection->Display());
}

void X11Backend::WindowShown(HWND hwnd, bool visible) {
  // Only showing creates an X window; hiding a window never realized does nothing. Properties are
  // refreshed only on the step from not shown to shown.
  XWin* w = visible ? Realize(hwnd) : FindWin(hwnd);
  if (!w) return;
  if (visible && !w->WantMapped) UpdateProperties(*w);
  UpdateMapping(*w);
  XFlush(FConnection->Display());
}

void X11Backend::WindowMoved(HWND hwnd, const RECT&) {
  XWin* w = FindWin(hwnd);
  if (!w) {
    // A window shown while it had no area (minimised) gets its X window once it has one.
    if (IsWindowVisible(hwnd) && !IsIconic(hwnd)) WindowShown(hwnd, true);
    return;
  }
  // State changes (shown, hidden, minimised) can arrive as moves, so they go through UpdateMapping
  // first.
  if (IsIconic(hwnd) != w->Iconic || (IsWindowVisible(hwnd) != 0) != (w->WantMapped || w->Iconic)) {
    UpdateMapping(*w);
    return;
  }
  // FApplyingX is set while the window system follows a change X made, so echoing that geometry
  // back to X is skipped.
  if (w->Iconic || FApplyingX) return;
  RECT g = XGeometryOf(hwnd, w->OverrideRedirect);
  if (g.right <= g.left || SameRect(g, w->Geometry)) return;
  w->Geometry = g;
  w->Dirty = true;
  // Refreshes the size hints, so a fixed-size window's min and max follow the new size.
  if (!w->OverrideRedirect) UpdateProperties(*w);
  XMoveResizeWindow(FConnection->Display(), w->Id, g.left, g.top, unsigned(g.right - g.left),
                    unsigned(g.bottom - g.top));
}

// The rect is ignored: the whole image is copied at the next Flush.
void X11Backend::SurfaceInvalidated(HWND hwnd, const RECT&) {
  if (XWin* w = FindWin(hwnd)) w->Dirty = true;
}

// Dirty is cleared first, so a window without an image or area is not retried on every flush until
// invalidated again.
void X11Backend::Blit(XWin& w) {
  w.Dirty = false;
  cairo_surface_t* image = WindowImageSurface(w.Hwnd);
  if (!image) return;
  int width = w.Geometry.right - w.Geometry.left, height = w.Geometry.bottom - w.Geometry.top;
  if (width <= 0 || height <= 0) return;
  ::Display* dpy = FConnection->Display();
  if (!w.Surface) {
    w.Surface = cairo_xlib_surface_create(dpy, w.Id, DefaultVisual(dpy, FConnection->Screen()), width, height);
  } else {
    cairo_xlib_surface_set_size(w.Surface, width, height);
  }
  // The image covers the whole window; framed windows show its client area.
  RECT wr{};
  GetWindowRect(w.Hwnd, &wr);
  RECT src = XGeometryOf(w.Hwnd, w.OverrideRedirect);
  cairo_t* cr = cairo_create(w.Surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The image covers the whole window rect, so it is shifted by the client area's offset. A window
  // at (100,50) with its client at (108,80) paints the image at (-8,-30), putting client pixel
  // (0,0) at X (0,0). SOURCE replaces pixels instead of blending over old ones.
  cairo_set_source_surface(cr, image, -(src.left - wr.left), -(src.top - wr.top));
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(w.Surface);
}

// Runs UpdateGrab before copying, then handles only windows meant to be shown, copying changed
// images once X reports them mapped and following caption changes by comparing titles.
void X11Backend::Flush() {
  UpdateGrab();
  for (auto& [hwnd, w] : FWindows) {
    if (!w->WantMapped) continue;
    if (w->Mapped && w->Dirty) Blit(*w);
    if (WindowText(hwnd) != w->Title) UpdateProperties(*w);
  }
  XFlush(FConnection->Display());
}

void X11Backend::Focus(XWin& w) {
  // Popups and unmapped windows are skipped. The window is raised and given the focus directly,
  // then the manager, if any, is asked through _NET_ACTIVE_WINDOW so its own idea of the active
  // window agrees.
  if (w.OverrideRedirect || !w.Mapped) return;
  ::Display* dpy = FConnection->Display();
  XRaiseWindow(dpy, w.Id);
  FConnection->Trapped([&] { XSetInputFocus(dpy, w.Id, RevertToParent, CurrentTime); });
  if (WindowManagerRunning()) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.Id;
    e.xclient.message_type = FConnection->Atom("_NET_ACTIVE_WINDOW");
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // from an application
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, FConnection->Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }
}

X11Backend::XWin* X11Backend::EnabledTarget() {
  // Walks the window system's z-order from the top; popups never qualify, so the result is a
  // managed window.
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    XWin* w = FindWin(h);
    if (w && w->Mapped && !w->OverrideRedirect && IsWindowVisible(h) && IsWindowEnabled(h)) return w;
  }
  return nullptr;
}

X11Backend::XWin* X11Backend::FocusTargetFor(HWND active) {
  if (!active) return nullptr;
  // Owned windows are searched in hash-map order, so with several shown owned windows which one is
  // chosen is not fixed.
  if (XWin* w = FindWin(active)) return w;
  // A window not shown on X (the hidden application window) passes the focus to a shown
  // window it owns.
  for (auto& [hwnd, w] : FWindows)
    if (w->WantMapped && !w->OverrideRedirect && GetWindow(hwnd, GW_OWNER) == active) return w.get();
  return nullptr;
}

void X11Backend::WindowActivated(HWND hwnd) {
  // Activations that X itself caused (set by HandleFocus and CheckFocus) are not sent back to X,
  // which would otherwise move the focus again.
  if (FActivatingFromX) return;
  if (XWin* w = FocusTargetFor(hwnd)) Focus(*w);
}

void X11Backend::EnsureInputContext(XWin& w) {
  if (w.InputContext) return;
  ::Display* dpy = FConnection->Display();
  // The flag is set before trying, so a missing input method is not looked for again at every key.
  // The empty modifier string makes Xlib take them from XMODIFIERS.
  if (!FInputMethodOpened) {
    FInputMethodOpened = true;
    if (XSupportsLocale()) {
      XSetLocaleModifiers("");
      FInputMethod = XOpenIM(dpy, nullptr, nullptr, nullptr);
    }
  }
  if (!FInputMethod) return;
  // No preedit or status display: composed text arrives only through the lookup in HandleKey.
  w.InputContext = XCreateIC(FInputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, w.Id,
                             XNFocusWindow, w.Id, nullptr);
  long extra = 0;
  // XGetICValues returns null on success. The input method's extra events are added to the
  // selection so XFilterEvent in WaitForEvents receives them.
  if (w.InputContext && !XGetICValues(w.InputContext, XNFilterEvents, &extra, nullptr) && extra)
    XSelectInput(dpy, w.Id, kEventMask | extra);
}

}  // namespace win::x11
