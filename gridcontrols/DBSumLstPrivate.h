#pragma once
// What the sum list producer keeps between the dataset's events: its settings, the
// handlers it took over, the list of rows for virtual records, and each sum's running
// figures. Only the sum list's own source includes this.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gridcontrols/DBSumLst.h"
#include "platform/rtl/Variant.h"

struct TDBSum::TState {
  // goAvg: the sum over all rows and the number of rows whose field is not null.
  Currency AverageNumerator;
  int NotNullCount = 0;
  // The row's share when editing or inserting started, and its field value (Null when new).
  Currency EditSnapshot;
  Variant EditSnapshotValue = Null();
};

struct TDBSumListProducer::TState {
  TState(TDBSumListProducer& Producer, TComponent* Owner);

  // One dataset event taken over: this producer's handler and the one it replaced.
  struct THook {
    TDataSet* DataSet;
    TDataSetNotifyEvent (TDataSet::*Get)() const;
    void (TDataSet::*Set)(const TDataSetNotifyEvent&);
    TDataSetNotifyEvent Own;
    TDataSetNotifyEvent Saved;
  };
  // A deleted row's share, applied once the delete has succeeded.
  struct TPendingDelete {
    std::vector<long double> Shares;  // per item, in raw units
    std::vector<bool> NotNull;        // per item
    int BookmarkIndex = -1;
  };

  // Called by the collection when an item changed.
  void SumsUpdated();
  // Whether the producer works now (not while its owner loads or is designed).
  bool Works() const;
  int FindRecordIndex(const TBookmark& Bookmark);
  void ZeroSums();
  void HandleAfterCancel(TDataSet* DataSet);
  void HandleAfterClose(TDataSet* DataSet);
  void HandleAfterEdit(TDataSet* DataSet);
  void HandleAfterInsert(TDataSet* DataSet);
  void HandleAfterOpen(TDataSet* DataSet);
  void HandleAfterPost(TDataSet* DataSet);
  void HandleAfterScroll(TDataSet* DataSet);
  void HandleBeforeDelete(TDataSet* DataSet);
  void HandleAfterDelete(TDataSet* DataSet);
  void HandleMasterAfterScroll(TDataSet* DataSet);
  void Activate();
  void Deactivate(bool Zero);
  void DoSumListChanged();
  bool VirtualMode();
  TField* ItemField(const TDBSum* Sum) const;
  void TakeSnapshots(bool Inserting);
  void ApplyPost();
  void PlaceRow();
  void ScanRows();
  void ClearBookmarks();
  void HookEvent(THook& Hook);
  void UnhookEvent(THook& Hook);

  TDBSumListProducer& G;
  TComponent* FOwner;
  bool FEventsHooked = false;
  TDataSet* FDataSet = nullptr;
  TDataSet* FMasterDataSet = nullptr;
  bool FActive = true;
  bool FDesignTimeWork = false;
  bool FExternalRecalc = false;
  bool FVirtualRecords = false;
  std::unique_ptr<TDBSumCollection> FSumCollection;
  TNotifyEvent FOnRecalcAll;
  TNotifyEvent FOnAfterRecalcAll;
  TNotifyEvent FSumListChanged;
  std::vector<THook> FHooks;
  bool FFilteredWas = false;
  std::string FFilterWas;
  bool FScanning = false;
  int FLastIndex = -1;
  bool FPendingInsert = false;
  std::optional<TPendingDelete> FPendingDelete;
  std::vector<TBookmark> FBookmarks;
};
