// TCustomEdit: where the text shows: formatting rectangle, horizontal scrolling, the
// caret, drawing with the selection, and selecting with the mouse.
#include "platform/controls/StdCtrls.h"

#include "platform/controls/CharWidths.h"
#include "platform/controls/MaskUtils.h"
#include "platform/controls/MemoRows.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <cstring>

// Lays out, scrolls, draws and hit-tests the edit's text inside its formatting rectangle. That
// rectangle comes from EM_SETRECT, or else from the client area less the margins. A single line is
// measured through MeasuredLine, placed by AlignedLeft and shifted left by FScrollX; caret
// placement, scrolling, painting and mouse hit-testing all use that same measured line and origin,
// so they agree. Multi-line edits hand each of these steps to the row methods. The selection lives
// in FSelStart, FSelLength and FCaretAtStart and changes through MoveCaret, which repaints and
// then calls UpdateCaret to scroll and place the caret.
win::RECT TCustomEdit::EditRect() const {
  if (FHasEditRect) return FEditRect;
  win::RECT r = ClientRect();
  int left = r.left + FLeftMargin;
  return {left, r.top + 1, std::max<int>(left, r.right - FRightMargin), std::max(r.top + 1, r.bottom - 1)};
}

// Returns a view into DisplayText, or, with a password character set, into Masked, which the
// caller must keep alive as long as the view. Masked holds FPasswordChar once for each unit
// Utf8Length counts, so a password character longer than one byte makes the masked text longer in
// bytes than the real one.
std::string_view TCustomEdit::ShownText(std::string& Masked) const {
  const std::string& shown = DisplayText();
  if (FPasswordChar.empty()) return shown;
  Masked.clear();
  for (size_t i = 0, n = Utf8Length(shown); i < n; ++i) Masked += FPasswordChar;
  return Masked;
}

// ES_RIGHT is checked before ES_CENTER, so a window with both shows right-aligned. Only without
// either does the control's alignment apply, mirrored for right-to-left reading.
TAlignment TCustomEdit::TextAlignment() const {
  // The window's own alignment is what shows.
  if (FEditStyle & win::ES_RIGHT) return taRightJustify;
  if (FEditStyle & win::ES_CENTER) return taCenter;
  TAlignment a = GetControlsAlignment();
  if (UseRightToLeftAlignment()) ChangeBiDiModeAlignment(a);
  return a;
}

// Created on first use and rebound to the current font on every call, so measurements follow font
// changes without the cache being rebuilt.
TCharWidths& TCustomEdit::Widths() const {
  if (!FWidths) FWidths = std::make_unique<TCharWidths>();
  FWidths->Use(FFont.get());
  return *FWidths;
}

int TCustomEdit::LineHeight() const { return Widths().LineHeight(); }

// The result has one more entry than Chars: offsets[i] is the left edge of character i and the
// last entry is the total width. Each advance starts from the previous edge, so Advance may depend
// on position. For two characters of width 7 the result is {0, 7, 14}.
std::vector<int> TCustomEdit::CharOffsets(const std::vector<std::string>& Chars) const {
  TCharWidths& w = Widths();
  std::vector<int> offsets(Chars.size() + 1, 0);
  for (size_t i = 0; i < Chars.size(); ++i) offsets[i + 1] = w.Advance(offsets[i], Chars[i]);
  return offsets;
}

// The extents object is created once; Measure is called on every use with the shown text, the
// widths and FShownStamp.
TLineExtents& TCustomEdit::MeasuredLine(std::string_view Shown) const {
  if (!FLine) FLine = std::make_unique<TLineExtents>();
  FLine->Measure(Shown, Widths(), FShownStamp);
  return *FLine;
}

// Width is the whole shown line's width, and At is the x of character boundary Index from the
// line's start, both before alignment and scrolling.
void TCustomEdit::ShownExtent(int Index, int& At, int& Width) const {
  std::string masked;
  const std::string_view shown = ShownText(masked);
  const TLineExtents& line = MeasuredLine(shown);
  Width = line.Width();
  At = line.XOf(Index, shown, Widths());
}

namespace {
// Where a line of width W starts within a formatting rectangle, before scrolling: the
// whole line aligned when it fits (one pixel kept for the caret), else from the left.
int AlignedLeft(const win::RECT& R, int W, TAlignment A) {
  // Example: R spans 2..103, so avail is 100. A right-aligned line of width 40 starts at 2 + 60 =
  // 62, a centred one at 2 + 30 = 32, and any line of width 100 or more at 2.
  int avail = std::max<int>(R.right - R.left - 1, 0);
  if (W >= avail || A == taLeftJustify) return R.left;
  return R.left + (A == taRightJustify ? avail - W : (avail - W) / 2);
}

// An explicit rectangle from EM_SETRECT puts the line at its top; otherwise the line is centred
// vertically. Top 1, bottom 19 and line height 14 give 1 + 2 = 3.
int SingleLineTop(const win::RECT& R, int LineH, bool Explicit) {
  return Explicit ? R.top : R.top + (R.bottom - R.top - LineH) / 2;
}
}  // namespace

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  // The style is read back from the created window, so the flags that govern layout match what the
  // window really has.
  win::DWORD style = static_cast<win::DWORD>(win::GetWindowLong(FHandle, win::GWL_STYLE));
  FEditStyle = style & (win::ES_RIGHT | win::ES_CENTER | win::ES_WANTRETURN);
  bool multi = (style & win::ES_MULTILINE) != 0, wrap = multi && !(style & win::ES_AUTOHSCROLL);
  // The row layout is dropped only when the single/multi-line or wrapping mode changed, since rows
  // computed for the other mode would not fit.
  if (multi != FMultiLine || wrap != FWrapRows) FRows->Invalidate();
  FMultiLine = multi;
  FWrapRows = wrap;
  // A new window starts unscrolled, and the caret is then placed against that.
  FScrollX = 0;
  FTopRow = 0;
  UpdateCaret();
}

void TCustomEdit::ScrollCaret() {
  if (!FHandle) return;  // placed when the window is made
  if (FMultiLine) {
    ScrollRowsCaret();
    return;
  }
  int caret = 0, width = 0;
  ShownExtent(CaretIndex(), caret, width);
  ScrollLineTo(caret, width);
}

// FScrollX moves only as far as needed to bring Caret within [x, x + avail], then is clamped so
// the line never scrolls past its end. Example: avail 100, width 300, scroll 0 and caret 150 give
// x = 50; a later caret at 10 gives x = 10. A line of width 80 always clamps to 0.
void TCustomEdit::ScrollLineTo(int Caret, int Width) {
  win::RECT r = EditRect();
  int avail = std::max<int>(r.right - r.left - 1, 0);
  int x = FScrollX;
  if (Caret < x) x = Caret;
  else if (Caret > x + avail) x = Caret - avail;
  x = std::clamp(x, 0, std::max(Width - avail, 0));
  // Repaints only on a real change, since every caret update passes through here.
  if (x != FScrollX) {
    FScrollX = x;
    Invalidate();
  }
}

// x is the aligned line start, shifted left by the scroll, plus the caret's offset in the line.
win::POINT TCustomEdit::LineCaretPoint(int Caret, int Width) const {
  win::RECT r = EditRect();
  return {AlignedLeft(r, Width, TextAlignment()) - FScrollX + Caret, SingleLineTop(r, LineHeight(), FHasEditRect)};
}

win::POINT TCustomEdit::CaretPoint() {
  if (FMultiLine) return RowsCaretPoint();
  int caret = 0, width = 0;
  ShownExtent(CaretIndex(), caret, width);
  return LineCaretPoint(caret, width);
}

// The inverse of LineCaretPoint: X is made relative to the line's aligned, scrolled start and the
// nearest character boundary is returned. Y is ignored for a single line.
int TCustomEdit::CharFromPoint(int X, int Y) {
  if (FMultiLine) return RowsCharFromPoint(X, Y);
  std::string masked;
  const std::string_view shown = ShownText(masked);
  const TLineExtents& line = MeasuredLine(shown);
  const int left = AlignedLeft(EditRect(), line.Width(), TextAlignment()) - FScrollX;
  return line.BoundaryNearest(X - left, shown, Widths());
}

void TCustomEdit::UpdateCaret() {
  if (!FMultiLine) {
    // One measuring of the line serves the scrolling and the caret.
    if (!FHandle) return;
    int caret = 0, width = 0;
    ShownExtent(CaretIndex(), caret, width);
    ScrollLineTo(caret, width);
    // Scrolling happens even without focus, so the view follows the caret; the system caret moves
    // only for the focused edit.
    if (!Focused()) return;
    win::POINT p = LineCaretPoint(caret, width);
    win::SetCaretPos(p.x, p.y);
    return;
  }
  ScrollCaret();
  if (!FHandle || !Focused()) return;
  win::POINT p = CaretPoint();
  win::SetCaretPos(p.x, p.y);
}

// The anchor is the selection end the caret is not on. Example: selection 5..8 with the caret at 8
// (FCaretAtStart false) has anchor 5; extending to 2 gives start 2, length 3 and the caret at the
// start. Without Extend the selection collapses to Pos. Pos is clamped to [0, TextLength].
void TCustomEdit::MoveCaret(int Pos, bool Extend) {
  Pos = std::clamp(Pos, 0, TextLength());
  if (Extend) {
    int anchor = FCaretAtStart ? FSelStart + FSelLength : FSelStart;
    FSelStart = std::min(anchor, Pos);
    FSelLength = std::abs(Pos - anchor);
    FCaretAtStart = Pos < anchor;
  } else {
    FSelStart = Pos;
    FSelLength = 0;
    FCaretAtStart = false;
  }
  // Repaints before the caret update, which may also scroll.
  Invalidate();
  UpdateCaret();
}

// Chars and Offsets come as PaintEdit builds them: Chars[i] is the character at text index From +
// i, and Offsets[i] is its left edge relative to X. Clip bounds the characters that are drawn.
void TCustomEdit::PaintLine(win::HDC DC, const std::vector<std::string>& Chars, const std::vector<int>& Offsets,
                            int From, int X, int Y, const win::RECT& Clip) {
  int n = static_cast<int>(Chars.size());
  int lineH = LineHeight();
  bool showSel = FSelLength > 0 && (Focused() || !FHideSelection);
  // The selection bounds are made relative to Chars. With no selection shown both equal n, so no
  // index falls inside.
  int selA = showSel ? FSelStart - From : n, selB = showSel ? FSelStart + FSelLength - From : n;
  // Only the characters that show in Clip are drawn.
  int first = 0, last = n;
  while (first < n && X + Offsets[first + 1] <= Clip.left) ++first;
  while (last > first && X + Offsets[last - 1] >= Clip.right) --last;
  win::UINT fmt = win::DT_LEFT | win::DT_SINGLELINE | win::DT_NOPREFIX | win::DT_NOCLIP |
                  DrawTextBiDiModeFlagsReadingOnly();
  // A disabled edit draws its text in clGrayText; selected runs always use clHighlightText.
  win::COLORREF normal = ColorToRGB(FEnabled ? FFont->Color() : clGrayText);
  for (int a = first; a < last;) {
    bool selected = a >= selA && a < selB;
    int b = a;
    // A run ends at a selection edge and around a tab, which only advances.
    while (b < last && (b >= selA && b < selB) == selected && Chars[b] != "\t") ++b;
    // A tab stops the scan at its own index, so it becomes a one-character run.
    if (b == a) b = a + 1;
    win::RECT rr{X + Offsets[a], Y, X + Offsets[b], Y + lineH};
    // Selected runs, tabs included, get the highlight background; unselected runs show the
    // background PaintEdit filled.
    if (selected) {
      win::HBRUSH br = win::CreateSolidBrush(ColorToRGB(clHighlight));
      win::FillRect(DC, &rr, br);
      win::DeleteObject(br);
    }
    // A tab only takes up its offset span; no text is drawn for it.
    if (Chars[a] != "\t") {
      std::string run;
      for (int k = a; k < b; ++k) run += Chars[k];
      win::SetTextColor(DC, selected ? ColorToRGB(clHighlightText) : normal);
      // DT_NOCLIP lets glyphs overhang the run's rectangle; the clip rectangle set by PaintEdit
      // still limits them.
      win::DrawText(DC, run.c_str(), static_cast<int>(run.size()), &rr, fmt);
    }
    a = b;
  }
}

// A single line fills the whole client area with the background, then draws only the characters
// that fall inside the formatting rectangle, clipped to it.
void TCustomEdit::PaintEdit(win::HDC DC) {
  if (FMultiLine) {
    PaintRows(DC);
    return;
  }
  win::RECT cr = ClientRect();
  win::HBRUSH bg = win::CreateSolidBrush(ColorToRGB(FColor));
  win::FillRect(DC, &cr, bg);
  win::DeleteObject(bg);
  win::RECT r = EditRect();
  std::string masked;
  const std::string_view S = ShownText(masked);
  const TLineExtents& line = MeasuredLine(S);
  const int left = AlignedLeft(r, line.Width(), TextAlignment()) - FScrollX;
  // Only the characters that show are taken apart and drawn, from the mark before the
  // first of them: a long text scrolled to its end costs a short walk.
  TCharWidths& w = Widths();
  // mark gives a byte position, a character count and an x offset at or before the formatting
  // rectangle's left edge, in line coordinates.
  const TCharWidths::TScan mark = line.MarkBefore(r.left - left);
  std::vector<std::string> chars;
  std::vector<int> offs{0};
  // from is the text index of the first collected character and base is its x. Offsets are stored
  // relative to base, so PaintLine draws from left + base.
  int from = mark.Chars, base = mark.X, x = mark.X;
  // The walk stops at the end of the text, or once the next cluster would start at or beyond the
  // right edge.
  for (std::size_t b = mark.Pos; b < S.size() && left + x < r.right;) {
    const TCharWidths::TStep step = TCharWidths::Step(S, b);
    const std::size_t next = step.End;
    const int end = w.Advance(x, S.substr(b, next - b));
    // Clusters ending at or left of the rectangle are skipped until the first visible one,
    // advancing from and base past them.
    if (left + end <= r.left && chars.empty()) {
      from += step.Chars;
      base = end;
    } else {
      chars.emplace_back(S.substr(b, next - b));
      offs.push_back(end - base);
      // The other characters of a cluster are drawn with its first.
      chars.resize(chars.size() + std::size_t(step.Chars - 1));
      // The empty entries with repeated offsets keep Chars indexed by character, so selection
      // indices taken from FSelStart line up with it.
      offs.resize(offs.size() + std::size_t(step.Chars - 1), offs.back());
    }
    x = end;
    b = next;
  }
  win::SelectObject(DC, FFont->Handle());
  win::SetBkMode(DC, win::TRANSPARENT);
  // The DC state is saved and restored so the clip intersection does not narrow later painting on
  // this DC.
  int saved = win::SaveDC(DC);
  win::IntersectClipRect(DC, r.left, r.top, r.right, r.bottom);
  PaintLine(DC, chars, offs, from, left + base, SingleLineTop(r, LineHeight(), FHasEditRect), r);
  win::RestoreDC(DC, saved);
}

// Returns true for messages answered here; the mouse cases update the selection but still return
// false.
bool TCustomEdit::EditViewMessage(TMessage& Message) {
  using namespace win;
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Shift with a press extends the current selection; a plain press collapses it at the
      // character nearest the point.
      MoveCaret(CharFromPoint(Message.XPos(), Message.YPos()), (Message.WParam & MK_SHIFT) != 0);
      FMouseSelecting = true;
      return false;
    case WM_MOUSEMOVE:
      // Dragging extends from the anchor only while a press that began here still holds the left
      // button.
      if (FMouseSelecting && (Message.WParam & MK_LBUTTON))
        MoveCaret(CharFromPoint(Message.XPos(), Message.YPos()), true);
      return false;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      FMouseSelecting = false;
      return false;
    case WM_SIZE:
    case CM_FONTCHANGED:
      // The base dispatch runs first, so the new size or font is in place before the caret is
      // placed again.
      TWinControl::Dispatch(Message);
      UpdateCaret();
      Invalidate();
      return true;
    case EM_GETRECT:
      // A null pointer is ignored, but the message still counts as handled.
      if (Message.LParam) *reinterpret_cast<RECT*>(Message.LParam) = EditRect();
      return true;
    case EM_SETRECT:
    case EM_SETRECTNP:
      // A null rectangle returns the edit to the rectangle derived from the client area and
      // margins.
      if (Message.LParam) {
        FEditRect = *reinterpret_cast<const RECT*>(Message.LParam);
        FHasEditRect = true;
      } else {
        FHasEditRect = false;
      }
      UpdateCaret();
      Invalidate();
      return true;
    case EM_SCROLLCARET:
      UpdateCaret();
      Message.Result = 1;
      return true;
    default: return false;
  }
}

// EM_GETLINE buffer: on entry its first WORD holds the capacity, and the text then overwrites it.
// At most that many bytes are copied, no terminator is written, and the count copied is returned;
// a null buffer copies nothing.
std::size_t TCustomEdit::CopyToLineBuffer(std::string_view Line, win::LPARAM Buffer) {
  if (!Buffer) return 0;
  char* out = reinterpret_cast<char*>(Buffer);
  win::WORD size = 0;
  // memcpy reads the WORD without assuming the buffer is aligned.
  std::memcpy(&size, out, sizeof(size));
  std::size_t n = std::min<std::size_t>(Line.size(), size);
  std::memcpy(out, Line.data(), n);
  return n;
}

bool TCustomEdit::EditLineMessage(TMessage& Message) {
  using namespace win;
  switch (Message.Msg) {
    case EM_SETMARGINS: {
      // EC_USEFONTINFO is taken as a 2-pixel margin; any other value is used as pixels.
      auto margin = [&](WORD Value) { return Value == WORD(EC_USEFONTINFO) ? 2 : static_cast<int>(Value); };
      // Only the margins named in WParam change: the low word gives the left margin, the high word
      // the right.
      if (Message.WParam & EC_LEFTMARGIN) FLeftMargin = margin(LOWORD(Message.LParam));
      if (Message.WParam & EC_RIGHTMARGIN) FRightMargin = margin(HIWORD(Message.LParam));
      UpdateCaret();
      Invalidate();
      return true;
    }
    case EM_GETMARGINS:
      // The margins are packed back the same way, with the left in the low word.
      Message.Result = MAKELONG(static_cast<WORD>(FLeftMargin), static_cast<WORD>(FRightMargin));
      return true;
    case WM_SETTEXT: {
      // Text set through the window becomes the edit's text, telling the parent.
      std::string v = Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "";
      // Unchanged text is not handled here, so SetText and its notification are skipped.
      if (v == FText) return false;
      SetText(v);
      Message.Result = TRUE;
      return true;
    }
    default: break;
  }
  // Line queries are answered here only for a single-line edit; for a multi-line one false is
  // returned.
  if (FMultiLine) return false;
  // A single-line edit is one line.
  switch (Message.Msg) {
    case EM_GETLINECOUNT: Message.Result = 1; return true;
    case EM_LINEFROMCHAR: Message.Result = 0; return true;
    case EM_LINEINDEX: {
      auto line = static_cast<std::intptr_t>(Message.WParam);
      Message.Result = line == 0 || line == -1 ? 0 : -1;
      return true;
    }
    // The length ignores WParam, since every character is on the one line.
    case EM_LINELENGTH: Message.Result = TextLength(); return true;
    case EM_GETLINE:
      Message.Result = Message.WParam == 0 ? static_cast<LRESULT>(CopyToLineBuffer(FText, Message.LParam)) : 0;
      return true;
    default: return false;
  }
}
