// cls through the stand-in host shell, sharing this test's console: the exported command when the hook is
// on, and the host's own plain clear when the hook is off and the command declines. From pipes the shell
// has no console to clear, and says so.
#include "screen_fixture.h"
#include "support/frame_fixture.h"
#include "support/host_shell_run.h"
#include "support/registry_fixture.h"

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

HANDLE OpenInheritable(const wchar_t* name) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       OPEN_EXISTING, 0, nullptr);
}

// Runs one command line in vhost.exe (beside this program) on this console; its exit code, or -1000.
int RunHostShell(const std::wstring& line) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program = path;
    program = program.substr(0, program.find_last_of(L"\\/") + 1) + L"vhost.exe";
    std::wstring commandLine = L"\"" + program + L"\" " + line;

    HANDLE in = OpenInheritable(L"CONIN$");
    HANDLE out = OpenInheritable(L"CONOUT$");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION process{};
    int exitCode = -1000;
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
        if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            exitCode = static_cast<int>(code);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(in);
    CloseHandle(out);
    return exitCode;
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
        SCOPED_TRACE(testing::Message()
                     << std::string(c.line, c.line + wcslen(c.line)) << (c.hookOff ? ", hook off" : ""));
        DeleteVantleKeys();
        if (c.hookOff) PutDword(Root::User, L"Hook CLS", 0);
        ASSERT_NO_FATAL_FAILURE(Arrange(100, 129, 120));

        EXPECT_EQ(0, RunHostShell(c.line));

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
    ASSERT_TRUE(frame.Start(L"--behind --console " + std::to_wstring(GetCurrentProcessId())));
    for (const wchar_t* line : {L"cls /t:500", L"cls"}) {
        SCOPED_TRACE(testing::Message() << std::string(line, line + wcslen(line)));
        ASSERT_NO_FATAL_FAILURE(Arrange(100, 129, 120));
        const int paints = frame.viewPaints();
        ASSERT_GE(paints, 0);

        EXPECT_EQ(0, RunHostShell(line));

        EXPECT_TRUE(RowsCleared(Read(), 100, 129, L' ', startAttribute));
        int now = paints;
        for (int waited = 0; waited < 5000 && now <= paints; waited += 10) {
            Sleep(10);
            now = frame.viewPaints();
        }
        EXPECT_GT(now, paints);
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
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.arguments)) + " " + c.input);
        ShellRunOptions options;
        options.errorsApart = true;
        ShellRun run = RunHostShell(c.arguments, c.input, options);
        EXPECT_EQ(c.exitCode, run.exitCode);
        EXPECT_EQ(c.errors, run.errors);
    }
}

} // namespace
