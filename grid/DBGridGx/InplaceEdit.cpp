// TDBGridInplaceEdit: making the editor, its edit style and popups, loading a cell, and
// the mouse, cursor, focus and cancel-mode messages.
#include "grid/DBGridGx/InplaceEditPrivate.h"

#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/ColumnsCellValues.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBLookupGridsGx/PopupDataGrid.h"
#include "gridcontrols/ToolCtrlsGx/Calculator.h"
#include "gridcontrols/ToolCtrlsGx/MRUList.h"
#include "gridcontrols/ToolCtrlsGx/PopupCalendar.h"
#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"
#include "platform/controls/Forms.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

// Returns the index of the first string that equals Text, ignoring case, or -1 when the list is
// null or nothing matches. With PartialKey, each item is first cut to Text's length in UTF-8
// characters, and items shorter than Text are skipped. For example, Text "ap" matches "Apple",
// because its first two characters compare equal.
int FindInStrings(TStrings* Strings, const std::string& Text, bool PartialKey) {
  if (!Strings) return -1;
  const std::size_t n = Utf8Length(Text);
  for (int i = 0; i < Strings->Count(); ++i) {
    std::string item = Strings->Strings(i);
    if (PartialKey) {
      if (Utf8Length(item) < n) continue;
      item = Utf8LeftChars(item, n);
    }
    if (AnsiCompareText(item, Text) == 0) return i;
  }
  return -1;
}

// Reads the live keyboard state instead of a message's flags, because KeyPress gets no shift state
// of its own. GetKeyState returns a negative value while the key is held down.
TShiftState CurrentShiftState() {
  TShiftState Shift;
  if (win::GetKeyState(win::VK_SHIFT) < 0) Shift.Include(ssShift);
  if (win::GetKeyState(win::VK_CONTROL) < 0) Shift.Include(ssCtrl);
  if (win::GetKeyState(win::VK_MENU) < 0) Shift.Include(ssAlt);
  return Shift;
}

bool IsControlCharText(const std::string& Text) {
  // True only for a single byte below 32 that is not backspace (8). So CompleteTyping skips
  // control characters but still sees backspace. Multi-byte text never counts as a control
  // character.
  return Text.size() == 1 && static_cast<unsigned char>(Text[0]) < 32 && Text[0] != 8;
}

namespace {

// The style the editor takes for a cell of Column: the column's edit style, except that a
// pick list shown with images still drops down as a list.
TInplaceEditStyleGx EditorStyleOf(TColumnGx* Column) {
  // The pick-list style is forced only when every one of these holds: the button style is
  // automatic, a field exists and is not a lookup field, the pick list is not empty, and the
  // column is not read-only. In every other case ColumnEditStyle decides.
  TField* Field = Column->Field();
  if (Column->ButtonStyle() == cbsAuto && Field && Field->FieldKind() != fkLookup && Column->HasPickList() &&
      Column->PickList()->Count() > 0 && !Column->ReadOnly())
    return iesPickListGx;
  return ColumnEditStyle(Column);
}

}  // namespace

// P is built in the initializer list before any handler is bound, because every button event and
// recent-texts hook points into it.
TDBGridInplaceEdit::TDBGridInplaceEdit(TComponent* AOwner)
    : TInplaceEdit(AOwner), P(std::make_unique<TState>(this)) {
  P->FButtons.SetHandlers(TButtonDownEventGx::Bind(P.get(), &TState::ButtonMouseDown),
                          TNotifyEvent::Bind(P.get(), &TState::ButtonClicked),
                          TMouseMoveEvent::Bind(P.get(), &TState::ButtonMouseMove),
                          TMouseEvent::Bind(P.get(), &TState::ButtonMouseUp));
  // The recent-texts drop-down filters its entries against the current text through
  // TMRUDropDownGx::Offers. It opens, closes and stores its size through the shared state.
  P->FRecent.SetHooks({
      .NewListbox = [this] { return P->FRecent.NewListbox(); },
      .Filter =
          [this](const std::string& Item, bool& Accept) {
            Accept = TMRUDropDownGx::Offers(P->MRUList(), P->Column(), Item, Text());
          },
      .Open = [this] { P->OpenMRUList(); },
      .Close = [this](bool Accept) { P->CloseMRUList(Accept); },
      .Resized = [this] { P->FRecent.RememberSize(P->MRUList()); },
      .MayTake = [this] {
        // An entry is taken only when the editor is not read-only and the grid's data link enters
        // edit.
        TCustomDBGridGx* Grid = P->DBGrid();
        return !ReadOnly() && Grid && Grid->GridLink()->Edit();
      },
      .Take =
          [this](const std::string& Chosen) {
            // The chosen text goes both into the editor and into the grid's stored edit text.
            SetText(Chosen);
            P->SetGridEditText(Text());
            P->FTextChangedByUser = false;  // the entry taken does not open the list again
          },
  });
}

TDBGridInplaceEdit::~TDBGridInplaceEdit() {
  // The borrowed lookup popup lives on with its column.
  if (P->FLookupPopup) {
    // Only the handlers that point into this editor's state are cleared; the popup itself is not
    // freed here.
    P->FLookupPopup->SetOnCloseUpRequest(nullptr);
    P->FLookupPopup->SetOnColumnMoved(nullptr);
  }
}

TWinControl* TDBGridInplaceEdit::ActivePopup() const { return P->FPopups.Active(); }
bool TDBGridInplaceEdit::PopupVisible() const { return P->FPopups.IsOpen(); }
bool TDBGridInplaceEdit::ReadOnlyByParams() const { return P->FReadOnlyByParams; }

// Null when FGrid is unset or is not a TCustomDBGridGx, so callers check the result before using
// it.
TCustomDBGridGx* TDBGridInplaceEdit::TState::DBGrid() const { return dynamic_cast<TCustomDBGridGx*>(E.FGrid); }

TColumnGx* TDBGridInplaceEdit::TState::Column() const {
  TCustomDBGridGx* Grid = DBGrid();
  // The editor always works on the grid's current column, so this value follows the grid as it
  // moves between cells.
  return Grid ? Grid->CurrentColumn() : nullptr;
}

TMRUListGx* TDBGridInplaceEdit::TState::MRUList() const {
  TColumnGx* C = Column();
  return C ? C->MRUList() : nullptr;
}

bool TDBGridInplaceEdit::TState::CanDropCalculator() const {
  TColumnGx* C = Column();
  // The calculator drops down only for the drop-down style on a numeric field. RouteKeyMessage
  // uses this to decide whether keys go to a popup.
  return FEditStyle == iesDropDownGx && C && dynamic_cast<TNumericField*>(C->Field());
}

TPopupCalculatorGx* TDBGridInplaceEdit::TState::PopupCalculator() {
  // Made on first use, hidden, and parented to the editor. Its window is made at once only if the
  // editor already has one.
  if (!FCalculatorPopup) {
    FCalculatorPopup = new TPopupCalculatorGx(&E);
    FCalculatorPopup->SetVisible(false);
    FCalculatorPopup->SetParent(&E);
    if (E.HandleAllocated()) FCalculatorPopup->HandleNeeded();
  }
  return FCalculatorPopup;
}

void TDBGridInplaceEdit::TState::SetEditStyle(TInplaceEditStyleGx Value) {
  // The style is stored first, because the iesDropDownGx case reads FEditStyle through
  // CanDropCalculator. Each style with a popup makes its popup on first need; every other style
  // clears the active popup.
  FEditStyle = Value;
  switch (Value) {
    case iesPickListGx:
      if (!FPickListPopup) {
        FPickListPopup = new TPopupListboxGx(&E);
        FPickListPopup->SetVisible(false);
        FPickListPopup->SetParent(&E);
        FPickListPopup->SetOnMouseUp(TMouseEvent::Bind(this, &TState::PickListMouseUp));
        // The item height is measured once, when the list is created.
        FPickListPopup->SetItemHeight(FPickListPopup->MeasureLineHeight());
        FPickListPopup->SetCtl3D(true);
      }
      FPopups.SetActive(FPickListPopup);
      break;
    case iesCalendarGx:
      if (!FCalendarPopup) {
        FCalendarPopup = new TPopupMonthCalendarGx(&E);
        FCalendarPopup->SetVisible(false);
        FCalendarPopup->SetParent(&E);
      }
      FPopups.SetActive(FCalendarPopup);
      break;
    case iesDropDownGx:
      FPopups.SetActive(CanDropCalculator() ? PopupCalculator() : nullptr);
      break;
    case iesLookupListGx: {
      TColumnGx* C = Column();
      // A column's popup grid is borrowed only when it differs from the grid already held, so
      // repeated calls on the same column do not re-parent it.
      if (TPopupDataGridGx* Popup = C ? C->GetPopupGrid() : nullptr; Popup && Popup != FLookupPopup)
        BorrowLookupPopup(Popup);
      FPopups.SetActive(FLookupPopup);
      break;
    }
    default:
      FPopups.SetActive(nullptr);
      break;
  }
  // Read-only goes back to the column's setting on every style change; UpdateContents may override
  // it afterwards from the cell parameters.
  if (TColumnGx* C = Column()) E.SetReadOnly(C->ReadOnly());
  E.Repaint();
}

// Each pointer to a freed component is cleared so no popup pointer is left dangling.
void TDBGridInplaceEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TInplaceEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  P->FPopups.Forget(AComponent);
  P->FRecent.Forget(AComponent);
  if (AComponent == P->FPickListPopup) P->FPickListPopup = nullptr;
  if (AComponent == P->FCalendarPopup) P->FCalendarPopup = nullptr;
  if (AComponent == P->FCalculatorPopup) P->FCalculatorPopup = nullptr;
  if (AComponent == P->FLookupPopup) {
    // The column's popup grid went with its column.
    P->FLookupPopup = nullptr;
    // The popups are marked closed only when no popup is still active.
    if (!P->FPopups.Active()) P->FPopups.SetOpen(false);
    // Dropping to the simple style keeps later keys and presses from being routed to a lookup grid
    // that is gone.
    P->FEditStyle = iesSimpleGx;
  }
}

void TDBGridInplaceEdit::TState::BorrowLookupPopup(TPopupDataGridGx* Popup) {
  // A grid borrowed earlier is handed back first: its events are unhooked, it is unparented, and
  // its free notification is dropped.
  if (FLookupPopup) {
    // The grid of another column goes back to it untouched by this editor.
    FLookupPopup->SetOnCloseUpRequest(nullptr);
    FLookupPopup->SetOnColumnMoved(nullptr);
    FLookupPopup->SetParent(nullptr);
    E.RemoveFreeNotification(FLookupPopup);
  }
  FLookupPopup = Popup;
  Popup->SetVisible(false);
  Popup->SetCtl3D(true);
  Popup->SetParentCtl3D(false);
  Popup->SetParent(&E);
  Popup->SetOnCloseUpRequest(TCloseUpRequestEventGx::Bind(this, &TState::LookupPopupCloseUp));
  // This makes Notification clear FLookupPopup when the column frees its grid.
  Popup->FreeNotification(&E);
}

void TDBGridInplaceEdit::TState::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  // The window is recreated because CreateParams sets the multi-line style only when the window is
  // made.
  if (E.HandleAllocated()) E.RecreateWnd();
}

void TDBGridInplaceEdit::CreateParams(TCreateParams& Params) {
  TInplaceEdit::CreateParams(Params);
  if (P->FWordWrap) {
    // ES_MULTILINE is added and ES_AUTOHSCROLL removed, so long text breaks inside the cell
    // instead of scrolling sideways.
    Params.Style |= win::ES_MULTILINE;
    Params.Style &= ~win::DWORD(win::ES_AUTOHSCROLL);
  }
}

// The strip and the formatting rectangle apply to the new window too.
void TDBGridInplaceEdit::CreateWnd() {
  TInplaceEdit::CreateWnd();
  BoundsChanged();
}

void TDBGridInplaceEdit::UpdateContents() {
  TCustomDBGridGx* Grid = P->DBGrid();
  TColumnGx* C = P->Column();
  // The recent texts of the cell the editor leaves do not stay over the next one.
  if (C != P->FMRUColumn) P->CloseMRUList(false);
  if (!Grid || !C) {
    TInplaceEdit::UpdateContents();
    return;
  }
  // The style is set before the cell parameters are read, so the popup and the column's read-only
  // state are in place first.
  P->SetEditStyle(EditorStyleOf(C));
  Font()->Assign(C->Font());

  // The parameters start from the column's settings and the grid's edit text. Then the grid's
  // event and the column's event may change the colour, font, state and read-only flag, in that
  // order.
  TColCellParamsGx* Params = Grid->CellParams();
  C->FillCellParams(Params);
  Params->Background = C->Color();
  Params->Font = Font();
  Params->State = TGridDrawState{gdFocused};
  Params->Text = Grid->GetEditText(Grid->Col(), Grid->Row());
  const bool ColumnReadOnly = !C->CheckEditable(false);
  Params->ReadOnly = ColumnReadOnly;
  Grid->FireGetCellParams(C, Font(), Params->Background, Params->State);
  C->FireGetCellParams(true, Params);
  SetColor(Params->Background);
  // This is true only when an event flipped the read-only flag. For example, an editable column
  // whose event sets ReadOnly to true makes the editor read-only. Without such a change, the
  // column's setting from SetEditStyle stays.
  P->FReadOnlyByParams = Params->ReadOnly != ColumnReadOnly;
  if (P->FReadOnlyByParams) SetReadOnly(Params->ReadOnly);

  // The cell wraps only when the column wraps and the grid allows rows to wrap.
  P->SetWordWrap(C->WordWrap() && StateOf(*Grid).FRowsAllowWrap);
  SetText("");
  SetEditMask(Grid->GetEditMask(Grid->Col(), Grid->Row()));
  // The cell text is set only after the edit mask for the new cell is in place.
  SetText(Params->Text);
  SetMaxLength(Grid->GetEditLimit());
  SetModified(false);
  SelectAll();
  P->FTextChangedByUser = false;  // loading a cell is no typing
}

// ---- mouse, cursor, wheel ----

win::RECT TDBGridInplaceEdit::TState::ButtonsRect() const {
  // The strip sits at the left edge for right-to-left grids and at the right edge otherwise. It
  // spans the full client height.
  const win::RECT Client = E.ClientRect();
  TCustomDBGridGx* Grid = DBGrid();
  if (Grid && Grid->UseRightToLeftAlignment()) return {0, 0, FButtons.Width(), Client.bottom};
  return {Client.right - FButtons.Width(), 0, Client.right, Client.bottom};
}

void TDBGridInplaceEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TInplaceEdit::MouseDown(Button, Shift, X, Y);
  TColumnGx* C = P->Column();
  // With the column's DblClickNextVal set, a double click steps the value forward, or backward
  // while Shift is held.
  if (Shift.Contains(ssDouble) && C && C->DblClickNextVal()) C->StepCellValue(Shift.Contains(ssShift) ? -1 : 1);
}

bool TDBGridInplaceEdit::DoMouseWheelDown(TShiftState Shift, win::POINT MousePos) {
  // Returning true marks the wheel as handled, so the grid does not scroll while a popup is open.
  if (P->FPopups.IsOpen()) return true;
  return TInplaceEdit::DoMouseWheelDown(Shift, MousePos);
}

bool TDBGridInplaceEdit::DoMouseWheelUp(TShiftState Shift, win::POINT MousePos) {
  // Same rule as DoMouseWheelDown for the other wheel direction.
  if (P->FPopups.IsOpen()) return true;
  return TInplaceEdit::DoMouseWheelUp(Shift, MousePos);
}

void TDBGridInplaceEdit::TState::WMSetCursor(TMessage& Message) {
  // Over the button strip, the arrow cursor replaces the text cursor, and Result 1 marks the
  // message as handled. Anywhere else the inherited handler runs.
  if (FButtons.Width() > 0 && E.HandleAllocated()) {
    win::POINT Pt;
    win::GetCursorPos(&Pt);
    win::ScreenToClient(E.Handle(), &Pt);
    const win::RECT R = ButtonsRect();
    // The right and bottom edges are exclusive, matching how the rectangle is built.
    if (Pt.x >= R.left && Pt.x < R.right && Pt.y >= R.top && Pt.y < R.bottom) {
      win::SetCursor(win::LoadCursor(nullptr, win::IDC_ARROW));
      Message.Result = 1;
      return;
    }
  }
  E.TInplaceEdit::Dispatch(Message);
}

// ---- focus and cancel mode ----

void TDBGridInplaceEdit::TState::CheckSelectionFocus() {
  TCustomDBGridGx* Grid = DBGrid();
  if (!Grid) return;
  auto& State = StateOf(*Grid);
  // The selection is redrawn only when its focus no longer matches how it was last shown, so not
  // every focus message causes a repaint.
  if (State.SelectionHasFocus() != State.FSelectionShownActive) State.SelectionChanged();
}

void TDBGridInplaceEdit::TState::FocusMessage(TMessage& Message) {
  // On focus gain, the grid's selection is refreshed before the inherited handling runs.
  if (Message.Msg == win::WM_SETFOCUS) {
    CheckSelectionFocus();
    E.TInplaceEdit::Dispatch(Message);
    return;
  }
  // For WM_KILLFOCUS, WParam is the window that is getting focus.
  const win::HWND To = reinterpret_cast<win::HWND>(Message.WParam);
  if (win::GetSystemMetrics(win::SM_DBCSENABLED)) {
    // The editor leaves the input method as the screen has it; the grid keeps its own.
    E.SetImeName(Screen ? Screen->DefaultIme() : std::string());
    E.SetImeMode(imDontCare);
    E.TInplaceEdit::Dispatch(Message);
    TCustomDBGridGx* Grid = DBGrid();
    // The keyboard layout goes back to the screen's default unless focus moves to the grid itself.
    if (Screen && !(Grid && Grid->HandleAllocated() && To == Grid->Handle()))
      win::ActivateKeyboardLayout(Screen->DefaultKbLayout(), win::KLF_ACTIVATE);
  } else {
    E.TInplaceEdit::Dispatch(Message);
  }
  TMRUListGx* List = MRUList();
  // An open popup or recent-texts list closes without accepting, unless focus moved into it.
  if (FPopups.IsOpen() && !FPopups.Holds(To)) E.ClosePopup(false);
  else if (List && List->DroppedDown() && !FRecent.Holds(To)) CloseMRUList(false);
  CheckSelectionFocus();
}

void TDBGridInplaceEdit::TState::CMCancelMode(TMessage& Message) {
  E.TInplaceEdit::Dispatch(Message);
  auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
  // LParam is the control that caused the cancel. Nothing closes when that control is the editor
  // or a control parented to it, such as its buttons or popups.
  if (Sender == &E || (Sender && Sender->Parent() == &E)) return;
  if (!FPopups.Holds(Sender)) E.ClosePopup(false);
  if (FRecent.Listbox() && !FRecent.Holds(Sender)) CloseMRUList(false);
}

void TDBGridInplaceEdit::Dispatch(TMessage& Message) {
  using namespace win;
  switch (Message.Msg) {
    // Each handler called in this switch runs the inherited handling itself where it needs it.
    case WM_SETCURSOR: P->WMSetCursor(Message); return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: P->FocusMessage(Message); return;
    case WM_PASTE: P->WMPaste(Message); return;
    case CM_CANCELMODE: P->CMCancelMode(Message); return;
    case CM_VISIBLECHANGED:
      TInplaceEdit::Dispatch(Message);
      // What drops down from the editor goes with it.
      if (!Message.WParam) {
        if (P->FPopups.IsOpen()) ClosePopup(false);
        if (P->DroppedMRUList()) P->CloseMRUList(false);
      }
      return;
    case CM_MOUSEWHEEL:
      // The message stops here only when the open popup took the wheel.
      if (P->FPopups.PassWheel(Message)) return;
      break;
    case CN_COMMAND:
      // The grid passes the edit control's change notifications back to it; the message
      // that changed the text follows the change up once it is done (DefaultHandler).
      if (HIWORD(Message.WParam) == EN_CHANGE) {
        // DefaultHandler reads this flag after the edit control has applied the change.
        P->FTextChangedByUser = true;
        return;
      }
      break;
    case WM_PAINT:
      // The buttons are graphic controls: they are painted over the text.
      PaintOwnWindow(Message, [this](HDC DC) {
        PaintEdit(DC);
        PaintControls(DC, nullptr);
      });
      return;
    default: break;
  }
  // A press in the button strip that no button took does not reach the text.
  if (Message.Msg >= WM_LBUTTONDOWN && Message.Msg <= WM_MBUTTONDBLCLK && P->FEditStyle != iesSimpleGx &&
      HandleAllocated() && GetCapture() != Handle()) {
    // The coordinates go through short so negative client positions keep their sign.
    const POINT Pt{static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam))};
    const RECT R = P->ButtonsRect();
    if (Pt.x >= R.left && Pt.x < R.right && Pt.y >= R.top && Pt.y < R.bottom) return;
  }
  TInplaceEdit::Dispatch(Message);
}

void TDBGridInplaceEdit::DefaultHandler(TMessage& Message) {
  TInplaceEdit::DefaultHandler(Message);
  // The inherited handler runs first, so the text has already changed. The flag is used once, then
  // cleared.
  if (!P->FTextChangedByUser) return;
  P->FTextChangedByUser = false;
  // The list follows the new text, but may drop down only while the editor is showing and no popup
  // is open.
  P->FRecent.FollowText(P->MRUList(), [this] { return Text(); }, Showing() && !P->FPopups.IsOpen());
}
