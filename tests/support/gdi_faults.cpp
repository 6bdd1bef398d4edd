/*
 * Puts a replacement in front of three drawing calls; each one fails when its own fault is armed
 * and otherwise forwards to the saved pointer.
 */
#include "support/gdi_faults.h"

#include "support/import_hook.h"

#include <windows.h>

namespace {

decltype(&GetDC) realGetDc = nullptr;
decltype(&CreateHatchBrush) realCreateHatchBrush = nullptr;
decltype(&Rectangle) realRectangle = nullptr;

// Holds a single fault, so arming another replaces the first.
GdiFault armed = GdiFault::None;

HDC WINAPI FailingGetDc(HWND window) {
    return armed == GdiFault::NoDeviceContext ? nullptr : realGetDc(window);
}

HBRUSH WINAPI FailingCreateHatchBrush(int style, COLORREF colour) {
    return armed == GdiFault::NoHatchBrush ? nullptr : realCreateHatchBrush(style, colour);
}

BOOL WINAPI FailingRectangle(HDC dc, int left, int top, int right, int bottom) {
    return armed == GdiFault::NoRectangle ? FALSE : realRectangle(dc, left, top, right, bottom);
}

} // namespace

bool WatchGdiFaults() {
    // Runs on the first call only, and && stops at the first hook that fails; a false result is
    // kept as well.
    static const bool hooked =
        HookImportAs("GetDC", &FailingGetDc, &realGetDc) &&
        HookImportAs("CreateHatchBrush", &FailingCreateHatchBrush, &realCreateHatchBrush) &&
        HookImportAs("Rectangle", &FailingRectangle, &realRectangle);
    return hooked;
}

void FailGdi(GdiFault fault) {
    armed = fault;
}
