// What a module makes and must give back, counted at its import table entries on their way to Windows (the
// calls still reach it): console handles, device contexts, pens and brushes, registry keys, heap blocks. A
// test points the imports of the module it watches (this program, or Vantle.dll loaded by it) at the
// counters, then reads the ledgers. Watching device contexts also checks, at each deletion of a pen or brush
// made here, that the device context it was drawn with is back as it was handed out: Windows refuses to
// delete a pen or brush still selected into a DC (Wine does not).
#pragma once

#include <windows.h>

#include <map>
#include <string>

// One kind of thing made and given back. A release call that fails, or that releases what was not made here,
// does not count as given back.
struct Ledger {
    explicit Ledger(const char* name) : what(name) {}

    const char* what;
    int made = 0;
    int released = 0;
    int failedReleases = 0;
    int strayReleases = 0;
    std::map<const void*, int> open;

    void Made(const void* thing);
    bool Holds(const void* thing) const { return open.count(thing) != 0; }
    void Released(const void* thing, bool succeeded);
    // Made and not given back.
    int Open() const;
    // "console handles (...): 12 made, 12 released", with any failed or stray releases.
    std::string Describe() const;
};

struct CallLedgers {
    Ledger consoleHandles{"console handles (CreateFileW of CONOUT$ or CONIN$/CloseHandle)"};
    Ledger deviceContexts{"device contexts (GetDC/ReleaseDC)"};
    Ledger pens{"pens (CreatePen/DeleteObject)"};
    Ledger brushes{"brushes (CreateHatchBrush/DeleteObject)"};
    Ledger registryKeys{"registry keys (RegOpenKeyExW, RegCreateKeyExW/RegCloseKey)"};
    Ledger heapBlocks{"heap blocks (HeapAlloc/HeapFree)"};
    int strayDeletes = 0; // DeleteObject of something that is neither a pen nor a brush made here
    DWORD heapFlags = 0;  // every flag given to HeapAlloc or HeapFree, together
    // Every option given to RegOpenKeyExW, and every reserved word given to RegCreateKeyExW, together:
    // Windows documents only 0 (or REG_OPTION_OPEN_LINK) for the one and "must be zero" for the other.
    DWORD registryOpenOptions = 0;
    DWORD registryReserved = 0;

    // Of the deletions of pens and brushes made here: how many were checked against the device context last
    // handed out, and how many found the object still selected there, or the context not yet restored (its
    // pen, brush, background mode or colour other than at GetDC).
    int deletionsChecked = 0;
    int deletedWhileSelected = 0;
    int deletedBeforeRestore = 0;

    // The last rectangle drawn (Rectangle's four coordinates, in the device context's own), and what of that
    // device context could be drawn on then (its clip box): where the hatch went in the window's coordinates.
    RECT lastRectangle = {};
    RECT lastDrawable = {};
    ULONGLONG lastRectangleDoneAt = 0; // GetTickCount64 when that Rectangle call returned
};

// The ledgers of this program; Reset starts them afresh (the hooks stay).
CallLedgers& Ledgers();
void ResetLedgers();

// Points the module's imports of the kind's calls at the counters (for GDI objects, Rectangle too). False
// when the module lacks one of them. Each kind is watched in one module per program: the first asked for;
// asking again for it does nothing more, and for another module gives false.
bool CountConsoleHandles(HMODULE module);
bool CountGdiObjects(HMODULE module);
bool CountRegistryKeys(HMODULE module);
bool CountHeapBlocks(HMODULE module);
