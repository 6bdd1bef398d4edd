/*
 * Records the waits and events of one thread and decides how its clock moves. Constructing a
 * CallTrace hooks the imports, clears the shared state and names the thread; the hooks and Note
 * then act only on that thread. The recordings outlive the object, until the next one clears them.
 */
#include "support/call_trace.h"

#include "support/import_hook.h"
#include "support/wait.h"

#include <atomic>
#include <cwchar>

namespace {

decltype(&Sleep) realSleep;
decltype(&GetTickCount64) realTicks;
std::atomic<DWORD> tracedThread{0};
TraceClock clockKind = TraceClock::Real;
ULONGLONG tickedNow; // the traced thread's clock under WindowsTicks
std::vector<DWORD> waits;
std::wstring events;

bool Traced() {
    return tracedThread != 0 && GetCurrentThreadId() == tracedThread;
}

void WINAPI TracedSleep(DWORD ms) {
    if (!Traced()) return realSleep(ms);
    waits.push_back(ms);
    events += L"sleep " + std::to_wstring(ms) + L"|";
    switch (clockKind) {
    case TraceClock::Real:
        return realSleep(ms);
    case TraceClock::WindowsTicks: {
        // Rounded up to whole ticks: at 16 ms a wait of 37 becomes (37 + 15) / 16 * 16 = 48, while
        // 16 and 0 stay as they are.
        const DWORD ticked = (ms + windowsTickMs - 1) / windowsTickMs * windowsTickMs;
        tickedNow += ticked;
        return realSleep(ticked);
    }
    case TraceClock::Stopped:
        return realSleep(1);
    }
}

ULONGLONG WINAPI TracedTicks() {
    if (Traced() && clockKind == TraceClock::Stopped) return 1000000;
    if (Traced() && clockKind == TraceClock::WindowsTicks) return tickedNow;
    return realTicks();
}

bool SleepHooked() {
    static const bool hooked = HookImportAs("Sleep", &TracedSleep, &realSleep);
    return hooked;
}

bool TicksHooked() {
    static const bool hooked = HookImportAs("GetTickCount64", &TracedTicks, &realTicks);
    return hooked;
}

} // namespace

CallTrace::CallTrace(TraceClock clock) {
    SleepHooked();
    TicksHooked();
    clockKind = clock;
    tickedNow = 1000000;
    waits.clear();
    events.clear();
    // Set last: until then Traced() is false, so tracing starts with the clock and lists already
    // reset.
    tracedThread = GetCurrentThreadId();
}

CallTrace::~CallTrace() {
    tracedThread = 0;
}

bool CallTrace::active() const {
    return SleepHooked() && (clockKind == TraceClock::Real || TicksHooked());
}

const std::vector<DWORD>& CallTrace::Waits() {
    return waits;
}

const std::wstring& CallTrace::Events() {
    return events;
}

void CallTrace::Note(const wchar_t* event) {
    if (Traced()) events += std::wstring(event) + L"|";
}
