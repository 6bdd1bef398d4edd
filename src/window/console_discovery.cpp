// The host frame lives in another process; the only tie between it and this console is that the frame's
// process is attached to the console and that one of its descendants echoes the console's title.
#include "window/console_discovery.h"

#include "platform/heap_block.h"

#include <cstdlib>
#include <cwchar>

namespace {

constexpr int textUnits = 1024; // class names and window texts: 1023 units and the terminator
constexpr int frameSlots = 10;
constexpr DWORD firstProcessListSize = 64;
constexpr int tagAttempts = 200;
constexpr DWORD tagSettleMs = 30;
constexpr DWORD tagRetryMs = 10;
// The search's bound from the moment the tag is set. On Windows a sleep lasts at least a clock tick
// (15.6 ms unless someone raised the timer resolution), so the 200 waits alone would take about 3.1 s.
constexpr ULONGLONG tagSearchMs = 2000;

bool BeginsWith(const wchar_t* text, const wchar_t* prefix) {
    return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}

struct FrameSlot {
    HWND window;
    DWORD processId;
};

BOOL CALLBACK CollectFrame(HWND window, LPARAM param) {
    if (!IsHostFrameClass(window)) return TRUE;
    auto* slots = reinterpret_cast<FrameSlot*>(param);
    for (int i = 0; i < frameSlots; ++i) {
        if (!slots[i].window) {
            slots[i].window = window;
            break;
        }
    }
    return TRUE; // a full list ignores further frames, but the enumeration runs to its end
}

// Blanks the cell under the cursor and leaves the cursor where it was. Written straight to the
// console device so that redirected output cannot swallow it.
void TouchConsole() {
    static const wchar_t sequence[] = L"A\bB\bC\bD\b \b";
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return;
    for (int i = 0; i < 256; ++i) {
        DWORD written = 0;
        WriteConsoleW(console, sequence, 10, &written, nullptr);
    }
    CloseHandle(console);
}

// The console's attached processes into list, the list grown until the count fits. The count, or 0 when
// there is none or no memory for it.
DWORD ReadConsoleProcesses(HeapBlock<DWORD>& list) {
    DWORD capacity = firstProcessListSize;
    while (list.reset(capacity)) {
        const DWORD count = GetConsoleProcessList(list.get(), capacity);
        if (count <= capacity) return count;
        capacity = count;
    }
    return 0;
}

struct TextSearch {
    const wchar_t* text;
    HWND found;
};

BOOL CALLBACK MatchText(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TextSearch*>(param);
    wchar_t text[textUnits] = {};
    GetWindowTextW(window, text, textUnits);
    if (std::wcscmp(text, search->text) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK MatchFrameOrView(HWND window, LPARAM param) {
    wchar_t name[textUnits] = {};
    RealGetWindowClassW(window, name, textUnits);
    if (!BeginsWith(name, L"AfxFrameOrView")) return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

// The console window's whole text, however long, into saved; false when there is no memory for it.
bool SaveWindowText(HWND window, HeapBlock<wchar_t>& saved) {
    int length = window ? GetWindowTextLengthW(window) : 0;
    if (length < 0) length = 0;
    if (!saved.reset(static_cast<SIZE_T>(length) + 1)) return false;
    saved[0] = 0;
    if (window) GetWindowTextW(window, saved.get(), length + 1);
    return true;
}

} // namespace

bool IsHostFrameClass(HWND window) {
    if (!window) return false;
    wchar_t name[textUnits] = {};
    if (RealGetWindowClassW(window, name, textUnits) == 0) return false;
    return BeginsWith(name, L"Afx:00400000:8:") || std::wcscmp(name, L"XTPMainFrame") == 0 ||
           BeginsWith(name, L"Afx:000000014");
}

HWND FindHostFrame() {
    FrameSlot slots[frameSlots] = {};
    EnumWindows(CollectFrame, reinterpret_cast<LPARAM>(slots));
    if (!slots[0].window) return nullptr;
    for (FrameSlot& slot : slots) {
        if (slot.window) GetWindowThreadProcessId(slot.window, &slot.processId);
    }

    TouchConsole();

    HeapBlock<DWORD> processes;
    const DWORD count = ReadConsoleProcesses(processes);
    for (DWORD i = 0; i < count; ++i) {
        if (processes[i] == 0) continue;
        for (const FrameSlot& slot : slots) {
            if (slot.window && slot.processId == processes[i]) return slot.window;
        }
    }
    return nullptr;
}

HWND FindConsoleView(HWND frame) {
    if (!IsHostFrameClass(frame)) return nullptr;
    HWND console = GetConsoleWindow();
    // The user's title is put back whole, so it is saved at its full length rather than in a fixed buffer.
    HeapBlock<wchar_t> savedTitle;
    if (!SaveWindowText(console, savedTitle)) return nullptr;

    wchar_t tag[textUnits] = {};
    int number = std::rand() & 0x7FFF;
    wsprintfW(tag, L"\u2039%08X-%04X\u203A", static_cast<unsigned>(GetCurrentProcessId()),
              static_cast<unsigned>(number));

    Sleep(tagSettleMs);
    SetWindowTextW(console, tag);
    const ULONGLONG tagSet = GetTickCount64();
    TextSearch search{tag, nullptr};
    for (int attempt = 0; attempt < tagAttempts; ++attempt) {
        EnumChildWindows(frame, MatchText, reinterpret_cast<LPARAM>(&search));
        if (search.found || GetTickCount64() - tagSet >= tagSearchMs) break;
        Sleep(tagRetryMs);
    }
    SetWindowTextW(console, savedTitle.get());
    return search.found;
}

HWND FindFrameOrViewChild(HWND window) {
    HWND view = nullptr;
    EnumChildWindows(window, MatchFrameOrView, reinterpret_cast<LPARAM>(&view));
    return view;
}
