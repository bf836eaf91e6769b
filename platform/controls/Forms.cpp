// TCustomForm: creation from its description, showing, closing, modal loops and focus.
#include "platform/controls/Forms.h"

#include "platform/desktop/Windows.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/forms/Filer.h"

#include <algorithm>

namespace {
// A function-local static is built on first use, so descriptions may be registered from other
// static initialisers without depending on initialisation order.
std::map<std::string, std::string>& Descriptions() {
  static std::map<std::string, std::string> map;
  return map;
}
}  // namespace

// Registering a class name again replaces its earlier text.
void RegisterFormDescription(const std::string& ClassName, const std::string& Text) {
  Descriptions()[ClassName] = Text;
}

// Names are compared with SameIdent rather than looked up by key, so every entry is walked and the
// first match in key order wins. An empty result means no description, and AfterConstruction then
// reads nothing.
std::string FindFormDescription(const std::string& ClassName) {
  for (auto& [name, text] : Descriptions())
    if (SameIdent(name, ClassName)) return text;
  return {};
}

// Binds each streamed property name to its getter and setter. ClientWidth and ClientHeight go
// through the Prop setters, which hold the value until the window exists.
void TCustomForm::Publish(TClassBuilder<TCustomForm>& b) {
  b.Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  b.Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
  b.Property("Caption", &TControl::Caption, &TControl::SetCaption);
  b.Property("ClientHeight", &TCustomForm::ClientHeightProp, &TCustomForm::SetClientHeightProp);
  b.Property("ClientWidth", &TCustomForm::ClientWidthProp, &TCustomForm::SetClientWidthProp);
  b.Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
  b.Property("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon);
  b.Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
  b.Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder);
  b.Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
  b.Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned);
  b.Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true);
  b.Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight);
  b.Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(wsNormal);
  b.Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  b.Property("OnActivate", &TCustomForm::OnActivate, &TCustomForm::SetOnActivate);
  b.Property("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose);
  b.Property("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::SetOnCloseQuery);
  b.Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate);
  b.Property("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::SetOnDeactivate);
  b.Property("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::SetOnDestroy);
  b.Property("OnHide", &TCustomForm::OnHide, &TCustomForm::SetOnHide);
  b.Property("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow);
}

// A new form starts hidden at 0,0 with a size of 320 by 240, and adds itself to Screen's form
// list, which ShowModal walks to disable the other forms.
TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  RegisterStandardClasses();
  FVisible = false;
  FParentColor = false;
  FParentFont = false;
  FColor = clBtnFace;
  FLeft = 0;
  FTop = 0;
  FWidth = 320;
  FHeight = 240;
  FIcon = std::make_unique<TIcon>();
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  Screen->FForms.push_back(this);
}

TCustomForm::~TCustomForm() {
  // A form deleted directly rather than through Free still gets BeforeDestruction; FDestroyed
  // stops it from running twice.
  if (!FDestroyed) BeforeDestruction();
  Destroying();
  auto& forms = Screen->FForms;
  // Every screen and application pointer to this form is cleared, so none outlives it.
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (Screen->FActiveCustomForm == this) Screen->FActiveCustomForm = nullptr;
  if (Screen->FActiveControl && ContainsControl(Screen->FActiveControl)) Screen->FActiveControl = nullptr;
  if (Application && Application->FMainForm == this) Application->FMainForm = nullptr;
}

void TCustomForm::AfterConstruction() {
  std::string text = FindFormDescription(ClassName());
  // fsCreating is set while the description is read; the guard clears it even if reading throws.
  FFormState += fsCreating;
  {
    auto guard = AtScopeExit([&] { FFormState -= fsCreating; });
    if (!text.empty()) ReadDescription(text);
  }
  // With OldCreateOrder set, which the description itself may do since it is read first, OnCreate
  // is not called here.
  if (!FOldCreateOrder) DoCreate();
}

void TCustomForm::ReadDescription(const std::string& Text) {
  TReader reader(Text);
  reader.ReadRootComponent(this);
}

// BeforeDestruction runs before delete, so OnDestroy sees the form before any destructor starts.
// The destructor then finds FDestroyed set and skips it.
void TCustomForm::Free() {
  BeforeDestruction();
  delete this;
}

void TCustomForm::BeforeDestruction() {
  if (FDestroyed) return;
  FDestroyed = true;
  // A visible form with a window is marked hidden and its showing state updated before OnDestroy
  // runs.
  if (FHandle && FVisible) {
    FVisible = false;
    UpdateShowing();
  }
  DoDestroy();
}

// Freeing is deferred: CM_RELEASE is posted to the form's window and handled later by CMRelease,
// after the current handler returns. This lets a form release itself from its own event handlers.
void TCustomForm::Release() {
  win::PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CMRelease(TMessage&) { Free(); }

void TCustomForm::DoCreate() {
  if (!FOnCreate) return;
  // An exception from OnCreate goes to the Application's handler when there is one, so
  // construction still completes; without an Application it propagates.
  try {
    FOnCreate(this);
  } catch (...) {
    if (Application) Application->HandleException(this);
    else throw;
  }
}

void TCustomForm::DoDestroy() {
  if (!FOnDestroy) return;
  try {
    // Exceptions are handled as in DoCreate: reported through the Application if there is one,
    // otherwise rethrown.
    FOnDestroy(this);
  } catch (...) {
    if (Application) Application->HandleException(this);
    else throw;
  }
}

void TCustomForm::DoShow() {
  if (FOnShow) FOnShow(this);
}

void TCustomForm::DoHide() {
  if (FOnHide) FOnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (FOnClose) FOnClose(this, Action);
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  // An active control named in the description but not inside this form is dropped.
  if (FActiveControl && !ContainsControl(FActiveControl)) FActiveControl = nullptr;
  Realign();
}

void TCustomForm::SetClientWidthProp(int Value) {
  // The description gives the client size; the frame is added once the window exists.
  if (FHandle) return SetClientWidth(Value);
  FPendingClientWidth = Value;
  SetWidth(Value);
}

void TCustomForm::SetClientHeightProp(int Value) {
  if (FHandle) return SetClientHeight(Value);
  FPendingClientHeight = Value;
  SetHeight(Value);
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  int w = FPendingClientWidth, h = FPendingClientHeight;
  // The pending sizes are reset first, so re-creating the window does not apply them again.
  FPendingClientWidth = FPendingClientHeight = -1;
  // The window system chose the place or size: take them as the form's bounds.
  if (FUseDefaultPos || FUseDefaultSize) {
    UpdateBounds();
    FDefaultPlaced = true;
    // When the window system picked the size, the description's client size is dropped.
    if (FUseDefaultSize) w = h = -1;
  }
  if (w >= 0) SetClientWidth(w);
  if (h >= 0) SetClientHeight(h);
}

void TCustomForm::SetPixelsPerInch(int Value) {
  // Zero or negative values are ignored, keeping the previous value.
  if (Value <= 0) return;
  FPixelsPerInch = Value;
}

// This setting and the next two become window styles in CreateParams, so the window is re-created
// to apply them.
void TCustomForm::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  FFormStyle = Value;
  RecreateWnd();
}

void TCustomForm::SetIcon(TIcon* Value) { FIcon->Assign(Value); }

win::HICON TCustomForm::GetIconHandle() {
  // The form's own icon wins; without one the application's icon is used, else none.
  if (!FIcon->Empty()) return FIcon->Handle();
  return Application && Application->Icon() ? Application->Icon()->Handle() : nullptr;
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  FWindowState = Value;
  if (FHandle && FShowing) {
    // Indexed by TWindowState, so its order must be normal, minimized, maximized. A form that is
    // not showing gets the state when it is next shown.
    static const int cmds[] = {win::SW_SHOWNORMAL, win::SW_MINIMIZE, win::SW_SHOWMAXIMIZED};
    win::ShowWindow(FHandle, cmds[Value]);
  }
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // Style is assigned, not combined, so the base class's style bits are replaced by these.
  Params.Style = win::WS_CLIPCHILDREN | win::WS_CLIPSIBLINGS;
  switch (FBorderStyle) {
    case bsNone: Params.Style |= win::WS_POPUP; break;
    case bsSingle: case bsToolWindow: Params.Style |= win::WS_CAPTION | win::WS_BORDER; break;
    case bsSizeable: case bsSizeToolWin: Params.Style |= win::WS_CAPTION | win::WS_THICKFRAME; break;
    case bsDialog:
      Params.Style |= win::WS_POPUP | win::WS_CAPTION | win::WS_DLGFRAME;
      Params.ExStyle |= win::WS_EX_DLGMODALFRAME;
      break;
  }
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= win::WS_EX_TOOLWINDOW;
  // A system menu needs a border; the minimise and maximise boxes are added only for the sizeable
  // and single styles.
  if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
    Params.Style |= win::WS_SYSMENU;
    if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
      if (FBorderIcons.Contains(biMinimize)) Params.Style |= win::WS_MINIMIZEBOX;
      if (FBorderIcons.Contains(biMaximize)) Params.Style |= win::WS_MAXIMIZEBOX;
    }
  }
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= win::WS_EX_TOPMOST;
  // Forms are owned by the Application's window unless FParentWindow names another.
  Params.WndParent = Application && Application != static_cast<TComponent*>(nullptr) ? Application->Handle() : nullptr;
  if (FParentWindow) Params.WndParent = FParentWindow;
  Params.WindowClass.style = win::CS_DBLCLKS;
  // The default place and size are asked for once; a window made again keeps them.
  FUseDefaultPos = !FDefaultPlaced && !ComponentState().Contains(csDesigning) &&
                   (FPosition == poDefault || FPosition == poDefaultPosOnly);
  FUseDefaultSize = !FDefaultPlaced && !ComponentState().Contains(csDesigning) &&
                    (FPosition == poDefault || FPosition == poDefaultSizeOnly);
  if (FUseDefaultPos) Params.X = Params.Y = win::CW_USEDEFAULT;
  if (FUseDefaultSize) Params.Width = Params.Height = win::CW_USEDEFAULT;
}

namespace {
win::MONITORINFO MonitorInfoOf(win::HMONITOR m) {
  win::MONITORINFO mi;
  win::GetMonitorInfo(m, &mi);
  return mi;
}

// Example: over 0,0,1920,1080 a form of 800 by 600 gets 560,240 to 1360,840. A form larger than
// Over gets a negative offset.
win::RECT Centred(const win::RECT& Over, int Width, int Height) {
  int x = Over.left + (Over.right - Over.left - Width) / 2;
  int y = Over.top + (Over.bottom - Over.top - Height) / 2;
  return {x, y, x + Width, y + Height};
}
}  // namespace

// Where the form goes when shown: centred on a monitor, the desktop or another form.
// Except on the desktop, it is then kept inside the work area of the monitor it lands
// on (its top-left corner wins when it is larger).
void TCustomForm::ApplyPosition() {
  // At design time the designed bounds are kept.
  if (ComponentState().Contains(csDesigning)) return;
  // The monitor a screen-centred form uses: the one the user works on (the active
  // form's, else the main form's), else the primary.
  auto screenRect = [this]() {
    TCustomForm* ref = Screen ? Screen->ActiveCustomForm() : nullptr;
    // The active form is passed over when it is this form or has no window yet.
    if (!ref || ref == this || !ref->HandleAllocated()) ref = Application ? Application->MainForm() : nullptr;
    win::HMONITOR m = nullptr;
    if (ref && ref != this && ref->HandleAllocated()) m = win::MonitorFromWindow(ref->Handle(), win::MONITOR_DEFAULTTOPRIMARY);
    if (!m) {
      win::POINT origin{0, 0};
      // Without a usable reference form, the monitor holding the screen origin is used, and
      // MONITOR_DEFAULTTOPRIMARY falls back to the primary when none holds it.
      m = win::MonitorFromPoint(origin, win::MONITOR_DEFAULTTOPRIMARY);
    }
    return MonitorInfoOf(m).rcMonitor;
  };
  win::RECT r;
  switch (FPosition) {
    case poScreenCenter:
      r = Centred(screenRect(), FWidth, FHeight);
      break;
    case poDesktopCenter: {
      int x = win::GetSystemMetrics(win::SM_XVIRTUALSCREEN), y = win::GetSystemMetrics(win::SM_YVIRTUALSCREEN);
      win::RECT desktop{x, y, x + win::GetSystemMetrics(win::SM_CXVIRTUALSCREEN),
                        y + win::GetSystemMetrics(win::SM_CYVIRTUALSCREEN)};
      // Centred on the whole desktop, which may straddle monitors.
      r = Centred(desktop, FWidth, FHeight);
      // Only the left and top are kept inside the desktop; the work-area clamp below is not
      // applied.
      SetBounds(std::max<int>(r.left, desktop.left), std::max<int>(r.top, desktop.top), FWidth, FHeight);
      return;
    }
    case poMainFormCenter: case poOwnerFormCenter: {
      // The owner is used only when it is itself a form. Otherwise, or for poMainFormCenter, the
      // main form is used, and the screen when that is missing or is this form.
      TCustomForm* m = FPosition == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
      if (!m && Application) m = Application->MainForm();
      r = m && m != this ? Centred(m->BoundsRect(), FWidth, FHeight) : Centred(screenRect(), FWidth, FHeight);
      break;
    }
    default: return;
  }
  win::RECT work = MonitorInfoOf(win::MonitorFromRect(&r, win::MONITOR_DEFAULTTONEAREST)).rcWork;
  // Example: with a work area of 0..1920 and a width of 800, a form at 1500 moves back to 1120,
  // and one at -50 moves to 0.
  int x = std::max<int>(work.left, std::min<int>(r.left, work.right - FWidth));
  int y = std::max<int>(work.top, std::min<int>(r.top, work.bottom - FHeight));
  SetBounds(x, y, FWidth, FHeight);
}

void TCustomForm::CMShowingChangedForm(TMessage&) {
  if (FShowing) {
    // OnShow runs before positioning, so a size it sets is used for centring.
    DoShow();
    ApplyPosition();
    static const int cmds[] = {win::SW_SHOWNORMAL, win::SW_SHOWMINIMIZED, win::SW_SHOWMAXIMIZED};
    // Indexed by TWindowState as in SetWindowState, but a minimised form is shown with
    // SW_SHOWMINIMIZED.
    win::ShowWindow(FHandle, cmds[FWindowState]);
    if (FWindowState != wsMinimized) {
      win::SetActiveWindow(FHandle);
      // A minimised form is not activated. Otherwise focus goes to the active control, to the
      // first selectable one when none is set, or else to the form window itself.
      if (!FActiveControl) SelectFirst();
      if (FActiveControl && FActiveControl->CanFocus()) win::SetFocus(FActiveControl->Handle());
      else win::SetFocus(FHandle);
    }
  } else {
    DoHide();
    win::ShowWindow(FHandle, win::SW_HIDE);
    FActive = false;
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  // The window is raised even if it was already visible, bringing it to the front.
  if (FHandle) win::BringWindowToTop(FHandle);
}

void TCustomForm::Hide() { SetVisible(false); }

bool TCustomForm::CloseQuery() {
  bool can = true;
  // Without an OnCloseQuery handler, closing is always allowed.
  if (FOnCloseQuery) FOnCloseQuery(this, can);
  return can;
}

void TCustomForm::Close() {
  // A modal form only sets its result here; the modal loop then runs CloseModal, which asks
  // CloseQuery and OnClose.
  if (FFormState.Contains(fsModal)) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // Closing the main form ends the application whatever action OnClose chose, unless it chose
  // caNone.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    Hide();
  } else if (action == caMinimize) {
    SetWindowState(wsMinimized);
  } else {
    Release();
  }
}

// Called from the modal loop once a result is set. A refused close or caNone resets the result to
// mrNone, which keeps the loop running. caFree schedules the free but leaves the result, so
// ShowModal still returns it.
void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  switch (action) {
    case caNone: FModalResult = mrNone; break;
    case caFree: Release(); break;
    default: break;
  }
}

int TCustomForm::ShowModal() {
  // A visible, disabled, already modal or MDI child form cannot be shown modally.
  if (FVisible || !FEnabled || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
    throw EInvalidOperation("Cannot make a visible window modal");
  // Any mouse capture is ended, so a drag in another window cannot continue under the dialog.
  if (win::HWND cap = win::GetCapture()) {
    win::SendMessage(cap, win::WM_CANCELMODE, 0, 0);
    win::ReleaseCapture();
  }
  // No hint stays over the dialog, nor comes up later for a control the dialog disables.
  Application->CancelHint();
  FFormState += fsModal;
  // The window that was active before the dialog is reactivated when it closes.
  win::HWND activeWindow = win::GetActiveWindow();
  // The other forms take no input while this one is up.
  std::vector<TCustomForm*> disabled;
  for (TCustomForm* f : Screen->FForms)
    if (f != this && f->HandleAllocated() && win::IsWindowEnabled(f->FHandle)) {
      win::EnableWindow(f->FHandle, win::FALSE);
      disabled.push_back(f);
    }
  // Only forms this call disabled, and that still exist with a window, are enabled again.
  auto restore = AtScopeExit([&] {
    for (TCustomForm* f : disabled)
      if (std::find(Screen->FForms.begin(), Screen->FForms.end(), f) != Screen->FForms.end() && f->FHandle)
        win::EnableWindow(f->FHandle, win::TRUE);
    if (activeWindow && win::IsWindow(activeWindow)) win::SetActiveWindow(activeWindow);
    FFormState -= fsModal;
  });
  Show();
  // Declared after restore, so this runs first: the form is hidden before the other forms are
  // enabled and the old window is reactivated.
  auto hide = AtScopeExit([&] { Hide(); });
  win::SendMessage(FHandle, CM_ACTIVATE, 0, 0);
  FModalResult = mrNone;
  // Each pass handles one message. A result set by Close or a button is checked through
  // CloseModal, and termination forces mrCancel.
  do {
    Application->HandleMessage();
    if (Application->Terminated()) FModalResult = mrCancel;
    else if (FModalResult != mrNone) CloseModal();
  } while (FModalResult == mrNone);
  int result = FModalResult;
  // CM_DEACTIVATE is sent while the form is still shown, before the scope guards hide it.
  win::SendMessage(FHandle, CM_DEACTIVATE, 0, 0);
  return result;
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  // While loading, the checks are skipped, since the control may not yet be placed or focusable;
  // Loaded drops it later if it is not inside the form.
  if (Control && !ComponentState().Contains(csLoading)) {
    if (Control == this || GetParentForm(Control) != this || !Control->CanFocus())
      throw EInvalidOperation("Cannot focus a disabled or invisible window");
  }
  FActiveControl = Control;
  // The window focus moves only when the form is active and the control has a window; otherwise
  // the choice waits for the form to be shown or activated.
  if (Control && FActive && Control->HandleAllocated()) win::SetFocus(Control->Handle());
}

void TCustomForm::FocusControl(TWinControl* Control) {
  bool wasActive = FActive;
  // The active control again: its window may have lost the focus (re-created, or taken
  // by a window outside the form), so it is focused here.
  bool again = Control && Control == FActiveControl;
  if (again && !Control->CanFocus()) return;
  SetActiveControl(Control);
  // An active form moved the focus already; one focus attempt only, so a control
  // that refuses to let go is asked once.
  if (!Control || (wasActive && !again) || !FShowing) return;
  if (!Control->Focused()) win::SetFocus(Control->Handle());
}

void TCustomForm::DefocusControl(TControl* Control, bool Removing) {
  auto* wc = dynamic_cast<TWinControl*>(Control);
  // holds is true for the control itself and, for a windowed control, for any control inside it.
  auto holds = [&](TWinControl* c) { return c && (c == Control || (wc && wc->ContainsControl(c))); };
  // The remembered focused control is cleared only when the control is being removed.
  if (Removing && holds(FFocusedControl)) FFocusedControl = nullptr;
  if (holds(Screen->FActiveControl)) Screen->FActiveControl = nullptr;
  if (holds(FActiveControl)) {
    // The active control moves to the nearest focusable ancestor; reaching the form or the top
    // leaves none.
    TWinControl* p = Control->Parent();
    while (p && p != this && !p->CanFocus()) p = p->Parent();
    FActiveControl = p == this ? nullptr : p;
  }
}

// Returns false when a CM_EXIT or CM_ENTER handler moved the focus elsewhere, leaving the rest of
// the chain unnotified.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  // The screen follows the focus also when it comes back to the control this form had
  // focused before another form took it.
  Screen->FActiveCustomForm = this;
  Screen->FActiveControl = Control;
  if (FFocusedControl == Control) return true;
  FActive = true;
  if (Control != this) FActiveControl = Control;
  TWinControl* old = FFocusedControl;
  FFocusedControl = Control;
  // Exit from the old control up to the common parent, then enter down to the new one.
  while (old && !old->ContainsControl(Control)) {
    TWinControl* next = old->Parent();
    old->Perform(CM_EXIT, 0, 0);
    // A handler that moved the focus ends this chain here.
    if (FFocusedControl != Control) return false;
    old = next;
  }
  std::vector<TWinControl*> chain;
  // Example: when the focus moves from A in panel P to B in panel Q, both on the form, A and P get
  // CM_EXIT. The form contains B, so Q and then B get CM_ENTER, outermost first.
  for (TWinControl* c = Control; c && c != old; c = c->Parent()) chain.push_back(c);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->Perform(CM_ENTER, 0, 0);
    if (FFocusedControl != Control) return false;
  }
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<win::LPARAM>(Control));
  return true;
}

// True only for the form itself, not when one of its controls has the focus.
bool TCustomForm::Focused() const { return FActive && FFocusedControl == this; }

void TCustomForm::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  win::SetFocus(Handle());
}

void TCustomForm::SendCancelMode(TControl* Sender) {
  // Only an active form forwards the cancel to its active control.
  if (FActive && FActiveControl) FActiveControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<win::LPARAM>(Sender));
}

void TCustomForm::KeyDown(win::WORD& Key, TShiftState Shift) { TWinControl::KeyDown(Key, Shift); }

void TCustomForm::CMDialogKeyForm(TMessage& Message) {
  // GetKeyState is negative while a key is down, so these keys are handled only while Alt is not
  // pressed.
  if (win::GetKeyState(win::VK_MENU) >= 0) {
    win::WORD key = static_cast<win::WORD>(Message.WParam);
    if (key == win::VK_TAB && win::GetKeyState(win::VK_CONTROL) >= 0) {
      // Tab moves to the next control and Shift+Tab back; Ctrl+Tab is left to the children.
      SelectNext(FActiveControl, win::GetKeyState(win::VK_SHIFT) >= 0, true);
      Message.Result = 1;
      return;
    }
    if (key == win::VK_LEFT || key == win::VK_RIGHT || key == win::VK_UP || key == win::VK_DOWN) {
      // Arrows move among the active control's siblings; the key is consumed even when no next
      // control is found.
      if (FActiveControl && FActiveControl->Parent()) {
        bool forward = key == win::VK_RIGHT || key == win::VK_DOWN;
        TWinControl* p = FActiveControl->Parent();
        if (TWinControl* next = p->FindNextControl(FActiveControl, forward, false, true)) next->SetFocus();
        Message.Result = 1;
        return;
      }
    }
  }
  // Any other dialog key is offered to the child controls.
  Broadcast(Message);
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::WMSysCommand(TMessage& Message) {
  // The low four bits of a system command are used by the system, so they are masked off before
  // comparing.
  win::WPARAM cmd = Message.WParam & 0xFFF0;
  // Minimising the main form minimises the application instead.
  if (cmd == win::SC_MINIMIZE && Application && Application->MainForm() == this) {
    Application->Minimize();
    return;
  }
  DefaultHandler(Message);
}

void TCustomForm::WMActivate(TMessage& Message) {
  // The low word is the activation state; a non-zero high word means the form is minimised.
  bool active = win::LOWORD(Message.WParam) != win::WA_INACTIVE;
  if (active) Screen->FActiveCustomForm = this;
  if (active != FActive) {
    FActive = active;
    if (active) {
      if (FOnActivate) FOnActivate(this);
    } else {
      // Hints on this form are cancelled when it loses activation.
      Application->CancelHintOn(this);
      if (FOnDeactivate) FOnDeactivate(this);
    }
  }
  // Active again (another form or a message box went), the form's active control takes
  // the keys, not the form's own window.
  if (active && !win::HIWORD(Message.WParam) && FHandle && win::GetActiveWindow() == FHandle) {
    SetWindowFocus();
    return;
  }
  DefaultHandler(Message);
}

void TCustomForm::WMEnable(TMessage& Message) {
  DefaultHandler(Message);
  // Disabling took the focus away (a print, a message box); enabled again while it is
  // still the active window, the form gives it back.
  if (Message.WParam && FHandle && win::GetActiveWindow() == FHandle && !win::GetFocus()) SetWindowFocus();
}

// Focus goes to the active control only if it can take it and its window is visible and enabled;
// otherwise the form's own window takes it.
void TCustomForm::SetWindowFocus() {
  if (FActiveControl && FActiveControl->CanFocus() && FActiveControl->HandleAllocated() &&
      win::IsWindowVisible(FActiveControl->Handle()) && win::IsWindowEnabled(FActiveControl->Handle()))
    win::SetFocus(FActiveControl->Handle());
  else
    win::SetFocus(FHandle);
}

// Form-specific messages are handled here; every other message goes to TWinControl.
void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_SHOWINGCHANGED: CMShowingChangedForm(Message); return;
    case CM_DIALOGKEY: CMDialogKeyForm(Message); return;
    case CM_RELEASE: CMRelease(Message); return;
    case win::WM_CLOSE: WMClose(Message); return;
    case win::WM_SYSCOMMAND: WMSysCommand(Message); return;
    case win::WM_ACTIVATE: WMActivate(Message); return;
    case win::WM_ENABLE: WMEnable(Message); return;
    // WM_GETICON is answered with the form's icon, or the application's.
    case win::WM_GETICON: Message.Result = reinterpret_cast<win::LRESULT>(GetIconHandle()); return;
    default: TWinControl::Dispatch(Message);
  }
}
