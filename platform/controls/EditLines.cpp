// TCustomEdit in multi-line mode: the rows following edits, line breaks in typing,
// pasting and deleting, and moving the caret between rows.
#include "platform/controls/StdCtrls.h"

#include "platform/controls/CharWidths.h"
#include "platform/controls/MaskUtils.h"
#include "platform/controls/MemoRows.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>

// An incremental relayout is only valid when the rows were laid out for the current width (the
// edit rect less one pixel, at least 1), wrap mode and glyph-width generation. Otherwise the rows
// are invalidated for a full rebuild and false is returned.
bool TCustomEdit::ReplaceRows(std::size_t Byte, std::size_t Removed, std::size_t Inserted, int& First,
                              int& OldLast, int& NewLast) {
  TCharWidths& widths = Widths();
  if (!FRows->LaidOutFor(std::max<int>(EditRect().right - EditRect().left - 1, 1), FWrapRows, widths.Generation())) {
    FRows->Invalidate();
    return false;
  }
  TMemoRows::TLinesChanged lines = FRows->Edit(FText, widths, Byte, Removed, Inserted);
  First = lines.FirstLine;
  OldLast = lines.OldLast;
  NewLast = lines.NewLast;
  return true;
}

// Counts the characters of the line break that ends at Index: 2 for CR LF, 1 for a lone CR or LF,
// else 0. Break bytes are ASCII, so bytes and characters match. The lambda maps other bytes to
// '\0' so the final test only passes on a break.
int TCustomEdit::BreakBefore(int Index) const {
  if (Index <= 0) return 0;
  std::size_t b = ByteOfChar(Index);
  auto at = [&](std::size_t i) { return FText[i] == '\r' || FText[i] == '\n' ? FText[i] : '\0'; };
  if (b >= 2 && at(b - 2) == '\r' && at(b - 1) == '\n') return 2;
  return b >= 1 && at(b - 1) ? 1 : 0;
}

int TCustomEdit::BreakAfter(int Index) const {
  std::size_t b = ByteOfChar(Index), n = FText.size();
  if (b + 1 < n && FText[b] == '\r' && FText[b + 1] == '\n') return 2;
  return b < n && (FText[b] == '\r' || FText[b] == '\n') ? 1 : 0;
}

// New breaks copy the first break in the text: "a\r\nb\nc" gives "\r\n", and text with no break
// gives "\n".
std::string TCustomEdit::LineBreak() const {
  const std::size_t b = FText.find_first_of("\r\n");
  if (b == std::string::npos || FText[b] == '\n') return "\n";
  return b + 1 < FText.size() && FText[b + 1] == '\n' ? "\r\n" : "\r";
}

// Returns true when the key was consumed. Enter on a read-only edit is swallowed without the beep
// EditChar would give.
bool TCustomEdit::RowsChar(TKeyChar Key) {
  // Enter, and the line feed of Ctrl+Enter, break the line as the text already does.
  if (Key == '\r' || Key == '\n') {
    if (FReadOnly) return true;
    const std::string Break = LineBreak();
    // CR LF counts as two characters against MaxLength.
    if (FMaxLength > 0 && TextLength() - FSelLength + static_cast<int>(Break.size()) > FMaxLength) {
      win::MessageBeep(0);
      return true;
    }
    SetSelText(Break);
    return true;
  }
  // Backspace takes a whole line break.
  if (Key == 8 && !FReadOnly && FSelLength == 0) {
    int n = BreakBefore(FSelStart);
    if (n > 0) {
      FSelStart -= n;
      FSelLength = n;
      SetSelText("");
      return true;
    }
  }
  return false;
}

void TCustomEdit::PasteRows(std::string S) {
  if (FReadOnly) return;
  // Pasted text keeps its own line breaks, whatever the text around it uses: a memo hands
  // back what was put into it.
  InsertPasted(std::move(S));
}

// Returns false to let the single-line handling run, as for Left or Right with a selection and no
// Shift.
bool TCustomEdit::RowsKeyDown(win::WORD Key, TShiftState Shift) {
  bool extend = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  int caret = CaretIndex();
  switch (Key) {
    case win::VK_LEFT:
    case win::VK_RIGHT: {
      if (FSelLength && !extend) break;
      // The larger of the break and cluster steps, so CR LF is crossed in one move.
      int step = Key == win::VK_LEFT ? -std::max(BreakBefore(caret), ClusterBefore(caret))
                                     : std::max(BreakAfter(caret), ClusterAfter(caret));
      MoveCaret(caret + step, extend);
      return true;
    }
    case win::VK_DELETE: {
      // Only a line break after the caret is handled here; any other Delete falls through to the
      // cluster delete.
      if (FReadOnly || FSelLength || extend) break;
      int n = BreakAfter(caret);
      if (n == 0) break;
      FSelLength = n;
      SetSelText("");
      return true;
    }
    case win::VK_HOME:
    case win::VK_END: {
      if (ctrl) {
        MoveCaret(Key == win::VK_HOME ? 0 : TextLength(), extend);
        return true;
      }
      const TMemoRows::TRow& row = Rows()[Rows().RowOf(caret)];
      int end = row.Start + row.Length;
      // On a soft-wrapped row ending in a space, End stops before that space, so the caret stays
      // on this row.
      if (row.Soft && row.Length > 0 && FText[row.Byte + row.Bytes - 1] == ' ') --end;
      MoveCaret(Key == win::VK_HOME ? row.Start : end, extend);
      return true;
    }
    case win::VK_UP:
    case win::VK_DOWN:
    case win::VK_PRIOR:
    case win::VK_NEXT: {
      int rows = Rows().Count();
      int row = Rows().RowOf(caret);
      int page = VisibleRows();
      int delta = Key == win::VK_UP ? -1 : Key == win::VK_DOWN ? 1 : Key == win::VK_PRIOR ? -page : page;
      // Example: 10 rows, caret on row 8, page 5: Page Down targets clamp(13, 0, 9) = 9, and the
      // top row moves by 5 but never past 10 - 5 = 5.
      int target = std::clamp(row + delta, 0, rows - 1);
      // The column is kept across consecutive vertical moves. FGoalFor records where the last
      // vertical move left the caret, so the goal is measured again only after the caret moved
      // some other way.
      if (FGoalFor != caret) FGoalX = CaretPoint().x;
      // A page key scrolls the view by a page as well.
      if (Key == win::VK_PRIOR || Key == win::VK_NEXT) {
        int top = std::clamp(FTopRow + delta, 0, std::max(rows - page, 0));
        if (top != FTopRow) {
          FTopRow = top;
          Invalidate();
        }
      }
      // The goal is read before MoveCaret and written back after, so FGoalX keeps the column from
      // before the move whatever the move does to it.
      int goal = FGoalX;
      if (target != row) MoveCaret(PosInRow(target, goal), extend);
      else UpdateCaret();
      FGoalX = goal;
      FGoalFor = CaretIndex();
      return true;
    }
    default: break;
  }
  return false;
}
