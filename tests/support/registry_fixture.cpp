/*
 * Writes, reads and deletes the plugin's registry values for tests, using the documented paths and
 * not the plugin's own code. RegistryTest clears the maker's key under both roots before and after
 * each test, so values left by an aborted run do not reach the next one.
 */
#include "support/registry_fixture.h"

#include "support/registry_paths.h"
#include "support/settings_records.h"
#include "support/wide_text.h"

#include <windows.h>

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
    for (const SettingsValue& v : settingsValues) {
        // A value that cannot be read leaves this marker, which then shows up in the comparison's
        // message.
        std::uint32_t value = 0xDEAD;
        EXPECT_TRUE(GetUserDword(v.valueName, &value)) << Quoted(v.valueName);
        EXPECT_EQ(expected.*v.field, value) << Quoted(v.valueName);
    }
}
