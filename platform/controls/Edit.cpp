// TCustomEdit: an edit of our own: text, selection, typing, clipboard, change notices.
#include "platform/controls/StdCtrls.h"

#include "platform/controls/CharWidths.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/MaskUtils.h"
#include "platform/controls/MemoRows.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <cstring>

// Registers each published property with its getter and setter. Text goes through TextProp and
// SetTextProp, not SetText, and OnChange is the only event listed.
void TCustomEdit::Publish(TClassBuilder<TCustomEdit>& b) {
  b.Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  b.Property("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  b.Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
  b.Property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
  b.Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(true);
  b.Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  b.Property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar);
  b.Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  b.Property("Text", &TCustomEdit::TextProp, &TCustomEdit::SetTextProp);
  b.Property("OnChange", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange);
}

// FRows is built here for every edit, single-line ones too, so the multi-line paths can
// dereference it without a null check.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner), FRows(std::make_unique<TMemoRows>()) {
  FWidth = 121;
  FHeight = 21;
  FTabStop = true;
  FParentColor = false;
  FColor = clWindow;
  FCursor = crIBeam;
  FControlStyle = {csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight, csCaptureMouse};
}

TCustomEdit::~TCustomEdit() = default;

// The window styles are derived from the current properties, so a property that only feeds these
// styles (BorderStyle) needs the window recreated to take effect.
void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= win::ES_AUTOHSCROLL;
  if (FReadOnly) Params.Style |= win::ES_READONLY;
  if (!FPasswordChar.empty()) Params.Style |= win::ES_PASSWORD;
  if (FCharCase == ecUpperCase) Params.Style |= win::ES_UPPERCASE;
  if (FCharCase == ecLowerCase) Params.Style |= win::ES_LOWERCASE;
  if (FBorderStyle == bsSingle) {
    if (FCtl3D) Params.ExStyle |= win::WS_EX_CLIENTEDGE;
    else Params.Style |= win::WS_BORDER;
  }
}

// Counts characters, not bytes: "é" is two UTF-8 bytes but one character. A valid multi-line
// layout already knows the length; otherwise FChars counts over FText.
int TCustomEdit::TextLength() const {
  if (FMultiLine && FRows->Valid()) return FRows->Length();
  return static_cast<int>(FChars.Length(FText));
}

// Turns a character index into a byte offset in FText; on the single-line path a negative index is
// treated as 0.
std::size_t TCustomEdit::ByteOfChar(int Index) const {
  if (FMultiLine && FRows->Valid()) return FRows->ByteOf(FText, Index);
  return FChars.ByteOf(FText, static_cast<std::size_t>(std::max(Index, 0)));
}

// Marks FChars stale from byte From on and bumps FShownStamp, the same counter ReplaceSelection
// and SetPasswordChar bump.
void TCustomEdit::TextChanged(std::size_t From) {
  FChars.Changed(From);
  ++FShownStamp;
}

// Only multi-line edits use the byte range, to relayout the changed rows; the line numbers
// ReplaceRows reports are discarded here.
void TCustomEdit::TextReplaced(std::size_t Byte, std::size_t Removed, std::size_t Inserted) {
  int first = 0, oldLast = 0, newLast = 0;
  if (FMultiLine) ReplaceRows(Byte, Removed, Inserted, first, oldLast, newLast);
}

// Finds the shortest byte range that differs. "abcd" to "axcd" gives head 1 and tail 2, so removed
// 1 and inserted 1. The tail is bounded by n - head so it never overlaps the head: "aa" to "aaa"
// gives head 2, tail 0, removed 0, inserted 1.
void TCustomEdit::AssignText(std::string Value) {
  // Only what lies between the common start and the common end changed.
  std::size_t n = std::min(FText.size(), Value.size()), head = 0, tail = 0;
  while (head < n && FText[head] == Value[head]) ++head;
  while (tail < n - head && FText[FText.size() - 1 - tail] == Value[Value.size() - 1 - tail]) ++tail;
  std::size_t removed = FText.size() - head - tail, inserted = Value.size() - head - tail;
  FText = std::move(Value);
  TextChanged(head);
  TextReplaced(head, removed, inserted);
}

// Collapses the selection to a caret clamped into 0..TextLength().
void TCustomEdit::SetSelStart(int Value) {
  FSelStart = std::clamp(Value, 0, TextLength());
  FSelLength = 0;
  FCaretAtStart = false;
  Invalidate();
  UpdateCaret();
}

// Example: start 5 and Value -3 give start 2, length 3, with the caret at the start. Value -10
// stops at 0, giving start 0 and length 5. A positive length is cut at the end of the text.
void TCustomEdit::SetSelLength(int Value) {
  int len = TextLength();
  if (Value < 0) {
    // A negative length selects backwards from the start.
    int from = std::max(0, FSelStart + Value);
    FSelLength = FSelStart - from;
    FSelStart = from;
    FCaretAtStart = FSelLength > 0;
  } else {
    FSelLength = std::min(Value, len - FSelStart);
    FCaretAtStart = false;
  }
  Invalidate();
  UpdateCaret();
}

// Character bounds become byte bounds before slicing, so multi-byte characters are never split.
std::string TCustomEdit::SelText() const {
  std::size_t from = ByteOfChar(FSelStart);
  return FText.substr(from, ByteOfChar(FSelStart + FSelLength) - from);
}

// ReplaceSelection itself neither marks the edit modified nor notifies; every user edit funnels
// through here to get both.
void TCustomEdit::SetSelText(const std::string& Value) {
  ReplaceSelection(Value);
  FModified = true;
  Change();
}

void TCustomEdit::SelectAll() {
  FSelStart = 0;
  FSelLength = TextLength();
  FCaretAtStart = false;
  Invalidate();
  UpdateCaret();
}

// With nothing selected, or read-only, no change notice is sent at all.
void TCustomEdit::ClearSelection() {
  if (FSelLength == 0 || FReadOnly) return;
  SetSelText("");
}

// Goes through SetText, so it also drops undo, resets the selection and scroll, and clears the
// modified flag.
void TCustomEdit::Clear() { SetText(""); }

// Nothing is copied while a password character is set, so hidden text never reaches the clipboard.
void TCustomEdit::CopyToClipboard() {
  if (FSelLength > 0 && FPasswordChar.empty()) Clipboard()->SetAsText(SelText());
}

// The read-only test comes first, so a read-only edit does not even copy on cut.
void TCustomEdit::CutToClipboard() {
  if (FReadOnly) return;
  CopyToClipboard();
  ClearSelection();
}

void TCustomEdit::PasteFromClipboard() {
  if (FReadOnly || !Clipboard()->HasFormat(win::CF_TEXT)) return;
  PasteText(Clipboard()->AsText());
}

// The multi-line branch does its own read-only test in PasteRows. A single-line edit keeps only
// the first line: "ab\r\ncd" inserts "ab", and text starting with a break inserts nothing.
void TCustomEdit::PasteText(std::string S) {
  if (FMultiLine) {
    PasteRows(std::move(S));
    return;
  }
  if (FReadOnly) return;
  // One insertion of the text as it is, up to its first line break: pasted characters
  // are never taken for keys.
  S.resize(FirstLine(S).size());
  if (S.empty()) return;
  InsertPasted(std::move(S));
}

// The second search is limited to End, so it finds a line feed only if it comes before the
// carriage return. In "a\nb\rc" the CR gives End 3, then the LF at 1 gives End 1.
std::string_view TCustomEdit::FirstLine(std::string_view S) {
  // Two scans for one byte each: a search for either byte compares each byte with both.
  std::size_t End = S.size();
  if (const void* Cr = std::memchr(S.data(), '\r', End))
    End = static_cast<std::size_t>(static_cast<const char*>(Cr) - S.data());
  if (const void* Lf = std::memchr(S.data(), '\n', End))
    End = static_cast<std::size_t>(static_cast<const char*>(Lf) - S.data());
  return S.substr(0, End);
}

// Case is converted before the limit is checked, so the limit counts the converted characters. The
// selection counts as free room because it is about to be replaced: MaxLength 5, 4 characters and
// 1 selected leave room for 2.
void TCustomEdit::InsertPasted(std::string s) {
  if (FCharCase == ecUpperCase) s = Utf8UpperCase(s);
  else if (FCharCase == ecLowerCase) s = Utf8LowerCase(s);
  if (FMaxLength > 0) {
    // What fits, without splitting a CR LF.
    const std::size_t room = static_cast<std::size_t>(std::max(FMaxLength - (TextLength() - FSelLength), 0));
    if (Utf8Length(s) > room) {
      std::size_t cut = Utf8CharToByteIndex(s, room);
      // A cut that falls between CR and LF steps back one byte, so the CR is dropped rather than
      // left alone.
      if (cut > 0 && cut < s.size() && s[cut - 1] == '\r' && s[cut] == '\n') --cut;
      s.resize(cut);
      win::MessageBeep(0);
    }
  }
  ReplaceSelection(std::move(s));
  FModified = true;
  Change();
}

// Negative values become 0, which every length check treats as no limit.
void TCustomEdit::SetMaxLength(int Value) { FMaxLength = std::max(Value, 0); }

// A live window gets its style flag changed in place instead of being recreated.
void TCustomEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (FHandle) {
    win::LONG_PTR s = win::GetWindowLong(FHandle, win::GWL_STYLE);
    win::SetWindowLong(FHandle, win::GWL_STYLE, Value ? (s | win::ES_READONLY) : (s & ~win::LONG_PTR(win::ES_READONLY)));
  }
}

// Only a switch to upper or lower case rewrites the existing text; switching back to normal leaves
// it as it is. Undo state is not touched.
void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  if (Value == ecUpperCase) SetTextKeepSelection(Utf8UpperCase(FText));
  else if (Value == ecLowerCase) SetTextKeepSelection(Utf8LowerCase(FText));
}

// Keeps the first character only. A string holding a single NUL character counts as no password
// character.
void TCustomEdit::SetPasswordChar(const std::string& Value) {
  // One character at most.
  FPasswordChar = Value.empty() ? std::string() : Utf8LeftChars(Value, 1);
  if (FPasswordChar == std::string(1, '\0')) FPasswordChar.clear();
  ++FShownStamp;
  Invalidate();
}

// The border is applied only through CreateParams, so the window must be recreated.
void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

// Case is converted before the comparison, so text that only differs in case from a cased edit
// counts as unchanged. Undo is dropped even then, before the early return.
void TCustomEdit::SetText(const std::string& Value) {
  std::string v = Value;
  if (FCharCase == ecUpperCase) v = Utf8UpperCase(v);
  else if (FCharCase == ecLowerCase) v = Utf8LowerCase(v);
  FCanUndo = false;
  if (v == FText) return;
  AssignText(std::move(v));
  FSelStart = 0;
  FSelLength = 0;
  FCaretAtStart = false;
  FScrollX = 0;
  FModified = false;
  if (FHandle) win::SetWindowText(FHandle, FText.c_str());
  Invalidate();
  UpdateCaret();
  Change();
}

void TCustomEdit::ClearUndo() {
  FCanUndo = false;
  FUndoText.clear();
}

// Unlike SetText, this keeps the selection (clamped to the new length), the scroll position, the
// undo text and the modified flag. Case changes and undo use it.
void TCustomEdit::SetTextKeepSelection(std::string Value) {
  AssignText(std::move(Value));
  int len = TextLength();
  FSelStart = std::min(FSelStart, len);
  FSelLength = std::min(FSelLength, len - FSelStart);
  Invalidate();
  UpdateCaret();
  Change();
}

// Order of notices: first the parent's WM_COMMAND with EN_CHANGE (only when both windows have
// handles), then CM_TEXTCHANGED to the edit itself, then OnChange.
void TCustomEdit::Change() {
  // The parent hears of every change, as the edit controls of the desktop tell theirs.
  if (FHandle && FParent && FParent->HandleAllocated())
    win::SendMessage(FParent->Handle(), win::WM_COMMAND,
                     win::MAKEWPARAM(static_cast<win::WORD>(win::GetDlgCtrlID(FHandle)), win::EN_CHANGE),
                     reinterpret_cast<win::LPARAM>(FHandle));
  Perform(CM_TEXTCHANGED, 0, 0);
  if (FOnChange) FOnChange(this);
}

// Returns how many characters the cluster ending at Index spans, which is the step for Left and
// Backspace. An "e" followed by a combining accent gives 2.
int TCustomEdit::ClusterBefore(int Index) const {
  if (Index <= 0) return 0;
  const std::size_t b = ByteOfChar(Index), a = Utf8PrevCluster(FText, b);
  return static_cast<int>(Utf8Length(std::string_view(FText).substr(a, b - a)));
}

// Same as ClusterBefore for the cluster starting at Index, with a negative Index treated as 0.
int TCustomEdit::ClusterAfter(int Index) const {
  const std::size_t a = ByteOfChar(std::max(Index, 0)), b = Utf8NextCluster(FText, a);
  return static_cast<int>(Utf8Length(std::string_view(FText).substr(a, b - a)));
}

void TCustomEdit::DoEnter() {
  // Auto-select only when focus does not come from a left mouse press. GetKeyState is negative
  // while the button is held, and a press would place the caret itself.
  if (FAutoSelect && !FControlState.Contains(csLButtonDown) && win::GetKeyState(win::VK_LBUTTON) >= 0) SelectAll();
  TWinControl::DoEnter();
}

const std::string& TCustomEdit::DisplayText() const { return FText; }

// Selection bounds are clamped first, so stale FSelStart or FSelLength values cannot slice outside
// the text. Example: "hello" with start 1 and length 3, replaced by "XY", gives from 1 and to 4,
// so the text becomes "h"+"XY"+"o" = "hXYo" with the caret at 3.
void TCustomEdit::ReplaceSelection(std::string s) {
  const int length = TextLength();
  const int start = std::clamp(FSelStart, 0, length), removed = std::clamp(FSelLength, 0, length - start);
  const std::size_t from = ByteOfChar(start), to = removed > 0 ? ByteOfChar(start + removed) : from;
  const std::size_t bytes = s.size();
  const int inserted = static_cast<int>(Utf8Length(s));
  // The text before the edit becomes the undo text as it is: the new text is put
  // together beside it (or is s itself when s replaces all of it).
  std::string next;
  if (from == 0 && to == FText.size()) {
    next = std::move(s);
  } else {
    next.reserve(FText.size() - (to - from) + bytes);
    next.append(FText, 0, from).append(s).append(FText, to);
  }
  // FText must hold the new text before FChars and the rows are told of the replacement.
  FUndoText = std::move(FText);
  FText = std::move(next);
  FCanUndo = true;
  FChars.Replaced(FText, from, static_cast<std::size_t>(removed), bytes, static_cast<std::size_t>(inserted));
  ++FShownStamp;
  TextReplaced(from, to - from, bytes);
  FSelStart = start + inserted;
  FSelLength = 0;
  FCaretAtStart = false;
  Invalidate();
  UpdateCaret();
}

// Multi-line handling gets the first chance at a key. Control codes are handled before the
// read-only test, so copy, select-all and the guarded paste, cut and undo still run on a read-only
// edit.
void TCustomEdit::EditChar(TKeyChar Key) {
  if (FMultiLine && RowsChar(Key)) return;
  switch (Key) {
    case 1: SelectAll(); return;           // Ctrl+A
    case 3: CopyToClipboard(); return;     // Ctrl+C
    case 22: PasteFromClipboard(); return; // Ctrl+V
    case 24: CutToClipboard(); return;     // Ctrl+X
    case 26:                               // Ctrl+Z
      // FUndoText and FText are swapped, and FCanUndo stays true, so a second Ctrl+Z redoes.
      // SetTextKeepSelection never touches FUndoText, so the swap holds.
      if (!FReadOnly && FCanUndo) {
        std::string t = std::move(FUndoText);
        FUndoText = FText;
        SetTextKeepSelection(std::move(t));
        FModified = true;
      }
      return;
    default: break;
  }
  if (FReadOnly) {
    win::MessageBeep(0);
    return;
  }
  // Backspace with no selection first selects the whole cluster before the caret, then deletes it
  // like a selection.
  if (Key == 8) {
    if (FSelLength == 0) {
      if (FSelStart == 0) return;
      FSelLength = ClusterBefore(FSelStart);
      FSelStart -= FSelLength;
    }
    SetSelText("");
    return;
  }
  // Other control characters and DEL are dropped silently.
  if (Key < 32 || Key == 127) return;
  std::string ch;
  Utf8Append(ch, Key);
  if (FCharCase == ecUpperCase) ch = Utf8UpperCase(ch);
  else if (FCharCase == ecLowerCase) ch = Utf8LowerCase(ch);
  // Typing is refused once the text, less what the selection will remove, already has MaxLength
  // characters.
  if (FMaxLength > 0 && TextLength() - FSelLength >= FMaxLength) {
    win::MessageBeep(0);
    return;
  }
  SetSelText(ch);
}

// Multi-line handling gets the first chance. With a selection and no Shift, Left and Right
// collapse to the selection's near or far edge instead of stepping.
void TCustomEdit::EditKeyDown(win::WORD Key, TShiftState Shift) {
  if (FMultiLine && RowsKeyDown(Key, Shift)) return;
  bool extend = Shift.Contains(ssShift);
  auto moveTo = [&](int pos) { MoveCaret(pos, extend); };
  switch (Key) {
    case win::VK_LEFT: moveTo(FSelLength && !extend ? FSelStart : CaretIndex() - ClusterBefore(CaretIndex())); break;
    case win::VK_RIGHT:
      moveTo(FSelLength && !extend ? FSelStart + FSelLength : CaretIndex() + ClusterAfter(CaretIndex()));
      break;
    case win::VK_HOME: moveTo(0); break;
    case win::VK_END: moveTo(TextLength()); break;
    case win::VK_DELETE:
      if (FReadOnly) break;
      // Shift+Delete cuts. Plain Delete with no selection selects the cluster after the caret; at
      // the end of the text nothing happens.
      if (Shift.Contains(ssShift)) { CutToClipboard(); break; }
      if (FSelLength == 0) {
        if (FSelStart >= TextLength()) break;
        FSelLength = ClusterAfter(FSelStart);
      }
      SetSelText("");
      break;
    case win::VK_INSERT:
      if (Shift.Contains(ssShift)) PasteFromClipboard();
      else if (Shift.Contains(ssCtrl)) CopyToClipboard();
      break;
    default: break;
  }
}

// The view and line handlers, then the multi-line row handler, see each message first; only
// messages they decline reach the switch.
void TCustomEdit::Dispatch(TMessage& Message) {
  using namespace win;
  if (EditViewMessage(Message) || EditLineMessage(Message)) return;
  if (FMultiLine && RowsViewMessage(Message)) return;
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
      if (FMultiLine && (FEditStyle & ES_WANTRETURN)) Message.Result |= DLGC_WANTALLKEYS;
      return;
    case EM_GETSEL: {
      if (Message.WParam) *reinterpret_cast<DWORD*>(Message.WParam) = static_cast<DWORD>(FSelStart);
      if (Message.LParam) *reinterpret_cast<DWORD*>(Message.LParam) = static_cast<DWORD>(FSelStart + FSelLength);
      // The return value packs both character indices into 16 bits each, so it truncates past
      // 65535; the pointer outputs carry full values.
      Message.Result = MAKELONG(static_cast<WORD>(FSelStart), static_cast<WORD>(FSelStart + FSelLength));
      return;
    }
    case EM_SETSEL: {
      int a = static_cast<int>(static_cast<std::intptr_t>(Message.WParam));
      int b = static_cast<int>(Message.LParam);
      int len = TextLength();
      // A negative start puts the caret at the end with nothing selected. A negative end means the
      // end of the text. Start 7 and end 2 give start 2, length 5, caret at the start.
      if (a < 0) { FSelStart = len; FSelLength = 0; }
      else {
        if (b < 0) b = len;
        a = std::min(a, len);
        b = std::min(b, len);
        // A start after the end selects backwards.
        FSelStart = std::min(a, b);
        FSelLength = std::abs(b - a);
        FCaretAtStart = a > b;
      }
      Invalidate();
      UpdateCaret();
      return;
    }
    case EM_GETMODIFY: Message.Result = FModified ? 1 : 0; return;
    case EM_SETMODIFY: FModified = Message.WParam != 0; return;
    case EM_LIMITTEXT: SetMaxLength(static_cast<int>(Message.WParam)); return;
    case EM_SETREADONLY: SetReadOnly(Message.WParam != 0); Message.Result = 1; return;
    case EM_REPLACESEL: if (Message.LParam) SetSelText(reinterpret_cast<const char*>(Message.LParam)); return;
    case WM_CUT: CutToClipboard(); return;
    case WM_COPY: CopyToClipboard(); return;
    case WM_PASTE: PasteFromClipboard(); return;
    case WM_CLEAR: ClearSelection(); return;
    // Undo reuses the Ctrl+Z path, with its read-only and undo guards.
    case WM_UNDO: EditChar(26); return;
    // Reports bytes, not characters.
    case WM_GETTEXTLENGTH: Message.Result = static_cast<LRESULT>(FText.size()); return;
    case WM_SETFOCUS:
      TWinControl::Dispatch(Message);
      if (FHandle) {
        // The caret is made after the inherited focus handling: one pixel wide and one line high.
        CreateCaret(FHandle, nullptr, 1, LineHeight());
        ShowCaret(FHandle);
        UpdateCaret();
      }
      return;
    case WM_KILLFOCUS:
      // Mouse selection stops on focus loss, and the caret is destroyed before the inherited
      // handling.
      FMouseSelecting = false;
      DestroyCaret();
      TWinControl::Dispatch(Message);
      return;
    case WM_PAINT: PaintOwnWindow(Message, [this](HDC dc) { PaintEdit(dc); }); return;
    default: TWinControl::Dispatch(Message);
  }
}

void TCustomEdit::DefaultHandler(TMessage& Message) {
  // Characters and key presses become edits here and do not go on to the inherited default
  // handling.
  if (Message.Msg == win::WM_CHAR) {
    EditChar(static_cast<TKeyChar>(Message.WParam));
    return;
  }
  if (Message.Msg == win::WM_KEYDOWN) {
    EditKeyDown(static_cast<win::WORD>(Message.WParam), KeyDataToShiftState(Message.LParam));
    return;
  }
  TWinControl::DefaultHandler(Message);
}
