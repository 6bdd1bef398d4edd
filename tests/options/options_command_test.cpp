// The options command through the recording host: every message, result and display line.
#include "options/options_command.h"

#include "host/host_version.h"
#include "keys/hotkey_names.h"
#include "settings/settings_store.h"
#include "support/expected_texts.h"
#include "support/registry_faults.h"
#include "support/registry_fixture.h"
#include "support/settings_records.h"

#include "recorder.h"
#include "support/recorded.h"
#include "support/registry_paths.h"
#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

using expected::ErrorLine;
using expected::savedLine;
using expected::Shown;

// The fields run hotkey, colour, time, CLS time, a flag, CLS delay and the other flag. Tests that
// expect no change start from this record, because a command that wrongly fell back to the
// defaults would go unnoticed if it started from them.
const SettingsRecord someSettings = {0x50062, 0xFF0000, 250, 500, 0, 120, 0}; // none a factory value

// The command works on globals: the settings record, the key naming scheme and the recorded
// output. The fixture gives each test the same starting point for all three, so tests do not
// depend on their order.
class OptionsCommand : public RegistryTest {
  protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The test of legacy hosts sets this to 0 and leaves it so; setting it here keeps that
        // from reaching the tests that follow.
        keystrokeNames = 1;
        PluginSettings = factorySettings;
        Recorder_Reset();
    }
    void TearDown() override {
        Recorder_Reset();
        RegistryTest::TearDown();
    }
    // Runs one command line against a clean record of the host's output.
    int Run(const wchar_t* args) {
        // Only the recording is cleared. The settings stay as they are, so several runs within one
        // test build on each other.
        Recorder_Reset();
        return vantleopts(args);
    }
};

TEST_F(OptionsCommand, RefusesBadArgumentsAndCombinationsWithOneLineAndNoChange) {
    const struct {
        const wchar_t* args;
        const wchar_t* message;
    } cases[] = {
        {L"/T:5000 /?", L"Time value must be 0 to 1000: 5000"}, // the bad argument comes first
        {L"/T:1001", L"Time value must be 0 to 1000: 1001"},
        {L"/T:", L"Bad time value: \"\""},
        {L"/T=", L"Bad time value: \"\""},
        {L"/TIME=5", L"Bad time value: \"IME=5\""},
        {L"/T:5000000000", L"Bad time value: \"5000000000\""},
        {L"/T::50", L"Bad time value: \":50\""},
        {L"/t:-1", L"Bad time value: \"-1\""},
        {L"/w:x", L"Bad time value: \"X\""},
        {L"/W:0x3E9", L"Time value must be 0 to 1000: 1001"},
        {L"/W:1001", L"Time value must be 0 to 1000: 1001"},
        // The largest numbers are printed unsigned, never negative.
        {L"/T:4294967295", L"Time value must be 0 to 1000: 4294967295"},
        {L"/W:0xFFFFFFFF", L"Time value must be 0 to 1000: 4294967295"},
        {L"/t:0x80000000", L"Time value must be 0 to 1000: 2147483648"},
        {L"/W:2147483648", L"Time value must be 0 to 1000: 2147483648"},
        {L"/W:4294967296", L"Bad time value: \"4294967296\""},
        {L"/t:0x100000000", L"Bad time value: \"0X100000000\""},
        {L"/H:2", L"Value must be 0 or 1: 2"},
        {L"/B:-1", L"Bad value: \"-1\""},
        {L"/H", L"Bad value: \"\""},
        {L"/b=0x2", L"Value must be 0 or 1: 2"},
        {L"/B:4294967296", L"Bad value: \"4294967296\""},
        {L"/B:2", L"Value must be 0 or 1: 2"},
        {L"/H:0x2", L"Value must be 0 or 1: 2"},
        {L"/H:4294967295", L"Value must be 0 or 1: 4294967295"},
        {L"/b:0xffffffff", L"Value must be 0 or 1: 4294967295"},
        {L"/B:2147483648", L"Value must be 0 or 1: 2147483648"},
        {L"/H:0x80000000", L"Value must be 0 or 1: 2147483648"},
        {L"/H:0x100000000", L"Bad value: \"0X100000000\""},
        {L"/B", L"Bad value: \"\""},
        {L"/K:", L"Unknown key name \"/K:\""},
        {L"/k:hyper-f1", L"Unknown key name \"/K:HYPER-F1\""},
        {L"/K:NONE2", L"Unknown key name \"/K:NONE2\""},
        {L"/K:Ctrl-C", L"Invalid hotkey \"/K:CTRL-C\""},
        {L"/K=a", L"Key not allowed \"/K=A\""},
        {L"/c:purpel", L"Unknown W3C color name: \"PURPEL\""},
        {L"/C:#12345", L"Unknown W3C color name: \"#12345\""},
        {L"/c/s", L"Unknown W3C color name: \"\""}, // "/C" with no value, then "/S"
        {L"/D:1", L"Unknown option \"/D:1\""},
        {L"/SAVE", L"Unknown option \"/SAVE\""},
        {L"/", L"Unknown option \"/\""},
        {L"/???", L"Unknown option \"/???\""},
        {L"/x /?", L"Unknown option \"/X\""},
        {L"RED", L"Syntax error \"RED\""},
        {L"/T:50 red /x", L"Syntax error \"RED\""},
        {L"\"%s%n\"", L"Syntax error \"%S%N\""}, // user text is never a format
        {L"/D /R", L"Can't combine /D and /R"},
        {L"/R /D /T:5", L"Can't combine /D and /R"},
        {L"/L /S", L"Can't combine /L with other options"},
        {L"/S /L", L"Can't combine /L with other options"},
        {L"/L /D", L"Can't combine /L with other options"},
        {L"/L /R", L"Can't combine /L with other options"},
        {L"/D /R /L", L"Can't combine /L with other options"},
        {L"/L /K:F6", L"Can't combine /L with other options"},
        {L"/T:50 /L", L"Can't combine /L with other options"},
        {L"/L /K:NONE", L"Can't combine /L with other options"},
        {L"/L /T:5000", L"Time value must be 0 to 1000: 5000"},
    };
    for (const auto& c : cases) {
        PluginSettings = someSettings;
        EXPECT_EQ(1, Run(c.args)) << Quoted(c.args);
        EXPECT_EQ(ErrorLine(c.message), recorded::Stderr()) << Quoted(c.args);
        EXPECT_EQ(L"", recorded::Stdout()) << Quoted(c.args);
        EXPECT_EQ(someSettings, PluginSettings) << Quoted(c.args);
    }
    std::uint32_t value;
    EXPECT_FALSE(GetUserDword(L"Hotkey", &value)); // nothing was saved
}

// A usage request ends the reading of the line: "/? /X" succeeds although /X is unknown, while "/x
// /?" in the test above is an error. Values given before it are dropped, so "/T:50 /?" leaves the
// time at 250.
TEST_F(OptionsCommand, ShowsTheUsageTextFirstComeFirstServed) {
    const struct {
        const wchar_t* args;
        bool versionLine;
    } cases[] = {{L"/?", false}, {L"/T:50 /?", false}, {L"/? /X", false}, {L"/S /? /S", false},
                 {L"/??", true}, {L"/L /??", true},    {L"/?? /?", true}};
    for (const auto& c : cases) {
        PluginSettings = someSettings;
        EXPECT_EQ(0, Run(c.args)) << Quoted(c.args);
        EXPECT_EQ(expected::OptionsUsage() + (c.versionLine ? expected::versionLine : L""),
                  recorded::Stdout())
            << Quoted(c.args);
        EXPECT_EQ(L"", recorded::Stderr()) << Quoted(c.args);
        EXPECT_EQ(someSettings, PluginSettings) << Quoted(c.args);
    }
}

TEST_F(OptionsCommand, WithoutArgumentsShowsTheSettings) {
    // Blanks, quoted blanks and an empty pair of quotes all count as no argument.
    for (const wchar_t* args : {L"", L"   ", L"\"  \"", L"\"\""}) {
        EXPECT_EQ(0, Run(args)) << Quoted(args);
        EXPECT_EQ(Shown().Text(), recorded::Stdout()) << Quoted(args);
        EXPECT_EQ(L"", recorded::Stderr());
    }
    // Showing the settings must not write them to the registry.
    std::uint32_t value;
    EXPECT_FALSE(GetUserDword(L"Hotkey", &value));
}

// A null pointer differs from an empty text: it gives -1 and no display, where an empty text shows
// the settings.
TEST_F(OptionsCommand, WithoutArgumentTextDoesNothing) {
    PluginSettings = someSettings;
    EXPECT_EQ(-1, Run(nullptr));
    EXPECT_EQ(L"", recorded::Stdout());
    EXPECT_EQ(L"", recorded::Stderr());
    EXPECT_EQ(someSettings, PluginSettings);
}

TEST_F(OptionsCommand, AnArgumentTextTooLongForTheStoreIsRefused) {
    // 6 and 9000 characters make 9006, more than the 8191 named in the message. The text starts
    // with a valid switch so that the unchanged record at the end proves nothing was applied
    // before the length was refused.
    std::wstring text = L"/T:50 " + std::wstring(9000, L'x');
    EXPECT_EQ(1, Run(text.c_str()));
    EXPECT_EQ(expected::BufferOverflowLine(8191), recorded::Stderr());
    EXPECT_EQ(L"", recorded::Stdout());
    EXPECT_EQ(factorySettings, PluginSettings);
}

// Each row states only what differs from the factory settings and their display.
TEST_F(OptionsCommand, AppliesValuesAndShowsTheResult) {
    const struct {
        const wchar_t* args;
        Settings settings;
        Shown shown;
        const wchar_t* after = L""; // what follows the display
    } cases[] = {
        {L"/t=250", Settings().Time(250), Shown().Time(L"250 ms")},
        {L"/T250", Settings().Time(250), Shown().Time(L"250 ms")},
        {L"/T:0X3E8 /T:0", Settings().Time(0), Shown().Time(L"0 (disabled)")},
        {L"/T:0X3E8", Settings().Time(1000), Shown().Time(L"1000 ms")},
        {L"/W:0", Settings(), Shown()},
        {L"/W:1 /T:1", Settings().ClsTime(1).Time(1), Shown().ClsTime(L"1 ms").Time(L"1 ms")},
        {L"/W=0x3E8", Settings().ClsTime(1000), Shown().ClsTime(L"1000 ms")},
        // The largest flag value, given last, wins over the one before it.
        {L"/H:0 /H:1 /B:0 /B:0x1", Settings(), Shown()},
        {L"/H:0x0 /B:0X0", Settings().Hook(0).Beep(0), Shown().Hook(L"0 (disabled)").Beep(L"0 (disabled)")},
        {L"/w:1000 /h:0 /b=0", Settings().ClsTime(1000).Hook(0).Beep(0),
         Shown().Hook(L"0 (disabled)").ClsTime(L"1000 ms").Beep(L"0 (disabled)")},
        {L"/K:none", Settings().Hotkey(0), Shown().Hotkey(L"None")},
        {L"/k:ctrl-alt-f5", Settings().Hotkey(0x50062), Shown().Hotkey(L"Ctrl-Alt-F5")},
        {L"/K:Ctrl-Alt-Shift-F1", Settings().Hotkey(0x7005E), Shown().Hotkey(L"Ctrl-Alt-Shift-F1")},
        {L"/C:Magenta", Settings().Color(0xFF00FF), Shown().Color(L"Fuchsia")},
        {L"/C:#123456", Settings().Color(0x123456), Shown().Color(L"0x123456")},
        {L"/C:#00000a", Settings().Color(0x00000A), Shown().Color(L"0x00000A")},
        {L"/C:#FFF", Settings().Color(0xFFFFFF), Shown().Color(L"White")},
        {L"/c=\"light grey\"", Settings().Color(0xD3D3D3), Shown().Color(L"LightGray")},
        {L"/C:hotpink", Settings().Color(0xFF69B4), Shown().Color(L"Hotpink")},
        {L"/C:black", Settings().Color(0), Shown().Color(L"Black")},
        {L"/C:#000001", Settings().Color(1), Shown().Color(L"0x000001")},
        {L"/C:#FFFFFE", Settings().Color(0xFFFFFE), Shown().Color(L"0xFFFFFE")},
        {L"/C:#ffffff", Settings().Color(0xFFFFFF), Shown().Color(L"White")},
        {L"/C:MediumAquamarine", Settings().Color(0x66CDAA), Shown().Color(L"MediumAquaMarine")},
        // An empty argument is skipped.
        {L"/T:7 \"  \" /B:0 /S /S", Settings().Time(7).Beep(0), Shown().Time(L"7 ms").Beep(L"0 (disabled)"),
         savedLine},
    };
    for (const auto& c : cases) {
        PluginSettings = factorySettings;
        EXPECT_EQ(0, Run(c.args)) << Quoted(c.args);
        EXPECT_EQ(c.settings.record, PluginSettings) << Quoted(c.args);
        EXPECT_EQ(c.shown.Text() + c.after, recorded::Stdout()) << Quoted(c.args);
        EXPECT_EQ(L"", recorded::Stderr()) << Quoted(c.args);
    }
}

// The defaults are laid down first and the given values on top, so only the colour may differ from
// the factory record.
TEST_F(OptionsCommand, DefaultsReplaceEverySettingButTheGivenOnes) {
    PluginSettings = someSettings;
    EXPECT_EQ(0, Run(L"/D /C:Red"));
    EXPECT_EQ(Settings().Color(0xFF0000).record, PluginSettings);
    EXPECT_EQ(Shown().Color(L"Red").Text(), recorded::Stdout());
    std::uint32_t value;
    EXPECT_FALSE(GetUserDword(L"RGB", &value)); // not saved without /S
}

TEST_F(OptionsCommand, ShowsFlagsAsSignedNumbers) {
    // Written straight to the registry, because the command line takes only 0 or 1 for these
    // flags. Loading keeps other numbers: 0xFFFFFFFF is shown as -1, and anything but 0 reads as
    // enabled.
    PutDword(Root::User, L"Hook CLS", 0xFFFFFFFF);
    PutDword(Root::User, L"Error Beep", 7);
    PutDword(Root::User, L"RGB", 0x123456);
    EXPECT_EQ(0, Run(L"/R"));
    EXPECT_EQ(Shown().Color(L"0x123456").Hook(L"-1 (enabled)").Beep(L"7 (enabled)").Text(),
              recorded::Stdout());
}

// A flag may be stored as any number, and every nonzero one means on: reloaded, it is shown as a signed
// number, kept through a change of another setting, and saved back as it was.
TEST_F(OptionsCommand, FlagsStoredAsAnyNumberShowAsOnAndSaveUnchanged) {
    const struct {
        std::uint32_t stored;
        const wchar_t* shown;
    } cases[] = {
        {0, L"0 (disabled)"},
        {1, L"1 (enabled)"},
        {2, L"2 (enabled)"},
        {0x7FFFFFFF, L"2147483647 (enabled)"},
        {0x80000000, L"-2147483648 (enabled)"},
        {0xFFFFFFFE, L"-2 (enabled)"},
        {0xFFFFFFFF, L"-1 (enabled)"},
    };
    for (const auto& c : cases) {
        for (const bool hook : {true, false}) {
            SCOPED_TRACE(std::string(hook ? "Hook CLS" : "Error Beep") + " = " + std::to_string(c.stored));
            DeleteVantleKeys();
            PutDword(Root::Machine, hook ? L"Hook CLS" : L"Error Beep", c.stored);
            PluginSettings = factorySettings;
            EXPECT_EQ(0, Run(L"/R"));
            const Shown shown = hook ? Shown().Hook(c.shown) : Shown().Beep(c.shown);
            EXPECT_EQ(shown.Text(), recorded::Stdout());
            EXPECT_EQ(0, Run(L"/T:250 /S"));
            EXPECT_EQ(shown.Time(L"250 ms").Text() + savedLine, recorded::Stdout());
            const Settings settings = Settings().Time(250);
            ExpectUserValues(hook ? settings.Hook(c.stored) : settings.Beep(c.stored));
        }
    }
}

TEST_F(OptionsCommand, ReloadDiscardsUnsavedChanges) {
    // The time comes from the user's key, while the CLS time exists only machine-wide and is used
    // because the user has none.
    PutDword(Root::User, L"Time", 300);
    PutDword(Root::Machine, L"CLS Time", 400); // only machine-wide
    PutDword(Root::User, L"CLS Delay", 200);
    LoadSettings();
    // None of these commands has /S, so the registry still holds 300, 400 and 200 when the reload
    // comes.
    ASSERT_EQ(0, Run(L"/T:50 /W:60 /C:Red"));
    EXPECT_EQ(50u, PluginSettings.hatchTime);
    ASSERT_EQ(0, Run(L"/D"));
    EXPECT_EQ(70u, PluginSettings.clsDelay); // the defaults include the delay, which has no switch
    EXPECT_EQ(0, Run(L"/r"));
    // The items not named here had no registry value and return to the factory ones; the red given
    // earlier is gone.
    const Settings reloaded = Settings().Time(300).ClsTime(400).Delay(200);
    EXPECT_EQ(reloaded.record, PluginSettings);
    EXPECT_EQ(Shown().Time(L"300 ms").ClsTime(L"400 ms").Text(), recorded::Stdout());
    // Given values still win over the reloaded ones.
    EXPECT_EQ(0, Run(L"/B:0 /R"));
    EXPECT_EQ(reloaded.Beep(0).record, PluginSettings);
}

TEST_F(OptionsCommand, SaveWritesAllSevenValues) {
    // The delay has no switch, so it can reach the record only through the registry. The save must
    // write this 120 back along with the six values given on the command line.
    PutDword(Root::User, L"CLS Delay", 120);
    LoadSettings();
    EXPECT_EQ(0, Run(L"/K:Ctrl-Alt-F5 /C:HotPink /T:250 /W:500 /H:0 /B:0 /S"));
    EXPECT_EQ(Shown().Hotkey(L"Ctrl-Alt-F5")
                      .Color(L"Hotpink")
                      .Time(L"250 ms")
                      .Hook(L"0 (disabled)")
                      .ClsTime(L"500 ms")
                      .Beep(L"0 (disabled)")
                      .Text() +
                  savedLine,
              recorded::Stdout());
    ExpectUserValues({0x50062, 0xFF69B4, 250, 500, 0, 120, 0});

    // /D /S writes the factory values; /R /S makes machine-wide values the user's own.
    EXPECT_EQ(0, Run(L"/D /S"));
    // Preset so that a failed read is compared as 0 and not as an undefined number.
    std::uint32_t value = 0;
    EXPECT_TRUE(GetUserDword(L"CLS Delay", &value));
    // The factory delay has replaced the 120 saved before.
    EXPECT_EQ(70u, value);
    PutDword(Root::Machine, L"Time", 900);
    // The save just above gave the user a time of their own, which would win over the machine-wide
    // 900. With it deleted, /R picks up the 900 and /S writes it to the user's key.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, vantleKeyPath, L"Time");
    EXPECT_EQ(0, Run(L"/R /S"));
    EXPECT_TRUE(GetUserDword(L"Time", &value));
    EXPECT_EQ(900u, value);
}

TEST_F(OptionsCommand, ARefusedSaveGivesTwoAfterTheDisplayAndNoSavedLine) {
    // The same display is expected from all three saves below, since a refused save does not undo
    // the time.
    const std::wstring shown = Shown().Time(L"250 ms").Text();
    {
        // The refusal lasts only for this block, so the check of the registry further down reads
        // it normally.
        RefusingUserRoot refusing;
        // Without the fault in force the save would succeed and the test would say nothing about
        // refusals.
        ASSERT_TRUE(refusing.active());
        // Exit code 2 means the values were applied but not saved; 1 is for refused arguments.
        EXPECT_EQ(2, Run(L"/T:250 /S"));
        EXPECT_EQ(shown, recorded::Stdout());
        EXPECT_EQ(L"", recorded::Stderr());
    }
    EXPECT_EQ(250u, PluginSettings.hatchTime); // in effect all the same
    std::uint32_t value;
    EXPECT_FALSE(GetUserDword(L"Time", &value));

    // A write the registry refuses once the key is open: the new values are shown, the saved line is not.
    {
        RefusedValueWrite refusal(3);
        ASSERT_TRUE(refusal.active());
        EXPECT_EQ(2, Run(L"/S"));
        // Shows that the failure came from a value write and not from opening the key, as in the
        // case above.
        EXPECT_EQ(1, refusal.refused());
    }
    EXPECT_EQ(shown, recorded::Stdout());
    EXPECT_EQ(L"", recorded::Stderr());
    EXPECT_EQ(0, Run(L"/S")); // and the next save goes through
    EXPECT_EQ(shown + savedLine, recorded::Stdout());
}

TEST_F(OptionsCommand, ListsTheHotkeysAndNothingElse) {
    Recorder_Reset();
    // The listing is taken from the function itself, so this test holds no second copy of the key
    // names to keep up to date.
    ListHotkeys();
    const std::wstring listing = recorded::Stdout();
    // An empty listing would match a command that prints nothing.
    ASSERT_FALSE(listing.empty());
    for (const wchar_t* args : {L"/L", L"/l", L"\"  \" /L /L"}) {
        PluginSettings = someSettings;
        EXPECT_EQ(0, Run(args)) << Quoted(args);
        // An exact match also proves that the settings display does not follow the list.
        EXPECT_EQ(listing, recorded::Stdout()) << Quoted(args);
        EXPECT_EQ(L"", recorded::Stderr());
        EXPECT_EQ(someSettings, PluginSettings);
    }
}

TEST_F(OptionsCommand, ErrorsInsideABatchFileNameItAsText) {
    Recorder_SetVariable(L"_batch", L"1");
    // The percent signs would be expanded or lost if the file name were used as a format string.
    Recorder_SetVariable(L"_batchname", L"C:\\50%s off\\%d.btm");
    Recorder_SetVariable(L"_batchline", L"7");
    // Called directly because Run would reset the recorder between setting these variables and the
    // command.
    EXPECT_EQ(1, vantleopts(L"/H:2"));
    EXPECT_EQ(ErrorLine(L"C:\\50%s off\\%d.btm", L"7", L"Value must be 0 or 1: 2"), recorded::Stderr());
    // Outside a batch file again.
    Recorder_SetVariable(L"_batch", L"0");
    EXPECT_EQ(1, Run(L"/Q"));
    EXPECT_EQ(ErrorLine(L"Unknown option \"/Q\""), recorded::Stderr());
}

TEST_F(OptionsCommand, LegacyHostsNameTheHotkeyInTheirScheme) {
    // In this scheme Ctrl-Alt-Shift-F1 is not a name at all, so it is refused as unknown although
    // the other scheme accepts it.
    keystrokeNames = 0;
    EXPECT_EQ(1, Run(L"/K:Ctrl-Alt-Shift-F1"));
    EXPECT_EQ(ErrorLine(L"Unknown key name \"/K:CTRL-ALT-SHIFT-F1\""), recorded::Stderr());
    EXPECT_EQ(0, Run(L"/K:Shift-F1"));
    // Only the hotkey line matters here; the line end in the pattern makes sure the name stops
    // there.
    EXPECT_NE(std::wstring::npos, recorded::Stdout().find(L"/K: Shift-F1\r\n"));
    // The keypad minus is typed as the list shows it; alone it types a character.
    EXPECT_EQ(0, Run(L"/K:ctrl-shift-num-"));
    EXPECT_NE(std::wstring::npos, recorded::Stdout().find(L"/K: Ctrl-Shift-Num-\r\n"));
    // The upper half holds the modifiers. Ctrl-Alt is 5, Ctrl-Alt-Shift is 7 and Ctrl-Shift is 3
    // in these tests, so Ctrl counts 1, Shift 2 and Alt 4; 0x4A is the keypad minus.
    EXPECT_EQ(0x3004Au, PluginSettings.hotkey);
    // The name is known, so the message is "Key not allowed" and not "Unknown key name".
    EXPECT_EQ(1, Run(L"/K:Num-"));
    EXPECT_EQ(ErrorLine(L"Key not allowed \"/K:NUM-\""), recorded::Stderr());
}

} // namespace
