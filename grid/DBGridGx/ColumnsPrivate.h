#pragma once
// The values and owned objects behind a column's properties. Only the column's own sources
// include this.
#include <memory>
#include <string>

#include "grid/DBGridGx/Columns.h"
#include "grid/DBLookupGridsGx/PopupDataGrid.h"
#include "platform/controls/Menus.h"

struct TColumnGx::TState {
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
