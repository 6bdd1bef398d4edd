#include "settings/color_names.h"

#include "args/char_class.h"

namespace {

constexpr int CompactNameMax = 20; // the longest table name; longer text is cut to it

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

wchar_t UpperCase(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// #RRGGBB, or #RGB with each digit doubled; -1 when the text is neither.
std::int32_t ParseHexForm(const wchar_t* text) {
    std::uint32_t value = 0;
    int digits = 0;
    const wchar_t* at = text + 1;
    for (int d; (d = HexDigit(*at)) >= 0; ++at) {
        if (digits < 6) value = value * 16 + d;
        ++digits;
    }
    if (*at != 0) return -1;
    if (digits == 6) return static_cast<std::int32_t>(value);
    if (digits == 3) {
        const std::uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
        return static_cast<std::int32_t>((r * 17) << 16 | (g * 17) << 8 | b * 17);
    }
    return -1;
}

// "grey" is accepted wherever a table name has "gray"; the neighbours are read from the text as typed,
// so "G-R-E-Y" stays unknown.
bool IsEOfGrey(const wchar_t* text, int i) {
    return i >= 2 && UpperCase(text[i]) == L'E' && UpperCase(text[i - 2]) == L'G' &&
           UpperCase(text[i - 1]) == L'R' && UpperCase(text[i + 1]) == L'Y';
}

bool SameLetters(const wchar_t* compact, const wchar_t* name) {
    for (; *compact && *name; ++compact, ++name)
        if (UpperCase(*compact) != UpperCase(*name)) return false;
    return *compact == *name;
}

} // namespace

std::int32_t ParseColorName(const wchar_t* text) {
    if (!text) return -1;
    if (text[0] == L'#') {
        std::int32_t rgb = ParseHexForm(text);
        if (rgb >= 0) return rgb;
    }
    // Letters only, compared without case: "Cadet Blue", "cadet-blue" and "CADET_BLUE" are all CadetBlue.
    wchar_t compact[CompactNameMax + 1] = {};
    int length = 0;
    for (int i = 0; text[i]; ++i) {
        wchar_t c = UpperCase(text[i]);
        if (IsSpaceUnit(c) || c == L'-' || c == L'_') continue;
        if (IsEOfGrey(text, i)) c = L'A';
        if (length < CompactNameMax) compact[length++] = c;
    }
    if (length == 0) return -1;
    for (const ColorName& entry : ColorNameTable)
        if (SameLetters(compact, entry.name)) return static_cast<std::int32_t>(entry.rgb);
    return -1;
}

const wchar_t* FindColorName(std::uint32_t rgb) {
    for (const ColorName& entry : ColorNameTable)
        if (entry.rgb == rgb) return entry.name;
    return nullptr;
}
