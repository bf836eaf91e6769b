#pragma once
// The state the lookup grid's parts share: its links, the resolved fields, the key, the
// values behind its properties and the helpers that work on them. Only the lookup grid's
// own sources include this.
#include <memory>
#include <string>
#include <vector>

#include "grid/DBLookupGridsGx/LookupGrid.h"

// Link to the dataset whose field receives the chosen key.
class TLookupGridDataLinkGx : public TDataLink {
public:
  explicit TLookupGridDataLinkGx(TDBLookupGridGx* Grid) : FGrid(Grid) {}
  void ForgetGrid() { FGrid = nullptr; }

protected:
  // When the link becomes active or inactive: the data field is resolved again.
  void ActiveChanged() override;
  // When the dataset's fields changed: the data field is resolved again.
  void LayoutChanged() override;
  // When the record or one of its fields changed: the key follows the data field.
  void RecordChanged(TField* Field) override;
  // When the dataset asks for the control of Field: the grid takes the focus for its data field.
  void FocusControl(TField** Field) override;

private:
  TDBLookupGridGx* FGrid;
};

struct TDBLookupGridGx::TState {
  explicit TState(TDBLookupGridGx& Grid) : G(Grid) {}
  TDBLookupGridGx& G;

  // ---- list fields and the data field ----
  void InvalidateIfReady();
  void SpecRowChanged(TObject* Sender);
  void CheckKeyFieldsWritable();
  void CheckNotCircular();
  void RebuildListFields();
  void DataFieldChanged();
  void SetLookupMode(bool On);
  void DataRecordChanged(TField* Field);

  // ---- the key ----
  static bool ValueFitsKeyFields(const TFieldsArrGx& Fields, const Variant& Value);
  // Moves the list to the record of the key value; true when found.
  bool LocateKeyValue();
  // The data link allows writing the key (a key without data fields may always change).
  bool CanChangeKeyValue();
  // Makes Value the key value when the key may change, and writes it to the data fields.
  void ChooseKeyValue(const Variant& Value);
  // The key of the list's current record becomes the key value.
  void SelectCurrentKey();
  // The special row's value becomes the key value.
  void SelectSpecRow();
  // Runs Action with the list link's active record at Index, restoring it afterwards.
  template <class F>
  void AtBufferRecord(int Index, F&& Action);
  // The buffer index of the record holding the current key, -1 when none is buffered.
  int KeyRowIndex();

  // ---- keys and mouse ----
  void StepByKey(win::WORD Key);
  // A typed character (a code point) extends the typed search.
  void SearchByKey(TKeyChar Key);
  // Whether a client point is on a data cell or on the visible special row.
  bool OnRows(int X, int Y);
  void EndTracking();
  void StartAutoScroll(int Interval);
  void StopAutoScroll();

  // ---- heights, fitting and the vertical bar ----
  int RowLineWidth();
  // The parts of the height that are not rows, and the rows' heights.
  int NonClientHeight();
  int SpecRowHeight();
  int DataRowHeight();
  int TitleHeightT();
  // SpecRowHeight while the special row is visible, else 0.
  int SpecRowHeightShown();
  void WriteDisplayRowCountAgain();
  void UpdateFittedWidths();
  void WindowSized(TMessage& Message);
  void VertScroll(TMessage& Message);
  void ListDataChanged();

  std::unique_ptr<TDataSource> FLookupModeSource;
  std::unique_ptr<TLookupGridDataLinkGx> FDataLink;
  std::unique_ptr<TSpecRowGx> FSpecRow;
  std::string FKeyFields;
  TFieldsArrGx FKeyFieldList;
  Variant FKeyValue = Null();
  std::string FListFields;
  std::vector<TField*> FListFieldList;
  TField* FListField = nullptr;
  int FListFieldIndex = 0;
  bool FListActive = false;
  std::string FDisplayText;
  std::string FDataField;
  TFieldsArrGx FDataFieldList;
  TFieldsArrGx FDataKeyFields;
  std::string FDataKeyFieldNames;
  bool FLookupMode = false;
  bool FHasFocus = false;
  bool FIsPopup = false;
  bool FSelectingInList = false;
  std::string FSearchText;
  int FListActiveRecord = 0;
  int FListRecordCount = 0;
  int FDisplayRowCount = 1;
  int FSpecRowSpace = 0;
  TDBLookupGridGxOptions FLookupOptions = DefaultLookupGridGxOptions;
  bool FFitColumnsToWidth = false;
  bool FRowFocus = false;
  int FLastMouseY = 0;
  bool FFitGuard = false;
  bool FRecountGuard = false;
  bool FTracking = false;
  bool FRowDblClick = false;
  int FLookupScrollInterval = -1;
};
