#include "support/classification_faults.h"

#include "support/import_hook.h"

#include <windows.h>

namespace {

decltype(&GetStringTypeW) realGetStringTypeW;
bool hooked;
bool refusing;
int refusedCalls;

BOOL WINAPI MaybeRefused(DWORD infoType, LPCWCH text, int count, LPWORD types) {
    if (!refusing) return realGetStringTypeW(infoType, text, count, types);
    ++refusedCalls;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

} // namespace

RefusedClassification::RefusedClassification() {
    // Hooked once: a second hook would take the replacement for the original.
    if (!hooked) hooked = HookImportAs("GetStringTypeW", &MaybeRefused, &realGetStringTypeW);
    refusing = hooked;
    refusedCalls = 0;
}

RefusedClassification::~RefusedClassification() {
    refusing = false;
}

bool RefusedClassification::active() const {
    return refusing;
}

int RefusedClassification::refused() const {
    return refusedCalls;
}
