/*
 * Writes the Vantrel value under the machine-wide Run key, or empties it; the on state is read
 * from the platform's autostart entry instead.
 */
#include "app/AutoRun.h"

#include "platform/controls/Registry.h"
#include "platform/desktop/Autostart.h"

namespace {
const char* const RunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const ValueName = "Vantrel";
}  // namespace

void WriteAutoRun(bool On, const std::string& ExePath) {
  TRegistry reg;
  reg.SetRootKey(win::HKEY_LOCAL_MACHINE);
  // OpenKey with true creates the key if it is missing; if it cannot be opened, nothing is
  // written.
  if (!reg.OpenKey(RunKey, true)) return;
  reg.WriteString(ValueName, On ? ExePath : std::string());
  reg.CloseKey();
}

bool AutoRunIsOn() { return win::AutostartEntryEnabled(ValueName); }
