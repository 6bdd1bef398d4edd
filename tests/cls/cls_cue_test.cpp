// cls with the host frame stand-in attached to this console: the window search runs before the colours
// are checked, and the cue repaints the console's view after the clear.
#include "cls/cls_command.h"

#include "console_faults.h"
#include "recorder.h"
#include "screen_fixture.h"
#include "settings/settings_store.h"
#include "support/console_fixture.h"
#include "support/frame_fixture.h"

#include <string>

namespace {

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

} // namespace
