// Hotkey codes to and from names, in the scheme keystrokeNames selects. Free of <windows.h>.
#pragma once

#include <cstdint>

inline constexpr std::int32_t HotkeyInvalid = -1;    // this key with these modifiers cannot be a hotkey
inline constexpr std::int32_t HotkeyNotAllowed = -2; // it types an ordinary character

// A positive code, HotkeyInvalid, HotkeyNotAllowed, or 0 when the text names no combination.
std::int32_t ParseHotkey(const wchar_t* text);
// Writes the name of PluginSettings.hotkey into buffer (1024 units): 0, or -1 with "(unknown)".
int FormatHotkey(wchar_t* buffer);
// Writes every combination the scheme accepts, one key per line, to standard output. Returns 0.
int ListHotkeys();
