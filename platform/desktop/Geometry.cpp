// Window positions and sizes, z-order, the non-client frame, coordinate mapping and
// placement.
#include <algorithm>

#include "platform/desktop/internal/State.h"

namespace win {
using namespace detail;

namespace detail {

// Shrinks the window rect r by a frame width chosen from the style: only one of thick, dialog or
// plain border applies (the first that matches), then edge styles add to it. For example, with
// WS_BORDER, SM_CXBORDER and SM_CYBORDER equal to 1 and r {0,0,100,50}, the result is {1,1,99,49}
// before any caption or scroll bars. A minimised window gets an empty client area at its top-left.
RECT DefaultClientRect(const Window& w, const RECT& r) {
  if (w.Style & WS_MINIMIZE) return RECT{r.left, r.top, r.left, r.top};
  RECT c = r;
  int bx = 0, by = 0;
  if (w.Style & WS_THICKFRAME) {
    bx = GetSystemMetrics(SM_CXFRAME);
    by = GetSystemMetrics(SM_CYFRAME);
  } else if ((w.Style & WS_DLGFRAME) || (w.ExStyle & WS_EX_DLGMODALFRAME)) {
    bx = GetSystemMetrics(SM_CXDLGFRAME);
    by = GetSystemMetrics(SM_CYDLGFRAME);
  } else if (w.Style & WS_BORDER) {
    bx = GetSystemMetrics(SM_CXBORDER);
    by = GetSystemMetrics(SM_CYBORDER);
  }
  if (w.ExStyle & WS_EX_CLIENTEDGE) {
    bx += GetSystemMetrics(SM_CXEDGE);
    by += GetSystemMetrics(SM_CYEDGE);
  }
  if (w.ExStyle & WS_EX_STATICEDGE) {
    bx += 1;
    by += 1;
  }
  c.left += bx;
  c.right -= bx;
  c.top += by;
  c.bottom -= by;
  // WS_CAPTION is two bits, and both must be set. A window with only WS_BORDER gets no caption
  // height.
  if ((w.Style & WS_CAPTION) == WS_CAPTION)
    c.top += GetSystemMetrics((w.ExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (w.Style & WS_VSCROLL) {
    if (w.ExStyle & WS_EX_LEFTSCROLLBAR) c.left += GetSystemMetrics(SM_CXVSCROLL);
    else c.right -= GetSystemMetrics(SM_CXVSCROLL);
  }
  if (w.Style & WS_HSCROLL) c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // Clamping keeps a window smaller than its frame at zero client size instead of a negative one.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

// Sends WM_NCCALCSIZE with wParam FALSE so the window turns its rect into a client rect, then
// stores the result relative to the window's top-left. The window is looked up again afterwards
// because the handler may destroy it.
void RecalcFrame(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  RECT r = w->Rect;
  SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  if (!(w = Find(hwnd))) return;
  // For example, Rect {100,100,300,200} with a returned {101,120,299,199} gives Client
  // {1,20,199,99}.
  w->Client = RECT{r.left - w->Rect.left, r.top - w->Rect.top, r.right - w->Rect.left,
                   r.bottom - w->Rect.top};
}

}  // namespace detail

// True for any non-popup window, and for popups that have a full caption or a sizing frame.
bool FramedByDisplay(DWORD style) {
  return !(style & WS_POPUP) || (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME);
}

namespace {
bool IsTopmost(HWND h) {
  Window* w = Find(h);
  return w && (w->ExStyle & WS_EX_TOPMOST);
}

// The front of the sibling list is the top of the z-order. The window is removed first, so
// reinserting it never leaves a duplicate. Only top-level, non-message-only windows gain
// WS_EX_TOPMOST, and those sit in a band at the front of the list.
void PlaceInZOrder(Window& w, HWND after) {
  auto& sib = SiblingsOf(w);
  sib.erase(std::remove(sib.begin(), sib.end(), w.Handle), sib.end());
  bool top = !w.Parent && !w.MessageOnly;
  auto firstNonTopmost = [&] {
    return std::find_if(sib.begin(), sib.end(), [](HWND h) { return !IsTopmost(h); });
  };
  if (after == HWND_TOPMOST) {
    if (top) w.ExStyle |= WS_EX_TOPMOST;
    sib.insert(sib.begin(), w.Handle);
  } else if (after == HWND_NOTOPMOST) {
    w.ExStyle &= ~WS_EX_TOPMOST;
    // A window leaving the topmost band goes to the top of the non-topmost windows.
    sib.insert(top ? firstNonTopmost() : sib.begin(), w.Handle);
  } else if (after == HWND_TOP) {
    // For a non-topmost top-level window, HWND_TOP means just below the topmost band. Topmost
    // windows and child windows go to the very front.
    sib.insert(top && !(w.ExStyle & WS_EX_TOPMOST) ? firstNonTopmost() : sib.begin(), w.Handle);
  } else if (after == HWND_BOTTOM) {
    sib.push_back(w.Handle);
  } else {
    auto it = std::find(sib.begin(), sib.end(), after);
    // The window goes directly behind `after`, or to the front if `after` is not a sibling.
    sib.insert(it == sib.end() ? sib.begin() : it + 1, w.Handle);
  }
}

// Activates another top-level window when `leaving` stops being active.
void ActivateOther(HWND leaving) {
  // Prefers the leaving window's owner, then the first usable entry in TopLevels. If none
  // qualifies, SetActiveWindow receives nullptr.
  State& s = S();
  Window* lw = Find(leaving);
  auto usable = [&](HWND h) {
    Window* w = Find(h);
    return w && h != leaving && (w->Style & WS_VISIBLE) && !(w->Style & WS_DISABLED) &&
           !(w->Style & WS_MINIMIZE) && !w->Destroying;
  };
  HWND next = nullptr;
  if (lw && lw->Owner && usable(lw->Owner)) next = lw->Owner;
  for (std::size_t i = 0; !next && i < s.TopLevels.size(); ++i)
    if (usable(s.TopLevels[i])) next = s.TopLevels[i];
  SetActiveWindow(next);
}

// Top-level windows are parked at this off-screen 160x28 rectangle while minimised.
RECT MinimizedRect() { return RECT{-32000, -32000, -32000 + 160, -32000 + 28}; }
}  // namespace

// Steps in order: clamp and fill in the request; let WM_WINDOWPOSCHANGING edit it; compute the new
// rect and z-order; recompute the client area through WM_NCCALCSIZE; update visibility and
// invalidate; notify the backend and activate; paint the frame; report with WM_WINDOWPOSCHANGED.
// After every message the window is looked up again, because a handler may destroy it.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  if (cx < 0) cx = 0;
  if (cy < 0) cy = 0;
  bool visible = (w->Style & WS_VISIBLE) != 0;
  // Show and hide flags that would not change the visibility are dropped, so the later checks
  // (backend WindowShown, ActivateOther) react only to real changes.
  if ((flags & SWP_SHOWWINDOW) && visible) flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !visible) flags &= ~SWP_HIDEWINDOW;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  // With NOMOVE or NOSIZE, wp carries the current values, so WM_WINDOWPOSCHANGING handlers see the
  // real geometry.
  if (flags & SWP_NOMOVE) {
    wp.x = w->Rect.left;
    wp.y = w->Rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->Rect.right - w->Rect.left;
    wp.cy = w->Rect.bottom - w->Rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Find(hwnd))) return FALSE;
    // A handler may change the flags as well as the position and size in wp.
    flags = wp.flags;
  }
  RECT oldRect = w->Rect;
  RECT oldClient = w->Client;
  bool oldShowing = IsShowing(*w);
  RECT newRect = oldRect;
  // For example, old {10,10,110,60} with wp.x=20 and wp.y=30 is offset by (10,20) to
  // {20,30,120,80}; a new size is then measured from the new left and top.
  if (!(flags & SWP_NOMOVE)) newRect = RectOffset(newRect, wp.x - oldRect.left, wp.y - oldRect.top);
  if (!(flags & SWP_NOSIZE)) {
    newRect.right = newRect.left + std::max(0, wp.cx);
    newRect.bottom = newRect.top + std::max(0, wp.cy);
  }
  bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
               (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
  if (!(flags & SWP_NOZORDER)) PlaceInZOrder(*w, wp.hwndInsertAfter);
  w->Rect = newRect;
  // NormalRect follows the window only in the normal state, so a restore returns to the last
  // normal geometry.
  if (!(w->Style & (WS_MINIMIZE | WS_MAXIMIZE))) w->NormalRect = newRect;
  if (sized || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS p;
    p.rgrc[0] = newRect;
    p.rgrc[1] = oldRect;
    // Client is stored relative to the window, so the old client area is shifted into the same
    // coordinates as the two window rects.
    p.rgrc[2] = RectOffset(oldClient, oldRect.left, oldRect.top);
    p.lppos = &wp;
    SendMessageA(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
    if (!(w = Find(hwnd))) return FALSE;
    RECT c = p.rgrc[0];
    w->Client = RECT{c.left - w->Rect.left, c.top - w->Rect.top, c.right - w->Rect.left,
                     c.bottom - w->Rect.top};
    if (flags & SWP_FRAMECHANGED) w->FrameDirty = true;
  }
  if (flags & SWP_SHOWWINDOW) w->Style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->Style &= ~WS_VISIBLE;
  // Compared separately from `sized` because a frame change alone can resize the client area.
  bool clientSized = (w->Client.right - w->Client.left) != (oldClient.right - oldClient.left) ||
                     (w->Client.bottom - w->Client.top) != (oldClient.bottom - oldClient.top);
  bool nowShowing = IsShowing(*w);

  if (!(flags & SWP_NOREDRAW)) {
    // If the window was showing and moved, resized or went hidden, the part of the parent under
    // the old rect is invalidated. Windows beneath it are exposed for the whole old rect if it is
    // now hidden, or only for the parts the new rect no longer covers.
    if (oldShowing && (moved || sized || !nowShowing)) {
      if (Window* p = Find(w->Parent)) InvalidateClient(p->Handle, &oldRect, true, false);
      // Where it no longer is, the windows it lay over show again.
      for (const RECT& r : nowShowing ? RectSubtract(oldRect, newRect) : std::vector<RECT>{oldRect})
        ExposeUncovered(hwnd, r);
    }
    if (nowShowing) {
      int cw = w->Client.right - w->Client.left, ch = w->Client.bottom - w->Client.top;
      int ow = oldClient.right - oldClient.left, oh = oldClient.bottom - oldClient.top;
      UINT cs = w->Class->Style;
      // Nothing copies a moved window's pixels, so a move redraws it whole; a child window
      // moved within its top-level window's image takes the windows inside it (clipped
      // children and their frames) along, and they redraw too.
      if (!oldShowing || moved || (flags & SWP_FRAMECHANGED) || ((cs & CS_HREDRAW) && cw != ow) ||
          ((cs & CS_VREDRAW) && ch != oh)) {
        InvalidateClient(hwnd, nullptr, true, true);
        w->FrameDirty = true;
        // Coming back from no client area (minimised), nothing of the children was kept
        // either.
        if ((oldShowing && moved && w->Parent) || ((ow <= 0 || oh <= 0) && cw > 0 && ch > 0)) ExposeDescendants(hwnd);
      } else if (clientSized) {
        // Otherwise only the newly uncovered strip is invalidated. For example, a client area
        // going from 100x50 to 120x50 invalidates {100,0,120,50}.
        RectSet exposed;
        exposed.Add(RECT{0, 0, cw, ch});
        exposed.Remove(RECT{0, 0, ow, oh});
        for (const RECT& r : exposed.Rects()) InvalidateClient(hwnd, &r, true, false);
      }
      // A new size puts the frame's right and bottom parts (scroll bars) elsewhere.
      if (sized) w->FrameDirty = true;
    }
  }
  // Only top-level, non-message-only windows are reported to the backend and take part in
  // activation.
  if (!w->Parent && !w->MessageOnly) {
    Backend& b = CurrentBackend();
    if (moved || sized) b.WindowMoved(hwnd, w->Rect);
    if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) b.WindowShown(hwnd, (w->Style & WS_VISIBLE) != 0);
    if (flags & SWP_HIDEWINDOW) {
      if (S().Active == hwnd) ActivateOther(hwnd);
    } else if (!(flags & SWP_NOACTIVATE) && (w->Style & WS_VISIBLE) && !(w->Style & WS_DISABLED)) {
      SetActiveWindow(hwnd);
    }
    // Activation can destroy the window. The move has already been applied, so the call still
    // reports success.
    if (!(w = Find(hwnd))) return TRUE;
  }
  // The frame is painted at once when there is one to paint.
  if (!(flags & SWP_NOREDRAW) && w->FrameDirty && IsShowing(*w)) {
    w->FrameDirty = false;
    RECT whole{0, 0, w->Rect.right - w->Rect.left, w->Rect.bottom - w->Rect.top};
    // WM_NCPAINT is sent only when the client area leaves some frame to paint, that is, when it
    // does not cover the whole window.
    if (!(w->Client == whole)) {
      SendMessageA(hwnd, WM_NCPAINT, 1, 0);
      if (!(w = Find(hwnd))) return TRUE;
    }
  }
  WINDOWPOS done{hwnd, wp.hwndInsertAfter, w->Rect.left, w->Rect.top, w->Rect.right - w->Rect.left,
                 w->Rect.bottom - w->Rect.top, flags};
  // The flags say what happened to the client area, which a frame change can move or resize.
  bool clientMoved = moved || w->Client.left != oldClient.left || w->Client.top != oldClient.top;
  // The flags are rebuilt from what actually happened rather than from the request. For example, a
  // frame change that moves the client's left edge from 0 to 1 without moving the window clears
  // SWP_NOMOVE.
  done.flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
  if (!clientMoved) done.flags |= SWP_NOMOVE;
  if (!sized && !clientSized) done.flags |= SWP_NOSIZE;
  SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // Keeps the z-order and activation unchanged; repaint FALSE suppresses all invalidation.
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  // No SWP_NOACTIVATE is passed, so a visible, enabled top-level window is also activated.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {
void HideOwnedPopups(HWND owner, bool hide) {
  // Iterates over a copy because SendMessageA and SetWindowPos can change TopLevels.
  std::vector<HWND> list = S().TopLevels;
  for (HWND t : list) {
    Window* tw = Find(t);
    if (!tw || tw->Owner != owner) continue;
    if (hide && (tw->Style & WS_VISIBLE)) {
      SendMessageA(t, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
      if (!(tw = Find(t))) continue;
      // The mark limits the later re-show to the popups that this function hid.
      tw->HiddenByOwner = true;
      SetWindowPos(t, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (!hide && tw->HiddenByOwner) {
      tw->HiddenByOwner = false;
      SendMessageA(t, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
      SetWindowPos(t, nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

// WM_SHOWWINDOW TRUE is sent only when the window was hidden before.
void ShowState(HWND hwnd, bool visibleBefore) {
  if (!visibleBefore) SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
}
}  // namespace

// Every branch returns whether the window was visible before the call.
BOOL ShowWindow(HWND hwnd, int cmd) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  bool wasVisible = (w->Style & WS_VISIBLE) != 0;
  bool top = !w->Parent && !w->MessageOnly;
  const UINT keep = SWP_NOZORDER | SWP_NOACTIVATE;
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | keep);
      return TRUE;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: {
      ShowState(hwnd, wasVisible);
      if (!(w = Find(hwnd))) return wasVisible;
      if (!(w->Style & WS_MINIMIZE)) {
        // MaxPosition.x == 1 marks "restore to maximised" for SW_RESTORE and GetWindowPlacement;
        // {-1,-1} clears the mark.
        if (w->Style & WS_MAXIMIZE) w->MaxPosition = POINT{1, 1};  // restore to maximised
        else {
          w->NormalRect = w->Rect;
          w->MaxPosition = POINT{-1, -1};
        }
        w->Style = (w->Style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        if (top) HideOwnedPopups(hwnd, true);
        // Top-level windows move to the off-screen rect; child windows keep their place.
        // SWP_FRAMECHANGED forces the client area to be recomputed for the new style.
        RECT m = top ? MinimizedRect() : w->Rect;
        SetWindowPos(hwnd, nullptr, m.left, m.top, m.right - m.left, m.bottom - m.top,
                     SWP_FRAMECHANGED | SWP_SHOWWINDOW | keep);
      } else if (!wasVisible) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | keep);
      }
      if (!Find(hwnd)) return wasVisible;
      if (top) {
        // Only SW_SHOWMINIMIZED activates the window; the other minimise commands hand activation
        // on if this window held it.
        if (cmd == SW_SHOWMINIMIZED) SetActiveWindow(hwnd);
        else if (S().Active == hwnd) ActivateOther(hwnd);
      }
      return wasVisible;
    }
    case SW_MAXIMIZE: {
      ShowState(hwnd, wasVisible);
      if (!(w = Find(hwnd))) return wasVisible;
      // The normal rect is saved only when coming from the normal state, so it is never
      // overwritten with the off-screen minimised rect.
      if (!(w->Style & (WS_MINIMIZE | WS_MAXIMIZE))) w->NormalRect = w->Rect;
      bool wasIconic = (w->Style & WS_MINIMIZE) != 0;
      w->Style = (w->Style | WS_MAXIMIZE) & ~WS_MINIMIZE;
      RECT r;
      if (top) {
        MONITORINFO mi;
        // A top-level window fills the work area of the monitor nearest its normal rect, and a
        // child window fills its parent's client area.
        GetMonitorInfoA(MonitorFromRect(&w->NormalRect, MONITOR_DEFAULTTONEAREST), &mi);
        r = mi.rcWork;
      } else if (Window* p = Find(w->Parent)) {
        r = RECT{0, 0, p->Client.right - p->Client.left, p->Client.bottom - p->Client.top};
      } else {
        r = w->Rect;
      }
      SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_FRAMECHANGED | SWP_SHOWWINDOW | keep);
      // Popups hidden when the window was minimised return when it is maximised from the minimised
      // state.
      if (top && wasIconic) HideOwnedPopups(hwnd, false);
      if (top && Find(hwnd)) SetActiveWindow(hwnd);
      return wasVisible;
    }
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE: {
      ShowState(hwnd, wasVisible);
      if (!(w = Find(hwnd))) return wasVisible;
      if (w->Style & WS_MINIMIZE) {
        w->Style &= ~WS_MINIMIZE;
        // SW_RESTORE on a window that was minimised from maximised goes back to maximised through
        // a recursive call. The mark is cleared first. Other commands restore to the normal rect.
        if (w->MaxPosition.x == 1 && cmd == SW_RESTORE) {
          w->MaxPosition = POINT{-1, -1};
          ShowWindow(hwnd, SW_MAXIMIZE);
          return wasVisible;
        }
      } else {
        w->Style &= ~WS_MAXIMIZE;
      }
      RECT r = w->NormalRect;
      // If the window is already at its normal rect, nothing moves. Otherwise SWP_FRAMECHANGED
      // recomputes the client area for the changed style.
      bool changed = r.left != w->Rect.left || r.top != w->Rect.top || r.right != w->Rect.right ||
                     r.bottom != w->Rect.bottom;
      SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_SHOWWINDOW | keep | (changed ? SWP_FRAMECHANGED : SWP_NOMOVE | SWP_NOSIZE));
      if (top) HideOwnedPopups(hwnd, false);
      if (top && cmd != SW_SHOWNOACTIVATE && Find(hwnd)) SetActiveWindow(hwnd);
      return wasVisible;
    }
    case SW_SHOW:
    case SW_SHOWNA:
    default:
      ShowState(hwnd, wasVisible);
      if (!Find(hwnd)) return wasVisible;
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | keep);
      // Only SW_SHOW activates; SW_SHOWNA and unknown commands just make the window visible.
      if (top && cmd == SW_SHOW && Find(hwnd)) SetActiveWindow(hwnd);
      return wasVisible;
  }
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = Find(hwnd);
  // Reports IsShowing, not the window's own WS_VISIBLE bit.
  return w && IsShowing(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && (w->Style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && (w->Style & WS_MAXIMIZE) ? TRUE : FALSE;
}

namespace {
RECT ScreenRect() {
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}
}  // namespace

BOOL GetWindowRect(HWND hwnd, RECT* out) {
  if (!out) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    *out = ScreenRect();
    return TRUE;
  }
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  POINT o = ScreenOrigin(*w);
  *out = RECT{o.x, o.y, o.x + (w->Rect.right - w->Rect.left), o.y + (w->Rect.bottom - w->Rect.top)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* out) {
  if (!out) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    *out = ScreenRect();
    return TRUE;
  }
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  *out = RECT{0, 0, w->Client.right - w->Client.left, w->Client.bottom - w->Client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
  if (!pt) return FALSE;
  if (hwnd == GetDesktopWindow()) return TRUE;
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  POINT o = ClientScreenOrigin(*w);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
  if (!pt) return FALSE;
  if (hwnd == GetDesktopWindow()) return TRUE;
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  POINT o = ClientScreenOrigin(*w);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

// A null or desktop handle stands for screen coordinates. The return packs the x offset in the low
// word and the y offset in the high word, each cut to 16 bits. For example, origins (100,50) and
// (30,20) give dx=70, dy=30.
int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from && from != GetDesktopWindow()) {
    Window* w = Get(from);
    if (!w) return 0;
    a = ClientScreenOrigin(*w);
  }
  if (to && to != GetDesktopWindow()) {
    Window* w = Get(to);
    if (!w) return 0;
    b = ClientScreenOrigin(*w);
  }
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; pts && i < count; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  // Clearing the last error lets a caller tell a zero offset from the failure paths above, which
  // also return 0.
  SetLastError(0);
  return int(MAKELONG(WORD(SHORT(dx)), WORD(SHORT(dy))));
}

// Measures the frame by running DefaultClientRect on a 10000x10000 probe, then grows rect by each
// side's difference. Minimise and scroll-bar styles are removed so they do not count. For example,
// a probe client {4,27,9996,9996} turns {0,0,200,100} into {-4,-27,204,104}.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  Window probe;
  probe.Style = style & ~(WS_MINIMIZE | WS_VSCROLL | WS_HSCROLL);
  probe.ExStyle = exStyle;
  RECT big{0, 0, 10000, 10000};
  RECT c = DefaultClientRect(probe, big);
  rect->left -= c.left - big.left;
  rect->top -= c.top - big.top;
  rect->right += big.right - c.right;
  rect->bottom += big.bottom - c.bottom;
  if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(rect, style, menu, 0);
}

// ---- hit-testing ----
namespace {
// pt in the window's own coordinates of its rectangle (window region honoured).
bool WindowContains(const Window& w, POINT screen) {
  POINT o = ScreenOrigin(w);
  int x = screen.x - o.x, y = screen.y - o.y;
  // Right and bottom edges are exclusive. The region is tested in the same window-relative
  // coordinates.
  if (x < 0 || y < 0 || x >= w.Rect.right - w.Rect.left || y >= w.Rect.bottom - w.Rect.top) return false;
  return !w.Region || w.Region->Contains(x, y);
}

bool ClientContains(const Window& w, POINT screen) {
  POINT o = ClientScreenOrigin(w);
  return RectContains(RECT{0, 0, w.Client.right - w.Client.left, w.Client.bottom - w.Client.top},
                      screen.x - o.x, screen.y - o.y);
}

// Descends through visible children that contain the point, and the first match in Children wins.
// The descent stops outside the client area (for example, on the frame), and a disabled child
// stops it at its parent.
HWND Deepest(HWND hwnd, POINT pt) {
  Window* w = Find(hwnd);
  if (!w || !ClientContains(*w, pt)) return hwnd;
  for (HWND c : w->Children) {
    Window* cw = Find(c);
    if (!cw || !(cw->Style & WS_VISIBLE) || !WindowContains(*cw, pt)) continue;
    if (cw->Style & WS_DISABLED) return hwnd;
    return Deepest(c, pt);
  }
  return hwnd;
}
}  // namespace

HWND WindowFromPoint(POINT pt) {
  // The first visible entry in TopLevels containing the point wins.
  for (HWND t : S().TopLevels) {
    Window* w = Find(t);
    if (w && (w->Style & WS_VISIBLE) && WindowContains(*w, pt)) return Deepest(t, pt);
  }
  return nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
  Window* w = Get(parent);
  if (!w) return nullptr;
  RECT client{0, 0, w->Client.right - w->Client.left, w->Client.bottom - w->Client.top};
  // pt is in the parent's client coordinates. The result is nullptr outside that area, or the
  // parent itself if no direct child matches.
  if (!RectContains(client, pt.x, pt.y)) return nullptr;
  POINT o = ClientScreenOrigin(*w);
  POINT screen{pt.x + o.x, pt.y + o.y};
  for (HWND c : w->Children) {
    Window* cw = Find(c);
    if (!cw || !WindowContains(*cw, screen)) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(cw->Style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (cw->Style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (cw->ExStyle & WS_EX_TRANSPARENT)) continue;
    return c;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

// Rects are in window-relative coordinates, as WindowContains expects; nullptr removes the region.
// Redraw exposes whatever lay beneath the window and invalidates the whole window.
BOOL SetWindowRegionRects(HWND hwnd, const std::vector<RECT>* rects, BOOL redraw) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  if (rects) {
    RectSet set;
    for (const RECT& r : *rects) set.Add(r);
    w->Region = set;
  } else {
    w->Region.reset();
  }
  if (redraw && IsShowing(*w)) {
    ExposeUncovered(hwnd, w->Rect);
    InvalidateClient(hwnd, nullptr, true, true);
  }
  return TRUE;
}

bool GetWindowRegionRects(HWND hwnd, std::vector<RECT>* out) {
  Window* w = Find(hwnd);
  if (!w || !w->Region) return false;
  // out is optional; the return alone tells whether a region is set.
  if (out) *out = w->Region->Rects();
  return true;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* out) {
  Window* w = Get(hwnd);
  if (!w || !out) return FALSE;
  out->length = sizeof(WINDOWPLACEMENT);
  // Restore-to-maximised is reported only while the window is minimised.
  out->flags = (w->Style & WS_MINIMIZE) && w->MaxPosition.x == 1 ? WPF_RESTORETOMAXIMIZED : 0;
  out->showCmd = (w->Style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                 : (w->Style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                 : (w->Style & WS_VISIBLE) ? SW_SHOWNORMAL
                                           : SW_HIDE;
  out->ptMinPosition = w->MinPosition;
  // ptMaxPosition is always reported as {-1,-1}; the MaxPosition field serves only as the restore
  // mark.
  out->ptMaxPosition = POINT{-1, -1};
  out->rcNormalPosition = (w->Style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->NormalRect : w->Rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
  Window* w = Get(hwnd);
  if (!w || !wp) return FALSE;
  RECT r = wp->rcNormalPosition;
  w->NormalRect = r;
  // A normal window moves at once, while a minimised or maximised window keeps the rect for its
  // next restore. showCmd is then applied through ShowWindow.
  if (!(w->Style & (WS_MINIMIZE | WS_MAXIMIZE)))
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (wp->flags & WPF_SETMINPOSITION) w->MinPosition = wp->ptMinPosition;
  ShowWindow(hwnd, int(wp->showCmd));
  return TRUE;
}

}  // namespace win
