/*
 * Puts one replacement behind the program's import of GetStringTypeW when a fixture first needs it
 * and leaves it there; the fixtures just switch flags that it reads. A call is noted first and
 * then refused or passed on, so a watching and a refusing fixture can live together. The flags do
 * not nest: of two fixtures of one kind, the first to go ends the effect for both.
 */
#include "support/classification_faults.h"

#include "support/import_hook.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

decltype(&GetStringTypeW) realGetStringTypeW;
bool hooked;
bool refusing;
int refusedCalls;
bool watching;
std::wstring watchedCalls;

BOOL WINAPI Classified(DWORD infoType, LPCWCH text, int count, LPWORD types) {
    if (watching) {
        wchar_t line[64];
        std::swprintf(line, 64, L"%lu,%d:", static_cast<unsigned long>(infoType), count);
        watchedCalls += line;
        // A count the caller's text does not hold is read as it stands: the unit past the text shows.
        for (int i = 0; text && i < count && i < 8; ++i) {
            // At most eight units are noted, four digits each: type 1 and count 3 over L"ab" give
            // "1,3:0061 0062 0000".
            std::swprintf(line, 64, L"%s%04X", i ? L" " : L"", static_cast<unsigned>(text[i]));
            watchedCalls += line;
        }
        watchedCalls += L'\n';
    }
    if (!refusing) return realGetStringTypeW(infoType, text, count, types);
    ++refusedCalls;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Hooked once: a second hook would take the replacement for the original.
bool Hooked() {
    if (!hooked) hooked = HookImportAs("GetStringTypeW", &Classified, &realGetStringTypeW);
    return hooked;
}

} // namespace

RefusedClassification::RefusedClassification() {
    refusing = Hooked();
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

WatchedClassification::WatchedClassification() {
    watching = Hooked();
    watchedCalls.clear();
}

WatchedClassification::~WatchedClassification() {
    watching = false;
}

bool WatchedClassification::active() const {
    return watching;
}

std::wstring WatchedClassification::calls() const {
    return watchedCalls;
}
