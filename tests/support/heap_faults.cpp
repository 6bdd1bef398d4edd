/*
 * Replaces HeapAlloc with a version that answers null while a flag is set and otherwise passes the
 * call on unchanged.
 */
#include "support/heap_faults.h"

#include "support/import_hook.h"

#include <windows.h>

namespace {

decltype(&HeapAlloc) realHeapAlloc = nullptr;
bool failing = false;

LPVOID WINAPI FailingHeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
    // Without HEAP_GENERATE_EXCEPTIONS a heap with no room answers NULL.
    if (failing) return nullptr;
    return realHeapAlloc(heap, flags, bytes);
}

} // namespace

bool WatchHeapFaults() {
    // The static keeps the first result, even a failure.
    static const bool hooked = HookImportAs("HeapAlloc", &FailingHeapAlloc, &realHeapAlloc);
    return hooked;
}

void FailHeapBlocks(bool on) {
    failing = on;
}
