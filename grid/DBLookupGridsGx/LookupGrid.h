#pragma once
// TDBLookupGridGx: a data grid that lists the records of a list dataset and tracks one
// key value. Moving through the list with keys or the mouse makes the key of the record
// reached the current key; the key's row is drawn highlighted. An optional special row
// above the data rows stands for one extra key value. The grid sizes its height by a
// number of data rows and can fit its columns to its width.
#include <memory>
#include <string>

#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridControl.h"
#include "grid/DBLookupGridsGx/LookupOptions.h"
#include "gridcontrols/ToolCtrlsGx/SpecRow.h"
#include "platform/data/DataSource.h"
#include "platform/rtl/Variant.h"

class TDBLookupGridGx;


// Link to the dataset whose field receives the chosen key.
class TLookupGridDataLinkGx : public TDataLink {
public:
  explicit TLookupGridDataLinkGx(TDBLookupGridGx* Grid) : FGrid(Grid) {}
  TDBLookupGridGx* Grid() const { return FGrid; }
  void ForgetGrid() { FGrid = nullptr; }

protected:
  // The data source's reactions, handed to the lookup grid.
  void ActiveChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void FocusControl(TField** Field) override;

private:
  TDBLookupGridGx* FGrid;
};

// A column's cell of the special row: its own Text, Color and Font, each following the
// grid's special row until assigned.
class TGridColumnSpecCellGx : public TPersistent {
  VANTREL_CLASS(TGridColumnSpecCellGx, TPersistent)
public:
  explicit TGridColumnSpecCellGx(TColumnGx* Owner);
  ~TGridColumnSpecCellGx() override;
  static void Publish(TClassBuilder<TGridColumnSpecCellGx>& b);
  // Takes another cell's text, colour and assigned font.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override { return FOwner; }

  std::string Text() const;
  void SetText(const std::string& Value);
  TColor Color() const;
  void SetColor(TColor Value);
  TFont* Font();
  void SetFont(TFont* Value) { FFont->Assign(Value); }

private:
  // Which of Text, Color and Font are the cell's own (stored only then).
  bool TextAssigned() const { return FTextAssigned; }
  bool ColorAssigned() const { return FColorAssigned; }
  bool FontAssigned() const { return FFontAssigned; }
  TSpecRowGx* GridSpecRow() const;
  void FontChanged(TObject* Sender);

  TColumnGx* FOwner;
  std::string FText;
  TColor FColor = clWindow;
  std::unique_ptr<TFont> FFont;
  bool FTextAssigned = false, FColorAssigned = false, FFontAssigned = false;
};

class TDBLookupGridColumnGx : public TColumnGx {
  VANTREL_CLASS(TDBLookupGridColumnGx, TColumnGx)
public:
  explicit TDBLookupGridColumnGx(TCollection* Collection);
  ~TDBLookupGridColumnGx() override;
  static void Publish(TClassBuilder<TDBLookupGridColumnGx>& b);
  TGridColumnSpecCellGx* SpecCell() const { return FSpecCell.get(); }
  void SetSpecCell(TGridColumnSpecCellGx* Value) { FSpecCell->Assign(Value); }
  // Moving a default column of an active list moves its list field and its special-row
  // text with it.
  void SetIndex(int Value) override;
  void SetWidth(int Value) override;
  bool IsFieldDriven() const override { return !FCountAsCustomized && TColumnGx::IsFieldDriven(); }

private:
  TDBLookupGridGx* LookupGrid() const;
  void ReorderSpecRowTexts(TDBLookupGridGx* G, int OldIndex, int NewIndex);
  std::unique_ptr<TGridColumnSpecCellGx> FSpecCell;
  bool FCountAsCustomized = false;
};

class TDBLookupGridColumnDefValuesGx : public TColumnDefValuesGx {
  VANTREL_CLASS(TDBLookupGridColumnDefValuesGx, TColumnDefValuesGx)
public:
  using TColumnDefValuesGx::TColumnDefValuesGx;
};

class TDBLookupGridGx : public TCustomDBGridGx {
  VANTREL_CLASS(TDBLookupGridGx, TCustomDBGridGx)
public:
  explicit TDBLookupGridGx(TComponent* AOwner);
  ~TDBLookupGridGx() override;

  // ---- properties ----
  TDataSource* ListSource() const { return TCustomDBGridGx::DataSource(); }
  void SetListSource(TDataSource* Value);
  // Empty while the data field is a lookup field, which brings its own key fields.
  std::string KeyFields() const;
  void SetKeyFields(const std::string& Value);
  const std::string& ListFields() const;
  void SetListFields(const std::string& Value);
  int ListFieldIndex() const;
  void SetListFieldIndex(int Value);
  const Variant& KeyValue() const;
  void SetKeyValue(const Variant& Value);
  TSpecRowGx* SpecRow() const;
  void SetSpecRow(TSpecRowGx* Value);
  int DisplayRowCount() const;
  void SetDisplayRowCount(int Value);
  bool ShowTitles() const { return Options().Contains(dgTitles); }
  void SetShowTitles(bool Value);
  bool MultiTitle() const { return UseMultiTitle(); }
  void SetMultiTitle(bool Value);
  bool FitColumnsToWidth() const;
  void SetFitColumnsToWidth(bool Value);
  TDBLookupGridGxOptions LookupOptions() const;
  void SetLookupOptions(TDBLookupGridGxOptions Value);
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  const std::string& DataField() const;
  void SetDataField(const std::string& Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);

  // ---- read-only state ----
  // The text of the current key: its list field's text, or the special row's cell.
  const std::string& DisplayText() const;
  TField* ListField() const;
  // The key fields and list fields are resolved in an active list.
  bool ListActive() const;
  // The width of the shown columns with their lines (and the indicator).
  int ColumnsTotalWidth();
  // The client rectangle of the data rows.
  void DataRowsRect(win::RECT& Rect);

  // ---- operations ----
  // The key of the list's current record becomes the key value.
  void SelectCurrentKey();
  // The special row's value becomes the key value.
  void SelectSpecRow();
  // The row at client point X, Y (a data row or the special row) gives the key value.
  void SelectRowAt(int X, int Y);
  // Makes Value the key value when the key may change, and writes it to the data fields.
  void ChooseKeyValue(const Variant& Value);
  // Moves the list to the record of the key value; true when found.
  bool LocateKeyValue();
  // Runs whenever the key value changed: selects the special row or the key's record and
  // sets DisplayText.
  virtual void KeyValueChanged();

  // When the grid is placed or sized: with a special row, the height fits whole rows.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
  // ---- overrides of the data grid ----
  bool WantsRowFocusRect() override;
  bool IsCell3D(int ACol, int ARow, TGridDrawState AState, const win::RECT& ARect) override;
  int FilterRowCount() override;
  bool DataCellColors(int DataCol, int DataRow, TFont* AFont, TColor& Background, TGridDrawState AState,
                      const std::string& Text) override;
  void RefreshAfterDataChange() override;
  void BuildFieldMap() override;
  void DrawTitleAreaCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState) override;
  void CollectDataSetFields(TList* List) override;
  void RequestLayout() override;
  void LinkActiveChanged() override;
  void ScrollRows(int Distance) override;
  void AutoScrollStep(int X, int Y) override;
  void SyncActiveRow() override;
  void RecountRows() override;
  void UpdateVertScrollBar() override;
  TDBGridColumnsGx* CreateColumns() override;
  TColumnDefValuesGx* CreateColumnDefValues() override;
  void ForgetRemovedComponent(TComponent* AComponent) override;
  void CreateWnd() override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheelDown(TShiftState Shift, win::POINT MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, win::POINT MousePos) override;
  void ColWidthsChanged() override;
  void Dispatch(TMessage& Message) override;
  // Over the rows a double click counts only on the active record's row (the press
  // decides); elsewhere as usual.
  void DblClick() override;

  // The grid is a drop-down (set once by the popup data grid).
  void SetIsPopup(bool Value);

private:
  friend class TDBLookupGridColumnGx;
  friend class TLookupGridDataLinkGx;
  // The buffer index of the record holding the current key, -1 when none is buffered.
  int KeyRowIndex();
  // The data link allows writing the key (a key without data fields may always change).
  bool CanChangeKeyValue();
  bool ValueFitsKeyFields(const TFieldsArrGx& Fields, const Variant& Value);
  // The parts of the height that are not rows, and the rows' heights.
  int NonClientHeight();
  int SpecRowHeight();
  int DataRowHeight();
  void ListDataChanged();
  // A typed character (a code point) extends the typed search.
  void SearchByKey(TKeyChar Key);
  void InvalidateIfReady();
  void UpdateFittedWidths();
  void DataFieldChanged();
  void RebuildListFields();
  void DataRecordChanged(TField* Field);
  void SpecRowChanged(TObject* Sender);
  void SetLookupMode(bool On);
  void CheckNotCircular();
  void CheckKeyFieldsWritable();
  // Runs Action with the list link's active record at Index, restoring it afterwards.
  template <class F>
  void AtBufferRecord(int Index, F&& Action);
  int TitleHeightT();
  // SpecRowHeight while the special row is visible, else 0.
  int SpecRowHeightShown();
  int RowLineWidth();
  void WriteDisplayRowCountAgain();
  void StepByKey(win::WORD Key);
  // Whether a client point is on a data cell or on the visible special row.
  bool OnRows(int X, int Y);
  void WindowSized(TMessage& Message);
  void VertScroll(TMessage& Message);
  void StartAutoScroll(int Interval);
  void StopAutoScroll();
  void EndTracking();

  // The state the lookup grid's parts share (LookupGridPrivate.h).
  struct TState;
  std::unique_ptr<TState> P;
};

// The tick count of the last key a lookup grid's typed search took (one for all grids).
extern win::DWORD LastSearchKeyTime;
