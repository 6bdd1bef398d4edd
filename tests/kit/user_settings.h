// The user's own settings as the kit's runner finds them: the maker's key, per user and machine-wide, and the
// user's console start-up key (which terminal a new console goes to), with every subkey and value, written
// out as text lines. The runner reads them before the first program and after the last; a run that changed a
// single byte of them has failed, whatever the programs said.
#pragma once

#include <string>
#include <vector>

// One line per key and per value, in the registry's own order, such as
//   HKCU\Software\DEVodevur\Vantle: Hotkey = REG_DWORD 54 00 03 00
// and one line "... (no key)" for a key that is not there.
std::vector<std::string> UserSettingsSnapshot();

// The lines of one snapshot that the other lacks, each marked "before: " or "after: ".
std::vector<std::string> SnapshotDifferences(const std::vector<std::string>& before,
                                             const std::vector<std::string>& after);
