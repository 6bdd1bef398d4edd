// The console failing cls for real, faked on the calls' way through this program's import table (the plugin's
// code is linked into the test program): the call reaches the console with a handle it must refuse, or comes
// back as the console answers a target outside its buffer. Each block write is also noted in the call trace.
// The console handles cls opens are counted by the call ledgers (call_ledgers.h).
#pragma once

#include <windows.h>

// Installs the hooks once; later calls do nothing. False when the program does not import the calls.
bool WatchConsoleFaults();

// While armed, the next block write goes to a read-only handle of the same console, which refuses it.
void FailBlockWrites(bool on);
// How a block write that succeeds can still write nothing: a target outside the buffer (one that shrank
// since it was read) comes back with its columns or its rows inverted.
enum class EmptyWrite { No, ColumnsInverted, RowsInverted };
// While armed, block writes report success, write nothing and hand back the area inverted that way.
void MakeBlockWritesEmpty(EmptyWrite how);
// While armed, the n-th screen buffer reading from now on (1 = the next) is made with an invalid handle.
void FailBufferReading(int n);
// Disarms all of the above.
void DisarmConsoleFaults();
