// TCustomEdit in multi-line mode (the memo's view): rows as shown (word wrap), vertical and
// horizontal scrolling with the scroll bars and the wheel, the caret, and drawing.
#include "platform/controls/StdCtrls.h"

#include "platform/controls/CharWidths.h"
#include "platform/controls/MaskUtils.h"
#include "platform/controls/MemoRows.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <climits>

namespace {
// Usable row width: the edit rectangle's width less one pixel, never below 1, so a collapsed
// rectangle still gives layout and scroll ranges a positive width. For example, left 2 and right
// 102 give 99.
int Avail(const win::RECT& R) { return std::max<int>(R.right - R.left - 1, 1); }
}  // namespace

// Rows are rebuilt lazily, only when the width, wrap mode or font generation differ from those
// they were last built for. Every query passes through here, so a resize or font change is picked
// up on the next call.
const TMemoRows& TCustomEdit::Rows() {
  TCharWidths& widths = Widths();
  int avail = Avail(EditRect());
  if (!FRows->LaidOutFor(avail, FWrapRows, widths.Generation()))
    FRows->Build(FText, widths, avail, FWrapRows, widths.Generation());
  return *FRows;
}

int TCustomEdit::RowCount() { return Rows().Count(); }

int TCustomEdit::VisibleRows() {
  win::RECT r = EditRect();
  return std::max<int>((r.bottom - r.top) / LineHeight(), 1);
}

// Screen x where a row W pixels wide begins. Alignment shifts it only when the row is narrower
// than the view, and the horizontal scroll is then subtracted. For example, avail 99, W 39 and
// centred text give left + 30 - FScrollX.
int TCustomEdit::RowLeft(int W) {
  win::RECT r = EditRect();
  int left = r.left;
  TAlignment a = TextAlignment();
  int avail = Avail(r);
  if (W < avail && a != taLeftJustify) left += a == taRightJustify ? avail - W : (avail - W) / 2;
  return left - FScrollX;
}

// Pixels taken by the first Chars characters of the row, scanned from the row's first byte and
// stopped at its end; INT_MAX removes the pixel limit so only the character count stops the scan.
int TCustomEdit::RowOffset(int Row, int Chars) {
  const TMemoRows::TRow& r = Rows()[Row];
  TCharWidths::TScan scan{r.Byte, 0, 0};
  Widths().Scan(FText, scan, r.Byte + r.Bytes, Chars, INT_MAX);
  return scan.X;
}

// Walks the row one cluster at a time and stops when x lies left of the cluster's midpoint, so a
// click on a character's right half lands after it.
int TCustomEdit::PosInRow(int Row, int X) {
  const TMemoRows::TRow r = Rows()[Row];
  TCharWidths& widths = Widths();
  std::string_view text = FText;
  int x = X - RowLeft(r.Width);
  int k = 0, left = 0;
  for (std::size_t b = r.Byte; k < r.Length;) {
    const TCharWidths::TStep step = TCharWidths::Step(text, b);
    int right = widths.Advance(left, text.substr(b, step.End - b));
    // For a cluster spanning 10..20 the midpoint is (10+20+1)/2 = 15: x 14 stops before it, x 15
    // moves past it.
    if (x < (left + right + 1) / 2) break;
    left = right;
    b = step.End;
    k += step.Chars;
  }
  // The end of a wrapped row is the start of the next one: stay before its last space.
  if (r.Soft && k == r.Length && k > 0 && text[r.Byte + r.Bytes - 1] == ' ') --k;
  return r.Start + k;
}

// Scrolls as little as needed to bring the caret's row into view; horizontal scrolling applies
// only without word wrap. For example, with 50 rows, 10 visible, top 3 and the caret on row 25,
// top becomes 25-10+1 = 16.
void TCustomEdit::ScrollRowsCaret() {
  const TMemoRows& L = Rows();
  int caret = std::clamp(CaretIndex(), 0, L.Length());
  int row = L.RowOf(caret);
  int rows = L.Count(), vis = VisibleRows();
  int top = FTopRow;
  if (row < top) top = row;
  else if (row >= top + vis) top = row - vis + 1;
  // Keeps the top row in 0..rows-vis, so the view never scrolls past the last full page.
  top = std::clamp(top, 0, std::max(rows - vis, 0));
  int x = 0;
  if (!FWrapRows) {
    int cx = RowOffset(row, caret - L[row].Start);
    int avail = Avail(EditRect());
    x = FScrollX;
    if (cx < x) x = cx;
    else if (cx > x + avail) x = cx - avail;
    x = std::clamp(x, 0, std::max(L.MaxWidth() - avail, 0));
  }
  // Repaints only on an actual change, but the scroll bars are always refreshed because the row
  // count may have changed.
  if (top != FTopRow || x != FScrollX) {
    FTopRow = top;
    FScrollX = x;
    Invalidate();
  }
  UpdateScrollBars();
}

// Caret position in client coordinates; y falls above or below the edit rectangle when the caret's
// row is scrolled out of view.
win::POINT TCustomEdit::RowsCaretPoint() {
  const TMemoRows& L = Rows();
  int caret = std::clamp(CaretIndex(), 0, L.Length());
  int row = L.RowOf(caret);
  const TMemoRows::TRow& r = L[row];
  int k = std::clamp(caret - r.Start, 0, r.Length);
  return {RowLeft(r.Width) + RowOffset(row, k), EditRect().top + (row - FTopRow) * LineHeight()};
}

int TCustomEdit::RowsCharFromPoint(int X, int Y) {
  int dy = Y - EditRect().top;
  int lineH = LineHeight();
  // Floor division for points above the view: dy -1 with lineH 16 gives (-1-15)/16 = -1, one row
  // above, not 0. The result is then clamped to an existing row.
  int row = FTopRow + (dy < 0 ? (dy - lineH + 1) / lineH : dy / lineH);
  return PosInRow(std::clamp(row, 0, Rows().Count() - 1), X);
}

// Clamps both offsets, forces ScrollX to 0 under word wrap, and moves the system caret only when
// the window exists and has focus.
void TCustomEdit::ScrollRowsTo(int TopRow, int ScrollX) {
  const TMemoRows& L = Rows();
  int avail = Avail(EditRect());
  TopRow = std::clamp(TopRow, 0, std::max(L.Count() - VisibleRows(), 0));
  ScrollX = FWrapRows ? 0 : std::clamp(ScrollX, 0, std::max(L.MaxWidth() - avail, 0));
  if (TopRow != FTopRow || ScrollX != FScrollX) {
    FTopRow = TopRow;
    FScrollX = ScrollX;
    Invalidate();
    if (FHandle && Focused()) {
      win::POINT p = CaretPoint();
      win::SetCaretPos(p.x, p.y);
    }
  }
  UpdateScrollBars();
}

// SIF_DISABLENOSCROLL keeps a bar visible but disabled when everything fits. The horizontal range
// is at least avail-1, so the page then covers the whole range.
void TCustomEdit::UpdateScrollBars() {
  if (!FHandle) return;
  win::LONG_PTR style = win::GetWindowLong(FHandle, win::GWL_STYLE);
  const TMemoRows& L = Rows();
  win::SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS | win::SIF_DISABLENOSCROLL;
  if (style & win::WS_VSCROLL) {
    si.nMin = 0;
    si.nMax = std::max(L.Count() - 1, 0);
    si.nPage = static_cast<win::UINT>(VisibleRows());
    si.nPos = FTopRow;
    win::SetScrollInfo(FHandle, win::SB_VERT, &si, true);
  }
  if ((style & win::WS_HSCROLL) && !FWrapRows) {
    int avail = Avail(EditRect());
    si.nMin = 0;
    si.nMax = std::max(L.MaxWidth(), avail) - 1;
    si.nPage = static_cast<win::UINT>(avail);
    si.nPos = FScrollX;
    win::SetScrollInfo(FHandle, win::SB_HORZ, &si, true);
  }
}

// The vertical unit is rows and the horizontal unit is pixels, with half a line height per line
// step. Codes not listed return without setting a result.
void TCustomEdit::ScrollMessage(TMessage& Message, bool Vertical) {
  using namespace win;
  int page = Vertical ? VisibleRows() : Avail(EditRect());
  int line = Vertical ? 1 : std::max(LineHeight() / 2, 1);
  int pos = Vertical ? FTopRow : FScrollX;
  switch (LOWORD(Message.WParam)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    // The thumb position arrives in the high word as a signed 16-bit value.
    case SB_THUMBPOSITION: pos = static_cast<short>(HIWORD(Message.WParam)); break;
    case SB_TOP: pos = 0; break;
    // A value beyond any range; ScrollRowsTo clamps it to the last top row or to the widest
    // offset.
    case SB_BOTTOM: pos = 1 << 30; break;
    default: return;
  }
  if (Vertical) ScrollRowsTo(pos, FScrollX);
  else ScrollRowsTo(FTopRow, pos);
  Message.Result = 0;
}

// Handlers of the base class take precedence; a single-line edit leaves the wheel unhandled. The
// count stays 3 if the system setting cannot be read.
bool TCustomEdit::DoMouseWheelDown(TShiftState Shift, win::POINT MousePos) {
  if (TWinControl::DoMouseWheelDown(Shift, MousePos)) return true;
  if (!FMultiLine) return false;
  win::UINT lines = 3;
  win::SystemParametersInfo(win::SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ScrollRowsTo(FTopRow + static_cast<int>(lines), FScrollX);
  return true;
}

bool TCustomEdit::DoMouseWheelUp(TShiftState Shift, win::POINT MousePos) {
  if (TWinControl::DoMouseWheelUp(Shift, MousePos)) return true;
  if (!FMultiLine) return false;
  win::UINT lines = 3;
  win::SystemParametersInfo(win::SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ScrollRowsTo(FTopRow - static_cast<int>(lines), FScrollX);
  return true;
}

// The messages about rows and scrolling. Returns true when handled.
bool TCustomEdit::RowsViewMessage(TMessage& Message) {
  using namespace win;
  switch (Message.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (Message.LParam) return false;  // a scroll-bar control's, reflected to it
      ScrollMessage(Message, Message.Msg == WM_VSCROLL);
      return true;
    case EM_LINESCROLL: {
      // The horizontal count is in characters, converted to pixels with the average character
      // width of the font selected into a screen DC.
      TEXTMETRIC tm{};
      HDC dc = GetDC(FHandle);
      SelectObject(dc, FFont->Handle());
      GetTextMetrics(dc, &tm);
      ReleaseDC(FHandle, dc);
      ScrollRowsTo(FTopRow + static_cast<int>(Message.LParam),
               FScrollX + static_cast<int>(static_cast<std::intptr_t>(Message.WParam)) * tm.tmAveCharWidth);
      Message.Result = 1;
      return true;
    }
    case EM_GETFIRSTVISIBLELINE: Message.Result = FTopRow; return true;
    case EM_GETLINECOUNT: Message.Result = RowCount(); return true;
    case EM_LINEFROMCHAR: {
      int index = static_cast<int>(static_cast<std::intptr_t>(Message.WParam));
      // Row numbers here are display rows, so under word wrap a wrapped line counts as several; a
      // negative index means the caret.
      Message.Result = Rows().RowOf(index < 0 ? CaretIndex() : index);
      return true;
    }
    case EM_LINEINDEX: {
      const TMemoRows& L = Rows();
      int row = static_cast<int>(static_cast<std::intptr_t>(Message.WParam));
      if (row < 0) row = L.RowOf(CaretIndex());
      // A row past the end reports -1.
      Message.Result = row < L.Count() ? L[row].Start : -1;
      return true;
    }
    case EM_LINELENGTH: {
      const TMemoRows& L = Rows();
      int index = static_cast<int>(static_cast<std::intptr_t>(Message.WParam));
      Message.Result = L[L.RowOf(index < 0 ? CaretIndex() : index)].Length;
      return true;
    }
    case EM_GETLINE: {
      const TMemoRows& L = Rows();
      int row = static_cast<int>(static_cast<std::intptr_t>(Message.WParam));
      if (row < 0 || row >= L.Count()) {
        Message.Result = 0;
        return true;
      }
      // Copies the row's bytes, without a line break; out-of-range rows above report 0 characters
      // copied.
      Message.Result = static_cast<LRESULT>(CopyToLineBuffer(std::string_view(FText).substr(L[row].Byte, L[row].Bytes), Message.LParam));
      return true;
    }
    default: return false;
  }
}

// Fills the whole client area, clips to the edit rectangle and draws rows from FTopRow until y
// passes the bottom. RestoreDC removes the clip.
void TCustomEdit::PaintRows(win::HDC DC) {
  win::RECT cr = ClientRect();
  win::HBRUSH bg = win::CreateSolidBrush(ColorToRGB(FColor));
  win::FillRect(DC, &cr, bg);
  win::DeleteObject(bg);
  const TMemoRows& L = Rows();
  TCharWidths& widths = Widths();
  std::string_view text = FText;
  win::RECT r = EditRect();
  int lineH = LineHeight();
  win::SelectObject(DC, FFont->Handle());
  win::SetBkMode(DC, win::TRANSPARENT);
  int saved = win::SaveDC(DC);
  win::IntersectClipRect(DC, r.left, r.top, r.right, r.bottom);
  std::vector<std::string> chars;
  std::vector<int> offs;
  int y = r.top;
  for (int i = FTopRow; i < L.Count() && y < r.bottom; ++i, y += lineH) {
    const TMemoRows::TRow& row = L[i];
    int left = RowLeft(row.Width);
    // Only the characters between the edges of the view.
    chars.clear();
    offs.clear();
    std::size_t end = row.Byte + row.Bytes;
    TCharWidths::TScan hidden{row.Byte, 0, 0};
    // Skips the characters scrolled off the left edge: hidden.X is the offset of the first
    // character drawn and hidden.Chars the count skipped, which is why PaintLine gets row.Start +
    // hidden.Chars.
    widths.Scan(text, hidden, end, INT_MAX, r.left - left);
    std::size_t b = hidden.Pos;
    offs.push_back(hidden.X);
    // Stops once a character would start at or past the right edge; the character straddling the
    // edge is still drawn and clipped.
    while (b < end && left + offs.back() < r.right) {
      const TCharWidths::TStep step = TCharWidths::Step(text, b);
      chars.emplace_back(text.substr(b, step.End - b));
      offs.push_back(widths.Advance(offs.back(), chars.back()));
      // The other characters of a cluster are drawn with its first.
      chars.resize(chars.size() + std::size_t(step.Chars - 1));
      // Keeps one string and one offset per character: a 3-character cluster adds its text, two
      // empty strings and three offsets, the last two repeating its right edge.
      offs.resize(offs.size() + std::size_t(step.Chars - 1), offs.back());
      b = step.End;
    }
    PaintLine(DC, chars, offs, row.Start + hidden.Chars, left, y, r);
  }
  win::RestoreDC(DC, saved);
}
