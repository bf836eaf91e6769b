#pragma once
// Running sums, averages and record counts of a dataset's fields for the grid footers.
// The producer takes over the dataset's event handlers (chaining the previous ones),
// computes every aggregate once by scanning the dataset and afterwards keeps them up to
// date from the editing events alone. It also serves record numbers from a list of
// bookmarks for datasets whose cursor has no dependable record numbers.
#include <memory>
#include <string>

#include "platform/data/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Currency.h"

enum TGroupOperation { goSum, goAvg, goCount };
VANTREL_ENUM(TGroupOperation, "goSum", "goAvg", "goCount")

class TDBSumListProducer;

// A value's share of a sum in raw Currency units: value * 10000 rounded half to even from
// the exact product. EInvalidOp when it does not fit.
Currency SumShareOf(double value);

// One aggregate. Amounts are Currency: a count of n is held as n (raw n * 10000).
class TDBSum : public TCollectionItem {
  VANTREL_CLASS(TDBSum, TCollectionItem)
public:
  explicit TDBSum(TCollection* Collection);
  ~TDBSum() override;
  static void Publish(TClassBuilder<TDBSum>& b);
  // When another sum's settings and result are copied into this one.
  void Assign(TPersistent* Source) override;

  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value);
  TGroupOperation GroupOperation() const { return FGroupOperation; }
  void SetGroupOperation(TGroupOperation Value);

  // The result: the sum, the average or the count.
  Currency SumValue;

private:
  friend class TDBSumListProducer;
  struct TState;
  std::unique_ptr<TState> P;
  std::string FFieldName;
  TGroupOperation FGroupOperation = goSum;
};

class TDBSumCollection : public TCollection {
  VANTREL_CLASS(TDBSumCollection, TCollection)
public:
  explicit TDBSumCollection(TDBSumListProducer* Owner);
  // When streaming or a designer asks whose sums these are.
  TPersistent* GetOwner() override;
  TDBSum* Items(int Index) const { return static_cast<TDBSum*>(TCollection::Items(Index)); }
  TDBSum* Add() { return static_cast<TDBSum*>(TCollection::Add()); }
  // The first item with this operation and field name (ignoring case), else nullptr.
  TDBSum* FindSum(TGroupOperation Operation, const std::string& FieldName) const;

protected:
  // When an item changed: the producer computes every aggregate anew.
  void Update(TCollectionItem* Item) override;

private:
  TDBSumListProducer* FOwner;
};

class TDBSumListProducer : public TPersistent {
  VANTREL_CLASS(TDBSumListProducer, TPersistent)
public:
  explicit TDBSumListProducer(TComponent* AOwner);
  ~TDBSumListProducer() override;
  static void Publish(TClassBuilder<TDBSumListProducer>& b);
  // When another producer's settings, sums and handlers are copied into this one.
  void Assign(TPersistent* Source) override;
  // When streaming or a designer asks whose sum list this is.
  TPersistent* GetOwner() override;

  TComponent* Owner() const;
  TDataSet* DataSet() const;
  void SetDataSet(TDataSet* Value);
  bool Active() const;
  void SetActive(bool Value);
  bool DesignTimeWork() const;
  void SetDesignTimeWork(bool Value);
  bool ExternalRecalc() const;
  void SetExternalRecalc(bool Value);
  bool VirtualRecords() const;
  void SetVirtualRecords(bool Value);
  TDBSumCollection* SumCollection() const;
  void SetSumCollection(TDBSumCollection* Value);

  TNotifyEvent OnRecalcAll() const;
  void SetOnRecalcAll(const TNotifyEvent& e);
  TNotifyEvent OnAfterRecalcAll() const;
  void SetOnAfterRecalcAll(const TNotifyEvent& e);
  TNotifyEvent SumListChanged() const;
  void SetSumListChanged(const TNotifyEvent& e);

  // Called by the owner at the end of its loading.
  void FinishLoading();

  // Record numbers that stay dependable when the cursor's are not (virtual records):
  // the current record's number, a move to a number, and the number of records.
  int VirtualRecNo();
  void SetVirtualRecNo(int Value);
  int VirtualRecordCount();
  // Whether record numbers can be had: the cursor's own, or those of the producer's list
  // of rows.
  bool CursorIsSequenced();
  // Computes every aggregate anew by scanning the dataset.
  void RecalculateAll();

protected:
  // Run when the producer starts or stops working on its dataset: take over the
  // dataset's event handlers (chaining the previous ones), or give them back.
  virtual void HookDataSetEvents();
  virtual void UnhookDataSetEvents();
  // The dataset's handlers are taken over (a descendant that hooks nothing itself says so).
  bool EventsHooked() const;
  void SetEventsHooked(bool Value);

private:
  friend class TDBSumCollection;
  struct TState;
  std::unique_ptr<TState> P;
};
