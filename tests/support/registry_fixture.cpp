#include "support/registry_fixture.h"

#include "settings/settings_store.h"

#include <windows.h>

#include <atomic>
#include <thread>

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
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(volatileKey_);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VantleTestVolatile");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\VantleTestVolatile");
}

struct SettingsKeyDeleter::State {
    HKEY parent = nullptr;
    std::atomic<bool> stop{false};
    std::thread thread;
};

SettingsKeyDeleter::SettingsKeyDeleter() : state_(new State) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\DEVodevur", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &state_->parent, nullptr);
    state_->thread = std::thread([s = state_] {
        while (!s->stop)
            RegDeleteKeyW(s->parent, L"Vantle");
    });
}

SettingsKeyDeleter::~SettingsKeyDeleter() {
    state_->stop = true;
    state_->thread.join();
    if (state_->parent) RegCloseKey(state_->parent);
    delete state_;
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
