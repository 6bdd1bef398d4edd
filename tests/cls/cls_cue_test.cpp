// cls with the host frame stand-in attached to this console: the window search runs before the colours
// are checked, and the cue repaints the console's view after the clear.
#include "cls/cls_command.h"

#include "console_faults.h"
#include "recorder.h"
#include "screen_fixture.h"
#include "settings/settings_store.h"
#include "support/console_fixture.h"
#include "support/frame_fixture.h"
#include "support/import_hook.h"

#include <chrono>
#include <iostream>
#include <string>

namespace {

// What the plugin does after the clear, in order: the block write, each wait, and each device context it
// takes (the hatch), recorded on their way through this program's import table.
std::wstring events;
DWORD recordingThread; // 0: not recording
decltype(&Sleep) realSleep;
decltype(&GetDC) realGetDc;
decltype(&WriteConsoleOutputW) realWriteOutput;

void WINAPI RecordedSleep(DWORD ms) {
    if (GetCurrentThreadId() == recordingThread) events += L"sleep " + std::to_wstring(ms) + L"|";
    realSleep(ms);
}
HDC WINAPI RecordedGetDc(HWND window) {
    if (GetCurrentThreadId() == recordingThread) events += L"hatch|";
    return realGetDc(window);
}
BOOL WINAPI RecordedWriteOutput(HANDLE console, const CHAR_INFO* cells, COORD size, COORD origin,
                                PSMALL_RECT area) {
    if (GetCurrentThreadId() == recordingThread) events += L"write|";
    return realWriteOutput(console, cells, size, origin, area);
}

// From the block write on.
std::wstring EventsSinceTheWrite() {
    const size_t write = events.find(L"write|");
    return write == std::wstring::npos ? L"(no write) " + events : events.substr(write);
}

class ClsCue : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(frame.Start(L"--behind --console " + std::to_wstring(GetCurrentProcessId())));
    }

    // The frame repaints in its own process; give it a moment to count.
    bool ViewRepaintedSince(int paints) {
        for (int waited = 0; waited < 5000; waited += 10) {
            if (frame.viewPaints() > paints) return true;
            Sleep(10);
        }
        return false;
    }

    FrameProcess frame;
};

TEST_F(ClsCue, ClearsThenRepaintsTheViewWithOrWithoutAHatch) {
    for (const wchar_t* args : {L"", L"/T:30", L"/T0"}) {
        SCOPED_TRACE(testing::Message() << std::string(args, args + wcslen(args)));
        ASSERT_NO_FATAL_FAILURE(Arrange(100, 129, 120));
        Recorder_Reset();
        const std::wstring title = ConsoleTitle();
        const int paints = frame.viewPaints();
        ASSERT_GE(paints, 0);

        EXPECT_EQ(0, cls(args));

        Screen screen = Read();
        EXPECT_TRUE(RowsCleared(screen, 100, 129, L' ', startAttribute));
        EXPECT_TRUE(RowsHoldContent(screen, 0, 99));
        EXPECT_TRUE(RowsHoldContent(screen, 130, bufferHeight - 1));
        EXPECT_EQ(L"GetAttribute()=7\nSetAbsCursorPosition(100,0)\nSetColors(7)\n",
                  std::wstring(Recorder_Calls()));
        EXPECT_EQ(title, ConsoleTitle());
        EXPECT_TRUE(ViewRepaintedSince(paints));
    }
}

TEST_F(ClsCue, AClearThatFailedStillRepaintsTheView) {
    ASSERT_TRUE(WatchConsoleCalls());
    const int paints = frame.viewPaints();
    ASSERT_GE(paints, 0);

    FailBlockWrites(true);
    const int result = cls(L"/T:30");
    FailBlockWrites(false);

    EXPECT_EQ(2, result);
    Screen screen = Read();
    EXPECT_TRUE(RowsHoldContent(screen, 0, 119)); // the search blanked only the cell under the cursor
    EXPECT_TRUE(RowsHoldContent(screen, 121, bufferHeight - 1));
    EXPECT_EQ(std::wstring::npos, std::wstring(Recorder_Calls()).find(L"Set"));
    EXPECT_TRUE(ViewRepaintedSince(paints));
    EXPECT_EQ(0, OpenConsoleHandles());
}

TEST_F(ClsCue, WithAHatchTimeWaitsTheClsDelayBetweenTheClearAndTheHatch) {
    static const bool hooked = HookImportAs("Sleep", &RecordedSleep, &realSleep) &&
                               HookImportAs("GetDC", &RecordedGetDc, &realGetDc) &&
                               HookImportAs("WriteConsoleOutputW", &RecordedWriteOutput, &realWriteOutput);
    ASSERT_TRUE(hooked);
    PluginSettings.clsDelay = 37;
    struct Case {
        const wchar_t* args;
        const wchar_t* after; // what follows the write
    } cases[] = {
        {L"/T:30", L"write|sleep 37|hatch|sleep 30|"},
        {L"/T:0", L"write|"}, // no hatch, so nothing to wait for: the repaint comes at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.args, c.args + wcslen(c.args)));
        const int paints = frame.viewPaints();
        events.clear();
        recordingThread = GetCurrentThreadId();
        EXPECT_EQ(0, cls(c.args));
        recordingThread = 0;
        EXPECT_EQ(c.after, EventsSinceTheWrite());
        EXPECT_TRUE(ViewRepaintedSince(paints));
    }
}

TEST_F(ClsCue, ABadColourIsFoundAfterTheWindowSearch) {
    // The search writes at the cursor (leaving a blank there); nothing else may change.
    EXPECT_EQ(1, cls(L"/c purple"));
    Screen screen = Read();
    EXPECT_EQ(L' ', screen.at(120, 5).Char.UnicodeChar);
    EXPECT_TRUE(RowsHoldContent(screen, 0, 119));
    EXPECT_TRUE(RowsHoldContent(screen, 121, bufferHeight - 1));
    EXPECT_EQ(L"Vantle plugin: Bad or missing foreground color: \"PURPLE\"\r\n",
              std::wstring(Recorder_Stderr()));
}

TEST_F(ClsCue, ABadSwitchEndsTheCommandBeforeTheWindowSearch) {
    EXPECT_EQ(1, cls(L"/q"));
    EXPECT_TRUE(RowsHoldContent(Read(), 0, bufferHeight - 1)); // not even the cell under the cursor
}

// A frame whose window thread reads no messages for 3 s from the moment its pane has taken the search's tag:
// the search succeeds and the repaint meets a frame that does not answer. The clear takes hardly longer than
// with a frame that answers, and the view repaints once the frame wakes.
TEST_F(ClsCue, AFrameThatStopsAnsweringHoldsTheHostOnlyAMoment) {
    constexpr int stallMs = 3000;
    long long usual = 0, stalled = 0;
    for (bool stalls : {false, true}) {
        SCOPED_TRACE(stalls ? "a frame that stops answering" : "a frame that answers");
        if (stalls) {
            ASSERT_TRUE(frame.Start(L"--behind --stall-on-tag " + std::to_wstring(stallMs) + L" --console " +
                                    std::to_wstring(GetCurrentProcessId())));
        }
        ASSERT_NO_FATAL_FAILURE(Arrange(100, 129, 120));
        const int paints = frame.viewPaints();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(0, cls(L"/T:100"));
        const long long took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        (stalls ? stalled : usual) = took;
        EXPECT_TRUE(RowsCleared(Read(), 100, 129, L' ', startAttribute));
        EXPECT_TRUE(ViewRepaintedSince(paints));
    }
    std::cout << "cls /T:100: " << usual << " ms with a frame that answers, " << stalled
              << " ms with one that stops answering" << std::endl;
    // At most the short question to the frame more; waiting for the frame's repaint would add its stall.
    EXPECT_LT(stalled - usual, 750);
}

} // namespace
