#pragma once
// The values and owned objects behind a column's properties and the helpers the column's
// parts share. Only the sources of the column, its collection and its title include this.
#include <memory>
#include <string>

#include "grid/DBGridGx/Columns.h"
#include "grid/DBLookupGridsGx/PopupDataGrid.h"
#include "platform/controls/Menus.h"

struct TColumnGx::TState {
  explicit TState(TColumnGx& Column) : C(Column) {}
  TColumnGx& C;

  // ---- helpers of the column's parts ----
  // Defaults a soft property reports while no value of its own is assigned.
  TAlignment DefaultAlignment();
  TColor DefaultColor() const;
  bool DefaultReadOnly();
  TFont* DefaultFont() const;
  // The width and word wrap of a column without assigned ones.
  int DefaultWidth();
  bool DefaultWordWrap();
  // Sets or clears assigned-value flags (the title keeps its flags in the column).
  void SetAssigned(TColumnGxValues Values, bool On);
  // Stores Value as the own value of a soft flag property; false when nothing changed.
  bool SetSoftBool(TColumnGxValue Flag, bool& Own, bool Value, bool Report);
  // Clears every assigned value (the title's too), frees the pick and key lists and sets
  // the button style back to automatic; when a field-driven column gets another field
  // and before a copy.
  void ResetToDefaults();
  void RelinkFooterSums();

  // Change handlers of the owned objects (font, image list, edit buttons, special row).
  void FontChanged(TObject* Sender);
  void ImageListChange(TObject* Sender);
  void EditButtonsChanged(TObject* Sender);
  void DropDownSpecRowChanged(TObject* Sender);

  // The stored rules of the published soft properties.
  bool IsAlignmentStored();
  bool IsAlwaysShowEditButtonStored() const;
  bool IsAutoDropDownStored() const;
  bool IsCheckboxesStored() const;
  bool IsColorStored() const;
  bool IsDblClickNextValStored() const;
  bool IsDropDownShowTitlesStored() const;
  bool IsDropDownSizingStored() const;
  bool IsEndEllipsisStored() const;
  bool IsFontStored() const;
  bool IsImeModeStored() const;
  bool IsImeNameStored() const;
  bool IsIncrementStored() const;
  bool IsLookupDisplayFieldsStored();
  bool IsReadOnlyStored();
  bool IsToolTipsStored() const;
  bool IsWidthStored();
  bool IsWordWrapStored();

  // References to components freed elsewhere: watching, and forgetting one being freed
  // (a field-driven column unbound from its field also drops its field name).
  void Watch(TComponent* Component);
  void Unwatch(TComponent* Component);
  void ForgetComponent(TComponent* Component);

  // The editing test; MemoTextEditable lets a memo shown as text count as editable.
  bool EditGate(bool EnterEdit, bool MemoTextEditable);
  // Whether Field's lookup list is open and the field found a value for its key.
  static bool LookupKeyFound(TField* Field);
  // Writes a check state: the first item of the key list's entry for it, or a boolean.
  void WriteCheckState(TCheckBoxState State);
  // The entry after (Forward) or before Text's entry in List, wrapping round.
  static std::string NextListEntry(TStrings* List, const std::string& Text, bool Forward);
  void StepLookupValue(TField* Field, bool Forward, const std::string& Cur);

  // ---- the values behind the properties ----
  TColumnGxValues FAssignedValues;
  bool FCustomized = true;
  // Hears when the field, menu or image list the column refers to is freed.
  std::unique_ptr<TComponent> FRefWatch;
  TField* FField = nullptr;
  std::string FFieldName;
  bool FIsCurrency = false;
  TAlignment FAlignment = taLeftJustify;
  bool FAlwaysShowEditButton = false;
  bool FAutoDropDown = false;
  bool FAutoFitColWidth = true;
  TColumnButtonStyleGx FButtonStyle = cbsAuto;
  bool FCheckboxes = false;
  TColor FColor = clWindow;
  bool FDblClickNextVal = false;
  std::string FDisplayFormat;
  bool FDisplayNullIfZero = false;
  unsigned FDropDownRows = 7;
  bool FDropDownShowTitles = false;
  bool FDropDownSizing = false;
  std::unique_ptr<TSpecRowGx> FDropDownSpecRow;
  int FDropDownWidth = 0;
  std::unique_ptr<TEditButtonsGx> FEditButtons;
  std::unique_ptr<TMRUListGx> FMRUList;
  std::string FEditMask;
  bool FEndEllipsis = false;
  std::unique_ptr<TFont> FFont;
  bool FInFontRefresh = false;
  std::unique_ptr<TColumnTitleGx> FTitle;
  std::unique_ptr<TColumnFooterGx> FFooter;
  std::unique_ptr<TColumnFootersGx> FFooters;
  TCustomImageList* FImageList = nullptr;
  std::unique_ptr<TChangeLink> FImageChangeLink;
  TImeMode FImeMode = imDontCare;
  std::string FImeName;
  double FIncrement = 1.0;
  std::unique_ptr<TStringList> FKeyList;
  std::string FLookupDisplayFields;
  int FMaxWidth = 0;
  int FMinWidth = 0;
  int FNotInKeyListIndex = -1;
  std::unique_ptr<TStringList> FPickList;
  TPopupMenu* FPopupMenu = nullptr;
  bool FReadOnly = false;
  std::unique_ptr<TSTColumnFilterGx> FSTFilter;
  int FTag = 0;
  bool FToolTips = false;
  bool FVisible = true;
  int FWidth = 0;
  bool FWordWrap = false;
  int FProportionalWidth = 0;
  TButtonClickEventGx FOnEditButtonClick;
  TButtonDownEventGx FOnEditButtonDown;
  TGetColCellParamsEventGx FOnGetCellParams;
  TNotInListEventGx FOnNotInList;
  TColCellUpdateDataEventGx FOnUpdateData;
  std::unique_ptr<TColumnDropDownBoxGx> FDropDownBox;
  std::unique_ptr<TPopupDataGridGx> FPopupGrid;
};

// The column's own classes (collection, title) reach the shared state here.
inline TColumnGx::TState& StateOf(TColumnGx& Column) { return *Column.P; }
