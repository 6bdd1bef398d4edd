/*
 * Makes the registry itself return errors, so that callers meet real failures. One object swaps
 * HKEY_CURRENT_USER for a volatile key and puts the scratch root back at its end; the other arms a
 * countdown which the replacement for RegSetValueExW runs down. The countdown and the tally are
 * shared by the whole program, so a second RefusedValueWrite takes over from the first.
 */
#include "support/registry_faults.h"

#include "scratch_registry.h"
#include "support/import_hook.h"

#include <windows.h>

RefusingUserRoot::RefusingUserRoot() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\VantleTestVolatile", 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS &&
        RegOverridePredefKey(HKEY_CURRENT_USER, key) == ERROR_SUCCESS) {
        // Set only when both calls succeeded, so it also tells the destructor whether there is an
        // override to undo.
        volatileKey_ = key;
    } else if (key) {
        RegCloseKey(key);
    }
}

RefusingUserRoot::~RefusingUserRoot() {
    if (!volatileKey_) return;
    // Back to the test run's user key, not to the user's own.
    RestoreScratchUserRoot();
    RegCloseKey(volatileKey_);
    // The path is resolved through HKEY_CURRENT_USER, so the root has to be restored first; under
    // the override it would be looked up inside the volatile key.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VantleTestVolatile");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\VantleTestVolatile");
}

namespace {

decltype(&RegSetValueExW) realSetValue = nullptr;
int writesUntilRefusal = 0; // 0: no write is refused
int refusedWrites = 0;

LSTATUS WINAPI RefusingSetValue(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                DWORD size) {
    // Armed with 2, the first write lowers the count to 1 and passes, the second lowers it to 0
    // and is refused; at 0 all later writes pass.
    if (writesUntilRefusal == 0 || --writesUntilRefusal > 0)
        return realSetValue(key, name, reserved, type, data, size);
    // The same key opened again for reading only: the registry itself refuses the write.
    HKEY readOnly = nullptr;
    LSTATUS status = RegOpenKeyExW(key, nullptr, 0, KEY_READ, &readOnly);
    if (status != ERROR_SUCCESS) return status;
    status = realSetValue(readOnly, name, reserved, type, data, size);
    RegCloseKey(readOnly);
    if (status != ERROR_SUCCESS) ++refusedWrites;
    return status;
}

bool WatchValueWrites() {
    // Hooked once per program: a second hooking would store the replacement as the original, and
    // it would call itself without end.
    static const bool hooked = HookImportAs("RegSetValueExW", &RefusingSetValue, &realSetValue);
    return hooked;
}

} // namespace

RefusedValueWrite::RefusedValueWrite(int n) {
    refusedWrites = 0;
    writesUntilRefusal = WatchValueWrites() ? n : 0;
}

RefusedValueWrite::~RefusedValueWrite() {
    writesUntilRefusal = 0;
}

bool RefusedValueWrite::active() const {
    return WatchValueWrites();
}

int RefusedValueWrite::refused() const {
    return refusedWrites;
}
