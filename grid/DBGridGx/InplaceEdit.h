#pragma once
// TDBGridInplaceEdit: the editor the data grid lays over its current data cell. On top of
// the plain in-place edit it shows the column's edit style (a main button and the popup it
// opens), the column's own edit buttons, completes typing against pick lists, key lists
// and lookup lists (also for pasted text), and steps the value with an up/down button.
#include <memory>

#include "gridcontrols/ToolCtrlsGx/DropDown.h"
#include "platform/controls/Grids.h"

class TDBGridInplaceEdit : public TInplaceEdit, public IPopupOwnerGx {
  VANTREL_CLASS(TDBGridInplaceEdit, TInplaceEdit)
public:
  explicit TDBGridInplaceEdit(TComponent* AOwner);
  ~TDBGridInplaceEdit() override;

  // The popup of the current style; nil when the style has none.
  TWinControl* ActivePopup() const;
  // A popup of the editor is open.
  bool PopupVisible() const;
  // The cell parameters' event set the editor's read-only state.
  bool ReadOnlyByParams() const;

  // When the grid shows the editor on its current cell or refreshes it: loads the cell.
  void UpdateContents() override;
  // When a popup, key, click or focus change closes the popup; Accept takes its value.
  void ClosePopup(bool Accept) override;

protected:
  // When a component the editor refers to (a popup, the recent-texts list) goes away.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Each message first: keys go to an open popup or recent-texts list.
  void WndProc(TMessage& Message) override;
  // Each message after WndProc: cursor, focus, paste, cancel mode, wheel and painting.
  void Dispatch(TMessage& Message) override;
  // Messages nothing handled; the recent texts then follow the text the user changed.
  void DefaultHandler(TMessage& Message) override;
  // When the window is made: multi-line while the cell wraps, with its button strip.
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  // When the editor moved or was sized: lays out the button strip and the text beside it.
  void BoundsChanged() override;
  // Keys pressed, typed and released: list and lookup rules, short cuts, completion.
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void KeyUp(win::WORD& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  // A press in the text; a double click steps the value when the column asks.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The wheel turned; an open popup keeps it from the grid.
  bool DoMouseWheelDown(TShiftState Shift, win::POINT MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, win::POINT MousePos) override;
  // A character or key the edit control acts on; Ctrl+V and Shift+Insert paste.
  void EditChar(TKeyChar Key) override;
  void EditKeyDown(win::WORD Key, TShiftState Shift) override;

private:
  // The state the editor's parts share (InplaceEditPrivate.h).
  struct TState;
  std::unique_ptr<TState> P;
};
