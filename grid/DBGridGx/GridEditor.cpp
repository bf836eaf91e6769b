// The grid's side of in-place editing: when the editor shows, what it may change, the
// text it gets and gives back, and the filter row's editor.
#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/ColumnsCellValues.h"
#include "grid/DBGridGx/FilterEdit.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridDataService.h"
#include "grid/DBGridGx/GridErrors.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridSumList.h"
#include "grid/DBGridGx/InplaceEdit.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "grid/DBGridGx/SharedResources.h"
#include "platform/controls/Forms.h"
#include "platform/controls/grids/InplaceEdit.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"

bool TCustomDBGridGx::TState::InplaceEditorVisible() const { return G.InplaceEditor() && G.InplaceEditor()->Visible(); }

bool TCustomDBGridGx::TState::IsActiveControl() {
  if (TCustomForm* Form = GetParentForm(&G)) return Form->ActiveControl() == &G;
  if (!G.HandleAllocated()) return false;
  for (win::HWND Window = win::GetFocus(); Window; Window = win::GetParent(Window))
    if (Window == G.Handle()) return true;
  return false;
}

void TCustomDBGridGx::ShowCellEditor() {
  if (P->FFilterEditing) P->EndFilterEditing();
  ShowEditor();
}

void TCustomDBGridGx::InvalidateCellEditor() {
  if (InplaceEditor()) InvalidateEditor();
  // The filter editor follows its cell and keeps the text typed so far.
  if (P->FFilterEditing) P->UpdateFilterEditor(false);
}

bool TCustomDBGridGx::TState::TakeFocus() {
  if (!G.CanFocus() || G.ComponentState().Contains(csDesigning)) return true;
  G.SetFocus();
  return G.Focused() || (G.InplaceEditor() && G.InplaceEditor()->Focused()) ||
         (FFilterEditor && FFilterEditor->Focused());
}

bool TCustomDBGridGx::TState::EditorAlwaysShown() { return FOptions.Contains(dgAlwaysShowEditor) && !FFilterEditing; }

TInplaceEdit* TCustomDBGridGx::CreateEditor() { return new TDBGridInplaceEdit(this); }

// ---- the cell editor's protocol ----

namespace {

// Whether a field can take a new value: a lookup field through all of its key fields.
bool IsFieldModifiable(TField* Field) {
  if (!Field->Lookup()) return Field->CanModify();
  const std::vector<TField*> Keys = cell_values_detail::KeyFieldsOf(Field);
  if (Keys.empty()) return false;
  for (TField* Key : Keys)
    if (!Key->CanModify()) return false;
  return true;
}

bool HasEntries(TStrings* List) { return List && List->Count() > 0; }

// A memo's text with every line break as CR LF, as the editor shows it.
std::string WithCrLf(const std::string& Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\n' && (I == 0 || Text[I - 1] != '\r')) Out += '\r';
    Out += Text[I];
  }
  return Out;
}

// The edited text of a memo written back in the line ends its field held: a text stored
// with LF alone keeps LF, although the editor showed CR LF.
std::string InStoredLineEnds(const std::string& Stored, const std::string& Edited) {
  bool LoneLf = false;
  for (std::size_t I = 0; I < Stored.size(); ++I) {
    if (Stored[I] != '\n') continue;
    if (I > 0 && Stored[I - 1] == '\r') return Edited;
    LoneLf = true;
  }
  if (!LoneLf) return Edited;
  std::string Out;
  Out.reserve(Edited.size());
  for (std::size_t I = 0; I < Edited.size(); ++I)
    if (!(Edited[I] == '\r' && I + 1 < Edited.size() && Edited[I + 1] == '\n')) Out += Edited[I];
  return Out;
}

// Text typed into a list column names no entry: nothing is written, the text stays in the
// editor for correction.
[[noreturn]] void RaiseNotInList(const std::string& Text) {
  RaiseInvalidGridOperation(Format("'%s' is not in the list", Text));
}

// The record of Field's lookup dataset whose result field shows Text (ignoring case).
bool LocateLookupText(TField* Field, const std::string& Text) {
  TDataSet* List = Field->LookupDataSet();
  return List && List->Active() &&
         List->Locate(Field->LookupResultField(), Variant(Text), TLocateOptions{loCaseInsensitive});
}

}  // namespace

bool TCustomDBGridGx::TState::EditorReadOnlyByParams(bool& ReadOnly) const {
  const auto* Editor = dynamic_cast<const TDBGridInplaceEdit*>(G.InplaceEditor());
  if (!Editor || !Editor->ReadOnlyByParams()) return false;
  ReadOnly = Editor->ReadOnly();
  return true;
}

bool TCustomDBGridGx::CanEditShow() {
  // The filter editor and the cell editor never show together.
  bool Result = P->FLayoutLockCount == 0 && !P->FFilterEditing && TCustomGrid::CanEditShow();
  if (Result) {
    TColumnGx* Column = CurrentColumn();
    const TCellKindGx Kind = Column ? Column->CellKind() : CellKindPlain;
    Result = Column && Kind != CellKindCheckBox && Kind != CellKindKeyImages && !P->FSearching &&
             !(P->FSelection->Kind() != gstNon && P->FOptionsGx.Contains(dghClearSelection) &&
               P->CanSelectKind(gstRectangle));
  }
  if (!Result && InplaceEditor()) InplaceEditor()->Hide();
  return Result;
}

bool TCustomDBGridGx::CanEditModify() {
  TColumnGx* Column = CurrentColumn();
  if ((Column && Column->CellKind() == CellKindCheckBox) || P->FSearching) return false;
  return P->BeginCellModify();
}

bool TCustomDBGridGx::TState::BeginCellModify() {
  bool Result = false;
  bool EditorReadOnly = false;
  if (EditorReadOnlyByParams(EditorReadOnly)) {
    if (EditorReadOnly) return false;
    FDataLink->Edit();
    FDataLink->MarkModified();
    Result = true;
  }
  if (FReadOnly || !FDataLink->Active() || FDataLink->ReadOnly()) return Result;
  TColumnGx* Column = G.CurrentColumn();
  TField* Field = Column ? Column->Field() : nullptr;
  if (!Field || Column->ReadOnly() || !IsFieldModifiable(Field)) return Result;
  if (Field->IsBlob() && !Field->OnSetText() && !(Field->DataType() == ftMemo && FDrawMemoText)) return Result;
  if (!Column->CheckEditable(false)) return Result;
  FDataLink->Edit();
  Result = FDataLink->Editing();
  if (Result) FDataLink->MarkModified();
  return Result;
}

bool TCustomDBGridGx::CanEditAcceptKey(TKeyChar Key) {
  bool EditorReadOnly = false;
  const bool ByParams = P->EditorReadOnlyByParams(EditorReadOnly);
  TColumnGx* Column = CurrentColumn();
  TField* Field = Column ? Column->Field() : nullptr;
  if (!P->FDataLink->Active() || !Field) return ByParams && !EditorReadOnly;
  if (ByParams && EditorReadOnly) return false;
  if (Column->HasKeyList() && HasEntries(Column->KeyList())) return true;
  return Field->IsValidChar(Key);
}

int TCustomDBGridGx::GetEditLimit() {
  TColumnGx* Column = CurrentColumn();
  if (!Column || (Column->HasKeyList() && HasEntries(Column->KeyList()))) return 0;
  TField* Field = Column->Field();
  return Field && Field->DataType() == ftString ? Field->Size() : 0;
}

std::string TCustomDBGridGx::GetEditMask(int ACol, int) {
  if (!P->FDataLink->Active()) return {};
  const int DataCol = GridToDataColumn(ACol);
  if (DataCol < 0 || DataCol >= P->FColumns->Count()) return {};
  TColumnGx* Column = P->FColumns->ColumnAt(DataCol);
  if (!Column->EditMask().empty()) return Column->EditMask();
  TField* Field = Column->Field();
  if (Field && !(Column->HasKeyList() && HasEntries(Column->KeyList()))) return Field->EditMask();
  return {};
}

std::string TCustomDBGridGx::GetEditText(int ACol, int) {
  if (!P->FDataLink->Active()) return {};
  const int DataCol = GridToDataColumn(ACol);
  if (DataCol < 0 || DataCol >= P->FColumns->Count()) return {};
  P->FEditText = P->CellEditText(P->FColumns->ColumnAt(DataCol), &P->FEditValue);
  return P->FEditText;
}

std::string TCustomDBGridGx::TState::CellEditText(TColumnGx* Column, Variant* KeyValue) {
  if (!Column) return {};
  std::string Text;
  Variant Value = Null();
  if (TField* Field = Column->Field()) {
    if (Column->HasKeyList() && HasEntries(Column->KeyList())) {
      const int I = Column->KeyList()->IndexOf(Field->Text());
      TStrings* Picks = Column->HasPickList() ? Column->PickList() : nullptr;
      if (I >= 0 && Picks && I < Picks->Count()) Text = Picks->Strings(I);
    } else if (FDrawMemoText && Field->DataType() == ftMemo) {
      Text = WithCrLf(Field->AsString());
    } else {
      Text = Field->Text();
    }
    if (Field->Lookup() && !cell_values_detail::KeyFieldsOf(Field).empty()) {
      Value = Field->DataSet()->FieldValues(Field->KeyFields());
      TSpecRowGx* Spec = Column->DropDownSpecRow();
      if (Spec->Visible()) {
        TDataSet* List = Field->LookupDataSet();
        const auto KeyFound = [&] {
          return List && List->Active() &&
                 List->Locate(Field->LookupKeyFields(), Value, TLocateOptions{loCaseInsensitive});
        };
        if (VariantsEqual(Value, Spec->Value()) || (Spec->ShowIfNotInKeyList() && !KeyFound())) {
          Value = Spec->Value();
          Text = Spec->CellTextAt(0);
        }
      }
    }
  }
  if (KeyValue) *KeyValue = Value;
  TColCellParamsGx Params;
  Params.Text = Text;
  Params.Font = G.Canvas()->Font();
  Column->FireGetCellParams(true, &Params);
  return Params.Text;
}

void TCustomDBGridGx::SetEditText(int, int, const std::string& Value) { P->FEditText = Value; }

// The text waiting for the write-back belongs to the current column's field: it is
// written before another column becomes current, never into the next one.
bool TCustomDBGridGx::SelectCell(int ACol, int) {
  if (ACol != Col() && P->FDataLink && P->FDataLink->Active() && P->FDataLink->Modified()) P->FDataLink->UpdateRecord();
  return true;
}

void TCustomDBGridGx::TState::WriteEditorText() {
  // Text still in the editor belongs to what is written.
  G.UpdateText();
  TColumnGx* Column = G.CurrentColumn();
  if (!Column) return;
  TField* Field = Column->Field();
  if (!Field) {
    Column->WriteCellValue(FEditText, Variant(FEditText), true);
    return;
  }
  const TNotInListEventGx& NotInList = Column->OnNotInList();
  switch (Column->CellKind()) {
    case CellKindPickList: {
      // A plain pick list takes any text; the handler only hears of a new one.
      if (NotInList && Column->PickList()->IndexOf(FEditText) < 0) {
        bool Accept = false;
        NotInList(Column, FEditText, Accept);
      }
      Column->WriteCellValue(FEditText, Variant(FEditText), true);
      return;
    }
    case CellKindKeyPickList:
      WriteKeyListText(Column);
      return;
    default:
      break;
  }
  if (Field->Lookup() && !cell_values_detail::KeyFieldsOf(Field).empty()) {
    WriteLookupText(Column, Field);
    return;
  }
  if (FDrawMemoText && Field->DataType() == ftMemo) {
    const std::string Text = InStoredLineEnds(Field->AsString(), FEditText);
    Column->WriteCellValue(Text, Variant(Text), true);
    return;
  }
  Column->WriteCellValue(FEditText, Variant(FEditText), true);
}

// A key-list column writes the key of the pick-list entry typed. Text that names no entry
// (after the column's not-in-list handler had its say) raises instead of writing the key
// the editor started with.
void TCustomDBGridGx::TState::WriteKeyListText(TColumnGx* Column) {
  TStrings* Keys = Column->KeyList();
  TStrings* Picks = Column->PickList();
  Variant Value = Null();
  if (!FEditText.empty()) {
    int I = Picks->IndexOf(FEditText);
    if (I < 0 && Column->OnNotInList()) {
      bool Accept = false;
      Column->OnNotInList()(Column, FEditText, Accept);
      if (Accept) I = Picks->IndexOf(FEditText);
    }
    if (I < 0 || I >= Keys->Count()) RaiseNotInList(FEditText);
    Value = Variant(Keys->Strings(I));
  }
  FEditValue = Value;
  Column->WriteCellValue(FEditText, FEditValue, false);
}

// A lookup column writes the key fields of the list record its text shows. The key the
// editor started with is kept only while it still gives the text; text no list record
// shows raises instead of writing an old key.
void TCustomDBGridGx::TState::WriteLookupText(TColumnGx* Column, TField* Field) {
  TSpecRowGx* Spec = Column->DropDownSpecRow();
  const bool SpecChosen = Spec->Visible() && VariantsEqual(FEditValue, Spec->Value()) &&
                          AnsiSameText(FEditText, Spec->CellTextAt(0));
  if (FEditText.empty()) {
    if (!SpecChosen) FEditValue = Null();
  } else if (!SpecChosen) {
    TDataSet* List = Field->LookupDataSet();
    const bool KeyGivesText =
        List && List->Active() && !FEditValue.IsNull() &&
        AnsiSameText(VarToStr(List->Lookup(Field->LookupKeyFields(), FEditValue, Field->LookupResultField())),
                     FEditText);
    if (!KeyGivesText) {
      bool Found = LocateLookupText(Field, FEditText);
      if (!Found && Column->OnNotInList()) {
        bool Accept = false;
        Column->OnNotInList()(Column, FEditText, Accept);
        Found = Accept && LocateLookupText(Field, FEditText);
      }
      if (!Found) RaiseNotInList(FEditText);
      FEditValue = List->FieldValues(Field->LookupKeyFields());
    }
  }
  for (TField* Key : cell_values_detail::KeyFieldsOf(Field))
    if (!Key->CanModify()) return;
  Field->DataSet()->Edit();
  Column->WriteCellValue(FEditText, FEditValue, false);
}
