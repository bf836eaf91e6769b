#pragma once
// Grid columns: TColumnGx binds a dataset field by name and carries what the grid needs
// to draw, edit and total the column; most presentation values are soft (a default from
// the field, the grid or its ColumnDefValues until one is assigned). TDBGridColumnsGx is
// the grid's collection of them; TColumnsGxList a plain, non-owning list of columns.
#include <memory>
#include <string>

#include "grid/DBGridGx/Footers.h"
#include "grid/DBGridGx/GridColumnEvents.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/Titles.h"
#include "grid/DBLookupGridsGx/ColumnDropDownBox.h"
#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "gridcontrols/ToolCtrlsGx/MRUList.h"
#include "gridcontrols/ToolCtrlsGx/SpecRow.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/data/DB.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"

class TCustomDBGridGx;
class TColCellParamsGx;
class TPopupMenu;
class TDBGridColumnsGx;
class TPopupDataGridGx;

// The style of a column's in-place editor: which button a cell shows and what it opens.
enum TInplaceEditStyleGx {
  iesSimpleGx, iesEllipsisGx, iesPickListGx, iesLookupListGx, iesCalendarGx, iesUpDownGx, iesDropDownGx
};
VANTREL_ENUM(TInplaceEditStyleGx, "iesSimpleGx", "iesEllipsisGx", "iesPickListGx", "iesLookupListGx",
             "iesCalendarGx", "iesUpDownGx", "iesDropDownGx")

// What a column's cell is (TColumnGx::CellKind).
enum TCellKindGx {
  CellKindPlain, CellKindPickList, CellKindLookup, CellKindKeyPickList, CellKindKeyImages, CellKindCheckBox
};

enum TColumnButtonStyleGx { cbsAuto, cbsEllipsis, cbsNone, cbsUpDown, cbsDropDown };
VANTREL_ENUM(TColumnButtonStyleGx, "cbsAuto", "cbsEllipsis", "cbsNone", "cbsUpDown", "cbsDropDown")

// One assigned-value flag per soft property of a column and its title.
enum TColumnGxValue {
  cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption, cvTitleAlignment,
  cvTitleFont, cvTitleButton, cvTitleEndEllipsis, cvTitleToolTips, cvTitleOrientation, cvImeMode, cvImeName,
  cvWordWrap, cvLookupDisplayFields, cvCheckboxes, cvAlwaysShowEditButton, cvEndEllipsis, cvAutoDropDown,
  cvDblClickNextVal, cvToolTips, cvDropDownSizing, cvDropDownShowTitles
};
using TColumnGxValues = Set<TColumnGxValue>;
inline constexpr TColumnGxValues ColumnTitleValues{cvTitleColor, cvTitleCaption, cvTitleAlignment, cvTitleFont,
                                                   cvTitleButton, cvTitleEndEllipsis, cvTitleToolTips,
                                                   cvTitleOrientation};

using TGetColCellParamsEventGx = TEvent<void(TObject* Sender, bool EditMode, TColCellParamsGx* Params)>;
using TNotInListEventGx = TEvent<void(TObject* Sender, std::string NewText, bool& RecheckInList)>;
using TColCellUpdateDataEventGx =
    TEvent<void(TObject* Sender, std::string& Text, Variant& Value, bool& UseText, bool& Handled)>;

class TColumnGx : public TCollectionItem, public IDropDownBoxOwnerGx {
  VANTREL_CLASS(TColumnGx, TCollectionItem)
public:
  explicit TColumnGx(TCollection* Collection);
  ~TColumnGx() override;
  // Runs when a column, or a whole collection of them, is copied onto this one.
  void Assign(TPersistent* Source) override;
  // Asked for the item's name in lists: the field name, else the class name.
  std::string DisplayName() const override;
  // Index write: a field-driven column also moves its field in the dataset.
  void SetIndex(int Value) override;

  // The grid of the collection holding the column, or nil.
  TCustomDBGridGx* Grid() const;
  TColumnGxValues AssignedValues() const;
  // Asked wherever a property writer decides between writing through to the field (a
  // default column made from the dataset's fields) and storing its own value.
  virtual bool IsFieldDriven() const;
  bool Customized() const;

  TField* Field();
  void SetField(TField* Value);
  const std::string& FieldName() const;
  void SetFieldName(const std::string& Value);

  bool IsCurrency() const;
  void SetIsCurrency(bool Value);
  TAlignment Alignment();
  void SetAlignment(TAlignment Value);
  bool AlwaysShowEditButton() const;
  void SetAlwaysShowEditButton(bool Value);
  bool AutoDropDown() const;
  void SetAutoDropDown(bool Value);
  bool AutoFitColWidth() const;
  void SetAutoFitColWidth(bool Value);
  TColumnButtonStyleGx ButtonStyle() const;
  void SetButtonStyle(TColumnButtonStyleGx Value);
  bool Checkboxes();
  void SetCheckboxes(bool Value);
  TColor Color() const;
  void SetColor(TColor Value);
  bool DblClickNextVal() const;
  void SetDblClickNextVal(bool Value);
  const std::string& DisplayFormat() const;
  void SetDisplayFormat(const std::string& Value);
  bool DisplayNullIfZero() const;
  void SetDisplayNullIfZero(bool Value);
  unsigned DropDownRows() const;
  void SetDropDownRows(unsigned Value);
  bool DropDownShowTitles() const;
  void SetDropDownShowTitles(bool Value);
  bool DropDownSizing() const;
  void SetDropDownSizing(bool Value);
  TSpecRowGx* DropDownSpecRow() const;
  void SetDropDownSpecRow(TSpecRowGx* Value);
  int DropDownWidth() const;
  void SetDropDownWidth(int Value);
  TEditButtonsGx* EditButtons() const;
  void SetEditButtons(TEditButtonsGx* Value);
  // The column's recent texts, owned by the column.
  TMRUListGx* MRUList() const;
  void SetMRUList(TMRUListGx* Value);
  const std::string& EditMask() const;
  void SetEditMask(const std::string& Value);
  bool EndEllipsis() const;
  void SetEndEllipsis(bool Value);
  // The own font; while not assigned a copy of the grid's Font, refreshed on read.
  TFont* Font();
  void SetFont(TFont* Value);
  TColumnFooterGx* Footer() const;
  void SetFooter(TColumnFooterGx* Value);
  TColumnFootersGx* Footers() const;
  void SetFooters(TColumnFootersGx* Value);
  TCustomImageList* ImageList() const;
  void SetImageList(TCustomImageList* Value);
  TImeMode ImeMode() const;
  void SetImeMode(TImeMode Value);
  std::string ImeName() const;
  void SetImeName(const std::string& Value);
  double Increment() const;
  void SetIncrement(double Value);
  // Created empty on first read; nil frees it.
  TStrings* KeyList();
  void SetKeyList(TStrings* Value);
  bool HasKeyList() const;
  std::string LookupDisplayFields();
  void SetLookupDisplayFields(const std::string& Value);
  int MaxWidth() const;
  void SetMaxWidth(int Value);
  int MinWidth() const;
  void SetMinWidth(int Value);
  int NotInKeyListIndex() const;
  void SetNotInKeyListIndex(int Value);
  TStrings* PickList();
  void SetPickList(TStrings* Value);
  bool HasPickList() const;
  TPopupMenu* PopupMenu() const;
  void SetPopupMenu(TPopupMenu* Value);
  bool ReadOnly();
  void SetReadOnly(bool Value);
  TSTColumnFilterGx* STFilter() const;
  void SetSTFilter(TSTColumnFilterGx* Value);
  int Tag() const;
  void SetTag(int Value);
  TColumnTitleGx* Title() const;
  void SetTitle(TColumnTitleGx* Value);
  bool ToolTips() const;
  void SetToolTips(bool Value);
  bool Visible() const;
  void SetVisible(bool Value);
  int Width();
  // Runs for every width written: by the form, the user's column sizing and the layout.
  virtual void SetWidth(int Value);
  bool WordWrap();
  void SetWordWrap(bool Value);

  const TButtonClickEventGx& OnEditButtonClick() const;
  void SetOnEditButtonClick(const TButtonClickEventGx& Value);
  const TButtonDownEventGx& OnEditButtonDown() const;
  void SetOnEditButtonDown(const TButtonDownEventGx& Value);
  // ---- the drop-down lookup list: its settings and popup grid ----
  TColumnDropDownBoxGx* DropDownBox() const;
  void SetDropDownBox(TColumnDropDownBoxGx* Value);
  // The drop-down box asks: to watch a component it refers to, for the popup grid it
  // shows, and to read or write that grid's options.
  void WatchComponent(TComponent* Component) override;
  TPopupDataGridGx* GetPopupGrid() override;
  TDBLookupGridGxOptions GetPopupOptions() override;
  void SetPopupOptions(TDBLookupGridGxOptions Value) override;
  TPopupDataGridGx* PopupGridIfMade() const override;
  // Events of the popup grid (reading or writing one makes it).
  TCheckTitleGxBtnEvent OnDropDownBoxCheckButton();
  void SetOnDropDownBoxCheckButton(const TCheckTitleGxBtnEvent& Value);
  TDrawColumnGxCellEvent OnDropDownBoxDrawColumnCell();
  void SetOnDropDownBoxDrawColumnCell(const TDrawColumnGxCellEvent& Value);
  TGetCellGxParamsEvent OnDropDownBoxGetCellParams();
  void SetOnDropDownBoxGetCellParams(const TGetCellGxParamsEvent& Value);
  TNotifyEvent OnDropDownBoxSortMarkingChanged();
  void SetOnDropDownBoxSortMarkingChanged(const TNotifyEvent& Value);
  TTitleGxClickEvent OnDropDownBoxTitleBtnClick();
  void SetOnDropDownBoxTitleBtnClick(const TTitleGxClickEvent& Value);

  const TGetColCellParamsEventGx& OnGetCellParams() const;
  void SetOnGetCellParams(const TGetColCellParamsEventGx& Value);
  const TNotInListEventGx& OnNotInList() const;
  void SetOnNotInList(const TNotInListEventGx& Value);
  const TColCellUpdateDataEventGx& OnUpdateData() const;
  void SetOnUpdateData(const TColCellUpdateDataEventGx& Value);

  // The share of the client width the grid gives the column when fitting columns.
  int ProportionalWidth() const;
  void SetProportionalWidth(int Value);

  // While the font is not assigned, copies the grid's font into it.
  void RefreshDefaultFont();
  // TryWidth limited to MaxWidth, then raised to MinWidth (each when above 0).
  int ClampWidth(int TryWidth) const;
  // Footers[Row] when the collection has that item, else the single Footer.
  TColumnFooterGx* FooterForRow(int Row) const;
  // Raises OnGetCellParams.
  void FireGetCellParams(bool EditMode, TColCellParamsGx* Params);

  // ---- the cell of the dataset's current record ----
  // What the cell is, from the column's settings and its field.
  TCellKindGx CellKind();
  std::string FormatCellText();
  // Field's text in DisplayFormat (its display text when the format is empty).
  static std::string FormatFieldWithDisplayFormat(TField* Field, const std::string& DisplayFormat);
  int KeyImageIndex();
  TCheckBoxState ReadCheckState();
  // The cell's parameters outside drawing: the column's font, colour and alignment with
  // the cell's content (CellContentOf); the caller raises the parameter events.
  void FillCellParams(TColCellParamsGx* Params);
  // Whether the cell may be edited; with EnterEdit also puts the dataset into editing.
  bool CheckEditable(bool EnterEdit);
  // Writes the editor text (UseText) or a value back to the field, through OnUpdateData.
  void WriteCellValue(std::string Text, Variant Value, bool UseText);
  // Steps the cell to its next (Step > 0) or previous value, or by Step for numbers.
  void StepCellValue(double Step);
  TDataSet* LookupListDataSet();
  // The width the cell's edit buttons take at its right.
  int EditButtonsWidth();

  // Reports a change of this column (or of all columns) to its collection.
  void ReportChange(bool AllItems) { Changed(AllItems); }

  static void Publish(TClassBuilder<TColumnGx>& b);

private:
  // The state the column's parts share (ColumnsPrivate.h); the column's own classes
  // reach it through StateOf.
  struct TState;
  std::unique_ptr<TState> P;
  friend TState& StateOf(TColumnGx& Column);
};

// The editor style a cell of Column shows (drawing and mouse handling decide by it).
TInplaceEditStyleGx ColumnEditStyle(TColumnGx* Column);

// A check-box or key-image cell: a click, Space or Del changes it, never an editor.
inline bool IsCheckCell(TColumnGx* Column) {
  if (!Column) return false;
  const TCellKindGx Kind = Column->CellKind();
  return Kind == CellKindCheckBox || Kind == CellKindKeyImages;
}

// The item class of TDBGridGx's columns.
class TDBGridColumnGx : public TColumnGx {
  VANTREL_CLASS(TDBGridColumnGx, TColumnGx)
public:
  explicit TDBGridColumnGx(TCollection* Collection) : TColumnGx(Collection) {}
};

class TDBGridColumnsGx : public TCollection {
  VANTREL_CLASS(TDBGridColumnsGx, TCollection)
public:
  TDBGridColumnsGx(TCustomDBGridGx* Grid, TClass ItemClass);
  // The grid, when streaming asks whose columns these are.
  TPersistent* GetOwner() override;

  TCustomDBGridGx* Grid() const { return FGrid; }
  TColumnGx* AddColumn() { return static_cast<TColumnGx*>(Add()); }
  // A default column made from a dataset field (not customised).
  TColumnGx* AddFieldColumn();
  // Typed item read; raises the grid error for an index out of range.
  TColumnGx* ColumnAt(int Index) const;
  TColumnGx* operator[](int Index) const { return ColumnAt(Index); }
  // True when there are columns and the first one is customised.
  bool IsCustomized() const;
  // Unbinds every column bound to Field; true when any was.
  bool UnbindField(TField* Field);
  // Every column forgets Component (a popup menu or image list being freed).
  void ForgetComponent(TComponent* Component);
  // Rebuilds the grid's SortedColumnList from the titles' SortIndex values.
  void RebuildSortedColumnList();
  // Moves every sort position after Leaving's up by one (Leaving leaves the sort).
  void CloseSortGap(TColumnGx* Leaving);

protected:
  // After a column (nil: the collection) changed: the grid repaints or lays out again.
  void Update(TCollectionItem* Item) override;
  // A column leaving the collection (deleted, cleared or moved to another collection)
  // leaves every list of the grid at once.
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
  TCustomDBGridGx* FGrid;
};

// A plain ordered list of columns; owns nothing.
class TColumnsGxList : public TList {
  VANTREL_CLASS(TColumnsGxList, TList)
public:
  TColumnsGxList() = default;
  // Raises EListError for an index out of range.
  TColumnGx* ColumnAt(int Index) const { return static_cast<TColumnGx*>(Items(Index)); }
};
