#include "support/call_ledgers.h"

#include "support/call_trace.h"
#include "support/import_hook.h"

#include <sstream>
#include <utility>

void Ledger::Made(const void* thing) {
    ++made;
    // Counts per handle value, since the same value can be handed out again while an earlier one
    // is still open.
    ++open[thing];
}

void Ledger::Released(const void* thing, bool succeeded) {
    // A failed call leaves the thing open, and is sorted out before the lookup: failing to release
    // an unknown thing counts as failed, not as stray.
    if (!succeeded) {
        ++failedReleases;
        return;
    }
    auto it = open.find(thing);
    if (it == open.end()) {
        ++strayReleases;
        return;
    }
    // The entry goes at zero because Holds asks only whether the key exists. Made twice and
    // released once, a thing goes 1, 2, 1 and is still held; the second release erases it.
    if (--it->second == 0) open.erase(it);
    ++released;
}

int Ledger::Open() const {
    int count = 0;
    for (const auto& entry : open)
        count += entry.second;
    return count;
}

std::string Ledger::Describe() const {
    std::ostringstream text;
    text << what << ": " << made << " made, " << released << " released";
    if (failedReleases) text << ", " << failedReleases << " release calls failed";
    if (strayReleases) text << ", " << strayReleases << " releases of what was not made";
    return text.str();
}

namespace {

CallLedgers ledgers;

// The device context last handed out, as it was then.
struct DcAtGet {
    // Null until a GetDC succeeds and again after a reset; CheckDcBeforeDeleting then checks
    // nothing.
    HDC dc = nullptr;
    HGDIOBJ pen = nullptr, brush = nullptr;
    int bkMode = 0;
    COLORREF bkColour = 0;
} lastDc;

decltype(&CreateFileW) realCreateFile;
decltype(&CloseHandle) realCloseHandle;
decltype(&GetDC) realGetDc;
decltype(&ReleaseDC) realReleaseDc;
decltype(&CreatePen) realCreatePen;
decltype(&CreateHatchBrush) realCreateHatchBrush;
decltype(&DeleteObject) realDeleteObject;
decltype(&Rectangle) realRectangle;
decltype(&RegOpenKeyExW) realRegOpenKey;
decltype(&RegCreateKeyExW) realRegCreateKey;
decltype(&RegCloseKey) realRegCloseKey;
decltype(&HeapAlloc) realHeapAlloc;
decltype(&HeapFree) realHeapFree;

bool IsConsoleDevice(LPCWSTR name) {
    // Case does not matter, so conout$ counts too; a null name or an ordinary file does not.
    return name && (lstrcmpiW(name, L"CONOUT$") == 0 || lstrcmpiW(name, L"CONIN$") == 0);
}

HANDLE WINAPI CountingCreateFile(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE model) {
    HANDLE handle = realCreateFile(name, access, share, security, disposition, flags, model);
    if (handle != INVALID_HANDLE_VALUE && IsConsoleDevice(name)) ledgers.consoleHandles.Made(handle);
    return handle;
}

BOOL WINAPI CountingCloseHandle(HANDLE handle) {
    const BOOL closed = realCloseHandle(handle);
    // Handles of other kinds come through here too, but only console handles were entered, so
    // closing a file adds to strayReleases.
    ledgers.consoleHandles.Released(handle, closed != FALSE);
    return closed;
}

HDC WINAPI CountingGetDc(HWND window) {
    HDC dc = realGetDc(window);
    if (dc) {
        ledgers.deviceContexts.Made(dc);
        // Taken before the caller gets the context, and so before it can select or change anything
        // there.
        lastDc = {dc, GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH), GetBkMode(dc),
                  GetBkColor(dc)};
        CallTrace::Note(L"hatch");
    }
    return dc;
}

int WINAPI CountingReleaseDc(HWND window, HDC dc) {
    const int result = realReleaseDc(window, dc);
    ledgers.deviceContexts.Released(dc, result == 1);
    return result;
}

HPEN WINAPI CountingCreatePen(int style, int width, COLORREF colour) {
    HPEN pen = realCreatePen(style, width, colour);
    if (pen) ledgers.pens.Made(pen);
    return pen;
}

HBRUSH WINAPI CountingCreateHatchBrush(int hatch, COLORREF colour) {
    HBRUSH brush = realCreateHatchBrush(hatch, colour);
    if (brush) ledgers.brushes.Made(brush);
    return brush;
}

BOOL WINAPI NotedRectangle(HDC dc, int left, int top, int right, int bottom) {
    ledgers.lastRectangle = {left, top, right, bottom};
    GetClipBox(dc, &ledgers.lastDrawable);
    const BOOL drawn = realRectangle(dc, left, top, right, bottom);
    ledgers.lastRectangleDoneAt = GetTickCount64();
    return drawn;
}

void CheckDcBeforeDeleting(HGDIOBJ object) {
    HDC dc = lastDc.dc;
    if (!dc) return;
    ++ledgers.deletionsChecked;
    // A pen made after GetDC and still selected raises both counts: it is the current object, so
    // the current pen also differs from lastDc.pen.
    if (GetCurrentObject(dc, OBJ_PEN) == object || GetCurrentObject(dc, OBJ_BRUSH) == object)
        ++ledgers.deletedWhileSelected;
    if (GetCurrentObject(dc, OBJ_PEN) != lastDc.pen || GetCurrentObject(dc, OBJ_BRUSH) != lastDc.brush ||
        GetBkMode(dc) != lastDc.bkMode || GetBkColor(dc) != lastDc.bkColour)
        ++ledgers.deletedBeforeRestore;
}

BOOL WINAPI CountingDeleteObject(HGDIOBJ object) {
    // Pens and brushes share DeleteObject, so the ledger holding the handle tells the kind. This
    // comes before the deletion because the check needs the object still alive. Released is
    // reached only for held handles; anything else goes to strayDeletes.
    Ledger* kind = ledgers.pens.Holds(object)      ? &ledgers.pens
                   : ledgers.brushes.Holds(object) ? &ledgers.brushes
                                                   : nullptr;
    if (kind) CheckDcBeforeDeleting(object);
    const BOOL deleted = realDeleteObject(object);
    if (kind)
        kind->Released(object, deleted != FALSE);
    else
        ++ledgers.strayDeletes;
    return deleted;
}

LSTATUS WINAPI CountingRegOpenKey(HKEY root, LPCWSTR path, DWORD options, REGSAM access, PHKEY key) {
    ledgers.registryOpenOptions |= options;
    const LSTATUS status = realRegOpenKey(root, path, options, access, key);
    if (status == ERROR_SUCCESS) ledgers.registryKeys.Made(*key);
    return status;
}

LSTATUS WINAPI CountingRegCreateKey(HKEY root, LPCWSTR path, DWORD reserved, LPWSTR type, DWORD options,
                                    REGSAM access, const LPSECURITY_ATTRIBUTES security, PHKEY key,
                                    LPDWORD disposition) {
    ledgers.registryReserved |= reserved;
    const LSTATUS status =
        realRegCreateKey(root, path, reserved, type, options, access, security, key, disposition);
    if (status == ERROR_SUCCESS) ledgers.registryKeys.Made(*key);
    return status;
}

LSTATUS WINAPI CountingRegCloseKey(HKEY key) {
    const LSTATUS status = realRegCloseKey(key);
    ledgers.registryKeys.Released(key, status == ERROR_SUCCESS);
    return status;
}

LPVOID WINAPI CountingHeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
    ledgers.heapFlags |= flags;
    LPVOID block = realHeapAlloc(heap, flags, bytes);
    if (block) ledgers.heapBlocks.Made(block);
    return block;
}

BOOL WINAPI CountingHeapFree(HANDLE heap, DWORD flags, LPVOID block) {
    ledgers.heapFlags |= flags;
    const BOOL freed = realHeapFree(heap, flags, block);
    ledgers.heapBlocks.Released(block, freed != FALSE);
    return freed;
}

} // namespace

CallLedgers& Ledgers() {
    return ledgers;
}

void ResetLedgers() {
    // Assigned in place, so references from Ledgers() stay valid. A thing made before the reset
    // and released after it counts as stray.
    ledgers = CallLedgers{};
    lastDc = {};
}

namespace {

// Each kind is hooked in the first module asked for; asking again (a fixture's SetUp runs for every test) is
// answered without hooking twice, which would count every call twice.
template <typename Hook> bool Once(HMODULE module, HMODULE& watched, bool& hooked, Hook hook) {
    if (watched) return hooked && watched == module;
    // Claimed before hooking, so a failed first try is remembered: the same module gets false
    // again without another attempt.
    watched = module;
    hooked = hook();
    return hooked;
}

HMODULE consoleModule, gdiModule, registryModule, heapModule;
bool consoleHooked, gdiHooked, registryHooked, heapHooked;

} // namespace

bool CountConsoleHandles(HMODULE module) {
    // The chain stops at the first import that cannot be hooked, so false can still mean that some
    // of the calls are counted.
    return Once(module, consoleModule, consoleHooked, [module] {
        return HookModuleImportAs(module, "CreateFileW", &CountingCreateFile, &realCreateFile) &&
               HookModuleImportAs(module, "CloseHandle", &CountingCloseHandle, &realCloseHandle);
    });
}

bool CountGdiObjects(HMODULE module) {
    return Once(module, gdiModule, gdiHooked, [module] {
        return HookModuleImportAs(module, "GetDC", &CountingGetDc, &realGetDc) &&
               HookModuleImportAs(module, "ReleaseDC", &CountingReleaseDc, &realReleaseDc) &&
               HookModuleImportAs(module, "CreatePen", &CountingCreatePen, &realCreatePen) &&
               HookModuleImportAs(module, "CreateHatchBrush", &CountingCreateHatchBrush,
                                  &realCreateHatchBrush) &&
               HookModuleImportAs(module, "DeleteObject", &CountingDeleteObject, &realDeleteObject) &&
               HookModuleImportAs(module, "Rectangle", &NotedRectangle, &realRectangle);
    });
}

bool CountRegistryKeys(HMODULE module) {
    return Once(module, registryModule, registryHooked, [module] {
        return HookModuleImportAs(module, "RegOpenKeyExW", &CountingRegOpenKey, &realRegOpenKey) &&
               HookModuleImportAs(module, "RegCreateKeyExW", &CountingRegCreateKey, &realRegCreateKey) &&
               HookModuleImportAs(module, "RegCloseKey", &CountingRegCloseKey, &realRegCloseKey);
    });
}

bool CountHeapBlocks(HMODULE module) {
    return Once(module, heapModule, heapHooked, [module] {
        return HookModuleImportAs(module, "HeapAlloc", &CountingHeapAlloc, &realHeapAlloc) &&
               HookModuleImportAs(module, "HeapFree", &CountingHeapFree, &realHeapFree);
    });
}
