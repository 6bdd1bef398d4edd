/*
 * Makes block writes and buffer readings fail on demand. WatchConsoleFaults puts the two hooks in
 * place; the arming functions only set the shared switches those hooks read, so they have no
 * effect without it.
 */
#include "support/console_faults.h"

#include "support/call_trace.h"
#include "support/console_fixture.h"
#include "support/import_hook.h"

namespace {

decltype(&WriteConsoleOutputW) realWriteOutput = nullptr;
decltype(&GetConsoleScreenBufferInfo) realBufferInfo = nullptr;

bool failWrites = false;
EmptyWrite emptyWrites = EmptyWrite::No;
int readingsUntilFailure = 0;

BOOL WINAPI FailingWriteOutput(HANDLE console, const CHAR_INFO* cells, COORD size, COORD origin,
                               PSMALL_RECT area) {
    // Noted before the outcome is chosen, so refused and empty writes appear in the trace too.
    CallTrace::Note(L"write");
    // Comes before failWrites and wins when both are armed. With Left at 10, inverted columns give
    // Right = 9.
    if (emptyWrites != EmptyWrite::No) {
        // As the console answers a target that lies wholly outside its buffer.
        if (emptyWrites == EmptyWrite::ColumnsInverted)
            area->Right = static_cast<SHORT>(area->Left - 1);
        else
            area->Bottom = static_cast<SHORT>(area->Top - 1);
        return TRUE;
    }
    if (!failWrites) return realWriteOutput(console, cells, size, origin, area);
    // The same console, opened for reading only: it refuses the write. Not counted by the ledgers.
    ConsoleHandle readOnly(ConsoleHandle::Device::Output, GENERIC_READ);
    return realWriteOutput(readOnly.get(), cells, size, origin, area);
}

BOOL WINAPI FailingBufferInfo(HANDLE console, PCONSOLE_SCREEN_BUFFER_INFO info) {
    // With 2 armed, the first reading leaves 1 and succeeds, the second reaches 0 and fails, and
    // later ones pass.
    if (readingsUntilFailure > 0 && --readingsUntilFailure == 0)
        return realBufferInfo(INVALID_HANDLE_VALUE, info);
    return realBufferInfo(console, info);
}

} // namespace

bool WatchConsoleFaults() {
    static const bool hooked =
        HookImportAs("WriteConsoleOutputW", &FailingWriteOutput, &realWriteOutput) &&
        HookImportAs("GetConsoleScreenBufferInfo", &FailingBufferInfo, &realBufferInfo);
    return hooked;
}

void FailBlockWrites(bool on) {
    // Stays on until switched off, unlike a reading failure, which is spent once it happens.
    failWrites = on;
}

void MakeBlockWritesEmpty(EmptyWrite how) {
    emptyWrites = how;
}

void FailBufferReading(int n) {
    readingsUntilFailure = n;
}

void DisarmConsoleFaults() {
    FailBlockWrites(false);
    MakeBlockWritesEmpty(EmptyWrite::No);
    FailBufferReading(0);
}
