// The two-level layout lock, the deferred layout and the reaction to a new window size.
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>

void TCustomDBGridGx::LockUpdates() { ++P->FUpdateLockCount; }

void TCustomDBGridGx::UnlockUpdates() {
  if (P->FUpdateLockCount == 0) return;
  --P->FUpdateLockCount;
  // A deferred layout that found a lock held is done once the last lock goes.
  if (P->FUpdateLockCount == 0 && P->FLayoutLockCount == 0 && P->FLayoutPending &&
      !ComponentState().Contains(csDestroying)) {
    P->FLayoutPending = false;
    RequestLayout();
  }
}

void TCustomDBGridGx::TState::LockLayout() {
  G.LockUpdates();
  if (FLayoutLockCount == 0) FColumns->BeginUpdate();
  ++FLayoutLockCount;
}

bool TCustomDBGridGx::TState::TryLockLayout() {
  if (FUpdateLockCount != 0 || FLayoutLockCount != 0) return false;
  LockLayout();
  return true;
}

void TCustomDBGridGx::TState::UnlockLayout() {
  if (FLayoutLockCount == 0) return;
  auto release = AtScopeExit([this] { ReleaseLayoutLock(); });
  if (FLayoutLockCount == 1) G.RebuildLayout();
}

void TCustomDBGridGx::TState::ReleaseLayoutLock() {
  if (FLayoutLockCount == 0) return;
  if (FLayoutLockCount == 1) FColumns->EndUpdate();
  --FLayoutLockCount;
  G.UnlockUpdates();
}

void TCustomDBGridGx::RequestLayout() {
  if (P->TryLockLayout()) P->UnlockLayout();
}

void TCustomDBGridGx::TState::PostDeferredLayout() {
  if (!G.HandleAllocated()) return;
  win::MSG Msg;
  // A filtered peek also sees a pending WM_QUIT; that is no layout already queued.
  if (!win::PeekMessage(&Msg, G.Handle(), WM_DEFERREDLAYOUT_GX, WM_DEFERREDLAYOUT_GX, win::PM_NOREMOVE) ||
      Msg.message == win::WM_QUIT)
    win::PostMessage(G.Handle(), WM_DEFERREDLAYOUT_GX, 0, 0);
}

void TCustomDBGridGx::TState::UnlockLayoutDeferred() {
  PostDeferredLayout();
  ReleaseLayoutLock();
}

void TCustomDBGridGx::TState::DeferredLayoutMessage(TMessage&) {
  if (TryLockLayout()) UnlockLayout();
  // A lock is held, perhaps across a message loop (a modal box, a menu): posting again
  // would keep that loop busy. The outermost unlock rebuilds instead.
  else FLayoutPending = true;
}

void TCustomDBGridGx::TState::ClientSizeChanged() {
  if (FUpdateLockCount == 0) {
    if (!FAutoFitColWidths || G.ComponentState().Contains(csDesigning)) {
      G.RecountRows();
      G.UpdateVertScrollBar();
      if (FFilterEditing) UpdateFilterEditor(false);
    } else {
      G.RequestLayout();
      G.InvalidateCellEditor();
    }
  }
  UpdateHorzScrollBar();
}
