// The lookup grid's construction, properties, list fields, key value and the data
// field it may write the key into.
#include "grid/DBLookupGridsGx/LookupGridPrivate.h"

#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"

TDBLookupGridGx::TDBLookupGridGx(TComponent* AOwner) : TCustomDBGridGx(AOwner), P(std::make_unique<TState>(*this)) {
  // Runs here, where the CreateColumns and CreateColumnDefValues overrides already apply; a
  // virtual call made inside TCustomDBGridGx's constructor reaches only the base versions.
  RemakeColumnObjects();
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetParentColor(false);
  P->FLookupModeSource = std::make_unique<TDataSource>(this);
  P->FDataLink = std::make_unique<TLookupGridDataLinkGx>(this);
  P->FSpecRow = std::make_unique<TSpecRowGx>(this);
  // Changes to the special row repaint the grid, except while it loads.
  P->FSpecRow->SetOnChanged(MakeEvent(P.get(), &TState::SpecRowChanged));
  SetOptions(TDBGridOptions{dgColLines, dgRowSelect});
  SetOptionsGx(OptionsGx() + TDBGridGxOptions{dghTraceColSizing});
  HorzScrollBar()->SetTracking(true);
  VertScrollBar()->SetTracking(true);
  SetFlat(true);
  SetDrawMemoText(true);
  SetTabStop(false);
  SetVTitleMargin(5);
  SetWholeDataSetCursorAllowed(false);
}

TDBLookupGridGx::~TDBLookupGridGx() {
  // The special row is unhooked and the link forgets the grid first, so their callbacks stop
  // reaching this grid while it is torn down.
  P->FSpecRow->SetOnChanged(nullptr);
  P->FDataLink->ForgetGrid();
  P->FDataLink->SetDataSource(nullptr);
  // The lookup-mode source tells this grid it goes: it goes while the data link is there.
  P->FLookupModeSource.reset();
}

// ---- plain properties ----

void TDBLookupGridGx::SetListFieldIndex(int Value) { P->FListFieldIndex = Value; }
const Variant& TDBLookupGridGx::KeyValue() const { return P->FKeyValue; }
TSpecRowGx* TDBLookupGridGx::SpecRow() const { return P->FSpecRow.get(); }
void TDBLookupGridGx::SetSpecRow(TSpecRowGx* Value) { P->FSpecRow->Assign(Value); }
int TDBLookupGridGx::DisplayRowCount() const { return P->FDisplayRowCount; }
TDBLookupGridGxOptions TDBLookupGridGx::LookupOptions() const { return P->FLookupOptions; }
TDataSource* TDBLookupGridGx::DataSource() const { return P->FDataLink->DataSource(); }
bool TDBLookupGridGx::ReadOnly() const { return P->FDataLink->ReadOnly(); }
void TDBLookupGridGx::SetReadOnly(bool Value) { P->FDataLink->SetReadOnly(Value); }
const std::string& TDBLookupGridGx::DisplayText() const { return P->FDisplayText; }
bool TDBLookupGridGx::WantsRowFocusRect() { return P->FRowFocus; }
void TDBLookupGridGx::SetIsPopup(bool Value) { P->FIsPopup = Value; }
// Writes the stored count back through SetDisplayRowCount so the height is worked out again, for
// example after the title rows change.
void TDBLookupGridGx::TState::WriteDisplayRowCountAgain() { G.SetDisplayRowCount(FDisplayRowCount); }

void TDBLookupGridGx::TState::SpecRowChanged(TObject*) { InvalidateIfReady(); }

void TDBLookupGridGx::TState::InvalidateIfReady() {
  if (!G.ComponentState().Contains(csLoading)) G.Invalidate();
}

void TDBLookupGridGx::ForgetRemovedComponent(TComponent* AComponent) {
  TCustomDBGridGx::ForgetRemovedComponent(AComponent);
  // When the source the key is written to is removed, the grid drops it.
  if (P->FDataLink && AComponent == P->FDataLink->DataSource()) SetDataSource(nullptr);
}

TDBGridColumnsGx* TDBLookupGridGx::CreateColumns() {
  return new TDBGridColumnsGx(this, TDBLookupGridColumnGx::StaticClass());
}

TColumnDefValuesGx* TDBLookupGridGx::CreateColumnDefValues() { return new TDBLookupGridColumnDefValuesGx(this); }

// ---- properties ----

void TDBLookupGridGx::TState::CheckKeyFieldsWritable() {
  // In lookup mode the key fields come from the lookup field, so writing them raises; a fixed data
  // source raises as well.
  if (FLookupMode) DatabaseError("Property already defined by lookup field", &G);
  if (FDataLink->DataSourceFixed()) DatabaseError("Operation not allowed in a DBCtrlGrid", &G);
}

void TDBLookupGridGx::SetListSource(TDataSource* Value) {
  P->CheckKeyFieldsWritable();
  // The list is the data grid's own data source.
  TCustomDBGridGx::SetDataSource(Value);
}

void TDBLookupGridGx::SetKeyFields(const std::string& Value) {
  // The check comes before the equality test, so even an unchanged value raises in lookup mode.
  P->CheckKeyFieldsWritable();
  if (Value == P->FKeyFields) return;
  P->FKeyFields = Value;
  P->RebuildListFields();
  P->UpdateFittedWidths();
}

void TDBLookupGridGx::SetListFields(const std::string& Value) {
  if (Value == P->FListFields) return;
  P->FListFields = Value;
  P->RebuildListFields();
  P->UpdateFittedWidths();
}

void TDBLookupGridGx::SetKeyValue(const Variant& Value) {
  // KeyValueChanged runs only for a value that differs.
  if (VariantsEqual(P->FKeyValue, Value)) return;
  P->FKeyValue = Value;
  KeyValueChanged();
}

void TDBLookupGridGx::SetMultiTitle(bool Value) {
  SetUseMultiTitle(Value);
  // Title rows may now take another height, so the row count is applied again.
  P->WriteDisplayRowCountAgain();
}

void TDBLookupGridGx::SetLookupOptions(TDBLookupGridGxOptions Value) {
  if (Value == P->FLookupOptions) return;
  P->FLookupOptions = Value;
  TDBGridOptions O = Options();
  // Each of the three lookup options turns its grid option on or off, and the other grid options
  // are kept. Example: Value {dlgColLinesGx} with Options {dgColLines, dgRowLines, dgRowSelect}
  // gives {dgColLines, dgRowSelect}.
  const auto Match = [&](TDBGridOption Opt, TDBLookupGridGxOption L) {
    if (Value.Contains(L)) O += Opt;
    else O -= Opt;
  };
  Match(dgColumnResize, dlgColumnResizeGx);
  Match(dgColLines, dlgColLinesGx);
  Match(dgRowLines, dlgRowLinesGx);
  SetOptions(O);
  TDBGridGxOptions G = OptionsGx();
  if (Value.Contains(dlgAutoSortMarkingGx)) G += dghAutoSortMarking;
  else G -= dghAutoSortMarking;
  if (Value.Contains(dlgMultiSortMarkingGx)) G += dghMultiSortMarking;
  else G -= dghMultiSortMarking;
  SetOptionsGx(G);
}

void TDBLookupGridGx::SetDataSource(TDataSource* Value) {
  // While loading, a fixed data source keeps its link's source; free notification is still asked
  // so ForgetRemovedComponent can clear it.
  if (!(P->FDataLink->DataSourceFixed() && ComponentState().Contains(csLoading))) P->FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TDBLookupGridGx::SetDataField(const std::string& Value) {
  if (Value == P->FDataField) return;
  P->FDataField = Value;
  P->DataFieldChanged();
}

// ---- list fields ----

void TDBLookupGridGx::TState::CheckNotCircular() {
  TDataSet* List = G.GridLink()->DataSet();
  // Raises when the list dataset is linked to the source the key is written to.
  if (List && FDataLink->DataSource() && List->IsLinkedTo(FDataLink->DataSource()))
    DatabaseError("Circular datalinks are not allowed", &G);
}

void TDBLookupGridGx::TState::RebuildListFields() {
  FListActive = false;
  FListField = nullptr;
  FListFieldList.clear();
  // Runs on every exit, including when DatabaseError raises. An active list relocates the key
  // through KeyValueChanged; otherwise the rows are refreshed.
  auto finish = AtScopeExit([this] {
    if (FListActive) G.KeyValueChanged();
    else ListDataChanged();
  });
  TDataSet* List = G.GridLink()->DataSet();
  // Fields are resolved only for an active list with key fields; otherwise the list stays
  // inactive.
  if (G.GridLink()->Active() && !FKeyFields.empty()) {
    CheckNotCircular();
    NamedFieldsArray(List, &G, FKeyFields, FKeyFieldList);
    try {
      FListFieldList = List->GetFieldList(FListFields);
    } catch (const Exception&) {
      FListFieldList.clear();
      DatabaseError("Field '" + FListFields + "' not found", &G);
    }
    if (FLookupMode) {
      // In lookup mode the lookup field's result field is inserted first unless already listed,
      // and it is the list field whatever FListFieldIndex says.
      TField* Result = List->FieldByName(FDataFieldList[0]->LookupResultField());
      if (std::find(FListFieldList.begin(), FListFieldList.end(), Result) == FListFieldList.end())
        FListFieldList.insert(FListFieldList.begin(), Result);
      FListField = Result;
    } else {
      // No list fields means the key fields are shown. An out-of-range index picks the first
      // field: with 3 list fields, index 5 gives field 0.
      if (FListFieldList.empty()) FListFieldList.assign(FKeyFieldList.begin(), FKeyFieldList.end());
      if (!FListFieldList.empty())
        FListField = FListFieldIndex >= 0 && FListFieldIndex < static_cast<int>(FListFieldList.size())
                         ? FListFieldList[FListFieldIndex]
                         : FListFieldList[0];
    }
    FListActive = true;
  }
  if (FLookupMode) {
    // In lookup mode the key fields are taken from the lookup field on every rebuild, even while
    // the list is closed; fields are resolved only when the list is open.
    FKeyFields = FDataFieldList[0]->LookupKeyFields();
    if (G.GridLink()->Active()) {
      NamedFieldsArray(List, &G, FKeyFields, FKeyFieldList);
      FListField = List->FieldByName(FDataFieldList[0]->LookupResultField());
    }
  }
}

void TDBLookupGridGx::CollectDataSetFields(TList* List) {
  for (TField* F : P->FListFieldList) List->Add(F);
}

void TDBLookupGridGx::BuildFieldMap() {
  TGridDataLinkGx* Link = GridLink();
  const bool Customized = Columns()->IsCustomized();
  // Customized columns get a sparse map of their own field names; otherwise each list field is
  // mapped in order.
  Link->SetSparseMap(Customized);
  if (Customized) {
    for (int I = 0; I < Columns()->Count(); ++I) Link->MapField(Columns()->ColumnAt(I)->FieldName());
    return;
  }
  for (TField* F : P->FListFieldList) Link->MapField(F->FieldName());
}

// ---- key value ----

bool TDBLookupGridGx::TState::ValueFitsKeyFields(const TFieldsArrGx& Fields, const Variant& Value) {
  // One key field needs a scalar. Several need an array with exactly that many elements in
  // dimension 1: bounds 0..2 give 3 elements, which fit 3 key fields. No key fields never fit.
  if (Fields.size() == 1) return !VarIsArray(Value);
  if (Fields.size() > 1 && VarIsArray(Value))
    return VarArrayHighBound(Value, 1) - VarArrayLowBound(Value, 1) + 1 == static_cast<int>(Fields.size());
  return false;
}

bool TDBLookupGridGx::TState::LocateKeyValue() {
  // A null key, a closed list or a mismatched shape returns false without Locate, and any
  // exception also counts as not found. A successful Locate moves the list's current record.
  try {
    TDataSet* List = G.GridLink()->DataSet();
    if (!FKeyValue.IsNull() && List && List->Active() && ValueFitsKeyFields(FKeyFieldList, FKeyValue))
      return List->Locate(FKeyFields, FKeyValue, TLocateOptions{});
  } catch (...) {
  }
  return false;
}

void TDBLookupGridGx::KeyValueChanged() {
  if (P->FSpecRow->Visible()) {
    // The special row is selected when the key equals its value.
    P->FSpecRow->SetSelected(VariantsEqual(P->FKeyValue, P->FSpecRow->Value()));
    // A key not chosen in the list is looked for first; if it is not found, the special row stands
    // for it.
    if (!P->FSelectingInList && !P->FSpecRow->Selected() && P->FSpecRow->ShowIfNotInKeyList()) {
      if (P->LocateKeyValue()) P->ListDataChanged();
      else P->FSpecRow->SetSelected(true);
    }
  } else {
    P->FSpecRow->SetSelected(false);
  }
  if (P->FListActive && !P->FSelectingInList) {
    // Outside a selection in the list, a key that is neither found nor the special row sends the
    // list to its first record.
    if (P->LocateKeyValue() || P->FSpecRow->Selected()) P->ListDataChanged();
    else GridLink()->DataSet()->First();
  }
  // DisplayText is read after the list has moved, so it comes from the found record, or from the
  // first record when the key was not found.
  if (P->FSpecRow->Visible() && P->FSpecRow->Selected()) P->FDisplayText = P->FSpecRow->CellTextAt(P->FListFieldIndex);
  else if (P->FListField) P->FDisplayText = P->FListField->DisplayText();
  else P->FDisplayText.clear();
  SyncActiveRow();
  P->InvalidateIfReady();
}

bool TDBLookupGridGx::TState::CanChangeKeyValue() {
  // An inactive or read-only list blocks changes. With no data source the key lives only in the
  // grid; otherwise every data key field must be modifiable, and having none blocks changes.
  if (!FListActive || FDataLink->ReadOnly()) return false;
  if (!FDataLink->DataSource()) return true;
  if (FDataKeyFields.empty()) return false;
  for (TField* F : FDataKeyFields)
    if (!F->CanModify()) return false;
  return true;
}

void TDBLookupGridGx::TState::ChooseKeyValue(const Variant& Value) {
  // With no data key fields the grid's own key is set. Otherwise the record is edited and the key
  // fields are written; if Edit fails nothing is written, but the row sync, repaint and Click
  // still happen.
  if (FDataKeyFields.empty()) {
    G.SetKeyValue(Value);
  } else if (FDataLink->Edit()) {
    FDataLink->DataSet()->SetFieldValues(FDataKeyFieldNames, Value);
  }
  G.SyncActiveRow();
  G.Repaint();
  G.Click();
}

void TDBLookupGridGx::TState::SelectCurrentKey() {
  // The flag stops KeyValueChanged from moving the list away from the record the user is on, and
  // the scope guard clears it even when an exception is thrown.
  FSelectingInList = true;
  auto reset = AtScopeExit([this] { FSelectingInList = false; });
  const Variant Current = G.GridLink()->DataSet()->FieldValues(FKeyFields);
  if (!VariantsEqual(Current, FKeyValue)) ChooseKeyValue(Current);
}

void TDBLookupGridGx::TState::SelectSpecRow() {
  {
    FSelectingInList = true;
    auto reset = AtScopeExit([this] { FSelectingInList = false; });
    if (!VariantsEqual(FSpecRow->Value(), FKeyValue)) ChooseKeyValue(FSpecRow->Value());
  }
  FSpecRow->SetSelected(true);
  InvalidateIfReady();
}

template <class F>
void TDBLookupGridGx::TState::AtBufferRecord(int Index, F&& Action) {
  // Switches the link's active record only for the duration of Action, which runs only if the
  // switch succeeded; the saved record is always restored.
  TGridDataLinkGx* Link = G.GridLink();
  const int Saved = Link->ActiveRecord();
  auto restore = AtScopeExit([&] { Link->SetActiveRecord(Saved); });
  if (Link->SetActiveRecord(Index)) Action();
}

int TDBLookupGridGx::TState::KeyRowIndex() {
  // Gives the buffer row that holds the key's record, or -1. Example: a remembered count of 10
  // with 7 buffered records checks rows 0 to 6.
  if (FKeyValue.IsNull() || !G.GridLink()->Active()) return -1;
  TDataSet* List = G.GridLink()->DataSet();
  // Only records the buffer holds count, however stale the remembered count is.
  const int Count = std::min(FListRecordCount, G.GridLink()->RecordCount());
  for (int I = 0; I < Count; ++I) {
    bool Equal = false;
    AtBufferRecord(I, [&] { Equal = VariantsEqual(List->FieldValues(FKeyFields), FKeyValue); });
    if (Equal) return I;
  }
  return -1;
}

// ---- the data field ----

void TDBLookupGridGx::TState::DataFieldChanged() {
  FDataKeyFieldNames.clear();
  FDataFieldList.clear();
  FDataKeyFields.clear();
  if (FDataLink->Active() && !FDataField.empty()) {
    CheckNotCircular();
    TDataSet* Data = FDataLink->DataSet();
    NamedFieldsArray(Data, &G, FDataField, FDataFieldList);
    // A single lookup field writes its own KeyFields; otherwise the data fields are themselves the
    // key fields.
    if (FDataFieldList.size() == 1 && FDataFieldList[0]->FieldKind() == fkLookup)
      NamedFieldsArray(Data, &G, FDataFieldList[0]->KeyFields(), FDataKeyFields);
    else
      FDataKeyFields = FDataFieldList;
    for (TField* F : FDataKeyFields) {
      // Names are joined with ';', for example CustNo;OrderNo, to read and write them as one
      // value.
      if (!FDataKeyFieldNames.empty()) FDataKeyFieldNames += ';';
      FDataKeyFieldNames += F->FieldName();
    }
  }
  SetLookupMode(FDataFieldList.size() == 1 && FDataFieldList[0]->FieldKind() == fkLookup);
  // The key is read again from the current record, or becomes Null when there are no key fields.
  DataRecordChanged(nullptr);
}

void TDBLookupGridGx::TState::SetLookupMode(bool On) {
  if (On == FLookupMode) return;
  // Turning on, the list becomes the lookup dataset through the grid's internal source. The key
  // fields and FLookupMode are set before the source switches, so whatever the switch triggers
  // sees lookup mode.
  if (On) {
    TField* Lookup = FDataFieldList[0];
    NamedFieldsArray(Lookup->DataSet(), &G, Lookup->KeyFields(), FDataKeyFields);
    FLookupModeSource->SetDataSet(Lookup->LookupDataSet());
    FKeyFields = Lookup->LookupKeyFields();
    FLookupMode = true;
    G.TCustomDBGridGx::SetDataSource(FLookupModeSource.get());
  } else {
    // Turning off, the list source is detached first, then the state is cleared.
    G.TCustomDBGridGx::SetDataSource(nullptr);
    FLookupMode = false;
    FKeyFields.clear();
    FLookupModeSource->SetDataSet(nullptr);
    FDataKeyFields = FDataFieldList;
  }
}

void TDBLookupGridGx::TState::DataRecordChanged(TField* Field) {
  // A null Field stands for the whole record; a change to a field that is not a key field is
  // ignored.
  if (Field && std::find(FDataKeyFields.begin(), FDataKeyFields.end(), Field) == FDataKeyFields.end()) return;
  if (FDataKeyFields.empty()) G.SetKeyValue(Null());
  else G.SetKeyValue(FDataLink->DataSet()->FieldValues(FDataKeyFieldNames));
}

void TLookupGridDataLinkGx::ActiveChanged() {
  // These callbacks forward only while FGrid is set; the grid's destructor makes the link forget
  // it.
  if (FGrid) FGrid->P->DataFieldChanged();
}

void TLookupGridDataLinkGx::LayoutChanged() {
  if (FGrid) FGrid->P->DataFieldChanged();
}

void TLookupGridDataLinkGx::RecordChanged(TField* Field) {
  if (FGrid) FGrid->P->DataRecordChanged(Field);
}

void TLookupGridDataLinkGx::FocusControl(TField** Field) {
  if (!FGrid || !*Field) return;
  // Only the first data field is handled; the grid then takes the focus and clears *Field so the
  // request counts as handled.
  if (FGrid->P->FDataFieldList.empty() || *Field != FGrid->P->FDataFieldList[0] || !FGrid->CanFocus()) return;
  *Field = nullptr;
  FGrid->SetFocus();
}
