#include "support/console_fixture.h"

#include <atomic>
#include <cstring>
#include <cwchar>

namespace {

using ProcessListFn = DWORD(WINAPI*)(LPDWORD, DWORD);
ProcessListFn realProcessList;
std::atomic<int> processListReads;

DWORD WINAPI CountingProcessList(LPDWORD list, DWORD capacity) {
    ++processListReads;
    return realProcessList(list, capacity);
}

// Points this program's import of GetConsoleProcessList at the counter. Returns the entries patched.
int HookProcessList() {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress) return 0;
    int patched = 0;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
        if (!d->OriginalFirstThunk) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "GetConsoleProcessList") != 0)
                continue;
            DWORD old = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
            realProcessList = reinterpret_cast<ProcessListFn>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(&CountingProcessList);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            ++patched;
        }
    }
    return patched;
}

HANDLE ConsoleOutput() {
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

bool IsHostClassName(const wchar_t* name) {
    return std::wcsncmp(name, L"Afx:00400000:8:", 15) == 0 || std::wcscmp(name, L"XTPMainFrame") == 0 ||
           std::wcsncmp(name, L"Afx:000000014", 13) == 0;
}

BOOL CALLBACK CollectHostClass(HWND window, LPARAM param) {
    wchar_t name[1024] = {};
    RealGetWindowClassW(window, name, 1024);
    if (IsHostClassName(name)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

} // namespace

void OwnConsole::SetUp() {
    // ctest hands over pipes; the standard handles stay on them, so test output still reaches ctest.
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    SetStdHandle(STD_OUTPUT_HANDLE, out);
    SetStdHandle(STD_ERROR_HANDLE, err);
    SetStdHandle(STD_INPUT_HANDLE, in);
    ASSERT_NE(nullptr, GetConsoleWindow()) << "no windowed console: is there an X display?";
    ConsoleProcessListReads();
}

std::wstring ConsoleTitle() {
    HWND console = GetConsoleWindow();
    int length = GetWindowTextLengthW(console);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int got = GetWindowTextW(console, text.data(), length + 1);
    text.resize(got > 0 ? got : 0);
    return text;
}

void SetConsoleTitleText(const std::wstring& text) {
    SetWindowTextW(GetConsoleWindow(), text.c_str());
}

wchar_t CharacterAtCursor() {
    HANDLE out = ConsoleOutput();
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(out, &info);
    wchar_t c = 0;
    DWORD read = 0;
    ReadConsoleOutputCharacterW(out, &c, 1, info.dwCursorPosition, &read);
    CloseHandle(out);
    return c;
}

void PutCharacterAtCursor(wchar_t c) {
    HANDLE out = ConsoleOutput();
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(out, &info);
    DWORD written = 0;
    WriteConsoleOutputCharacterW(out, &c, 1, info.dwCursorPosition, &written);
    CloseHandle(out);
}

int ConsoleProcessListReads() {
    static const int hooked = HookProcessList();
    EXPECT_GT(hooked, 0) << "the program does not import GetConsoleProcessList";
    return processListReads;
}

std::vector<HWND> HostClassWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectHostClass, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void PumpMessagesFor(DWORD ms) {
    DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    } while (GetTickCount() - start < ms);
}
