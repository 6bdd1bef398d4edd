/*
 * Writes registry keys out as text lines and compares two such lists. The snapshot opens each root
 * key and hands it to a recursive walk, which appends to one shared list; keys that cannot be
 * opened get a line too, so their state takes part in the comparison. The comparison works on the
 * text alone and knows nothing of the registry.
 */
#include "user_settings.h"

#include "console_host.h"
#include "support/registry_paths.h"
#include "support/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace {

std::string TypeName(DWORD type) {
    switch (type) {
    case REG_DWORD:
        return "REG_DWORD";
    case REG_QWORD:
        return "REG_QWORD";
    case REG_SZ:
        return "REG_SZ";
    case REG_EXPAND_SZ:
        return "REG_EXPAND_SZ";
    case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
    case REG_BINARY:
        return "REG_BINARY";
    default:
        return "type " + std::to_string(type);
    }
}

// The key, its values and then its subkeys, depth first.
void Describe(HKEY key, const std::string& path, std::vector<std::string>& lines) {
    // The key's own line comes first, so even a key without values or subkeys shows up when it is
    // added or removed.
    lines.push_back(path);
    DWORD longestName = 0, longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                         &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
        lines.push_back(path + ": (unreadable)");
        return;
    }
    // The reported longest name leaves out the terminator, for which the enumeration needs room.
    std::wstring name(longestName + 1, L'\0');
    std::vector<BYTE> data(longestData + 1);
    for (DWORD i = 0;; ++i) {
        // Both sizes are capacities going in and actual lengths coming out, so they are set afresh
        // for each value.
        DWORD nameLength = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size()),
              type = 0;
        if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize) !=
            ERROR_SUCCESS)
            break;
        std::string line = path + ": " + Utf8(name.substr(0, nameLength)) + " = " + TypeName(type);
        // Data is written as raw bytes whatever its type, so a REG_DWORD of 250 ends in "FA 00 00
        // 00" and a string shows its terminator if it has one.
        for (DWORD b = 0; b < dataSize; ++b) {
            // Room for the blank, two digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", data[b]);
            line += hex;
        }
        lines.push_back(line);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t subkey[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, subkey, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY child = nullptr;
        // One subkey that cannot be opened is noted and the walk goes on with its siblings.
        if (RegOpenKeyExW(key, subkey, 0, KEY_READ, &child) != ERROR_SUCCESS) {
            lines.push_back(path + "\\" + Utf8(subkey) + " (unreadable)");
            continue;
        }
        Describe(child, path + "\\" + Utf8(subkey), lines);
        RegCloseKey(child);
    }
}

} // namespace

std::vector<std::string> UserSettingsSnapshot() {
    std::vector<std::string> lines;
    const struct {
        HKEY root;
        const char* rootName;
        const wchar_t* path;
    } keys[] = {
        // The maker's keys; the machine-wide values are read where the 64-bit plugin reads them.
        {HKEY_CURRENT_USER, "HKCU", makerKeyPath},
        {HKEY_LOCAL_MACHINE, "HKLM", makerKeyPath},
        // The user's choice of terminal, which the runner sets aside for its run (console_host.h).
        {HKEY_CURRENT_USER, "HKCU", consoleStartupKeyPath},
    };
    for (const auto& k : keys) {
        const std::string path = std::string(k.rootName) + "\\" + Utf8(k.path);
        HKEY key = nullptr;
        // A failure to open, for whatever reason, gives the "(no key)" line.
        if (RegOpenKeyExW(k.root, k.path, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) {
            lines.push_back(path + " (no key)");
            continue;
        }
        Describe(key, path, lines);
        RegCloseKey(key);
    }
    return lines;
}

// Each line is looked up anywhere in the other list, so a mere change of order is no difference. A
// value changed from 1 to 2 gives two lines, the old bytes under "before: " and the new ones under
// "after:  ".
std::vector<std::string> SnapshotDifferences(const std::vector<std::string>& before,
                                             const std::vector<std::string>& after) {
    std::vector<std::string> differences;
    for (const std::string& line : before)
        if (std::find(after.begin(), after.end(), line) == after.end())
            differences.push_back("before: " + line);
    for (const std::string& line : after)
        if (std::find(before.begin(), before.end(), line) == before.end())
            differences.push_back("after:  " + line);
    return differences;
}
