// No memory, faked on the calls' way through this program's import table (the plugin's code is linked into
// the test program): the process heap refusing every block asked of it, as it does when it has no room.
// Installed on top of the call ledgers' counters when those watch the heap (CountHeapBlocks first).
#pragma once

// Installs the hook once; later calls do nothing. False when the program does not import HeapAlloc.
bool WatchHeapFaults();
// While armed, every HeapAlloc made through this program's imports fails as the heap reports it (NULL).
void FailHeapBlocks(bool on);
