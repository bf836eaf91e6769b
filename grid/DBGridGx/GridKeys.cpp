// The grid's keyboard handling and the navigation the mouse shares with it: moving the
// current cell and record, extending row and rectangle selections, inserting, appending
// and deleting records, and stepping check-box and key-image cells.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "grid/DBGridGx/ClipboardActions.h"
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/SharedResources.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Utf8.h"

namespace {

// Drops the last character (all of its bytes) of a UTF-8 text.
void DropLastChar(std::string& Text) {
  Text.erase(Utf8PrevChar(Text, Text.size()));
}

// Clears the selection and forgets where a Shift-extension of rows started, so that the
// next one starts from the current row.
void DropSelection(TCustomDBGridGx* Grid) {
  StateOf(*Grid).ClearSelection();
  StateOf(*Grid).FRowAnchorSet = false;
}

}  // namespace

// ---- edit actions: whether each may run now ----
bool TCustomDBGridGx::CanCopySelection() { return P->FDataLink->Active() && P->FSelection->Kind() != gstNon; }

bool TCustomDBGridGx::CanDeleteSelection() {
  if (!P->FDataLink->Active() || P->FReadOnly) return false;
  TDataSet* DataSet = P->FDataLink->DataSet();
  if (DataSet->IsEmpty() || !DataSet->CanModify()) return false;
  switch (P->FSelection->Kind()) {
    case gstRecordBookmarks:
    case gstAll:
      return P->FAllowedOperations.Contains(alopDeleteGx);
    case gstRectangle:
    case gstColumns:  // cells are cleared, records stay
      return P->FAllowedOperations.Contains(alopUpdateGx);
    default:
      return false;
  }
}

bool TCustomDBGridGx::CanCutSelection() { return CanCopySelection() && CanDeleteSelection(); }

bool TCustomDBGridGx::CanPasteIntoGrid() {
  if (!P->FDataLink->Active() || P->FReadOnly) return false;
  TDataSet* DataSet = P->FDataLink->DataSet();
  if (!DataSet->CanModify()) return false;
  if (DataSet->State() != dsInsert && !P->FAllowedOperations.Contains(alopUpdateGx)) return false;
  return Clipboard()->HasFormat(win::RegisterClipboardFormatA("VCLDBIF")) || Clipboard()->HasFormat(win::CF_TEXT);
}

bool TCustomDBGridGx::CanSelectAllRecords() {
  return P->FDataLink->Active() && !P->FDataLink->DataSet()->IsEmpty() && P->FAllowedSelections.Contains(gstAll);
}

bool TCustomDBGridGx::OperationsAllowEdit() {
  if (!P->FDataLink->Active()) return false;
  TDataSet* DataSet = P->FDataLink->DataSet();
  const TDBGridGxAllowedOperations Allowed = P->FAllowedOperations;
  if (!Allowed.Contains(alopUpdateGx) && DataSet->State() != dsInsert) return false;
  return !DataSet->IsEmpty() || Allowed.Contains(alopInsertGx) || Allowed.Contains(alopAppendGx);
}

bool TCustomDBGridGx::ExecuteAction(TObject* Action) { return P->FDataLink->ExecuteAction(Action); }
bool TCustomDBGridGx::UpdateAction(TObject* Action) { return P->FDataLink->UpdateAction(Action); }

// Ctrl+': the value of the record shown above goes into the current cell (a lookup
// column takes the record's key values). An error undoes the edit this began.
void TCustomDBGridGx::TState::CopyPreviousValue() {
  if (!FDataLink->Active() || FDataLink->ActiveRecord() <= 0) return;
  TColumnGx* Column = G.CurrentColumn();
  TField* Field = Column ? Column->Field() : nullptr;
  if (!Field) return;
  TDataSet* DataSet = FDataLink->DataSet();
  const bool WasEditing = DataSet->State() == dsEdit || DataSet->State() == dsInsert;
  if (!Column->CheckEditable(true)) return;
  bool Written = false;
  auto CancelBegun = AtScopeExit([&] {
    if (!Written && !WasEditing && DataSet->State() == dsEdit) DataSet->Cancel();
  });
  const bool ByKeys = Field->Lookup() && !Field->KeyFields().empty();
  Variant Value;
  {
    const int Here = FDataLink->ActiveRecord();
    FDataLink->SetActiveRecord(Here - 1);
    auto Restore = AtScopeExit([&] { FDataLink->SetActiveRecord(Here); });
    Value = ByKeys ? DataSet->FieldValues(Field->KeyFields()) : Field->AsVariant();
  }
  ClearSelection();
  if (ByKeys) DataSet->SetFieldValues(Field->KeyFields(), Value);
  else Field->SetAsVariantValue(Value);
  Written = true;
  G.ShowCellEditor();
  if (G.InplaceEditor() && G.InplaceEditor()->Visible()) G.InplaceEditor()->SelectAll();
}

// ---- clipboard actions: the ones the output unit registered, if it started ----
namespace {
TDBGridGxClipboardActions& RegisteredClipboardActions() {
  static TDBGridGxClipboardActions actions;
  return actions;
}
}  // namespace

void RegisterDBGridGxClipboardActions(const TDBGridGxClipboardActions& Actions) {
  RegisteredClipboardActions() = Actions;
}
const TDBGridGxClipboardActions& DBGridGxClipboardActions() { return RegisteredClipboardActions(); }

namespace {
// The action the output unit registered; without it the grid's edit key cannot do its work.
using TClipboardAction = void (*)(TCustomDBGridGx*, bool);
TClipboardAction RegisteredAction(TClipboardAction Action) {
  if (!Action)
    throw EInvalidOperation("The grid's clipboard actions are not installed: call StartDBGridGxImpExpUnit() at start-up");
  return Action;
}
}  // namespace

void TCustomDBGridGx::CopyGridSelection() { RegisteredAction(RegisteredClipboardActions().Copy)(this, false); }
void TCustomDBGridGx::CutGridSelection() { RegisteredAction(RegisteredClipboardActions().Cut)(this, false); }
void TCustomDBGridGx::PasteIntoGrid() { RegisteredAction(RegisteredClipboardActions().Paste)(this, false); }
void TCustomDBGridGx::DeleteGridSelection() { RegisteredAction(RegisteredClipboardActions().Delete)(this, false); }
// ---- key down ----

void TCustomDBGridGx::KeyDown(win::WORD& Key, TShiftState Shift) {
  P->FShiftExtends = Shift.Contains(ssCtrl) || !P->FOptionsGx.Contains(dghClearSelection);
  TWinControl::KeyDown(Key, Shift);  // OnKeyDown may change or drop the key
  if (Key == 0) return;
  const bool Ctrl = Shift.Contains(ssCtrl), ShiftKey = Shift.Contains(ssShift), Alt = Shift.Contains(ssAlt);
  const bool Active = P->FDataLink && P->FDataLink->Active();
  TDataSet* DataSet = Active ? P->FDataLink->DataSet() : nullptr;

  // Up on the first record (or Ctrl+Up anywhere) enters the filter row.
  if (Key == win::VK_UP && P->FSTFilter && P->FSTFilter->Visible() && Active &&
      (Ctrl || DataSet->Bof() || DataSet->RecNo() == 1)) {
    if (!P->FOptions.Contains(dgRowSelect)) {
      P->ShowFilterEditor(Col());
    } else {
      // The remembered filter cell, or the next one with a filter cell, while it is in
      // view; else the first filter cell from the left column on.
      auto FirstFrom = [this](int From) {
        for (int C = std::max<int>(From, P->FIndicatorColCount); C < ColCount(); ++C)
          if (P->HasFilterCell(C)) return C;
        return -1;
      };
      int Target = FirstFrom(DataToGridColumn(std::max(P->FFilterColumn, 0)));
      const int LastShown = LeftCol() + VisibleColCount() - 1;
      if (Target < 0 || (Target >= FixedCols() && (Target < LeftCol() || Target > LastShown)))
        Target = FirstFrom(LeftCol());
      if (Target >= 0) P->ShowFilterEditor(Target);
    }
    Key = 0;
    return;
  }

  if (UseRightToLeftAlignment()) {
    if (Key == win::VK_LEFT) Key = win::VK_RIGHT;
    else if (Key == win::VK_RIGHT) Key = win::VK_LEFT;
  }
  if (!Active) return;

  // Shortcuts come first; a running search takes its own keys and lets the key go on.
  const TShortCut Pressed = ShortCut(Key, Shift);
  if (Pressed == PreviousValueShortCut()) {
    P->CopyPreviousValue();
    return;
  }
  if (Pressed == SearchShortCut() && P->FOptionsGx.Contains(dghIncSearch)) {
    P->IncrementalSearch("", -1);
    return;
  }
  // Searching for more while a record is being edited would leave the edit behind.
  const TDataSetState State = DataSet->State();
  const bool MaySearch = P->FSearching && State != dsEdit && State != dsInsert && State != dsSetKey;
  if (P->FSearching) {
    const bool Plain = !Ctrl && !ShiftKey && !Alt;
    if (Plain && (Key == win::VK_RETURN || Key == win::VK_ESCAPE || Key == win::VK_F2)) {
      StopIncrementalSearch();
    } else if (Plain && Key == win::VK_BACK && !P->FSearchText.empty()) {
      DropLastChar(P->FSearchText);
      InvalidateRow(Row());
      P->StartSearchTimer();
    } else if (MaySearch && Pressed == SearchNextShortCut()) {
      P->IncrementalSearch("", P->SearchTimeOut(), 1);
    } else if (MaySearch && Pressed == SearchPriorShortCut()) {
      P->IncrementalSearch("", P->SearchTimeOut(), 2);
    }
  }
  // Ctrl+V and Shift+Ins add the clipboard's text to a running search instead of pasting.
  auto Paste = [&] {
    if (P->FSearching) {
      if (MaySearch) P->IncrementalSearch(Clipboard()->AsText(), P->SearchTimeOut());
    } else if (P->FEditActions.Contains(geaPasteGx) && CanPasteIntoGrid()) {
      PasteIntoGrid();
    }
  };

  const bool Multi = P->FOptions.Contains(dgMultiSelect);
  const bool Extending = ShiftKey && Multi;
  const bool RowSelect = P->FOptions.Contains(dgRowSelect);
  auto CanAlterRecords = [&] { return !P->FReadOnly && DataSet->CanModify(); };

  if (Ctrl) {
    switch (Key) {
      case win::VK_PRIOR: case win::VK_UP: case win::VK_NEXT: case win::VK_DOWN: case win::VK_HOME:
      case win::VK_END:
        if (!ShiftKey) DropSelection(this);
        break;
      default: break;
    }
    switch (Key) {
      case win::VK_PRIOR:
      case win::VK_UP: {
        const int Distance = -P->FDataLink->ActiveRecord();
        if (Extending) P->MoveBySelecting(true, Distance, false, false);
        else DataSet->MoveBy(Distance);
        break;
      }
      case win::VK_NEXT:
      case win::VK_DOWN: {
        const int Distance = P->FDataLink->RecordCount() - P->FDataLink->ActiveRecord() - 1;
        if (Extending) P->MoveBySelecting(true, Distance, false, false);
        else DataSet->MoveBy(Distance);
        break;
      }
      case win::VK_HOME:
        if (Extending) P->MoveBySelecting(true, -1, false, true);
        else DataSet->First();
        break;
      case win::VK_END:
        if (Extending) P->MoveBySelecting(true, 1, false, true);
        else DataSet->Last();
        break;
      case win::VK_LEFT: P->SelectGridColumn(P->FIndicatorColCount, 1, false); break;
      case win::VK_RIGHT: P->SelectGridColumn(ColCount() - 1, -1, false); break;
      case win::VK_INSERT:
      case 'C':
        if (P->FEditActions.Contains(geaCopyGx) && CanCopySelection()) CopyGridSelection();
        break;
      case win::VK_DELETE:
        if (P->FEditActions.Contains(geaDeleteGx) && P->FSelection->Kind() != gstNon) {
          if (CanDeleteSelection()) DeleteGridSelection();
        } else if (CanAlterRecords() && !DataSet->IsEmpty() && P->FAllowedOperations.Contains(alopDeleteGx)) {
          const int Marked = P->FBookmarks->Count();
          const char* Question = Marked < 2 ? "Delete record?" : "Delete all selected records?";
          if (!P->FOptions.Contains(dgConfirmDelete) ||
              Application->MessageBox(Question, "Confirm", win::MB_OKCANCEL | win::MB_ICONQUESTION) == win::IDOK) {
            if (Marked > 0) P->FBookmarks->DeleteMarkedRecords();
            else DataSet->Delete();
          }
        }
        break;
      case 'A':
        if (P->FEditActions.Contains(geaSelectAllGx) && CanSelectAllRecords()) P->FSelection->SelectAll();
        break;
      case 'V': Paste(); break;
      case 'X':
        if (P->FEditActions.Contains(geaCutGx) && CanCutSelection()) CutGridSelection();
        break;
      default: break;
    }
    return;
  }

  switch (Key) {
    case win::VK_TAB:
      if (!Alt) P->MoveTab(!ShiftKey);
      break;
    case win::VK_RETURN:
      if (P->FOptionsGx.Contains(dghEnterAsTab)) P->MoveTab(!ShiftKey);
      break;
    case win::VK_ESCAPE:
      P->FDataLink->UndoEdit();
      DropSelection(this);
      if (!P->FOptions.Contains(dgAlwaysShowEditor)) HideEditor();
      if (GridState() != gsNormal) CancelMode();
      break;
    case win::VK_PRIOR:
    case win::VK_NEXT: {
      const int Page = VisibleDataRowCount();
      const int Distance = Key == win::VK_PRIOR ? -Page : Page;
      if (Extending) {
        P->MoveBySelecting(true, Distance, !P->FAllowedSelections.Contains(gstRectangle), false);
      } else {
        DropSelection(this);
        DataSet->MoveBy(Distance);
      }
      break;
    }
    case win::VK_HOME:
    case win::VK_END: {
      const bool Home = Key == win::VK_HOME;
      if (ColCount() - P->FIndicatorColCount == 1 || RowSelect) {
        if (Extending) {
          P->MoveBySelecting(true, Home ? -1 : 1, false, true);
        } else {
          DropSelection(this);
          if (Home) DataSet->First();
          else DataSet->Last();
        }
      } else if (Home) {
        P->SelectGridColumn(P->FIndicatorColCount, 1, Extending);
      } else {
        P->SelectGridColumn(ColCount() - 1, -1, Extending);
      }
      break;
    }
    case win::VK_LEFT:
    case win::VK_RIGHT: {
      const int Step = Key == win::VK_LEFT ? -1 : 1;
      if (RowSelect) {
        if (Step < 0 && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
        else if (Step > 0 && LeftCol() < MaxLeftCol()) SetLeftCol(LeftCol() + 1);
      } else {
        if (!Extending) DropSelection(this);
        P->SelectGridColumn(Col() + Step, Step, Extending);
      }
      break;
    }
    case win::VK_UP: P->MoveUp(ShiftKey); break;
    case win::VK_DOWN: P->MoveDown(ShiftKey); break;
    case win::VK_INSERT:
      if (ShiftKey) {
        Paste();
      } else if (CanAlterRecords() && P->FOptions.Contains(dgEditing)) {
        DropSelection(this);
        if (P->FAllowedOperations.Contains(alopInsertGx)) DataSet->Insert();
        else if (P->FAllowedOperations.Contains(alopAppendGx)) DataSet->Append();
      }
      break;
    case win::VK_DELETE:
      if (ShiftKey) {
        if (P->FEditActions.Contains(geaCutGx) && CanCutSelection()) CutGridSelection();
      } else if (!RowSelect) {
        // Del empties a check-box or key-image cell, which has no editor to do it; a
        // dataset that would not start editing (AutoEdit off) keeps its value.
        TColumnGx* Column = CurrentColumn();
        if (IsCheckCell(Column) && Column->Field() && !Column->Field()->Required() && Column->CheckEditable(true) &&
            P->FDataLink->Editing())
          Column->WriteCellValue("", Null(), false);
      }
      break;
    case win::VK_F2: SetEditorMode(true); break;
    default: break;
  }
}

// ---- record moves ----

void TCustomDBGridGx::TState::MoveDown(bool Shift) {
  TDataSet* DataSet = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  if (!DataSet) return;
  if (DataSet->State() == dsInsert && !DataSet->Modified() && !FDataLink->Modified()) {
    // An untouched new record: at the end it stays; elsewhere moving on drops it.
    if (DataSet->Eof()) return;
    DataSet->Cancel();
  } else if (Shift) {
    MoveBySelecting(true, 1, !FAllowedSelections.Contains(gstRectangle), false);
  } else {
    MoveBySelecting(false, 1, true, false);
  }
  if (DataSet->Eof() && DataSet->CanModify() && !FReadOnly && FOptions.Contains(dgEditing) &&
      FAllowedOperations.Contains(alopAppendGx) && DataSet->State() != dsInsert)
    DataSet->Append();
}

void TCustomDBGridGx::TState::MoveUp(bool Shift) {
  TDataSet* DataSet = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  if (!DataSet) return;
  if (DataSet->State() == dsInsert && !DataSet->Modified() && !FDataLink->Modified() && DataSet->Eof()) {
    DataSet->Cancel();
  } else if (Shift) {
    MoveBySelecting(true, -1, !FAllowedSelections.Contains(gstRectangle), false);
  } else {
    MoveBySelecting(false, -1, true, false);
  }
}

void TCustomDBGridGx::TState::MoveTab(bool Forward) {
  const int Start = G.Col();
  DropSelection(&G);
  G.LockUpdates();
  auto Unlock = AtScopeExit([this] { G.UnlockUpdates(); });
  int C = Start;
  for (;;) {
    C += Forward ? 1 : -1;
    if (C >= G.ColCount()) {
      MoveDown(false);
      C = FIndicatorColCount;
    } else if (C < FIndicatorColCount) {
      MoveUp(false);
      C = G.ColCount() - 1;
    }
    if (C == Start) return;
    if (G.TabStops(C) && G.ColWidths(C) > 0) {
      SelectGridColumn(C, 0, false);
      return;
    }
  }
}

void TCustomDBGridGx::TState::MoveBySelecting(bool Extend, int Distance, bool RowMode, bool ToEnd) {
  TDataSet* DataSet = FDataLink && FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  if (!DataSet) return;
  auto Move = [&] {
    if (ToEnd) {
      if (Distance > 0) DataSet->Last();
      else DataSet->First();
    } else {
      DataSet->MoveBy(Distance);
    }
  };
  {
    G.LockUpdates();
    auto Unlock = AtScopeExit([this] { G.UnlockUpdates(); });
    if (RowMode || FOptions.Contains(dgRowSelect)) {
      const bool CanExtend = Extend && CanSelectKind(gstRecordBookmarks);
      if (!CanExtend) {
        if (FOptions.Contains(dgMultiSelect)) {
          DropSelection(&G);
        }
        if (Distance != 0) Move();
      } else if (Distance != 0) {
        // The marks are gathered while walking and applied in one pass at the end, and
        // a walk to the end does not report every record to the grid on its way (nor
        // reads each record where the dataset tells the bookmarks at once): the cost
        // stays linear in the records walked.
        const int Step = Distance > 0 ? 1 : -1;
        const bool Quiet = ToEnd || Distance > 1 || Distance < -1;
        if (Quiet) DataSet->DisableControls();
        auto Enable = AtScopeExit([&] {
          if (Quiet) DataSet->EnableControls();
        });
        if (!ToEnd || !ExtendRowsToEnd(DataSet, Step > 0)) {
          std::vector<std::pair<std::string, bool>> Changes;
          auto MarkValue = [this] { return FShiftExtends ? !FRowAnchorMarked : true; };
          if (!FRowAnchorSet) {
            FRowAnchor = DataSet->Bookmark();
            FRowAnchorMarked = FBookmarks->IsCurrentRowMarked();
            Changes.emplace_back(FRowAnchor, MarkValue());
            FRowAnchorSet = true;
          }
          // Once the walk reaches the anchor, every record after it lies beyond it too.
          bool Beyond = false;
          std::string Here = DataSet->Bookmark();
          while (Distance != 0) {
            if (!Beyond) {
              const int Side = DataSet->CompareBookmarks(Here, FRowAnchor);
              Beyond = Step > 0 ? Side >= 0 : Side <= 0;
            }
            if (!Beyond) Changes.emplace_back(std::move(Here), FShiftExtends ? FRowAnchorMarked : false);
            if (DataSet->MoveBy(Step) == 0) break;
            Here = DataSet->Bookmark();
            if (Beyond) Changes.emplace_back(Here, MarkValue());
            if (!ToEnd) Distance -= Step;
          }
          FBookmarks->MarkBookmarks(Changes);
        }
      }
    } else if (Extend && CanSelectKind(gstRectangle)) {
      TDBGridGxSelectionRect* Rect = FSelection->Rect();
      if (FSelection->Kind() != gstRectangle) {
        Rect->Empty();
        Rect->ExtendTo(G.CurrentDataColumn(), DataSet->Bookmark(), false);
      }
      Move();
      Rect->ExtendTo(G.CurrentDataColumn(), DataSet->Bookmark(), true);
    } else {
      Move();
    }
  }
  if (FUpdateLockCount == 0) G.Invalidate();
}

bool TCustomDBGridGx::TState::ExtendRowsToEnd(TDataSet* DataSet, bool Forward) {
  if (DataSet->BeforeScroll() || DataSet->AfterScroll()) return false;
  std::vector<std::string> Rows;  // first to last
  if (!DataSet->BookmarksToEnd(Forward, Rows) || Rows.empty()) return false;
  const std::size_t N = Rows.size();
  // The walk's I-th record (0: the current one) is Rows[At(I)].
  const auto At = [&](std::size_t I) { return Forward ? I : N - 1 - I; };
  const bool NewAnchor = !FRowAnchorSet;
  if (NewAnchor) {
    FRowAnchor = Rows[At(0)];
    FRowAnchorMarked = FBookmarks->IsCurrentRowMarked();
    FRowAnchorSet = true;
  }
  // The walk gives each record it leaves short of the anchor one mark and each it reaches
  // past it the other; a new anchor takes the second itself.
  std::size_t Reached = 0;
  while (!NewAnchor && Reached < N) {
    const int Side = DataSet->CompareBookmarks(Rows[At(Reached)], FRowAnchor);
    if (Forward ? Side >= 0 : Side <= 0) break;
    ++Reached;
  }
  const std::size_t MarkFrom = NewAnchor ? 0 : std::min(Reached + 1, N);
  // The marks of the records short of the anchor and of those past it.
  const bool Short = FShiftExtends ? FRowAnchorMarked : false;
  const bool Past = FShiftExtends ? !FRowAnchorMarked : true;
  std::vector<TBookmarkListGx::TMarkRun> Runs;
  const auto Add = [&](std::size_t From, std::size_t To, bool Value) {
    if (From < To) Runs.push_back({From, To, Value});
  };
  if (Forward) {
    Add(0, Reached, Short);
    Add(MarkFrom, N, Past);
  } else {
    Add(0, N - MarkFrom, Past);
    Add(N - Reached, N, Short);
  }
  // Moved first and marked after, as the walk does; at the end already, the walk's one
  // step finds no record.
  if (N == 1) DataSet->MoveBy(Forward ? 1 : -1);
  else if (Forward) DataSet->Last();
  else DataSet->First();
  FBookmarks->MarkOrderedRows(std::move(Rows), Runs);
  return true;
}

// ---- columns ----

void TCustomDBGridGx::TState::SelectGridColumn(int ACol, int Step, bool ExtendRect) {
  const bool Active = FDataLink && FDataLink->Active();
  const bool Rect = ExtendRect && Active && CanSelectKind(gstRectangle);
  if (Rect && FSelection->Kind() != gstRectangle) {
    FSelection->Rect()->Empty();
    FSelection->Rect()->ExtendTo(G.CurrentDataColumn(), FDataLink->DataSet()->Bookmark(), false);
  }
  if (Active) FDataLink->UpdateRecord();
  ACol = std::max<int>(FIndicatorColCount, std::min(ACol, G.ColCount() - 1));
  if (Step != 0) {
    while (G.ColWidths(ACol) < 1) {
      ACol += Step;
      if (ACol < FIndicatorColCount || ACol >= G.ColCount()) return;
    }
  }
  if (ACol != G.Col()) {
    if (!FInColExit) {
      FInColExit = true;
      auto Release = AtScopeExit([this] { FInColExit = false; });
      const int Before = G.Col();
      FireColExit();
      if (G.Col() != Before) return;
    }
    if (!FOptions.Contains(dgAlwaysShowEditor)) G.HideEditor();
    if (!FOptions.Contains(dgRowSelect)) SetCurrentGridColumn(ACol);
    TColumnGx* Column = G.CurrentColumn();
    if (Column && !IsCheckCell(Column) && FOptions.Contains(dgAlwaysShowEditor) && !FFilterEditing)
      G.ShowCellEditor();
    FireColEnter();
  }
  if (Rect) FSelection->Rect()->ExtendTo(G.CurrentDataColumn(), FDataLink->DataSet()->Bookmark(), true);
  G.StopIncrementalSearch();
}

// ---- characters ----

void TCustomDBGridGx::KeyPress(TKeyChar& Key) {
  if (P->FOptionsGx.Contains(dghEnterAsTab) && Key == U'\r') Key = U'\t';
  const bool Active = P->FDataLink && P->FDataLink->Active();
  if (!P->FOptions.Contains(dgAlwaysShowEditor) && Key == U'\r' && Active) P->FDataLink->UpdateRecord();
  P->FCharText.clear();
  if (Key) Utf8Append(P->FCharText, Key);
  auto Clear = AtScopeExit([this] { P->FCharText.clear(); });
  bool Searches = Key > 31 && Active && P->InSearchMode();
  if (Searches) {
    const TDataSetState State = P->FDataLink->DataSet()->State();
    Searches = State != dsEdit && State != dsInsert && State != dsSetKey;
  }
  if (!Searches) {
    TCustomGrid::KeyPress(Key);
    return;
  }
  // A searched character goes to the key-press event only: the base grid would open the
  // editor with it.
  const TKeyChar Typed = Key;
  TCustomControl::KeyPress(Key);
  if (Key <= 31) return;
  if (Key != Typed) {
    P->FCharText.clear();
    Utf8Append(P->FCharText, Key);
  }
  const std::string Text = P->FCharText;
  Key = 0;
  P->IncrementalSearch(Text, P->FSearching ? P->SearchTimeOut() : DefaultSearchTimeout());
}

void TCustomDBGridGx::TState::HandleCharMessage(TMessage& Message) {
  // The window layer joins surrogate pairs before KeyPress, so a character of two
  // units arrives as one.
  TColumnGx* Column = G.CurrentColumn();
  if (Message.WParam == U' ' && !FOptions.Contains(dgRowSelect) && IsCheckCell(Column)) {
    TKeyChar Key = U' ';
    G.TWinControl::KeyPress(Key);  // the key-press event may take the space
    if (Key == U' ') Column->StepCellValue(win::GetKeyState(win::VK_SHIFT) < 0 ? -1 : 1);
    Message.Result = 0;
    return;
  }
  G.TCustomGrid::Dispatch(Message);
}
