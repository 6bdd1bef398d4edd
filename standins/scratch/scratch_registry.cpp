#include "scratch_registry.h"

#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

std::wstring runPath; // below the real HKEY_CURRENT_USER
HKEY userKey;
bool ownRun;

HKEY CreateKey(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Runs after the program's last registry use, with the real roots back, so the whole run goes.
void RemoveOwnRun() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, runPath.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, runPath.c_str());
    // The key of all runs goes with its last run.
    RegDeleteKeyW(HKEY_CURRENT_USER, scratchRunsKey);
}

} // namespace

bool UseScratchRegistry(ScratchRun which) {
    if (userKey) return true;
    wchar_t named[512] = {};
    const DWORD length = GetEnvironmentVariableW(scratchRunVariable, named, 512);
    if (length > 0 && length < 512) {
        runPath = named;
    } else if (which == ScratchRun::OwnIfUnnamed) {
        runPath = std::wstring(scratchRunsKey) + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(GetTickCount64());
        ownRun = true;
        SetEnvironmentVariableW(scratchRunVariable, runPath.c_str());
    } else {
        return true; // IfNamed, and no run is named
    }
    // Only a run below the key of all runs: whatever the variable says, the user's keys are never the target.
    if (runPath.compare(0, std::wcslen(scratchRunsKey) + 1, std::wstring(scratchRunsKey) + L"\\") != 0 ||
        runPath.find(L"..") != std::wstring::npos)
        return false;
    HKEY user = CreateKey(runPath + L"\\User");
    HKEY machine = CreateKey(runPath + L"\\Machine");
    const bool pointed = user && machine &&
                         RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine) == ERROR_SUCCESS &&
                         RegOverridePredefKey(HKEY_CURRENT_USER, user) == ERROR_SUCCESS;
    if (machine) RegCloseKey(machine);
    if (!pointed) {
        if (user) RegCloseKey(user);
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        return false;
    }
    userKey = user;
    if (ownRun) std::atexit(RemoveOwnRun);
    return true;
}

void RestoreScratchUserRoot() {
    if (userKey) RegOverridePredefKey(HKEY_CURRENT_USER, userKey);
}
