// TApplication: the hidden application window, the message loop, exceptions,
// minimising and restoring, hooks on the application window.
#include "platform/controls/Forms.h"

#include "platform/controls/HintWindow.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/Resources.h"

#include <algorithm>

namespace {
// Timer ids on the application window: the first waits the hint pause, the second asks a control's
// hint again after its ReshowTimeout; WndProc hands both to HintTimerExpired.
constexpr win::UINT_PTR HintTimerId = 1;
constexpr win::UINT_PTR HintReshowTimerId = 2;

bool RectEmpty(const win::RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
// Right and bottom edges are outside: {0,0,10,10} holds (9,9) but not (10,9).
bool InRect(const win::RECT& r, win::POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
}

TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), FIcon(std::make_unique<TIcon>()) {
  FHintWindowClass = THintWindow::StaticClass();
}

TApplication::~TApplication() {
  Destroying();
  // Forms hear OnDestroy while their own state is whole.
  for (int i = ComponentCount() - 1; i >= 0; --i)
    if (auto* f = dynamic_cast<TCustomForm*>(Components(i))) f->BeforeDestruction();
  DestroyComponents();
  DestroyHandle();
}

// Registers the standard classes; the icon from resources is taken only if none was set before.
void TApplication::Initialize() {
  RegisterStandardClasses();
  // The program's own icon, when its resources have one.
  if (FIcon->Empty() && FindResource("ICON", "MAINICON")) FIcon->LoadFromResourceName(nullptr, "MAINICON");
}

void TApplication::SetIcon(TIcon* Value) { FIcon->Assign(Value); }

// A handle whose window no longer exists counts as unallocated, so Handle() makes a new window.
bool TApplication::HandleAllocated() const { return FHandle && win::IsWindow(FHandle); }

win::HWND TApplication::Handle() {
  if (HandleAllocated()) return FHandle;
  // The thunk is made once and reused if the window is created again; it routes every message to
  // WndProc and hands any exception to HandleException, so none leaves the window procedure.
  if (!FObjectInstance)
    FObjectInstance = win::MakeObjectInstance([this](win::HWND, win::UINT m, win::WPARAM w, win::LPARAM l) {
      TMessage msg{m, w, l, 0};
      try {
        WndProc(msg);
      } catch (...) {
        HandleException(this);
      }
      return msg.Result;
    });
  win::WNDCLASSA wc;
  // The class is registered once, with DefWindowProcA, which handles the messages sent while the
  // window is being created; the thunk replaces it afterwards.
  if (!win::GetClassInfo(nullptr, "TApplication", &wc)) {
    wc = win::WNDCLASSA{};
    wc.lpfnWndProc = &win::DefWindowProcA;
    wc.lpszClassName = "TApplication";
    win::RegisterClass(&wc);
  }
  win::RECT work = Screen->WorkAreaRect();
  FHandle = win::CreateWindowEx(0, "TApplication", FTitle.c_str(),
                                win::WS_POPUP | win::WS_CAPTION | win::WS_CLIPSIBLINGS | win::WS_SYSMENU | win::WS_MINIMIZEBOX,
                                (work.right - work.left) / 2, (work.bottom - work.top) / 2, 0, 0, nullptr, nullptr,
                                nullptr, nullptr);
  if (!FHandle) throw EOutOfResources("Error creating window");
  win::SetWindowLongPtr(FHandle, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(FObjectInstance));
  return FHandle;
}

void TApplication::DestroyHandle() {
  if (FHandle && win::IsWindow(FHandle)) {
    // The window procedure goes back to DefWindowProcA before the window is destroyed and the
    // thunk freed, so messages sent during destruction do not reach WndProc.
    win::SetWindowLongPtr(FHandle, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(&win::DefWindowProcA));
    win::DestroyWindow(FHandle);
  }
  FHandle = nullptr;
  if (FObjectInstance) win::FreeObjectInstance(FObjectInstance);
  FObjectInstance = nullptr;
}

void TApplication::SetTitle(const std::string& Value) {
  FTitle = Value;
  if (HandleAllocated()) win::SetWindowText(FHandle, Value.c_str());
}

void TApplication::HookMainWindow(const TWindowHook& Hook) {
  if (std::find(FWindowHooks.begin(), FWindowHooks.end(), Hook) == FWindowHooks.end()) FWindowHooks.push_back(Hook);
}

void TApplication::UnhookMainWindow(const TWindowHook& Hook) {
  auto it = std::find(FWindowHooks.begin(), FWindowHooks.end(), Hook);
  if (it != FWindowHooks.end()) FWindowHooks.erase(it);
}

// Hooks are called from a copy of the list, so a hook may hook or unhook during its call.
void TApplication::WndProc(TMessage& Message) {
  // Hooks see every message first; one answering true ends the handling.
  for (const TWindowHook& h : std::vector<TWindowHook>(FWindowHooks))
    if (h(Message)) return;
  switch (Message.Msg) {
    case win::WM_SYSCOMMAND:
      // The low four bits of a system command are used by the system and are masked off before
      // comparing.
      switch (Message.WParam & 0xFFF0) {
        case win::SC_MINIMIZE: DoMinimize(); return;
        case win::SC_RESTORE: DoRestore(); return;
        default: break;
      }
      break;
    case win::WM_CLOSE:
      // Closing the application window closes the main form instead; without one, nothing happens.
      if (FMainForm) FMainForm->Close();
      return;
    case win::WM_SETFOCUS:
      // The hidden application window has nothing to type into: once activation has
      // settled, the focus moves on to the form that should have it.
      win::PostMessage(FHandle, CM_ENTER, 0, 0);
      break;
    case CM_ENTER:
      // Does nothing if the window was minimised or the focus moved elsewhere before the posted
      // message arrived.
      if (!win::IsIconic(FHandle) && win::GetFocus() == FHandle) {
        TCustomForm* form = Screen ? Screen->ActiveCustomForm() : nullptr;
        auto usable = [](TCustomForm* f) {
          return f && f->HandleAllocated() && win::IsWindowVisible(f->Handle()) &&
                 win::IsWindowEnabled(f->Handle());
        };
        // Else the form the user had before it: the topmost one shown.
        for (win::HWND h = win::GetTopWindow(nullptr); h && !usable(form); h = win::GetWindow(h, win::GW_HWNDNEXT))
          form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(h));
        if (!usable(form)) return;
        // Activated, the form gives the focus to its active control; only a form that
        // did not take it (none it can focus) gets it on its own window.
        win::HWND h = form->Handle();
        win::SetActiveWindow(h);
        win::HWND now = win::GetFocus();
        if (now != h && !win::IsChild(h, now)) win::SetFocus(h);
      }
      return;
    case win::WM_TIMER:
      if (Message.WParam == HintTimerId || Message.WParam == HintReshowTimerId) {
        HintTimerExpired(Message.WParam);
        return;
      }
      break;
    default: break;
  }
  Message.Result = win::DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TApplication::Minimize() {
  win::HWND h = Handle();
  // Goes through WM_SYSCOMMAND so hooks see it before DoMinimize; the window is created if needed.
  if (!win::IsIconic(h)) win::SendMessage(h, win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
}

void TApplication::Restore() {
  win::HWND h = Handle();
  if (win::IsIconic(h)) win::SendMessage(h, win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
}

void TApplication::DoMinimize() {
  if (win::IsIconic(FHandle)) return;
  win::SetActiveWindow(FHandle);
  // The application window is shown minimised; the forms it owns go with it.
  win::ShowWindow(FHandle, win::SW_MINIMIZE);
  if (FOnMinimize) FOnMinimize(this);
}

void TApplication::DoRestore() {
  if (!win::IsIconic(FHandle)) return;
  win::SetActiveWindow(FHandle);
  win::ShowWindow(FHandle, win::SW_RESTORE);
  // A main form left minimised while visible is set back to normal with the application.
  if (FMainForm && FMainForm->FWindowState == wsMinimized && FMainForm->Visible())
    FMainForm->SetWindowState(wsNormal);
  if (FOnRestore) FOnRestore(this);
}

void TApplication::Run() {
  FTerminate = false;
  if (FMainForm && FShowMainForm) {
    // A main form stored as minimised minimises the application instead of being shown; with
    // FShowMainForm false the form is left as it is.
    if (FMainForm->WindowState() == wsMinimized) {
      Minimize();
    } else {
      FMainForm->SetVisible(true);
    }
  }
  while (!FTerminate) {
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  }
}

// Posts WM_QUIT; the loop ends when ProcessMessage or GetMessage takes it from the queue.
void TApplication::Terminate() { win::PostQuitMessage(0); }

bool TApplication::ProcessMessage(win::MSG& Msg) {
  // False only when the queue is empty; WM_QUIT is not dispatched and stops Run's loop.
  if (!win::PeekMessage(&Msg, nullptr, 0, 0, win::PM_REMOVE)) return false;
  if (Msg.message == win::WM_QUIT) {
    FTerminate = true;
    return true;
  }
  if (Msg.message == win::WM_MOUSEMOVE) {
    if (TWinControl* c = TWinControl::FindControl(Msg.hwnd)) {
      TMessage m{Msg.message, Msg.wParam, Msg.lParam, 0};
      HintMouseMessage(c, m);
    }
  }
  win::TranslateMessage(&Msg);
  win::DispatchMessage(&Msg);
  return true;
}

void TApplication::ProcessMessages() {
  win::MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::Idle() {
  bool done = true;
  // OnIdle runs once each time HandleMessage finds the queue empty, before it waits.
  if (FOnIdle) FOnIdle(this, done);
}

void TApplication::HandleMessage() {
  win::MSG msg;
  if (ProcessMessage(msg)) return;
  Idle();
  if (!win::GetMessage(&msg, nullptr, 0, 0)) {
    FTerminate = true;
    return;
  }
  if (msg.message == win::WM_MOUSEMOVE)
    if (TWinControl* c = TWinControl::FindControl(msg.hwnd)) {
      TMessage m{msg.message, msg.wParam, msg.lParam, 0};
      HintMouseMessage(c, m);
    }
  win::TranslateMessage(&msg);
  win::DispatchMessage(&msg);
}

void TApplication::HandleException(TObject* Sender) {
  try {
    // Must be called inside a catch block: the current exception is thrown again to sort it.
    // EAbort is silent, a std::exception is wrapped in Exception, and any other type leaves this
    // method.
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    if (FOnException) FOnException(Sender, e);
    else ShowException(e);
  } catch (const std::exception& e) {
    Exception wrapped(e.what());
    if (FOnException) FOnException(Sender, wrapped);
    else ShowException(wrapped);
  }
}

// Example: "Disk full" becomes "Disk full.", while "Done!" and "Stopped." stay, since '!' and '.'
// are not above '.'; a UTF-8 ending byte counts as above, the char being read unsigned.
void TApplication::ShowException(const Exception& E) {
  std::string msg = E.Message();
  // A message that ends in a letter or digit gets its full stop.
  if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
  MessageBox(msg, FTitle, win::MB_OK | win::MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, win::UINT Flags) {
  // Owned by the active form when it has a window, else by the application window, made if needed.
  win::HWND owner = Screen->ActiveCustomForm() && Screen->ActiveCustomForm()->HandleAllocated()
                        ? Screen->ActiveCustomForm()->Handle()
                        : Handle();
  return win::MessageBox(owner, Text.c_str(), Caption.c_str(), Flags);
}

void TApplication::SetShowHint(bool Value) {
  FShowHint = Value;
  if (!Value) CancelHint();
}

void TApplication::ControlDestroyed(TControl* Control) {
  // Drops pointers to a control being destroyed so a later timer or mouse move does not reach it.
  if (FHintControl == Control) {
    CancelHint();
    FHintControl = nullptr;
  }
  if (FHintWindow == Control) FHintWindow = nullptr;
}

void TApplication::CancelHint() {
  if (HandleAllocated()) {
    // Timers are killed only while the window exists; the state is reset either way.
    if (FHintTimerRunning) win::KillTimer(FHandle, HintTimerId);
    win::KillTimer(FHandle, HintReshowTimerId);
  }
  FHintTimerRunning = false;
  if (FHintWindow) FHintWindow->ReleaseHandle();
  FHintActive = false;
  // The cleared rect makes moves over the same control return early in HintMouseMessage until a
  // new hint sets it.
  FHintCursorRect = {};
}

void TApplication::CancelHintOn(TCustomForm* Form) {
  if (FHintControl && GetParentForm(FHintControl) == Form) CancelHint();
}

// Follows the mouse: a new control under it, or leaving the part of the control the
// hint was for, starts the hint pause over.
void TApplication::HintMouseMessage(TControl* Control, TMessage& Message) {
  if (!FShowHint) return;
  TControl* target = Control;
  if (auto* w = dynamic_cast<TWinControl*>(Control))
    if (TControl* c = w->ControlAtPos({Message.XPos(), Message.YPos()}, true)) target = c;
  win::POINT cursor = Control->ClientToScreen({Message.XPos(), Message.YPos()});
  // Nothing changes while the pointer stays on the same control and its pause is still running, no
  // rect is known, or it is inside the rect. Example: a hint shown for a grid cell with the cell
  // as rect; moving into the next cell leaves the rect and starts the pause again.
  if (target == FHintControl &&
      (FHintTimerRunning || RectEmpty(FHintCursorRect) || InRect(FHintCursorRect, cursor)))
    return;
  // Whether a hint is up as the pointer moves on: a control may then show its own sooner.
  bool showing = FHintActive && FHintWindow && FHintWindow->HandleAllocated() && win::IsWindowVisible(FHintWindow->Handle());
  CancelHint();
  FHintControl = target;
  // A control without hint text is still asked: it may supply one (a grid's cell tips).
  if (!target || !target->ShowHint()) return;
  int pause = FHintPause;
  // The control may change the pause; WParam is 1 when a hint was up, and a negative result
  // becomes 0.
  target->Perform(CM_HINTSHOWPAUSE, showing ? 1 : 0, reinterpret_cast<win::LPARAM>(&pause));
  win::SetTimer(Handle(), HintTimerId, static_cast<win::UINT>(std::max(pause, 0)), nullptr);
  FHintTimerRunning = true;
}

void TApplication::HintTimerExpired(win::UINT_PTR Timer) {
  // Each expiry is one-shot; only the pause timer clears FHintTimerRunning.
  win::KillTimer(FHandle, Timer);
  if (Timer == HintTimerId) FHintTimerRunning = false;
  win::POINT p;
  win::GetCursorPos(&p);
  ActivateHint(p);
}

void TApplication::ActivateHint(win::POINT CursorPos) {
  TControl* c = FHintControl;
  if (!c) return;
  THintInfo info;
  info.HintControl = c;
  // Defaults the control may change through CM_HINTSHOW: 20 pixels below the cursor, screen-wide,
  // its whole client area as rect, the short part of its hint.
  info.HintPos = {CursorPos.x, CursorPos.y + 20};
  info.HintMaxWidth = Screen->Width();
  info.HintColor = clInfoBk;
  info.CursorPos = c->ScreenToClient(CursorPos);
  info.CursorRect = c->ClientRect();
  info.HintStr = GetShortHint(c->Hint());
  info.HideTimeout = FHintHidePause;
  info.HintWindowClass = FHintWindowClass ? FHintWindowClass : THintWindow::StaticClass();
  // A nonzero answer refuses the hint; the rect is still recorded below.
  bool refused = c->Perform(CM_HINTSHOW, 0, reinterpret_cast<win::LPARAM>(&info)) != 0;
  // The pointer leaving the rectangle the control named asks again, shown or not.
  win::POINT tl = c->ClientToScreen({info.CursorRect.left, info.CursorRect.top});
  win::POINT br = c->ClientToScreen({info.CursorRect.right, info.CursorRect.bottom});
  FHintCursorRect = {std::min(tl.x, br.x), std::min(tl.y, br.y), std::max(tl.x, br.x), std::max(tl.y, br.y)};
  if (refused) {
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintActive = false;
    return;
  }
  // A control may want its hint asked for again after a while, the pointer still.
  if (info.ReshowTimeout > 0)
    win::SetTimer(Handle(), HintReshowTimerId, static_cast<win::UINT>(info.ReshowTimeout), nullptr);
  // An empty hint shows no window but keeps any reshow timer just armed.
  if (info.HintStr.empty()) {
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintActive = false;
    return;
  }
  // A control asking for another window class gets a new window; the old one is deleted.
  if (FHintWindow && info.HintWindowClass && FHintWindow->ClassType() != info.HintWindowClass) {
    THintWindow* old = FHintWindow;
    FHintWindow = nullptr;
    delete old;
  }
  if (!FHintWindow) {
    TClass cls = info.HintWindowClass ? info.HintWindowClass : THintWindow::StaticClass();
    // Owned by the application; a class that is not a hint window is deleted and rejected.
    TComponent* made = CreateComponent(cls, this);
    FHintWindow = dynamic_cast<THintWindow*>(made);
    if (!FHintWindow) {
      delete made;
      throw EInvalidOperation("Hint window class " + cls->Name + " is not a hint window");
    }
  }
  FHintWindow->SetColor(info.HintColor);
  FHintWindow->SetHideTimeout(info.HideTimeout);
  win::RECT r = FHintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
  // Keeps the computed size and moves its top-left to HintPos: size {0,0,120,18} at (300,220)
  // gives {300,220,420,238}.
  r = {info.HintPos.x, info.HintPos.y, info.HintPos.x + r.right - r.left, info.HintPos.y + r.bottom - r.top};
  FHintWindow->ActivateHintData(r, info.HintStr, info.HintData);
  FHintActive = true;
}
