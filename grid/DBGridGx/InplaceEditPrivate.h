#pragma once
// The state the grid editor's parts share, and their small helpers. Only the editor's own
// sources include this.
#include <memory>
#include <string>

#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/InplaceEdit.h"
#include "gridcontrols/ToolCtrlsGx/EditButtonStrip.h"
#include "gridcontrols/ToolCtrlsGx/MRUDropDown.h"
#include "gridcontrols/ToolCtrlsGx/PopupHost.h"

class TCustomDBGridGx;
class TPopupMonthCalendarGx;
class TPopupCalculatorGx;
class TPopupDataGridGx;

// The index of the first of Strings equal to Text ignoring case; with PartialKey an item
// matches when it starts with Text. -1 when none matches.
int FindInStrings(TStrings* Strings, const std::string& Text, bool PartialKey);
// Shift, Ctrl and Alt as held now.
TShiftState CurrentShiftState();
// True for a text of exactly one control character other than Backspace.
bool IsControlCharText(const std::string& Text);

struct TDBGridInplaceEdit::TState {
  explicit TState(TDBGridInplaceEdit* Editor)
      : E(*Editor),
        FMainButton(std::make_unique<TEditButtonGx>(nullptr)),
        FButtons(Editor, TEditButtonStripGx::TItemSenderGx::Control),
        FPopups(Editor, FButtons),
        FRecent(Editor, {.KeepsUserWidth = true, .ClosesOnKeys = false, .TakesWheel = false}),
        FLookupSource(std::make_unique<TDataSource>(nullptr)) {}

  TCustomDBGridGx* DBGrid() const;
  // The grid's current column, or nil.
  TColumnGx* Column() const;
  // The current column's recent texts (read through the column every time), or nil.
  TMRUListGx* MRUList() const;
  // The drop-down style of the current column drops the calculator (a numeric field).
  bool CanDropCalculator() const;
  // Takes the style of the cell being loaded: its popup becomes the active one, made on
  // first use.
  void SetEditStyle(TInplaceEditStyleGx Value);
  // A changed wrapping re-creates the window.
  void SetWordWrap(bool Value);
  // Runs when the drop-down style first needs the calculator: makes it.
  TPopupCalculatorGx* PopupCalculator();

  // ---- the button strip (InplaceEditButtons.cpp) ----
  void UpdateButtonControls();
  void UpdateButtonControlsState();
  // The button strip in client coordinates.
  win::RECT ButtonsRect() const;
  // Run when a button of the strip is clicked, pressed, or the mouse moves or is released
  // over it.
  void ButtonClicked(TObject* Sender);
  void ButtonMouseDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  void ButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // Runs when the main button is pressed (Down: its lower half).
  void PressMainButton(bool Down);
  // The column's edit button whose short cut is ShortCut, visible or not; nil when none.
  TEditButtonGx* ButtonByShortCut(TShortCut ShortCut) const;

  // ---- the popups (InplaceEditPopups.cpp) ----
  // Runs when a key, the main button or typing asks for the popup of the current style:
  // opens it under (or over) the editor; nothing when one is open or the style has none.
  void OpenPopup();
  // Set-up of each kind before the popup is placed (the calculator's raises on a text
  // that is no number).
  void PreparePickList();
  // False when the column has no list dataset: the popup then stays closed.
  bool PrepareLookupPopup();
  void PrepareCalendar();
  void PrepareCalculator();
  // The accepted value goes into the cell, each kind its own way; false when the list's
  // choice was not taken.
  bool AcceptPickList(const Variant& Chosen);
  bool AcceptLookup(const Variant& Chosen);
  void AcceptCalendar();
  void AcceptCalculator();
  // Borrows the column's popup grid: parented to the editor, its close requests ours.
  void BorrowLookupPopup(TPopupDataGridGx* Popup);
  void PickListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The lookup popup asks to close (Accept inside its rows).
  void LookupPopupCloseUp(TObject* Sender, bool Accept);
  // The user moved a column of the lookup popup.
  void PopupColumnMoved(TObject* Sender, int FromIndex, int ToIndex);
  // A drag from the pressed main button into the open popup: the popup takes over the
  // press. True when it did.
  bool TraceMouseIntoPopup(TObject* Sender, TShiftState Shift, int X, int Y);

  // ---- the recent texts (InplaceEditMRU.cpp) ----
  // Shows the column's recent texts that start with the editor's text, or refreshes the
  // open list; an emptied list closes.
  void OpenMRUList();
  void CloseMRUList(bool Accept);
  // The recent texts dropped down from the editor, while their column is still in the
  // grid; nil when none.
  TMRUListGx* DroppedMRUList() const;

  // ---- keys, typing, paste and stepping (InplaceEditKeys.cpp) ----
  bool PopupKeyDown(win::WORD& Key, TShiftState Shift);
  // Key routing to an open popup or recent-texts list; true when the message ended there.
  bool RouteKeyMessage(TMessage& Message);
  void HandleCharKey(TKeyChar& Key);
  // Runs for each typed character (KeyText) before the edit control types it; an emptied
  // KeyText is not typed.
  void CompleteTyping(std::string& KeyText);
  // Deletes the character left of the caret in a list column that takes any text.
  void DeleteBackInList();
  // The grid allows changes of the dataset at all (link, operations, rows).
  bool DataModifiable() const;
  bool CellModifiable() const;
  // Text, caret at its end and the part after Typed characters selected.
  void ShowCompleted(const std::string& Text, int Typed);
  // With OnNotInList: S becomes the text, with no key, caret at its end.
  void TakeUnlistedText(const std::string& S);
  // The lookup popup takes EditValue, or the pick list the entry of EditText.
  void SyncPopupToValue();
  // Puts the text into the grid's edit text (and, for lookups, the key of the list row it
  // names) when the cell may be edited.
  void StoreTypedText();
  // The text without its selected part.
  std::string TextWithoutSelection() const;
  void SetGridEditText(const std::string& Value);
  void SetGridEditValue(const Variant& Value);
  // Steps the value: the upper half (Down false) or the lower half of the up/down button.
  void StepValue(bool Down);
  void WMPaste(TMessage& Message);

  // ---- cursor, focus and cancel mode (InplaceEdit.cpp) ----
  void WMSetCursor(TMessage& Message);
  void FocusMessage(TMessage& Message);
  void CMCancelMode(TMessage& Message);
  // The grid recorded a focus state of its selection that no longer holds.
  void CheckSelectionFocus();

  TDBGridInplaceEdit& E;
  TInplaceEditStyleGx FEditStyle = iesSimpleGx;
  // The editor's popups, made on first use.
  TPopupListboxGx* FPickListPopup = nullptr;
  TPopupMonthCalendarGx* FCalendarPopup = nullptr;
  TPopupCalculatorGx* FCalculatorPopup = nullptr;
  // The current lookup column's popup grid, borrowed from the column; nil before a lookup
  // cell was edited.
  TPopupDataGridGx* FLookupPopup = nullptr;
  // The user moved a column of the lookup popup since it opened.
  bool FPopupColumnsMoved = false;
  // The main button's look, from the edit style.
  std::unique_ptr<TEditButtonGx> FMainButton;
  TEditButtonStripGx FButtons;
  TPopupHostGx FPopups;
  TMRUDropDownGx FRecent;
  std::unique_ptr<TDataSource> FLookupSource;
  std::string FCharKeyText;
  // The cell parameters' event set the editor's read-only state.
  bool FReadOnlyByParams = false;
  // The user changed the text during the message being handled.
  bool FTextChangedByUser = false;
  // The column whose recent texts are dropped down (the editor may have moved on since).
  TColumnGx* FMRUColumn = nullptr;
  bool FWordWrap = false;
};
