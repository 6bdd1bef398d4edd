// The options command through the recording host: every message, result and display line.
#include "options/options_command.h"

#include "host/host_version.h"
#include "keys/hotkey_names.h"
#include "settings/settings_store.h"
#include "support/registry_fixture.h"

#include "recorder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const SettingsRecord someSettings = {0x50062, 0xFF0000, 250, 500, 0, 120, 0}; // none a factory value

const wchar_t* const usageText =
    L"Display and change plugin settings.\n\nVANTLEOPTS /B: /C: /D /H: /K: /L /R /S /T: /W: \r\n\n"
    L"\t/B:\terror Beep (0 disable, 1 enable)\n\t/C:\tset the hatch Color (as a W3C color name)\n"
    L"\t/D\trestore original plugin Defaults\n\t/H:\thook the CLS command (0 disable, 1 enable)\n"
    L"\t/K:\tset the hotkey\n\t/L\tList all supported hotkeys\n\t/R\tRestore saved defaults from the "
    L"registry\n"
    L"\t/S\tSave settings to the registry as the new defaults  \n\t/T:\tset the hatch Time (0 to disable)\n"
    L"\t/W:\tset the CLS hatch time (0 to disable)\n\nYou cannot combine /D and /R.  \n";

const wchar_t* const savedLine = L"\r\nSettings saved to the registry.\r\n";

std::wstring Display(const wchar_t* hotkey, const wchar_t* color, const wchar_t* time, const wchar_t* hook,
                     const wchar_t* clsTime, const wchar_t* beep) {
    return std::wstring(L"\r\nVantle v1.0.1 options:\r\n\r\n") + L"   Hotkey ............. /K: " + hotkey +
           L"\r\n   Color .............. /C: " + color + L"\r\n   Hatch time ......... /T: " + time +
           L"\r\n   Hook CLS ........... /H: " + hook + L"\r\n   CLS hatch time ..... /W: " + clsTime +
           L"\r\n   Error beep ......... /B: " + beep + L"\r\n";
}

const std::wstring defaultDisplay =
    Display(L"F5", L"CadetBlue", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)");

bool SameSettings(const SettingsRecord& a, const SettingsRecord& b) {
    return a.hotkey == b.hotkey && a.hatchColor == b.hatchColor && a.hatchTime == b.hatchTime &&
           a.clsHatchTime == b.clsHatchTime && a.hookCls == b.hookCls && a.clsDelay == b.clsDelay &&
           a.errorBeep == b.errorBeep;
}

std::string Text(const std::wstring& s) {
    return testing::PrintToString(s);
}

class OptionsCommand : public RegistryTest {
  protected:
    void SetUp() override {
        RegistryTest::SetUp();
        keystrokeNames = 1;
        PluginSettings = DefaultSettings;
        Recorder_Reset();
    }
    void TearDown() override {
        Recorder_Reset();
        RegistryTest::TearDown();
    }
    // Runs one command line against a clean record of the host's output.
    int Run(const wchar_t* args) {
        Recorder_Reset();
        return vantleopts(args);
    }
};

TEST_F(OptionsCommand, RefusesBadArgumentsAndCombinationsWithOneLineAndNoChange) {
    const struct {
        const wchar_t* args;
        const wchar_t* message;
    } cases[] = {
        {L"/T:5000 /?", L"Time value must be 0 to 1000: 5000\r\n"}, // the bad argument comes first
        {L"/T:1001", L"Time value must be 0 to 1000: 1001\r\n"},
        {L"/T:", L"Bad time value: \"\"\r\n"},
        {L"/T=", L"Bad time value: \"\"\r\n"},
        {L"/TIME=5", L"Bad time value: \"IME=5\"\r\n"},
        {L"/T:5000000000", L"Bad time value: \"5000000000\"\r\n"},
        {L"/T::50", L"Bad time value: \":50\"\r\n"},
        {L"/t:-1", L"Bad time value: \"-1\"\r\n"},
        {L"/w:x", L"Bad time value: \"X\"\r\n"},
        {L"/W:0x3E9", L"Time value must be 0 to 1000: 1001\r\n"},
        {L"/H:2", L"Value must be 0 or 1: 2\r\n"},
        {L"/B:-1", L"Bad value: \"-1\"\r\n"},
        {L"/H", L"Bad value: \"\"\r\n"},
        {L"/b=0x2", L"Value must be 0 or 1: 2\r\n"},
        {L"/B:4294967296", L"Bad value: \"4294967296\"\r\n"},
        {L"/K:", L"Unknown key name \"/K:\"\r\n"},
        {L"/k:hyper-f1", L"Unknown key name \"/K:HYPER-F1\"\r\n"},
        {L"/K:NONE2", L"Unknown key name \"/K:NONE2\"\r\n"},
        {L"/K:Ctrl-C", L"Invalid hotkey \"/K:CTRL-C\"\r\n"},
        {L"/K=a", L"Key not allowed \"/K=A\"\r\n"},
        {L"/c:purpel", L"Unknown W3C color name: \"PURPEL\"\r\n"},
        {L"/C:#12345", L"Unknown W3C color name: \"#12345\"\r\n"},
        {L"/c/s", L"Unknown W3C color name: \"\"\r\n"}, // "/C" with no value, then "/S"
        {L"/D:1", L"Unknown option \"/D:1\"\r\n"},
        {L"/SAVE", L"Unknown option \"/SAVE\"\r\n"},
        {L"/", L"Unknown option \"/\"\r\n"},
        {L"/???", L"Unknown option \"/???\"\r\n"},
        {L"/x /?", L"Unknown option \"/X\"\r\n"},
        {L"RED", L"Syntax error \"RED\"\r\n"},
        {L"/T:50 red /x", L"Syntax error \"RED\"\r\n"},
        {L"\"%s%n\"", L"Syntax error \"%S%N\"\r\n"}, // user text is never a format
        {L"/D /R", L"Can't combine /D and /R\r\n"},
        {L"/R /D /T:5", L"Can't combine /D and /R\r\n"},
        {L"/L /S", L"Can't combine /L with other options\r\n"},
        {L"/S /L", L"Can't combine /L with other options\r\n"},
        {L"/L /D", L"Can't combine /L with other options\r\n"},
        {L"/L /R", L"Can't combine /L with other options\r\n"},
        {L"/D /R /L", L"Can't combine /L with other options\r\n"},
        {L"/L /K:F6", L"Can't combine /L with other options\r\n"},
        {L"/T:50 /L", L"Can't combine /L with other options\r\n"},
        {L"/L /K:NONE", L"Can't combine /L with other options\r\n"},
        {L"/L /T:5000", L"Time value must be 0 to 1000: 5000\r\n"},
    };
    for (const auto& c : cases) {
        PluginSettings = someSettings;
        EXPECT_EQ(1, Run(c.args)) << Text(c.args);
        EXPECT_EQ(std::wstring(L"Vantle plugin: ") + c.message, Recorder_Stderr()) << Text(c.args);
        EXPECT_STREQ(L"", Recorder_Stdout()) << Text(c.args);
        EXPECT_TRUE(SameSettings(someSettings, PluginSettings)) << Text(c.args);
    }
    std::uint32_t value;
    EXPECT_FALSE(GetUserDword(L"Hotkey", &value)); // nothing was saved
}

TEST_F(OptionsCommand, ShowsTheUsageTextFirstComeFirstServed) {
    const struct {
        const wchar_t* args;
        bool versionLine;
    } cases[] = {{L"/?", false}, {L"/T:50 /?", false}, {L"/? /X", false}, {L"/S /? /S", false},
                 {L"/??", true}, {L"/L /??", true},    {L"/?? /?", true}};
    for (const auto& c : cases) {
        PluginSettings = someSettings;
        EXPECT_EQ(0, Run(c.args)) << Text(c.args);
        std::wstring expected = usageText;
        if (c.versionLine) expected += L"\r\n\t\t\t\tVantle  1.0.1.1 (x64)\r\n";
        EXPECT_EQ(expected, Recorder_Stdout()) << Text(c.args);
        EXPECT_STREQ(L"", Recorder_Stderr()) << Text(c.args);
        EXPECT_TRUE(SameSettings(someSettings, PluginSettings)) << Text(c.args);
    }
}

TEST_F(OptionsCommand, WithoutArgumentsShowsTheSettings) {
    for (const wchar_t* args : {L"", L"   ", L"\"  \"", L"\"\""}) {
        EXPECT_EQ(0, Run(args)) << Text(args);
        EXPECT_EQ(defaultDisplay, Recorder_Stdout()) << Text(args);
        EXPECT_STREQ(L"", Recorder_Stderr());
    }
    std::uint32_t value;
    EXPECT_FALSE(GetUserDword(L"Hotkey", &value));
}

TEST_F(OptionsCommand, WithoutArgumentTextDoesNothing) {
    PluginSettings = someSettings;
    EXPECT_EQ(-1, Run(nullptr));
    EXPECT_STREQ(L"", Recorder_Stdout());
    EXPECT_STREQ(L"", Recorder_Stderr());
    EXPECT_TRUE(SameSettings(someSettings, PluginSettings));
}

TEST_F(OptionsCommand, AnArgumentTextTooLongForTheStoreIsRefused) {
    std::wstring text = L"/T:50 " + std::wstring(9000, L'x');
    EXPECT_EQ(1, Run(text.c_str()));
    EXPECT_STREQ(L"Vantle plugin: Buffer overflow: b = 8191, MAX_ARG_LEN = 8192 \r\n", Recorder_Stderr());
    EXPECT_STREQ(L"", Recorder_Stdout());
    EXPECT_TRUE(SameSettings(DefaultSettings, PluginSettings));
}

TEST_F(OptionsCommand, AppliesValuesAndShowsTheResult) {
    const struct {
        const wchar_t* args;
        SettingsRecord settings;
        std::wstring display;
    } cases[] = {
        {L"/t=250",
         {0x1003F, 0x5F9EA0, 250, 0, 1, 70, 1},
         Display(L"F5", L"CadetBlue", L"250 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/T250",
         {0x1003F, 0x5F9EA0, 250, 0, 1, 70, 1},
         Display(L"F5", L"CadetBlue", L"250 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/T:0X3E8 /T:0",
         {0x1003F, 0x5F9EA0, 0, 0, 1, 70, 1},
         Display(L"F5", L"CadetBlue", L"0 (disabled)", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/T:0X3E8",
         {0x1003F, 0x5F9EA0, 1000, 0, 1, 70, 1},
         Display(L"F5", L"CadetBlue", L"1000 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/W:0", {0x1003F, 0x5F9EA0, 100, 0, 1, 70, 1}, defaultDisplay},
        {L"/w:1000 /h:0 /b=0",
         {0x1003F, 0x5F9EA0, 100, 1000, 0, 70, 0},
         Display(L"F5", L"CadetBlue", L"100 ms", L"0 (disabled)", L"1000 ms", L"0 (disabled)")},
        {L"/K:none",
         {0, 0x5F9EA0, 100, 0, 1, 70, 1},
         Display(L"None", L"CadetBlue", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/k:ctrl-alt-f5",
         {0x50062, 0x5F9EA0, 100, 0, 1, 70, 1},
         Display(L"Ctrl-Alt-F5", L"CadetBlue", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/K:Ctrl-Alt-Shift-F1",
         {0x7005E, 0x5F9EA0, 100, 0, 1, 70, 1},
         Display(L"Ctrl-Alt-Shift-F1", L"CadetBlue", L"100 ms", L"1 (enabled)", L"0 (disabled)",
                 L"1 (enabled)")},
        {L"/C:Magenta",
         {0x1003F, 0xFF00FF, 100, 0, 1, 70, 1},
         Display(L"F5", L"Fuchsia", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/C:#123456",
         {0x1003F, 0x123456, 100, 0, 1, 70, 1},
         Display(L"F5", L"0x123456", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/C:#00000a",
         {0x1003F, 0x00000A, 100, 0, 1, 70, 1},
         Display(L"F5", L"0x00000A", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/C:#FFF",
         {0x1003F, 0xFFFFFF, 100, 0, 1, 70, 1},
         Display(L"F5", L"White", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/c=\"light grey\"",
         {0x1003F, 0xD3D3D3, 100, 0, 1, 70, 1},
         Display(L"F5", L"LightGray", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/C:hotpink",
         {0x1003F, 0xFF69B4, 100, 0, 1, 70, 1},
         Display(L"F5", L"Hotpink", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/C:black",
         {0x1003F, 0, 100, 0, 1, 70, 1},
         Display(L"F5", L"Black", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)")},
        {L"/T:7 \"  \" /B:0 /S /S",
         {0x1003F, 0x5F9EA0, 7, 0, 1, 70, 0}, // an empty argument is skipped
         Display(L"F5", L"CadetBlue", L"7 ms", L"1 (enabled)", L"0 (disabled)", L"0 (disabled)") + savedLine},
    };
    for (const auto& c : cases) {
        PluginSettings = DefaultSettings;
        EXPECT_EQ(0, Run(c.args)) << Text(c.args);
        EXPECT_TRUE(SameSettings(c.settings, PluginSettings)) << Text(c.args);
        EXPECT_EQ(c.display, Recorder_Stdout()) << Text(c.args);
        EXPECT_STREQ(L"", Recorder_Stderr()) << Text(c.args);
    }
}

TEST_F(OptionsCommand, DefaultsReplaceEverySettingButTheGivenOnes) {
    PluginSettings = someSettings;
    EXPECT_EQ(0, Run(L"/D /C:Red"));
    EXPECT_TRUE(SameSettings({0x1003F, 0xFF0000, 100, 0, 1, 70, 1}, PluginSettings));
    EXPECT_EQ(Display(L"F5", L"Red", L"100 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)"),
              Recorder_Stdout());
    std::uint32_t value;
    EXPECT_FALSE(GetUserDword(L"RGB", &value)); // not saved without /S
}

TEST_F(OptionsCommand, ShowsFlagsAsSignedNumbers) {
    PutDword(Root::User, L"Hook CLS", 0xFFFFFFFF);
    PutDword(Root::User, L"Error Beep", 7);
    PutDword(Root::User, L"RGB", 0x123456);
    EXPECT_EQ(0, Run(L"/R"));
    EXPECT_EQ(Display(L"F5", L"0x123456", L"100 ms", L"-1 (enabled)", L"0 (disabled)", L"7 (enabled)"),
              Recorder_Stdout());
}

TEST_F(OptionsCommand, ReloadDiscardsUnsavedChanges) {
    PutDword(Root::User, L"Time", 300);
    PutDword(Root::Machine, L"CLS Time", 400); // only machine-wide
    PutDword(Root::User, L"CLS Delay", 200);
    LoadSettings();
    ASSERT_EQ(0, Run(L"/T:50 /W:60 /C:Red"));
    EXPECT_EQ(50u, PluginSettings.hatchTime);
    ASSERT_EQ(0, Run(L"/D"));
    EXPECT_EQ(70u, PluginSettings.clsDelay); // the defaults include the delay, which has no switch
    EXPECT_EQ(0, Run(L"/r"));
    EXPECT_TRUE(SameSettings({0x1003F, 0x5F9EA0, 300, 400, 1, 200, 1}, PluginSettings));
    EXPECT_EQ(Display(L"F5", L"CadetBlue", L"300 ms", L"1 (enabled)", L"400 ms", L"1 (enabled)"),
              Recorder_Stdout());
    // Given values still win over the reloaded ones.
    EXPECT_EQ(0, Run(L"/B:0 /R"));
    EXPECT_TRUE(SameSettings({0x1003F, 0x5F9EA0, 300, 400, 1, 200, 0}, PluginSettings));
}

TEST_F(OptionsCommand, SaveWritesAllSevenValues) {
    PutDword(Root::User, L"CLS Delay", 120);
    LoadSettings();
    EXPECT_EQ(0, Run(L"/K:Ctrl-Alt-F5 /C:HotPink /T:250 /W:500 /H:0 /B:0 /S"));
    EXPECT_EQ(Display(L"Ctrl-Alt-F5", L"Hotpink", L"250 ms", L"0 (disabled)", L"500 ms", L"0 (disabled)") +
                  savedLine,
              Recorder_Stdout());
    ExpectUserValues({0x50062, 0xFF69B4, 250, 500, 0, 120, 0});

    // /D /S writes the factory values; /R /S makes machine-wide values the user's own.
    EXPECT_EQ(0, Run(L"/D /S"));
    std::uint32_t value = 0;
    EXPECT_TRUE(GetUserDword(L"CLS Delay", &value));
    EXPECT_EQ(70u, value);
    PutDword(Root::Machine, L"Time", 900);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, settingsKeyPath, L"Time");
    EXPECT_EQ(0, Run(L"/R /S"));
    EXPECT_TRUE(GetUserDword(L"Time", &value));
    EXPECT_EQ(900u, value);
}

TEST_F(OptionsCommand, ARefusedSaveGivesTwoAfterTheDisplayAndNoSavedLine) {
    const std::wstring shown =
        Display(L"F5", L"CadetBlue", L"250 ms", L"1 (enabled)", L"0 (disabled)", L"1 (enabled)");
    {
        RefusingUserRoot refusing;
        ASSERT_TRUE(refusing.active());
        EXPECT_EQ(2, Run(L"/T:250 /S"));
        EXPECT_EQ(shown, Recorder_Stdout());
        EXPECT_STREQ(L"", Recorder_Stderr());
    }
    EXPECT_EQ(250u, PluginSettings.hatchTime); // in effect all the same
    std::uint32_t value;
    EXPECT_FALSE(GetUserDword(L"Time", &value));

    // A write the registry refuses once the key is open: the new values are shown, the saved line is not.
    {
        RefusedValueWrite refusal(3);
        ASSERT_TRUE(refusal.active());
        EXPECT_EQ(2, Run(L"/S"));
        EXPECT_EQ(1, refusal.refused());
    }
    EXPECT_EQ(shown, Recorder_Stdout());
    EXPECT_STREQ(L"", Recorder_Stderr());
    EXPECT_EQ(0, Run(L"/S")); // and the next save goes through
    EXPECT_EQ(shown + savedLine, Recorder_Stdout());
}

TEST_F(OptionsCommand, ListsTheHotkeysAndNothingElse) {
    Recorder_Reset();
    ListHotkeys();
    const std::wstring listing = Recorder_Stdout();
    ASSERT_FALSE(listing.empty());
    for (const wchar_t* args : {L"/L", L"/l", L"\"  \" /L /L"}) {
        PluginSettings = someSettings;
        EXPECT_EQ(0, Run(args)) << Text(args);
        EXPECT_EQ(listing, Recorder_Stdout()) << Text(args);
        EXPECT_STREQ(L"", Recorder_Stderr());
        EXPECT_TRUE(SameSettings(someSettings, PluginSettings));
    }
}

TEST_F(OptionsCommand, ErrorsInsideABatchFileNameItAsText) {
    Recorder_SetVariable(L"_batch", L"1");
    Recorder_SetVariable(L"_batchname", L"C:\\50%s off\\%d.btm");
    Recorder_SetVariable(L"_batchline", L"7");
    EXPECT_EQ(1, vantleopts(L"/H:2"));
    EXPECT_STREQ(L"Vantle plugin: C:\\50%s off\\%d.btm [7]  Value must be 0 or 1: 2\r\n", Recorder_Stderr());
    // Outside a batch file again.
    Recorder_SetVariable(L"_batch", L"0");
    EXPECT_EQ(1, Run(L"/Q"));
    EXPECT_STREQ(L"Vantle plugin: Unknown option \"/Q\"\r\n", Recorder_Stderr());
}

TEST_F(OptionsCommand, LegacyHostsNameTheHotkeyInTheirScheme) {
    keystrokeNames = 0;
    EXPECT_EQ(1, Run(L"/K:Ctrl-Alt-Shift-F1"));
    EXPECT_STREQ(L"Vantle plugin: Unknown key name \"/K:CTRL-ALT-SHIFT-F1\"\r\n", Recorder_Stderr());
    EXPECT_EQ(0, Run(L"/K:Shift-F1"));
    EXPECT_NE(std::wstring::npos, std::wstring(Recorder_Stdout()).find(L"/K: Shift-F1\r\n"));
    // The keypad minus is typed as the list shows it; alone it types a character.
    EXPECT_EQ(0, Run(L"/K:ctrl-shift-num-"));
    EXPECT_NE(std::wstring::npos, std::wstring(Recorder_Stdout()).find(L"/K: Ctrl-Shift-Num-\r\n"));
    EXPECT_EQ(0x3004Au, PluginSettings.hotkey);
    EXPECT_EQ(1, Run(L"/K:Num-"));
    EXPECT_STREQ(L"Vantle plugin: Key not allowed \"/K:NUM-\"\r\n", Recorder_Stderr());
}

} // namespace
