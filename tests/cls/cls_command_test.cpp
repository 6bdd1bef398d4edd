// cls on a real console: what it clears, moves and keeps, the cursor and colours it hands to the host, and
// every refusal. No host frame exists here, so there is no cue.
#include "cls/cls_command.h"

#include "host/host_services.h"
#include "recorder.h"
#include "support/recorded.h"
#include "settings/settings_store.h"
#include "support/call_ledgers.h"
#include "support/console_faults.h"
#include "support/console_fixture.h"
#include "support/expected_texts.h"
#include "support/heap_faults.h"
#include "support/screen_fixture.h"
#include "support/standard_error.h"
#include "support/wide_text.h"

#include <cwchar>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr wchar_t middleDot = L'\u00B7';
// The result by which a command declines, so that the host runs its own command of that name.
constexpr int passToHost = static_cast<int>(0xFEDCBA98);

std::wstring CursorAndColours(int row, int attribute) {
    return L"SetAbsCursorPosition(" + std::to_wstring(row) + L",0)\nSetColors(" + std::to_wstring(attribute) +
           L")\n";
}

class Cls : public ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(WatchConsoleFaults());
        ASSERT_TRUE(WatchHeapFaults());
        ASSERT_TRUE(CountConsoleHandles(GetModuleHandleW(nullptr)));
        ASSERT_TRUE(WatchWindowMoves());
        ScreenTest::SetUp();
    }
    // Whatever path a test took through cls, every console handle it opened is closed again.
    void TearDown() override { EXPECT_EQ(0, Ledgers().consoleHandles.Open()) << "console handles left open"; }

    // The buffer, window and cursor exactly as the default layout left them.
    void ExpectUntouched() {
        EXPECT_TRUE(RowsHoldContent(Read(), 0, bufferHeight - 1));
        CONSOLE_SCREEN_BUFFER_INFO info = Info();
        EXPECT_EQ(defaultWindowTop, info.srWindow.Top);
        EXPECT_EQ(defaultWindowBottom, info.srWindow.Bottom);
        EXPECT_EQ(0, info.srWindow.Left);
        EXPECT_EQ(defaultCursorRow, info.dwCursorPosition.Y);
        EXPECT_EQ(defaultCursorColumn, info.dwCursorPosition.X);
    }
};

// Where the window and cursor start, what the command is told, and what the buffer must look like after.
struct AreaCase {
    const wchar_t* args;
    int windowTop, cursorRow;
    int windowLeft, windowRight;
    int clearedTop, clearedBottom; // rows cleared; the window ends with its top row at clearedTop
    int shift;                     // rows above the cleared area hold content from this far down
    wchar_t fill;
    bool moves = false; // /S moves the window (and maybe the contents): one window move, found as below
};

const AreaCase areaCases[] = {
    {L"", 100, 120, 0, 119, 100, 129, 0, L' '},
    {L"", 100, 120, 10, 89, 100, 129, 0, L' '}, // a narrow window still clears the full width
    {L"/c", 100, 120, 0, 119, 0, 299, 0, L' '},
    {L"/C /S", 100, 120, 0, 119, 0, 299, 0, L' '},
    {L"/c/s", 270, 290, 0, 119, 0, 299, 0, L' '},
    // Room below: the window moves down to the cursor's line and nothing in the buffer moves.
    {L"/s", 100, 120, 0, 119, 120, 149, 0, L' ', true},
    // The window at the bottom: rows 20-299 move up to 0-279, the window stays at 270-299.
    {L"/S", 270, 290, 0, 119, 270, 299, 20, L' ', true},
    // Some room, not enough: the window cannot go further than the bottom, the contents move the rest.
    {L"/S", 250, 275, 0, 119, 270, 299, 5, L' ', true},
    {L"/S", 269, 290, 0, 119, 270, 299, 20, L' ', true}, // one row of room
    // Exactly the room needed: the window reaches the bottom and nothing in the buffer moves.
    {L"/S", 250, 270, 0, 119, 270, 299, 0, L' ', true},
    // The cursor on the top row: neither the window nor the buffer moves.
    {L"/S", 100, 100, 0, 119, 100, 129, 0, L' '},
    // At the buffer's edges: the window at its top, the cursor on the window's last row; the cursor on the
    // buffer's last row.
    {L"/S", 0, 29, 0, 119, 29, 58, 0, L' ', true},
    {L"/S", 270, 299, 0, 119, 270, 299, 29, L' ', true},
    // A window scrolled sideways comes back to column 0 with its width kept, whether the window moves or
    // the contents do, and from the buffer's right edge too.
    {L"/S", 100, 120, 10, 89, 120, 149, 0, L' ', true},
    {L"/S", 100, 120, 40, 119, 120, 149, 0, L' ', true},
    {L"/S", 270, 290, 10, 89, 270, 299, 20, L' ', true},
    {L"/S", 269, 290, 40, 119, 270, 299, 20, L' ', true},
    {L"/S", 270, 299, 1, 119, 270, 299, 29, L' ', true},
    {L"/d", 100, 120, 0, 119, 100, 129, 0, middleDot},
    {L"/C /D", 100, 120, 0, 119, 0, 299, 0, middleDot},
    // The rows the buffer move uncovers (280-299) show the dot as well.
    {L"/S /D", 270, 290, 0, 119, 270, 299, 20, middleDot, true},
};

std::string Describe(const SMALL_RECT& r) {
    return "columns " + std::to_string(r.Left) + "-" + std::to_string(r.Right) + ", rows " +
           std::to_string(r.Top) + "-" + std::to_string(r.Bottom);
}

TEST_F(Cls, ClearsTheAreaAsToldAndKeepsEverythingElse) {
    for (const AreaCase& c : areaCases) {
        SCOPED_TRACE(testing::Message() << "cls \"" << Utf8(c.args) << "\", window " << c.windowTop
                                        << ", cursor " << c.cursorRow);
        ASSERT_NO_FATAL_FAILURE(Arrange(c.windowTop, c.windowTop + windowRows - 1, c.cursorRow,
                                        defaultCursorColumn, c.windowLeft, c.windowRight));
        Recorder_Reset();
        ForgetWindowMoves();

        EXPECT_EQ(0, cls(c.args));

        // Where the move put the window, before the host's cursor could drag it: at column 0, its width
        // kept, its top row the cleared area's.
        const std::vector<SMALL_RECT> moves = WindowMoves();
        if (c.moves) {
            const SMALL_RECT expected{0, static_cast<SHORT>(c.clearedTop),
                                      static_cast<SHORT>(c.windowRight - c.windowLeft),
                                      static_cast<SHORT>(c.clearedTop + windowRows - 1)};
            ASSERT_EQ(1u, moves.size()) << "window moves";
            EXPECT_EQ(Describe(expected), Describe(moves[0])) << "the window after the move";
        } else {
            EXPECT_EQ(0u, moves.size()) << "window moves";
        }

        Screen screen = Read();
        EXPECT_TRUE(RowsCleared(screen, c.clearedTop, c.clearedBottom, c.fill, startAttribute));
        if (c.clearedTop > 0) {
            EXPECT_TRUE(RowsHoldContent(screen, 0, c.clearedTop - 1, c.shift));
        }
        if (c.clearedBottom < bufferHeight - 1) {
            EXPECT_TRUE(RowsHoldContent(screen, c.clearedBottom + 1, bufferHeight - 1));
        }

        CONSOLE_SCREEN_BUFFER_INFO info = Info();
        // The window's top row is the cleared area's (with /C the console brings the window along when the
        // host puts the cursor on row 0), at column 0, in its old size.
        EXPECT_EQ(c.clearedTop, info.srWindow.Top);
        EXPECT_EQ(info.srWindow.Top + 29, info.srWindow.Bottom);
        EXPECT_EQ(0, info.srWindow.Left);
        EXPECT_EQ(c.windowRight - c.windowLeft, info.srWindow.Right - info.srWindow.Left);

        EXPECT_EQ(L"GetAttribute()=7\n" + CursorAndColours(c.clearedTop, startAttribute), recorded::Calls());
        EXPECT_EQ(c.clearedTop, info.dwCursorPosition.Y);
        EXPECT_EQ(0, info.dwCursorPosition.X);
        EXPECT_EQ(L"", recorded::Stdout());
        EXPECT_EQ(L"", recorded::Stderr());
    }
}

// The narrowest buffer there is, one column: its window is cleared as any other, down to that column.
TEST_F(Cls, ClearsTheWindowOfABufferOneColumnWide) {
    ConsoleHandle console;
    ASSERT_TRUE(console.valid()) << "no console";
    SMALL_RECT oneColumn{0, defaultWindowTop, 0, defaultWindowBottom};
    ASSERT_TRUE(SetConsoleWindowInfo(console.get(), TRUE, &oneColumn));
    if (!SetConsoleScreenBufferSize(console.get(), COORD{1, bufferHeight}))
        GTEST_SKIP() << "the console refuses a buffer one column wide";
    Recorder_Reset();

    EXPECT_EQ(0, cls(L""));

    std::vector<CHAR_INFO> column(bufferHeight);
    SMALL_RECT all{0, 0, 0, bufferHeight - 1};
    ASSERT_TRUE(ReadConsoleOutputW(console.get(), column.data(), COORD{1, bufferHeight}, COORD{0, 0}, &all));
    for (int row = 0; row < bufferHeight; ++row) {
        const bool cleared = row >= defaultWindowTop && row <= defaultWindowBottom;
        EXPECT_EQ(cleared ? L' ' : ContentChar(row), column[row].Char.UnicodeChar) << "row " << row;
        EXPECT_EQ(cleared ? startAttribute : ContentAttribute(0), column[row].Attributes) << "row " << row;
    }
    EXPECT_EQ(L"GetAttribute()=7\n" + CursorAndColours(defaultWindowTop, startAttribute), recorded::Calls());
    EXPECT_EQ(L"", recorded::Stdout() + recorded::Stderr());
}

TEST_F(Cls, ClearsWithNewColoursGivenAsTwoDigitsOrWords) {
    struct Case {
        const wchar_t* args;
        int attribute;
        const wchar_t* colourCalls;
        int clearedTop, clearedBottom;
    } cases[] = {
        {L"1f", 0x1F, L"", 100, 129},
        {L"\"4\"E", 0x4E, L"", 100, 129}, // quotes vanish: still the two digits 4E
        // Equal digits would hide the text: the current colours stay, without an error.
        // Each end of the digits' ranges, on either side.
        {L"09", 0x09, L"", 100, 129},
        {L"90", 0x90, L"", 100, 129},
        {L"AF", 0xAF, L"", 100, 129},
        {L"fa", 0xFA, L"", 100, 129},
        {L"0a", 0x0A, L"", 100, 129},
        {L"F0", 0xF0, L"", 100, 129},
        {L"77", 0x2E, L"GetAttribute()=46\n", 100, 129},
        {L"00", 0x2E, L"GetAttribute()=46\n", 100, 129},
        {L"ff", 0x2E, L"GetAttribute()=46\n", 100, 129},
        // The host's colour parser gets both its places preset to -1, as its interface asks.
        {L"bright white on blue", 0x1F, L"ParseColors(BRIGHT WHITE ON BLUE,-1,-1)\n", 100, 129},
        {L"/c  red   on  \"green\" ", 0x24, L"ParseColors(RED ON GREEN,-1,-1)\n", 0, 299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf8(c.args));
        ASSERT_NO_FATAL_FAILURE(ArrangeDefault());
        Recorder_Reset();
        Recorder_SetAttribute(0x2E);

        EXPECT_EQ(0, cls(c.args));

        EXPECT_TRUE(RowsCleared(Read(), c.clearedTop, c.clearedBottom, L' ', static_cast<WORD>(c.attribute)));
        EXPECT_EQ(c.colourCalls + CursorAndColours(c.clearedTop, c.attribute), recorded::Calls());
        EXPECT_EQ(L"", recorded::Stderr());
    }
}

// Every refusal is one error line and leaves the screen, the cursor and the host's colours as they were. A
// bad switch is refused before anything else happens; a bad colour may have been put to the host's colour
// parser.
TEST_F(Cls, RefusesABadSwitchOrColourWithOneLineAndTouchesNothing) {
    struct Case {
        const wchar_t* args;
        const wchar_t* message;
        bool colour; // the refusal is of a colour, so the host's colours were read or parsed first
    } cases[] = {
        {L"/x", L"Unknown option: \"/X\"", false},
        {L"/c /q", L"Unknown option: \"/Q\"", false},
        {L"/cs", L"Unknown option: \"/CS\"", false},
        // The first argument that fails or asks for usage decides.
        {L"/x /?", L"Unknown option: \"/X\"", false},
        {L"/ 1f", L"Unknown option: \"/\"", false},
        {L"/t", L"Bad value: \"\"", false},
        {L"/T:", L"Bad value: \"\"", false},
        {L"/T=", L"Bad value: \"\"", false},
        {L"/tabc", L"Bad value: \"ABC\"", false},
        {L"/T:-5", L"Bad value: \"-5\"", false},
        {L"/T::5", L"Bad value: \":5\"", false},
        {L"/T:4294967296", L"Bad value: \"4294967296\"", false},
        {L"/T:%s", L"Bad value: \"%S\"", false},
        {L"/T:1001", L"Hatch time must be 0 - 1000: 1001", false},
        {L"/T0x3E9", L"Hatch time must be 0 - 1000: 1001", false},
        {L"/T:4294967295 /?", L"Hatch time must be 0 - 1000: 4294967295", false},
        {L"/T0xFFFFFFFF", L"Hatch time must be 0 - 1000: 4294967295", false},
        // The switches match whole: longer forms are unknown.
        {L"/DX", L"Unknown option: \"/DX\"", false},
        {L"/c:", L"Unknown option: \"/C:\"", false},
        {L"/SC", L"Unknown option: \"/SC\"", false},
        {L"/???", L"Unknown option: \"/???\"", false},
        {L"/?x", L"Unknown option: \"/?X\"", false},
        {L"/T:100 /T:2000", L"Hatch time must be 0 - 1000: 2000", false},
        {L"purple /x", L"Unknown option: \"/X\"", false}, // switches are refused before colours are read
        {L"purple", L"Bad or missing foreground color: \"PURPLE\"", true},
        {L"1g", L"Bad or missing foreground color: \"1G\"", true},
        // The units just outside the digits' ranges are no digits, in either place.
        {L"1:", L"Bad or missing foreground color: \"1:\"", true},
        {L":1", L"Bad or missing foreground color: \":1\"", true},
        {L"1@", L"Bad or missing foreground color: \"1@\"", true},
        {L"@1", L"Bad or missing foreground color: \"@1\"", true},
        {L"g1", L"Bad or missing foreground color: \"G1\"", true},
        {L"1\"/\"", L"Bad or missing foreground color: \"1/\"", true},
        // More than two units go to the host's colour words even when they begin with two digits.
        {L"1F 2", L"Bad or missing foreground color: \"1F 2\"", true},
        {L"white", L"Bad or missing background color: \"WHITE\"", true},
        {L"/c white on purple", L"Bad or missing background color: \"WHITE ON PURPLE\"", true},
        // A message quotes the user's text; a "%" in it is text, not a format.
        {L"%s%n on blue", L"Bad or missing foreground color: \"%S%N ON BLUE\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf8(c.args));
        ASSERT_NO_FATAL_FAILURE(ArrangeDefault());
        Recorder_Reset();

        EXPECT_EQ(1, cls(c.args));

        ExpectUntouched();
        EXPECT_EQ(expected::ErrorLine(c.message), recorded::Stderr());
        EXPECT_EQ(std::wstring::npos, recorded::Calls().find(L"SetColors"));
        EXPECT_EQ(std::wstring::npos, recorded::Calls().find(L"SetAbsCursorPosition"));
        if (!c.colour) {
            EXPECT_EQ(L"", recorded::Calls());
        }
        EXPECT_EQ(L"", recorded::Stdout());
    }
}

// The host may point standard error elsewhere between two calls: each error line goes to the standard error
// handle of its own moment, which the recording host tells from any other handle.
TEST_F(Cls, EachRefusalGoesToTheStandardErrorOfItsMoment) {
    const struct {
        const wchar_t* args;
        const wchar_t* message;
    } cases[] = {
        {L"/x", L"Unknown option: \"/X\""},
        {L"/T:", L"Bad value: \"\""},
        {L"/T:1001", L"Hatch time must be 0 - 1000: 1001"},
        {L"purple", L"Bad or missing foreground color: \"PURPLE\""},
        {L"white", L"Bad or missing background color: \"WHITE\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf8(c.args));
        for (int redirection = 0; redirection < 2; ++redirection) {
            const OtherErrorHandle elsewhere;
            ASSERT_TRUE(elsewhere.opened());
            int result;
            std::wstring err, calls;
            {
                const StandardErrorAt pointed(elsewhere.get());
                Recorder_Reset();
                result = cls(c.args);
                err = recorded::Stderr();
                calls = recorded::Calls();
            }

            EXPECT_EQ(1, result);
            EXPECT_EQ(expected::ErrorLine(c.message), err) << "redirection " << redirection;
            EXPECT_EQ(std::wstring::npos, calls.find(L"other handle")) << Utf8(calls);
        }
    }
}

TEST_F(Cls, AcceptsHatchTimesUpToOneSecondInEveryForm) {
    for (const wchar_t* args : {L"/T:1000", L"/T=1000", L"/T1000", L"/t:0x3e8", L"/T:0", L"/T:7 /T:1000"}) {
        SCOPED_TRACE(testing::Message() << Utf8(args));
        ASSERT_NO_FATAL_FAILURE(ArrangeDefault());
        Recorder_Reset();
        EXPECT_EQ(0, cls(args));
        EXPECT_EQ(L"", recorded::Stderr());
        EXPECT_TRUE(RowsCleared(Read(), 100, 129, L' ', startAttribute));
    }
}

TEST_F(Cls, ShowsTheUsageTextAndClearsNothing) {
    struct Case {
        const wchar_t* args;
        std::wstring output;
    } cases[] = {
        {L"/?", expected::ClsUsage()},
        {L"/c /? /x", expected::ClsUsage()},
        {L"purple /?", expected::ClsUsage()},
        {L"/??", expected::ClsUsage() + expected::versionLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf8(c.args));
        ASSERT_NO_FATAL_FAILURE(ArrangeDefault());
        Recorder_Reset();

        EXPECT_EQ(0, cls(c.args));

        ExpectUntouched();
        EXPECT_EQ(c.output, recorded::Stdout());
        EXPECT_EQ(L"", recorded::Stderr());
        EXPECT_EQ(L"", recorded::Calls());
    }
}

TEST_F(Cls, WithTheHookOffDeclinesAtOnceWhateverItIsGiven) {
    PluginSettings.hookCls = 0;
    for (const wchar_t* args : {L"", L"/c", L"/?", L"/x", L"purple", static_cast<const wchar_t*>(nullptr)}) {
        EXPECT_EQ(passToHost, cls(args));
    }
    ExpectUntouched();
    EXPECT_EQ(L"", recorded::Stdout());
    EXPECT_EQ(L"", recorded::Stderr());
    EXPECT_EQ(L"", recorded::Calls());
}

TEST_F(Cls, WithoutArgumentTextReturnsMinusOne) {
    EXPECT_EQ(-1, cls(nullptr));
    ExpectUntouched();
    EXPECT_EQ(L"", recorded::Stdout() + recorded::Stderr() + recorded::Calls());
}

TEST_F(Cls, AnArgumentTextTooLongForTheStoreClearsNothing) {
    std::wstring text = L"/c " + std::wstring(8192, L'a');
    EXPECT_EQ(1, cls(text.c_str()));
    ExpectUntouched();
    EXPECT_EQ(expected::BufferOverflowLine(8191), recorded::Stderr());
    EXPECT_EQ(L"", recorded::Calls());
}

TEST_F(Cls, WithoutAConsoleClearsNothingAndReturnsTwo) {
    FreeOwnConsole();
    const int result = cls(L"/c 1f");
    const std::wstring calls = recorded::Calls();
    MakeOwnConsole(); // for the tests that follow
    EXPECT_EQ(2, result);
    EXPECT_EQ(std::wstring::npos, calls.find(L"SetAbsCursorPosition"));
    EXPECT_EQ(std::wstring::npos, calls.find(L"SetColors"));
    EXPECT_EQ(L"", recorded::Stdout());
    EXPECT_EQ(L"", recorded::Stderr());
}

// A clear that failed is not reported as one: the host's cursor and colours stay as they were, the result is
// 2 and the console handle is closed all the same. A /S window move made before the failure stays made. A
// write that succeeds but wrote nothing (its area handed back inverted) is such a failure too, and so is a
// heap with no room for the block of cells.
TEST_F(Cls, AFailedWriteOrReadingClearsNothingAndReturnsTwo) {
    using W = EmptyWrite;
    const struct {
        const wchar_t* args;
        bool failWrite;
        int failReading; // which screen buffer reading fails: 1 the first, 2 the one after the /S move
        int windowTop;   // where the window ends
        EmptyWrite empty = W::No;
        bool noMemory = false;
    } cases[] = {
        {L"", true, 0, 100},
        {L"/C 1f", true, 0, 100},
        {L"/S", true, 0, 120},
        {L"/C", false, 1, 100},
        {L"/S", false, 2, 120},
        {L"", false, 0, 100, W::ColumnsInverted},
        {L"", false, 0, 100, W::RowsInverted},
        {L"/C 1f", false, 0, 100, W::RowsInverted},
        {L"/S", false, 0, 120, W::ColumnsInverted},
        {L"", false, 0, 100, W::No, true},
        {L"/C 1f", false, 0, 100, W::No, true},
        {L"/S", false, 0, 120, W::No, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << Utf8(c.args) << ", write fails " << c.failWrite << ", reading " << c.failReading
                     << " fails, empty write " << static_cast<int>(c.empty) << ", no memory " << c.noMemory);
        ASSERT_NO_FATAL_FAILURE(ArrangeDefault());
        Recorder_Reset();
        const int opened = Ledgers().consoleHandles.made;

        FailBlockWrites(c.failWrite);
        FailBufferReading(c.failReading);
        MakeBlockWritesEmpty(c.empty);
        FailHeapBlocks(c.noMemory);
        const int result = cls(c.args);
        FailHeapBlocks(false);
        const int openedByCls = Ledgers().consoleHandles.made - opened;
        const int leftOpen = Ledgers().consoleHandles.Open();
        DisarmConsoleFaults();

        EXPECT_EQ(2, result);
        EXPECT_TRUE(RowsHoldContent(Read(), 0, bufferHeight - 1));
        const CONSOLE_SCREEN_BUFFER_INFO info = Info();
        EXPECT_EQ(c.windowTop, info.srWindow.Top);
        EXPECT_EQ(120, info.dwCursorPosition.Y);
        EXPECT_EQ(5, info.dwCursorPosition.X);
        EXPECT_EQ(std::wstring::npos, recorded::Calls().find(L"SetAbsCursorPosition"));
        EXPECT_EQ(std::wstring::npos, recorded::Calls().find(L"SetColors"));
        EXPECT_EQ(L"", recorded::Stdout() + recorded::Stderr());
        EXPECT_EQ(1, openedByCls);
        EXPECT_EQ(0, leftOpen);
    }
}

// When the contents moved up and the clear then failed, the move stays made: the rows it uncovered at the
// bottom hold the fill cell (here the middle dot in the current colours), every other row the content from
// that far down, and the cursor stays where it was.
TEST_F(Cls, AFailedWriteAfterTheContentsMovedLeavesThemMovedAndTheUncoveredRowsFilled) {
    ASSERT_NO_FATAL_FAILURE(Arrange(270, 299, 290));
    Recorder_Reset();
    FailBlockWrites(true);
    const int result = cls(L"/S /D");
    DisarmConsoleFaults();

    EXPECT_EQ(2, result);
    const Screen screen = Read();
    EXPECT_TRUE(RowsHoldContent(screen, 0, 279, 20));
    EXPECT_TRUE(RowsCleared(screen, 280, 299, middleDot, startAttribute));
    const CONSOLE_SCREEN_BUFFER_INFO info = Info();
    EXPECT_EQ(270, info.srWindow.Top);
    EXPECT_EQ(290, info.dwCursorPosition.Y);
    EXPECT_EQ(defaultCursorColumn, info.dwCursorPosition.X);
    EXPECT_EQ(std::wstring::npos, recorded::Calls().find(L"Set"));
}

TEST_F(Cls, WithoutAHostFrameClearsWithoutWritingAtTheCursor) {
    // The cursor sits above the window, in content: a window search would have written over that cell.
    ASSERT_NO_FATAL_FAILURE(Arrange(100, 129, 50, 7));
    Recorder_Reset();
    EXPECT_EQ(0, cls(L""));
    Screen screen = Read();
    EXPECT_TRUE(RowsHoldContent(screen, 0, 99));
    EXPECT_EQ(ContentChar(50), screen.at(50, 7).Char.UnicodeChar);
    EXPECT_TRUE(RowsCleared(screen, 100, 129, L' ', startAttribute));
    EXPECT_EQ(L"GetAttribute()=7\n" + CursorAndColours(100, startAttribute), recorded::Calls());
}

} // namespace
