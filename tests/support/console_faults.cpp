#include "support/console_faults.h"

#include "support/call_trace.h"
#include "support/import_hook.h"

namespace {

decltype(&WriteConsoleOutputW) realWriteOutput = nullptr;
decltype(&GetConsoleScreenBufferInfo) realBufferInfo = nullptr;

bool failWrites = false;
EmptyWrite emptyWrites = EmptyWrite::No;
int readingsUntilFailure = 0;

// The refusing handle is opened past this program's import table, so that the ledgers do not count it.
HANDLE ReadOnlyConsole() {
    static const auto create = reinterpret_cast<decltype(&CreateFileW)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CreateFileW")));
    return create(L"CONOUT$", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                  nullptr);
}

void CloseUncounted(HANDLE handle) {
    static const auto close = reinterpret_cast<decltype(&CloseHandle)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CloseHandle")));
    close(handle);
}

BOOL WINAPI FailingWriteOutput(HANDLE console, const CHAR_INFO* cells, COORD size, COORD origin,
                               PSMALL_RECT area) {
    CallTrace::Note(L"write");
    if (emptyWrites != EmptyWrite::No) {
        // As the console answers a target that lies wholly outside its buffer.
        if (emptyWrites == EmptyWrite::ColumnsInverted)
            area->Right = static_cast<SHORT>(area->Left - 1);
        else
            area->Bottom = static_cast<SHORT>(area->Top - 1);
        return TRUE;
    }
    if (!failWrites) return realWriteOutput(console, cells, size, origin, area);
    HANDLE readOnly = ReadOnlyConsole();
    const BOOL written = realWriteOutput(readOnly, cells, size, origin, area);
    CloseUncounted(readOnly);
    return written;
}

BOOL WINAPI FailingBufferInfo(HANDLE console, PCONSOLE_SCREEN_BUFFER_INFO info) {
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
