// The data-aware edit's messages: keys, focus, the in-place mode with its holder, and the
// mouse kept away from the buttons and the image.
#include "gridcontrols/DBCtrlsGx/DBEditPrivate.h"

#include "gridcontrols/ToolCtrlsGx/SpecRow.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Messages.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>

void TCustomDBEditGx::WndProc(TMessage& Message) {
  // FMessageDepth counts nested WndProc calls, so the typed-change check after the block runs only
  // when the outermost message returns. In place, the holder previews every message, and a
  // non-zero Result ends the handling.
  ++P->FMessageDepth;
  {
    auto depth = AtScopeExit([this] { --P->FMessageDepth; });
    if (P->FInPlace && P->FHolderInterface) {
      P->FHolderInterface->PreviewEditorMessage(this, Message);
      if (Message.Result != 0) return;
      if (Message.Msg == win::WM_SETFOCUS) {
        TCustomForm* form = GetParentForm(this);
        // The form is told that the holder is the focused control. If it refuses, the edit drops
        // the focus message. FInPlaceFocusing makes Dispatch run only the default handler and
        // create the caret, so the base class's focus handling is skipped.
        if (form && !form->SetFocusedControl(P->FInplaceEditHolder)) return;
        // The form keeps the holder as its active control: only the edit's own handling.
        P->FInPlaceFocusing = true;
        auto reset = AtScopeExit([this] { P->FInPlaceFocusing = false; });
        Dispatch(Message);
        return;
      }
      // Both the holder's last click and this one are compared in screen coordinates and by
      // message time. A click close enough turns into a double click, so a double click that
      // starts on the holder and ends on the editor counts as one.
      if (Message.Msg == win::WM_LBUTTONDOWN) {
        win::POINT last{0, 0};
        int time = 0;
        P->FHolderInterface->GetLastMouseDown(last, time);
        win::POINT p = ClientToScreen({win::GET_X_LPARAM(Message.LParam), win::GET_Y_LPARAM(Message.LParam)});
        if (WithinDoubleClick(last, p, static_cast<int>(win::GetMessageTime()) - time))
          Message.Msg = win::WM_LBUTTONDBLCLK;
      }
    }
    // The recent-texts helper may consume the message; otherwise the base edit handles it.
    if (!P->FRecent.Route(P->FMRUList.get(), Message)) TCustomMaskEdit::WndProc(Message);
  }
  // A change the user made is acted on once the message that made it is done.
  if (P->FMessageDepth == 0 && P->FTypedChange && !P->FDestroying) {
    P->FTypedChange = false;
    P->UserTextChanged();
  }
}

void TCustomDBEditGx::Dispatch(TMessage& Message) {
  using namespace win;
  const UINT msg = Message.Msg;
  // Mouse-button messages over the buttons or the image skip the edit's handling, unless the mouse
  // is captured. TWinControl still raises the control's mouse events, but no text is selected.
  if (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK && !MouseCapture() &&
      P->PointInArea({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)})) {
    // Over the buttons or the image: the control's mouse events, but no text selection.
    TWinControl::Dispatch(Message);
    return;
  }
  switch (msg) {
    case WM_SIZE:
      // After a resize, the buttons are laid out again and the text area is reapplied.
      TCustomMaskEdit::Dispatch(Message);
      P->RebuildButtonControls();
      P->ApplyTextArea();
      return;
    case WM_SETFOCUS:
      if (P->FInPlaceFocusing) {
        DefaultHandler(Message);
        if (FHandle) {
          // The caret is created one pixel wide and one line tall, because the base class's focus
          // handling, which would normally make it, is skipped here.
          CreateCaret(FHandle, nullptr, 1, LineHeight());
          ShowCaret(FHandle);
          UpdateCaret();
        }
      } else {
        TCustomMaskEdit::Dispatch(Message);
      }
      P->BorderActive();
      Invalidate();
      return;
    case WM_KILLFOCUS:
      // Losing focus closes the recent list without taking a choice, unless focus moves to a
      // window the list holds. Any mouse capture held by a child control is then cancelled.
      if (P->FMRUList->DroppedDown() && !P->FRecent.Holds(reinterpret_cast<HWND>(Message.WParam)))
        P->FMRUList->ClosePopup(false);
      TCustomMaskEdit::Dispatch(Message);
      P->BorderActive();
      Invalidate();
      P->CancelChildCapture();
      return;
    case WM_PAINT: PaintOwnWindow(Message, [this](HDC dc) { PaintWindow(dc); }); return;
    case WM_NCPAINT:
      // A flat, single-bordered 3-D edit draws its own frame, lit while active, instead of the
      // default frame.
      if (Ctl3D() && BorderStyle() == bsSingle && P->FFlat) {
        P->DrawFlatFrame(P->FBorderIsActive);
        return;
      }
      TCustomMaskEdit::Dispatch(Message);
      return;
    case WM_SETCURSOR: {
      POINT p{};
      GetCursorPos(&p);
      // Over the buttons or the image the cursor is an arrow. Result 1 keeps the edit's I-beam
      // from replacing it.
      if (P->PointInArea(ScreenToClient(p))) {
        win::SetCursor(LoadCursor(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
        Message.Result = 1;
        return;
      }
      TCustomMaskEdit::Dispatch(Message);
      return;
    }
    case WM_GETDLGCODE:
      // Example: with WantTabs off, a holder that wants Tab still gives the edit DLGC_WANTTAB, so
      // Tab reaches KeyDown, where the holder sees it first.
      Message.Result = DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
      if (P->FWantTabs) Message.Result |= DLGC_WANTTAB;
      if (P->FWantReturns) Message.Result |= DLGC_WANTALLKEYS;
      if (P->FInPlace && P->FInplaceEditHolder && (P->FInplaceEditHolder->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB))
        Message.Result |= DLGC_WANTTAB;
      return;
    case WM_CHAR: {
      // The typed character is kept as UTF-8 in FPendingCharText while the base class handles
      // WM_CHAR. It is cleared afterwards, even on an exception.
      std::string pending;
      Utf8Append(pending, static_cast<TKeyChar>(Message.WParam));
      P->FPendingCharText = pending;
      auto clear = AtScopeExit([this] { P->FPendingCharText.clear(); });
      TCustomMaskEdit::Dispatch(Message);
      return;
    }
    case WM_CUT:
    case WM_PASTE:
    case WM_UNDO:
      // Cut, paste and undo start editing first, unless ReadOnly is set, so the dataset is in edit
      // mode before the text changes.
      if (!P->FReadOnlyProp) P->FFieldLink->StartEdit();
      TCustomMaskEdit::Dispatch(Message);
      return;
    case WM_IMAGELAYOUT_GX:
      // An image-layout change recreates the window, but only if one exists.
      if (HandleAllocated()) RecreateWnd();
      return;
    case CM_CANCELMODE: {
      // A cancel-mode from outside the edit, its child controls and the recent list's windows
      // closes the drop-down without taking a choice. Captures held by child controls are
      // cancelled in every case.
      TCustomMaskEdit::Dispatch(Message);
      P->CancelChildCapture();
      auto* sender = reinterpret_cast<TControl*>(Message.LParam);
      bool inside = sender == this || (sender && ContainsControl(sender)) || P->FRecent.Holds(sender);
      if (!inside && P->FMRUList->DroppedDown()) P->FMRUList->ClosePopup(false);
      return;
    }
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
      TCustomMaskEdit::Dispatch(Message);
      P->RefreshButtonStates();
      return;
    case CM_FONTCHANGED:
      TCustomMaskEdit::Dispatch(Message);
      // The height is refit to the new font, except while loading in the designer; the text area
      // is always reapplied.
      if (FControlStyle.Contains(csFixedHeight) &&
          !(ComponentState().Contains(csDesigning) && ComponentState().Contains(csLoading)))
        P->FitHeightToFont();
      P->ApplyTextArea();
      return;
    case CM_CTL3DCHANGED:
      // The border's look and the height that goes with it need a new window.
      TCustomMaskEdit::Dispatch(Message);
      if (HandleAllocated()) RecreateWnd();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TCustomMaskEdit::Dispatch(Message);
      // The hover state feeds the flat border's lit state.
      P->FMouseOver = msg == CM_MOUSEENTER;
      P->BorderActive();
      return;
    case CM_SHOWINGCHANGED:
      // In place the showing change is ignored, because Visible and SetVisible then manage only
      // the window.
      if (P->FInPlace) return;
      TCustomMaskEdit::Dispatch(Message);
      return;
    case CM_ENTER:
      // The edit is marked focused before the base class's enter handling runs.
      P->MarkFocused(true);
      TCustomMaskEdit::Dispatch(Message);
      return;
    case CM_EXIT: {
      // A masked edit validates before leaving. UpdateRecord then writes the edit to the field. If
      // it throws, the text is selected, focus returns, and the exception propagates;
      // MarkFocused(false) is then skipped, so the edit stays marked focused.
      if (IsMasked() && !ComponentState().Contains(csDesigning)) {
        ValidateEdit();
        P->ClampMaskCaret();
      }
      DoExit();
      {
        // An update that fails selects the text and keeps the focus here.
        bool updated = false;
        auto keep = AtScopeExit([&] {
          if (updated) return;
          SelectAll();
          SetFocus();
        });
        P->FFieldLink->UpdateRecord();
        updated = true;
      }
      P->MarkFocused(false);
      P->ClampMaskCaret();
      return;
    }
    case CM_WANTSPECIALKEY:
      // Return and Escape are claimed while the recent list has a choice. Escape is also claimed
      // while the text is modified, so KeyPress can reset it.
      if ((Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) && P->FRecent.HasChoice(P->FMRUList.get())) {
        Message.Result = 1;
        return;
      }
      TCustomMaskEdit::Dispatch(Message);
      if (Message.WParam == VK_ESCAPE && Modified()) Message.Result = 1;
      return;
    case CM_SYSCOLORCHANGE:
      TCustomMaskEdit::Dispatch(Message);
      ResetButtonBitmapCache();
      return;
    // Answers a request for the control's data link with the field link.
    case CM_GETDATALINK: Message.Result = reinterpret_cast<LRESULT>(P->FFieldLink.get()); return;
    case CM_RECREATEWND: {
      // Focus is read before the base recreates the window. A focused edit then has its border lit
      // again.
      bool hadFocus = Focused();
      TCustomMaskEdit::Dispatch(Message);
      if (hadFocus) P->BorderActive();
      return;
    }
    case CN_COMMAND:
      // EN_CHANGE counts as typing only when StoreText or StoreEditText did not cause it.
      if (HIWORD(static_cast<DWORD>(Message.WParam)) == EN_CHANGE && !P->FStoringText) P->FTypedChange = true;
      TCustomMaskEdit::Dispatch(Message);
      return;
    default: TCustomMaskEdit::Dispatch(Message);
  }
}

void TCustomDBEditGx::DefaultHandler(TMessage& Message) {
  if (Message.Msg == win::WM_CHAR) {
    win::WPARAM c = Message.WParam;
    // Return (13) and Tab (9) become character 0 unless wanted, and line feed (10) always does,
    // before the default handler inserts anything.
    if ((c == 13 && !P->FWantReturns) || (c == 9 && !P->FWantTabs) || c == 10) Message.WParam = 0;
  }
  TCustomMaskEdit::DefaultHandler(Message);
}

void TCustomDBEditGx::TState::ClampMaskCaret() {
  // Moves an empty selection in a masked edit back two places, never below 0. Example: a caret at
  // 5 moves to 3, and one at 1 moves to 0.
  if (G.IsMasked() && G.HandleAllocated() && G.SelLength() == 0) G.SetSelStart(std::max(G.SelStart() - 2, 0));
}

void TCustomDBEditGx::TState::CancelChildCapture() {
  TControl* capture = GetCaptureControl();
  // Cancels a mouse capture held by a child control, never one held by the edit itself.
  if (capture && capture != &G && G.ContainsControl(capture)) capture->Perform(win::WM_CANCELMODE, 0, 0);
}

// Keys.

void TCustomDBEditGx::KeyDown(win::WORD& Key, TShiftState Shift) {
  // In place, the holder sees the key first and can end the handling by zeroing it; the base class
  // can do the same next.
  if (P->FInPlace && P->FHolderInterface) {
    P->FHolderInterface->EditorKeyDown(this, Key, Shift);
    if (Key == 0) return;
  }
  TCustomMaskEdit::KeyDown(Key, Shift);
  if (Key == 0) return;
  P->RunKeyDown(Key, Shift);
}

void TCustomDBEditGx::TState::RunKeyDown(win::WORD& Key, TShiftState Shift) {
  // A matching button short cut presses that button and consumes the key. Ctrl+A with no other
  // modifier selects all. Delete and Shift+Insert start editing unless ReadOnly is set.
  if (TEditButtonControlGx* control = ButtonForShortCut(Key, Shift)) {
    TEditButtonStripGx::PressByKey(control);
    Key = 0;
    return;
  }
  if (Key == 'A' && Shift == TShiftState{ssCtrl}) {
    G.SelectAll();
    return;
  }
  if ((Key == win::VK_DELETE || (Key == win::VK_INSERT && Shift.Contains(ssShift))) && !FReadOnlyProp)
    FFieldLink->StartEdit();
}

void TCustomDBEditGx::KeyPress(TKeyChar& Key) {
  if (P->FInPlace && P->FHolderInterface) {
    P->FHolderInterface->EditorKeyPress(this, Key);
    if (Key == 0) return;
  }
  TCustomMaskEdit::KeyPress(Key);
  if (Key == 0) return;
  // Every character from the space up is printable, not only the first 256 codes.
  bool printable = Key >= 32 && Key != 127;
  // A printable character the field rejects beeps and is discarded.
  if (printable && !P->AcceptsChar(Key)) {
    win::MessageBeep(0);
    Key = 0;
    return;
  }
  // Backspace (8), Ctrl+V (22), Ctrl+X (24) and printable characters start editing, unless
  // ReadOnly is set. Escape (27) resets the link, selects all and is consumed.
  if ((Key == 8 || Key == 22 || Key == 24 || printable) && !P->FReadOnlyProp) P->FFieldLink->StartEdit();
  if (Key == 27) {
    Reset();
    Key = 0;
  }
}

void TCustomDBEditGx::KeyUp(win::WORD& Key, TShiftState Shift) {
  if (P->FInPlace && P->FHolderInterface) {
    P->FHolderInterface->EditorKeyUp(this, Key, Shift);
    if (Key == 0) return;
  }
  TCustomMaskEdit::KeyUp(Key, Shift);
}

// Focus.

void TCustomDBEditGx::TState::MarkFocused(bool Value) {
  // Only a real change acts. Text that is not left-aligned and not masked is repainted, and the
  // link is reset on each change of focus.
  if (Value == FHasFocus) return;
  FHasFocus = Value;
  if (FAlignment != taLeftJustify && !G.IsMasked()) G.Invalidate();
  FFieldLink->ResetLink();
}

void TCustomDBEditGx::SetFocus() {
  // A visible in-place window takes the focus directly. The WM_SETFOCUS path in WndProc then tells
  // the form about the holder.
  if (P->FInPlace && HandleAllocated() && win::IsWindowVisible(FHandle)) {
    win::SetFocus(FHandle);
    return;
  }
  TCustomMaskEdit::SetFocus();
}

// In-place mode.

void TCustomDBEditGx::SetInplaceEditHolder(TWinControl* Value) {
  if (Value == P->FInplaceEditHolder) return;
  IInplaceEditHolderGx* holder = nullptr;
  if (Value) {
    // Refused before anything changes: the edit keeps its holder and state.
    holder = dynamic_cast<IInplaceEditHolderGx*>(Value);
    // Example: a Value that does not implement IInplaceEditHolderGx throws here, before the old
    // holder is detached.
    if (!holder) throw Exception("InplaceEditHolder have to support IInplaceEditHolderGx interface");
  }
  // Free notification moves from the old holder to the new one. Read-only is recomputed, because a
  // holder can veto editing.
  if (P->FInplaceEditHolder) P->FInplaceEditHolder->RemoveFreeNotification(this);
  P->FInplaceEditHolder = Value;
  P->FHolderInterface = holder;
  P->FInPlace = Value != nullptr;
  if (Value) Value->FreeNotification(this);
  P->UpdateReadOnlyState();
}

void TCustomDBEditGx::PlaceAt(const win::RECT& Rect) {
  if (P->FInPlace) P->ShowInPlaceAt(Rect);
  else SetBoundsRect(Rect);
}

bool TCustomDBEditGx::Visible() const {
  if (P->FInPlace) return FHandle && win::IsWindowVisible(FHandle);
  return TCustomMaskEdit::Visible();
}

void TCustomDBEditGx::SetVisible(bool Value) {
  if (P->FInPlace && !Value) P->HideInPlace();
  else TCustomMaskEdit::SetVisible(Value);
}

void TCustomDBEditGx::TState::ShowInPlaceAt(const win::RECT& Rect) {
  // An empty or inverted rectangle hides the editor. Example: left 10 and right 10 gives no width.
  if (Rect.right <= Rect.left || Rect.bottom <= Rect.top) {
    HideInPlace();
    return;
  }
  G.HandleNeeded();
  G.Invalidate();
  // The holder is sent as the cancel-mode sender, so an open recent list closes unless the holder
  // counts as inside the edit.
  G.Perform(CM_CANCELMODE, 0, reinterpret_cast<win::LPARAM>(static_cast<TControl*>(FInplaceEditHolder)));
  // Shown without a redraw, so the edit is invalidated before and after. Focus moves to the editor
  // only if the holder has it.
  win::SetWindowPos(G.FHandle, nullptr, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top,
                    win::SWP_SHOWWINDOW | win::SWP_NOREDRAW);
  G.Invalidate();
  if (FInplaceEditHolder && FInplaceEditHolder->Focused()) win::SetFocus(G.FHandle);
}

void TCustomDBEditGx::TState::HideInPlace() {
  // An editor that is already hidden does nothing. If the editor had the focus, the holder gets it
  // back, provided its window exists.
  if (!G.FHandle || !win::IsWindowVisible(G.FHandle)) return;
  bool hadFocus = win::GetFocus() == G.FHandle;
  G.Invalidate();
  win::SetWindowPos(G.FHandle, nullptr, 0, 0, 0, 0, win::SWP_HIDEWINDOW | win::SWP_NOREDRAW | win::SWP_NOZORDER);
  if (hadFocus && FInplaceEditHolder && FInplaceEditHolder->HandleAllocated())
    win::SetFocus(FInplaceEditHolder->Handle());
}
