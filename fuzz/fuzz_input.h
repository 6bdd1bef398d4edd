// Turns fuzzer bytes into the zero-terminated UTF-16 text the parsers take: two bytes per unit,
// little-endian, so every unit value (surrogates and U+0000 included) can occur.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<wchar_t> UnitsFromBytes(const std::uint8_t* data, std::size_t size) {
    std::vector<wchar_t> text;
    text.reserve(size / 2 + 1);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    text.push_back(0);
    return text;
}
