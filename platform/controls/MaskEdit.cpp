/*
 * Implements the masked edit by keeping the text in two forms: FCells holds the mask's cell
 * values, and FText holds the edit text shown, with literals and blanks in place. Typing, pasting,
 * backspace, Delete and cut each change the cells first. SyncText then copies their edit text into
 * FText and raises Change. Without a mask, every path falls back to TCustomEdit. DoEnter keeps
 * FOldValue so that Reset can put it back on Escape, and CM_EXIT runs ValidateEdit, which throws
 * when a required position is blank.
 */
#include "platform/controls/Mask.h"

#include "platform/controls/Forms.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/Utf8.h"

void TCustomMaskEdit::Publish(TClassBuilder<TCustomMaskEdit>& b) {
  b.Property("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask);
}

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const std::string& Value) {
  if (Value == FEditMask) return;
  // GetText is read before FMask changes, because with a mask it comes from the old cells. The
  // plain value is then poured into the new mask's cells.
  std::string text = GetText();
  FEditMask = Value;
  FMask = TEditMask(Value);
  FCells = TMaskText(FMask);
  if (IsMasked()) {
    FMaxLength = FMask.Length();
    FCells.SetValue(text);
    AssignText(FCells.EditText());
  } else {
    AssignText(text);
  }
  FSelStart = 0;
  FSelLength = 0;
  FScrollX = 0;
  Invalidate();
  UpdateCaret();
}

void TCustomMaskEdit::SetMaxLength(int Value) {
  // A mask fixes the length.
  if (IsMasked()) FMaxLength = FMask.Length();
  else TCustomEdit::SetMaxLength(Value);
}

std::string TCustomMaskEdit::EditText() const { return FText; }

// Takes text with the literals in place, unlike SetText, which takes the plain value. When the
// result equals FText it returns early and FModified is left unchanged.
void TCustomMaskEdit::SetEditText(const std::string& Value) {
  if (!IsMasked()) {
    TCustomEdit::SetText(Value);
    return;
  }
  FCells.SetEditText(Value);
  std::string t = FCells.EditText();
  if (t == FText) return;
  AssignText(std::move(t));
  FSelStart = 0;
  FSelLength = 0;
  FScrollX = 0;
  FModified = false;
  Invalidate();
  UpdateCaret();
  Change();
}

std::string TCustomMaskEdit::GetText() const {
  // With a mask this is the cell values without the display form, so WM_GETTEXTLENGTH reports this
  // length, not the length of FText.
  return IsMasked() ? FCells.Text() : FText;
}

void TCustomMaskEdit::SetText(const std::string& Value) {
  if (!IsMasked()) {
    TCustomEdit::SetText(Value);
    return;
  }
  FCells.SetValue(Value);
  std::string t = FCells.EditText();
  // Cleared before the comparison, so a programmatic set marks the edit unmodified even when the
  // shown text stays the same.
  FModified = false;
  if (t == FText) return;
  AssignText(std::move(t));
  FSelStart = 0;
  FSelLength = 0;
  Invalidate();
  UpdateCaret();
  Change();
}

const std::string& TCustomMaskEdit::DisplayText() const { return FText; }

bool TCustomMaskEdit::EditCanModify() { return true; }

void TCustomMaskEdit::SyncText() {
  AssignText(FCells.EditText());
  FModified = true;
  Invalidate();
  UpdateCaret();
  Change();
}

void TCustomMaskEdit::KeyDown(win::WORD& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  if (!IsMasked() || Key == 0) return;
  // Escape abandons the changes.
  if (Key == win::VK_ESCAPE && FModified && Shift.Empty()) {
    Reset();
    // Zeroing Key keeps the Escape from being handled any further once Reset has run.
    Key = 0;
  }
}

void TCustomMaskEdit::KeyPress(TKeyChar& Key) {
  TCustomEdit::KeyPress(Key);
  if (IsMasked() && Key == 0x1B) Key = 0;
}

void TCustomMaskEdit::EditChar(TKeyChar Key) {
  if (!IsMasked()) {
    TCustomEdit::EditChar(Key);
    return;
  }
  if (Key == 1 || Key == 3) {  // select all, copy
    TCustomEdit::EditChar(Key);
    return;
  }
  if (FReadOnly) return;
  if (Key == 8) {
    if (!EditCanModify()) return;
    // DeleteBackward returns the caret's new position, and the selection collapses there.
    FSelStart = FCells.DeleteBackward(FSelStart, FSelLength);
    FSelLength = 0;
    SyncText();
    return;
  }
  if (Key == 22) {  // paste
    PasteFromClipboard();
    return;
  }
  if (Key == 24) {  // cut
    CopyToClipboard();
    if (!EditCanModify()) return;
    FSelStart = FCells.DeleteForward(FSelStart, FSelLength);
    FSelLength = 0;
    SyncText();
    return;
  }
  // Any other control character does nothing in a masked edit.
  if (Key < 32) return;
  std::string ch;
  Utf8Append(ch, Key);
  if (FCharCase == ecUpperCase) ch = Utf8UpperCase(ch);
  else if (FCharCase == ecLowerCase) ch = Utf8LowerCase(ch);
  if (!EditCanModify()) return;
  // Input returns the new caret, or a negative value when the position refuses the character. In
  // that case the text stays as it was and only a beep is given.
  int caret = FCells.Input(FSelStart, FSelLength, ch);
  if (caret < 0) {
    win::MessageBeep(0);
    return;
  }
  FSelStart = caret;
  FSelLength = 0;
  SyncText();
}

void TCustomMaskEdit::PasteText(std::string S) {
  if (!IsMasked()) {
    TCustomEdit::PasteText(std::move(S));
    return;
  }
  if (FReadOnly || !EditCanModify()) return;
  // The characters of the first line fill the mask's positions from the caret on, in one
  // change; those a position refuses are passed over.
  const std::string Line(FirstLine(S));
  bool Changed = false, Refused = false;
  // The loop stops once the caret reaches the mask's length. For example, with a caret at 3 in a
  // 5-position mask, later characters are dropped without a beep. A refused character leaves the
  // caret where it was.
  for (std::size_t b = 0; b < Line.size() && FSelStart < FMask.Length(); b = Utf8NextChar(Line, b)) {
    std::string ch = Line.substr(b, Utf8NextChar(Line, b) - b);
    if (FCharCase == ecUpperCase) ch = Utf8UpperCase(ch);
    else if (FCharCase == ecLowerCase) ch = Utf8LowerCase(ch);
    const int Caret = FCells.Input(FSelStart, FSelLength, ch);
    if (Caret < 0) {
      Refused = true;
      continue;
    }
    FSelStart = Caret;
    FSelLength = 0;
    Changed = true;
  }
  if (Refused) win::MessageBeep(0);
  // Only one SyncText call is made, so a paste raises a single Change.
  if (Changed) SyncText();
}

void TCustomMaskEdit::EditKeyDown(win::WORD Key, TShiftState Shift) {
  // Keys other than Delete, and Delete with Shift, take the base path.
  if (!IsMasked() || FReadOnly || Key != win::VK_DELETE || Shift.Contains(ssShift)) {
    TCustomEdit::EditKeyDown(Key, Shift);
    return;
  }
  if (!EditCanModify()) return;
  FSelStart = FCells.DeleteForward(FSelStart, FSelLength);
  FSelLength = 0;
  SyncText();
}

void TCustomMaskEdit::Reset() {
  if (!FModified) return;
  if (IsMasked()) {
    FCells.SetEditText(FOldValue);
    AssignText(FCells.EditText());
  } else {
    AssignText(FOldValue);
  }
  FModified = false;
  FSelStart = 0;
  FSelLength = 0;
  Invalidate();
  UpdateCaret();
  Change();
}

void TCustomMaskEdit::DoEnter() {
  // FReEnter is set by ValidateEdit before it takes the focus back, so FOldValue keeps the value
  // from the first entry.
  if (!FReEnter) FOldValue = FText;
  FReEnter = false;
  TCustomEdit::DoEnter();
}

void TCustomMaskEdit::ValidateEdit() {
  if (!IsMasked() || !FModified) return;
  // FirstInvalid gives the first position that fails, or a negative value when all positions pass.
  // The caret is moved there before the error is raised.
  int pos = FMask.FirstInvalid(FCells.Cells());
  if (pos < 0) return;
  if (!ComponentState().Contains(csDesigning) && CanFocus()) {
    FReEnter = true;
    SetFocus();
  }
  FSelStart = pos;
  FSelLength = 0;
  UpdateCaret();
  ValidateError();
}

void TCustomMaskEdit::ValidateError() {
  win::MessageBeep(0);
  throw EDBEditError("Invalid input value. Use escape key to abandon changes");
}

void TCustomMaskEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_EXIT && IsMasked() && !ComponentState().Contains(csDesigning)) {
    // When ValidateEdit throws, the base handling of CM_EXIT is skipped.
    ValidateEdit();
    TCustomEdit::Dispatch(Message);
    return;
  }
  if (Message.Msg == win::WM_GETTEXTLENGTH && IsMasked()) {
    Message.Result = static_cast<win::LRESULT>(GetText().size());
    return;
  }
  TCustomEdit::Dispatch(Message);
}
