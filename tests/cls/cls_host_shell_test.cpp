// cls through the stand-in host shell, sharing this test's console: the exported command when the hook is
// on, and the host's own plain clear when the hook is off and the command declines. From pipes the shell
// has no console to clear, and says so.
#include "support/frame_fixture.h"
#include "support/host_shell_run.h"
#include "support/registry_fixture.h"
#include "support/screen_fixture.h"
#include "support/wide_text.h"

#include <cwchar>
#include <initializer_list>
#include <string>

namespace {

class HostShellCls : public ScreenTest {
  protected:
    void SetUp() override {
        DeleteVantleKeys();
        // No load line: it would be written into the window before the clear.
        SetEnvironmentVariableW(L"noloadmsg", L"1");
        ScreenTest::SetUp();
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"noloadmsg", nullptr);
        DeleteVantleKeys();
    }
};

// Runs one command line in the shell on this console; its exit code, or -1000.
int RunOnThisConsole(const std::wstring& line) {
    const ShellRun run = RunHostShell(line, "", OnThisConsole());
    EXPECT_FALSE(run.ended) << "the shell did not end within its time limit";
    return run.exitCode;
}

TEST_F(HostShellCls, ClearsThroughThePluginOrTheHostAsTheHookSays) {
    struct Case {
        const wchar_t* line;
        bool hookOff;
        int clearedTop, clearedBottom;
        WORD attribute;
    } cases[] = {
        {L"cls", false, 100, 129, startAttribute},
        {L"cls /c", false, 0, 299, startAttribute},
        {L"cls /s", false, 120, 149, startAttribute},
        {L"cls 1f", false, 100, 129, 0x1F},
        // The host's own CLS clears the window only: the plugin's switches and colours play no part.
        {L"cls /c 1f", true, 100, 129, startAttribute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf8(c.line) << (c.hookOff ? ", hook off" : ""));
        DeleteVantleKeys();
        if (c.hookOff) PutDword(Root::User, L"Hook CLS", 0);
        ASSERT_NO_FATAL_FAILURE(ArrangeDefault());

        EXPECT_EQ(0, RunOnThisConsole(c.line));

        Screen screen = Read();
        EXPECT_TRUE(RowsCleared(screen, c.clearedTop, c.clearedBottom, L' ', c.attribute));
        if (c.clearedTop > 0) {
            EXPECT_TRUE(RowsHoldContent(screen, 0, c.clearedTop - 1));
        }
        if (c.clearedBottom < bufferHeight - 1) {
            EXPECT_TRUE(RowsHoldContent(screen, c.clearedBottom + 1, bufferHeight - 1));
        }
        CONSOLE_SCREEN_BUFFER_INFO info = Info();
        EXPECT_EQ(c.clearedTop, info.dwCursorPosition.Y);
        EXPECT_EQ(0, info.dwCursorPosition.X);
    }
}

TEST_F(HostShellCls, WithTheFrameStandInTheViewIsRepaintedAfterTheClear) {
    // The frame joins this console, which the shell shares: the shell's cls finds the frame's view.
    FrameProcess frame;
    ASSERT_TRUE(frame.StartAttached());
    for (const wchar_t* line : {L"cls /t:500", L"cls"}) {
        SCOPED_TRACE(testing::Message() << Utf8(line));
        ASSERT_NO_FATAL_FAILURE(ArrangeDefault());
        const int paints = frame.viewPaints();
        ASSERT_GE(paints, 0);

        EXPECT_EQ(0, RunOnThisConsole(line));

        EXPECT_TRUE(RowsCleared(Read(), 100, 129, L' ', startAttribute));
        EXPECT_TRUE(frame.ViewRepaintedSince(paints));
    }
}

class HostShellClsFromPipes : public RegistryTest {};

TEST_F(HostShellClsFromPipes, TheShellSaysOnceOnStandardErrorThatClsNeedsAConsole) {
    const std::string noConsole =
        "vhost: this shell has no console, and cls needs one (run the shell from a terminal)\r\n";
    const struct {
        const wchar_t* arguments;
        const char* input;
        int exitCode;
        std::string errors;
    } cases[] = {
        {L"cls", "", 2, noConsole},
        {L"", "cls\ncls /c\nerrorlevel\ncls\nexit\n", 0, noConsole},
        // Its usage needs no console; with the hook off the host's own CLS answers.
        {L"cls /?", "", 0, ""},
        {L"", "vantleopts /h:0\ncls\nerrorlevel\nexit\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Quoted(c.arguments) + " " + c.input);
        ShellRunOptions options;
        options.errorsApart = true;
        ShellRun run = RunHostShell(c.arguments, c.input, options);
        EXPECT_EQ(c.exitCode, run.exitCode);
        EXPECT_EQ(c.errors, run.errors);
    }
}

} // namespace
