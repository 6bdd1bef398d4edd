// Option values: unsigned 32-bit decimal, or hexadecimal after 0x. Free of <windows.h>.
#pragma once

#include <cstdint>

// 0 and *value set on success; -1 not a number (or no destination); 34 does not fit in 32 bits.
int ParseNumber(const wchar_t* text, std::uint32_t* value);
