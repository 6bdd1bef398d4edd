// The settings store against Wine's real registry (a private prefix per test run).
#include "settings/settings_store.h"

#include "support/registry_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

class SettingsStore : public RegistryTest {
  protected:
    void SetUp() override {
        RegistryTest::SetUp();
        PluginSettings = {1, 2, 3, 4, 5, 6, 7}; // nothing left from an earlier test
    }
};

void ExpectSettings(const SettingsRecord& expected) {
    EXPECT_EQ(expected.hotkey, PluginSettings.hotkey);
    EXPECT_EQ(expected.hatchColor, PluginSettings.hatchColor);
    EXPECT_EQ(expected.hatchTime, PluginSettings.hatchTime);
    EXPECT_EQ(expected.clsHatchTime, PluginSettings.clsHatchTime);
    EXPECT_EQ(expected.hookCls, PluginSettings.hookCls);
    EXPECT_EQ(expected.clsDelay, PluginSettings.clsDelay);
    EXPECT_EQ(expected.errorBeep, PluginSettings.errorBeep);
}

TEST_F(SettingsStore, NoKeyUnderEitherRootGivesTheFactoryDefaults) {
    EXPECT_EQ(0, LoadSettings());
    ExpectSettings({0x1003F, 0x5F9EA0, 100, 0, 1, 70, 1});
}

TEST_F(SettingsStore, EachValueComesFromUserThenMachineThenDefault) {
    PutDword(Root::User, L"Time", 5000); // out of range: falls through
    PutDword(Root::Machine, L"Time", 250);
    PutDword(Root::User, L"RGB", 0xFF0000);
    PutDword(Root::Machine, L"RGB", 0x00FF00); // the user's wins
    PutDword(Root::Machine, L"CLS Time", 500); // only machine-wide
    EXPECT_EQ(0, LoadSettings());
    ExpectSettings({0x1003F, 0xFF0000, 250, 500, 1, 70, 1});
}

TEST_F(SettingsStore, RangesAreInclusiveAndCheckedPerValue) {
    struct Case {
        const wchar_t* name;
        std::uint32_t stored;
        std::uint32_t SettingsRecord::*field;
        std::uint32_t loaded;
    } cases[] = {
        {L"Time", 1000, &SettingsRecord::hatchTime, 1000},
        {L"Time", 1001, &SettingsRecord::hatchTime, 100},
        {L"CLS Time", 1000, &SettingsRecord::clsHatchTime, 1000},
        {L"CLS Delay", 9, &SettingsRecord::clsDelay, 70},
        {L"CLS Delay", 10, &SettingsRecord::clsDelay, 10},
        {L"CLS Delay", 250, &SettingsRecord::clsDelay, 250},
        {L"CLS Delay", 251, &SettingsRecord::clsDelay, 70},
        {L"RGB", 0xFFFFFF, &SettingsRecord::hatchColor, 0xFFFFFF},
        {L"RGB", 0x1000000, &SettingsRecord::hatchColor, 0x5F9EA0},
        {L"Hook CLS", 0xFFFFFFFF, &SettingsRecord::hookCls, 0xFFFFFFFF},
        {L"Hook CLS", 7, &SettingsRecord::hookCls, 7},
        {L"Error Beep", 0, &SettingsRecord::errorBeep, 0},
        {L"Hotkey", 0, &SettingsRecord::hotkey, 0},
        // Ctrl-Alt-Shift hotkeys of newer hosts (0x7xxxx) survive a restart.
        {L"Hotkey", 0x7005E, &SettingsRecord::hotkey, 0x7005E},
        {L"Hotkey", 0x7FFFF, &SettingsRecord::hotkey, 0x7FFFF},
        {L"Hotkey", 0x80000, &SettingsRecord::hotkey, 0x1003F},
    };
    for (const auto& c : cases) {
        DeleteVantleKeys();
        PutDword(Root::User, c.name, c.stored);
        LoadSettings();
        EXPECT_EQ(c.loaded, PluginSettings.*c.field)
            << testing::PrintToString(std::wstring(c.name)) << " = " << c.stored;
    }
}

TEST_F(SettingsStore, ValuesOfAnotherTypeOrSizeFallBack) {
    const wchar_t text[] = L"255";
    PutValue(Root::User, L"RGB", REG_SZ, text, sizeof text); // reads like a number, still ignored
    PutDword(Root::Machine, L"RGB", 0x123456);
    const unsigned long long wide = 0x1003C;
    PutValue(Root::User, L"Hotkey", REG_QWORD, &wide, sizeof wide);
    PutValue(Root::User, L"Time", REG_BINARY, "\x20\x00\x00\x00", 4);
    const unsigned long long eightBytes = 0x20;
    PutValue(Root::User, L"CLS Time", REG_DWORD, &eightBytes, sizeof eightBytes); // too long for 4 bytes
    const unsigned short twoBytes = 0x12C;                                        // 300
    PutValue(Root::User, L"CLS Delay", REG_DWORD, &twoBytes, sizeof twoBytes);
    const unsigned char oneByte = 0xC8; // 200
    PutValue(Root::Machine, L"CLS Delay", REG_DWORD, &oneByte, sizeof oneByte);
    LoadSettings();
    EXPECT_EQ(0x123456u, PluginSettings.hatchColor);
    EXPECT_EQ(0x1003Fu, PluginSettings.hotkey);
    EXPECT_EQ(100u, PluginSettings.hatchTime);
    EXPECT_EQ(0u, PluginSettings.clsHatchTime);
    // Short REG_DWORD data reads with the missing high bytes zero: 300 is out of range, 200 is not.
    EXPECT_EQ(200u, PluginSettings.clsDelay);
}

TEST_F(SettingsStore, SaveCreatesThePathAndWritesAllSevenValues) {
    PluginSettings = {0x50062, 0xFF69B4, 250, 500, 0, 120, 0};
    EXPECT_EQ(0, SaveSettings());
    ExpectUserValues({0x50062, 0xFF69B4, 250, 500, 0, 120, 0});
    PluginSettings = DefaultSettings;
    LoadSettings();
    ExpectSettings({0x50062, 0xFF69B4, 250, 500, 0, 120, 0});
}

TEST_F(SettingsStore, SaveReportsOneWhenTheKeyCannotBeCreated) {
    PluginSettings = {0x50062, 0xFF69B4, 250, 500, 0, 120, 0};
    {
        RefusingUserRoot refusing;
        ASSERT_TRUE(refusing.active());
        // The refusal is real: the registry itself will not create the key.
        HKEY probe = nullptr;
        ASSERT_NE(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\DEVodevur\\Vantle", 0,
                                                 nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &probe, nullptr));
        EXPECT_EQ(1, SaveSettings());
    }
    std::uint32_t value;
    EXPECT_FALSE(GetUserDword(L"Hotkey", &value));
    ExpectSettings({0x50062, 0xFF69B4, 250, 500, 0, 120, 0}); // memory untouched
}

// One refused write makes the save report 2, and does not stop the others: every other value reaches the
// registry. Each of the seven writes is refused in turn.
TEST_F(SettingsStore, SaveReportsTwoWhenAWriteIsRefusedAndWritesTheRest) {
    const SettingsRecord saved = {0x50062, 0xFF69B4, 250, 500, 0, 120, 0};
    const wchar_t* const names[] = {L"Hotkey",   L"RGB",       L"Time",      L"CLS Time",
                                    L"Hook CLS", L"CLS Delay", L"Error Beep"};
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(testing::Message() << "write " << n << " refused");
        DeleteVantleKeys();
        PluginSettings = saved;
        int result;
        {
            RefusedValueWrite refusal(n);
            ASSERT_TRUE(refusal.active());
            result = SaveSettings();
            EXPECT_EQ(1, refusal.refused());
        }
        EXPECT_EQ(2, result);
        ExpectSettings(saved); // memory untouched
        const std::uint32_t values[] = {saved.hotkey,  saved.hatchColor, saved.hatchTime, saved.clsHatchTime,
                                        saved.hookCls, saved.clsDelay,   saved.errorBeep};
        for (int i = 0; i < 7; ++i) {
            std::uint32_t value = 0xDEAD;
            const bool present = GetUserDword(names[i], &value);
            EXPECT_EQ(i + 1 != n, present) << testing::PrintToString(std::wstring(names[i]));
            if (present) {
                EXPECT_EQ(values[i], value) << testing::PrintToString(std::wstring(names[i]));
            }
        }
    }
}

} // namespace
