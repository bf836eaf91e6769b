#pragma once
// The auto-start switch: the value "Vantrel" under the machine's Run key holds the
// executable's path when on, and is emptied (not deleted) when off. The platform keeps the
// user's autostart entry in step with the value.
#include <string>

// Writes ExePath (On) or the empty text (off). A key that cannot be opened or created
// is passed over silently; a failed write raises ERegistryException
// "Failed to set data for 'Vantrel'".
void WriteAutoRun(bool On, const std::string& ExePath);
// Whether the program starts at login: its autostart entry is in place and switched on
// (what the auto-start box shows). The entry, not the value, decides, since the user may
// have removed or changed it by hand.
bool AutoRunIsOn();
