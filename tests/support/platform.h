// Which Win32 a test program runs on. Most checks hold on both; where Windows documents one behaviour and
// Wine shows another, a test checks the one of the platform it finds itself on, and says why.
#pragma once

#include <windows.h>

#include <cstdlib>

// Wine's ntdll exports its version; Windows' has no such function.
inline const char* WineVersion() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto version = ntdll ? reinterpret_cast<const char* (*)()>(
                               reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")))
                         : nullptr;
    return version ? version() : nullptr;
}

inline bool RunningOnWine() {
    return WineVersion() != nullptr;
}

// Wine's major version ("10.0" gives 10); 0 on Windows.
inline int WineMajorVersion() {
    const char* version = WineVersion();
    return version ? std::atoi(version) : 0;
}
