// cls with the host frame stand-in attached to this console: the window search runs before the colours
// are checked, and the cue repaints the console's view after the clear.
#include "cls/cls_command.h"

#include "recorder.h"
#include "support/recorded.h"
#include "settings/settings_store.h"
#include "support/call_ledgers.h"
#include "support/call_trace.h"
#include "support/console_faults.h"
#include "support/console_fixture.h"
#include "support/expected_texts.h"
#include "support/frame_fixture.h"
#include "support/screen_fixture.h"
#include "support/wide_text.h"

#include <cstdint>
#include <cwchar>
#include <functional>
#include <initializer_list>
#include <string>

namespace {

class ClsCue : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(frame.StartAttached());
    }

    FrameProcess frame;
};

TEST_F(ClsCue, ClearsThenRepaintsTheViewWithOrWithoutAHatch) {
    for (const wchar_t* args : {L"", L"/T:30", L"/T0"}) {
        SCOPED_TRACE(testing::Message() << Utf8(args));
        ASSERT_NO_FATAL_FAILURE(ArrangeDefault());
        Recorder_Reset();
        const std::wstring title = ConsoleTitle();
        const int paints = frame.viewPaints();
        ASSERT_GE(paints, 0);

        EXPECT_EQ(0, cls(args));

        Screen screen = Read();
        EXPECT_TRUE(RowsCleared(screen, 100, 129, L' ', startAttribute));
        EXPECT_TRUE(RowsHoldContent(screen, 0, 99));
        EXPECT_TRUE(RowsHoldContent(screen, 130, bufferHeight - 1));
        EXPECT_EQ(L"GetAttribute()=7\nSetAbsCursorPosition(100,0)\nSetColors(7)\n", recorded::Calls());
        EXPECT_EQ(title, ConsoleTitle());
        EXPECT_TRUE(frame.ViewRepaintedSince(paints));
    }
}

TEST_F(ClsCue, AClearThatFailedStillRepaintsTheView) {
    ASSERT_TRUE(WatchConsoleFaults());
    ASSERT_TRUE(CountConsoleHandles(GetModuleHandleW(nullptr)));
    const int paints = frame.viewPaints();
    ASSERT_GE(paints, 0);

    FailBlockWrites(true);
    const int result = cls(L"/T:30");
    DisarmConsoleFaults();

    EXPECT_EQ(2, result);
    Screen screen = Read();
    EXPECT_TRUE(RowsHoldContent(screen, 0, 119)); // the search blanked only the cell under the cursor
    EXPECT_TRUE(RowsHoldContent(screen, 121, bufferHeight - 1));
    EXPECT_EQ(std::wstring::npos, recorded::Calls().find(L"Set"));
    EXPECT_TRUE(frame.ViewRepaintedSince(paints));
    EXPECT_EQ(0, Ledgers().consoleHandles.Open());
}

// What follows the block write, in order, on the way through this program's import table: each wait, and the
// device context taken for the hatch.
TEST_F(ClsCue, WithAHatchTimeWaitsTheClsDelayBetweenTheClearAndTheHatch) {
    ASSERT_TRUE(WatchConsoleFaults());                       // notes each block write
    ASSERT_TRUE(CountGdiObjects(GetModuleHandleW(nullptr))); // notes each device context taken
    PluginSettings.clsDelay = 37;
    struct Case {
        const wchar_t* args;
        std::uint32_t clsHatchTime; // the setting; /T overrides it for the call
        const wchar_t* after;       // what follows the write
    } cases[] = {
        {L"/T:30", 0, L"write|sleep 37|hatch|sleep 30|"},
        {L"/T:0", 0, L"write|"}, // no hatch, so nothing to wait for: the repaint comes at once
        {L"", 41, L"write|sleep 37|hatch|sleep 41|"},
        {L"/T:30", 41, L"write|sleep 37|hatch|sleep 30|"},
        {L"/T:0", 41, L"write|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf8(c.args) << ", CLS hatch time " << c.clsHatchTime);
        PluginSettings.clsHatchTime = c.clsHatchTime;
        const int paints = frame.viewPaints();
        std::wstring events;
        {
            CallTrace trace;
            ASSERT_TRUE(trace.active());
            EXPECT_EQ(0, cls(c.args));
            events = CallTrace::Events();
        }
        const size_t write = events.find(L"write|");
        EXPECT_EQ(c.after, write == std::wstring::npos ? L"(no write) " + events : events.substr(write));
        EXPECT_TRUE(frame.ViewRepaintedSince(paints));
    }
}

TEST_F(ClsCue, ABadColourIsFoundAfterTheWindowSearch) {
    // The search writes at the cursor (leaving a blank there); nothing else may change.
    EXPECT_EQ(1, cls(L"/c purple"));
    Screen screen = Read();
    EXPECT_EQ(L' ', screen.at(120, 5).Char.UnicodeChar);
    EXPECT_TRUE(RowsHoldContent(screen, 0, 119));
    EXPECT_TRUE(RowsHoldContent(screen, 121, bufferHeight - 1));
    EXPECT_EQ(expected::ErrorLine(L"Bad or missing foreground color: \"PURPLE\""), recorded::Stderr());
}

TEST_F(ClsCue, ABadSwitchEndsTheCommandBeforeTheWindowSearch) {
    EXPECT_EQ(1, cls(L"/q"));
    EXPECT_TRUE(RowsHoldContent(Read(), 0, bufferHeight - 1)); // not even the cell under the cursor
}

TEST_F(ClsCue, AFrameThatStopsAnsweringHoldsTheHostOnlyAMoment) {
    frame.Stop(); // the helper brings frames of its own
    ExpectAFrameThatStopsAnsweringHoldsOnlyAMoment(
        "cls /T:100", [this](FrameProcess&) { ASSERT_NO_FATAL_FAILURE(ArrangeDefault()); },
        [] { EXPECT_EQ(0, cls(L"/T:100")); },
        [this] { EXPECT_TRUE(RowsCleared(Read(), 100, 129, L' ', startAttribute)); });
}

} // namespace
