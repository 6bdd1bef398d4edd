// Which Win32 a test program runs on. Most checks hold on both; where Windows documents one behaviour and
// Wine shows another, a test checks the one of the platform it finds itself on, and says why.
#pragma once

#include <windows.h>

// Wine's ntdll exports its version; Windows' has no such function.
inline bool RunningOnWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
