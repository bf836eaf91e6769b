// The filter row's input: the keys of the filter editor (moving between filter cells,
// back into the data, applying), the grid as the editor's holder, and presses on filter
// cells that open the editor with the caret under the pointer.
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/FilterEdit.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridFilter.h"
#include "platform/data/DataSet.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/Utf8.h"

namespace {

// The caret at character 0 with nothing or everything selected.
bool AtLeftEdge(TCustomDBEditGx* Editor) {
  // Length counts characters through Utf8Length, the unit in which the selection positions are
  // compared.
  const int Length = static_cast<int>(Utf8Length(Editor->GetText()));
  // A whole selection counts as the edge too, so an arrow key leaves a freshly loaded cell, whose
  // text is fully selected, at once.
  return Editor->SelStart() == 0 && (Editor->SelLength() == 0 || Editor->SelLength() == Length);
}

// The caret after the last character with nothing selected, or everything selected.
bool AtRightEdge(TCustomDBEditGx* Editor) {
  const int Length = static_cast<int>(Utf8Length(Editor->GetText()));
  return (Editor->SelStart() == Length && Editor->SelLength() == 0) ||
         (Editor->SelStart() == 0 && Editor->SelLength() == Length);
}

// Checks only Shift, Ctrl and Alt; any other flags in the state are ignored.
bool NoModifier(TShiftState Shift) {
  return !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
}

}  // namespace

// Any editor passed may modify its text.
bool TCustomDBGridGx::CanEditorModify(TCustomDBEditGx*) { return true; }

// Reports the last press on a filter cell in screen coordinates and clears its time. Later calls
// therefore report time 0 until another press is recorded.
void TCustomDBGridGx::GetLastMouseDown(win::POINT& Pos, int& Time) {
  Pos = ClientToScreen(P->FFilterMouseDown);
  Time = P->FFilterMouseTime;
  P->FFilterMouseTime = 0;
}

// These three hooks do nothing; key-down is the one that acts.
void TCustomDBGridGx::PreviewEditorMessage(TCustomDBEditGx*, TMessage&) {}
void TCustomDBGridGx::EditorKeyPress(TCustomDBEditGx*, TKeyChar&) {}
void TCustomDBGridGx::EditorKeyUp(TCustomDBEditGx*, win::WORD&, TShiftState) {}

void TCustomDBGridGx::EditorKeyDown(TCustomDBEditGx* Editor, win::WORD& Key, TShiftState Shift) {
  const bool Ctrl = Shift.Contains(ssCtrl);
  auto Move = [&](bool Forward, bool ToEdge) {
    // Zeroing the key marks it handled; keys that do not qualify below keep their value.
    Key = 0;
    P->MoveToFilterCell(Forward, ToEdge);
  };
  switch (Key) {
    case win::VK_TAB:
      // Tab moves between filter cells only with dgTabs; Shift+Tab moves backwards.
      if (P->FOptions.Contains(dgTabs)) Move(!Shift.Contains(ssShift), false);
      break;
    case win::VK_LEFT:
      // Ctrl+Left jumps to the first filter cell; plain Left leaves the cell only from the caret's
      // left edge.
      if (Ctrl || AtLeftEdge(Editor)) Move(false, Ctrl);
      break;
    case win::VK_RIGHT:
      if (Ctrl || AtRightEdge(Editor)) Move(true, Ctrl);
      break;
    case win::VK_HOME:
      // Home and End always jump to the first or last filter cell once the caret is at the
      // matching edge or Ctrl is held.
      if (Ctrl || AtLeftEdge(Editor)) Move(false, true);
      break;
    case win::VK_END:
      if (Ctrl || AtRightEdge(Editor)) Move(true, true);
      break;
    case win::VK_UP:
      // Plain Up is swallowed so that it does not leave the filter row; with a modifier it passes
      // on.
      if (NoModifier(Shift)) Key = 0;
      break;
    case win::VK_DOWN: {
      // Plain Down or Ctrl+Down leaves the row for the data, but only with an active link. The
      // current column follows the filter column if that column still lies in the grid.
      const bool CtrlAlone = Ctrl && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
      if ((NoModifier(Shift) || CtrlAlone) && P->FDataLink->Active()) {
        if (P->FFilterColumn >= 0 && DataToGridColumn(P->FFilterColumn) < ColCount())
          P->SetCurrentGridColumn(DataToGridColumn(P->FFilterColumn));
        // Plain Down moves the dataset back by the active record's offset, to the record at the
        // top of the link's buffer; e.g. active record 3 moves by -3. Ctrl+Down keeps the current
        // record.
        if (!Ctrl) P->FDataLink->DataSet()->MoveBy(-P->FDataLink->ActiveRecord());
        // Editing ends after the column is set, so the restored cell editor opens in that column.
        P->EndFilterEditing();
        Key = 0;
      }
      break;
    }
    case win::VK_F2:
      // The caret to the end, nothing selected.
      Editor->Perform(win::EM_SETSEL, 0x7FFFFFFF, -1);
      Key = 0;
      break;
    default: break;
  }
}

// Enter applies the whole filter row and is cleared; other keys reach the editor.
void TCustomDBGridGx::TState::FilterEditKeyPress(TObject*, TKeyChar& Key) {
  if (Key != '\r') return;
  Key = 0;
  ApplyFilterRow();
}

// Looks for the nearest grid column with a filter cell in the chosen direction, wrapping past an
// end once before the scan starts; indicator columns are never candidates. With ToEdge the scan
// starts just outside the far end and walks back. For example, Forward with ColCount 6 starts at 6
// and tries 5, 4 and so on.
void TCustomDBGridGx::TState::MoveToFilterCell(bool Forward, bool ToEdge) {
  const int First = FIndicatorColCount, Count = G.ColCount();
  int Start = G.DataToGridColumn(FFilterColumn);
  bool Ahead = Forward;
  if (ToEdge) {
    // From beyond the edge, back towards it.
    Start = Forward ? Count : First - 1;
    Ahead = !Forward;
  }
  int Candidate = Ahead ? Start + 1 : Start - 1;
  if (Candidate >= Count) Candidate = First;
  else if (Candidate < First) Candidate = Count - 1;
  // Wrapping onto the start means there is only one column, e.g. a single data column, so there is
  // nowhere to move.
  if (Candidate == Start) return;
  while (Candidate >= 0 && Candidate < Count && !HasFilterCell(Candidate)) Candidate += Ahead ? 1 : -1;
  // The scan does not wrap a second time: with no filter cell before the end, the editor stays
  // where it is.
  if (Candidate < 0 || Candidate >= Count) return;
  ShowFilterEditor(Candidate);
}

void TCustomDBGridGx::WndProc(TMessage& Message) {
  // Presses on filter cells are consumed here, before the base grid can act on them.
  if (P->FilterRowMouseMessage(Message)) return;
  TCustomGrid::WndProc(Message);
}

bool TCustomDBGridGx::TState::FilterRowMouseMessage(TMessage& Message) {
  if (Message.Msg != win::WM_LBUTTONDOWN && Message.Msg != win::WM_RBUTTONDOWN) return false;
  // At design time, with a hidden filter row or with no columns, the press is left to the grid.
  if (G.ComponentState().Contains(csDesigning) || !FSTFilter || !FSTFilter->Visible() || !FColumns) return false;
  const win::POINT Pt{Message.XPos(), Message.YPos()};
  const TGridCoord Cell = G.MouseCoord(Pt.x, Pt.y);
  // Indicator columns, and cells of hidden or filterless columns, are not taken.
  if (Cell.X < FIndicatorColCount || !IsFilterRowCell(Cell.X, Cell.Y) || !HasFilterCell(Cell.X)) return false;
  // A press that cannot focus the grid is still swallowed.
  if (!TakeFocus()) return true;
  if (FOptionsGx.Contains(dghClearSelection)) ClearSelection();
  ShowFilterEditor(Cell.X);
  // A right press only opens the editor; a left press is also replayed to the editor in the
  // editor's own client coordinates.
  if (Message.Msg == win::WM_LBUTTONDOWN && FFilterEditor && FFilterEditor->Visible()) {
    // The caret lands under the pointer.
    const win::POINT E = FFilterEditor->ScreenToClient(G.ClientToScreen(Pt));
    FFilterEditor->Perform(win::WM_LBUTTONDOWN, Message.WParam, win::MAKELPARAM(static_cast<win::WORD>(E.x), static_cast<win::WORD>(E.y)));
  }
  // The press time and point are recorded for GetLastMouseDown.
  FFilterMouseTime = static_cast<int>(win::GetMessageTime());
  FFilterMouseDown = Pt;
  return true;
}
