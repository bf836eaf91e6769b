// TDBGridInplaceEdit: keys routed to an open popup or recent-texts list, the key rules of
// list and lookup cells, typing completion, paste and stepping the value.
#include "grid/DBGridGx/InplaceEditPrivate.h"

#include "grid/DBGridGx/ColumnsCellValues.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/SharedResources.h"
#include "grid/DBLookupGridsGx/PopupDataGrid.h"
#include "gridcontrols/ToolCtrlsGx/Calculator.h"
#include "gridcontrols/ToolCtrlsGx/MRUList.h"
#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Menus.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace {

// Lookup and key-pick-list cells hold list values only, so the delete, backspace and paste rules
// treat them alike.
bool IsListCell(TCellKindGx Kind) { return Kind == CellKindLookup || Kind == CellKindKeyPickList; }

std::string CharText(TKeyChar Key) {
  std::string S;
  // Encodes one character as UTF-8.
  Utf8Append(S, Key);
  return S;
}

}  // namespace

bool TDBGridInplaceEdit::TState::DataModifiable() const {
  TCustomDBGridGx* Grid = DBGrid();
  // DataModifiable asks whether the grid allows data edits at all. CellModifiable below asks
  // whether the current cell can be modified. Both are false without a data grid.
  return Grid && cell_values_detail::GridAllowsDataEdits(Grid);
}

bool TDBGridInplaceEdit::TState::CellModifiable() const {
  TCustomDBGridGx* Grid = DBGrid();
  return Grid && Grid->CanEditModify();
}

void TDBGridInplaceEdit::TState::SetGridEditText(const std::string& Value) {
  // This writes the grid's stored edit text, not the editor's own text.
  if (TCustomDBGridGx* Grid = DBGrid()) StateOf(*Grid).FEditText = Value;
}

void TDBGridInplaceEdit::TState::SetGridEditValue(const Variant& Value) {
  // Both the grid's stored value and the lookup grid's key are updated, so they never disagree.
  if (TCustomDBGridGx* Grid = DBGrid()) StateOf(*Grid).FEditValue = Value;
  // The lookup grid keeps showing the key the cell holds.
  if (FLookupPopup && FEditStyle == iesLookupListGx) FLookupPopup->SetKeyValue(Value);
}

std::string TDBGridInplaceEdit::TState::TextWithoutSelection() const {
  // SelStart and SelLength count characters, so both are turned into byte offsets first. For
  // example, "abcdef" with SelStart 2 and SelLength 2 gives "abef".
  const std::string T = E.Text();
  const std::size_t From = Utf8CharToByteIndex(T, static_cast<std::size_t>(E.SelStart()));
  const std::size_t To = Utf8CharToByteIndex(T, static_cast<std::size_t>(E.SelStart() + E.SelLength()));
  return T.substr(0, From) + T.substr(To);
}

void TDBGridInplaceEdit::TState::ShowCompleted(const std::string& Value, int Typed) {
  // For example, typing "ap" completes to "Apple": the caret goes to 5 and Typed is 2, so the
  // length is -3 and "ple" is selected for the next key to replace. When Typed equals the text
  // length, nothing is selected.
  E.SetText(Value);
  E.SetSelStart(E.TextLength());
  // A negative length selects the completed remainder behind the typed part.
  if (Typed < E.SelStart()) E.SetSelLength(Typed - E.SelStart());
}

void TDBGridInplaceEdit::TState::SyncPopupToValue() {
  // The lookup grid follows the stored key. Otherwise the pick list highlights the exact
  // case-insensitive match for the stored text, or nothing (-1) when none matches.
  if (FLookupPopup && FEditStyle == iesLookupListGx) {
    FLookupPopup->SetKeyValue(StateOf(*DBGrid()).FEditValue);
  } else if (FPickListPopup) {
    TColumnGx* C = Column();
    FPickListPopup->SetItemIndex(C ? FindInStrings(C->PickList(), StateOf(*DBGrid()).FEditText, false) : -1);
  }
}

// ---- routing ----

bool TDBGridInplaceEdit::TState::PopupKeyDown(win::WORD& Key, TShiftState Shift) {
  // Enter and Esc close an open popup, and Enter accepts, unless Alt is held or the calculator is
  // open, because the calculator handles those keys itself. Ctrl+Enter alone opens a closed popup.
  // Alt+Up and Alt+Down toggle the popup, closing with accept. The result is true when the key was
  // used and set to zero.
  const bool Open = FPopups.IsOpen();
  const bool CalculatorOpen = Open && FPopups.Active() && FPopups.Active() == FCalculatorPopup;
  if (Key == win::VK_RETURN || Key == win::VK_ESCAPE) {
    if (Open && !Shift.Contains(ssAlt) && !CalculatorOpen) {
      E.ClosePopup(Key == win::VK_RETURN);
      Key = 0;
    } else if (!Open && Key == win::VK_RETURN && Shift == TShiftState{ssCtrl}) {
      OpenPopup();
      Key = 0;
    }
  } else if ((Key == win::VK_UP || Key == win::VK_DOWN) && Shift.Contains(ssAlt)) {
    if (Open) E.ClosePopup(true);
    else OpenPopup();
    Key = 0;
  }
  return Key == 0;
}

bool TDBGridInplaceEdit::TState::RouteKeyMessage(TMessage& Message) {
  using namespace win;
  // Only styles with a popup take part in the checks below; all other keys fall through to the
  // recent-texts list.
  auto Key = static_cast<WORD>(Message.WParam);
  const TShiftState Shift = KeyDataToShiftState(Message.LParam);
  const bool IsChar = Message.Msg == WM_CHAR;
  TColumnGx* C = Column();
  if (FEditStyle == iesPickListGx || FEditStyle == iesLookupListGx || FEditStyle == iesCalendarGx ||
      CanDropCalculator()) {
    const win::WORD Pressed = Key;
    // The character of the Enter or Esc that closed or opened the popup is spent too: it
    // would post or revert the cell.
    auto SpendCharOfKey = [&] {
      // Enter queues a character 13, or 10 with Ctrl, and Esc queues 27. Only such a character is
      // removed, and only after a key press rather than a typed character.
      MSG Next;
      if (!IsChar && (Pressed == VK_RETURN || Pressed == VK_ESCAPE) && E.HandleAllocated() &&
          PeekMessage(&Next, E.Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE) &&
          (Next.wParam == 13 || Next.wParam == 10 || Next.wParam == 27))
        PeekMessage(&Next, E.Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
    };
    // Opening and closing go by keys; of typed characters only Enter's and Esc's close.
    if ((!IsChar || Key == VK_RETURN || Key == VK_ESCAPE) && PopupKeyDown(Key, Shift)) {
      SpendCharOfKey();
      return true;
    }
    // Only printable characters open the popup, and only when the column asks for auto drop-down.
    if (IsChar && Key >= 32 && !FPopups.IsOpen() && C && C->AutoDropDown()) OpenPopup();
    TWinControl* Active = FPopups.Active();
    if (FPopups.IsOpen() && Active && Active->HandleAllocated()) {
      const HWND Popup = Active->Handle();
      if (Active == FCalculatorPopup) {
        // The calculator gets Enter, Esc and the printable ASCII range 32 to 126; other keys stay
        // with the editor.
        if (Key == VK_RETURN || Key == VK_ESCAPE || (Key >= 32 && Key <= 126)) {
          SendMessage(Popup, Message.Msg, Message.WParam, Message.LParam);
          if (!FPopups.IsOpen()) SpendCharOfKey();  // the calculator closed itself on the key
          return true;
        }
      } else {
        // Keys that move inside the popup are sent to it. Then the editor's text is updated to the
        // entry the popup now shows.
        if (MovesInDropDown(Message, {ssShift}, FEditStyle == iesCalendarGx)) {
          SendMessage(Popup, Message.Msg, Message.WParam, Message.LParam);
          if (FEditStyle == iesLookupListGx && FLookupPopup) {
            E.SetText(FLookupPopup->DisplayText());
          } else if (FEditStyle == iesPickListGx && FPickListPopup && FPickListPopup->ItemIndex() >= 0) {
            const std::string Item = FPickListPopup->Items()->Strings(FPickListPopup->ItemIndex());
            // The pick-list text is set only when it differs, so the editor is not changed
            // needlessly.
            if (Item != E.Text()) E.SetText(Item);
          }
          return true;
        }
      }
    }
  }
  return FRecent.Route(MRUList(), Message);
}

void TDBGridInplaceEdit::WndProc(TMessage& Message) {
  // Only key downs and characters are routed. A consumed one never reaches the inherited handling,
  // so KeyDown and KeyPress do not run for it.
  if ((Message.Msg == win::WM_KEYDOWN || Message.Msg == win::WM_SYSKEYDOWN || Message.Msg == win::WM_CHAR) &&
      P->RouteKeyMessage(Message))
    return;
  TInplaceEdit::WndProc(Message);
}

// ---- key rules ----

void TDBGridInplaceEdit::TState::DeleteBackInList() {
  TColumnGx* C = Column();
  // The caret and selection are read before the text changes.
  const int Caret = E.SelStart();
  const bool Selected = E.SelLength() > 0;
  // At the start of the text with nothing selected there is nothing left of the caret.
  if (Caret == 0 && !Selected) return;
  std::string T = TextWithoutSelection();
  if (!C->CheckEditable(true)) return;
  if (TField* F = C->Field()) F->DataSet()->Edit();
  // For example, "abcd" with the caret at 2 and nothing selected becomes "acd", with the caret at
  // 1.
  int NewCaret = Caret;
  if (Caret > 0) {
    const std::size_t From = Utf8CharToByteIndex(T, static_cast<std::size_t>(Caret - 1));
    const std::size_t To = Utf8CharToByteIndex(T, static_cast<std::size_t>(Caret));
    T.erase(From, To - From);
    NewCaret = Caret - 1;
  }
  E.SetText(T);
  E.SetSelStart(NewCaret);
  // The new text and, for lookups, its key are stored. Then the popup is moved to match.
  StoreTypedText();
  SyncPopupToValue();
}

void TDBGridInplaceEdit::KeyDown(win::WORD& Key, TShiftState Shift) {
  TCustomDBGridGx* Grid = P->DBGrid();
  TColumnGx* C = P->Column();
  const TCellKindGx Kind = C ? C->CellKind() : CellKindPlain;

  // With the recent-texts list open, Esc only closes the list (through its character).
  if (Key == win::VK_ESCAPE && P->MRUList() && P->MRUList()->DroppedDown()) return;

  if ((P->FEditStyle == iesEllipsisGx || P->FEditStyle == iesDropDownGx) && Key == win::VK_RETURN &&
      Shift == TShiftState{ssCtrl}) {
    // The line feed this key queued would otherwise reach the text.
    win::MSG Msg;
    // Removes the queued character. If a quit message is removed instead, it is posted again so
    // the quit is not lost.
    if (HandleAllocated() && win::PeekMessage(&Msg, Handle(), win::WM_CHAR, win::WM_CHAR, win::PM_REMOVE) &&
        Msg.message == win::WM_QUIT)
      win::PostQuitMessage(static_cast<int>(Msg.wParam));
    if (Grid) StateOf(*Grid).FireEditButtonClick();
    Key = 0;
    return;
  }

  // In a list cell, Delete with the whole text selected clears the value. With only part selected,
  // the part is removed when OnNotInList allows unlisted text; otherwise the key is dropped.
  if (Key == win::VK_DELETE && Shift.Empty() && C && IsListCell(Kind) && C->CheckEditable(false)) {
    const bool WholeText = SelStart() == 0 && SelLength() == TextLength();
    if (WholeText && C->CheckEditable(true)) {
      if (P->FEditStyle == iesLookupListGx) {
        TField* F = C->Field();
        const std::vector<TField*> Keys = cell_values_detail::KeyFieldsOf(F);
        // A lookup field without key fields, or with any key field that cannot be modified, is
        // left unchanged.
        bool AllModifiable = !Keys.empty();
        for (TField* K : Keys) AllModifiable = AllModifiable && K->CanModify();
        if (AllModifiable) {
          F->DataSet()->Edit();
          Grid->GridLink()->MarkModified();
          P->SetGridEditValue(Null());
          P->SetGridEditText("");
          SetText("");
        }
      } else if (P->FEditStyle == iesPickListGx && Kind == CellKindKeyPickList) {
        SetText("");
        P->SetGridEditText(Text());
      }
    } else if (C->OnNotInList()) {
      const std::string T = P->TextWithoutSelection();
      const int Caret = SelStart();
      if (C->CheckEditable(true)) {
        SetText(T);
        SetSelStart(Caret);
        P->StoreTypedText();
        P->SyncPopupToValue();
      }
    } else {
      Key = 0;  // a list value cannot be deleted piecemeal
    }
    return;
  }

  if (Key == win::VK_BACK && C && IsListCell(Kind)) {
    if (C->OnNotInList()) {
      P->DeleteBackInList();
    } else {
      // Without OnNotInList, Backspace becomes Left, so the caret moves back over the completed
      // text instead of deleting from a list value.
      Key = win::VK_LEFT;
      TInplaceEdit::KeyDown(Key, Shift);
    }
    return;
  }

  if (P->FWordWrap && (Key == win::VK_UP || Key == win::VK_DOWN)) {
    if (!Grid || !Grid->Options().Contains(dgAlwaysShowEditor)) return;
    const int Line = static_cast<int>(Perform(win::EM_LINEFROMCHAR, static_cast<win::WPARAM>(SelStart()), 0));
    const int Lines = static_cast<int>(Perform(win::EM_GETLINECOUNT, 0, 0));
    const bool WholeText = SelStart() == 0 && SelLength() == TextLength();
    if ((Key == win::VK_UP && Line == 0) || (Key == win::VK_DOWN && Lines == Line + 1) || WholeText)
      TInplaceEdit::KeyDown(Key, Shift);
    return;
  }

  if (Key == win::VK_RETURN && Grid && Grid->OptionsGx().Contains(dghEnterAsTab)) {
    // With dghEnterAsTab, the grid handles Enter as its own key, and the editor drops it.
    Grid->KeyDown(Key, Shift);
    Key = 0;
    return;
  }

  const TShortCut Pressed = ShortCut(Key, Shift);
  // The previous-value short cut is left to the grid.
  if (Pressed == PreviousValueShortCut() && Grid) {
    Grid->KeyDown(Key, Shift);
    Key = 0;
    return;
  }

  if (Key == 'F' && Shift == TShiftState{ssCtrl} && Grid && Grid->OptionsGx().Contains(dghIncSearch)) {
    StateOf(*Grid).IncrementalSearch("", -1);  // a search without time-out
    Key = 0;
    return;
  }

  if (C && C->DropDownSpecRow()->Visible() && P->FEditStyle == iesLookupListGx &&
      Pressed == C->DropDownSpecRow()->ShortCut() && C->CheckEditable(false)) {
    if (C->CheckEditable(true)) {
      SetText(C->DropDownSpecRow()->CellTextAt(0));
      P->SetGridEditText(Text());
      P->SetGridEditValue(C->DropDownSpecRow()->Value());
      SelectAll();
    }
    // A short cut such as Ctrl+Del would otherwise delete the text just shown.
    Key = 0;
    return;
  }

  if (TEditButtonGx* Item = P->ButtonByShortCut(Pressed)) {
    // A button's short cut presses its control as a key press would, and the key is then dropped.
    if (TEditButtonControlGx* Control = P->FButtons.ItemControl(Item->Index())) TEditButtonStripGx::PressByKey(Control);
    Key = 0;
    return;
  }

  TInplaceEdit::KeyDown(Key, Shift);
}

void TDBGridInplaceEdit::KeyUp(win::WORD& Key, TShiftState Shift) {
  TInplaceEdit::KeyUp(Key, Shift);
  // A released Ctrl ends what the lookup grid does while it is held.
  if (Key == win::VK_CONTROL && P->FEditStyle == iesLookupListGx && P->FPopups.IsOpen() && P->FLookupPopup &&
      P->FLookupPopup->HandleAllocated())
    win::SendMessage(P->FLookupPopup->Handle(), win::WM_KEYUP, Key, static_cast<win::LPARAM>(0xC0000001u));
}

void TDBGridInplaceEdit::TState::HandleCharKey(TKeyChar& Key) {
  TKeyChar Full = Key;
  bool Pair = false;
  // A character beyond the basic plane arrives as two messages; complete with both.
  if (Key >= 0xD800 && Key < 0xDC00 && E.HandleAllocated()) {
    win::MSG Msg;
    if (win::PeekMessage(&Msg, E.Handle(), win::WM_CHAR, win::WM_CHAR, win::PM_NOREMOVE) &&
        Msg.message == win::WM_CHAR && Msg.wParam >= 0xDC00 && Msg.wParam < 0xE000) {
      Full = 0x10000 + ((Key - 0xD800) << 10) + (static_cast<TKeyChar>(Msg.wParam) - 0xDC00);
      Pair = true;
    }
  }
  // Backspace becomes "\b", so completion can tell it apart from a typed character.
  FCharKeyText = Key == 8 ? std::string("\b") : CharText(Full);
  CompleteTyping(FCharKeyText);
  // An empty text means completion consumed the key. Then the character is dropped, and for a pair
  // the low half is removed from the queue as well.
  if (!FCharKeyText.empty()) return;
  Key = 0;
  if (Pair) {
    win::MSG Msg;
    win::PeekMessage(&Msg, E.Handle(), win::WM_CHAR, win::WM_CHAR, win::PM_REMOVE);
  }
}

void TDBGridInplaceEdit::KeyPress(TKeyChar& Key) {
  P->HandleCharKey(Key);
  // Ctrl+Enter types a line feed (10). It is dropped unless the cell wraps, so a single-line cell
  // never gets one.
  if (Key == 10 && !P->FWordWrap && CurrentShiftState() == TShiftState{ssCtrl}) Key = 0;
  if (Key == 0) return;
  TInplaceEdit::KeyPress(Key);
}

// ---- completion ----

void TDBGridInplaceEdit::TState::TakeUnlistedText(const std::string& S) {
  // Nothing changes unless the data link actually enters edit.
  TGridDataLinkGx* Link = DBGrid()->GridLink();
  Link->Edit();
  if (!Link->Editing()) return;
  Link->MarkModified();
  // The whole text counts as typed, so nothing is left selected.
  ShowCompleted(S, static_cast<int>(Utf8Length(S)));
  // The value is Null because unlisted text names no list key.
  SetGridEditValue(Null());
  SetGridEditText(E.Text());
  // No list entry is named by a text that completed to none.
  if (FPickListPopup) FPickListPopup->SetItemIndex(-1);
}

void TDBGridInplaceEdit::TState::CompleteTyping(std::string& KeyText) {
  if (IsControlCharText(KeyText)) return;
  TCustomDBGridGx* Grid = DBGrid();
  TColumnGx* C = Column();
  if (!Grid || !C) return;
  // S is the text before the caret plus the new character. For example, "ap|ple" with "r" typed
  // gives "apr", and what follows the caret is dropped.
  const std::string S = Utf8LeftChars(E.Text(), static_cast<std::size_t>(E.SelStart())) + KeyText;
  const int Typed = static_cast<int>(Utf8Length(S));
  TGridDataLinkGx* Link = Grid->GridLink();
  TDataSet* List = C->LookupListDataSet();

  if (FEditStyle == iesLookupListGx && CellModifiable() && DataModifiable() && List) {
    if (KeyText != "\b") {
      TField* F = C->Field();
      // A partial, case-insensitive search on the lookup's result field finds the first entry that
      // starts with S.
      if (List->Locate(F->LookupResultField(), Variant(S), TLocateOptions{loCaseInsensitive, loPartialKey})) {
        const std::string T = List->FieldByName(F->LookupResultField())->Text();
        const Variant V = List->FieldValues(F->LookupKeyFields());
        Link->Edit();
        if (Link->Editing()) {
          Link->MarkModified();
          ShowCompleted(T, Typed);
          SetGridEditValue(V);
          SetGridEditText(E.Text());
          SyncPopupToValue();
        }
      } else if (C->OnNotInList()) {
        TakeUnlistedText(S);
      }
    }
    // In a lookup cell, the key is consumed even when nothing matches, so a typed character never
    // changes the text directly. Backspace is consumed too.
    KeyText.clear();  // the edit control never types the character itself
    return;
  }

  const TCellKindGx Kind = C->CellKind();
  if ((Kind == CellKindKeyPickList || FEditStyle == iesPickListGx) && CellModifiable()) {
    // Backspace in a key-pick-list cell skips the search but is still consumed below.
    if (!(KeyText == "\b" && Kind == CellKindKeyPickList)) {
      const int I = FindInStrings(C->PickList(), S, true);
      if (I >= 0) {
        // A matching entry consumes the key and shows the completed entry.
        KeyText.clear();
        Link->Edit();
        if (Link->Editing()) Link->MarkModified();
        ShowCompleted(C->PickList()->Strings(I), Typed);
        SetGridEditText(E.Text());
        if (FPickListPopup) FPickListPopup->SetItemIndex(I);
      } else if (C->OnNotInList() && Kind == CellKindKeyPickList) {
        TakeUnlistedText(S);
      }
    }
    // A key-list cell takes list entries only (or, with OnNotInList, the text set above).
    if (Kind == CellKindKeyPickList) KeyText.clear();
  }
}

void TDBGridInplaceEdit::TState::StoreTypedText() {
  TColumnGx* C = Column();
  // Nothing is stored when the column cannot be edited.
  if (!C || !C->CheckEditable(true)) return;
  SetGridEditText(E.Text());
  if (FEditStyle != iesLookupListGx) return;
  Variant V = Null();
  TDataSet* List = C->LookupListDataSet();
  TField* F = C->Field();
  // Unlike typing, this search is exact rather than partial. With no match, the key becomes Null.
  if (List && F && List->Locate(F->LookupResultField(), Variant(E.Text()), TLocateOptions{loCaseInsensitive}))
    V = List->FieldValues(F->LookupKeyFields());
  SetGridEditValue(V);
}

// ---- paste ----

void TDBGridInplaceEdit::EditChar(TKeyChar Key) {
  if (Key == 22) {  // Ctrl+V goes through the paste message, completion included
    // Sending WM_PASTE runs WMPaste, so Ctrl+V gets the same list rules as the paste message
    // itself.
    Perform(win::WM_PASTE, 0, 0);
    return;
  }
  TInplaceEdit::EditChar(Key);
}

void TDBGridInplaceEdit::EditKeyDown(win::WORD Key, TShiftState Shift) {
  if (Key == win::VK_INSERT && Shift.Contains(ssShift)) {
    // Shift+Insert takes the same path as Ctrl+V.
    Perform(win::WM_PASTE, 0, 0);
    return;
  }
  TInplaceEdit::EditKeyDown(Key, Shift);
}

void TDBGridInplaceEdit::TState::WMPaste(TMessage& Message) {
  TCustomDBGridGx* Grid = DBGrid();
  TColumnGx* C = Column();
  // Nothing is pasted when the grid or the column does not allow editing.
  if (!Grid || !C || !DataModifiable() || !C->CheckEditable(false)) return;
  const TCellKindGx Kind = C->CellKind();
  if (FEditStyle != iesLookupListGx && Kind != CellKindKeyPickList) {
    // Plain cells use the edit control's own paste.
    E.TInplaceEdit::Dispatch(Message);
    return;
  }
  if (!Clipboard()->HasFormat(win::CF_TEXT)) return;
  const std::string Whole = E.Text();
  const std::size_t From = Utf8CharToByteIndex(Whole, static_cast<std::size_t>(E.SelStart()));
  const std::size_t To = Utf8CharToByteIndex(Whole, static_cast<std::size_t>(E.SelStart() + E.SelLength()));
  // S is the text the paste would produce: the clipboard text replaces the current selection.
  const std::string S = Whole.substr(0, From) + Clipboard()->AsText() + Whole.substr(To);

  TDataSet* List = C->LookupListDataSet();
  const bool LookupCase = FEditStyle == iesLookupListGx && List;
  TField* F = C->Field();
  std::string T;
  Variant V = Null();
  int I = -1;
  bool Found = false;
  if (LookupCase) {
    if (List->Locate(F->LookupResultField(), Variant(S), TLocateOptions{loCaseInsensitive, loPartialKey})) {
      T = List->FieldByName(F->LookupResultField())->Text();
      V = List->FieldValues(F->LookupKeyFields());
      Found = true;
    } else if (C->OnNotInList()) {
      T = S;
    } else {
      // When no entry matches and OnNotInList is not assigned, the paste is ignored.
      return;
    }
  } else {
    I = FindInStrings(C->PickList(), S, true);
    // A pick-list match counts only when the cell can be modified; otherwise the text can still go
    // in as unlisted text.
    if (I >= 0 && CellModifiable()) {
      T = C->PickList()->Strings(I);
      Found = true;
    } else if (C->OnNotInList()) {
      T = S;
      I = -1;
    } else {
      return;
    }
  }
  TGridDataLinkGx* Link = Grid->GridLink();
  Link->Edit();
  // When the link does not enter edit, a lookup stops here, but a key-pick-list cell still shows
  // the text.
  if (Link->Editing()) Link->MarkModified();
  else if (LookupCase) return;
  // On a match, the completed remainder after the pasted text is selected. For unlisted text,
  // nothing is selected.
  ShowCompleted(T, Found ? static_cast<int>(Utf8Length(S)) : static_cast<int>(Utf8Length(T)));
  if (LookupCase) SetGridEditValue(V);
  SetGridEditText(E.Text());
  if (!LookupCase && FPickListPopup) FPickListPopup->SetItemIndex(I);
}

// ---- stepping ----

void TDBGridInplaceEdit::TState::StepValue(bool Down) {
  TCustomDBGridGx* Grid = DBGrid();
  TColumnGx* C = Column();
  if (!Grid || !C || !C->CheckEditable(true)) return;
  // The editor's text is written to the grid first, so the step starts from what the user sees.
  if (Grid->GetEditText(Grid->Col(), Grid->Row()) != E.Text()) {
    Grid->SetEditText(Grid->Col(), Grid->Row(), E.Text());
    StateOf(*Grid).WriteEditorText();
  }
  const double Inc = C->Increment();
  // Plain cells step numbers; all other cells step through list entries. For example, with
  // Increment 1, the lower half of the button (Down) gives -1 on a plain cell and +1 on a list
  // cell.
  const bool Number = C->CellKind() == CellKindPlain;
  // Numbers go up with the upper half, lists to their previous entry.
  C->StepCellValue(Down == Number ? -Inc : Inc);
}
