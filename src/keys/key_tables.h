// The constant tables behind hotkey codes and their names. A hotkey code is the host's key code (low 17
// bits) plus our modifier bits: 0x20000 for Ctrl-Shift, 0x40000 for Ctrl-Alt, 0x60000 for Ctrl-Alt-Shift.
// Hosts before version 24 pass legacy key codes; later ones name each keystroke, so each naming scheme
// has its own key table and aliases. Row order is the order of the hotkey list and of every search.
// Free of <windows.h>.
#pragma once

#include <cstdint>

inline constexpr int LegacyKeyCount = 74;
inline constexpr int LegacyColumnCount = 6;
inline constexpr int KeystrokeKeyCount = 72;
inline constexpr int KeystrokeColumnCount = 7;
inline constexpr int LegacyAliasCount = 17;
inline constexpr int KeystrokeAliasCount = 25;
inline constexpr int ModifierPrefixCount = 7;

// Name fields are fixed-width, terminator included: the tables are plain data with no pointers to fix up.
inline constexpr int LegacyNameSize = 8;
inline constexpr int KeystrokeNameSize = 10;
inline constexpr int AliasSize = 16;

// Each code is positive (a keystroke), HotkeyInvalid or HotkeyNotAllowed; one code per modifier column.
struct LegacyKeyRow {
    wchar_t name[LegacyNameSize];
    std::int32_t codes[LegacyColumnCount];
};
struct KeystrokeKeyRow {
    wchar_t name[KeystrokeNameSize];
    std::int32_t codes[KeystrokeColumnCount];
};
// Another name a user may type for a key of the same scheme.
struct LegacyKeyAlias {
    wchar_t alias[AliasSize];
    wchar_t key[LegacyNameSize];
};
struct KeystrokeKeyAlias {
    wchar_t alias[AliasSize];
    wchar_t key[KeystrokeNameSize];
};

extern const LegacyKeyRow LegacyKeyTable[LegacyKeyCount];
extern const KeystrokeKeyRow KeystrokeKeyTable[KeystrokeKeyCount];
extern const LegacyKeyAlias LegacyKeyAliases[LegacyAliasCount];
extern const KeystrokeKeyAlias KeystrokeKeyAliases[KeystrokeAliasCount];

// The text before a key name in each column: "", "Shift-", "Ctrl-", "Alt-", "Ctrl-Shift-", "Ctrl-Alt-",
// "Ctrl-Alt-Shift-". Shared by both schemes; the legacy one has no last column.
extern const wchar_t* const ModifierPrefixes[ModifierPrefixCount];

// Modifier sets as parsed (Shift 1, Ctrl 2, Alt 4) to table columns; NoColumn where the scheme has none.
inline constexpr int ModifierShift = 1;
inline constexpr int ModifierCtrl = 2;
inline constexpr int ModifierAlt = 4;
inline constexpr int NoColumn = -1;
extern const int LegacyColumnOfModifiers[8];
extern const int KeystrokeColumnOfModifiers[8];
