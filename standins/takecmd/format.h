// printf-style formatting as the host does it for plugins: "%s" is UTF-16 text, integers are 32-bit.
#pragma once

#include <cstdarg>
#include <string>

std::wstring FormatHostText(const wchar_t* format, va_list args);
