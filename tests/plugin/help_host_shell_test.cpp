// The help boxes through the stand-in host shell: on a display nobody sees the shell writes each box out
// and answers it; on the user's own display the box waits for the user.
#include "support/expected_texts.h"
#include "support/host_shell_run.h"
#include "support/registry_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using expected::Utf8;

const std::string loadLine = Utf8(expected::LoadLine(L"F5"));

// What the shell writes for a box: its caption on a line, then its text (which ends its last line).
std::string Written(const std::wstring& text) {
    return Utf8(expected::helpCaption) + "\r\n" + Utf8(text);
}

// The help box of the given process, once it shows; null if none came within the time.
HWND WaitForHelpBox(DWORD processId, int withinMs) {
    for (int waited = 0; waited < withinMs; waited += 10) {
        HWND box = nullptr;
        while ((box = FindWindowExW(nullptr, box, L"#32770", expected::helpCaption)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(box, &owner);
            if (owner == processId && IsWindowVisible(box)) return box;
        }
        Sleep(10);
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
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.arguments)) + " " + c.input);
        ShellRunOptions options;
        options.timeLimitMs = 10000; // it must never wait for a press that cannot come
        ShellRun run = RunHostShell(c.arguments, c.input, options);
        EXPECT_FALSE(run.ended) << "the shell waited for a press: it did not end within 10 s";
        EXPECT_EQ(c.exitCode, run.exitCode);
        EXPECT_EQ(c.output, run.output);
    }
}

constexpr int boxLimitMs = 10000;

TEST_F(HelpInHostShell, OnTheUsersDisplayTheBoxWaitsForOk) {
    ShellRunOptions options;
    bool stayed = false;
    options.whileRunning = [&stayed](DWORD processId) {
        HWND box = WaitForHelpBox(processId, boxLimitMs);
        if (!box) {
            ADD_FAILURE() << "the shell showed no help box within " << boxLimitMs << " ms";
            return false; // nobody would press OK: end the shell
        }
        Sleep(1000);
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
