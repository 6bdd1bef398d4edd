// The host's help requests: the message box (found and closed here) and the usage texts.
#include "plugin/help.h"

#include "options/options_command.h"
#include "settings/settings_store.h"
#include "support/expected_texts.h"
#include "support/foreground.h"
#include "support/foreground_lock.h"
#include "support/settings_records.h"
#include "support/wait.h"
#include "support/wide_text.h"

#include "recorder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <thread>

namespace {

const auto* const foregroundLock = ::testing::AddGlobalTestEnvironment(new LockedForeground);

// What the test saw of the message box before it pressed OK.
struct SeenBox {
    bool found = false;
    HWND owner = nullptr;
    std::wstring caption; // read back: the search for the box ignores case
    std::wstring text;
    bool hasOk = false;
    bool hasCancel = false;
    LONG_PTR style = 0;
};

std::wstring WindowText(HWND hwnd) {
    wchar_t buffer[2048] = {};
    GetWindowTextW(hwnd, buffer, 2048);
    return buffer;
}

BOOL CALLBACK PressOkOnDialogs(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"#32770") PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// Waits for the box on another thread, reads it and presses its OK button. A box that is not found within the
// limit fails the test, and whatever dialog this thread shows is answered all the same, so that Help returns.
constexpr DWORD boxLimitMs = 30000;

SeenBox CloseBoxWhileHelpRuns(const wchar_t* name, int* result) {
    SeenBox seen;
    const DWORD helpThread = GetCurrentThreadId();
    std::thread closer([&seen, helpThread] {
        HWND box = nullptr;
        const ::testing::AssertionResult came = WaitUntil("the help box", boxLimitMs, [&box] {
            return (box = FindWindowW(nullptr, expected::helpCaption)) != nullptr;
        });
        if (!came) {
            ADD_FAILURE() << came.message();
            EnumThreadWindows(helpThread, PressOkOnDialogs, 0);
            return;
        }
        seen.found = true;
        seen.owner = GetWindow(box, GW_OWNER);
        seen.caption = WindowText(box);
        seen.text = WindowText(GetDlgItem(box, 0xFFFF)); // the message's static control
        seen.hasOk = GetDlgItem(box, IDOK) != nullptr;
        seen.hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
        seen.style = GetWindowLongPtrW(box, GWL_STYLE);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    *result = Help(name);
    closer.join();
    return seen;
}

// A visible top-level window of the test's own, to be brought to the front.
struct OwnerWindow {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"help owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                                100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ~OwnerWindow() { DestroyWindow(hwnd); }
};

class HelpAndUsage : public ::testing::Test {
  protected:
    void SetUp() override {
        PluginSettings = factorySettings;
        Recorder_Reset();
    }
    void TearDown() override { PluginSettings = factorySettings; }
};

TEST_F(HelpAndUsage, HelpShowsTheWholeTextOwnedByTheForegroundWindow) {
    OwnerWindow foreground;
    ASSERT_NE(nullptr, foreground.hwnd);
    ASSERT_TRUE(BringToFront(foreground.hwnd));
    const struct {
        const wchar_t* name;
        std::wstring text;
    } cases[] = {
        {L"vantleopts", expected::OptionsUsage()},
        {L"VANTLEOPTS", expected::OptionsUsage()},
        {L"VantleOpts", expected::OptionsUsage()},
        {L"cls", expected::ClsUsage()},
        {L"Cls", expected::ClsUsage()},
    };
    for (const auto& c : cases) {
        int result = -1;
        SeenBox seen = CloseBoxWhileHelpRuns(c.name, &result);
        EXPECT_EQ(1, result) << Quoted(c.name);
        ASSERT_TRUE(seen.found) << Quoted(c.name);
        EXPECT_EQ(foreground.hwnd, seen.owner);
        EXPECT_EQ(expected::helpCaption, seen.caption); // every capital as it stands
        EXPECT_EQ(c.text, seen.text);
        EXPECT_TRUE(seen.hasOk);
        EXPECT_FALSE(seen.hasCancel);
    }
}

TEST_F(HelpAndUsage, HelpAnswersOtherNamesWithoutABox) {
    for (const wchar_t* name :
         {L"vantleopt", L"vantleoptss", L"cls2", L"", L" cls", L"key", L"VANTLE\u00D6PTS"}) {
        EXPECT_EQ(0, Help(name)) << Quoted(name);
        EXPECT_EQ(nullptr, FindWindowW(nullptr, expected::helpCaption));
    }
    EXPECT_EQ(0, Help(nullptr));
}

TEST_F(HelpAndUsage, ClsIsAnsweredOnlyWhileItsHookIsOn) {
    wchar_t buffer[1024];
    wmemset(buffer, L'Z', 1024);
    ASSERT_EQ(0, vantleopts(L"/H:0"));
    EXPECT_EQ(0, Help(L"cls"));
    EXPECT_EQ(0, Usage(L"CLS", buffer));
    EXPECT_EQ(L'Z', buffer[0]);
    EXPECT_EQ(1, Usage(L"vantleopts", buffer)); // the options command is always answered

    ASSERT_EQ(0, vantleopts(L"/H:1"));
    int result = -1;
    SeenBox seen = CloseBoxWhileHelpRuns(L"cls", &result);
    EXPECT_EQ(1, result);
    EXPECT_TRUE(seen.found);
    EXPECT_EQ(1, Usage(L"cls", buffer));
    EXPECT_STREQ(expected::clsSynopsis, buffer);
}

TEST_F(HelpAndUsage, UsageCopiesTheTextFromTheSynopsisWithItsTerminator) {
    const struct {
        const wchar_t* name;
        const wchar_t* usage;
    } cases[] = {
        {L"vantleopts", expected::optionsSynopsis},
        {L"VantleOpts", expected::optionsSynopsis},
        {L"cls", expected::clsSynopsis},
        {L"CLS", expected::clsSynopsis},
    };
    for (const auto& c : cases) {
        wchar_t buffer[1024];
        wmemset(buffer, L'Z', 1024);
        EXPECT_EQ(1, Usage(c.name, buffer)) << Quoted(c.name);
        const size_t length = wcslen(c.usage);
        EXPECT_EQ(std::wstring(c.usage), std::wstring(buffer, length));
        EXPECT_EQ(0, buffer[length]);
        EXPECT_EQ(L'Z', buffer[length + 1]); // nothing past the terminator
    }
}

TEST_F(HelpAndUsage, UsageLeavesTheBufferAloneForOtherNames) {
    for (const wchar_t* name : {L"vantleopt", L"cls2", L"", L"help", L"c"}) {
        wchar_t buffer[1024];
        wmemset(buffer, L'Z', 1024);
        EXPECT_EQ(0, Usage(name, buffer)) << Quoted(name);
        for (wchar_t c : buffer)
            ASSERT_EQ(L'Z', c);
    }
}

} // namespace
