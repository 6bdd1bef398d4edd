// The host's help requests: the message box (found and closed here) and the usage texts.
#include "plugin/help.h"

#include "options/options_command.h"
#include "settings/settings_store.h"
#include "support/expected_texts.h"
#include "support/foreground.h"
#include "support/frame_fixture.h"
#include "support/foreground_lock.h"
#include "support/settings_records.h"
#include "support/wait.h"
#include "support/wide_text.h"

#include "recorder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <initializer_list>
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

// Runs Help(name) while another thread watches for its box, reads it and presses its OK button, so that Help
// returns whatever it shows. A box that must come (boxWanted) and does not within boxLimitMs fails the test,
// and whatever dialog this thread shows is answered all the same; a box that must not come is looked for
// until Help returns, and one that comes is answered and reported (seen.found).
constexpr DWORD boxLimitMs = 30000;

SeenBox HelpWatched(const wchar_t* name, int* result, bool boxWanted) {
    SeenBox seen;
    const DWORD helpThread = GetCurrentThreadId();
    std::atomic<bool> helpReturned{false};
    std::thread closer([&seen, &helpReturned, helpThread, boxWanted] {
        HWND box = nullptr;
        const ::testing::AssertionResult came = WaitUntil(
            boxWanted ? "the help box" : "the help box, or Help to return without one", boxLimitMs,
            [&box, &helpReturned] {
                return (box = FindWindowW(nullptr, expected::helpCaption)) != nullptr || helpReturned.load();
            });
        if (!box) {
            if (boxWanted || !came) ADD_FAILURE() << (came ? "Help returned without a box" : came.message());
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
    helpReturned = true;
    closer.join();
    return seen;
}

// A visible top-level window of the test's own.
struct OwnWindow {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"the help test's own", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                10, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ~OwnWindow() { DestroyWindow(hwnd); }
};

class HelpAndUsage : public ::testing::Test {
  protected:
    void SetUp() override {
        PluginSettings = factorySettings;
        Recorder_Reset();
    }
    void TearDown() override { PluginSettings = factorySettings; }
};

// The box belongs to the window in front, which in the host is the frame, another process's: here the frame
// stand-in, while this thread has an active window of its own that a box must not take for its owner.
TEST_F(HelpAndUsage, HelpShowsTheWholeTextOwnedByTheForegroundWindow) {
    OwnWindow own;
    ASSERT_NE(nullptr, own.hwnd);
    ASSERT_TRUE(BringToFront(own.hwnd));
    FrameProcess frame;
    ASSERT_TRUE(frame.Start(L""));
    ASSERT_TRUE(BringToFront(frame.frame()));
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
        ASSERT_EQ(frame.frame(), GetForegroundWindow()) << "the frame stand-in is no longer in front";
        SeenBox seen = HelpWatched(c.name, &result, true);
        EXPECT_EQ(1, result) << Quoted(c.name);
        ASSERT_TRUE(seen.found) << Quoted(c.name);
        EXPECT_EQ(frame.frame(), seen.owner) << "the box's owner is not the window in front"
                                             << (seen.owner == own.hwnd ? " but this thread's own" : "");
        EXPECT_EQ(expected::helpCaption, seen.caption); // every capital as it stands
        EXPECT_EQ(c.text, seen.text);
        EXPECT_TRUE(seen.hasOk);
        EXPECT_FALSE(seen.hasCancel);
        // Answering the box may leave this program in front: the frame goes back there.
        ASSERT_TRUE(BringToFront(frame.frame()));
    }
}

TEST_F(HelpAndUsage, HelpAnswersOtherNamesWithoutABox) {
    for (const wchar_t* name : {L"vantleopt", L"vantleoptss", L"cls2", L"", L" cls", L"key",
                                L"VANTLE\u00D6PTS", static_cast<const wchar_t*>(nullptr)}) {
        int result = -1;
        EXPECT_FALSE(HelpWatched(name, &result, false).found) << Quoted(name ? name : L"(null)");
        EXPECT_EQ(0, result) << Quoted(name ? name : L"(null)");
    }
}

TEST_F(HelpAndUsage, ClsIsAnsweredOnlyWhileItsHookIsOn) {
    wchar_t buffer[1024];
    wmemset(buffer, L'Z', 1024);
    ASSERT_EQ(0, vantleopts(L"/H:0"));
    int result = -1;
    EXPECT_FALSE(HelpWatched(L"cls", &result, false).found);
    EXPECT_EQ(0, result);
    EXPECT_EQ(0, Usage(L"CLS", buffer));
    EXPECT_EQ(L'Z', buffer[0]);
    EXPECT_EQ(1, Usage(L"vantleopts", buffer)); // the options command is always answered

    ASSERT_EQ(0, vantleopts(L"/H:1"));
    SeenBox seen = HelpWatched(L"cls", &result, true);
    EXPECT_EQ(1, result);
    EXPECT_TRUE(seen.found);
    EXPECT_EQ(1, Usage(L"cls", buffer));
    EXPECT_STREQ(expected::clsSynopsis, buffer);
}

// The hook is a flag that takes any stored value: every nonzero one means on, not only the 1 the options
// command sets.
TEST_F(HelpAndUsage, ClsIsAnsweredForEveryNonzeroHook) {
    const struct {
        std::uint32_t hookCls;
        int answered;
    } cases[] = {
        {0, 0}, {1, 1}, {2, 1}, {0x80000000u, 1}, {0xFFFFFFFFu, 1},
    };
    for (const auto& c : cases) {
        PluginSettings.hookCls = c.hookCls;
        wchar_t buffer[1024];
        wmemset(buffer, L'Z', 1024);
        EXPECT_EQ(c.answered, Usage(L"cls", buffer)) << "hookCls " << c.hookCls;
        if (c.answered) {
            EXPECT_STREQ(expected::clsSynopsis, buffer) << "hookCls " << c.hookCls;
        } else {
            EXPECT_EQ(L'Z', buffer[0]) << "hookCls " << c.hookCls;
        }
    }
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
