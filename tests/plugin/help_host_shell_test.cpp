// The help boxes through the stand-in host shell: on a display nobody sees the shell writes each box out
// and answers it; on the user's own display the box waits for the user.
#include "support/expected_texts.h"
#include "support/host_shell_run.h"
#include "support/registry_fixture.h"
#include "support/wait.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const std::string loadLine = Utf8(expected::LoadLine(L"F5"));

// What the shell writes for a box: its caption on a line, then its text (which ends its last line).
std::string Written(const std::wstring& text) {
    return Utf8(expected::helpCaption) + "\r\n" + Utf8(text);
}

// The visible help box of the given process, or null.
HWND HelpBoxOf(DWORD processId) {
    HWND box = nullptr;
    while ((box = FindWindowExW(nullptr, box, L"#32770", expected::helpCaption)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(box, &owner);
        if (owner == processId && IsWindowVisible(box)) return box;
    }
    return nullptr;
}

class HelpInHostShell : public RegistryTest {};

TEST_F(HelpInHostShell, OnAPrivateDisplayTheShellWritesTheBoxOutAndAnswersIt) {
    const struct {
        const wchar_t* arguments;
        const char* input;
        int exitCode;
        std::string output;
    } cases[] = {
        {L"--private-display help cls", "", 1, loadLine + Written(expected::ClsUsage())},
        {L"--private-display help VantleOpts", "", 1, loadLine + Written(expected::OptionsUsage())},
        {L"--version 23 --private-display", "help cls\nhelp vantleopts\nhelp nothing\nerrorlevel\n", 0,
         loadLine + "vhost> " + Written(expected::ClsUsage()) + "vhost> " +
             Written(expected::OptionsUsage()) +
             "vhost> No plugin help for \"nothing\"\r\nvhost> 0\r\nvhost> "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Quoted(c.arguments) + " " + c.input);
        // Within the shell's time limit: it must never wait for a press that cannot come.
        ShellRun run = RunHostShell(c.arguments, c.input);
        EXPECT_EQ(c.exitCode, run.exitCode);
        EXPECT_EQ(c.output, run.output);
    }
}

constexpr DWORD boxLimitMs = 10000;
// How long the box is left alone before the press: a box that closes by itself has gone by then.
constexpr DWORD beforeThePressMs = 1000;

TEST_F(HelpInHostShell, OnTheUsersDisplayTheBoxWaitsForOk) {
    ShellRunOptions options;
    bool stayed = false;
    options.whileRunning = [&stayed](DWORD processId) {
        HWND box = nullptr;
        const ::testing::AssertionResult shown = WaitUntil(
            "the shell's help box", boxLimitMs, [&] { return (box = HelpBoxOf(processId)) != nullptr; });
        if (!shown) {
            ADD_FAILURE() << shown.message();
            return false; // nobody would press OK: end the shell
        }
        Sleep(beforeThePressMs);
        stayed = IsWindowVisible(box) != FALSE;
        PostMessageW(box, WM_COMMAND, IDOK, 0); // the user's press
        return true;
    };
    ShellRun run = RunHostShell(L"help cls", "", options);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(loadLine, run.output); // the box said it all
}

} // namespace
