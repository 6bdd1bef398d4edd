// The folder of the running program, with its trailing separator. The stand-ins, the test programs, the kit's
// runner and the benchmarks find what they start or load (Vantle.dll, vhost.exe, vframe.exe) beside
// themselves.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring ProgramFolder() {
    // Long enough for any path Windows hands out, a kit unzipped deep in a folder tree included.
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}
