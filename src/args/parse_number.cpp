#include "args/parse_number.h"

#include <cstdint>

namespace {

constexpr int RangeError = 34; // the standard library's ERANGE, as callers expect it

// The value of an ASCII digit of the base, or -1. Digits of other scripts are not numbers here.
int DigitValue(wchar_t c, int base) {
    int v = -1;
    if (c >= L'0' && c <= L'9')
        v = c - L'0';
    else if (c >= L'A' && c <= L'F')
        v = c - L'A' + 10;
    else if (c >= L'a' && c <= L'f')
        v = c - L'a' + 10;
    return v < base ? v : -1;
}

} // namespace

int ParseNumber(const wchar_t* text, std::uint32_t* value) {
    if (!value || !text) return -1;
    int base;
    const wchar_t* digits;
    if (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X') && DigitValue(text[2], 16) >= 0) {
        base = 16;
        digits = text + 2;
    } else if (DigitValue(text[0], 10) >= 0) {
        base = 10;
        digits = text;
    } else {
        return -1;
    }
    std::uint64_t number = 0;
    bool tooLarge = false;
    const wchar_t* at = digits;
    for (int d; (d = DigitValue(*at, base)) >= 0; ++at) {
        number = number * base + d;
        if (number > 0xFFFFFFFFu) {
            tooLarge = true;
            number = 0xFFFFFFFFu; // keeps the sum from wrapping while the remaining digits are read
        }
    }
    if (tooLarge) return RangeError;
    if (*at != 0) return -1;
    *value = static_cast<std::uint32_t>(number);
    return 0;
}
