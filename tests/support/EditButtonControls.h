#pragma once
// The edit buttons an edit shows, as its child controls: each button control with the
// separator made after it.
#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "platform/controls/ExtCtrls.h"

// The button controls on Edit with their separators, in the order the edit made them:
// the main button's first, then one per item of its EditButtons.
inline TEditButtonControlList ButtonControlsOf(TWinControl* Edit) {
  TEditButtonControlList List;
  for (int I = 0; I < Edit->ControlCount(); ++I) {
    if (auto* Button = dynamic_cast<TEditButtonControlGx*>(Edit->Controls(I))) List.push_back({nullptr, Button});
    else if (auto* Line = dynamic_cast<TShape*>(Edit->Controls(I)); Line && !List.empty()) List.back().ButtonLine = Line;
  }
  return List;
}

// The control of an edit's main button.
inline TEditButtonControlGx* MainButtonOf(TWinControl* Edit) { return ButtonControlsOf(Edit).at(0).EditButtonControl; }
