// The host's major version, probed once at start-up. It fixes the key-naming scheme for the life of
// the process: hosts from version 24 on name keystrokes, older ones pass legacy key codes.
#pragma once

#include <cstdint>

extern std::uint32_t hostVersion; // 8 to 100, or 0 when the host's version text gives no such number
extern int keystrokeNames;        // 1 exactly when hostVersion is 24 or more

// The host's major version from its version text: 0 unless the text reads as a number from 8 to 100.
std::uint32_t HostVersionFromText(const wchar_t* text);
void ProbeHostVersion();
