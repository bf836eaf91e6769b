// TDBGridInplaceEdit: opening the popup of the edit style (pick list, lookup grid, month
// calendar, calculator), placing it under or over the editor, closing it, and what an accepted
// value does to the cell.
#include "grid/DBGridGx/InplaceEditPrivate.h"

#include <algorithm>

#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/ColumnsCellValues.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBLookupGridsGx/ColumnDropDownBox.h"
#include "grid/DBLookupGridsGx/PopupDataGrid.h"
#include "platform/rtl/ScopeExit.h"
#include "gridcontrols/ToolCtrlsGx/Calculator.h"
#include "gridcontrols/ToolCtrlsGx/PopupCalendar.h"
#include "gridcontrols/ToolCtrlsGx/PopupListbox.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/desktop/Windows.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool IsNumberVariant(const Variant& V) {
  switch (VarType(V)) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency: return true;
    default: return false;
  }
}

}  // namespace

// ---- opening ----

void TDBGridInplaceEdit::TState::PreparePickList() {
  TColumnGx* C = Column();
  TPopupListboxGx* List = FPickListPopup;
  List->SetColor(E.Color());
  List->Font()->Assign(E.Font());
  TStrings* Picks = C->PickList();
  TStrings* Keys = C->HasKeyList() ? C->KeyList() : nullptr;
  const bool Keyed = Keys && Keys->Count() > 0;
  if (Keyed) {
    // Only the entries that have a key can be chosen.
    List->Items()->BeginUpdate();
    List->Items()->Clear();
    const int N = std::min(Keys->Count(), Picks->Count());
    for (int I = 0; I < N; ++I) List->Items()->AddObject(Picks->Strings(I), Picks->Objects(I));
    List->Items()->EndUpdate();
  } else {
    List->Items()->Assign(Picks);
  }
  const int Rows = std::min(List->Items()->Count(), static_cast<int>(C->DropDownRows()));
  List->SetHeight(Rows * List->ItemHeight() + 4);
  TField* F = C->Field();
  if (F && F->IsNull()) List->SetItemIndex(-1);
  else List->SetItemIndex((Keyed ? Picks : List->Items())->IndexOf(E.Text()));

  int W = List->ClientWidth();
  List->Canvas()->Font()->Assign(List->Font());
  for (int I = 0; I < List->Items()->Count(); ++I)
    W = std::max(W, List->Canvas()->TextWidth(List->Items()->Strings(I)));
  List->SetClientWidth(W + 4);
}

bool TDBGridInplaceEdit::TState::PrepareLookupPopup() {
  TColumnGx* C = Column();
  TDataSet* List = C->LookupListDataSet();
  if (!List) return false;
  TPopupDataGridGx* Popup = FLookupPopup;
  Popup->SetColor(E.Color());
  Popup->Font()->Assign(E.Font());
  Popup->SetSpecRow(C->DropDownSpecRow());
  const int Rows = static_cast<int>(C->DropDownRows());
  const int Records = List->IsSequenced() ? List->RecordCount() : 0;
  Popup->SetDisplayRowCount(Records > 0 && Records < Rows ? Records : Rows);
  Popup->SetShowTitles(C->DropDownShowTitles());
  FLookupSource->SetDataSet(List);
  Popup->SetKeyFields(C->Field()->LookupKeyFields());
  Popup->SetListFieldIndex(0);
  Popup->SetListFields(C->LookupDisplayFields());
  Popup->SetFitColumnsToWidth(false);
  Popup->SetMultiTitle(C->DropDownBox()->UseMultiTitle());
  Popup->SetListSource(FLookupSource.get());
  if (C->DropDownWidth() == -1) Popup->SetClientWidth(Popup->ColumnsTotalWidth());
  else if (C->DropDownWidth() > 0) Popup->SetWidth(C->DropDownWidth());
  else Popup->SetWidth(E.Width());
  if (Popup->Width() < E.Width()) Popup->SetWidth(E.Width());
  if (TCustomDBGridGx* Grid = DBGrid()) Popup->SetKeyValue(StateOf(*Grid).FEditValue);
  FPopupColumnsMoved = false;
  Popup->SetOnColumnMoved(TMovedEvent::Bind(this, &TState::PopupColumnMoved));
  // The height again from the finished set-up, before the placement may cut it to the
  // work area.
  Popup->SetDisplayRowCount(Popup->DisplayRowCount());
  return true;
}

void TDBGridInplaceEdit::TState::PrepareCalendar() {
  TPopupMonthCalendarGx* Calendar = FCalendarPopup;
  Calendar->SetColor(E.Color());
  Calendar->Font()->Assign(E.Font());
  TDateTime Day;
  try {
    Day = E.Text().empty() ? Date() : StrToDate(E.Text());
  } catch (...) {
    // A text that is not a date opens the field's date, or today.
    TField* F = Column() ? Column()->Field() : nullptr;
    const TDateTime Stored = F ? F->AsDateTime() : 0;
    Day = Stored != 0 ? Stored : Date();
  }
  Calendar->SetDate(Day);
  // The size the calendar asks for, with the frame around it.
  Calendar->HandleNeeded();
  win::RECT R{};
  Calendar->Perform(win::MCM_GETMINREQRECT, 0, reinterpret_cast<win::LPARAM>(&R));
  Calendar->SetBounds(Calendar->Left(), Calendar->Top(), R.right - R.left + 2 * Calendar->BorderWidth(),
                      R.bottom - R.top + 2 * Calendar->BorderWidth());
}

void TDBGridInplaceEdit::TState::PrepareCalculator() {
  if (auto* Value = Supports<IPopupValueGx>(FPopups.Active())) {
    // A text that is no number raises here, and the calculator stays closed.
    Value->SetPopupValue(E.Text().empty() ? Variant(0) : Variant(StrToFloat(E.Text())));
    TCustomDBGridGx* Grid = DBGrid();
    Value->SetFlatStyle(Grid && Grid->Flat());
  }
  FPopups.HideCaret();
  E.SetSelLength(0);
}

void TDBGridInplaceEdit::TState::OpenPopup() {
  TWinControl* Popup = FPopups.Active();
  if (FPopups.IsOpen() || !Popup || !Column()) return;
  Popup->HandleNeeded();  // sizes below count the window's frame
  Popup->SetWidth(E.Width());
  if (Popup == FLookupPopup) {
    if (!PrepareLookupPopup()) return;
  } else if (Popup == FPickListPopup) {
    PreparePickList();
  }
  else if (Popup == FCalendarPopup) PrepareCalendar();
  else if (Popup == FCalculatorPopup) PrepareCalculator();
  CloseMRUList(false);
  FPopups.Show();
  if (Popup == FLookupPopup) {
    // Fitting the columns re-creates the grid's window: only a shown grid gets it back, at
    // the place it was shown.
    FLookupPopup->SetFitColumnsToWidth(Column()->DropDownBox()->AutoFitColWidths());
    FLookupPopup->SizeGrip()->GripVisible(Column()->DropDownSizing());
    FLookupPopup->SetGripResized(false);
  } else if (Popup == FPickListPopup) {
    FPickListPopup->SizeGrip()->GripVisible(Column()->DropDownSizing());
    FPickListPopup->SetGripResized(false);
  }
  FPopups.Opened();
}

// ---- closing ----

void TDBGridInplaceEdit::ClosePopup(bool Accept) {
  P->FPopups.TakeBackFocus();
  if (!P->FPopups.IsOpen()) return;
  P->FPopups.HoldMainButton(false);
  CancelMouseCapture();

  TWinControl* Popup = P->FPopups.Active();
  TColumnGx* C = P->Column();
  Variant Chosen;  // unassigned: nothing was chosen
  if (Popup && Popup == P->FLookupPopup && C) {
    Chosen = P->FLookupPopup->KeyValue();
    // A size the user gave the grid is kept for the next opening, and so is the order of
    // the special row's cells after a column was moved.
    if (P->FLookupPopup->GripResized()) {
      C->SetDropDownRows(static_cast<unsigned>(P->FLookupPopup->DisplayRowCount()));
      C->SetDropDownWidth(P->FLookupPopup->Width());
    }
    if (P->FPopupColumnsMoved) C->DropDownSpecRow()->SetCellsText(P->FLookupPopup->SpecRow()->CellsText());
  } else if (Popup && Popup == P->FPickListPopup && C) {
    const int I = P->FPickListPopup->ItemIndex();
    // The entry chosen, as far as the column's lists still have it.
    TStrings* Keys = C->HasKeyList() && C->KeyList()->Count() > 0 ? C->KeyList() : nullptr;
    TStrings* Items = Keys ? Keys : P->FPickListPopup->Items();
    if (I >= 0 && I < Items->Count()) Chosen = Variant(Items->Strings(I));
    // A size the user gave the list is kept for the next opening.
    if (P->FPickListPopup->GripResized() && P->FPickListPopup->ItemHeight() > 0) {
      C->SetDropDownRows(static_cast<unsigned>(P->FPickListPopup->ClientHeight() / P->FPickListPopup->ItemHeight()));
      C->SetDropDownWidth(P->FPickListPopup->Width());
    }
  }

  P->FPopups.Hide();
  if (P->FLookupPopup) {
    P->FLookupPopup->SetFitColumnsToWidth(false);
    P->FLookupPopup->SetListSource(nullptr);
  }
  P->FLookupSource->SetDataSet(nullptr);
  P->FPopups.Closed();
  if (!Popup || !C) return;

  TCustomDBGridGx* Grid = P->DBGrid();
  // Texts the list put into the editor, or takes back, were not typed: they open no
  // recent texts.
  auto NotTyped = AtScopeExit([this] { P->FTextChangedByUser = false; });
  if (!Accept) {
    // The lists leave the text as it was before they opened; calendar and calculator never
    // changed it.
    if ((Popup == P->FPickListPopup || Popup == P->FLookupPopup) && Grid) SetText(StateOf(*Grid).FEditText);
    return;
  }
  if (Popup == P->FLookupPopup) {
    // Keys moved the text along the list; a key the cell may not take leaves the text it
    // had before the list opened.
    if (!P->AcceptLookup(Chosen) && Grid) SetText(StateOf(*Grid).FEditText);
  } else if (Popup == P->FPickListPopup) {
    // Keys moved the text along the list; a choice the cell may not take leaves the text
    // it had before the list opened.
    if (!Chosen.IsEmpty() && !P->AcceptPickList(Chosen) && Grid) SetText(StateOf(*Grid).FEditText);
  } else if (Popup == P->FCalendarPopup) {
    P->AcceptCalendar();
  } else if (Popup == P->FCalculatorPopup) {
    P->AcceptCalculator();
  }
}

bool TDBGridInplaceEdit::TState::AcceptPickList(const Variant& Chosen) {
  // With nothing highlighted there is nothing to take: the text stays as it is.
  if (Chosen.IsEmpty() || Chosen.IsNull() || !CellModifiable()) return false;
  TColumnGx* C = Column();
  const bool Keyed = C->HasKeyList() && C->KeyList()->Count() > 0;
  if (Keyed) {
    // The key itself reaches the field through the grid's write-back of the text.
    E.SetText(FPickListPopup->Items()->Strings(FPickListPopup->ItemIndex()));
  } else {
    E.SetText(Chosen.AsString());
  }
  SetGridEditText(E.Text());
  return true;
}

bool TDBGridInplaceEdit::TState::AcceptLookup(const Variant& Chosen) {
  TColumnGx* C = Column();
  TField* F = C->Field();
  const std::vector<TField*> Keys = cell_values_detail::KeyFieldsOf(F);
  bool KeysModifiable = !Keys.empty();
  for (TField* K : Keys) KeysModifiable = KeysModifiable && K->CanModify();
  if (!KeysModifiable || !CellModifiable() || !C->CheckEditable(true)) return false;
  F->DataSet()->Edit();
  TGridDataLinkGx* Link = DBGrid()->GridLink();
  try {
    if (Link->Editing()) {
      Link->MarkModified();
      SetGridEditValue(Chosen);
      SetGridEditText(FLookupPopup->DisplayText());
    }
  } catch (const Exception&) {
    // The editor shows what the field holds now, marked by a trailing blank.
    E.SetText(F->Text() + " ");
    throw;
  }
  E.SetText(FLookupPopup->DisplayText());
  E.SelectAll();
  return true;
}

void TDBGridInplaceEdit::TState::AcceptCalendar() {
  TColumnGx* C = Column();
  if (!C->CheckEditable(true) || !CellModifiable()) return;
  TField* F = C->Field();
  if (!F) return;
  F->DataSet()->Edit();
  const TDateTime Day = FCalendarPopup->Date();
  C->WriteCellValue(DateToStr(Day), Variant(static_cast<double>(Day)), false);
}

void TDBGridInplaceEdit::TState::AcceptCalculator() {
  TColumnGx* C = Column();
  if (!C->CheckEditable(true) || !CellModifiable()) return;
  auto* Value = Supports<IPopupValueGx>(FCalculatorPopup);
  if (!Value) return;
  Variant Result;
  Value->GetPopupValue(Result);
  // The calculator's error value is no number and changes nothing.
  if (!IsNumberVariant(Result)) return;
  E.SetText(FloatToStr(Result.AsDouble()));
  SetGridEditText(E.Text());
  E.SelectAll();
}

// ---- the mouse on the popups ----

void TDBGridInplaceEdit::TState::PickListMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbLeft || !FPickListPopup) return;
  const win::RECT R = FPickListPopup->ClientRect();
  E.ClosePopup(X >= R.left && X < R.right && Y >= R.top && Y < R.bottom);
}

void TDBGridInplaceEdit::TState::LookupPopupCloseUp(TObject*, bool Accept) { E.ClosePopup(Accept); }

void TDBGridInplaceEdit::TState::PopupColumnMoved(TObject*, int, int) { FPopupColumnsMoved = true; }

bool TDBGridInplaceEdit::TState::TraceMouseIntoPopup(TObject* Sender, TShiftState, int X, int Y) {
  TWinControl* Popup = FPopups.Active();
  if (!FPopups.IsOpen() || !Popup) return false;
  win::RECT R = Popup->ClientRect();
  // Over the lookup grid only its rows take the press, not its titles.
  if (Popup == FLookupPopup) FLookupPopup->DataRowsRect(R);
  return FPopups.PassPress(static_cast<TControl*>(Sender), X, Y, R);
}
