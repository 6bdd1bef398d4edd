// The console calls of cls, watched and made to fail on their way through this program's import table
// (the plugin's code is linked into the test program). Watching: every CONOUT$ handle opened is tracked
// until it is closed. Failing: the call reaches the console for real, with a handle it must refuse.
#pragma once

#include <windows.h>

// Installs the hooks once; later calls do nothing. False when the program does not import the calls.
bool WatchConsoleCalls();

// CONOUT$ handles opened since WatchConsoleCalls and not closed (a close that failed leaves one open),
// and how many were opened in all.
int OpenConsoleHandles();
int ConsoleHandlesOpened();

// While armed, the next block write goes to a read-only handle of the same console, which refuses it.
void FailBlockWrites(bool on);
// How a block write that succeeds can still write nothing: a target outside the buffer (one that shrank
// since it was read) comes back with its columns or its rows inverted.
enum class EmptyWrite { No, ColumnsInverted, RowsInverted };
// While armed, block writes report success, write nothing and hand back the area inverted that way.
void MakeBlockWritesEmpty(EmptyWrite how);
// While armed, the n-th screen buffer reading from now on (1 = the next) is made with an invalid handle.
void FailBufferReading(int n);
