// The settings store against Wine's real registry (a private prefix per test run).
#include "settings/settings_store.h"

#include "support/call_ledgers.h"
#include "support/registry_faults.h"
#include "support/registry_fixture.h"
#include "support/registry_paths.h"
#include "support/settings_records.h"
#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <initializer_list>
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

// For each value, a usable value that is neither its factory value nor one the cases below store: where the
// machine-wide key holds it, a per-user value that is refused shows as this one.
const struct {
    const wchar_t* name;
    std::uint32_t value;
} machineWideValues[] = {
    {L"Hotkey", 0x20070}, {L"RGB", 0x123456},  {L"Time", 500},     {L"CLS Time", 500},
    {L"Hook CLS", 5},     {L"CLS Delay", 123}, {L"Error Beep", 5},
};

std::uint32_t MachineWideValue(const wchar_t* name) {
    for (const auto& m : machineWideValues)
        if (std::wstring(name) == m.name) return m.value;
    ADD_FAILURE() << "no machine-wide value for " << Quoted(name);
    return 0;
}

// A per-user key that holds none of the settings.
void PutUnrelatedUserValue() {
    PutDword(Root::User, L"Unrelated", 1);
}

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

// Each value at both ends of its range and one step beyond, and at the values a signed reading would take
// for small ones. Stored per user over a machine-wide value, an accepted value loads as stored and a refused
// one gives the machine-wide value; stored machine-wide only (no per-user key, or one without the value), a
// refused one gives the factory value. The flags accept any value: every nonzero one stays as stored.
TEST_F(SettingsStore, EveryValueLoadsWithinItsRangeFromEitherRoot) {
    const struct {
        const wchar_t* name;
        std::uint32_t stored;
        bool accepted;
    } cases[] = {
        {L"Hotkey", 0, true},
        {L"Hotkey", 0x5FFFF, true},
        {L"Hotkey", 0x7FFFF, true}, // Ctrl-Alt-Shift hotkeys of newer hosts survive a restart
        {L"Hotkey", 0x80000, false},
        {L"Hotkey", 0x80000000, false},
        {L"Hotkey", 0xFFFFFFFF, false},
        {L"RGB", 0, true},
        {L"RGB", 0xFFFFFF, true},
        {L"RGB", 0x1000000, false},
        {L"RGB", 0x80000000, false},
        {L"RGB", 0xFFFFFFFF, false},
        {L"Time", 0, true},
        {L"Time", 1000, true},
        {L"Time", 1001, false},
        {L"Time", 0x80000000, false},
        {L"Time", 0xFFFFFFFF, false},
        {L"CLS Time", 0, true},
        {L"CLS Time", 1000, true},
        {L"CLS Time", 1001, false},
        {L"CLS Time", 0x80000000, false},
        {L"CLS Time", 0xFFFFFFFF, false},
        {L"Hook CLS", 0, true},
        {L"Hook CLS", 1, true},
        {L"Hook CLS", 2, true},
        {L"Hook CLS", 0x7FFFFFFF, true},
        {L"Hook CLS", 0x80000000, true},
        {L"Hook CLS", 0xFFFFFFFF, true},
        {L"CLS Delay", 0, false},
        {L"CLS Delay", 9, false},
        {L"CLS Delay", 10, true},
        {L"CLS Delay", 250, true},
        {L"CLS Delay", 251, false},
        {L"CLS Delay", 0x8000000A, false},
        {L"CLS Delay", 0xFFFFFFFF, false},
        {L"Error Beep", 0, true},
        {L"Error Beep", 1, true},
        {L"Error Beep", 2, true},
        {L"Error Beep", 0x7FFFFFFF, true},
        {L"Error Beep", 0x80000000, true},
        {L"Error Beep", 0xFFFFFFFF, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Quoted(c.name) + " = " + std::to_string(c.stored));
        const SettingsField field = FieldOfValue(c.name);
        const std::uint32_t machineWide = MachineWideValue(c.name);

        DeleteVantleKeys();
        PutDword(Root::User, c.name, c.stored);
        PutDword(Root::Machine, c.name, machineWide);
        LoadSettings();
        EXPECT_EQ(c.accepted ? c.stored : machineWide, PluginSettings.*field) << "per user";

        for (bool userKey : {false, true}) {
            DeleteVantleKeys();
            if (userKey) PutUnrelatedUserValue();
            PutDword(Root::Machine, c.name, c.stored);
            LoadSettings();
            EXPECT_EQ(c.accepted ? c.stored : factorySettings.*field, PluginSettings.*field)
                << "machine-wide, " << (userKey ? "a per-user key without it" : "no per-user key");
        }
    }
}

// A value of another type, or too long for 4 bytes, is never used, whatever its data: per user it falls
// through to the machine-wide value, machine-wide to the factory value. Read as a number, the data of every
// form would be 49, a usable value of every setting.
TEST_F(SettingsStore, EveryValueOfAnotherTypeOrSizeFallsThrough) {
    const wchar_t text[] = L"1"; // 4 bytes: "1" and its terminator
    const unsigned char data[8] = {49, 0, 0, 0, 0, 0, 0, 0};
    const struct {
        const char* form;
        unsigned long type;
        const void* data;
        unsigned long size;
    } forms[] = {
        {"REG_SZ \"1\"", REG_SZ, text, sizeof text},
        {"REG_EXPAND_SZ \"1\"", REG_EXPAND_SZ, text, sizeof text},
        {"REG_BINARY of 4 bytes", REG_BINARY, data, 4},
        {"REG_NONE of 4 bytes", REG_NONE, data, 4},
        {"REG_DWORD_BIG_ENDIAN", REG_DWORD_BIG_ENDIAN, data, 4},
        {"REG_QWORD", REG_QWORD, data, 8},
        {"REG_QWORD of 4 bytes", REG_QWORD, data, 4},
        {"REG_DWORD of 8 bytes", REG_DWORD, data, 8},
        {"REG_DWORD of 5 bytes", REG_DWORD, data, 5},
    };
    for (const auto& f : forms) {
        for (const SettingsValue& v : settingsValues) {
            SCOPED_TRACE(Quoted(v.valueName) + " as " + f.form);
            DeleteVantleKeys();
            PutValue(Root::User, v.valueName, f.type, f.data, f.size);
            PutDword(Root::Machine, v.valueName, MachineWideValue(v.valueName));
            LoadSettings();
            EXPECT_EQ(MachineWideValue(v.valueName), PluginSettings.*v.field) << "per user";

            DeleteVantleKeys();
            PutUnrelatedUserValue();
            PutValue(Root::Machine, v.valueName, f.type, f.data, f.size);
            LoadSettings();
            EXPECT_EQ(factorySettings.*v.field, PluginSettings.*v.field) << "machine-wide";
        }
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

// Whether a non-volatile key can be made below the per-user settings key: not below a volatile one, which
// would be gone at the next start of the machine.
bool KeepsAcrossRestarts() {
    const std::wstring probePath = std::wstring(vantleKeyPath) + L"\\Probe";
    HKEY probe = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, probePath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &probe, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(probe);
    RegDeleteKeyW(HKEY_CURRENT_USER, probePath.c_str());
    return true;
}

// REG_DWORD data shorter than 4 bytes reads as those bytes, the missing high bytes zero; none at all as 0.
TEST_F(SettingsStore, ShortDwordDataReadsWithTheMissingHighBytesZero) {
    const unsigned char data[4] = {0x56, 0x34, 0x12, 0xAB};
    const std::uint32_t read[] = {0, 0x56, 0x3456, 0x123456};
    for (unsigned long size = 0; size < 4; ++size) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        DeleteVantleKeys();
        PutValue(Root::User, L"RGB", REG_DWORD, data, size);
        PutDword(Root::Machine, L"RGB", MachineWideValue(L"RGB"));
        LoadSettings();
        EXPECT_EQ(read[size], PluginSettings.hatchColor);
    }
}

TEST_F(SettingsStore, SaveCreatesThePathAndWritesAllSevenValues) {
    const SettingsRecord extremes = {0x7005E, 0xFFFFFF, 1000, 1000, 0xFFFFFFFF, 250, 0x80000000};
    for (const SettingsRecord& record : {saved, extremes, SettingsRecord{0, 0, 0, 0, 0, 10, 0}}) {
        SCOPED_TRACE(testing::PrintToString(record));
        DeleteVantleKeys();
        PluginSettings = record;
        EXPECT_EQ(0, SaveSettings());
        EXPECT_EQ(record, PluginSettings);
        ExpectUserValues(record); // the seven names as written, each a REG_DWORD of 4 bytes, and no other
        ExpectUserKeyPathAsWritten();
        EXPECT_TRUE(KeepsAcrossRestarts());
        HKEY machine = nullptr;
        EXPECT_EQ(ERROR_FILE_NOT_FOUND,
                  RegOpenKeyExW(HKEY_LOCAL_MACHINE, makerKeyPath, 0, KEY_READ, &machine))
            << "a save writes per user only";
        if (machine) RegCloseKey(machine);
        PluginSettings = factorySettings;
        LoadSettings();
        EXPECT_EQ(record, PluginSettings);
    }
    // Over values of another type, each becomes a REG_DWORD.
    const wchar_t text[] = L"250";
    PutValue(Root::User, L"Time", REG_SZ, text, sizeof text);
    PutValue(Root::User, L"RGB", REG_BINARY, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    PluginSettings = saved;
    EXPECT_EQ(0, SaveSettings());
    ExpectUserValues(saved);
}

// Every key a load or a save opens is closed again, on every path, and a load opens at most the two keys of
// a value to read it.
TEST_F(SettingsStore, EveryKeyOpenedIsClosed) {
    ASSERT_TRUE(CountRegistryKeys(GetModuleHandleW(nullptr)));
    const auto expectAllClosed = [](const char* what, int mostOpened) {
        const Ledger& keys = Ledgers().registryKeys;
        EXPECT_EQ(0, keys.Open()) << what << ": " << keys.Describe();
        EXPECT_EQ(0, keys.failedReleases + keys.strayReleases) << what << ": " << keys.Describe();
        EXPECT_LE(keys.made, mostOpened) << what << ": " << keys.Describe();
    };
    for (const SettingsValue& v : settingsValues) {
        PutDword(Root::User, v.valueName, 0xFFFFFFFF); // refused by all but the flags
        PutDword(Root::Machine, v.valueName, MachineWideValue(v.valueName));
    }
    ResetLedgers();
    LoadSettings();
    expectAllClosed("a load from both roots", 14);
    EXPECT_GT(Ledgers().registryKeys.made, 7) << "the machine-wide key was read";
    EXPECT_EQ(0u, Ledgers().registryOpenOptions) << "options given to RegOpenKeyExW";

    ResetLedgers();
    EXPECT_EQ(0, SaveSettings());
    expectAllClosed("a save", 1);
    EXPECT_EQ(1, Ledgers().registryKeys.made);
    EXPECT_EQ(0u, Ledgers().registryReserved) << "the reserved word given to RegCreateKeyExW";
    {
        RefusedValueWrite refusal(2);
        ASSERT_TRUE(refusal.active());
        ResetLedgers();
        EXPECT_EQ(2, SaveSettings());
        const Ledger& keys = Ledgers().registryKeys;
        EXPECT_EQ(keys.made, keys.released) << "a save with a refused write: " << keys.Describe();
    }
    DeleteVantleKeys();
    ResetLedgers();
    LoadSettings();
    expectAllClosed("a load with no key", 0);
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
