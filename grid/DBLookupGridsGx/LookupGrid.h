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
  // When a name path is built or the cell is streamed: it belongs to its column.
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
  // When the width is set: a default column keeps it instead of its list field's width.
  void SetWidth(int Value) override;
  // When the column asks whether its field drives it: not while it moves or sizes itself.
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
  // The list the rows show.
  void SetListSource(TDataSource* Value);
  // Raises while the data field is a lookup field, which brings its own key fields.
  void SetKeyFields(const std::string& Value);
  // The list fields shown as columns (empty: the key fields), and which of them gives
  // DisplayText.
  void SetListFields(const std::string& Value);
  void SetListFieldIndex(int Value);
  const Variant& KeyValue() const;
  void SetKeyValue(const Variant& Value);
  TSpecRowGx* SpecRow() const;
  void SetSpecRow(TSpecRowGx* Value);
  int DisplayRowCount() const;
  void SetDisplayRowCount(int Value);
  void SetShowTitles(bool Value);
  void SetMultiTitle(bool Value);
  void SetFitColumnsToWidth(bool Value);
  TDBLookupGridGxOptions LookupOptions() const;
  void SetLookupOptions(TDBLookupGridGxOptions Value);
  // The dataset and field the chosen key is written to. This DataSource hides the data
  // grid's, which is the list source here.
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  void SetDataField(const std::string& Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);

  // ---- read-only state ----
  // The text of the current key: its list field's text, or the special row's cell.
  const std::string& DisplayText() const;
  // The width of the shown columns with their lines (and the indicator).
  int ColumnsTotalWidth();
  // The client rectangle of the data rows.
  void DataRowsRect(win::RECT& Rect);

  // When the grid is placed or sized: with a special row, the height fits whole rows.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
  // ---- overrides of the data grid ----
  // When cells are drawn: the focus frame only while the key's row is in view.
  bool WantsRowFocusRect() override;
  // When cells are drawn: the special row's cells are flat.
  bool IsCell3D(int ACol, int ARow, TGridDrawState AState, const win::RECT& ARect) override;
  // When the layout counts the title area: the visible special row is one more row.
  int FilterRowCount() override;
  // When a data cell is drawn: the key's row on the highlight colours.
  bool DataCellColors(int DataCol, int DataRow, TFont* AFont, TColor& Background, TGridDrawState AState,
                      const std::string& Text) override;
  // After the list's data changed.
  void RefreshAfterDataChange() override;
  // When the data link maps the fields to columns: the list fields, or the columns' own.
  void BuildFieldMap() override;
  // When a cell of the title area is drawn: the special row's cells.
  void DrawTitleAreaCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState) override;
  // When default columns are made: one for each list field.
  void CollectDataSetFields(TList* List) override;
  // When the list is opened or closed: the list fields are resolved again.
  void LinkActiveChanged() override;
  // When the list scrolled by Distance records.
  void ScrollRows(int Distance) override;
  // At each move and timer tick of a drag over the rows: held outside, the list steps one record.
  void AutoScrollStep(int X, int Y) override;
  // When the list's active record moved: the grid's row goes to the key's record.
  void SyncActiveRow() override;
  // When the record count or the rows shown may have changed.
  void RecountRows() override;
  // When the vertical bar must show the list's position again.
  void UpdateVertScrollBar() override;
  // The factories the constructor calls: the lookup grid's column kinds.
  TDBGridColumnsGx* CreateColumns() override;
  TColumnDefValuesGx* CreateColumnDefValues() override;
  // When a component the grid refers to is removed: also the data source.
  void ForgetRemovedComponent(TComponent* AComponent) override;
  // When the window is made: then the height fits the display row count again.
  void CreateWnd() override;
  // Keys and typed characters: they move the list and choose its key, or type a search.
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  // Presses, moves and releases of the mouse: over the rows they choose the key.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The wheel: the list moves to the record just past the shown rows, scrolling them by one.
  bool DoMouseWheelDown(TShiftState Shift, win::POINT MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, win::POINT MousePos) override;
  // After a column's width changed: while the user sizes fitted columns, the grid's width
  // follows them.
  void ColWidthsChanged() override;
  // Every message the grid's window gets: focus, sizing, scrolling, timer and cursor.
  void Dispatch(TMessage& Message) override;
  // Over the rows a double click counts only on the active record's row (the press
  // decides); elsewhere as usual.
  void DblClick() override;

  // Runs whenever the key value changed: selects the special row or the key's record and
  // sets DisplayText.
  virtual void KeyValueChanged();
  // The row at client point X, Y (a data row or the special row) gives the key value.
  void SelectRowAt(int X, int Y);
  // The grid is a drop-down (set once by the popup data grid).
  void SetIsPopup(bool Value);

private:
  friend class TDBLookupGridColumnGx;
  friend class TLookupGridDataLinkGx;
  // The state and the helpers the lookup grid's parts share (LookupGridPrivate.h).
  struct TState;
  std::unique_ptr<TState> P;
};
