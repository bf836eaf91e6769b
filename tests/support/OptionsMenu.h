#pragma once
// The data grid's options menu, reached the way a form reaches it: the component
// "OptionsMenu" the grid owns.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls/Menus.h"

inline TPopupMenu* OptionsMenuOf(TComponent* Grid) {
  return dynamic_cast<TPopupMenu*>(Grid->FindComponent("OptionsMenu"));
}

// The options menu's item with Caption (a test failure when there is none).
inline TMenuItem* OptionsMenuItem(TComponent* Grid, const std::string& Caption) {
  TPopupMenu* Menu = OptionsMenuOf(Grid);
  TMenuItem* Found = Menu ? Menu->Items()->Find(Caption) : nullptr;
  EXPECT_NE(Found, nullptr) << Caption;
  return Found;
}
