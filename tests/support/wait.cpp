#include "support/wait.h"

namespace {

// Long enough not to crowd the machine, short enough for the timings the tests measure.
constexpr DWORD pollMs = 5;

void Dispatch() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace

::testing::AssertionResult WaitUntil(const std::string& what, DWORD limitMs,
                                     const std::function<bool()>& done, WhileWaiting meanwhile) {
    const ULONGLONG deadline = GetTickCount64() + limitMs;
    for (;;) {
        if (meanwhile == WhileWaiting::PumpsMessages) Dispatch();
        if (done()) return ::testing::AssertionSuccess();
        if (GetTickCount64() >= deadline)
            return ::testing::AssertionFailure()
                   << "waited " << limitMs << " ms for " << what << "; it did not come";
        Sleep(pollMs);
    }
}

void PumpMessagesFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    do {
        Dispatch();
        Sleep(1);
    } while (GetTickCount64() < end);
}
