#pragma once
// Acting on a modal dialog once it is up, from the message loop's idle time, as a user would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/desktop/Headless.h"
#include "platform/desktop/Windows.h"

namespace modal_dialog {

// Runs Act on the first modal form that comes up (once).
inline void WhenShown(std::function<void(TCustomForm*)> Act) {
  win::headless::SetIdleHandler([Act, done = false]() mutable {
    if (!done)
      if (TCustomForm* f = Screen->ActiveCustomForm(); f && f->FormState().Contains(fsModal)) {
        done = true;
        Act(f);
      }
    win::PostMessage(Application->Handle(), win::WM_NULL, 0, 0);
  });
}

// Acts on each modal form as it comes up and waits for an answer, in turn: a form that
// stays open after an act (a refused OK) gets the next one.
inline void WhenEachShown(std::vector<std::function<void(TCustomForm*)>> Acts) {
  // The handler may be copied between calls: its place in Acts is shared.
  auto Next = std::make_shared<std::size_t>(0);
  win::headless::SetIdleHandler([Acts, Next]() {
    TCustomForm* F = Screen->ActiveCustomForm();
    if (F && F->FormState().Contains(fsModal) && F->ModalResult() == 0 && *Next < Acts.size()) Acts[(*Next)++](F);
    win::PostMessage(Application->Handle(), win::WM_NULL, 0, 0);
  });
}

// A named component of the dialog, as its class.
template <class T>
T* Find(TCustomForm* F, const char* Name) {
  auto* c = dynamic_cast<T*>(F->FindComponent(Name));
  EXPECT_NE(c, nullptr) << Name;
  return c;
}

}  // namespace modal_dialog
