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

long long Stopwatch::StepMs() {
    // The smallest of a few steps seen in a row; a step can only look longer when this thread was held up.
    ULONGLONG seen = GetTickCount64(), step = ~0ull;
    for (int steps = 0; steps < 3;) {
        const ULONGLONG now = GetTickCount64();
        if (now == seen) continue;
        step = now - seen < step ? now - seen : step;
        seen = now;
        ++steps;
    }
    return static_cast<long long>(step);
}
