// The folder of the running program, with its trailing separator: the shell finds Vantle.dll and the
// frame stand-in beside itself.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}
