/*
 * Shows each notification icon as a small X window docked into the system tray, and turns pointer
 * events on that window into the callback messages its owner expects. Added creates the window,
 * sets its embedding info and size hints, and asks whichever client owns the screen's tray
 * selection to dock it. Modified renames and repaints the icon, and Deleted destroys it. Paint
 * scales the icon image by area averaging, converts it to the default visual, and clips
 * transparent pixels away. OnEvent watches for a new tray manager, which triggers dropping every
 * icon and broadcasting TaskbarCreated, and for the manager's end, and handles expose, button and
 * motion events on icon windows; one override-redirect tooltip window, drawn with GDI calls, is
 * shared by all icons.
 */
#include "platform/x11/Tray.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/Windows.h"
#include "platform/graphics/Gdi.h"

namespace win::x11 {

namespace {
// Opcode of the dock request in a _NET_SYSTEM_TRAY_OPCODE message. kXEmbedMapped is the
// _XEMBED_INFO flag that asks the embedder to map the window.
constexpr long kRequestDock = 0;
constexpr long kXEmbedMapped = 1;

// The source pixels each of n target pixels covers along one axis, with the length of
// each overlap (in units where a source pixel is n long and a target pixel src long).
using Span = std::vector<std::pair<int, std::uint64_t>>;
// Worked example with src=3, n=2. Target 0 spans units 0..3 and source pixel s spans s*2..s*2+2,
// giving {(0,2),(1,1)}. Target 1 spans 3..6, giving {(1,1),(2,2)}. Each target's lengths add up to
// src, and everything stays in integers, so no rounding builds up. n=0 gives an empty list.
std::vector<Span> Spans(int src, int n) {
  std::vector<Span> spans(static_cast<std::size_t>(n));
  for (int d = 0; d < n; ++d) {
    std::int64_t from = std::int64_t(d) * src, to = from + src;
    for (std::int64_t s = from / n; s * n < to; ++s) {
      std::int64_t overlap = std::min(to, (s + 1) * n) - std::max(from, s * n);
      if (overlap > 0) spans[std::size_t(d)].emplace_back(int(s), std::uint64_t(overlap));
    }
  }
  return spans;
}

// The image scaled to w x h, each pixel the opacity-weighted average of the area it
// covers, so thin lines stay visible when an icon shrinks.
PixelImage Scaled(const PixelImage& src, int w, int h) {
  PixelImage out;
  out.width = w;
  out.height = h;
  out.pixels.resize(std::size_t(w) * h);
  // With an empty source the output keeps every pixel 0, which is fully transparent.
  if (src.width <= 0 || src.height <= 0) return out;
  auto xs = Spans(src.width, w), ys = Spans(src.height, h);
  // Within one target pixel the products wx*wy add up to exactly src.width*src.height. Dividing
  // the summed opacity weight by this area therefore gives the average opacity, rounded to nearest
  // by adding area/2.
  const std::uint64_t area = std::uint64_t(src.width) * src.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint64_t a = 0, r = 0, g = 0, b = 0;
      for (auto [sy, wy] : ys[std::size_t(y)])
        for (auto [sx, wx] : xs[std::size_t(x)]) {
          std::uint32_t p = src.pixels[std::size_t(sy) * src.width + std::size_t(sx)];
          // Opacity is part of the weight, and colours are later divided by the total weight a.
          // The result is the opacity-weighted mean, so the colour of transparent source pixels
          // does not bleed into the edges.
          std::uint64_t weight = wx * wy * (p >> 24);
          a += weight;
          r += weight * ((p >> 16) & 0xFF);
          g += weight * ((p >> 8) & 0xFF);
          b += weight * (p & 0xFF);
        }
      // A target pixel whose whole area is transparent stays 0.
      if (a == 0) continue;
      out.pixels[std::size_t(y) * w + x] = std::uint32_t((a + area / 2) / area) << 24 |
                                           std::uint32_t(r / a) << 16 | std::uint32_t(g / a) << 8 |
                                           std::uint32_t(b / a);
    }
  return out;
}

// Counts the trailing zero bits of a channel mask; 0xFF0000 gives 16, and a zero mask gives 0.
int Shift(unsigned long mask) {
  int s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}

// An XImage of the default visual holding the image's colours (opacity ignored).
XImage* ToXImage(::Display* dpy, int screen, const PixelImage& img) {
  Visual* visual = DefaultVisual(dpy, screen);
  int depth = DefaultDepth(dpy, screen);
  XImage* x = XCreateImage(dpy, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(img.width),
                           unsigned(img.height), 32, 0);
  if (!x) return nullptr;
  x->data = static_cast<char*>(std::calloc(std::size_t(x->bytes_per_line) * img.height, 1));
  int rs = Shift(visual->red_mask), gs = Shift(visual->green_mask), bs = Shift(visual->blue_mask);
  // Rescales a 0..255 channel to the width of the visual's mask, rounding, and shifts it into
  // place. For a 5-bit mask (max 31), v=255 gives 8032/255 = 31 and v=128 gives 4095/255 = 16.
  auto part = [](std::uint32_t v, unsigned long mask, int shift) {
    unsigned long max = mask >> shift;
    return ((v * max + 127) / 255) << shift;
  };
  for (int y = 0; y < img.height; ++y)
    for (int xx = 0; xx < img.width; ++xx) {
      std::uint32_t p = img.pixels[std::size_t(y) * img.width + xx];
      unsigned long pixel = part((p >> 16) & 0xFF, visual->red_mask, rs) |
                            part((p >> 8) & 0xFF, visual->green_mask, gs) | part(p & 0xFF, visual->blue_mask, bs);
      XPutPixel(x, xx, y, pixel);
    }
  return x;
}

// The owner's window still exists in the window system.
}  // namespace

// Per-icon record: the owner's last state, the window, and the button and time of the previous
// press along with whether that press counted as a double click.
struct Tray::Icon {
  TrayIconState State;
  XWindowId Window = 0;
  Time LastPress = 0;
  unsigned LastButton = 0;
  bool PressWasDouble = false;
};

Tray::Tray(Connection& conn, BackendHost& host) : FConn(conn), FHost(host) {
  ::Display* dpy = FConn.Display();
  // One selection per screen; screen 0 gives _NET_SYSTEM_TRAY_S0.
  FSelection = FConn.Atom("_NET_SYSTEM_TRAY_S" + std::to_string(FConn.Screen()));
  // A new tray manager announces itself to the root window's structure listeners.
  XWindowAttributes attrs;
  // XSelectInput replaces this client's mask on the root, so the mask already selected is kept and
  // StructureNotifyMask is added. The MANAGER announcement arrives only under that mask.
  long mask = XGetWindowAttributes(dpy, FConn.Root(), &attrs) ? attrs.your_event_mask : 0;
  XSelectInput(dpy, FConn.Root(), mask | StructureNotifyMask);
}

Tray::~Tray() {
  ::Display* dpy = FConn.Display();
  for (auto& icon : FIcons) XDestroyWindow(dpy, icon->Window);
  if (FTip) XDestroyWindow(dpy, FTip);
  XFlush(dpy);
}

// Returns the current owner of the tray selection, or 0, and records it in FManager.
// StructureNotify is selected only on an owner not seen before, so its DestroyNotify reaches
// OnEvent.
XWindowId Tray::Manager() {
  ::Display* dpy = FConn.Display();
  XWindowId m = XGetSelectionOwner(dpy, FSelection);
  if (m && m != FManager) {
    // Its end comes as a DestroyNotify.
    FConn.Trapped([&] { XSelectInput(dpy, m, StructureNotifyMask); });
  }
  FManager = m;
  return m;
}

// Linear search; returns null when no icon has that window.
Tray::Icon* Tray::Find(XWindowId window) const {
  for (auto& icon : FIcons)
    if (icon->Window == window) return icon.get();
  return nullptr;
}

Tray::Icon* Tray::Find(HWND owner, UINT_PTR id) const {
  for (auto& icon : FIcons)
    if (icon->State.Owner == owner && icon->State.Id == id) return icon.get();
  return nullptr;
}

XWindowId Tray::IconWindow(HWND owner, UINT_PTR id) const {
  Icon* icon = Find(owner, id);
  return icon ? icon->Window : 0;
}

// The window starts on the root at kIconSize square with a ParentRelative background, so the
// tray's own background shows through the clipped-out transparent pixels. A reference is taken
// before the unique_ptr is moved into FIcons, and Dock only runs once the icon can be found by its
// window.
void Tray::Added(const TrayIconState& state) {
  ::Display* dpy = FConn.Display();
  auto icon = std::make_unique<Icon>();
  icon->State = state;
  XSetWindowAttributes attrs{};
  attrs.background_pixmap = ParentRelative;
  attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                     LeaveWindowMask | StructureNotifyMask;
  icon->Window = XCreateWindow(dpy, FConn.Root(), 0, 0, kIconSize, kIconSize, 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWBackPixmap | CWEventMask, &attrs);
  // The two values are the embedding protocol version, 0, and its flags, with the mapped flag set.
  long info[2] = {0, kXEmbedMapped};
  XChangeProperty(dpy, icon->Window, FConn.Atom("_XEMBED_INFO"), FConn.Atom("_XEMBED_INFO"), 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(info), 2);
  XClassHint hint{const_cast<char*>("vantrel"), const_cast<char*>("Vantrel")};
  XSetClassHint(dpy, icon->Window, &hint);
  // Trays built on an embedding socket size an icon from these hints, and give it one
  // pixel each way without them.
  XSizeHints size{};
  size.flags = PMinSize | PBaseSize;
  size.min_width = size.min_height = size.base_width = size.base_height = kIconSize;
  XSetWMNormalHints(dpy, icon->Window, &size);
  SetName(*icon);
  Icon& ref = *icon;
  FIcons.push_back(std::move(icon));
  Dock(ref);
}

// A state whose owner and id match no icon is ignored.
void Tray::Modified(const TrayIconState& state) {
  Icon* icon = Find(state.Owner, state.Id);
  if (!icon) return;
  icon->State = state;
  SetName(*icon);
  Paint(*icon);
}

// The tooltip is hidden whichever icon it belongs to, since the pointer may be over the window
// being destroyed.
void Tray::Deleted(const TrayIconState& state) {
  auto it = std::find_if(FIcons.begin(), FIcons.end(), [&](const auto& icon) {
    return icon->State.Owner == state.Owner && icon->State.Id == state.Id;
  });
  if (it == FIcons.end()) return;
  HideTip();
  XDestroyWindow(FConn.Display(), (*it)->Window);
  XFlush(FConn.Display());
  FIcons.erase(it);
}

// The tip is stored as UTF-8 under both _NET_WM_NAME and WM_NAME; an empty tip gives zero-length
// properties.
void Tray::SetName(Icon& icon) {
  ::Display* dpy = FConn.Display();
  const std::string& tip = icon.State.Tip;
  XChangeProperty(dpy, icon.Window, FConn.Atom("_NET_WM_NAME"), FConn.Atom("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(tip.data()), int(tip.size()));
  XChangeProperty(dpy, icon.Window, XA_WM_NAME, FConn.Atom("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(tip.data()), int(tip.size()));
}

// With no manager, the notice is printed once for the Tray's whole life and the icon stays
// undocked. It is docked later when a new manager is announced and Restart has the owners add
// their icons again.
void Tray::Dock(Icon& icon) {
  ::Display* dpy = FConn.Display();
  XWindowId manager = Manager();
  if (!manager) {
    if (!FToldNoTray) std::fprintf(stderr, "vantrel: no system tray; hot keys still work\n");
    FToldNoTray = true;
    return;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = manager;
  e.xclient.message_type = FConn.Atom("_NET_SYSTEM_TRAY_OPCODE");
  e.xclient.format = 32;
  e.xclient.data.l[0] = CurrentTime;
  e.xclient.data.l[1] = kRequestDock;
  e.xclient.data.l[2] = long(icon.Window);
  // A client message sent with an empty event mask goes to the client that created the manager
  // window.
  FConn.Trapped([&] { XSendEvent(dpy, manager, False, NoEventMask, &e); });
}

// Windows that are not viewable, or have no size yet, are skipped; their Expose paints them later.
void Tray::Paint(Icon& icon) {
  ::Display* dpy = FConn.Display();
  XWindowAttributes attrs;
  // A window that does not show (no tray has docked it) is painted when it is exposed.
  if (!XGetWindowAttributes(dpy, icon.Window, &attrs) || attrs.map_state != IsViewable || attrs.width <= 0 ||
      attrs.height <= 0)
    return;
  XClearWindow(dpy, icon.Window);
  const PixelImage* image = icon.State.Icon ? GetIconImage(icon.State.Icon) : nullptr;
  if (!image || image->width <= 0 || image->height <= 0) return;
  // An image without any opacity is drawn opaque.
  PixelImage source = *image;
  // An image whose every pixel has opacity 0 is read as lacking an alpha channel and drawn fully
  // opaque instead of invisible.
  if (std::none_of(source.pixels.begin(), source.pixels.end(), [](std::uint32_t p) { return p >> 24; }))
    for (std::uint32_t& p : source.pixels) p |= 0xFF000000u;
  // The largest square that fits, centred.
  int side = std::min(attrs.width, attrs.height);
  PixelImage img = Scaled(source, side, side);
  // Worked example: a 24x22 window gives side 22, ox 1 and oy 0.
  int ox = (attrs.width - side) / 2, oy = (attrs.height - side) / 2;
  // Transparent pixels leave the tray's background showing: they are clipped away, the
  // opaque ones kept as runs of each row (a one-bit mask pixmap would have Xlib load its
  // cursor library to look at it).
  std::vector<XRectangle> opaque;
  // Pixels with opacity 0x80 or more are opaque. Runs are one row high and emitted with y
  // ascending and x ascending within a row, which is the ordering YXBanded declares to the server.
  // If no pixel is opaque, the clip list is empty and nothing is drawn.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side;) {
      auto isOpaque = [&](int at) { return (img.pixels[std::size_t(y) * side + at] >> 24) >= 0x80; };
      if (!isOpaque(x)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < side && isOpaque(x)) ++x;
      opaque.push_back(XRectangle{short(start), short(y), (unsigned short)(x - start), 1});
    }
  XImage* ximg = ToXImage(dpy, FConn.Screen(), img);
  GC gc = XCreateGC(dpy, icon.Window, 0, nullptr);
  // The clip origin is offset by ox,oy, so the rectangles stay in image coordinates.
  XSetClipRectangles(dpy, gc, ox, oy, opaque.data(), int(opaque.size()), YXBanded);
  if (ximg) {
    XPutImage(dpy, icon.Window, gc, ximg, 0, 0, ox, oy, unsigned(side), unsigned(side));
    XDestroyImage(ximg);
  }
  XFreeGC(dpy, gc);
  XFlush(dpy);
}

void Tray::Callback(const Icon& icon, UINT what, int rootX, int rootY) {
  FHost.TrayIconEvent(icon.State, what, POINT{rootX, rootY});
}

// Only one tip shows at a time, and an icon with an empty tip shows none. The window is the text
// extent plus 4 pixels each side horizontally and 3 vertically, so 100x13 text gives a 108x19 tip.
void Tray::ShowTip(const Icon& icon, int rootX, int rootY) {
  if (FTipShown || icon.State.Tip.empty()) return;
  ::Display* dpy = FConn.Display();
  // The text drawn as the window system draws it, then shown as the window's background.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, 0, 0};
  const std::string& tip = icon.State.Tip;
  DrawText(dc, tip.c_str(), int(tip.size()), &r, DT_CALCRECT | DT_NOPREFIX);
  int w = r.right - r.left + 8, h = r.bottom - r.top + 6;
  HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ oldBmp = SelectObject(dc, bmp);
  RECT all{0, 0, w, h};
  HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
  FillRect(dc, &all, back);
  DeleteObject(back);
  HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_INFOTEXT));
  FrameRect(dc, &all, frame);
  DeleteObject(frame);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  RECT text{4, 3, w - 4, h - 3};
  DrawText(dc, tip.c_str(), int(tip.size()), &text, DT_NOPREFIX);
  SelectObject(dc, oldBmp);
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  PixelImage img = GetBitmapImage(bmp);
  DeleteObject(bmp);
  if (img.width <= 0 || img.height <= 0) return;

  // The tip window is created once, reused for every icon, and destroyed in the destructor.
  if (!FTip) {
    XSetWindowAttributes attrs{};
    attrs.override_redirect = True;
    FTip = XCreateWindow(dpy, FConn.Root(), 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWOverrideRedirect, &attrs);
    XStoreName(dpy, FTip, "vantrel tooltip");
  }
  Pixmap pix = XCreatePixmap(dpy, FTip, unsigned(img.width), unsigned(img.height),
                             unsigned(DefaultDepth(dpy, FConn.Screen())));
  GC gc = XCreateGC(dpy, pix, 0, nullptr);
  if (XImage* ximg = ToXImage(dpy, FConn.Screen(), img)) {
    XPutImage(dpy, pix, gc, ximg, 0, 0, 0, 0, unsigned(img.width), unsigned(img.height));
    XDestroyImage(ximg);
  }
  XFreeGC(dpy, gc);
  int sw = DisplayWidth(dpy, FConn.Screen()), sh = DisplayHeight(dpy, FConn.Screen());
  // The tip goes 12 pixels right of the pointer, clamped to the screen, and 20 pixels below it;
  // when that would run off the bottom it sits 4 pixels above instead.
  int x = std::max(0, std::min(rootX + 12, sw - img.width));
  int y = rootY + 20 + img.height <= sh ? rootY + 20 : std::max(0, rootY - 4 - img.height);
  XSetWindowBackgroundPixmap(dpy, FTip, pix);
  // The server keeps the pixmap alive as the window's background, so it can be freed right away.
  XFreePixmap(dpy, pix);
  XMoveResizeWindow(dpy, FTip, x, y, unsigned(img.width), unsigned(img.height));
  XMapRaised(dpy, FTip);
  XClearWindow(dpy, FTip);
  XFlush(dpy);
  FTipShown = true;
}

void Tray::HideTip() {
  if (!FTipShown) return;
  XUnmapWindow(FConn.Display(), FTip);
  XFlush(FConn.Display());
  FTipShown = false;
}

// Each state handed back by FHost.TakeTrayIcons is removed. The TaskbarCreated broadcast then has
// owners add their icons again, and they go through Added to the new manager.
void Tray::Restart() {
  for (const TrayIconState& t : FHost.TakeTrayIcons()) Deleted(t);
  PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
}

bool Tray::OnEvent(XEvent& event) {
  ::Display* dpy = FConn.Display();
  if (event.type == ClientMessage && event.xclient.window == FConn.Root()) {
    // A MANAGER message names the selection it took in data.l[1]; announcements for other
    // selections are left to other handlers.
    if (event.xclient.message_type != FConn.Atom("MANAGER") || XAtom(event.xclient.data.l[1]) != FSelection)
      return false;
    Manager();
    Restart();
    return true;
  }
  // Icons it held are reparented to the root, which ReparentNotify below handles.
  if (event.type == DestroyNotify && FManager && event.xdestroywindow.window == FManager) {
    FManager = 0;
    return true;
  }
  Icon* icon = Find(event.xany.window);
  if (!icon) return false;
  switch (event.type) {
    case Expose:
      // Only the last Expose of a series repaints, so a multi-rectangle exposure paints once.
      if (event.xexpose.count == 0) Paint(*icon);
      break;
    case ReparentNotify:
      // Back on the root when the tray went away: hidden until a tray takes it again.
      if (event.xreparent.parent == FConn.Root()) XUnmapWindow(dpy, icon->Window);
      break;
    case ButtonPress: {
      HideTip();
      const XButtonEvent& b = event.xbutton;
      if (b.button == Button1) {
        // A left press is a double click when it follows another left press within the
        // double-click time and that earlier press was not itself a double click. Three quick
        // clicks thus give down, double-click, down.
        bool dbl = icon->LastButton == Button1 && !icon->PressWasDouble &&
                   b.time - icon->LastPress <= Time(GetDoubleClickTime());
        icon->PressWasDouble = dbl;
        Callback(*icon, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, b.x_root, b.y_root);
      } else if (b.button == Button2) {
        Callback(*icon, WM_MBUTTONDOWN, b.x_root, b.y_root);
      } else if (b.button == Button3) {
        Callback(*icon, WM_RBUTTONDOWN, b.x_root, b.y_root);
      } else {
        // Wheel buttons leave LastButton and LastPress as they were.
        break;  // the wheel
      }
      icon->LastButton = b.button;
      icon->LastPress = b.time;
      break;
    }
    case ButtonRelease: {
      const XButtonEvent& b = event.xbutton;
      // Icons at NOTIFYICON_VERSION or later also get NIN_SELECT after a left release that did not
      // end a double click, and WM_CONTEXTMENU after a right release.
      bool v3 = icon->State.Version >= NOTIFYICON_VERSION;
      if (b.button == Button1) {
        Callback(*icon, WM_LBUTTONUP, b.x_root, b.y_root);
        if (v3 && !icon->PressWasDouble) Callback(*icon, NIN_SELECT, b.x_root, b.y_root);
      } else if (b.button == Button2) {
        Callback(*icon, WM_MBUTTONUP, b.x_root, b.y_root);
      } else if (b.button == Button3) {
        Callback(*icon, WM_RBUTTONUP, b.x_root, b.y_root);
        if (v3) Callback(*icon, WM_CONTEXTMENU, b.x_root, b.y_root);
      }
      break;
    }
    case MotionNotify:
      Callback(*icon, WM_MOUSEMOVE, event.xmotion.x_root, event.xmotion.y_root);
      // ShowTip returns at once while a tip is shown, so the tip stays where it first appeared
      // until LeaveNotify or a press hides it.
      ShowTip(*icon, event.xmotion.x_root, event.xmotion.y_root);
      break;
    case EnterNotify:
      Callback(*icon, WM_MOUSEMOVE, event.xcrossing.x_root, event.xcrossing.y_root);
      ShowTip(*icon, event.xcrossing.x_root, event.xcrossing.y_root);
      break;
    case LeaveNotify:
      HideTip();
      break;
  }
  // Every event on an icon window is claimed, including types not handled above.
  return true;
}

}  // namespace win::x11
