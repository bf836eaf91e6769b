#pragma once
// The user's autostart entries, which the machine's Run key writes (see the registry in
// WinKernel.h).
#include "platform/desktop/WinTypes.h"

namespace win {

// Whether the user's autostart entry of the Run value `name` is in place and switched on:
// the file exists, is a desktop entry, and says neither Hidden=true nor
// X-GNOME-Autostart-enabled=false. The entry may have been changed or removed by hand, so
// this is what starts the program at login, whatever the Run value holds.
bool AutostartEntryEnabled(LPCSTR name);

}  // namespace win
