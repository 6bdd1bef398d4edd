// vantleopts through the stand-in host shell: what a user sees, and settings that outlive a restart.
#include "support/host_shell_run.h"
#include "support/registry_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Display(const char* hotkey, const char* color, const char* time, const char* hook,
                    const char* clsTime, const char* beep) {
    return std::string("\r\nVantle v1.0.1 options:\r\n\r\n") + "   Hotkey ............. /K: " + hotkey +
           "\r\n   Color .............. /C: " + color + "\r\n   Hatch time ......... /T: " + time +
           "\r\n   Hook CLS ........... /H: " + hook + "\r\n   CLS hatch time ..... /W: " + clsTime +
           "\r\n   Error beep ......... /B: " + beep + "\r\n";
}

class OptionsInHostShell : public RegistryTest {};

TEST_F(OptionsInHostShell, SavedSettingsAreThereAfterARestart) {
    ShellRun first = RunHostShell(L"vantleopts /k:ctrl-alt-f6 /c:hotpink /t=250 /w:40 /h:0 /b:0 /s");
    EXPECT_EQ(0, first.exitCode);
    EXPECT_EQ("Vantle v1.0.1 loaded; hotkey is F5.\r\n" +
                  Display("Ctrl-Alt-F6", "Hotpink", "250 ms", "0 (disabled)", "40 ms", "0 (disabled)") +
                  "\r\nSettings saved to the registry.\r\n",
              first.output);

    ShellRun second = RunHostShell(L"vantleopts");
    EXPECT_EQ(0, second.exitCode);
    EXPECT_EQ("Vantle v1.0.1 loaded; hotkey is Ctrl-Alt-F6.\r\n" +
                  Display("Ctrl-Alt-F6", "Hotpink", "250 ms", "0 (disabled)", "40 ms", "0 (disabled)"),
              second.output);
}

TEST_F(OptionsInHostShell, ChangesLastForTheSessionAndReloadForgetsThem) {
    ShellRun run =
        RunHostShell(L"", "vantleopts /t:10 /c:#123456\nvantleopts\nvantleopts /r\nvantleopts /h:2\n"
                          "errorlevel\nvantleopts /l /k:f6\nerrorlevel\nusage cls\nexit\n");
    EXPECT_EQ(0, run.exitCode);
    const std::string changed =
        Display("F5", "0x123456", "10 ms", "1 (enabled)", "0 (disabled)", "1 (enabled)");
    const std::string loaded =
        Display("F5", "CadetBlue", "100 ms", "1 (enabled)", "0 (disabled)", "1 (enabled)");
    EXPECT_EQ("Vantle v1.0.1 loaded; hotkey is F5.\r\n"
              "vhost> " +
                  changed + "vhost> " + changed + "vhost> " + loaded +
                  "vhost> Vantle plugin: Value must be 0 or 1: 2\r\n"
                  "vhost> 1\r\n"
                  "vhost> Vantle plugin: Can't combine /L with other options\r\n"
                  "vhost> 1\r\n"
                  "vhost> CLS /C /S fg ON bg \r\n\n\t/C\tClear the entire buffer\n\t/S\tScroll the buffer\n"
                  "\nIf you specify a new color, /C is recommended.  \n"
                  "vhost> ",
              run.output);
}

TEST_F(OptionsInHostShell, ARefusalEndsTheCommandWithExitCodeOne) {
    ShellRun run = RunHostShell(L"vantleopts /T:5000");
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ("Vantle v1.0.1 loaded; hotkey is F5.\r\nVantle plugin: Time value must be 0 to 1000: 5000\r\n",
              run.output);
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
    const std::string shown =
        Display("F5", "DarkSlateGray", "100 ms", "1 (enabled)", "0 (disabled)", "1 (enabled)");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.arguments)) + " " + c.input);
        ShellRun run = RunHostShell(c.arguments, c.input);
        EXPECT_EQ(0, run.exitCode);
        const bool prompt = *c.input != 0;
        EXPECT_EQ("Vantle v1.0.1 loaded; hotkey is F5.\r\n" + std::string(prompt ? "vhost> " : "") + shown +
                      (prompt ? "vhost> " : ""),
                  run.output);
    }
}

} // namespace
