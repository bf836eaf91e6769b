#pragma once
// The state the data-aware edit's parts share. Only the edit's own sources include this.
#include <functional>
#include <memory>
#include <string>

#include "gridcontrols/DBCtrlsGx/DBEdit.h"
#include "gridcontrols/ToolCtrlsGx/EditButtonStrip.h"
#include "gridcontrols/ToolCtrlsGx/MRUDropDown.h"
#include "gridcontrols/ToolCtrlsGx/PopupHost.h"
#include "platform/graphics/Graphics.h"

// The properties set on the edit itself rather than taken from its field.
enum TAssignedEditPropGx { apAlignment, apEditMask };
using TAssignedEditPropsGx = Set<TAssignedEditPropGx>;

struct TCustomDBEditGx::TState {
  explicit TState(TCustomDBEditGx* Edit)
      : G(*Edit),
        FButtons(Edit, TEditButtonStripGx::TItemSenderGx::Item),
        FPopups(Edit, FButtons),
        FRecent(Edit, {.KeepsUserWidth = false, .ClosesOnKeys = true, .TakesWheel = true}) {}

  // Asked when the buttons' states are refreshed and before a short cut presses the main
  // button.
  bool CanPressButtons();
  // Run once by the constructor: make the edit's data link, buttons and image settings.
  std::unique_ptr<TFieldDataLinkGx> NewDataLink();
  std::unique_ptr<TEditButtonGx> NewMainButton();
  std::unique_ptr<TEditButtonsGx> NewButtonCollection();
  std::unique_ptr<TEditImageGx> NewEditImage();
  // Runs when the recent texts first drop down: makes their list box.
  TMRUListboxGx* NewMRUListbox();
  // Asked wherever the edit chooses between a value of its own and the field's.
  bool IsDataIndependent() const;
  // The alignment the field gives while none is assigned.
  TAlignment FieldAlignment() const;
  // The text the edit paints itself (right-aligned or centred).
  std::string TextForPainting();
  // Asked for each printable character typed: whether the linked field takes it (any
  // character goes without a field).
  bool AcceptsChar(TKeyChar Key);
  // Runs when the data link becomes active or inactive.
  void LinkActiveChanged(TObject* Sender);
  // Runs when a font change reaches a fixed-height edit.
  void FitHeightToFont();
  // Runs when the main button is pressed and nothing else took the press.
  void PressMainButton();
  // Runs when the linked field's value or the data link changed.
  void FieldDataChanged();
  // Run when a button of the strip is clicked, pressed, or the mouse moves or is released
  // over it.
  void ButtonClicked(TObject* Sender);
  void ButtonMouseDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  void ButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {}
  void ButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // Runs when the dataset enters or leaves editing.
  void LinkEditingChanged(TObject* Sender) { UpdateReadOnlyState(); }
  // Runs for each recent text before the list is filled: Accept offers it.
  void FilterMRUItem(const std::string& Item, bool& Accept);
  // A text or value goes into the edit without being typed.
  void StoreText(const std::string& Text);
  void StoreValue(const Variant& Value);
  // The edit's text is committed: hands it to the data link.
  void PostTextToLink();
  // Runs when the user resized the open recent-texts list.
  void MRUListboxResized(TObject* Sender);
  // Runs when the field may change: drops the length limit a string field set.
  void ClearFieldMaxLength();
  // Runs when the edit gains or loses the focus.
  void MarkFocused(bool Value);
  void ApplyValue(const Variant& Value);
  // Runs when anything that decides the read-only state changed.
  void UpdateReadOnlyState();
  // Runs when AutoSize changes.
  void UpdateFixedHeight();
  // Runs once the message during which the user changed the text is done.
  void UserTextChanged();
  // Runs when the data link asks for the edit's data.
  void CommitEdit();

  void RunKeyDown(win::WORD& Key, TShiftState Shift);
  // Puts the mask edit's edit text in place without it counting as typed.
  void StoreEditText(const std::string& Text);
  // The Text and Value writers: Store puts the value in, then it is committed.
  void WriteThrough(const std::function<void()>& Store);
  void LinkDataChanged(TObject* Sender);
  void BorderActive();
  void DrawFlatFrame(bool Active);
  // Text of Value; empty for arrays and values that do not convert.
  static std::string VariantText(const Variant& Value);
  // The control of the button whose short cut Key and Shift make; nil when none.
  TEditButtonControlGx* ButtonForShortCut(win::WORD Key, TShiftState Shift);
  void MRUPopupOpening(TObject* Sender);
  void MRUPopupClosing(TObject* Sender, bool Accept);
  void ButtonsChanged(TObject* Sender);
  // Areas, in client coordinates: the buttons, the image, and where the edit paints its
  // own text.
  win::RECT ButtonsRect() const;
  win::RECT EditImageArea() const;
  win::RECT PaintTextRect() const;
  // Where the text starts inside the border and the left margin.
  win::POINT TextOffsets();
  // Over the buttons or the image.
  bool PointInArea(const win::POINT& Point) const;
  void PaintOwnText(win::HDC DC);
  void CancelChildCapture();
  // On leaving a masked edit without a selection, the caret steps back two places.
  void ClampMaskCaret();
  bool IsBordered2D() const;
  void SetPlatformReadOnly(bool Value) { G.TCustomMaskEdit::SetReadOnly(Value); }
  int FontHeight();
  void ReadEditMaskProperty(TReader* Reader);
  void WriteEditMaskProperty(TWriter* Writer);
  void RebuildButtonControls();
  void RefreshButtonStates();
  // Sends the text area to the window and scrolls the caret into view.
  void ApplyTextArea();
  // In place: shows the window over Rect, or hides it when Rect is empty; hiding hands a
  // focus it had to the holder.
  void ShowInPlaceAt(const win::RECT& Rect);
  void HideInPlace();

  TCustomDBEditGx& G;

  TEditButtonStripGx FButtons;
  TPopupHostGx FPopups;
  TMRUDropDownGx FRecent;
  bool FAlwaysShowBorder = false;
  TAssignedEditPropsGx FAssignedProps;
  std::unique_ptr<TControlCanvas> FPaintCanvas;
  std::string FPendingCharText;
  std::unique_ptr<TEditButtonGx> FMainButton;
  std::unique_ptr<TEditButtonsGx> FEditButtons;
  std::unique_ptr<TEditImageGx> FImageSettings;
  bool FFlat = false;
  std::unique_ptr<TMRUListGx> FMRUList;
  TButtonClickEventGx FOnMainButtonClick;
  TButtonDownEventGx FOnMainButtonDown;
  TUpdateDataEventGx FOnUpdateData;
  bool FReadOnlyProp = false;
  bool FWantTabs = false;
  bool FWantReturns = false;
  bool FWordWrap = false;
  TAlignment FAlignment = taLeftJustify;
  bool FBorderIsActive = false;
  std::unique_ptr<TFieldDataLinkGx> FFieldLink;
  bool FPostingData = false;
  bool FHasFocus = false;
  int FImageAreaWidth = 0;
  TWinControl* FInplaceEditHolder = nullptr;
  bool FInPlace = false;
  IInplaceEditHolderGx* FHolderInterface = nullptr;
  bool FMouseOver = false;
  bool FTypedChange = false;
  bool FStoringText = false;
  bool FInPlaceFocusing = false;
  int FMessageDepth = 0;
  bool FDestroying = false;
};
