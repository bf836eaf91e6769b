#pragma once
// The data-aware edit: a masked edit showing one field of a dataset (or a value of its
// own), with edit buttons at the right, an image at the left, a drop-down of recently
// used texts, a flat border that lights up while active, and an in-place mode in which
// another control (its holder) owns focus, keys and placement.
#include <memory>
#include <string>

#include "gridcontrols/DBCtrlsGx/FieldDataLink.h"
#include "gridcontrols/ToolCtrlsGx/DropDown.h"
#include "gridcontrols/ToolCtrlsGx/MRUList.h"
#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "platform/controls/Mask.h"

class TCustomDBEditGx;

using TUpdateDataEventGx = TEvent<void(TObject* Sender, bool& Handled)>;

// What a control implements to host a data-aware edit in in-place mode.
class IInplaceEditHolderGx {
public:
  // False makes the editor read-only (asked only when it would otherwise be writable).
  virtual bool CanEditorModify(TCustomDBEditGx* Editor) = 0;
  // The holder's last left mouse-down: screen point and message time.
  virtual void GetLastMouseDown(win::POINT& Pos, int& Time) = 0;
  // Sees every message of the editor first; a non-zero Result ends its handling.
  virtual void PreviewEditorMessage(TCustomDBEditGx* Editor, TMessage& Message) = 0;
  // Key 0 (or #0) ends the editor's own handling.
  virtual void EditorKeyDown(TCustomDBEditGx* Editor, win::WORD& Key, TShiftState Shift) = 0;
  virtual void EditorKeyPress(TCustomDBEditGx* Editor, TKeyChar& Key) = 0;
  virtual void EditorKeyUp(TCustomDBEditGx* Editor, win::WORD& Key, TShiftState Shift) = 0;

protected:
  ~IInplaceEditHolderGx() = default;
};

class TCustomDBEditGx : public TCustomMaskEdit, public IPopupOwnerGx {
  VANTREL_CLASS(TCustomDBEditGx, TCustomMaskEdit)
public:
  explicit TCustomDBEditGx(TComponent* AOwner);
  ~TCustomDBEditGx() override;
  static void Publish(TClassBuilder<TCustomDBEditGx>& b);

  // When the edit is written to or read from a form description (the edit mask) and
  // once it has been read.
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void SetAutoSize(bool Value);
  // Every message of the edit; in place, the holder sees it first.
  void WndProc(TMessage& Message) override;
  // When the edit is asked to take the focus (in place and shown: straight to its window).
  void SetFocus() override;
  // Before typing changes the text: whether the field link lets editing start.
  bool EditCanModify() override;
  // When the edit is reset: the field's value comes back, all selected.
  void Reset() override;
  // When an action is executed or updated for the edit (the edit's own answer only).
  bool ExecuteAction(TObject* Action) override;
  bool UpdateAction(TObject* Action) override;
  // Whether the edit reads right to left, as its field does.
  bool UseRightToLeftAlignment() const override;

  // Data.
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  std::string DataField() const;
  void SetDataField(const std::string& Value);
  // When the Text property is read and written; writing goes through to the field.
  std::string GetText() const override { return TCustomMaskEdit::GetText(); }
  void SetText(const std::string& Value) override;
  void SetValue(const Variant& Value);

  // Appearance.
  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  bool AlignmentStored() const;
  std::string EditMask() const { return TCustomMaskEdit::EditMask(); }
  void SetEditMask(const std::string& Value);
  bool AlwaysShowBorder() const;
  void SetAlwaysShowBorder(bool Value);
  bool Flat() const;
  void SetFlat(bool Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  bool WantTabs() const;
  void SetWantTabs(bool Value);
  bool WantReturns() const;
  void SetWantReturns(bool Value);
  bool WordWrap() const;
  void SetWordWrap(bool Value);
  std::string PasswordChar() const { return TCustomMaskEdit::PasswordChar(); }
  void SetPasswordChar(const std::string& Value);
  bool TextStored() const;

  // Buttons, image and the list of recent texts.
  TEditButtonGx* MainButton() const;
  TEditButtonsGx* EditButtons() const;
  void SetEditButtons(TEditButtonsGx* Value);
  TEditImageGx* ImageSettings() const;
  void SetImageSettings(TEditImageGx* Value);
  TMRUListGx* MRUList() const;
  void SetMRUList(TMRUListGx* Value);
  // Hides an open popup of the main button; Accept takes its value.
  void ClosePopup(bool Accept) override;

  // Asked whenever the text area is laid out or painted: the room the text takes, in
  // client coordinates.
  virtual win::RECT TextAreaRect();

  // In-place mode.
  void SetInplaceEditHolder(TWinControl* Value);
  // In place: shows the window over Rect (hides it when Rect is empty); else sets the bounds.
  void PlaceAt(const win::RECT& Rect);
  // In place, only the window is shown or hidden.
  bool Visible() const;
  void SetVisible(bool Value);

  void SetOnMainButtonClick(const TButtonClickEventGx& Value);
  void SetOnMainButtonDown(const TButtonDownEventGx& Value);
  const TUpdateDataEventGx& OnUpdateData() const;
  void SetOnUpdateData(const TUpdateDataEventGx& Value);

protected:
  // When a component the edit refers to (its holder, a recent-texts list) goes away.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // When the window is made: its styles, then the buttons, image area and text area.
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  // When the window paints: the image, and the text itself when not left-aligned.
  void PaintWindow(win::HDC DC) override;
  // Each message after WndProc; clicks on the buttons or the image select no text.
  void Dispatch(TMessage& Message) override;
  // Messages nothing handled; drops Return and Tab characters the edit does not want.
  void DefaultHandler(TMessage& Message) override;
  // When the text changed: the field link notes the change.
  void Change() override;
  // When keys are pressed, typed and released.
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(win::WORD& Key, TShiftState Shift) override;

  // Runs when the main button opens its popup.
  virtual void OpenPopup();

  // The popup-open flag, for descendants that open a popup of their own.
  void SetPopupOpen(bool Value);

private:
  struct TState;
  // The state the edit's parts share (DBEditPrivate.h).
  std::unique_ptr<TState> P;
};

class TDBEditGx : public TCustomDBEditGx {
  VANTREL_CLASS(TDBEditGx, TCustomDBEditGx)
public:
  explicit TDBEditGx(TComponent* AOwner) : TCustomDBEditGx(AOwner) {}
  static void Publish(TClassBuilder<TDBEditGx>& b);
};

// Registers the data-aware edit classes for reading form descriptions.
void RegisterDBCtrlsGxClasses();
