// A real console for the test process, set to a known layout and filled with content that tells every
// row and column apart, so a test can see what was cleared, what moved and what stayed.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

inline constexpr int bufferWidth = 120;
inline constexpr int bufferHeight = 300;
inline constexpr WORD startAttribute = 0x07;

// The default layout: a window of 30 rows from row 100, the whole width, the cursor at row 120, column 5.
inline constexpr int windowRows = 30;
inline constexpr int defaultWindowTop = 100;
inline constexpr int defaultWindowBottom = defaultWindowTop + windowRows - 1;
inline constexpr int defaultCursorRow = 120;
inline constexpr int defaultCursorColumn = 5;

// The fixture's content: the row is in the character, the column in the attribute (never 0x07).
wchar_t ContentChar(int row);
WORD ContentAttribute(int column);

struct Screen {
    std::vector<CHAR_INFO> cells; // bufferWidth x bufferHeight, row by row
    const CHAR_INFO& at(int row, int column) const { return cells[row * bufferWidth + column]; }
};

// Rows first..last (inclusive), every column, hold the fill character in the attribute.
::testing::AssertionResult RowsCleared(const Screen& screen, int first, int last, wchar_t fill,
                                       WORD attribute);
// Rows first..last hold the fixture's content of the rows that started `shift` rows further down.
::testing::AssertionResult RowsHoldContent(const Screen& screen, int first, int last, int shift = 0);

class ScreenTest : public ::testing::Test {
  protected:
    // A console of our own (MakeOwnConsole): without one, nothing here has a screen buffer to work on.
    static void SetUpTestSuite();
    // Factory settings with the hook on and no cue, an empty recorder, and the default layout.
    void SetUp() override;

    // A 120 x 300 buffer with the cursor placed first (so placing it cannot drag the window), then the
    // window, the current attribute 0x07, and the content in every cell.
    void Arrange(int windowTop, int windowBottom, int cursorRow, int cursorColumn = defaultCursorColumn,
                 int windowLeft = 0, int windowRight = bufferWidth - 1);
    void ArrangeDefault();
    Screen Read() const;
    CONSOLE_SCREEN_BUFFER_INFO Info() const;
};
