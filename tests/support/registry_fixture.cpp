#include "support/registry_fixture.h"

#include "support/registry_paths.h"
#include "support/settings_records.h"
#include "support/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>

namespace {
HKEY RootKey(Root root) {
    return root == Root::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}
} // namespace

void DeleteVantleKeys() {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        // The results are ignored because the key is often not there, which is just the state
        // wanted.
        RegDeleteTreeW(root, makerKeyPath);
        RegDeleteKeyW(root, makerKeyPath);
    }
}

void RegistryTest::SetUp() {
    DeleteVantleKeys();
}
void RegistryTest::TearDown() {
    DeleteVantleKeys();
}

void PutValue(Root root, const wchar_t* name, unsigned long type, const void* data, unsigned long size) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(RootKey(root), vantleKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                                             &key, nullptr));
    // EXPECT, not ASSERT, so that a failed write still reaches the close below.
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size));
    RegCloseKey(key);
}

void PutDword(Root root, const wchar_t* name, std::uint32_t value) {
    PutValue(root, name, REG_DWORD, &value, sizeof value);
}

bool GetUserDword(const wchar_t* name, std::uint32_t* value) {
    DWORD data = 0, type = 0, size = sizeof data;
    // Any type is accepted here and checked afterwards; data larger than four bytes makes the call
    // itself fail. On false, the caller's value is left as it was.
    if (RegGetValueW(HKEY_CURRENT_USER, vantleKeyPath, name, RRF_RT_ANY, &type, &data, &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    *value = data;
    return true;
}

void ExpectUserValues(const SettingsRecord& expected) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, vantleKeyPath, 0, KEY_READ, &key));
    int seen[7] = {};
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256, type = 0, size = 8;
        BYTE data[8] = {};
        const LONG status = RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) {
            ADD_FAILURE() << "value " << i << " could not be read: " << status;
            continue;
        }
        int index = 0;
        while (index < 7 && std::wcscmp(settingsValues[index].valueName, name) != 0)
            ++index;
        if (index == 7) {
            ADD_FAILURE() << "the per-user key holds " << Quoted(name)
                          << ", no value of the plugin's as named";
            continue;
        }
        ++seen[index];
        const SettingsValue& v = settingsValues[index];
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type) << Quoted(v.valueName);
        EXPECT_EQ(4u, size) << Quoted(v.valueName);
        std::uint32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        EXPECT_EQ(expected.*v.field, value) << Quoted(v.valueName);
    }
    RegCloseKey(key);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(1, seen[i]) << Quoted(settingsValues[i].valueName) << " written";
}

void ExpectUserKeyPathAsWritten() {
    const std::wstring path = vantleKeyPath;
    std::wstring parent;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find(L'\\', start), path.size());
        const std::wstring child = path.substr(start, end - start);
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, parent.c_str(), 0, KEY_READ, &key))
            << Quoted(parent);
        bool found = false;
        wchar_t name[256];
        for (DWORD i = 0; !found; ++i) {
            DWORD nameLength = 256;
            if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            found = child == name;
        }
        RegCloseKey(key);
        EXPECT_TRUE(found) << "no key named " << Quoted(child) << " below " << Quoted(parent);
        parent = path.substr(0, end);
        start = end + 1;
    }
}
