// Character classes for the text parsers. Units up to U+00FF are decided here; for units above it only
// the platform's classification knows, so that one call sits behind ClassifyWideUnit (char_class_win.cpp
// on Windows; a native build supplies its own). Free of <windows.h>.
#pragma once

inline constexpr int WideUnitSpace = 1;  // the platform marks the unit as space
inline constexpr int WideUnitLetter = 2; // the platform marks the unit as alphabetic

// The classes of a unit above U+00FF, as a combination of the two bits above.
int ClassifyWideUnit(wchar_t unit);

// Tab to carriage return, space, no-break space, and what the platform calls space above U+00FF.
inline bool IsSpaceUnit(wchar_t c) {
    if (c > 0xFF) return (ClassifyWideUnit(c) & WideUnitSpace) != 0;
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0;
}

// A to Z, a to z, the Latin-1 letters (not the multiplication and division signs), and what the
// platform calls alphabetic above U+00FF.
inline bool IsLetterUnit(wchar_t c) {
    if (c > 0xFF) return (ClassifyWideUnit(c) & WideUnitLetter) != 0;
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
