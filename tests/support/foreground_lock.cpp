/*
 * Routes two imported functions through wrappers that share file-level state: one notes input that
 * was sent, the other spends that note to choose between passing the call on and returning FALSE.
 * The wrappers stay installed after a lock ends and then just pass calls through. Because the
 * state is shared, locks must not overlap.
 */
#include "support/foreground_lock.h"

#include "support/import_hook.h"

#include <windows.h>

#include <atomic>

namespace {

decltype(&SetForegroundWindow) realSetForeground;
decltype(&SendInput) realSendInput;
std::atomic<bool> locked{false};
ForegroundLock::Grants grants = ForegroundLock::Grants::AfterOwnInput;
std::atomic<bool> inputSinceLastCall{false};
std::atomic<int> grantedCalls{0};
std::atomic<int> refusedCalls{0};

BOOL WINAPI LockedSetForeground(HWND window) {
    if (!locked) return realSetForeground(window);
    // Reading and clearing in one step makes each input pay for one call at most, and even a call
    // refused under Never uses it up.
    const bool hadInput = inputSinceLastCall.exchange(false);
    if (grants == ForegroundLock::Grants::Never || !hadInput) {
        ++refusedCalls;
        return FALSE;
    }
    ++grantedCalls;
    return realSetForeground(window);
}

UINT WINAPI WatchedSendInput(UINT count, LPINPUT inputs, int size) {
    const UINT sent = realSendInput(count, inputs, size);
    if (sent > 0) inputSinceLastCall = true;
    return sent;
}

bool Hooked() {
    static const bool hooked =
        HookImportAs("SetForegroundWindow", &LockedSetForeground, &realSetForeground) &&
        HookImportAs("SendInput", &WatchedSendInput, &realSendInput);
    return hooked;
}

} // namespace

ForegroundLock::ForegroundLock(Grants how) {
    Hooked();
    grants = how;
    inputSinceLastCall = false;
    grantedCalls = 0;
    refusedCalls = 0;
    locked = true;
}

ForegroundLock::~ForegroundLock() {
    locked = false;
}

bool ForegroundLock::active() const {
    return Hooked();
}

int ForegroundLock::granted() const {
    return grantedCalls;
}

int ForegroundLock::refused() const {
    return refusedCalls;
}
