// The host's help requests: the message box (found and closed here) and the usage texts.
#include "plugin/help.h"

#include "options/options_command.h"
#include "settings/settings_store.h"

#include "recorder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

const wchar_t* const optionsUsage =
    L"VANTLEOPTS /B: /C: /D /H: /K: /L /R /S /T: /W: \r\n\n"
    L"\t/B:\terror Beep (0 disable, 1 enable)\n\t/C:\tset the hatch Color (as a W3C color name)\n"
    L"\t/D\trestore original plugin Defaults\n\t/H:\thook the CLS command (0 disable, 1 enable)\n"
    L"\t/K:\tset the hotkey\n\t/L\tList all supported hotkeys\n\t/R\tRestore saved defaults from the "
    L"registry\n"
    L"\t/S\tSave settings to the registry as the new defaults  \n\t/T:\tset the hatch Time (0 to disable)\n"
    L"\t/W:\tset the CLS hatch time (0 to disable)\n\nYou cannot combine /D and /R.  \n";
const wchar_t* const optionsDescription = L"Display and change plugin settings.\n\n";

const wchar_t* const clsUsage =
    L"CLS /C /S fg ON bg \r\n\n\t/C\tClear the entire buffer\n\t/S\tScroll the buffer\n"
    L"\nIf you specify a new color, /C is recommended.  \n";
const wchar_t* const clsDescription = L"Clear the console window, and optionally set new screen colors. \n\n";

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

// Waits for the box on another thread, reads it and presses its OK button.
SeenBox CloseBoxWhileHelpRuns(const wchar_t* name, int* result) {
    SeenBox seen;
    std::thread closer([&seen] {
        for (int i = 0; i < 3000 && !seen.found; ++i) {
            HWND box = FindWindowW(nullptr, L"Vantle Plugin Help");
            if (!box) {
                Sleep(10);
                continue;
            }
            seen.found = true;
            seen.owner = GetWindow(box, GW_OWNER);
            seen.caption = WindowText(box);
            seen.text = WindowText(GetDlgItem(box, 0xFFFF)); // the message's static control
            seen.hasOk = GetDlgItem(box, IDOK) != nullptr;
            seen.hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
            seen.style = GetWindowLongPtrW(box, GWL_STYLE);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    });
    *result = Help(name);
    closer.join();
    return seen;
}

// A visible top-level window of the test's own, made the foreground window.
struct ForegroundWindow {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"help owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                                100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ForegroundWindow() { SetForegroundWindow(hwnd); }
    ~ForegroundWindow() { DestroyWindow(hwnd); }
};

class HelpAndUsage : public ::testing::Test {
  protected:
    void SetUp() override {
        PluginSettings = DefaultSettings;
        Recorder_Reset();
    }
    void TearDown() override { PluginSettings = DefaultSettings; }
};

TEST_F(HelpAndUsage, HelpShowsTheWholeTextOwnedByTheForegroundWindow) {
    ForegroundWindow foreground;
    ASSERT_NE(nullptr, foreground.hwnd);
    ASSERT_EQ(foreground.hwnd, GetForegroundWindow());
    const struct {
        const wchar_t* name;
        std::wstring text;
    } cases[] = {
        {L"vantleopts", std::wstring(optionsDescription) + optionsUsage},
        {L"VANTLEOPTS", std::wstring(optionsDescription) + optionsUsage},
        {L"VantleOpts", std::wstring(optionsDescription) + optionsUsage},
        {L"cls", std::wstring(clsDescription) + clsUsage},
        {L"Cls", std::wstring(clsDescription) + clsUsage},
    };
    for (const auto& c : cases) {
        int result = -1;
        SeenBox seen = CloseBoxWhileHelpRuns(c.name, &result);
        EXPECT_EQ(1, result) << testing::PrintToString(std::wstring(c.name));
        ASSERT_TRUE(seen.found) << testing::PrintToString(std::wstring(c.name));
        EXPECT_EQ(foreground.hwnd, seen.owner);
        EXPECT_EQ(L"Vantle Plugin Help", seen.caption); // every capital as it stands
        EXPECT_EQ(c.text, seen.text);
        EXPECT_TRUE(seen.hasOk);
        EXPECT_FALSE(seen.hasCancel);
    }
}

TEST_F(HelpAndUsage, HelpAnswersOtherNamesWithoutABox) {
    for (const wchar_t* name :
         {L"vantleopt", L"vantleoptss", L"cls2", L"", L" cls", L"key", L"VANTLE\u00D6PTS"}) {
        EXPECT_EQ(0, Help(name)) << testing::PrintToString(std::wstring(name));
        EXPECT_EQ(nullptr, FindWindowW(nullptr, L"Vantle Plugin Help"));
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
    EXPECT_STREQ(clsUsage, buffer);
}

TEST_F(HelpAndUsage, UsageCopiesTheTextFromTheSynopsisWithItsTerminator) {
    const struct {
        const wchar_t* name;
        const wchar_t* usage;
    } cases[] = {
        {L"vantleopts", optionsUsage},
        {L"VantleOpts", optionsUsage},
        {L"cls", clsUsage},
        {L"CLS", clsUsage},
    };
    for (const auto& c : cases) {
        wchar_t buffer[1024];
        wmemset(buffer, L'Z', 1024);
        EXPECT_EQ(1, Usage(c.name, buffer)) << testing::PrintToString(std::wstring(c.name));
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
        EXPECT_EQ(0, Usage(name, buffer)) << testing::PrintToString(std::wstring(name));
        for (wchar_t c : buffer)
            ASSERT_EQ(L'Z', c);
    }
}

} // namespace
