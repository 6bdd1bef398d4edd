/*
 * Points the user's two console delegation values at the classic host and later puts the old ones
 * back. Selecting copies the values into a key below the run's scratch key before overwriting
 * them; restoring writes that copy back and then deletes it. The copy is the only state kept
 * between the calls, and its presence is what tells a restore that there is work to do. A caller
 * must therefore restore before it deletes the scratch keys, or the copies go with them.
 */
#include "console_host.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

// The two values, and what selects the classic console host in both (documented with the default terminal).
const wchar_t* const delegationValues[] = {L"DelegationConsole", L"DelegationTerminal"};
constexpr const wchar_t* classicHost = L"{B23D10C0-E52E-411E-9D5B-C09FDF709C7D}";
// Below a run's scratch key: the user's values as they were, and whether their key was there at all.
constexpr const wchar_t* setAsideKey = L"Console startup";
constexpr const wchar_t* keyWasThere = L"Key was there";

// A value that is absent is a state of its own here: writing one deletes the name, so a missing
// value survives the round trip as missing.
struct Value {
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> data;
};

Value Read(HKEY key, const wchar_t* name) {
    Value value;
    DWORD size = 0;
    // The first call asks only for the size; a name that does not exist leaves here with present
    // still false.
    if (RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) return value;
    value.data.resize(size);
    value.present =
        RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size) == ERROR_SUCCESS;
    value.data.resize(size);
    return value;
}

bool Write(HKEY key, const wchar_t* name, const Value& value) {
    if (!value.present) {
        const LSTATUS deleted = RegDeleteValueW(key, name);
        // A value already gone is the wanted result, so it counts as success.
        return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
    }
    return RegSetValueExW(key, name, 0, value.type, value.data.data(),
                          static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

bool HasValuesOrKeys(HKEY key) {
    DWORD subkeys = 0, values = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return true;
    // A failed query above also answers true, so a key that cannot be examined is never taken for
    // empty and deleted.
    return subkeys + values > 0;
}

// Puts back what is set aside below `runKey`, if anything, and removes the set-aside copy.
bool RestoreFrom(const std::wstring& runKey) {
    const std::wstring aside = runKey + L"\\" + setAsideKey;
    HKEY saved = nullptr;
    // Without a copy nothing was set aside, which counts as success.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, aside.c_str(), 0, KEY_READ, &saved) != ERROR_SUCCESS) return true;
    HKEY startup = nullptr;
    bool restored = RegCreateKeyExW(HKEY_CURRENT_USER, consoleStartupKeyPath, 0, nullptr, 0,
                                    KEY_READ | KEY_WRITE, nullptr, &startup, nullptr) == ERROR_SUCCESS;
    // The first failure stops further writes. A name missing from the copy reads as absent, so the
    // value put there for the run is deleted.
    for (const wchar_t* name : delegationValues)
        restored = restored && Write(startup, name, Read(saved, name));
    // Only the marker's presence counts, not its data.
    const bool wasThere = Read(saved, keyWasThere).present;
    if (startup) {
        const bool empty = !HasValuesOrKeys(startup);
        RegCloseKey(startup);
        // The start-up key goes only if the run created it and nothing else has been put in it
        // since.
        if (restored && !wasThere && empty) RegDeleteKeyW(HKEY_CURRENT_USER, consoleStartupKeyPath);
    }
    RegCloseKey(saved);
    // After a failed restore the copy stays.
    if (restored) RegDeleteKeyW(HKEY_CURRENT_USER, aside.c_str());
    return restored;
}

} // namespace

bool RestoreConsoleHostOfRunsCutShort(const std::wstring& runsKey) {
    HKEY runs = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, runsKey.c_str(), 0, KEY_READ, &runs) != ERROR_SUCCESS) return true;
    std::vector<std::wstring> names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // The call overwrites the length, so it is set again each time; 256 holds the longest key
        // name, 255 characters, and its terminator.
        DWORD length = 256;
        if (RegEnumKeyExW(runs, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    RegCloseKey(runs);
    bool restored = true;
    // The restore stands before the &&, so one run's failure does not keep the others from being
    // restored.
    for (const std::wstring& run : names)
        restored = RestoreFrom(runsKey + L"\\" + run) && restored;
    return restored;
}

bool SelectClassicConsoleHost(const std::wstring& runKey) {
    HKEY startup = nullptr;
    // Tells a key that was already there from one created by this call; only the former gets the
    // marker.
    DWORD made = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, consoleStartupKeyPath, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &startup, &made) != ERROR_SUCCESS)
        return false;
    HKEY saved = nullptr;
    const std::wstring aside = runKey + L"\\" + setAsideKey;
    bool selected = RegCreateKeyExW(HKEY_CURRENT_USER, aside.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                    &saved, nullptr) == ERROR_SUCCESS;
    if (selected && made == REG_OPENED_EXISTING_KEY) {
        const DWORD yes = 1;
        selected = RegSetValueExW(saved, keyWasThere, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&yes),
                                  sizeof yes) == ERROR_SUCCESS;
    }
    for (const wchar_t* name : delegationValues) {
        // An absent value leaves no entry in the copy, which is how the restore knows to delete
        // it.
        const Value users = Read(startup, name);
        selected = selected && (!users.present || Write(saved, name, users));
    }
    // Only once the user's values are safe are they replaced.
    for (const wchar_t* name : delegationValues) {
        // The size is in bytes and includes the terminator: 38 characters and one null make 78
        // bytes.
        selected =
            selected &&
            RegSetValueExW(startup, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(classicHost),
                           static_cast<DWORD>((wcslen(classicHost) + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    if (saved) RegCloseKey(saved);
    RegCloseKey(startup);
    return selected;
}

bool RestoreConsoleHost(const std::wstring& runKey) {
    return RestoreFrom(runKey);
}
