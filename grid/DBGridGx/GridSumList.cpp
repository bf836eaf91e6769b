// The grid's sum list: inactive until the grid switches it on; while the grid is being
// designed it never takes over the dataset's event handlers.
#include "grid/DBGridGx/GridSumList.h"

// Starts with design-time work switched on and Active off, matching the published default of false
// for Active.
TDBGridGxSumList::TDBGridGxSumList(TComponent* AOwner) : TDBSumListProducer(AOwner) {
  SetDesignTimeWork(true);
  SetActive(false);
}

void TDBGridGxSumList::Publish(TClassBuilder<TDBGridGxSumList>& b) {
  using T = TDBGridGxSumList;
  b.Property("Active", &T::Active, &T::SetActive).Default(false);
  b.Property("ExternalRecalc", &T::ExternalRecalc, &T::SetExternalRecalc).Default(false);
  b.Property("VirtualRecords", &T::VirtualRecords, &T::SetVirtualRecords).Default(false);
}

// A source that is any TDBSumListProducer has its settings copied through the setters; any other
// source falls back to the base Assign.
void TDBGridGxSumList::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TDBSumListProducer*>(Source);
  if (!other) {
    TDBSumListProducer::Assign(Source);
    return;
  }
  SetExternalRecalc(other->ExternalRecalc());
  SetSumCollection(other->SumCollection());
  SetVirtualRecords(other->VirtualRecords());
  // Active is set last, after the sum collection and flags are already in place.
  SetActive(other->Active());
}

// False when there is no owner; otherwise true only while the owner is in design state.
bool TDBGridGxSumList::OwnerDesigning() const {
  return Owner() && Owner()->ComponentState().Contains(csDesigning);
}

void TDBGridGxSumList::HookDataSetEvents() {
  // While designing, only the hooked flag is set and the dataset's handlers stay untouched;
  // UnhookDataSetEvents mirrors this, so the flag stays balanced.
  if (OwnerDesigning()) {
    SetEventsHooked(true);
    return;
  }
  TDBSumListProducer::HookDataSetEvents();
}

void TDBGridGxSumList::UnhookDataSetEvents() {
  if (OwnerDesigning()) {
    SetEventsHooked(false);
    return;
  }
  TDBSumListProducer::UnhookDataSetEvents();
}
