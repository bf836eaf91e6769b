// TWinControl: window handles, children, alignment and geometry.
#include "platform/controls/WinControl.h"

#include "platform/controls/Forms.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>
#include <unordered_map>

namespace {
// A function-local static, so the map exists before its first use from any window procedure; it
// maps each live window handle to the control that owns it.
std::unordered_map<win::HWND, TWinControl*>& HandleMap() {
  static std::unordered_map<win::HWND, TWinControl*> map;
  return map;
}
// The control whose window CreateWindowEx is making right now; messages arrive for the new window
// before its handle is returned, and the first one claims this control.
TWinControl* gCreationControl = nullptr;
}  // namespace

bool DragFilterMessage(TMessage& Message);

// Finds the control for hwnd: a handle not yet in the map is bound to the control under creation,
// and a handle with neither goes straight to DefWindowProc. A drag filter sees the message first,
// then the control's FWindowProc if set, else WndProc. Exceptions go to the application's handler,
// or propagate when there is no Application.
win::LRESULT ControlWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  auto& map = HandleMap();
  auto it = map.find(hwnd);
  TWinControl* control = nullptr;
  if (it != map.end()) {
    control = it->second;
  } else if (gCreationControl) {
    control = gCreationControl;
    gCreationControl = nullptr;
    // Binding here, at the first creation message, lets the control handle WM_CREATE and friends
    // with FHandle already set; the pointer is cleared so later windows are not bound to it.
    control->FHandle = hwnd;
    map[hwnd] = control;
  }
  if (!control) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  TMessage m{msg, wParam, lParam, 0};
  try {
    // A message the drag filter takes never reaches the control; its Result is returned as is.
    if (DragFilterMessage(m)) return m.Result;
    control->FWindowProc ? control->FWindowProc(m) : control->WndProc(m);
  } catch (...) {
    if (Application) Application->HandleException(control);
    else throw;
  }
  // A window gone (destroyed by the window system too) leaves no handle behind.
  if (msg == win::WM_NCDESTROY) {
    map.erase(hwnd);
    // Only the handle the control still holds is cleared; a handle it has taken for another window
    // stays.
    if (control->FHandle == hwnd) {
      control->FHandle = nullptr;
      control->FShowing = false;
    }
  }
  return m.Result;
}

// Unknown handles, including windows of no control, give nullptr.
TWinControl* TWinControl::FindControl(win::HWND Handle) {
  auto it = HandleMap().find(Handle);
  return it == HandleMap().end() ? nullptr : it->second;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// The control leaves its parent before it dismantles its own children, so the parent stops
// referencing it first; RemoveControl erases each child, so taking the back one each time ends the
// loop.
TWinControl::~TWinControl() {
  Destroying();
  if (FParent) FParent->RemoveControl(this);
  // Children that belong to someone else stay alive but lose their parent.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    RemoveControl(c);
  }
  DestroyHandle();
}

// Creates the window on demand, parents first.
win::HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // The parent's window must exist first because CreateParams takes FParent->Handle() as the
  // parent window.
  if (FParent) FParent->HandleNeeded();
  CreateHandle();
}

void TWinControl::SetParentWindow(win::HWND Value) {
  // Only a control with no parent control uses a foreign parent window. Losing the window (null
  // Value) or having no handle destroys the handle; UpdateControlState then recreates and shows it
  // as needed.
  if (FParent || FParentWindow == Value) return;
  if (FHandle && Value) win::SetParent(FHandle, Value);
  else DestroyHandle();
  FParentWindow = Value;
  UpdateControlState();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  // Starts from empty params so nothing of a previous call survives; the caption, bounds and
  // enabled state come from the fields.
  Params = TCreateParams{};
  Params.Caption = FText;
  Params.Style = win::WS_CHILD | win::WS_CLIPSIBLINGS;
  if (FTabStop) Params.Style |= win::WS_TABSTOP;
  if (!FEnabled) Params.Style |= win::WS_DISABLED;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  Params.WndParent = FParent ? FParent->Handle() : FParentWindow;
  Params.WindowClass.style = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS;
  // DefWindowProcA is the class's default procedure: CreateWnd keeps it as FDefWndProc and
  // registers ControlWindowProc in its place.
  Params.WindowClass.lpfnWndProc = &win::DefWindowProcA;
  Params.WindowClass.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
  Params.WinClassName = ClassName();
  AddBiDiModeExStyle(Params.ExStyle);
}

// Under right-to-left alignment the sides swap: taLeftJustify gets WS_EX_RIGHT, taRightJustify
// gets WS_EX_LEFT, and a centered control gets neither.
void TWinControl::AddBiDiModeExStyle(win::DWORD& ExStyle) const {
  if (UseRightToLeftReading()) ExStyle |= win::WS_EX_RTLREADING;
  if (UseRightToLeftScrollBar()) ExStyle |= win::WS_EX_LEFTSCROLLBAR;
  if (UseRightToLeftAlignment()) {
    if (GetControlsAlignment() == taLeftJustify)
      ExStyle |= win::WS_EX_RIGHT;
    else if (GetControlsAlignment() == taRightJustify)
      ExStyle |= win::WS_EX_LEFT;
  }
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  // Set just around the call and reset right after it, even when creation fails, so no later
  // window is bound to this control.
  gCreationControl = this;
  win::HWND h = win::CreateWindowEx(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                                    Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                                    Params.WndParent, nullptr, nullptr, Params.Param);
  gCreationControl = nullptr;
  if (!h) throw EOutOfResources("Error creating window");
  // When ControlWindowProc already bound the window during creation, this leaves it; otherwise the
  // control binds the handle here.
  if (!FHandle) {
    FHandle = h;
    HandleMap()[h] = this;
  }
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // A popup is a top-level window owned by its parent's window, not a clipped child.
  FPopupWindow = (params.Style & win::WS_POPUP) != 0;
  if (FPopupWindow) params.Style &= ~win::WS_CHILD;
  // A child window needs a parent; without one the creation fails with the control's name rather
  // than a window system error.
  if ((params.Style & win::WS_CHILD) && !params.WndParent)
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  FDefWndProc = params.WindowClass.lpfnWndProc;
  win::WNDCLASSA existing;
  // The class is registered only when its name is unknown, so every later control of that class
  // name shares the first registration's class settings.
  if (!win::GetClassInfo(nullptr, params.WinClassName.c_str(), &existing)) {
    win::WNDCLASSA wc = params.WindowClass;
    wc.lpfnWndProc = &ControlWindowProc;
    wc.lpszClassName = params.WinClassName.c_str();
    win::RegisterClass(&wc);
  }
  CreateWindowHandle(params);
  // The window's frame, scroll bars or edges leave a smaller client area than the bounds
  // the children were aligned in before the window existed.
  win::RECT client = ClientRect();
  // Example: a 100x50 control whose border leaves a 96x46 client area realigns its children in the
  // smaller area.
  if (client.right != FWidth || client.bottom != FHeight) Realign();
  // Children that want to be seen get their windows too.
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->HandleNeeded();
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
}

// csDestroyingHandle is set while DestroyWindow runs so message handlers can tell the window is
// going; erasing the map entry here covers a window whose WM_NCDESTROY did not remove it.
void TWinControl::DestroyWindowHandle() {
  win::HWND h = FHandle;
  if (!h) return;
  FControlState += csDestroyingHandle;
  win::DestroyWindow(h);
  HandleMap().erase(h);
  FHandle = nullptr;
  FControlState -= csDestroyingHandle;
}

void TWinControl::DestroyWnd() { DestroyWindowHandle(); }

// Children's windows go first, depth first, so no child window outlives its parent's.
void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
  FShowing = false;
}

// The focused control is remembered only when it is this control or inside it. FRecreating is true
// only during DestroyHandle, reset by the guard even if that throws; UpdateControlState builds the
// windows again, and the focus returns only to a visible, enabled window.
void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  // The focus, when it is in this control or one inside it, goes back to the new window.
  TWinControl* focused = FindControl(win::GetFocus());
  if (focused && focused != this && !ContainsControl(focused)) focused = nullptr;
  FRecreating = true;
  {
    auto guard = AtScopeExit([&] { FRecreating = false; });
    DestroyHandle();
  }
  UpdateControlState();
  if (focused && focused->HandleAllocated() && win::IsWindowVisible(focused->FHandle) &&
      win::IsWindowEnabled(focused->FHandle))
    win::SetFocus(focused->FHandle);
}

void TWinControl::CMRecreateWnd(TMessage&) { RecreateWnd(); }

bool TWinControl::Showing() const { return FShowing; }

// Shows or hides the window to match Visible; children are shown before their parent,
// and their windows hide with it.
void TWinControl::UpdateShowing() {
  // A control being destroyed is treated as hidden even when Visible.
  bool show = FVisible && !ComponentState().Contains(csDestroying);
  if (show) {
    if (!FHandle) CreateHandle();
    // Iterates over a copy, since showing a child can change the control list.
    for (TControl* c : std::vector<TControl*>(FControls))
      if (auto* w = dynamic_cast<TWinControl*>(c)) w->UpdateShowing();
  }
  if (FHandle && FShowing != show) {
    // FShowing changes before CM_SHOWINGCHANGED so its handler sees the new state; if the handler
    // throws, the guard restores the old value.
    FShowing = show;
    auto undo = AtScopeFailure([this, show] { FShowing = !show; });
    Perform(CM_SHOWINGCHANGED, 0, 0);
  }
}

// Updates the window's visibility when its parents are showing (a hidden parent
// shows its children when it is shown itself).
void TWinControl::UpdateControlState() {
  // Walks up the parents: a hidden ancestor stops everything, except that a control still showing
  // while not Visible goes on to be hidden. Only a chain that ends in a form or a foreign parent
  // window gets its windows shown.
  const TWinControl* top = this;
  while (top->FParent) {
    top = top->FParent;
    if (!top->Showing()) {
      if (FShowing && !FVisible) break;
      return;
    }
  }
  if (dynamic_cast<const TCustomForm*>(top) || top->FParentWindow) UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&) {
  // Only visibility changes: size, position, z-order and activation stay.
  win::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                    win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE |
                        (FShowing ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW));
  // A window that appears paints itself whole.
  if (FShowing) win::InvalidateRect(FHandle, nullptr, win::TRUE);
}

void TWinControl::CMVisibleChangedWin(TMessage& Message) {
  // A hidden control must not keep the focus of its form, so the form's active control inside it
  // is defocused first.
  if (!FVisible && FParent) {
    // A hidden control gives the focus up.
    TCustomForm* f = GetParentForm(this);
    if (f && f->ActiveControl() && ContainsControl(f->ActiveControl())) f->DefocusControl(this, false);
  }
  UpdateControlState();
  TControl::CMVisibleChanged(Message);
}

void TWinControl::InsertControl(TControl* AControl) {
  // Appended last, so the newest control is the topmost one for ControlAtPos, which scans in
  // reverse.
  AControl->FParent = this;
  FControls.push_back(AControl);
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) FTabList.push_back(w);
  AControl->FAnchorOriginW = -1;
  {
    // The parent's client size now is the origin that anchored moves are measured from.
    win::RECT r = ClientRect();
    AControl->FAnchorOriginW = r.right;
    AControl->FAnchorOriginH = r.bottom;
  }
  // Each property the child takes from its parent is pushed to it as it arrives.
  if (AControl->FParentFont) AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
  if (AControl->FParentColor) AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  if (AControl->FParentShowHint) AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  if (AControl->FParentBiDiMode) AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
  if (AControl->FParentCtl3D && AControl->FCtl3D != FCtl3D) AControl->FCtl3D = FCtl3D;
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    // The child's window is made only when this control has a window and the child is visible.
    if (FHandle && w->Visible()) w->HandleNeeded();
    if (w->FHandle && FHandle) win::SetParent(w->FHandle, FHandle);
    w->UpdateControlState();
  } else {
    AControl->Invalidate();
  }
  // Aligns with the new control ahead of equal neighbours, then reports the insertion (LParam 1)
  // with the control in WParam.
  AlignControl(AControl);
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<win::WPARAM>(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  // A control that is not a child is ignored.
  if (it == FControls.end()) return;
  TCustomForm* f = GetParentForm(this);
  // The form's focus leaves the control, unless the form itself is being destroyed.
  if (f && !f->ComponentState().Contains(csDestroying)) f->DefocusControl(AControl, true);
  // Invalidated while still a child, so the area it covered is repainted.
  AControl->Invalidate();
  if (GetCaptureControl() == AControl) SetCaptureControl(nullptr);
  if (FMouseControl == AControl) FMouseControl = nullptr;
  FControls.erase(it);
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
    if (!ComponentState().Contains(csDestroying)) w->DestroyHandle();
    else if (w->FHandle) w->DestroyHandle();
  }
  AControl->FParent = nullptr;
  // Only while this control lives do the remaining children fill the space.
  if (!ComponentState().Contains(csDestroying)) Realign();
}

bool TWinControl::ContainsControl(TControl* Control) const {
  while (Control && Control != this) Control = Control->Parent();
  return Control != nullptr;
}

// Checks the topmost children first; a control inside its bounds also has to answer CM_HITTEST
// with nonzero, given the point relative to its top-left corner (a point x 25 over a control at
// left 10 passes 15).
TControl* TWinControl::ControlAtPos(win::POINT Pos, bool AllowDisabled, bool AllowWinControls) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
    if (windowed && !AllowWinControls) continue;
    if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) continue;
    win::RECT r = c->BoundsRect();
    if (Pos.x >= r.left && Pos.x < r.right && Pos.y >= r.top && Pos.y < r.bottom) {
      if (c->Perform(CM_HITTEST, 0, win::MAKELPARAM(static_cast<win::WORD>(Pos.x - r.left), static_cast<win::WORD>(Pos.y - r.top))) != 0)
        return c;
    }
  }
  return nullptr;
}

win::RECT TWinControl::ClientRect() const {
  // Before the window exists the whole bounds count as client area.
  win::RECT r{0, 0, FWidth, FHeight};
  if (FHandle) win::GetClientRect(FHandle, &r);
  return r;
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Auto size can change the size first; negative sizes clamp to zero, and unchanged bounds do
  // nothing.
  ApplyAutoSize(AWidth, AHeight);
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool sized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FHandle) win::SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  // A control first placed without an anchor origin takes its parent's client size now.
  if (FParent && FAnchorOriginW < 0) {
    win::RECT r = FParent->ClientRect();
    FAnchorOriginW = r.right;
    FAnchorOriginH = r.bottom;
  }
  RequestAlign();
  // Children realign and Resize runs only on a size change; Resize waits while loading.
  if (sized) {
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
  }
}

// Reads the window's bounds back after the window system moved or sized it.
void TWinControl::UpdateBounds() {
  if (!FHandle) return;
  win::RECT r;
  win::GetWindowRect(FHandle, &r);
  win::HWND parent = win::GetParent(FHandle);
  // A child window's screen rectangle becomes parent client coordinates: screen
  // (110,220)-(210,250) under a client origin at (100,200) gives (10,20)-(110,50).
  if (parent && (win::GetWindowLong(FHandle, win::GWL_STYLE) & win::WS_CHILD)) {
    win::POINT p{r.left, r.top};
    win::ScreenToClient(parent, &p);
    r = {p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
  }
  bool sized = r.right - r.left != FWidth || r.bottom - r.top != FHeight;
  FLeft = r.left;
  FTop = r.top;
  FWidth = r.right - r.left;
  FHeight = r.bottom - r.top;
  if (sized) {
    RequestAlign();
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
  }
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
  UpdateBounds();
  DefaultHandler(Message);
}

void TWinControl::WMSize(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMMove(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::DisableAlign() { ++FAlignLevel; }

// The count nests; the outermost EnableAlign runs the one realignment that was asked for
// meanwhile.
void TWinControl::EnableAlign() {
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::RequestAlign() { TControl::RequestAlign(); }

void TWinControl::AlignControl(TControl* AControl) {
  // Aligning is deferred while disabled, loading or destroying; csAlignmentNeeded records it for
  // later.
  if (FAlignLevel > 0 || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) {
    FControlState += csAlignmentNeeded;
    return;
  }
  FControlState -= csAlignmentNeeded;
  win::RECT r = ClientRect();
  AdjustClientRect(r);
  // While children are placed, align requests that reach this control are only flagged, and
  // clearing the flag afterwards drops them, so the pass does not run again.
  ++FAlignLevel;
  {
    auto guard = AtScopeExit([&] { --FAlignLevel; });
    AlignControls(AControl, r);
  }
  FControlState -= csAlignmentNeeded;
}

// Visible children with a real alignment (not alNone, alCustom or popup) are boxed in list order
// and arranged within Rect, which ends up holding the remaining area.
void TWinControl::AlignControls(TControl* AControl, win::RECT& Rect) {
  std::vector<TAlignBox> boxes;
  std::vector<TControl*> owners;
  auto popup = [](TControl* c) {
    auto* w = dynamic_cast<TWinControl*>(c);
    return w && w->FPopupWindow;
  };
  for (TControl* c : FControls) {
    if (!c->Visible() || c->FAlign == alNone || c->FAlign == alCustom || popup(c)) continue;
    TAlignBox b{c->FAlign, c->FLeft, c->FTop, c->FWidth, c->FHeight, c->FCreationOrder};
    // The control being moved takes its new place ahead of equal neighbours.
    if (c == AControl) b.Order = -1;
    boxes.push_back(b);
    owners.push_back(c);
  }
  std::vector<TAlignBox*> ptrs;
  for (auto& b : boxes) ptrs.push_back(&b);
  int l = Rect.left, t = Rect.top, r = Rect.right, bt = Rect.bottom;
  ArrangeAlignedBoxes(ptrs, l, t, r, bt);
  for (size_t i = 0; i < owners.size(); ++i)
    owners[i]->SetBounds(boxes[i].Left, boxes[i].Top, boxes[i].Width, boxes[i].Height);
  // Anchored controls keep their distances to the anchored edges.
  win::RECT cr = ClientRect();
  // Children with alNone follow the client size change: anchored to both sides they stretch, to
  // one they move, to neither they move half way. Growing 800 to 900 wide adds 100 to the width of
  // a left+right control, or 50 to the left of an unanchored one.
  for (TControl* c : FControls) {
    if (c->FAlign != alNone || c->FAnchorOriginW < 0 || popup(c)) continue;
    int dw = cr.right - c->FAnchorOriginW, dh = cr.bottom - c->FAnchorOriginH;
    // The origin is updated before SetBounds as well, so a realignment that SetBounds triggers
    // finds no difference to apply twice.
    c->FAnchorOriginW = cr.right;
    c->FAnchorOriginH = cr.bottom;
    if (dw == 0 && dh == 0) continue;
    int x = c->FLeft, y = c->FTop, w = c->FWidth, h = c->FHeight;
    if (c->FAnchors.Contains(akRight)) {
      if (c->FAnchors.Contains(akLeft)) w += dw; else x += dw;
    } else if (!c->FAnchors.Contains(akLeft)) {
      x += dw / 2;
    }
    if (c->FAnchors.Contains(akBottom)) {
      if (c->FAnchors.Contains(akTop)) h += dh; else y += dh;
    } else if (!c->FAnchors.Contains(akTop)) {
      y += dh / 2;
    }
    c->SetBounds(x, y, w, h);
    c->FAnchorOriginW = cr.right;
    c->FAnchorOriginH = cr.bottom;
  }
  Rect = {l, t, r, bt};
}

void TWinControl::ScaleControls(int M, int D) {
  for (TControl* c : FControls) c->ChangeScale(M, D);
}

void TWinControl::ChangeScale(int M, int D) {
  // Alignment waits until all children and this control are scaled, then runs once; the guard
  // re-enables it even if scaling throws.
  DisableAlign();
  auto guard = AtScopeExit([&] { EnableAlign(); });
  ScaleControls(M, D);
  TControl::ChangeScale(M, D);
}

void TWinControl::SetText(const std::string& Value) {
  // Setting the same text sends no CM_TEXTCHANGED.
  if (FText == Value) return;
  FText = Value;
  if (FHandle) win::SetWindowText(FHandle, Value.c_str());
  Perform(CM_TEXTCHANGED, 0, 0);
}

std::string TWinControl::GetText() const { return FText; }

void TWinControl::Invalidate() {
  // The background is erased unless the control paints all of itself (csOpaque).
  if (FHandle) win::InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
  if (FHandle) win::UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

// The first child that sets a nonzero Result ends the broadcast; the copy keeps iteration valid if
// the list changes.
void TWinControl::Broadcast(TMessage& Message) {
  for (TControl* c : std::vector<TControl*>(FControls)) {
    c->WindowProc()(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(win::UINT Msg) {
  TMessage m{Msg, 0, 0, 0};
  for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(Msg, 0, 0);
  (void)m;
}

void TWinControl::CMFontChangedWin(TMessage& Message) {
  TControl::CMFontChanged(Message);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChangedWin(TMessage& Message) {
  TControl::CMColorChanged(Message);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMEnabledChangedWin(TMessage& Message) {
  // A disabled control gives up its form's focus before its window is disabled.
  if (!FEnabled && FParent) {
    TCustomForm* f = GetParentForm(this);
    if (f && f->ActiveControl() && ContainsControl(f->ActiveControl())) f->DefocusControl(this, false);
  }
  if (FHandle) win::EnableWindow(FHandle, FEnabled ? win::TRUE : win::FALSE);
  TControl::CMEnabledChanged(Message);
}

void TWinControl::CMSysColorChange(TMessage&) { NotifyControls(CM_SYSCOLORCHANGE); }

void TWinControl::CMCancelMode(TMessage& Message) {
  // The capturing control inside this one cancels its mode, unless it is the control passed in
  // LParam.
  if (GetCaptureControl() && ContainsControl(GetCaptureControl()) &&
      GetCaptureControl() != reinterpret_cast<TControl*>(Message.LParam))
    GetCaptureControl()->Perform(win::WM_CANCELMODE, 0, 0);
}
