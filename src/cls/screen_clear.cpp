#include "cls/screen_clear.h"

#include "host/host_services.h"
#include "platform/heap_block.h"

#include <windows.h>

namespace {

struct ConsoleHandle {
    HANDLE handle;
    ~ConsoleHandle() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

SHORT Short(int value) {
    return static_cast<SHORT>(value);
}

// Brings the cursor's line to the top of the window. With room below the window the window moves down;
// otherwise the contents move up (the uncovered rows get the fill cell) and the window sits at the bottom.
// The moves are not checked: the fresh reading in info says where the window really is. False when the
// console cannot be read again.
bool MoveCursorLineToTop(HANDLE console, const CHAR_INFO& fillCell, CONSOLE_SCREEN_BUFFER_INFO& info) {
    const int width = info.dwSize.X, height = info.dwSize.Y;
    const SMALL_RECT window = info.srWindow;
    const int windowHeight = window.Bottom - window.Top + 1;
    const int cursorDepth = info.dwCursorPosition.Y - window.Top;
    const int roomBelow = height - window.Bottom - 1;
    if (cursorDepth != 0 && cursorDepth <= roomBelow) {
        SMALL_RECT moved{0, Short(window.Top + cursorDepth), Short(window.Right - window.Left),
                         Short(window.Bottom + cursorDepth)};
        SetConsoleWindowInfo(console, TRUE, &moved);
    } else if (cursorDepth != 0) {
        const int shift = cursorDepth - roomBelow;
        SMALL_RECT source{0, Short(shift), Short(width - 1), Short(height - 1)};
        ScrollConsoleScreenBufferW(console, &source, nullptr, COORD{0, 0}, &fillCell);
        SMALL_RECT bottom{0, Short(height - windowHeight), Short(window.Right - window.Left),
                          Short(height - 1)};
        SetConsoleWindowInfo(console, TRUE, &bottom);
    }
    return GetConsoleScreenBufferInfo(console, &info) != 0;
}

} // namespace

int ClearScreen(const ClearRequest& request) {
    ConsoleHandle console{CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                      nullptr)};
    if (console.handle == INVALID_HANDLE_VALUE) return 2;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(console.handle, &info)) return 2;

    CHAR_INFO fillCell;
    fillCell.Char.UnicodeChar = request.fill;
    fillCell.Attributes = static_cast<WORD>(request.attribute);
    if (request.scrollFirst && !request.wholeBuffer && !MoveCursorLineToTop(console.handle, fillCell, info))
        return 2;

    const int width = info.dwSize.X;
    SMALL_RECT area{0, info.srWindow.Top, Short(width - 1), info.srWindow.Bottom};
    if (request.wholeBuffer) {
        area.Top = 0;
        area.Bottom = Short(info.dwSize.Y - 1);
    }
    const int rows = area.Bottom - area.Top + 1;
    if (width <= 0 || rows <= 0) return 2;

    // The whole area in one block write: one round trip to the console, whatever its size.
    {
        const SIZE_T count = static_cast<SIZE_T>(width) * static_cast<SIZE_T>(rows);
        HeapBlock<CHAR_INFO> block;
        if (!block.reset(count)) return 2;
        for (SIZE_T i = 0; i < count; ++i)
            block[i] = fillCell;
        // The write narrows area to what it really wrote; the cursor goes to that area's top-left cell.
        // A write that failed cleared nothing, so the host's cursor and colours stay as they are and the
        // caller hears of it (a /S move already made stays made). A target outside the buffer (one that
        // shrank since it was read) succeeds and writes nothing: the area comes back inverted.
        if (!WriteConsoleOutputW(console.handle, block.get(), COORD{Short(width), Short(rows)}, COORD{0, 0},
                                 &area) ||
            area.Right < area.Left || area.Bottom < area.Top)
            return 2;
    }

    SetAbsCursorPosition(area.Top, area.Left);
    SetColors(request.attribute);
    return 0;
}
