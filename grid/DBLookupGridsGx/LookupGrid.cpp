// The lookup grid's construction, properties, list fields, key value and the data
// field it may write the key into.
#include "grid/DBLookupGridsGx/LookupGridPrivate.h"

#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"

win::DWORD LastSearchKeyTime = 0;

TDBLookupGridGx::TDBLookupGridGx(TComponent* AOwner) : TCustomDBGridGx(AOwner), P(std::make_unique<TState>()) {
  RemakeColumnObjects();
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetParentColor(false);
  P->FLookupModeSource = std::make_unique<TDataSource>(this);
  P->FDataLink = std::make_unique<TLookupGridDataLinkGx>(this);
  P->FSpecRow = std::make_unique<TSpecRowGx>(this);
  P->FSpecRow->SetOnChanged(MakeEvent(this, &TDBLookupGridGx::SpecRowChanged));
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
  P->FSpecRow->SetOnChanged(nullptr);
  P->FDataLink->ForgetGrid();
  P->FDataLink->SetDataSource(nullptr);
}

// ---- plain properties ----

std::string TDBLookupGridGx::KeyFields() const { return P->FLookupMode ? std::string() : P->FKeyFields; }
const std::string& TDBLookupGridGx::ListFields() const { return P->FListFields; }
int TDBLookupGridGx::ListFieldIndex() const { return P->FListFieldIndex; }
void TDBLookupGridGx::SetListFieldIndex(int Value) { P->FListFieldIndex = Value; }
const Variant& TDBLookupGridGx::KeyValue() const { return P->FKeyValue; }
TSpecRowGx* TDBLookupGridGx::SpecRow() const { return P->FSpecRow.get(); }
void TDBLookupGridGx::SetSpecRow(TSpecRowGx* Value) { P->FSpecRow->Assign(Value); }
int TDBLookupGridGx::DisplayRowCount() const { return P->FDisplayRowCount; }
bool TDBLookupGridGx::FitColumnsToWidth() const { return P->FFitColumnsToWidth; }
TDBLookupGridGxOptions TDBLookupGridGx::LookupOptions() const { return P->FLookupOptions; }
TDataSource* TDBLookupGridGx::DataSource() const { return P->FDataLink->DataSource(); }
const std::string& TDBLookupGridGx::DataField() const { return P->FDataField; }
bool TDBLookupGridGx::ReadOnly() const { return P->FDataLink->ReadOnly(); }
void TDBLookupGridGx::SetReadOnly(bool Value) { P->FDataLink->SetReadOnly(Value); }
const std::string& TDBLookupGridGx::DisplayText() const { return P->FDisplayText; }
TField* TDBLookupGridGx::ListField() const { return P->FListField; }
bool TDBLookupGridGx::ListActive() const { return P->FListActive; }
bool TDBLookupGridGx::WantsRowFocusRect() { return P->FRowFocus; }
void TDBLookupGridGx::SetIsPopup(bool Value) { P->FIsPopup = Value; }
void TDBLookupGridGx::WriteDisplayRowCountAgain() { SetDisplayRowCount(P->FDisplayRowCount); }

void TDBLookupGridGx::SpecRowChanged(TObject*) { InvalidateIfReady(); }

void TDBLookupGridGx::InvalidateIfReady() {
  if (!ComponentState().Contains(csLoading)) Invalidate();
}

void TDBLookupGridGx::ForgetRemovedComponent(TComponent* AComponent) {
  TCustomDBGridGx::ForgetRemovedComponent(AComponent);
  if (P->FDataLink && AComponent == P->FDataLink->DataSource()) SetDataSource(nullptr);
}

TDBGridColumnsGx* TDBLookupGridGx::CreateColumns() {
  return new TDBGridColumnsGx(this, TDBLookupGridColumnGx::StaticClass());
}

TColumnDefValuesGx* TDBLookupGridGx::CreateColumnDefValues() { return new TDBLookupGridColumnDefValuesGx(this); }

// ---- properties ----

void TDBLookupGridGx::CheckKeyFieldsWritable() {
  if (P->FLookupMode) DatabaseError("Property already defined by lookup field", this);
  if (P->FDataLink->DataSourceFixed()) DatabaseError("Operation not allowed in a DBCtrlGrid", this);
}

void TDBLookupGridGx::SetListSource(TDataSource* Value) {
  CheckKeyFieldsWritable();
  TCustomDBGridGx::SetDataSource(Value);
}

void TDBLookupGridGx::SetKeyFields(const std::string& Value) {
  CheckKeyFieldsWritable();
  if (Value == P->FKeyFields) return;
  P->FKeyFields = Value;
  RebuildListFields();
  UpdateFittedWidths();
}

void TDBLookupGridGx::SetListFields(const std::string& Value) {
  if (Value == P->FListFields) return;
  P->FListFields = Value;
  RebuildListFields();
  UpdateFittedWidths();
}

void TDBLookupGridGx::SetKeyValue(const Variant& Value) {
  if (VariantsEqual(P->FKeyValue, Value)) return;
  P->FKeyValue = Value;
  KeyValueChanged();
}

void TDBLookupGridGx::SetMultiTitle(bool Value) {
  SetUseMultiTitle(Value);
  WriteDisplayRowCountAgain();
}

void TDBLookupGridGx::SetLookupOptions(TDBLookupGridGxOptions Value) {
  if (Value == P->FLookupOptions) return;
  P->FLookupOptions = Value;
  TDBGridOptions O = Options();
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
  if (!(P->FDataLink->DataSourceFixed() && ComponentState().Contains(csLoading))) P->FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TDBLookupGridGx::SetDataField(const std::string& Value) {
  if (Value == P->FDataField) return;
  P->FDataField = Value;
  DataFieldChanged();
}

// ---- list fields ----

void TDBLookupGridGx::CheckNotCircular() {
  TDataSet* List = GridLink()->DataSet();
  if (List && P->FDataLink->DataSource() && List->IsLinkedTo(P->FDataLink->DataSource()))
    DatabaseError("Circular datalinks are not allowed", this);
}

void TDBLookupGridGx::RebuildListFields() {
  P->FListActive = false;
  P->FListField = nullptr;
  P->FListFieldList.clear();
  auto finish = AtScopeExit([this] {
    if (P->FListActive) KeyValueChanged();
    else ListDataChanged();
  });
  TDataSet* List = GridLink()->DataSet();
  if (GridLink()->Active() && !P->FKeyFields.empty()) {
    CheckNotCircular();
    NamedFieldsArray(List, this, P->FKeyFields, P->FKeyFieldList);
    try {
      P->FListFieldList = List->GetFieldList(P->FListFields);
    } catch (const Exception&) {
      P->FListFieldList.clear();
      DatabaseError("Field '" + P->FListFields + "' not found", this);
    }
    if (P->FLookupMode) {
      TField* Result = List->FieldByName(P->FDataFieldList[0]->LookupResultField());
      if (std::find(P->FListFieldList.begin(), P->FListFieldList.end(), Result) == P->FListFieldList.end())
        P->FListFieldList.insert(P->FListFieldList.begin(), Result);
      P->FListField = Result;
    } else {
      if (P->FListFieldList.empty()) P->FListFieldList.assign(P->FKeyFieldList.begin(), P->FKeyFieldList.end());
      if (!P->FListFieldList.empty())
        P->FListField = P->FListFieldIndex >= 0 && P->FListFieldIndex < static_cast<int>(P->FListFieldList.size())
                         ? P->FListFieldList[P->FListFieldIndex]
                         : P->FListFieldList[0];
    }
    P->FListActive = true;
  }
  if (P->FLookupMode) {
    P->FKeyFields = P->FDataFieldList[0]->LookupKeyFields();
    if (GridLink()->Active()) {
      NamedFieldsArray(List, this, P->FKeyFields, P->FKeyFieldList);
      P->FListField = List->FieldByName(P->FDataFieldList[0]->LookupResultField());
    }
  }
}

void TDBLookupGridGx::CollectDataSetFields(TList* List) {
  for (TField* F : P->FListFieldList) List->Add(F);
}

void TDBLookupGridGx::BuildFieldMap() {
  TGridDataLinkGx* Link = GridLink();
  const bool Customized = Columns()->IsCustomized();
  Link->SetSparseMap(Customized);
  if (Customized) {
    for (int I = 0; I < Columns()->Count(); ++I) Link->MapField(Columns()->ColumnAt(I)->FieldName());
    return;
  }
  for (TField* F : P->FListFieldList) Link->MapField(F->FieldName());
}

// ---- key value ----

bool TDBLookupGridGx::ValueFitsKeyFields(const TFieldsArrGx& Fields, const Variant& Value) {
  if (Fields.size() == 1) return !VarIsArray(Value);
  if (Fields.size() > 1 && VarIsArray(Value))
    return VarArrayHighBound(Value, 1) - VarArrayLowBound(Value, 1) + 1 == static_cast<int>(Fields.size());
  return false;
}

bool TDBLookupGridGx::LocateKeyValue() {
  try {
    TDataSet* List = GridLink()->DataSet();
    if (!P->FKeyValue.IsNull() && List && List->Active() && ValueFitsKeyFields(P->FKeyFieldList, P->FKeyValue))
      return List->Locate(P->FKeyFields, P->FKeyValue, TLocateOptions{});
  } catch (...) {
  }
  return false;
}

void TDBLookupGridGx::KeyValueChanged() {
  if (P->FSpecRow->Visible()) {
    P->FSpecRow->SetSelected(VariantsEqual(P->FKeyValue, P->FSpecRow->Value()));
    if (!P->FSelectingInList && !P->FSpecRow->Selected() && P->FSpecRow->ShowIfNotInKeyList()) {
      if (LocateKeyValue()) ListDataChanged();
      else P->FSpecRow->SetSelected(true);
    }
  } else {
    P->FSpecRow->SetSelected(false);
  }
  if (P->FListActive && !P->FSelectingInList) {
    if (LocateKeyValue() || P->FSpecRow->Selected()) ListDataChanged();
    else GridLink()->DataSet()->First();
  }
  if (P->FSpecRow->Visible() && P->FSpecRow->Selected()) P->FDisplayText = P->FSpecRow->CellTextAt(P->FListFieldIndex);
  else if (P->FListField) P->FDisplayText = P->FListField->DisplayText();
  else P->FDisplayText.clear();
  SyncActiveRow();
  InvalidateIfReady();
}

bool TDBLookupGridGx::CanChangeKeyValue() {
  if (!P->FListActive || P->FDataLink->ReadOnly()) return false;
  if (!P->FDataLink->DataSource()) return true;
  if (P->FDataKeyFields.empty()) return false;
  for (TField* F : P->FDataKeyFields)
    if (!F->CanModify()) return false;
  return true;
}

void TDBLookupGridGx::ChooseKeyValue(const Variant& Value) {
  if (P->FDataKeyFields.empty()) {
    SetKeyValue(Value);
  } else if (P->FDataLink->Edit()) {
    P->FDataLink->DataSet()->SetFieldValues(P->FDataKeyFieldNames, Value);
  }
  SyncActiveRow();
  Repaint();
  Click();
}

void TDBLookupGridGx::SelectCurrentKey() {
  P->FSelectingInList = true;
  auto reset = AtScopeExit([this] { P->FSelectingInList = false; });
  const Variant Current = GridLink()->DataSet()->FieldValues(P->FKeyFields);
  if (!VariantsEqual(Current, P->FKeyValue)) ChooseKeyValue(Current);
}

void TDBLookupGridGx::SelectSpecRow() {
  {
    P->FSelectingInList = true;
    auto reset = AtScopeExit([this] { P->FSelectingInList = false; });
    if (!VariantsEqual(P->FSpecRow->Value(), P->FKeyValue)) ChooseKeyValue(P->FSpecRow->Value());
  }
  P->FSpecRow->SetSelected(true);
  InvalidateIfReady();
}

template <class F>
void TDBLookupGridGx::AtBufferRecord(int Index, F&& Action) {
  TGridDataLinkGx* Link = GridLink();
  const int Saved = Link->ActiveRecord();
  auto restore = AtScopeExit([&] { Link->SetActiveRecord(Saved); });
  if (Link->SetActiveRecord(Index)) Action();
}

int TDBLookupGridGx::KeyRowIndex() {
  if (P->FKeyValue.IsNull() || !GridLink()->Active()) return -1;
  TDataSet* List = GridLink()->DataSet();
  // Only records the buffer holds count, however stale the remembered count is.
  const int Count = std::min(P->FListRecordCount, GridLink()->RecordCount());
  for (int I = 0; I < Count; ++I) {
    bool Equal = false;
    AtBufferRecord(I, [&] { Equal = VariantsEqual(List->FieldValues(P->FKeyFields), P->FKeyValue); });
    if (Equal) return I;
  }
  return -1;
}

// ---- the data field ----

void TDBLookupGridGx::DataFieldChanged() {
  P->FDataKeyFieldNames.clear();
  P->FDataFieldList.clear();
  P->FDataKeyFields.clear();
  if (P->FDataLink->Active() && !P->FDataField.empty()) {
    CheckNotCircular();
    TDataSet* Data = P->FDataLink->DataSet();
    NamedFieldsArray(Data, this, P->FDataField, P->FDataFieldList);
    if (P->FDataFieldList.size() == 1 && P->FDataFieldList[0]->FieldKind() == fkLookup)
      NamedFieldsArray(Data, this, P->FDataFieldList[0]->KeyFields(), P->FDataKeyFields);
    else
      P->FDataKeyFields = P->FDataFieldList;
    for (TField* F : P->FDataKeyFields) {
      if (!P->FDataKeyFieldNames.empty()) P->FDataKeyFieldNames += ';';
      P->FDataKeyFieldNames += F->FieldName();
    }
  }
  SetLookupMode(P->FDataFieldList.size() == 1 && P->FDataFieldList[0]->FieldKind() == fkLookup);
  DataRecordChanged(nullptr);
}

void TDBLookupGridGx::SetLookupMode(bool On) {
  if (On == P->FLookupMode) return;
  if (On) {
    TField* Lookup = P->FDataFieldList[0];
    NamedFieldsArray(Lookup->DataSet(), this, Lookup->KeyFields(), P->FDataKeyFields);
    P->FLookupModeSource->SetDataSet(Lookup->LookupDataSet());
    P->FKeyFields = Lookup->LookupKeyFields();
    P->FLookupMode = true;
    TCustomDBGridGx::SetDataSource(P->FLookupModeSource.get());
  } else {
    TCustomDBGridGx::SetDataSource(nullptr);
    P->FLookupMode = false;
    P->FKeyFields.clear();
    P->FLookupModeSource->SetDataSet(nullptr);
    P->FDataKeyFields = P->FDataFieldList;
  }
}

void TDBLookupGridGx::DataRecordChanged(TField* Field) {
  if (Field && std::find(P->FDataKeyFields.begin(), P->FDataKeyFields.end(), Field) == P->FDataKeyFields.end()) return;
  if (P->FDataKeyFields.empty()) SetKeyValue(Null());
  else SetKeyValue(P->FDataLink->DataSet()->FieldValues(P->FDataKeyFieldNames));
}

void TLookupGridDataLinkGx::ActiveChanged() {
  if (FGrid) FGrid->DataFieldChanged();
}

void TLookupGridDataLinkGx::LayoutChanged() {
  if (FGrid) FGrid->DataFieldChanged();
}

void TLookupGridDataLinkGx::RecordChanged(TField* Field) {
  if (FGrid) FGrid->DataRecordChanged(Field);
}

void TLookupGridDataLinkGx::FocusControl(TField** Field) {
  if (!FGrid || !*Field) return;
  if (FGrid->P->FDataFieldList.empty() || *Field != FGrid->P->FDataFieldList[0] || !FGrid->CanFocus()) return;
  *Field = nullptr;
  FGrid->SetFocus();
}
