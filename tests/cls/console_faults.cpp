/*
 * Puts replacements in front of four console calls by way of the import table, so a test can track
 * open CONOUT$ handles and make block writes or buffer readings fail on demand. WatchConsoleCalls
 * has to succeed first; until then the switches set at the end reach nothing. Each switch stays as
 * set until changed, except the reading countdown, which runs out by itself.
 */
#include "console_faults.h"

#include "support/import_hook.h"

#include <set>

namespace {

decltype(&CreateFileW) realCreateFile = nullptr;
decltype(&CloseHandle) realCloseHandle = nullptr;
decltype(&WriteConsoleOutputW) realWriteOutput = nullptr;
decltype(&GetConsoleScreenBufferInfo) realBufferInfo = nullptr;

std::set<HANDLE> openHandles;
int handlesOpened = 0;
bool failWrites = false;
EmptyWrite emptyWrites = EmptyWrite::No;
int readingsUntilFailure = 0;

HANDLE WINAPI WatchedCreateFile(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE templateFile) {
    HANDLE handle = realCreateFile(name, access, share, security, disposition, flags, templateFile);
    if (handle != INVALID_HANDLE_VALUE && name && lstrcmpiW(name, L"CONOUT$") == 0) {
        openHandles.insert(handle);
        ++handlesOpened;
    }
    return handle;
}

BOOL WINAPI WatchedCloseHandle(HANDLE handle) {
    const BOOL closed = realCloseHandle(handle);
    // A handle that was never recorded passes through here too; erasing it changes nothing.
    if (closed) openHandles.erase(handle);
    return closed;
}

BOOL WINAPI FailingWriteOutput(HANDLE console, const CHAR_INFO* cells, COORD size, COORD origin,
                               PSMALL_RECT area) {
    // Tested before failWrites, so an empty write wins when both are set. With Left 0, Right
    // becomes -1: a width of zero, though the call reports success.
    if (emptyWrites != EmptyWrite::No) {
        // As the console answers a target that lies wholly outside its buffer.
        if (emptyWrites == EmptyWrite::ColumnsInverted)
            area->Right = static_cast<SHORT>(area->Left - 1);
        else
            area->Bottom = static_cast<SHORT>(area->Top - 1);
        return TRUE;
    }
    if (!failWrites) return realWriteOutput(console, cells, size, origin, area);
    // Writing needs GENERIC_WRITE, so the console itself refuses this handle. The real open and
    // close keep it out of the counts.
    HANDLE readOnly = realCreateFile(L"CONOUT$", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    const BOOL written = realWriteOutput(readOnly, cells, size, origin, area);
    realCloseHandle(readOnly);
    return written;
}

BOOL WINAPI FailingBufferInfo(HANDLE console, PCONSOLE_SCREEN_BUFFER_INFO info) {
    // Set to 2, the first reading passes, the second fails, and later ones pass again because the
    // count rests at 0.
    if (readingsUntilFailure > 0 && --readingsUntilFailure == 0)
        return realBufferInfo(INVALID_HANDLE_VALUE, info);
    return realBufferInfo(console, info);
}

} // namespace

bool WatchConsoleCalls() {
    // Hooks once; later calls get the same answer.
    static const bool hooked =
        HookImportAs("CreateFileW", &WatchedCreateFile, &realCreateFile) &&
        HookImportAs("CloseHandle", &WatchedCloseHandle, &realCloseHandle) &&
        HookImportAs("WriteConsoleOutputW", &FailingWriteOutput, &realWriteOutput) &&
        HookImportAs("GetConsoleScreenBufferInfo", &FailingBufferInfo, &realBufferInfo);
    return hooked;
}

int OpenConsoleHandles() {
    return static_cast<int>(openHandles.size());
}

int ConsoleHandlesOpened() {
    return handlesOpened;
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
