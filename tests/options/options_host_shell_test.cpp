// vantleopts through the stand-in host shell: what a user sees, and settings that outlive a restart.
#include "support/expected_texts.h"
#include "support/host_shell_run.h"
#include "support/registry_fixture.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using expected::Shown;

// The shell's output is compared as UTF-8 bytes, so the wide expected text is converted before any
// comparison.
std::string LoadLine(const wchar_t* hotkey) {
    return Utf8(expected::LoadLine(hotkey));
}

// The first load line in every test names F5, so each one relies on starting with no hotkey stored
// in the registry.
class OptionsInHostShell : public RegistryTest {};

// The two runs are separate processes, so the second can show the first one's values only by
// reading them back from the registry.
TEST_F(OptionsInHostShell, SavedSettingsAreThereAfterARestart) {
    const std::string saved = Utf8(Shown()
                                       .Hotkey(L"Ctrl-Alt-F6")
                                       .Color(L"Hotpink")
                                       .Time(L"250 ms")
                                       .Hook(L"0 (disabled)")
                                       .ClsTime(L"40 ms")
                                       .Beep(L"0 (disabled)")
                                       .Text());
    // The load line still names F5 here because it is written before the command runs. The options
    // mix ":" and "=" on purpose, and /s adds the saved line after the settings.
    ShellRun first = RunHostShell(L"vantleopts /k:ctrl-alt-f6 /c:hotpink /t=250 /w:40 /h:0 /b:0 /s");
    EXPECT_EQ(0, first.exitCode);
    EXPECT_EQ(LoadLine(L"F5") + saved + Utf8(expected::savedLine), first.output);

    // Without options the command only shows the settings, so no saved line follows.
    ShellRun second = RunHostShell(L"vantleopts");
    EXPECT_EQ(0, second.exitCode);
    EXPECT_EQ(LoadLine(L"Ctrl-Alt-F6") + saved, second.output);
}

TEST_F(OptionsInHostShell, ChangesLastForTheSessionAndReloadForgetsThem) {
    // An empty command line makes the shell read its commands from the input, one per prompt. One
    // process runs them all, so the second command sees what the first changed without /s.
    ShellRun run =
        RunHostShell(L"", "vantleopts /t:10 /c:#123456\nvantleopts\nvantleopts /r\nvantleopts /h:2\n"
                          "errorlevel\nvantleopts /l /k:f6\nerrorlevel\nusage cls\nexit\n");
    // Two of the commands are refused, yet the shell itself ends with 0: at the prompt a refusal
    // shows only through errorlevel.
    EXPECT_EQ(0, run.exitCode);
    const std::string changed = Utf8(Shown().Color(L"0x123456").Time(L"10 ms").Text());
    const std::string loaded = Utf8(Shown().Text());
    // The input is not echoed, so each answer directly follows its prompt. Both refusals are
    // followed by an errorlevel that prints 1, and the last prompt is the one that reads exit.
    EXPECT_EQ(LoadLine(L"F5") + "vhost> " + changed + "vhost> " + changed + "vhost> " + loaded + "vhost> " +
                  Utf8(expected::ErrorLine(L"Value must be 0 or 1: 2")) + "vhost> 1\r\n" + "vhost> " +
                  Utf8(expected::ErrorLine(L"Can't combine /L with other options")) + "vhost> 1\r\n" +
                  "vhost> " + Utf8(expected::clsSynopsis) + "vhost> ",
              run.output);
}

TEST_F(OptionsInHostShell, ARefusalEndsTheCommandWithExitCodeOne) {
    // As the shell's only line, the refused command passes its 1 on as the exit code of the
    // process. 5000 lies above the upper limit of 1000.
    ShellRun run = RunHostShell(L"vantleopts /T:5000");
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(LoadLine(L"F5") + Utf8(expected::ErrorLine(L"Time value must be 0 to 1000: 5000")), run.output);
}

TEST_F(OptionsInHostShell, AValueWithBlanksMeansTheSameOnTheCommandLineAsAtThePrompt) {
    const struct {
        const wchar_t* arguments; // as a Windows command line, which becomes the shell's argument list
        const char* input;
    } cases[] = {
        {L"vantleopts \"/C:dark slate grey\"", ""},         // one argument with blanks
        {L"vantleopts \"/C:dark\tslate grey\"", ""},        // a tab is a blank too
        {L"vantleopts \"/C:\\\"dark slate grey\\\"\"", ""}, // quoted by the user: /C:"dark slate grey"
        {L"\"vantleopts /C:\\\"dark slate grey\\\"\"", ""}, // the whole line as one argument
        {L"", "vantleopts /C:\"dark slate grey\"\nexit\n"},
    };
    // Every spelling has to end as the same color: blanks, case and "grey" for "gray" make no
    // difference to the name shown.
    const std::string shown = Utf8(Shown().Color(L"DarkSlateGray").Text());
    for (const auto& c : cases) {
        SCOPED_TRACE(Quoted(c.arguments) + " " + c.input);
        ShellRun run = RunHostShell(c.arguments, c.input);
        EXPECT_EQ(0, run.exitCode);
        // With input the shell prompts twice, once for the command and once for exit. A command
        // given as arguments runs without a prompt.
        const bool prompt = *c.input != 0;
        EXPECT_EQ(LoadLine(L"F5") + std::string(prompt ? "vhost> " : "") + shown + (prompt ? "vhost> " : ""),
                  run.output);
    }
}

} // namespace
