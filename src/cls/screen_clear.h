// Clearing the console screen buffer for cls: the window or the whole buffer, optionally after moving the
// cursor's line to the top of the window, in one block write; then the host's cursor and colours.
#pragma once

struct ClearRequest {
    wchar_t fill;     // the character of every cleared cell
    bool wholeBuffer; // every row of the buffer instead of the window's
    bool scrollFirst; // move the cursor's line to the window's top first (ignored with wholeBuffer)
    int attribute;    // colours of the cleared cells (low 16 bits) and for the host
};

// 0 cleared; 2 nothing cleared: the console could not be opened or read, the cell block not allocated, or
// the block write failed or wrote nothing. Only a clear that happened moves the host's cursor and sets its
// colours.
int ClearScreen(const ClearRequest& request);
