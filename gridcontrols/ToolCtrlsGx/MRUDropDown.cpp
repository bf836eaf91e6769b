/*
 * Shows the recently used texts of a model list in a sorted list box under a masked edit. It
 * opens, refills and closes that list box as the text changes, and forwards the edit's keys and
 * wheel to it while it is open. Every open, close, filter, resize and text-taking step goes
 * through the THooksGx callbacks, so SetHooks must run before any of them is used. The list box is
 * made lazily through the NewListbox hook. The model's DroppedDown flag is the shared record of
 * whether the list is open.
 */
#include "gridcontrols/ToolCtrlsGx/MRUDropDown.h"

#include <algorithm>

#include "gridcontrols/ToolCtrlsGx/DropDown.h"
#include "platform/controls/MaskUtils.h"
#include "platform/controls/Messages.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

// FListbox stays null until NeedListbox runs; an unset hook throws std::bad_function_call when
// called.
TMRUDropDownGx::TMRUDropDownGx(TCustomMaskEdit* Edit, TRulesGx Rules) : FEdit(Edit), FRules(Rules) {}

TMRUDropDownGx::~TMRUDropDownGx() {
  // The list box goes with the edit's components; it may not call back after this.
  if (!FListbox) return;
  FListbox->SetOnMouseUp(nullptr);
  FListbox->SizeGrip()->SetOnParentResized(nullptr);
}

TMRUListboxGx* TMRUDropDownGx::NeedListbox() {
  // A factory that returns null is asked again on the next call.
  if (!FListbox) FListbox = FHooks.NewListbox();
  return FListbox;
}

TMRUListboxGx* TMRUDropDownGx::NewListbox() {
  auto* List = new TMRUListboxGx(FEdit);
  List->SetVisible(false);
  List->SetCtl3D(false);
  List->SetParentCtl3D(false);
  // Sorting makes the shown order alphabetical whatever order the model keeps.
  List->SetSorted(true);
  List->SetParent(FEdit);
  // This binding is cleared in the destructor, since the box is owned by the edit and may outlive
  // this object.
  List->SetOnMouseUp(TMouseEvent::Bind(this, &TMRUDropDownGx::ListMouseUp));
  return List;
}

void TMRUDropDownGx::Forget(TComponent* Component) {
  // Only the list box is tracked; after this every method treats the list as absent.
  if (Component == FListbox) FListbox = nullptr;
}

bool TMRUDropDownGx::Offers(const TMRUListGx* List, TObject* Sender, const std::string& Item,
                            const std::string& Text) {
  // Takes as many leading whole characters of Item as Text has: Text "ab" and Item "Abc" give Head
  // "Ab", which matches without case; an Item shorter than Text gives a shorter Head that cannot
  // match.
  const std::string Head = Utf8LeftChars(Item, Utf8Length(Text));
  // With no List the comparison ignores case.
  bool Accept = (List && List->CaseSensitive() ? AnsiCompareStr(Head, Text) : AnsiCompareText(Head, Text)) == 0;
  // The event sees the prefix result in Accept and decides the final value.
  if (List && List->OnFilterItem()) List->OnFilterItem()(Sender, Accept);
  return Accept;
}

void TMRUDropDownGx::FollowText(TMRUListGx* List, const std::function<std::string()>& Text, bool MayOpen) {
  // Returns before Text is called unless the list is open, or is active with opening allowed.
  if (!List || !(List->DroppedDown() || (List->Active() && MayOpen))) return;
  // For a masked edit, "empty" means the mask formatted with no input, so a cleared masked edit
  // still counts as emptied.
  const std::string Blank = FEdit->IsMasked() ? FormatMaskText(FEdit->EditMask(), "") : std::string();
  const bool Emptied = Text() == Blank;
  if (List->DroppedDown() && Emptied) {
    FHooks.Close(false);
    return;
  }
  // An open list is refilled only when active and MayOpen; with MayOpen false it stays as it is.
  if (List->Active() && MayOpen && !Emptied) FHooks.Open();
}

void TMRUDropDownGx::Fill(TMRUListGx* List) {
  // Requires FListbox; Open calls NeedListbox first.
  TStrings* Items = FListbox->Items();
  Items->BeginUpdate();
  // EndUpdate runs even if a Filter hook throws.
  auto Done = AtScopeExit([Items] { Items->EndUpdate(); });
  Items->Clear();
  TStrings* Recent = List->Items();
  for (int I = 0; I < Recent->Count(); ++I) {
    bool Accept = true;
    // Accept starts true, so a Filter hook that leaves it alone offers the item.
    FHooks.Filter(Recent->Strings(I), Accept);
    if (Accept) Items->Add(Recent->Strings(I));
  }
}

win::RECT TMRUDropDownGx::Anchor() const {
  win::RECT R{};
  // EM_GETRECT fills R in client coordinates; only its top-left is moved to the screen and its
  // size is kept.
  FEdit->Perform(win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&R));
  const win::POINT TopLeft = FEdit->ClientToScreen({R.left, R.top});
  return {TopLeft.x, TopLeft.y, TopLeft.x + (R.right - R.left), TopLeft.y + (R.bottom - R.top)};
}

void TMRUDropDownGx::Open(TMRUListGx* List) {
  if (!List) return;
  TMRUListboxGx* Box = NeedListbox();
  Fill(List);
  const int Offered = Box->Items()->Count();
  // Rows are capped by the model: 3 offered with Rows 8 gives 3 rows.
  Box->SizeToRows(std::min(Offered, List->Rows()));
  // An already open list is only refilled and placed again.
  if (List->DroppedDown()) {
    if (Offered == 0) {
      FHooks.Close(false);
      return;
    }
    const bool Resized = Box->GripResized();  // moving is no resize by the user
    ShowDropDownWindow(Box, PlaceDropDownWindow(Anchor(), Box, taLeftJustify));
    Box->SetGripResized(Resized);
    Box->UpdateOwnScrollBar();
    return;
  }
  // A closed list with nothing to offer stays closed.
  if (Offered == 0) return;

  Box->SetColor(FEdit->Color());
  Box->Font()->Assign(FEdit->Font());
  Box->SetItemHeight(Box->MeasureLineHeight());
  Box->SetItemIndex(-1);
  // Sized again now that the item height follows the edit's font.
  Box->SizeToRows(std::min(Offered, List->Rows()));
  const win::RECT R = Anchor();
  const int AnchorWidth = R.right - R.left;
  // With KeepsUserWidth, an anchor width of 120 and PopupWidth of 200 give 200; a PopupWidth of 90
  // gives 120.
  Box->SetWidth(FRules.KeepsUserWidth && List->PopupWidth() > AnchorWidth ? List->PopupWidth() : AnchorWidth);
  ShowDropDownWindow(Box, PlaceDropDownWindow(R, Box, taLeftJustify));
  Box->SizeGrip()->GripVisible(true);
  Box->UpdateOwnScrollBar();
  List->SetDroppedDown(true);
  // Cleared after showing, so only later drags by the user count as resizes.
  Box->SetGripResized(false);
  Box->SizeGrip()->SetOnParentResized(TNotifyEvent::Bind(this, &TMRUDropDownGx::GripResized));
}

void TMRUDropDownGx::Close(TMRUListGx* List, bool Accept) {
  if (!List || !List->DroppedDown() || !FListbox) return;
  CancelMouseCapture();
  // Checked before hiding, so focus goes back to the edit only when the list box had it.
  const bool HadFocus = FListbox->HandleAllocated() && win::GetFocus() == FListbox->Handle();
  HideDropDownWindow(FListbox);
  if (HadFocus && FEdit->HandleAllocated()) win::SetFocus(FEdit->Handle());
  List->SetDroppedDown(false);
  // Without Accept, or when MayTake says no, the list is hidden and the text is kept.
  if (!Accept || !FHooks.MayTake()) return;
  const int I = FListbox->ItemIndex();
  // With nothing highlighted no text is taken, but a focused edit still selects all.
  if (I >= 0) FHooks.Take(FListbox->Items()->Strings(I));
  if (FEdit->Focused()) FEdit->SelectAll();
}

bool TMRUDropDownGx::Route(TMRUListGx* List, TMessage& Message) {
  if (!List || !List->DroppedDown() || !FListbox) return false;
  using namespace win;
  const UINT Msg = Message.Msg;
  if (Msg == CM_MOUSEWHEEL) {
    // A wheel message the list box answers with 0 is left for the edit.
    if (!FRules.TakesWheel || FListbox->Perform(Msg, Message.WParam, Message.LParam) == 0) return false;
    Message.Result = 1;
    return true;
  }
  const bool KeyMessage = Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN;
  if (!KeyMessage && Msg != WM_CHAR) return false;
  // For key-down this is the virtual key; for WM_CHAR it is the character. Return and Esc share
  // codes 13 and 27 in both.
  const WORD Code = LOWORD(static_cast<DWORD>(Message.WParam));
  if (Code == VK_RETURN || Code == VK_ESCAPE) {
    // Without ClosesOnKeys the key-down passes on, and the list closes on the character that
    // follows.
    if (KeyMessage && !FRules.ClosesOnKeys) return false;
    FHooks.Close(Code == VK_RETURN);
    // The character of the same key is the list's too: Esc closing the list must not go
    // on to revert the text.
    MSG Queued{};
    // Removes the queued character only when it carries the same code as the key just handled.
    if (KeyMessage && FEdit->HandleAllocated() &&
        PeekMessage(&Queued, FEdit->Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE) && Queued.wParam == Code)
      PeekMessage(&Queued, FEdit->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
    return true;
  }
  // Only keys that MovesInDropDown accepts go to the list box; all others stay with the edit.
  if (!MovesInDropDown(Message, {ssAlt}, false)) return false;
  FListbox->Perform(Msg, Message.WParam, Message.LParam);
  return true;
}

bool TMRUDropDownGx::HasChoice(const TMRUListGx* List) const {
  return List && List->DroppedDown() && FListbox && FListbox->ItemIndex() >= 0;
}

void TMRUDropDownGx::RememberSize(TMRUListGx* List) {
  if (!List || !List->DroppedDown() || !FListbox) return;
  // Open reads these back through Rows and PopupWidth when it sizes the list next time.
  List->SetRows(FListbox->RowCount());
  List->SetPopupWidth(FListbox->Width());
}

bool TMRUDropDownGx::Holds(win::HWND Window) const {
  if (!Window || !FListbox || !FListbox->HandleAllocated()) return false;
  // Only the list box and its direct children match; GetParent checks one level.
  return Window == FListbox->Handle() || win::GetParent(Window) == FListbox->Handle();
}

bool TMRUDropDownGx::Holds(TControl* Control) const {
  return Control && FListbox && (Control == FListbox || FListbox->ContainsControl(Control));
}

void TMRUDropDownGx::ListMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbLeft || !FListbox) return;
  // Coordinates are client-relative: a release inside accepts, and one dragged outside closes
  // without taking a text.
  FHooks.Close(X >= 0 && X < FListbox->ClientWidth() && Y >= 0 && Y < FListbox->ClientHeight());
}

// The edit's Resized hook decides what a grip resize does.
void TMRUDropDownGx::GripResized(TObject*) { FHooks.Resized(); }
