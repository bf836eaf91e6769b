// TDBGridInplaceEdit: the strip of edit buttons, the formatting rectangle beside it, and
// what presses and clicks of the buttons do.
#include "grid/DBGridGx/InplaceEditPrivate.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "grid/DBGridGx/GridControl.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "platform/controls/Menus.h"
#include "platform/desktop/Windows.h"
#include "platform/graphics/Gdi.h"

namespace {

// Ellipsis and up/down styles get their own button look. Every other style, including pick list,
// calendar and lookup, shows the drop-down arrow.
TEditButtonStyleGx MainButtonStyle(TInplaceEditStyleGx Style) {
  switch (Style) {
    case iesEllipsisGx: return ebsEllipsisGx;
    case iesUpDownGx: return ebsUpDownGx;
    default: return ebsDropDownGx;
  }
}

}  // namespace

void TDBGridInplaceEdit::TState::UpdateButtonControls() {
  TCustomDBGridGx* Grid = DBGrid();
  TColumnGx* C = Column();
  // The main button shows for every style except simple. The strip lays it out beside the column's
  // extra edit buttons, taking the flat look and the right-to-left side from the grid.
  FMainButton->SetVisible(FEditStyle != iesSimpleGx);
  FMainButton->SetStyle(MainButtonStyle(FEditStyle));
  FButtons.Layout(FMainButton.get(), C ? C->EditButtons() : nullptr, Grid && Grid->Flat(),
                  Grid && Grid->UseRightToLeftAlignment());
}

void TDBGridInplaceEdit::TState::UpdateButtonControlsState() { FButtons.SetStates(true, true, clBtnFace); }

void TDBGridInplaceEdit::BoundsChanged() {
  // The strip is laid out again before the text rectangle is measured, so the width below is
  // current.
  P->FButtons.ForgetMenuClosing();
  P->UpdateButtonControls();
  P->UpdateButtonControlsState();
  TCustomDBGridGx* Grid = P->DBGrid();
  // Flat grids inset the text by one pixel at the top and bottom; other grids inset it by two at
  // the top only.
  win::RECT R = Grid && Grid->Flat() ? win::RECT{2, 1, Width() - 2, Height() - 1}
                                     : win::RECT{2, 2, Width() - 2, Height()};
  // The text is narrowed by the strip's width on the strip's side. For example, a 100-wide editor
  // with a 16-wide strip on the right gets text from 2 to 82.
  if (P->FButtons.Width() > 0) {
    if (Grid && Grid->UseRightToLeftAlignment()) R.left += P->FButtons.Width();
    else R.right -= P->FButtons.Width();
  }
  // No message is sent before the window exists; CreateWnd calls this method again once it does.
  if (!HandleAllocated()) return;
  // EM_SETRECTNP sets the text rectangle without redrawing. EM_SCROLLCARET then keeps the caret
  // inside the narrowed area.
  win::SendMessage(Handle(), win::EM_SETRECTNP, 0, reinterpret_cast<win::LPARAM>(&R));
  win::SendMessage(Handle(), win::EM_SCROLLCARET, 0, 0);
  if (!win::GetSystemMetrics(win::SM_DBCSENABLED)) return;
  // Text composed by an input method appears where the text starts, in the editor's font.
  if (win::HIMC Context = win::ImmGetContext(Handle())) {
    win::COMPOSITIONFORM Form;
    Form.dwStyle = win::CFS_POINT;
    Form.ptCurrentPos = {R.left, R.top};
    win::ImmSetCompositionWindow(Context, &Form);
    win::LOGFONT Log{};
    win::GetObject(win::GdiObj(Font()->Handle()), sizeof Log, &Log);
    win::ImmSetCompositionFontA(Context, &Log);
    win::ImmReleaseContext(Handle(), Context);
  }
}

// ---- button events ----

void TDBGridInplaceEdit::TState::ButtonMouseDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
  // Focus moves to the editor before the press is handled.
  if (E.CanFocus()) E.SetFocus();
  Handled = false;
  TColumnGx* C = Column();
  // The column's OnEditButtonDown gets the press first. If it leaves Handled false, the main
  // action runs, and a press on the lower half of an up/down button counts as stepping down.
  FButtons.Press(Sender, C ? C->EditButtons() : nullptr, TopButton, AutoRepeat, Handled, [&] {
    if (C && C->OnEditButtonDown()) C->OnEditButtonDown()(Sender, TopButton, AutoRepeat, Handled);
    if (!Handled) PressMainButton(!TopButton);
  });
}

void TDBGridInplaceEdit::TState::PressMainButton(bool Down) {
  // The up/down style steps at once. Other styles pass the open request to the popup list, which
  // decides whether to open.
  if (FEditStyle == iesUpDownGx) {
    StepValue(Down);
    return;
  }
  FPopups.PressMain([this] { OpenPopup(); });
}

void TDBGridInplaceEdit::TState::ButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  // Only moves over the main button are passed on, so that a drag from the main button can
  // continue into the popup.
  if (FButtons.IsMain(Sender)) TraceMouseIntoPopup(Sender, Shift, X, Y);
}

void TDBGridInplaceEdit::TState::ButtonMouseUp(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
  FButtons.Released(Sender, X, Y);
}

void TDBGridInplaceEdit::TState::ButtonClicked(TObject* Sender) {
  TColumnGx* C = Column();
  const bool Close = FPopups.Click(Sender, C ? C->EditButtons() : nullptr, [&](bool& Handled) {
    // For ellipsis and drop-down styles, the grid's edit-button click fires before the column's
    // OnEditButtonClick.
    if (FEditStyle == iesEllipsisGx || FEditStyle == iesDropDownGx)
      if (TCustomDBGridGx* Grid = DBGrid()) StateOf(*Grid).FireEditButtonClick();
    if (C && C->OnEditButtonClick()) C->OnEditButtonClick()(Sender, Handled);
  });
  // Click reports whether the popup should close, and closing here never accepts a value.
  if (Close) E.ClosePopup(false);
}

TEditButtonGx* TDBGridInplaceEdit::TState::ButtonByShortCut(TShortCut ShortCut) const {
  TColumnGx* C = Column();
  if (!C) return nullptr;
  // Returns the first edit button with this short cut. It returns null when there is no column or
  // no button matches.
  for (int I = 0; I < C->EditButtons()->Count(); ++I)
    if (C->EditButtons()->Items(I)->ShortCut() == ShortCut) return C->EditButtons()->Items(I);
  return nullptr;
}
