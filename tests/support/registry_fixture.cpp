#include "support/registry_fixture.h"

#include "scratch_registry.h"
#include "settings/settings_store.h"
#include "support/import_hook.h"

#include <windows.h>

namespace {
HKEY RootKey(Root root) {
    return root == Root::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}
} // namespace

void DeleteVantleKeys() {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\DEVodevur");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\DEVodevur");
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\DEVodevur");
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\DEVodevur");
}

void RegistryTest::SetUp() {
    DeleteVantleKeys();
}
void RegistryTest::TearDown() {
    DeleteVantleKeys();
}

void PutValue(Root root, const wchar_t* name, unsigned long type, const void* data, unsigned long size) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(RootKey(root), settingsKeyPath, 0, nullptr, 0, KEY_WRITE,
                                             nullptr, &key, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size));
    RegCloseKey(key);
}

void PutDword(Root root, const wchar_t* name, std::uint32_t value) {
    PutValue(root, name, REG_DWORD, &value, sizeof value);
}

bool GetUserDword(const wchar_t* name, std::uint32_t* value) {
    DWORD data = 0, type = 0, size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, settingsKeyPath, name, RRF_RT_ANY, &type, &data, &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    *value = data;
    return true;
}

RefusingUserRoot::RefusingUserRoot() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\VantleTestVolatile", 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS &&
        RegOverridePredefKey(HKEY_CURRENT_USER, key) == ERROR_SUCCESS) {
        volatileKey_ = key;
    } else if (key) {
        RegCloseKey(key);
    }
}

RefusingUserRoot::~RefusingUserRoot() {
    if (!volatileKey_) return;
    // Back to the test run's user key, not to the user's own.
    RestoreScratchUserRoot();
    RegCloseKey(volatileKey_);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VantleTestVolatile");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\VantleTestVolatile");
}

namespace {

decltype(&RegSetValueExW) realSetValue = nullptr;
int writesUntilRefusal = 0; // 0: no write is refused
int refusedWrites = 0;

LSTATUS WINAPI RefusingSetValue(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                DWORD size) {
    if (writesUntilRefusal == 0 || --writesUntilRefusal > 0)
        return realSetValue(key, name, reserved, type, data, size);
    // The same key opened again for reading only: the registry itself refuses the write.
    HKEY readOnly = nullptr;
    LSTATUS status = RegOpenKeyExW(key, nullptr, 0, KEY_READ, &readOnly);
    if (status != ERROR_SUCCESS) return status;
    status = realSetValue(readOnly, name, reserved, type, data, size);
    RegCloseKey(readOnly);
    if (status != ERROR_SUCCESS) ++refusedWrites;
    return status;
}

bool WatchValueWrites() {
    static const bool hooked = [] {
        return HookImportAs("RegSetValueExW", &RefusingSetValue, &realSetValue);
    }();
    return hooked;
}

} // namespace

RefusedValueWrite::RefusedValueWrite(int n) {
    refusedWrites = 0;
    writesUntilRefusal = WatchValueWrites() ? n : 0;
}

RefusedValueWrite::~RefusedValueWrite() {
    writesUntilRefusal = 0;
}

bool RefusedValueWrite::active() const {
    return WatchValueWrites();
}

int RefusedValueWrite::refused() const {
    return refusedWrites;
}

void ExpectUserValues(const SettingsRecord& expected) {
    const struct {
        const wchar_t* name;
        std::uint32_t value;
    } values[] = {{L"Hotkey", expected.hotkey},       {L"RGB", expected.hatchColor},
                  {L"Time", expected.hatchTime},      {L"CLS Time", expected.clsHatchTime},
                  {L"Hook CLS", expected.hookCls},    {L"CLS Delay", expected.clsDelay},
                  {L"Error Beep", expected.errorBeep}};
    for (const auto& v : values) {
        std::uint32_t value = 0xDEAD;
        EXPECT_TRUE(GetUserDword(v.name, &value)) << testing::PrintToString(std::wstring(v.name));
        EXPECT_EQ(v.value, value) << testing::PrintToString(std::wstring(v.name));
    }
}
