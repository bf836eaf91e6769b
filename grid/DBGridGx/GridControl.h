#pragma once
// TCustomDBGridGx: the data-aware grid. It shows the records of a dataset (through a
// data source) as rows and the dataset's fields as columns, with titles, an optional
// filter row, an indicator column, footers, frozen columns, in-place editing,
// multi-selection, sort markers and an options menu. TDBGridGx publishes it.
#include <memory>
#include <string>

#include "grid/DBGridGx/GridEventTypes.h"
#include "grid/DBGridGx/GridOptions.h"
#include "grid/DBGridGx/Selection.h"
#include "grid/DBGridGx/Style.h"
#include "grid/DBGridGx/Titles.h"
#include "gridcontrols/DBCtrlsGx/DBEdit.h"
#include "platform/controls/Grids.h"
#include "platform/controls/Menus.h"
#include "platform/data/DataSource.h"
#include "platform/graphics/ImageList.h"

class THeadTreeNode;
class TDBGridGxSumList;
class TDBGridGxScrollBar;
class TMoneyStyle;

// The grid is also the holder of its filter-row editor.
class TCustomDBGridGx : public TCustomGrid, public IDBGridGxStyleClient, public IInplaceEditHolderGx {
  VANTREL_CLASS(TCustomDBGridGx, TCustomGrid)
  // The cell editor calls the grid's protected editing operations, as the base grid's own does.
  friend class TDBGridInplaceEdit;
public:
  explicit TCustomDBGridGx(TComponent* AOwner);
  ~TCustomDBGridGx() override;

  // ---- published properties (TDBGridGx publishes them) ----
  TDBGridGxAllowedOperations AllowedOperations() const; void SetAllowedOperations(TDBGridGxAllowedOperations Value);
  // Setting it clears a selection whose kind is no longer allowed.
  TDBGridGxAllowedSelections AllowedSelections() const; void SetAllowedSelections(TDBGridGxAllowedSelections Value);
  bool AutoFitColWidths() const; void SetAutoFitColWidths(bool Value);
  TColumnDefValuesGx* ColumnDefValues() const; void SetColumnDefValues(TColumnDefValuesGx* Value);
  TDBGridColumnsGx* Columns() const; void SetColumns(TDBGridColumnsGx* Value);
  TDataSource* DataSource() const; void SetDataSource(TDataSource* Value);
  // The grid draws cell contents itself before the drawing events.
  bool DefaultDrawing() const; void SetDefaultDrawing(bool Value);
  bool DrawMemoText() const; void SetDrawMemoText(bool Value);
  TDBGridGxEditActions EditActions() const; void SetEditActions(TDBGridGxEditActions Value);
  bool Flat() const; void SetFlat(bool Value);
  TColor FooterColor() const; void SetFooterColor(TColor Value);
  TFont* FooterFont() const; void SetFooterFont(TFont* Value);
  int FooterRowCount() const; void SetFooterRowCount(int Value);
  int FrozenCols() const; void SetFrozenCols(int Value);
  TDBGridGxScrollBar* HorzScrollBar() const; void SetHorzScrollBar(TDBGridGxScrollBar* Value);
  TDBGridGxScrollBar* VertScrollBar() const; void SetVertScrollBar(TDBGridGxScrollBar* Value);
  int MinAutoFitWidth() const; void SetMinAutoFitWidth(int Value);
  TDBGridOptions Options() const; void SetOptions(TDBGridOptions Value);
  TDBGridGxOptions OptionsGx() const; void SetOptionsGx(TDBGridGxOptions Value);
  bool ReadOnly() const; void SetReadOnly(bool Value);
  int RowHeight() const; void SetRowHeight(int Value);
  int RowLines() const; void SetRowLines(int Value);
  bool RowSizingAllowed() const; void SetRowSizingAllowed(bool Value);
  bool SortLocal() const; void SetSortLocal(bool Value);
  bool SortOnColumnClick() const; void SetSortOnColumnClick(bool Value);
  TSTDBGridGxFilter* STFilter() const; void SetSTFilter(TSTDBGridGxFilter* Value);
  TDBGridGxSumList* SumList() const; void SetSumList(TDBGridGxSumList* Value);
  TFont* TitleFont() const; void SetTitleFont(TFont* Value);
  int TitleHeight() const; void SetTitleHeight(int Value);
  TCustomImageList* TitleImages() const; void SetTitleImages(TCustomImageList* Value);
  int TitleLines() const; void SetTitleLines(int Value);
  bool UseMultiTitle() const; void SetUseMultiTitle(bool Value);
  int VTitleMargin() const; void SetVTitleMargin(int Value);
  bool ShowImage() const; void SetShowImage(bool Value);

  // The system's own additions.
  bool UseMenu() const; void SetUseMenu(bool Value);
  bool AutoSort() const; void SetAutoSort(bool Value);
  bool ShowBmp() const; void SetShowBmp(bool Value);
  bool RowColorFlag() const; void SetRowColorFlag(bool Value);
  TColor RowOneColor() const; void SetRowOneColor(TColor Value);
  TColor RowTwoColor() const; void SetRowTwoColor(TColor Value);
  // The grid's own money style; the writer copies the given style's settings into it.
  TMoneyStyle* CurrencyStyle() const; void SetCurrencyStyle(TMoneyStyle* Value);
  bool DrawCurrency() const; void SetDrawCurrency(bool Value);
  bool NeedPaintCurrHead() const; void SetNeedPaintCurrHead(bool Value);
  bool FooterDisplayStyle() const; void SetFooterDisplayStyle(bool Value);
  bool AutoSetFooterWhenRestore() const; void SetAutoSetFooterWhenRestore(bool Value);
  TStrings* SumFieldNotInclude(); void SetSumFieldNotInclude(TStrings* Value);
  TColor FixGridlinecolor() const; void SetFixGridlinecolor(TColor Value);
  TColor Gridlinecolor() const; void SetGridlinecolor(TColor Value);
  bool AllowMoveColumn() const; void SetAllowMoveColumn(bool Value);
  bool AutoRestoreGrid() const; void SetAutoRestoreGrid(bool Value);
  bool DisableMoveColumn() const; void SetDisableMoveColumn(bool Value);
  TStrings* ProtectFieldList(); void SetProtectFieldList(TStrings* Value);

  // ---- events ----
  TDBGridGxClickEvent OnCellClick() const; void SetOnCellClick(const TDBGridGxClickEvent& Value);
  TDBGridGxClickEvent OnTitleClick() const; void SetOnTitleClick(const TDBGridGxClickEvent& Value);
  TTitleGxClickEvent OnTitleBtnClick() const; void SetOnTitleBtnClick(const TTitleGxClickEvent& Value);
  TCheckTitleGxBtnEvent OnCheckButton() const; void SetOnCheckButton(const TCheckTitleGxBtnEvent& Value);
  TNotifyEvent OnColEnter() const; void SetOnColEnter(const TNotifyEvent& Value);
  TNotifyEvent OnColExit() const; void SetOnColExit(const TNotifyEvent& Value);
  TMovedEvent OnColumnMoved() const; void SetOnColumnMoved(const TMovedEvent& Value);
  TNotifyEvent OnColWidthsChanged() const; void SetOnColWidthsChanged(const TNotifyEvent& Value);
  TDrawColumnGxCellEvent OnDrawColumnCell() const; void SetOnDrawColumnCell(const TDrawColumnGxCellEvent& Value);
  TDrawDataCellEvent OnDrawDataCell() const; void SetOnDrawDataCell(const TDrawDataCellEvent& Value);
  TDrawFooterCellEvent OnDrawFooterCell() const; void SetOnDrawFooterCell(const TDrawFooterCellEvent& Value);
  TGetCellGxParamsEvent OnGetCellParams() const; void SetOnGetCellParams(const TGetCellGxParamsEvent& Value);
  TGetBtnGxParamsEvent OnGetBtnParams() const; void SetOnGetBtnParams(const TGetBtnGxParamsEvent& Value);
  TGetFooterParamsEvent OnGetFooterParams() const; void SetOnGetFooterParams(const TGetFooterParamsEvent& Value);
  TNotifyEvent OnEditButtonClick() const; void SetOnEditButtonClick(const TNotifyEvent& Value);
  TNotifyEvent OnSortMarkingChanged() const; void SetOnSortMarkingChanged(const TNotifyEvent& Value);
  TNotifyEvent OnApplyFilter() const; void SetOnApplyFilter(const TNotifyEvent& Value);
  TNotifyEvent OnDblFilterClick() const; void SetOnDblFilterClick(const TNotifyEvent& Value);
  TNotifyEvent OnSumListRecalcAll() const; void SetOnSumListRecalcAll(const TNotifyEvent& Value);
  TNotifyEvent OnSumListAfterRecalcAll() const; void SetOnSumListAfterRecalcAll(const TNotifyEvent& Value);

  // ---- what the grid shows and holds ----
  // Grid column = Columns index + IndicatorColCount; grid row = data row + TitleAreaRowCount.
  int IndicatorColCount() const; int TitleAreaRowCount() const;
  // Grid rows holding records (the rows between the title area and the separator).
  int DataRowCount() const;
  // Data rows a page holds, for scrolling.
  int VisibleDataRowCount();
  // The grid cells of the data columns and data rows.
  TGridRect DataCellBounds() const;
  // The visible columns in display order; the columns sorted on, in sort order.
  TColumnsGxList* ShownColumns() const; TColumnsGxList* SortedColumnList() const;
  TGridDataLinkGx* GridLink() const;
  TBookmarkListGx* BookmarkedRows() const;
  TDBGridGxSelection* GridSelection() const;
  TColCellParamsGx* CellParams() const;
  // The multi-title tree; a leaf per Columns index (nil outside the last layout's leaves).
  THeadTreeNode* HeadTreeRoot() const; THeadTreeNode* HeadTreeLeaf(int I) const;
  // When the grid is given a style (nil: the shared default one).
  void SetGridStyle(TDBGridGxStyle* Value) override;

  // ---- the update lock: layouts asked meanwhile are dropped, a deferred one waits ----
  void LockUpdates(); void UnlockUpdates();

  // ---- columns, the current cell and the selection ----
  int GridToDataColumn(int I) const; int DataToGridColumn(int I) const;
  int CurrentDataColumn() const { return GridToDataColumn(Col()); }
  TColumnGx* CurrentColumn() const;
  void SelectDataColumn(int I);
  // The first column bound to FieldName (ignoring case); raises the grid error when none.
  TColumnGx* ColumnByFieldName(const std::string& FieldName) const;
  // Ends editing in the filter row, then shows the cell editor.
  void ShowCellEditor();
  // Repaints the cell editor where it stands.
  void InvalidateCellEditor();

  // ---- footers, sorting and filtering through the dataset ----
  // Text := what footer row FooterIndex of Column shows (printing and export ask too).
  void FooterValueText(int FooterIndex, TColumnGx* Column, std::string& Text);
  // Keep the rows' records and the current one around a walk over the dataset.
  void SaveViewPosition(); void RestoreViewPosition();
  // Filter and sort the dataset by the filter row's conditions and the titles' sort markers.
  void ApplyFilterDefault(); void ApplySortingDefault();
  void HandleTitleClick(TColumnGx* Column);
  void FireGetCellParams(TColumnGx* Column, TFont* AFont, TColor& Background, TGridDrawState State);

  // ---- edit actions: the clipboard actions the output unit registered, run by the keys
  // when EditActions has them and the operation may run now ----
  void CopyGridSelection(); void CutGridSelection();
  void PasteIntoGrid(); void DeleteGridSelection();
  // Whether each may run now (a form enables its own commands by them): copy needs a
  // selection; delete clears cells of a rectangle or columns (update allowed) or deletes
  // marked records (delete allowed) of a modifiable, non-empty dataset; cut needs both;
  // paste needs clipboard data and, outside an insert, updates allowed; select all needs
  // records and gstAll allowed. None runs while the data link is inactive.
  bool CanCopySelection(); bool CanCutSelection(); bool CanPasteIntoGrid();
  bool CanDeleteSelection(); bool CanSelectAllRecords();
  // Whether the allowed operations permit changing the current record at all (updates,
  // or the record being inserted; an empty dataset only when records may be added).
  bool OperationsAllowEdit();
  // Actions go to the data link, which answers for them.
  bool ExecuteAction(TObject* Action) override; bool UpdateAction(TObject* Action) override;

  // ---- what derived grids and the data link change ----
  // Whether the focused row gets a focus rectangle; when cells are drawn.
  virtual bool WantsRowFocusRect();
  // Whether a cell is drawn raised; when cells are drawn.
  virtual bool IsCell3D(int ACol, int ARow, TGridDrawState AState, const win::RECT& ARect);
  // The filter rows shown; when the layout counts the title area.
  virtual int FilterRowCount();
  // A data cell's font and background; when a data cell is drawn.
  virtual bool DataCellColors(int DataCol, int DataRow, TFont* AFont, TColor& Background, TGridDrawState AState,
                              const std::string& Text);
  // After the dataset's data changed.
  virtual void RefreshAfterDataChange();
  // A record or one of its fields (nil: the whole record) changed in the dataset.
  virtual void RecordChanged(TField* Field);
  // When the data link maps the fields to columns.
  virtual void BuildFieldMap();
  // When the non-client area is painted.
  virtual void PaintFlatBorder();
  // When a cell of the title area is drawn.
  virtual void DrawTitleAreaCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState);
  // When default columns are made: the dataset fields that get one.
  virtual void CollectDataSetFields(TList* List);
  // When columns, fields or sizes changed and the layout must be rebuilt.
  virtual void RequestLayout();
  // When the data link is opened or closed.
  virtual void LinkActiveChanged();
  // When the dataset scrolled by Distance records.
  virtual void ScrollRows(int Distance);
  // Each auto-scroll timer tick while a drag is held at (X, Y).
  virtual void AutoScrollStep(int X, int Y);
  // When the active record moved: the grid's row follows it.
  virtual void SyncActiveRow();
  // When the record count or the rows shown may have changed.
  virtual void RecountRows();
  // When the vertical bar must show the dataset's position again.
  virtual void UpdateVertScrollBar();
  // The factories the constructor (and RemakeColumnObjects) call.
  virtual TColumnDefValuesGx* CreateColumnDefValues(); virtual TDBGridColumnsGx* CreateColumns();

  // ---- lifecycle and streaming ----
  // When the grid is written to or read from a form description.
  void DefineProperties(TFiler* Filer) override;
  // After the form that holds the grid was read.
  void Loaded() override;
  // When the form is scaled to another font size.
  void ChangeScale(int M, int D) override;
  // Messages no handler took.
  void DefaultHandler(TMessage& Message) override;
  // Column sizing limited to the grid's columns; row sizing only over the indicator.
  void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                       TGridDrawInfo& FixedInfo) override;

protected:
  // When a component the grid refers to is removed.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Every message the grid's window gets, after WndProc.
  void Dispatch(TMessage& Message) override;
  // Takes presses on filter cells before the click-to-focus the filter editor would swallow.
  void WndProc(TMessage& Message) override;
  // Leaving the grid: an untouched new record is cancelled with dgCancelOnExit, else the
  // editor's text is written; a failed write keeps the focus in the grid.
  void DoExit() override;
  // The wheel: outside the cursor mode the dataset moves by one record; in it the view
  // scrolls (a page with Ctrl) and Shift moves the dataset.
  bool DoMouseWheelDown(TShiftState Shift, win::POINT MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, win::POINT MousePos) override;
  // What the grid forgets when a component it refers to is removed.
  virtual void ForgetRemovedComponent(TComponent* AComponent);
  // Remakes the columns and their defaults; a derived grid's constructor calls it for its kinds.
  void RemakeColumnObjects();
  void SetWholeDataSetCursorAllowed(bool Value);
  // Updates or layout locks held (a derived grid's drawing asks).
  int UpdateLockCount() const;
  // The width of the border drawn in the non-client area, for grids that draw their own.
  void SetNonClientInset(int Value);
  // The running incremental search, for derived grids that move the current row themselves.
  bool Searching() const; void StopIncrementalSearch();
  // Writes cell text, unmirrored in right-to-left grids.
  void PaintCellText(const win::RECT& Rect, int DX, int DY, const std::string& Text, TAlignment Alignment,
                     TTextLayout Layout, bool WordWrap, bool EndEllipsis, int LeftMargin, int RightMargin);
  // Rebuilds the layout (at the outermost layout unlock).
  virtual void RebuildLayout();
  // When the window is made: its styles, then the window itself.
  void CreateParams(TCreateParams& Params) override; void CreateWnd() override;
  // When the window is painted, and for each cell it draws.
  void Paint() override; void DrawCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState) override;
  // When the cell editor is made, shown, typed into and read or written.
  TInplaceEdit* CreateEditor() override; bool CanEditShow() override;
  bool CanEditAcceptKey(TKeyChar Key) override; bool CanEditModify() override;
  int GetEditLimit() override; std::string GetEditMask(int ACol, int ARow) override;
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  // When a cell is about to become current; leaving a column writes its typed text first.
  bool SelectCell(int ACol, int ARow) override;
  // After the user moved or sized a column or row, or the view scrolled.
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void ColWidthsChanged() override; void RowHeightsChanged() override;
  void TopLeftChanged() override;
  // Each tick while a drag outside the cells scrolls the view.
  void TimedScroll(TGridScrollDirection Direction) override;
  // Keys and typed characters; releasing Ctrl sorts by the titles Ctrl-clicked meanwhile.
  void KeyDown(win::WORD& Key, TShiftState Shift) override; void KeyUp(win::WORD& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  // Presses, moves and releases of the mouse over the client area.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  // The holder's side of the filter-row editor, which calls it through its interface.
  bool CanEditorModify(TCustomDBEditGx* Editor) override;
  void GetLastMouseDown(win::POINT& Pos, int& Time) override;
  void PreviewEditorMessage(TCustomDBEditGx* Editor, TMessage& Message) override;
  void EditorKeyDown(TCustomDBEditGx* Editor, win::WORD& Key, TShiftState Shift) override;
  void EditorKeyPress(TCustomDBEditGx* Editor, TKeyChar& Key) override;
  void EditorKeyUp(TCustomDBEditGx* Editor, win::WORD& Key, TShiftState Shift) override;

  // The state the grid's parts share (grid/DBGridGx/GridPrivate.h); the grid's own
  // classes reach it through StateOf.
  struct TState;
  std::unique_ptr<TState> P;
  friend TState& StateOf(TCustomDBGridGx& Grid);
};

// The grid that forms place: it publishes the properties and events of TCustomDBGridGx.
class TDBGridGx : public TCustomDBGridGx {
  VANTREL_CLASS(TDBGridGx, TCustomDBGridGx)
public:
  explicit TDBGridGx(TComponent* AOwner) : TCustomDBGridGx(AOwner) {}
  static void Publish(TClassBuilder<TDBGridGx>& b);
};

// Registers TDBGridGx (and the classes its form descriptions name) for the form reader.
void RegisterDBGridGxClasses();
