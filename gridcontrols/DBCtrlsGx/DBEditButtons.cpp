// The buttons at the right of the data-aware edit: their layout and states, short cuts,
// drop-down menus, and the main button's side of the popup protocol.
#include <algorithm>
#include <climits>

#include "gridcontrols/DBCtrlsGx/DBEditPrivate.h"
#include "platform/controls/Messages.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/SysUtils.h"

void TCustomDBEditGx::TState::RebuildButtonControls() {
  // The handlers are set before Layout, so the button controls it builds report mouse events back
  // to this state. The layout depends on flatness and reading direction.
  FButtons.SetHandlers(TButtonDownEventGx::Bind(this, &TState::ButtonMouseDown),
                       TNotifyEvent::Bind(this, &TState::ButtonClicked),
                       TMouseMoveEvent::Bind(this, &TState::ButtonMouseMove),
                       TMouseEvent::Bind(this, &TState::ButtonMouseUp));
  FButtons.Layout(FMainButton.get(), FEditButtons.get(), FFlat, G.UseRightToLeftAlignment());
}

void TCustomDBEditGx::TState::RefreshButtonStates() {
  // Buttons are pressable only while the edit is enabled and its link is active. With the border
  // lit they take the button-face colour; otherwise they take the edit's colour.
  FButtons.SetStates(CanPressButtons(), FBorderIsActive, FBorderIsActive ? clBtnFace : G.Color());
}

void TCustomDBEditGx::TState::ButtonsChanged(TObject*) {
  // Changes that arrive before a window exists, or during destruction, are ignored.
  if (!G.HandleAllocated() || FDestroying) return;
  RebuildButtonControls();
  RefreshButtonStates();
  ApplyTextArea();
  G.Invalidate();
}

TEditButtonControlGx* TCustomDBEditGx::TState::ButtonForShortCut(win::WORD Key, TShiftState Shift) {
  // A key with no short-cut value matches nothing. The main button matches only when pressable and
  // built. Edit buttons are checked in collection order, and the first built one with the same
  // short cut wins.
  const TShortCut sc = ShortCut(Key, Shift);
  if (sc == 0) return nullptr;
  if (FMainButton->ShortCut() == sc && CanPressButtons() && FButtons.MainControl()) return FButtons.MainControl();
  for (int i = 0; i < FEditButtons->Count(); ++i)
    if (FEditButtons->Items(i)->ShortCut() == sc)
      if (TEditButtonControlGx* control = FButtons.ItemControl(i)) return control;
  return nullptr;
}

void TCustomDBEditGx::TState::ButtonMouseDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
  // Focus moves to the edit before the press is handled. The callback given to Press runs
  // OnMainButtonDown first. If nothing handled it, the main button's drop-down menu is shown, or,
  // without a menu, the main button is pressed.
  G.SetFocus();
  Handled = false;
  FButtons.Press(Sender, FEditButtons.get(), TopButton, AutoRepeat, Handled, [&] {
    if (FOnMainButtonDown) FOnMainButtonDown(&G, TopButton, AutoRepeat, Handled);
    if (Handled) return;
    if (FMainButton->DropdownMenu()) FButtons.DropMenu(FButtons.MainControl(), FMainButton->DropdownMenu());
    else PressMainButton();
  });
}

void TCustomDBEditGx::TState::PressMainButton() {
  // An up-down main button opens no popup.
  if (FMainButton->Style() == ebsUpDownGx) return;
  FPopups.PressMain([this] { G.OpenPopup(); });
}

void TCustomDBEditGx::OpenPopup() {
  // The main button stays held down while its popup is open. The recent list is closed without
  // taking its choice, so the two drop-downs are never open together.
  P->FPopups.HoldMainButton(true);
  if (P->FMRUList->DroppedDown()) P->FMRUList->ClosePopup(false);
}

void TCustomDBEditGx::ClosePopup(bool) { P->FPopups.HoldMainButton(false); }

void TCustomDBEditGx::TState::ButtonClicked(TObject* Sender) {
  // Click runs OnMainButtonClick through the callback. When it reports that the popup should
  // close, the popup is closed without taking its value.
  const bool close = FPopups.Click(Sender, FEditButtons.get(), [this](bool& Handled) {
    if (FOnMainButtonClick) FOnMainButtonClick(&G, Handled);
  });
  if (close) G.ClosePopup(false);
}

void TCustomDBEditGx::TState::ButtonMouseUp(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
  FButtons.Released(Sender, X, Y);
}
