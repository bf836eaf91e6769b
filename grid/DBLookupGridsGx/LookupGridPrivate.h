#pragma once
// The state the lookup grid's parts share: its links, the resolved fields, the key and
// the values behind its properties. Only the lookup grid's own sources include this.
#include <memory>
#include <string>
#include <vector>

#include "grid/DBLookupGridsGx/LookupGrid.h"

struct TDBLookupGridGx::TState {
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
