/*
 * Lays out a real console and checks its cells against a known pattern. SetUp resets the settings
 * and the recorder, then Arrange sizes the buffer, places cursor and window and writes the
 * pattern; after the command under test has run, Read takes a copy of the whole buffer for
 * RowsCleared or RowsHoldContent to judge. Both build the expected cells from the same constants
 * and content functions as Arrange, so a change there changes layout and checks together.
 */
#include "support/screen_fixture.h"

#include "recorder.h"
#include "settings/settings_store.h"
#include "support/console_fixture.h"
#include "support/settings_records.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string Describe(const CHAR_INFO& cell) {
    char text[64];
    std::snprintf(text, sizeof text, "U+%04X attribute 0x%02X", static_cast<unsigned>(cell.Char.UnicodeChar),
                  static_cast<unsigned>(cell.Attributes));
    return text;
}

} // namespace

// Latin letters from U+0100 on: single-width, and distinct for all 300 rows.
wchar_t ContentChar(int row) {
    // Row 0 gives U+0100 and row 299 gives U+022B.
    return static_cast<wchar_t>(0x100 + row);
}
WORD ContentAttribute(int column) {
    // Column 5 gives 0x45, and so does column 21: the pattern repeats every 16 columns.
    return static_cast<WORD>(0x40 | (column % 16));
}

::testing::AssertionResult RowsCleared(const Screen& screen, int first, int last, wchar_t fill,
                                       WORD attribute) {
    // Stops at the first wrong cell and names it. A range with first above last holds no cells and
    // succeeds.
    for (int row = first; row <= last; ++row)
        for (int column = 0; column < bufferWidth; ++column) {
            const CHAR_INFO& cell = screen.at(row, column);
            if (cell.Char.UnicodeChar != fill || cell.Attributes != attribute)
                return ::testing::AssertionFailure() << "row " << row << " column " << column << " holds "
                                                     << Describe(cell) << ", not cleared";
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RowsHoldContent(const Screen& screen, int first, int last, int shift) {
    for (int row = first; row <= last; ++row)
        for (int column = 0; column < bufferWidth; ++column) {
            const CHAR_INFO& cell = screen.at(row, column);
            // With a shift of 10, row 0 must hold U+010A, the character of row 10. The attribute
            // depends on the column alone, so the shift leaves it out.
            if (cell.Char.UnicodeChar != ContentChar(row + shift) ||
                cell.Attributes != ContentAttribute(column))
                return ::testing::AssertionFailure()
                       << "row " << row << " column " << column << " holds " << Describe(cell)
                       << ", not the content of row " << row + shift;
        }
    return ::testing::AssertionSuccess();
}

void ScreenTest::SetUpTestSuite() {
    MakeOwnConsole();
}

void ScreenTest::SetUp() {
    // The settings are global to the program, so they are set afresh for each test and no test
    // inherits another's changes.
    PluginSettings = factorySettings;
    PluginSettings.hookCls = 1;
    PluginSettings.clsHatchTime = 0;
    Recorder_Reset();
    Recorder_SetAttribute(-1);
    ArrangeDefault();
    Recorder_Reset(); // the layout's own console calls are not the command's
}

void ScreenTest::ArrangeDefault() {
    Arrange(defaultWindowTop, defaultWindowBottom, defaultCursorRow, defaultCursorColumn);
}

void ScreenTest::Arrange(int windowTop, int windowBottom, int cursorRow, int cursorColumn, int windowLeft,
                         int windowRight) {
    ConsoleHandle console;
    // A failed ASSERT leaves only this function. Called from SetUp, it keeps the test body from
    // running; a test that calls Arrange itself carries on unless it checks for the failure.
    ASSERT_TRUE(console.valid()) << "no console";
    HANDLE out = console.get();
    // A small window first, so that any buffer size fits around it.
    SMALL_RECT small{0, 0, 9, 4};
    // A buffer cannot be made smaller than its window, and an earlier test may have left a large
    // one.
    SetConsoleWindowInfo(out, TRUE, &small);
    ASSERT_TRUE(SetConsoleScreenBufferSize(out, COORD{bufferWidth, bufferHeight}));
    ASSERT_TRUE(SetConsoleCursorPosition(
        out, COORD{static_cast<SHORT>(cursorColumn), static_cast<SHORT>(cursorRow)}));
    SMALL_RECT window{static_cast<SHORT>(windowLeft), static_cast<SHORT>(windowTop),
                      static_cast<SHORT>(windowRight), static_cast<SHORT>(windowBottom)};
    // The edges are absolute and inclusive: 100 to 129 is a window of 30 rows.
    ASSERT_TRUE(SetConsoleWindowInfo(out, TRUE, &window));
    ASSERT_TRUE(SetConsoleTextAttribute(out, startAttribute));

    std::vector<CHAR_INFO> cells(bufferWidth * bufferHeight);
    for (int row = 0; row < bufferHeight; ++row)
        for (int column = 0; column < bufferWidth; ++column) {
            cells[row * bufferWidth + column].Char.UnicodeChar = ContentChar(row);
            cells[row * bufferWidth + column].Attributes = ContentAttribute(column);
        }
    SMALL_RECT all{0, 0, bufferWidth - 1, bufferHeight - 1};
    // Writes characters and attributes straight into the cells, so neither the cursor nor the
    // current attribute set above is disturbed.
    ASSERT_TRUE(WriteConsoleOutputW(out, cells.data(), COORD{bufferWidth, bufferHeight}, COORD{0, 0}, &all));

    // The layout must be exactly as asked, or every later check would mislead.
    CONSOLE_SCREEN_BUFFER_INFO info = Info();
    ASSERT_EQ(windowTop, info.srWindow.Top);
    ASSERT_EQ(windowBottom, info.srWindow.Bottom);
    ASSERT_EQ(windowLeft, info.srWindow.Left);
    ASSERT_EQ(windowRight, info.srWindow.Right);
    ASSERT_EQ(cursorRow, info.dwCursorPosition.Y);
    ASSERT_EQ(cursorColumn, info.dwCursorPosition.X);
}

Screen ScreenTest::Read() const {
    Screen screen;
    screen.cells.resize(bufferWidth * bufferHeight);
    SMALL_RECT all{0, 0, bufferWidth - 1, bufferHeight - 1};
    ConsoleHandle console;
    EXPECT_TRUE(ReadConsoleOutputW(console.get(), screen.cells.data(), COORD{bufferWidth, bufferHeight},
                                   COORD{0, 0}, &all));
    // If the read failed, the test is already marked as failed and the cells are all zero.
    return screen;
}

CONSOLE_SCREEN_BUFFER_INFO ScreenTest::Info() const {
    // Zeroed first, so a failed query returns zeros and not leftover memory.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ConsoleHandle console;
    EXPECT_TRUE(GetConsoleScreenBufferInfo(console.get(), &info));
    return info;
}
