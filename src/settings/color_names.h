// The hatch colour as the user writes it: a W3C colour name, #RRGGBB or #RGB; and back to a name for the
// options display. Free of <windows.h>.
#pragma once

#include <cstdint>

struct ColorName {
    wchar_t name[22];  // as displayed; the longest has 20 units
    std::uint32_t rgb; // 0xRRGGBB
};

inline constexpr int ColorNameCount = 140;
extern const ColorName ColorNameTable[ColorNameCount];

// The colour 0 to 0xFFFFFF, or -1 when the text (or its absence) is no colour.
std::int32_t ParseColorName(const wchar_t* text);
// The name of the first entry with this colour, or null when no entry has it.
const wchar_t* FindColorName(std::uint32_t rgb);
