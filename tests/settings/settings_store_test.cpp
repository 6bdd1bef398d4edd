// The settings store against Wine's real registry (a private prefix per test run).
#include "settings/settings_store.h"

#include "support/registry_faults.h"
#include "support/registry_fixture.h"
#include "support/settings_records.h"
#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class SettingsStore : public RegistryTest {
  protected:
    void SetUp() override {
        RegistryTest::SetUp();
        PluginSettings = {1, 2, 3, 4, 5, 6, 7}; // nothing left from an earlier test
    }
};

const SettingsRecord saved = {0x50062, 0xFF69B4, 250, 500, 0, 120, 0}; // none a factory value

TEST_F(SettingsStore, NoKeyUnderEitherRootGivesTheFactoryDefaults) {
    EXPECT_EQ(0, LoadSettings());
    EXPECT_EQ(factorySettings, PluginSettings);
}

TEST_F(SettingsStore, EachValueComesFromUserThenMachineThenDefault) {
    PutDword(Root::User, L"Time", 5000); // out of range: falls through
    PutDword(Root::Machine, L"Time", 250);
    PutDword(Root::User, L"RGB", 0xFF0000);
    PutDword(Root::Machine, L"RGB", 0x00FF00); // the user's wins
    PutDword(Root::Machine, L"CLS Time", 500); // only machine-wide
    EXPECT_EQ(0, LoadSettings());
    EXPECT_EQ(Settings().Color(0xFF0000).Time(250).ClsTime(500).record, PluginSettings);
}

TEST_F(SettingsStore, RangesAreInclusiveAndCheckedPerValue) {
    struct Case {
        const wchar_t* name;
        std::uint32_t stored;
        std::uint32_t loaded;
    } cases[] = {
        {L"Time", 1000, 1000},
        {L"Time", 1001, 100},
        {L"CLS Time", 1000, 1000},
        {L"CLS Delay", 9, 70},
        {L"CLS Delay", 10, 10},
        {L"CLS Delay", 250, 250},
        {L"CLS Delay", 251, 70},
        {L"RGB", 0xFFFFFF, 0xFFFFFF},
        {L"RGB", 0x1000000, 0x5F9EA0},
        {L"Hook CLS", 0xFFFFFFFF, 0xFFFFFFFF},
        {L"Hook CLS", 7, 7},
        {L"Error Beep", 0, 0},
        {L"Hotkey", 0, 0},
        // Ctrl-Alt-Shift hotkeys of newer hosts (0x7xxxx) survive a restart.
        {L"Hotkey", 0x7005E, 0x7005E},
        {L"Hotkey", 0x7FFFF, 0x7FFFF},
        {L"Hotkey", 0x80000, 0x1003F},
    };
    for (const auto& c : cases) {
        DeleteVantleKeys();
        PutDword(Root::User, c.name, c.stored);
        LoadSettings();
        EXPECT_EQ(c.loaded, PluginSettings.*FieldOfValue(c.name)) << Quoted(c.name) << " = " << c.stored;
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
    PluginSettings = saved;
    EXPECT_EQ(0, SaveSettings());
    ExpectUserValues(saved);
    PluginSettings = factorySettings;
    LoadSettings();
    EXPECT_EQ(saved, PluginSettings);
}

TEST_F(SettingsStore, SaveReportsOneWhenTheKeyCannotBeCreated) {
    PluginSettings = saved;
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
    EXPECT_EQ(saved, PluginSettings); // memory untouched
}

// One refused write makes the save report 2, and does not stop the others: every other value reaches the
// registry. Each of the seven writes is refused in turn.
TEST_F(SettingsStore, SaveReportsTwoWhenAWriteIsRefusedAndWritesTheRest) {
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
        EXPECT_EQ(saved, PluginSettings); // memory untouched
        for (int i = 0; i < 7; ++i) {
            const SettingsValue& v = settingsValues[i];
            std::uint32_t value = 0xDEAD;
            const bool present = GetUserDword(v.valueName, &value);
            EXPECT_EQ(i + 1 != n, present) << Quoted(v.valueName);
            if (present) {
                EXPECT_EQ(saved.*v.field, value) << Quoted(v.valueName);
            }
        }
    }
}

} // namespace
