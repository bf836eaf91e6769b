/*
 * Keeps running sums, averages and counts of dataset fields for the TDBSum items in a collection
 * owned by a TDBSumListProducer. The producer installs its own handlers on the dataset's open,
 * close, edit, insert, post, cancel, delete and scroll events, and on a master dataset's
 * AfterScroll, and each handler also calls the handler it replaced. RecalculateAll zeroes every
 * item and rescans all rows. The edit and post handlers then adjust the totals using a snapshot of
 * the row taken when editing starts, and a delete uses shares captured before the row goes. Values
 * are Currency raw units, added in extended precision and rounded half to even. When
 * VirtualRecords is set on a dataset that is not sequenced, a bookmark list kept in dataset order
 * supplies record numbers and the record count.
 */
#include "gridcontrols/DBSumLst.h"

#include "gridcontrols/DBSumLstPrivate.h"

#include <algorithm>
#include <cmath>

#include "platform/data/DataSource.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"

// ---- Arithmetic on raw Currency units ------------------------------------------------
// Sums are computed in extended precision on the raw 1/10000 units and stored back
// rounded half to even, as the footers have always shown them.
namespace {

using Ext = long double;
// A count adds One raw unit per row, so a count of 3 is held as 3 * One and shows as 3.
constexpr std::int64_t One = Currency::Scale;  // a count of one

// std::nearbyint rounds in the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 becomes 2 and 3.5 becomes 4. The negated comparison also rejects NaN, because
// every comparison with NaN is false, so NaN raises the same error as a value outside the int64
// range.
Currency RoundRaw(Ext v) {
  const Ext r = std::nearbyint(v);
  if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L))
    throw EInvalidOp("Invalid floating point operation");
  return Currency::FromRaw(static_cast<std::int64_t>(r));
}

// The product is left unrounded in long double, so a caller can combine it with other raw values
// and round only once.
Ext RawOf(const TField* f) { return static_cast<Ext>(f->AsFloat()) * One; }

// A row's share: its value in raw units, rounded once from the exact product.
Currency RowShare(const TField* f) { return SumShareOf(f->AsFloat()); }
// Converting an int64 raw value to long double loses nothing, so differences of raw values built
// from it are exact before RoundRaw.
Ext Raw(Currency c) { return static_cast<Ext>(c.Raw()); }

// total += share, raising as Currency's sum does when it leaves the range; the scan adds
// a share per row and the sum almost never overflows.
void AddShare(Currency& total, Currency share) {
  // The builtin reports whether the int64 sum wrapped; only in that case is Currency's own
  // operator+= used, so that it raises.
  std::int64_t raw;
  if (__builtin_add_overflow(total.Raw(), share.Raw(), &raw)) total += share;
  else total = Currency::FromRaw(raw);
}

// Whether a sum is kept at all: a count, or an operation on a named field.
bool TakesPart(const TDBSum* sum) { return sum->GroupOperation() == goCount || !sum->FieldName().empty(); }

// With a zero count the result is zero instead of a division. For example, a numerator of 25000
// raw (2.50) over 2 rows gives 12500 (1.25), and 10001 raw over 2 gives 5000.5, which rounds to
// 5000.
Currency Average(Currency numerator, int count) {
  return count == 0 ? Currency() : RoundRaw(Raw(numerator) / count);
}

// Producers whose handlers sit on some dataset, to mend chains when one unhooks.
std::vector<TDBSumListProducer*>& HookedProducers() {
  // A single function-local list is shared by every producer, so UnhookEvent can find other
  // producers' hooks on the same dataset.
  static std::vector<TDBSumListProducer*> list;
  return list;
}

}  // namespace

Currency SumShareOf(double value) {
  // value * 10000 in double differs from the exact product by at most half a unit in its
  // last place, which cannot carry it across a half: the double rounds like the exact
  // product except when it lands on a half itself, where the product's lost low part
  // (recovered exactly by a fused multiply-add) decides. Beyond 2^52, and for NaN and
  // infinities, the wide path decides (its product is exact enough there too).
  const double p = value * static_cast<double>(One);
  // Written as a negated comparison so that NaN and infinities, which fail every comparison, also
  // take the wide path, where RoundRaw raises for them.
  if (!(std::fabs(p) < 0x1p52)) return RoundRaw(static_cast<Ext>(value) * One);
  // Adding and taking away 2^52 rounds to a whole number, half to even.
  const double big = p < 0 ? -0x1p52 : 0x1p52;
  // Once 2^52 with the product's sign is added, a double has no fraction bits left, so the sum is
  // rounded to a whole number half to even. Taking 2^52 away again gives that whole number
  // exactly.
  double r = (p + big) - big;
  const double d = p - r;
  // d is exactly plus or minus one half only when p was a tie. If the lost low part is zero the
  // tie is real and the half-to-even result stays; otherwise the rounding moves to the side that
  // the exact product lies on.
  if (d == 0.5 || d == -0.5) {
    const double lost = std::fma(value, static_cast<double>(One), -p);
    if (lost > 0) r = p + 0.5;
    else if (lost < 0) r = p - 0.5;
  }
  // Here |r| is at most 2^52, so the conversion to int64 is exact.
  return Currency::FromRaw(static_cast<std::int64_t>(r));
}

// ---- TDBSum ------------------------------------------------------------------------

TDBSum::TDBSum(TCollection* Collection) : TCollectionItem(Collection), P(std::make_unique<TState>()) {}

TDBSum::~TDBSum() = default;

void TDBSum::Publish(TClassBuilder<TDBSum>& b) {
  b.Property("FieldName", &TDBSum::FieldName, &TDBSum::SetFieldName);
  b.Property("GroupOperation", &TDBSum::GroupOperation, &TDBSum::SetGroupOperation);
}

// Changed reaches TDBSumCollection::Update and from there the owner's SumsUpdated, which
// recalculates. Returning early on an equal value avoids a full rescan.
void TDBSum::SetFieldName(const std::string& Value) {
  if (Value == FFieldName) return;
  FFieldName = Value;
  Changed(false);
}

void TDBSum::SetGroupOperation(TGroupOperation Value) {
  if (Value == FGroupOperation) return;
  FGroupOperation = Value;
  Changed(false);
}

// Each setter call can start its own recalculation through Changed. The snapshot and SumValue are
// then copied directly, so the copy ends up with the source's running values.
void TDBSum::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TDBSum*>(Source)) {
    SetGroupOperation(s->GroupOperation());
    SetFieldName(s->FieldName());
    P->EditSnapshot = s->P->EditSnapshot;
    SumValue = s->SumValue;
    return;
  }
  TCollectionItem::Assign(Source);
}

// ---- TDBSumCollection --------------------------------------------------------------

TDBSumCollection::TDBSumCollection(TDBSumListProducer* Owner)
    : TCollection(TDBSum::StaticClass()), FOwner(Owner) {}

TPersistent* TDBSumCollection::GetOwner() { return FOwner; }

// A collection without an owner still accepts edits but never triggers a recalculation.
void TDBSumCollection::Update(TCollectionItem*) {
  if (FOwner) FOwner->P->SumsUpdated();
}

// Field names are compared case-insensitively. The first item that matches both operation and
// field is returned, and nullptr when there is none.
TDBSum* TDBSumCollection::FindSum(TGroupOperation Operation, const std::string& FieldName) const {
  for (int i = 0; i < Count(); ++i) {
    TDBSum* sum = Items(i);
    if (sum->GroupOperation() == Operation && AnsiCompareText(sum->FieldName(), FieldName) == 0) return sum;
  }
  return nullptr;
}

// ---- The producer: properties and life cycle ----------------------------------------

TDBSumListProducer::TState::TState(TDBSumListProducer& Producer, TComponent* Owner)
    : G(Producer), FOwner(Owner), FSumCollection(std::make_unique<TDBSumCollection>(&Producer)) {}

TDBSumListProducer::TDBSumListProducer(TComponent* AOwner) : P(std::make_unique<TState>(*this, AOwner)) {}

// The call is qualified, so it binds to this class's own UnhookDataSetEvents. FActive is cleared
// first, so the handlers that are still installed do nothing active while the hooks are taken off.
TDBSumListProducer::~TDBSumListProducer() {
  // Deactivates without zeroing; never leaves a handler of a freed producer behind.
  P->FActive = false;
  TDBSumListProducer::UnhookDataSetEvents();
  P->FSumCollection.reset();
}

void TDBSumListProducer::Publish(TClassBuilder<TDBSumListProducer>& b) {
  b.Property("Active", &TDBSumListProducer::Active, &TDBSumListProducer::SetActive);
  b.Property("ExternalRecalc", &TDBSumListProducer::ExternalRecalc, &TDBSumListProducer::SetExternalRecalc);
  b.Property("OnRecalcAll", &TDBSumListProducer::OnRecalcAll, &TDBSumListProducer::SetOnRecalcAll);
  b.Property("OnAfterRecalcAll", &TDBSumListProducer::OnAfterRecalcAll,
             &TDBSumListProducer::SetOnAfterRecalcAll);
  b.Property("SumListChanged", &TDBSumListProducer::SumListChanged, &TDBSumListProducer::SetSumListChanged);
  b.Property("VirtualRecords", &TDBSumListProducer::VirtualRecords, &TDBSumListProducer::SetVirtualRecords);
}

TPersistent* TDBSumListProducer::GetOwner() { return P->FOwner; }
TComponent* TDBSumListProducer::Owner() const { return P->FOwner; }
TDataSet* TDBSumListProducer::DataSet() const { return P->FDataSet; }
bool TDBSumListProducer::Active() const { return P->FActive; }
bool TDBSumListProducer::DesignTimeWork() const { return P->FDesignTimeWork; }
void TDBSumListProducer::SetDesignTimeWork(bool Value) { P->FDesignTimeWork = Value; }
bool TDBSumListProducer::ExternalRecalc() const { return P->FExternalRecalc; }
bool TDBSumListProducer::VirtualRecords() const { return P->FVirtualRecords; }
TDBSumCollection* TDBSumListProducer::SumCollection() const { return P->FSumCollection.get(); }
// The items are copied into the producer's own collection; the producer never takes ownership of
// Value.
void TDBSumListProducer::SetSumCollection(TDBSumCollection* Value) { P->FSumCollection->Assign(Value); }
TNotifyEvent TDBSumListProducer::OnRecalcAll() const { return P->FOnRecalcAll; }
void TDBSumListProducer::SetOnRecalcAll(const TNotifyEvent& e) { P->FOnRecalcAll = e; }
TNotifyEvent TDBSumListProducer::OnAfterRecalcAll() const { return P->FOnAfterRecalcAll; }
void TDBSumListProducer::SetOnAfterRecalcAll(const TNotifyEvent& e) { P->FOnAfterRecalcAll = e; }
TNotifyEvent TDBSumListProducer::SumListChanged() const { return P->FSumListChanged; }
void TDBSumListProducer::SetSumListChanged(const TNotifyEvent& e) { P->FSumListChanged = e; }
bool TDBSumListProducer::EventsHooked() const { return P->FEventsHooked; }
void TDBSumListProducer::SetEventsHooked(bool Value) { P->FEventsHooked = Value; }

// Active is copied before DataSet. When both producers are active, SetDataSet therefore
// deactivates and reactivates around the swap, which hooks the new dataset.
void TDBSumListProducer::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TDBSumListProducer*>(Source)) {
    SetActive(s->Active());
    SetDataSet(s->DataSet());
    SetExternalRecalc(s->ExternalRecalc());
    P->FSumCollection->Assign(s->SumCollection());
    P->FSumListChanged = s->SumListChanged();
    SetVirtualRecords(s->VirtualRecords());
    P->FOnAfterRecalcAll = s->OnAfterRecalcAll();
    P->FOnRecalcAll = s->OnRecalcAll();
    return;
  }
  TPersistent::Assign(Source);
}

// A producer without an owner always works. With an owner it never works while loading, and at
// design time it works only when DesignTimeWork is set.
bool TDBSumListProducer::TState::Works() const {
  if (!FOwner) return true;
  const TComponentState state = FOwner->ComponentState();
  return !(state.Contains(csDesigning) && !FDesignTimeWork) && !state.Contains(csLoading);
}

// The flag is set even when Works is false, so that FinishLoading can hook and recalculate later.
void TDBSumListProducer::TState::Activate() {
  FActive = true;
  if (!Works()) return;
  G.HookDataSetEvents();
  G.RecalculateAll();
}

void TDBSumListProducer::TState::Deactivate(bool Zero) {
  FActive = false;
  if (!Works()) return;
  G.UnhookDataSetEvents();
  if (Zero) ZeroSums();
}

void TDBSumListProducer::SetActive(bool Value) {
  if (Value == P->FActive) return;
  if (Value) P->Activate();
  else P->Deactivate(true);
}

// Passing the current dataset while it is being destroyed only removes the handlers and drops the
// pointer; Active is left unchanged. When the producer does not work, the pointer is simply
// stored. Otherwise the producer is deactivated, which zeroes the sums, and is reactivated on the
// new dataset if it was active.
void TDBSumListProducer::SetDataSet(TDataSet* Value) {
  if (Value && Value == P->FDataSet && Value->ComponentState().Contains(csDestroying)) {
    UnhookDataSetEvents();
    P->FDataSet = nullptr;
    return;
  }
  if (Value == P->FDataSet) return;
  if (!P->Works()) {
    P->FDataSet = Value;
    return;
  }
  const bool wasActive = P->FActive;
  SetActive(false);
  P->FDataSet = Value;
  if (wasActive) SetActive(true);
}

// Activate hooks and recalculates only if Works holds at this point.
void TDBSumListProducer::FinishLoading() {
  if (P->FDataSet && P->FActive) P->Activate();
}

void TDBSumListProducer::SetExternalRecalc(bool Value) {
  if (Value == P->FExternalRecalc) return;
  P->FExternalRecalc = Value;
  RecalculateAll();
}

// Switching VirtualRecords on rescans, which builds the bookmark list. Switching it off leaves the
// existing list until the next scan or unhook.
void TDBSumListProducer::SetVirtualRecords(bool Value) {
  if (Value == P->FVirtualRecords) return;
  P->FVirtualRecords = Value;
  if (Value) RecalculateAll();
}

// Item changes made while the owner is loading or being destroyed do not recalculate.
void TDBSumListProducer::TState::SumsUpdated() {
  if (FOwner && (FOwner->ComponentState().Contains(csLoading) ||
                 FOwner->ComponentState().Contains(csDestroying)))
    return;
  G.RecalculateAll();
}

void TDBSumListProducer::TState::DoSumListChanged() { FSumListChanged(&G); }

// ---- Hooking the dataset's events ----------------------------------------------------

void TDBSumListProducer::TState::HookEvent(THook& Hook) {
  // The previous handler is saved before this producer's own handler is installed, so the own
  // handler can chain to it.
  Hook.Saved = (Hook.DataSet->*Hook.Get)();
  (Hook.DataSet->*Hook.Set)(Hook.Own);
}

// Restores the previous handler only while this producer's own handler is in place;
// a producer that hooked later and chains to this one is chained past it instead.
void TDBSumListProducer::TState::UnhookEvent(THook& Hook) {
  // For example, A hooks and then B hooks, so B's Saved is A's handler. If A unhooks first, the
  // dataset holds B's handler, so A rewrites B's Saved to A's own Saved, and B now chains straight
  // to the original handler.
  if ((Hook.DataSet->*Hook.Get)() == Hook.Own) {
    (Hook.DataSet->*Hook.Set)(Hook.Saved);
    return;
  }
  for (TDBSumListProducer* other : HookedProducers()) {
    if (other == &G) continue;
    for (THook& h : other->P->FHooks)
      if (h.DataSet == Hook.DataSet && h.Get == Hook.Get && h.Saved == Hook.Own) h.Saved = Hook.Saved;
  }
}

// The master dataset is looked up by RTTI from a MasterSource class property. Any failure, such as
// a source that is not a TDataSource, leaves it null and only the detail events are hooked.
void TDBSumListProducer::HookDataSetEvents() {
  if (!P->FDataSet || P->FEventsHooked) return;
  P->FMasterDataSet = nullptr;
  try {
    if (const TPropInfo* p = GetPropInfo(P->FDataSet, "MasterSource"); p && p->Kind == tkClass) {
      TObject* source = GetObjectProp(P->FDataSet, p);
      if (source) {
        auto* ds = dynamic_cast<TDataSource*>(source);
        if (!ds) throw EInvalidCast("Invalid class typecast");
        P->FMasterDataSet = ds->DataSet();
      }
    }
  } catch (const Exception&) {
    P->FMasterDataSet = nullptr;
  }
  using S = TState;
  using D = TDataSet;
  auto add = [this](TDataSet* ds, TDataSetNotifyEvent (D::*get)() const,
                    void (D::*set)(const TDataSetNotifyEvent&), void (S::*handler)(TDataSet*)) {
    // Saved starts empty and is filled by HookEvent when the hook is installed.
    P->FHooks.push_back(S::THook{ds, get, set, TDataSetNotifyEvent::Bind(P.get(), handler), {}});
  };
  add(P->FDataSet, &D::AfterEdit, &D::SetAfterEdit, &S::HandleAfterEdit);
  add(P->FDataSet, &D::AfterInsert, &D::SetAfterInsert, &S::HandleAfterInsert);
  add(P->FDataSet, &D::AfterOpen, &D::SetAfterOpen, &S::HandleAfterOpen);
  add(P->FDataSet, &D::AfterPost, &D::SetAfterPost, &S::HandleAfterPost);
  add(P->FDataSet, &D::AfterScroll, &D::SetAfterScroll, &S::HandleAfterScroll);
  add(P->FDataSet, &D::BeforeDelete, &D::SetBeforeDelete, &S::HandleBeforeDelete);
  add(P->FDataSet, &D::AfterDelete, &D::SetAfterDelete, &S::HandleAfterDelete);
  add(P->FDataSet, &D::AfterClose, &D::SetAfterClose, &S::HandleAfterClose);
  add(P->FDataSet, &D::AfterCancel, &D::SetAfterCancel, &S::HandleAfterCancel);
  if (P->FMasterDataSet) add(P->FMasterDataSet, &D::AfterScroll, &D::SetAfterScroll, &S::HandleMasterAfterScroll);
  // All hooks are collected first and then installed in the same order.
  for (TState::THook& h : P->FHooks) P->HookEvent(h);
  HookedProducers().push_back(this);
  P->FEventsHooked = true;
}

// This also runs when hooks remain without FEventsHooked being set. It drops any pending delete
// and frees the bookmarks, because a later hook always starts from a fresh scan.
void TDBSumListProducer::UnhookDataSetEvents() {
  if (!P->FEventsHooked && P->FHooks.empty()) return;
  for (TState::THook& h : P->FHooks) P->UnhookEvent(h);
  P->FHooks.clear();
  auto& list = HookedProducers();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  P->FMasterDataSet = nullptr;
  P->FEventsHooked = false;
  P->FPendingDelete.reset();
  P->ClearBookmarks();
}

// The previous handler of the event this handler stands for.
namespace {
// Only the first hook that matches the dataset and the event's getter is used, and an empty saved
// handler is skipped.
template <class H>
void CallPrevious(const std::vector<H>& hooks, TDataSet* ds, TDataSetNotifyEvent (TDataSet::*get)() const,
                  TDataSet* sender) {
  for (const H& h : hooks)
    if (h.DataSet == ds && h.Get == get) {
      if (h.Saved) h.Saved(sender);
      return;
    }
}
}  // namespace

// Expands only inside handlers, where FHooks, FDataSet and the handler's DataSet parameter are in
// scope.
#define VANTREL_PREVIOUS(Event) CallPrevious(FHooks, FDataSet, &TDataSet::Event, DataSet)

// ---- Handlers ---------------------------------------------------------------------

void TDBSumListProducer::TState::HandleAfterEdit(TDataSet* DataSet) {
  // Every handler except the scroll handlers drops a pending delete, so captured shares are
  // applied only when AfterDelete follows BeforeDelete without another event in between.
  FPendingDelete.reset();
  // Records the row's current values, so that ApplyPost can take them out before adding the posted
  // values.
  if (FActive) TakeSnapshots(false);
  VANTREL_PREVIOUS(AfterEdit);
}

void TDBSumListProducer::TState::HandleAfterInsert(TDataSet* DataSet) {
  FPendingDelete.reset();
  if (FActive) {
    // An inserted row contributes nothing yet, so its snapshots are zero or Null.
    TakeSnapshots(true);
    // The new row joins the bookmark list in dataset order once it is posted.
    if (!FDataSet->IsSequenced() && FVirtualRecords) FPendingInsert = true;
  }
  VANTREL_PREVIOUS(AfterInsert);
}

void TDBSumListProducer::TState::HandleAfterOpen(TDataSet* DataSet) {
  FPendingDelete.reset();
  if (FActive) G.RecalculateAll();
  VANTREL_PREVIOUS(AfterOpen);
}

void TDBSumListProducer::TState::HandleAfterPost(TDataSet* DataSet) {
  FPendingDelete.reset();
  if (FActive) {
    // The totals are adjusted first. Then a newly posted row gets its place in the bookmark list,
    // and listeners are told.
    ApplyPost();
    if (FPendingInsert && !FDataSet->IsSequenced() && FVirtualRecords) PlaceRow();
    FPendingInsert = false;
    DoSumListChanged();
  }
  VANTREL_PREVIOUS(AfterPost);
}

void TDBSumListProducer::TState::HandleAfterScroll(TDataSet* DataSet) {
  // The previous handler runs first here. A recalculation happens only when filtering was switched
  // on or off, or the filter text changed while filtering, compared with what the last
  // RecalculateAll recorded.
  VANTREL_PREVIOUS(AfterScroll);
  if (!FActive || FScanning || !FDataSet) return;
  const bool filtered = FDataSet->Filtered();
  if (filtered != FFilteredWas || (filtered && FDataSet->Filter() != FFilterWas)) G.RecalculateAll();
}

void TDBSumListProducer::TState::HandleMasterAfterScroll(TDataSet* DataSet) {
  CallPrevious(FHooks, FMasterDataSet, &TDataSet::AfterScroll, DataSet);
  // A master scroll changes which detail rows exist, so everything is recounted, except while this
  // producer's own scan is moving the cursor.
  if (FActive && !FScanning) G.RecalculateAll();
}

void TDBSumListProducer::TState::HandleAfterClose(TDataSet* DataSet) {
  FPendingDelete.reset();
  if (FActive) {
    // The bookmarks are cleared whether or not the producer is active, because the bookmarks of a
    // closed dataset are no longer valid.
    ZeroSums();
    DoSumListChanged();
    FScanning = false;
  }
  ClearBookmarks();
  VANTREL_PREVIOUS(AfterClose);
}

void TDBSumListProducer::TState::HandleAfterCancel(TDataSet* DataSet) {
  FPendingDelete.reset();
  VANTREL_PREVIOUS(AfterCancel);
  // Cleared after the previous handler, so a cancelled insert never reaches PlaceRow.
  FPendingInsert = false;
}

// The row's share is taken now but removed only once the delete has succeeded.
void TDBSumListProducer::TState::HandleBeforeDelete(TDataSet* DataSet) {
  // The shares are captured now because the row's values and bookmark are gone by AfterDelete. An
  // item without a field, such as a count of all rows, gets share 0 and counts as not null.
  FPendingDelete.reset();
  VANTREL_PREVIOUS(BeforeDelete);
  if (!FActive) return;
  const bool editing = FDataSet->State() == dsEdit;
  TPendingDelete pending;
  for (int i = 0; i < FSumCollection->Count(); ++i) {
    const TDBSum* sum = FSumCollection->Items(i);
    Ext share = 0;
    bool notNull = true;
    if (TakesPart(sum) && !sum->FieldName().empty()) {
      if (editing) {
        // The row counts with its values from before the edit.
        share = Raw(sum->P->EditSnapshot);
        // For a count, the snapshot is One or 0, so a nonzero snapshot means the field was not
        // null before the edit.
        notNull = sum->GroupOperation() == goCount ? sum->P->EditSnapshot.Raw() != 0
                                                   : !VarIsNull(sum->P->EditSnapshotValue);
      } else {
        const TField* f = ItemField(sum);
        notNull = !f->IsNull();
        if (notNull) share = RawOf(f);
      }
    }
    pending.Shares.push_back(share);
    pending.NotNull.push_back(notNull);
  }
  // FindRecordIndex returns -1 when the row is not listed, and AfterDelete then leaves the list
  // alone.
  if (!FDataSet->IsSequenced() && FVirtualRecords) pending.BookmarkIndex = FindRecordIndex(FDataSet->GetBookmark());
  FPendingDelete = std::move(pending);
}

void TDBSumListProducer::TState::HandleAfterDelete(TDataSet* DataSet) {
  if (FPendingDelete && FActive) {
    const TPendingDelete& p = *FPendingDelete;
    // Bounded by both counts in case items were added or removed between the two events.
    const int n = std::min<int>(FSumCollection->Count(), static_cast<int>(p.Shares.size()));
    for (int i = 0; i < n; ++i) {
      TDBSum* sum = FSumCollection->Items(i);
      if (!TakesPart(sum)) continue;
      switch (sum->GroupOperation()) {
        case goSum:
          // For example, a SumValue of 100000 raw (10.00) minus a share of 25000 (2.50) leaves
          // 75000 (7.50).
          sum->SumValue = RoundRaw(Raw(sum->SumValue) - p.Shares[i]);
          break;
        case goAvg:
          sum->P->AverageNumerator = RoundRaw(Raw(sum->P->AverageNumerator) - p.Shares[i]);
          if (p.NotNull[i]) --sum->P->NotNullCount;
          sum->SumValue = Average(sum->P->AverageNumerator, sum->P->NotNullCount);
          break;
        case goCount:
          // A count of all rows always drops by one; a count of a field drops only if the deleted
          // value was not null.
          if (sum->FieldName().empty() || p.NotNull[i]) sum->SumValue -= Currency::FromRaw(One);
          break;
      }
    }
    if (p.BookmarkIndex >= 0 && p.BookmarkIndex < static_cast<int>(FBookmarks.size())) {
      FDataSet->FreeBookmark(FBookmarks[static_cast<std::size_t>(p.BookmarkIndex)]);
      FBookmarks.erase(FBookmarks.begin() + p.BookmarkIndex);
    }
    FPendingDelete.reset();
    DoSumListChanged();
  }
  // Reset again, so that even an inactive producer never keeps shares past this event.
  FPendingDelete.reset();
  VANTREL_PREVIOUS(AfterDelete);
}

#undef VANTREL_PREVIOUS

// ---- Keeping the sums ---------------------------------------------------------------

TField* TDBSumListProducer::TState::ItemField(const TDBSum* Sum) const {
  return FDataSet->FieldByName(Sum->FieldName());
}

// Counts snapshot One or 0 according to nullness. Sums and averages snapshot the rounded share and
// the raw value, whose nullness ApplyPost uses to adjust NotNullCount.
void TDBSumListProducer::TState::TakeSnapshots(bool Inserting) {
  for (int i = 0; i < FSumCollection->Count(); ++i) {
    TDBSum* sum = FSumCollection->Items(i);
    if (!TakesPart(sum)) continue;
    if (Inserting) {
      sum->P->EditSnapshot = Currency();
      if (sum->GroupOperation() != goCount) sum->P->EditSnapshotValue = Null();
      continue;
    }
    if (sum->GroupOperation() == goCount) {
      const bool isNull = !sum->FieldName().empty() && ItemField(sum)->IsNull();
      sum->P->EditSnapshot = Currency::FromRaw(isNull ? 0 : One);
      continue;
    }
    const TField* f = ItemField(sum);
    sum->P->EditSnapshot = f->IsNull() ? Currency() : RowShare(f);
    sum->P->EditSnapshotValue = f->Value();
  }
}

// Each total becomes old total minus snapshot plus new value. For example, a sum of 10.00 with a
// snapshot of 2.50 and a posted value of 4.00 becomes 11.50, computed wide and rounded once. A
// null posted value only takes the snapshot out.
void TDBSumListProducer::TState::ApplyPost() {
  for (int i = 0; i < FSumCollection->Count(); ++i) {
    TDBSum* sum = FSumCollection->Items(i);
    if (!TakesPart(sum)) continue;
    switch (sum->GroupOperation()) {
      case goSum: {
        const TField* f = ItemField(sum);
        if (f->IsNull()) sum->SumValue = sum->SumValue - sum->P->EditSnapshot;
        else sum->SumValue = RoundRaw(RawOf(f) + (Raw(sum->SumValue) - Raw(sum->P->EditSnapshot)));
        break;
      }
      case goAvg: {
        const TField* f = ItemField(sum);
        if (f->IsNull()) {
          // NotNullCount changes only when a row's nullness changes: it goes down when a non-null
          // value becomes null, and up when a null value becomes non-null.
          if (!VarIsNull(sum->P->EditSnapshotValue)) --sum->P->NotNullCount;
          sum->P->AverageNumerator = sum->P->AverageNumerator - sum->P->EditSnapshot;
        } else {
          if (VarIsNull(sum->P->EditSnapshotValue)) ++sum->P->NotNullCount;
          sum->P->AverageNumerator =
              RoundRaw(RawOf(f) + (Raw(sum->P->AverageNumerator) - Raw(sum->P->EditSnapshot)));
        }
        sum->SumValue = Average(sum->P->AverageNumerator, sum->P->NotNullCount);
        break;
      }
      case goCount: {
        const bool isNull = !sum->FieldName().empty() && ItemField(sum)->IsNull();
        sum->SumValue = sum->SumValue - sum->P->EditSnapshot + Currency::FromRaw(isNull ? 0 : One);
        break;
      }
    }
  }
}

// Puts the posted row's bookmark into the list, keeping the dataset's order.
void TDBSumListProducer::TState::PlaceRow() {
  // A row without a bookmark is not listed. The search starts at the last found index, walks
  // forward past entries that sort before the row, or backward past entries after it, and inserts
  // there. For example, with [A, C, E], FLastIndex 0 and row D, it walks to index 2 (E) and
  // inserts there, giving [A, C, D, E].
  const TBookmark row = FDataSet->GetBookmark();
  if (row.empty()) return;
  const int count = static_cast<int>(FBookmarks.size());
  int i = (FLastIndex < 0 || FLastIndex >= count) ? 0 : FLastIndex;
  const auto cmp = [&](int at) { return FDataSet->CompareBookmarks(FBookmarks[static_cast<std::size_t>(at)], row); };
  const int c = count == 0 ? 0 : cmp(i);
  if (c < 0) {
    while (i < count && cmp(i) < 0) ++i;
  } else if (c > 0) {
    while (i >= 0 && cmp(i) > 0) --i;
    if (i >= 0 && cmp(i) == 0) return;  // already listed
    ++i;
  } else if (count > 0) {
    return;  // already listed
  }
  // Catches the forward walk stopping on an entry equal to the row, which means the row is already
  // listed.
  if (i < count && cmp(i) == 0) return;
  FBookmarks.insert(FBookmarks.begin() + i, row);
}

// Every item is reset, including items that take no part, and listeners are told once.
void TDBSumListProducer::TState::ZeroSums() {
  FPendingDelete.reset();
  for (int i = 0; i < FSumCollection->Count(); ++i) {
    TDBSum* sum = FSumCollection->Items(i);
    sum->SumValue = Currency();
    sum->P->EditSnapshot = Currency();
    sum->P->AverageNumerator = Currency();
    sum->P->NotNullCount = 0;
  }
  DoSumListChanged();
}

// The bookmarks are freed through the dataset only while one is set; the list is emptied either
// way.
void TDBSumListProducer::TState::ClearBookmarks() {
  if (FDataSet)
    for (const TBookmark& b : FBookmarks) FDataSet->FreeBookmark(b);
  FBookmarks.clear();
}

// The recalculation does nothing unless the producer works, is active, and has an open, hooked
// dataset. The scope guard records the filter state, ends scanning and notifies listeners even if
// a handler or the scan throws. With ExternalRecalc set, only OnRecalcAll runs, and filling the
// sums is left to it.
void TDBSumListProducer::RecalculateAll() {
  if (!P->Works() || !P->FActive || !P->FDataSet || !P->FDataSet->Active() || !P->FEventsHooked) return;
  P->ZeroSums();
  P->FLastIndex = -1;
  auto finish = AtScopeExit([this] {
    P->FFilteredWas = P->FDataSet->Filtered();
    P->FFilterWas = P->FDataSet->Filter();
    P->FScanning = false;
    P->DoSumListChanged();
  });
  P->FOnRecalcAll(this);
  if (!P->FExternalRecalc) {
    bool scan = !P->FDataSet->IsSequenced() && P->FVirtualRecords;
    // Rows are scanned when a bookmark list is needed or when any item takes part.
    for (int i = 0; i < P->FSumCollection->Count() && !scan; ++i) scan = TakesPart(P->FSumCollection->Items(i));
    if (scan) P->ScanRows();
    P->FOnAfterRecalcAll(this);
  }
}

// Controls are disabled while the cursor walks every row, and are enabled again on any exit. The
// cursor is left on the first row afterwards.
void TDBSumListProducer::TState::ScanRows() {
  FDataSet->DisableControls();
  auto guard = AtScopeExit([&] { FDataSet->EnableControls(); });
  ClearBookmarks();
  FScanning = true;
  const bool listRows = !FDataSet->IsSequenced() && FVirtualRecords;
  const int n = FSumCollection->Count();
  std::vector<TDBSum*> sums;
  for (int i = 0; i < n; ++i)
    if (TakesPart(FSumCollection->Items(i))) sums.push_back(FSumCollection->Items(i));
  // Looked up once on the first row and reused for all rows. An item without a field gets nullptr
  // here.
  std::vector<const TField*> fields;  // found on the first row
  FDataSet->First();
  while (!FDataSet->Eof()) {
    if (fields.empty() && !sums.empty())
      for (const TDBSum* s : sums) fields.push_back(s->FieldName().empty() ? nullptr : ItemField(s));
    for (std::size_t k = 0; k < sums.size(); ++k) {
      TDBSum* sum = sums[k];
      const TField* f = fields[k];
      // The value is looked up once for its nullness and its share.
      const Variant* v = f ? &f->RawValue() : nullptr;
      // A missing field counts as not null only for a count, so a count of all rows adds One for
      // every row. Empty variants count as null.
      const bool isNull = v ? v->IsNull() || v->IsEmpty() : sum->GroupOperation() != goCount;
      // A double value is rounded directly. Other types go through the field's AsFloat.
      const auto share = [&] { return v->Type() == varDouble ? SumShareOf(v->AsDouble()) : RowShare(f); };
      switch (sum->GroupOperation()) {
        case goSum:
          if (!isNull) AddShare(sum->SumValue, share());
          break;
        case goAvg:
          if (!isNull) {
            ++sum->P->NotNullCount;
            AddShare(sum->P->AverageNumerator, share());
          }
          break;
        case goCount:
          if (!isNull) AddShare(sum->SumValue, Currency::FromRaw(One));
          break;
      }
    }
    if (listRows) FBookmarks.push_back(FDataSet->GetBookmark());
    FDataSet->Next();
  }
  FDataSet->First();
  // Averages are divided only once all rows are added, from the exact count of non-null values.
  for (TDBSum* sum : sums)
    if (sum->GroupOperation() == goAvg) sum->SumValue = Average(sum->P->AverageNumerator, sum->P->NotNullCount);
}

// ---- Virtual records ----------------------------------------------------------------

bool TDBSumListProducer::TState::VirtualMode() {
  return FDataSet && !FDataSet->IsSequenced() && FVirtualRecords && FActive;
}

// In virtual mode the cursor is treated as sequenced once a bookmark list exists, or when the
// dataset is empty (Bof and Eof together).
bool TDBSumListProducer::CursorIsSequenced() {
  if (!P->FDataSet) return false;
  if (P->FDataSet->IsSequenced()) return true;
  return P->FVirtualRecords && P->FActive && (!P->FBookmarks.empty() || (P->FDataSet->Bof() && P->FDataSet->Eof()));
}

int TDBSumListProducer::VirtualRecordCount() {
  if (P->VirtualMode()) return static_cast<int>(P->FBookmarks.size());
  return P->FDataSet ? P->FDataSet->RecordCount() : 0;
}

int TDBSumListProducer::VirtualRecNo() {
  // Record numbers are 1-based, so a row missing from the list gives 0.
  if (P->VirtualMode()) return P->FindRecordIndex(P->FDataSet->GetBookmark()) + 1;
  return P->FDataSet->RecNo();
}

void TDBSumListProducer::SetVirtualRecNo(int Value) {
  if (!P->VirtualMode()) {
    P->FDataSet->SetRecNo(Value);
    return;
  }
  // Value is 1-based; the error reports the zero-based index, so a Value of 0 reports -1.
  if (Value < 1 || Value > static_cast<int>(P->FBookmarks.size()))
    throw EListError(Format("List index out of bounds (%d)", Value - 1));
  P->FDataSet->GotoBookmark(P->FBookmarks[static_cast<std::size_t>(Value - 1)]);
}

// Searches from where the last search ended; the list is in dataset order.
int TDBSumListProducer::TState::FindRecordIndex(const TBookmark& Bookmark) {
  // For example, with [A, C, E] and FLastIndex 2, looking for C steps backward and finds it at 1.
  // Looking for B from 2 passes C, stops at A because A sorts before B, returns -1 and resets
  // FLastIndex, so the next search starts from 0.
  if (FLastIndex == -1) FLastIndex = 0;
  const int count = static_cast<int>(FBookmarks.size());
  if (count == 0) return -1;
  if (FLastIndex < 0 || FLastIndex >= count) FLastIndex = 0;
  const auto cmp = [&](int at) { return FDataSet->CompareBookmarks(FBookmarks[static_cast<std::size_t>(at)], Bookmark); };
  int c = cmp(FLastIndex);
  if (c == 0) return FLastIndex;
  const int step = c > 0 ? -1 : 1;
  for (int i = FLastIndex + step; i >= 0 && i < count; i += step) {
    c = cmp(i);
    if (c == 0) {
      FLastIndex = i;
      return i;
    }
    if ((step < 0 && c < 0) || (step > 0 && c > 0)) break;  // passed where it would be
  }
  FLastIndex = -1;
  return -1;
}
