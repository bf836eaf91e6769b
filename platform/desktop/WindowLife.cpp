// Creating and destroying windows, window data (GetWindowLongPtr) and window text.
#include <algorithm>
#include <cstring>

#include "platform/desktop/internal/State.h"

namespace win {
using namespace detail;

namespace {
// The counter in the shared state is raised by 0x10 before use, so successive calls here return
// distinct, growing handle values.
HWND NewHandle() {
  State& s = S();
  s.NextHandle += 0x10;
  return reinterpret_cast<HWND>(s.NextHandle);
}

// Removes every copy of the handle from the sibling list SiblingsOf picks for this window; the
// record itself stays in s.Windows, so callers re-link or erase it afterwards.
void Unlink(Window& w) {
  auto& sib = SiblingsOf(w);
  sib.erase(std::remove(sib.begin(), sib.end(), w.Handle), sib.end());
}

// WM_DESTROY goes to a window before its children.
void SendDestroy(HWND hwnd) {
  // Checked first because a sibling's destruction handlers may already have removed this window.
  if (!Find(hwnd)) return;
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  // Looked up again because the WM_DESTROY handler may have destroyed the window, leaving any
  // earlier pointer dangling.
  Window* w = Find(hwnd);
  if (!w) return;
  // The child list is copied because handlers run during the recursion can unlink children and
  // invalidate iterators into w->Children.
  std::vector<HWND> children = w->Children;
  for (HWND c : children) {
    if (Window* cw = Find(c)) {
      // With Destroying set, a DestroyWindow call on the child from inside a handler returns TRUE
      // at once instead of starting a second teardown.
      cw->Destroying = true;
      SendDestroy(c);
    }
  }
}

// WM_NCDESTROY goes to children first; then the window is gone.
void FinishDestroy(HWND hwnd) {
  // Children are finished first, so WM_NCDESTROY and removal run bottom-up, the reverse of
  // SendDestroy's top-down order.
  Window* w = Find(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->Children;
  for (HWND c : children) FinishDestroy(c);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  // Looked up again because the WM_NCDESTROY handler may already have erased the window.
  w = Find(hwnd);
  if (!w) return;
  // Clears the shared state tied to this handle (timers, hot keys, queued messages, clipboard,
  // capture, focus, activation, double-click record, caret) so none of it refers to a dead handle.
  KillTimersOf(hwnd);
  DropHotKeysOf(hwnd);
  RemoveMessagesFor(hwnd);
  ClipboardWindowDestroyed(hwnd);
  State& s = S();
  if (s.Capture == hwnd) s.Capture = nullptr;
  if (s.Focus == hwnd) s.Focus = nullptr;
  if (s.Active == hwnd) s.Active = nullptr;
  if (s.LastClickWindow == hwnd) s.LastClickValid = false;
  if (s.TheCaret && s.TheCaret->Owner == hwnd) s.TheCaret.reset();
  // Only top-level, non-message windows are announced to the backend on creation, so only those
  // are withdrawn here.
  if (!w->Parent && !w->MessageOnly) CurrentBackend().WindowDestroyed(hwnd);
  Unlink(*w);
  // Owned windows lose their owner.
  for (HWND t : s.TopLevels)
    if (Window* tw = Find(t); tw && tw->Owner == hwnd) tw->Owner = nullptr;
  // Balances the increment in CreateWindowExA; erasing the owning entry frees the Window and makes
  // Find fail for this handle.
  w->Class->WindowCount--;
  s.Windows.erase(hwnd);
}
}  // namespace

// After every SendMessageA the handle is looked up again, because any handler may destroy the
// window; the function then returns NULL.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  State& s = S();
  // Atom class names are refused; string names are looked up lower-cased, so matching ignores
  // case.
  if (!className || IS_INTRESOURCE(className)) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  auto cls = s.Classes.find(Lower(className));
  if (cls == s.Classes.end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  bool messageOnly = parent == HWND_MESSAGE;
  if (!messageOnly && parent && !Find(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // WS_CHILD with a real parent makes a child, WS_CHILD with no parent fails, and a non-child with
  // a real parent becomes owned by that parent's root window.
  bool child = (style & WS_CHILD) && parent && !messageOnly;
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto w = std::make_unique<Window>();
  HWND hwnd = NewHandle();
  w->Handle = hwnd;
  w->Class = cls->second;
  w->Proc = cls->second->Proc;
  // Overlapped top-level windows always have a caption.
  if (!(style & (WS_POPUP | WS_CHILD)) && !messageOnly) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  // Visible, minimized and maximized bits are held back here; the original style drives ShowWindow
  // at the end, after the creation messages.
  w->Style = style & ~WS_VISIBLE & ~WS_MINIMIZE & ~WS_MAXIMIZE;
  w->ExStyle = exStyle;
  w->MessageOnly = messageOnly;
  w->Instance = instance;
  // Extra bytes come from the class and start zeroed; a negative WndExtra gives none.
  w->Extra.assign(std::size_t(std::max(0, cls->second->WndExtra)), 0);
  if (child) {
    w->Parent = parent;
    // For a child the menu argument carries its control id.
    w->Id = reinterpret_cast<LONG_PTR>(menu);
  } else if (parent && !messageOnly) {
    w->Owner = Root(parent);
  }
  // Default positions: children and message windows at 0, top-level windows cascaded.
  if (x == CW_USEDEFAULT) {
    // For a top-level window x becomes 32, and y becomes 32 too when it was CW_USEDEFAULT or the
    // window is not created visible: a hidden window given y=100 still lands at (32,32).
    x = child || messageOnly ? 0 : 32;
    if (y == CW_USEDEFAULT || !(style & WS_VISIBLE)) y = child || messageOnly ? 0 : 32;
  }
  if (y == CW_USEDEFAULT) y = 0;
  if (width == CW_USEDEFAULT) {
    // A default width also replaces the height argument: top-level windows get 640x480, children
    // and message windows 0x0.
    width = child || messageOnly ? 0 : 640;
    height = child || messageOnly ? 0 : 480;
  }
  if (height == CW_USEDEFAULT) height = 0;
  w->Rect = RECT{x, y, x + width, y + height};
  w->NormalRect = w->Rect;
  // The client area starts as the whole window at origin (0,0); RecalcFrame runs only after
  // WM_NCCREATE succeeds.
  w->Client = RECT{0, 0, width, height};
  cls->second->WindowCount++;
  Window& ref = *w;
  s.Windows[hwnd] = std::move(w);
  // New windows go on top of their siblings, below any topmost top-level windows.
  auto& siblings = SiblingsOf(ref);
  auto at = siblings.begin();
  // A non-topmost top-level window goes before the first non-topmost (or stale) entry, just below
  // the topmost block; children, message-only and topmost windows go to the front.
  if (!child && !messageOnly && !(exStyle & WS_EX_TOPMOST))
    at = std::find_if(siblings.begin(), siblings.end(), [](HWND s) {
      Window* sw = Find(s);
      return !sw || !(sw->ExStyle & WS_EX_TOPMOST);
    });
  siblings.insert(at, hwnd);
  if (!child && !messageOnly) CurrentBackend().WindowCreated(hwnd);

  CREATESTRUCTA cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = LONG(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  // Only top-level windows get WM_GETMINMAXINFO, before WM_NCCREATE; the answer is not read here.
  if (!child && !messageOnly) {
    MINMAXINFO mmi;
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  }
  if (!Find(hwnd)) return nullptr;
  // WM_NCCREATE returning 0 tears the window down through FinishDestroy alone, so it gets
  // WM_NCDESTROY but never WM_DESTROY.
  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (Window* fw = Find(hwnd)) fw->Destroying = true;
    FinishDestroy(hwnd);
    return nullptr;
  }
  if (!Find(hwnd)) return nullptr;
  RecalcFrame(hwnd);
  // WM_CREATE returning -1 goes through DestroyWindow, so both WM_DESTROY and WM_NCDESTROY arrive.
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  Window* cw = Find(hwnd);
  if (!cw) return nullptr;
  if (child && !(exStyle & WS_EX_NOPARENTNOTIFY))
    SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, WORD(cw->Id)),
                 reinterpret_cast<LPARAM>(hwnd));
  if (!(cw = Find(hwnd))) return nullptr;
  RECT c = cw->Client;
  // WM_SIZE carries the client width and height cut to 16 bits each; WM_MOVE carries the client
  // origin, Rect.left + Client.left and likewise for top.
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(c.right - c.left), WORD(c.bottom - c.top)));
  if (!(cw = Find(hwnd))) return nullptr;
  SendMessageA(hwnd, WM_MOVE, 0,
               MAKELPARAM(WORD(cw->Rect.left + cw->Client.left), WORD(cw->Rect.top + cw->Client.top)));
  if (!Find(hwnd)) return nullptr;
  // Minimized wins over maximized, which wins over plain visible.
  if (style & WS_MINIMIZE)
    ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
  else if (style & WS_MAXIMIZE)
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  else if (style & WS_VISIBLE)
    ShowWindow(hwnd, SW_SHOW);
  return Find(hwnd) ? hwnd : nullptr;
}

// Order: owned windows, hiding, Destroying mark, focus cleanup, parent notice, WM_DESTROY
// top-down, then WM_NCDESTROY bottom-up and removal; TRUE is returned even when a handler finished
// the job early.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  if (w->Destroying) return TRUE;
  // Owned windows go first.
  std::vector<HWND> owned;
  for (HWND t : S().TopLevels)
    if (Window* tw = Find(t); tw && tw->Owner == hwnd) owned.push_back(t);
  for (HWND o : owned) DestroyWindow(o);
  // Destroying owned windows runs their handlers, which may have destroyed this one.
  if (!(w = Find(hwnd))) return TRUE;
  if (w->Style & WS_VISIBLE)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!(w = Find(hwnd))) return TRUE;
  w->Destroying = true;
  FocusWindowDestroyed(hwnd);
  if (w->Parent && !(w->ExStyle & WS_EX_NOPARENTNOTIFY))
    SendMessageA(w->Parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, WORD(w->Id)),
                 reinterpret_cast<LPARAM>(hwnd));
  SendDestroy(hwnd);
  FinishDestroy(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

BOOL IsChild(HWND parent, HWND hwnd) {
  if (!Find(parent) || parent == hwnd) return FALSE;
  Window* w = Find(hwnd);
  // Only windows with a Parent count, so an owned top-level window is never a child of its owner.
  return w && w->Parent && IsDescendant(parent, hwnd) ? TRUE : FALSE;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->Proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->Instance);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->Parent ? w->Parent : w->Owner);
    case GWL_ID: return w->Id;
    case GWL_STYLE: return LONG_PTR(w->Style);
    case GWL_EXSTYLE: return LONG_PTR(w->ExStyle);
    case GWL_USERDATA: return w->UserData;
  }
  // A non-negative index reads a LONG_PTR from the extra bytes and must fit whole: with 16 extra
  // bytes and 8-byte LONG_PTR, indices 0 to 8 work and 9 fails.
  if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w->Extra.size()) {
    LONG_PTR v;
    std::memcpy(&v, w->Extra.data() + index, sizeof v);
    return v;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  // The old value is read first so every branch can return what was there before.
  LONG_PTR old = GetWindowLongPtrA(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      w->Proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWL_HINSTANCE: w->Instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWL_ID: w->Id = value; return old;
    case GWL_USERDATA: w->UserData = value; return old;
    case GWL_HWNDPARENT:
      // Only windows without a parent take an owner, and the owner stored is the root of the given
      // window.
      if (!w->Parent) w->Owner = Root(reinterpret_cast<HWND>(value));
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      // A WM_STYLECHANGING handler may edit ss.styleNew; the edited value is what gets stored and
      // reported in WM_STYLECHANGED.
      STYLESTRUCT ss{DWORD(old), DWORD(value)};
      WPARAM which = index == GWL_STYLE ? WPARAM(GWL_STYLE) : WPARAM(GWL_EXSTYLE);
      SendMessageA(hwnd, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&ss));
      if (!(w = Find(hwnd))) return old;
      if (index == GWL_STYLE) w->Style = ss.styleNew;
      else w->ExStyle = ss.styleNew;
      SendMessageA(hwnd, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&ss));
      return old;
    }
  }
  if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w->Extra.size()) {
    std::memcpy(w->Extra.data() + index, &value, sizeof value);
    return old;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0 || !Find(hwnd)) return 0;
  // The count returned is whatever the window procedure answers to WM_GETTEXT.
  return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
  if (!Find(hwnd)) return 0;
  return int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!Get(hwnd)) return FALSE;
  // NULL text is sent as an empty string.
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

std::string GetWindowTextString(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  if (n <= 0) return {};
  // One extra byte holds the terminator: a length of 5 gives a 6-byte buffer and size 6; the
  // result is then cut to the count WM_GETTEXT reported.
  std::string buf(std::size_t(n) + 1, '\0');
  int got = GetWindowTextA(hwnd, buf.data(), n + 1);
  buf.resize(std::size_t(std::max(0, got)));
  return buf;
}

HWND GetParent(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return nullptr;
  // Style bits decide, not the links: an overlapped window answers NULL even when it has an owner.
  if (w->Style & WS_CHILD) return w->Parent;
  if (w->Style & WS_POPUP) return w->Owner;
  return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = Get(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->Parent ? w->Parent : GetDesktopWindow();
    case GA_ROOT: return Root(hwnd);
    case GA_ROOTOWNER: {
      HWND r = Root(hwnd);
      // Walks owner links from the root until a window has no owner or its handle is no longer
      // found.
      while (Window* rw = Find(r)) {
        if (!rw->Owner) break;
        r = rw->Owner;
      }
      return r;
    }
  }
  return nullptr;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w = Get(hwnd);
  if (!w) return nullptr;
  if (newParent && newParent != HWND_MESSAGE && !Find(newParent)) return nullptr;
  // Refuses to make a window the child of one of its own descendants.
  if (newParent && newParent != HWND_MESSAGE && IsDescendant(hwnd, newParent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND old = w->Parent ? w->Parent : GetDesktopWindow();
  bool wasShowing = IsShowing(*w);
  // The area the window leaves in its old place is exposed before it is unlinked.
  if (wasShowing) ExposeUncovered(hwnd, w->Rect);
  POINT screen = ScreenOrigin(*w);
  bool wasTop = !w->Parent && !w->MessageOnly;
  Unlink(*w);
  w->MessageOnly = newParent == HWND_MESSAGE;
  w->Parent = newParent && newParent != HWND_MESSAGE ? newParent : nullptr;
  if (w->Parent) w->Owner = nullptr;
  // The window keeps its position relative to its (new) parent's client area.
  (void)screen;
  // The window goes to the front of its new sibling list.
  SiblingsOf(*w).insert(SiblingsOf(*w).begin(), hwnd);
  bool isTop = !w->Parent && !w->MessageOnly;
  // The backend hears of the window only when it moves into or out of the top-level set.
  if (wasTop && !isTop) CurrentBackend().WindowDestroyed(hwnd);
  if (!wasTop && isTop) CurrentBackend().WindowCreated(hwnd);
  if (IsShowing(*w)) InvalidateClient(hwnd, nullptr, true, true);
  return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = Get(hwnd);
  if (!w) return nullptr;
  auto& sib = SiblingsOf(*w);
  auto it = std::find(sib.begin(), sib.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return sib.empty() ? nullptr : sib.front();
    case GW_HWNDLAST: return sib.empty() ? nullptr : sib.back();
    // When the handle is not in its sibling list, next and previous both answer NULL.
    case GW_HWNDNEXT: return it != sib.end() && it + 1 != sib.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != sib.end() && it != sib.begin() ? *(it - 1) : nullptr;
    case GW_OWNER: return w->Owner;
    case GW_CHILD: return w->Children.empty() ? nullptr : w->Children.front();
    case GW_ENABLEDPOPUP:
      // Answers the first visible, enabled window owned by hwnd, in TopLevels order.
      for (HWND t : S().TopLevels)
        if (Window* tw = Find(t); tw && tw->Owner == hwnd && (tw->Style & WS_VISIBLE) &&
                                  !(tw->Style & WS_DISABLED))
          return t;
      return nullptr;
  }
  return nullptr;
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) return S().TopLevels.empty() ? nullptr : S().TopLevels.front();
  return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow() {
  static const HWND desktop = reinterpret_cast<HWND>(std::uintptr_t(0x10000));
  return desktop;
}

BOOL EnumWindows(WNDENUMPROC fn, LPARAM param) {
  if (!fn) return FALSE;
  // The list is copied so the callback may create or destroy windows; stale handles are skipped
  // and a FALSE answer stops the walk, though TRUE is still returned.
  std::vector<HWND> list = S().TopLevels;
  for (HWND h : list)
    if (Find(h) && !fn(h, param)) break;
  return TRUE;
}

namespace {
// Depth-first: each child is visited, then its descendants, before its next sibling; a false
// answer stops every level.
bool EnumChildren(HWND parent, WNDENUMPROC fn, LPARAM param) {
  Window* w = Find(parent);
  if (!w) return true;
  std::vector<HWND> list = w->Children;
  for (HWND h : list) {
    if (!Find(h)) continue;
    if (!fn(h, param)) return false;
    if (!EnumChildren(h, fn, param)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM param) {
  if (!fn) return FALSE;
  if (!parent) return EnumWindows(fn, param);
  EnumChildren(parent, fn, param);
  return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  for (HWND h : S().TopLevels) {
    Window* w = Find(h);
    if (!w) continue;
    // A NULL or atom class name matches any class; the window name must equal the stored Text
    // exactly, case included.
    if (className && !IS_INTRESOURCE(className) && Lower(className) != Lower(w->Class->Name)) continue;
    if (windowName && w->Text != windowName) continue;
    return h;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Get(hwnd);
  // Windows without a parent report 0 whatever their Id.
  return w && w->Parent ? int(w->Id) : 0;
}

HWND GetDlgItem(HWND parent, int id) {
  Window* w = Get(parent);
  if (!w) return nullptr;
  // Searches direct children only and returns the first match in Children order.
  for (HWND c : w->Children)
    if (Window* cw = Find(c); cw && cw->Id == id) return c;
  return nullptr;
}

}  // namespace win
