// The default handling of messages.
#include <algorithm>
#include <cstring>

#include "platform/desktop/internal/State.h"
#include "platform/rtl/Utf8.h"

namespace win {
using namespace detail;

namespace {
LRESULT HitTest(Window& w, LPARAM lParam) {
  // The screen point is moved into window coordinates. wr is the whole window at origin 0, and
  // Client is in the same coordinates.
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  POINT o = ScreenOrigin(w);
  int x = pt.x - o.x, y = pt.y - o.y;
  RECT wr{0, 0, w.Rect.right - w.Rect.left, w.Rect.bottom - w.Rect.top};
  if (!RectContains(wr, x, y)) return HTNOWHERE;
  if (RectContains(w.Client, x, y)) return HTCLIENT;
  if (w.Style & WS_MINIMIZE) return HTCAPTION;
  // inner is the area within the frame. The caption band is SM_CYCAPTION tall, directly above
  // inner.top, and is tested before the thick frame, so a point in it never counts as the top
  // edge.
  RECT inner = DefaultClientRect(w, wr);
  // Scroll bars sit just outside the client area.
  if ((w.Style & WS_VSCROLL) && y >= w.Client.top && y < w.Client.bottom) {
    bool left = (w.ExStyle & WS_EX_LEFTSCROLLBAR) != 0;
    if (left ? (x < w.Client.left && x >= w.Client.left - GetSystemMetrics(SM_CXVSCROLL))
             : (x >= w.Client.right && x < w.Client.right + GetSystemMetrics(SM_CXVSCROLL)))
      return HTVSCROLL;
  }
  // The horizontal bar spans only the client width below it, so the corner square between two bars
  // falls through to the frame tests.
  if ((w.Style & WS_HSCROLL) && y >= w.Client.bottom &&
      y < w.Client.bottom + GetSystemMetrics(SM_CYHSCROLL) && x >= w.Client.left && x < w.Client.right)
    return HTHSCROLL;
  // WS_CAPTION is two bits, and both must be set.
  if ((w.Style & WS_CAPTION) == WS_CAPTION && y < inner.top && y >= inner.top - GetSystemMetrics(SM_CYCAPTION) &&
      x >= inner.left && x < inner.right)
    return HTCAPTION;
  if (w.Style & WS_THICKFRAME) {
    // A point both outside inner horizontally and vertically is a corner. For example, left of
    // inner.left and above inner.top gives HTTOPLEFT.
    bool l = x < inner.left, r = x >= inner.right, t = y < inner.top, b = y >= inner.bottom;
    if (t && l) return HTTOPLEFT;
    if (t && r) return HTTOPRIGHT;
    if (b && l) return HTBOTTOMLEFT;
    if (b && r) return HTBOTTOMRIGHT;
    if (l) return HTLEFT;
    if (r) return HTRIGHT;
    if (t) return HTTOP;
    if (b) return HTBOTTOM;
  }
  return HTBORDER;
}

// size counts the buffer's bytes, including the terminating zero. The text is cut to at most
// size-1 bytes, and the count returned leaves out the zero: for "hello" with size 4, "hel" is
// copied and 3 is returned.
std::size_t CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || size == 0) return 0;
  std::string cut = Utf8Truncate(text, std::size_t(size - 1));
  std::memcpy(out, cut.data(), cut.size());
  out[cut.size()] = 0;
  return cut.size();
}
}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
      // An integer resource in place of a name is not text and is not copied.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->Text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      RECT* r = reinterpret_cast<RECT*>(lParam);  // rgrc[0] comes first in both forms
      if (!r) return 0;
      RECT win = *r;
      RECT c = DefaultClientRect(*w, win);
      *r = c;
      return 0;
    }
    case WM_NCHITTEST: return HitTest(*w, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      // A press on a scroll bar starts tracking that bar, chosen by the hit-test code in wParam.
      if (wParam == HTVSCROLL || wParam == HTHSCROLL)
        StartScrollTracking(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                            POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are masked off before the command is matched.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_CLOSE: SendMessageA(hwnd, WM_CLOSE, 0, 0); return 0;
      }
      return 0;
    case WM_SETCURSOR:
      // The parent decides first; TRUE from it ends the matter. The window is looked up again in
      // case the parent's handling destroyed it.
      if (w->Parent && SendMessageA(w->Parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      // Only the window under the cursor, named in wParam, sets a cursor: its class cursor in the
      // client area, the arrow elsewhere.
      if (reinterpret_cast<HWND>(wParam) != hwnd || !(w = Find(hwnd))) return FALSE;
      if (LOWORD(lParam) == HTCLIENT && w->Class->Cursor) {
        SetCursor(w->Class->Cursor);
        return TRUE;
      }
      if (LOWORD(lParam) != HTCLIENT) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        return TRUE;
      }
      return FALSE;
    case WM_MOUSEACTIVATE:
      if (w->Parent && (w->Style & WS_CHILD)) {
        // A child window takes its parent's nonzero answer; 0 from the parent falls back to
        // MA_ACTIVATE.
        LRESULT r = SendMessageA(w->Parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !(w->Style & WS_MINIMIZE)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
      // Unhandled wheel and context-menu messages climb from a child to its parent in turn.
      if (w->Parent && (w->Style & WS_CHILD)) return SendMessageA(w->Parent, msg, wParam, lParam);
      return 0;
    case WM_CANCELMODE:
      if (S().Capture == hwnd) ReleaseCapture();
      return 0;
    case WM_GETDLGCODE: return 0;
    case WM_ERASEBKGND: {
      HBRUSH brush = w->Class->Background;
      // With no class brush, 0 reports that nothing was erased. Without an erase hook, 1 reports
      // the background as erased although nothing was drawn.
      if (!brush) return 0;
      if (auto& erase = S().Hooks.EraseBackground) return erase(hwnd, reinterpret_cast<HDC>(wParam), brush);
      return 1;
    }
    case WM_PAINT: {
      // Without drawing, the default just takes the update region away.
      ValidateRect(hwnd, nullptr);
      return 0;
    }
    case WM_NCPAINT:
      w->FrameDirty = false;
      // A child window's border lies in its top-level window's image, where nothing else
      // draws; so does a popup's that the display shows without a frame of its own.
      if (((w->Style & WS_CHILD) || !FramedByDisplay(w->Style)) && S().Hooks.PaintBorder &&
          ((w->Style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) ||
           (w->ExStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)))) {
        S().Hooks.PaintBorder(hwnd);
        // The border hook may destroy the window, so it is looked up again before the scroll bars
        // are drawn.
        if (!(w = Find(hwnd))) return 0;
      }
      if ((w->Style & (WS_VSCROLL | WS_HSCROLL)) && S().Hooks.PaintScrollBars) S().Hooks.PaintScrollBars(hwnd);
      return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_GETTEXT: return LRESULT(CopyText(w->Text, wParam, lParam));
    // The length is in UTF-8 bytes, which is the size WM_GETTEXT needs less its terminating zero.
    case WM_GETTEXTLENGTH: return LRESULT(w->Text.size());
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      w->Text = text ? text : "";
      return TRUE;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!wp) return 0;
      // WM_MOVE carries the client area's top-left corner, the window's position plus the client
      // offset, each coordinate cut to 16 bits.
      if (!(wp->flags & SWP_NOMOVE))
        SendMessageA(hwnd, WM_MOVE, 0,
                     MAKELPARAM(WORD(SHORT(w->Rect.left + w->Client.left)),
                                WORD(SHORT(w->Rect.top + w->Client.top))));
      // The WM_MOVE handler may destroy the window, so it is looked up again before WM_SIZE is
      // sent.
      if (!(wp->flags & SWP_NOSIZE) && (w = Find(hwnd))) {
        WPARAM kind = (w->Style & WS_MINIMIZE) ? SIZE_MINIMIZED
                      : (w->Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
        SendMessageA(hwnd, WM_SIZE, kind,
                     MAKELPARAM(WORD(w->Client.right - w->Client.left), WORD(w->Client.bottom - w->Client.top)));
      }
      return 0;
    }
    case WM_GETMINMAXINFO: {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
      if (!mmi) return 0;
      RECT work;
      SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
      // A maximized window fills the work area. The track limits come from system metrics: at
      // least the minimal track size, at most the virtual screen.
      mmi->ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
      mmi->ptMaxPosition = POINT{work.left, work.top};
      mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
      mmi->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
      return 0;
    }
    case WM_SETREDRAW:
      // Redraw off hides the window from painting without telling anyone, as the system does.
      if (wParam) w->Style |= WS_VISIBLE;
      else w->Style &= ~WS_VISIBLE;
      return 0;
    // TRUE lets the session end.
    case WM_QUERYENDSESSION: return TRUE;
    case WM_SHOWWINDOW:
    case WM_NCDESTROY:
    case WM_DESTROY:
    default:
      return 0;
  }
}

}  // namespace win
