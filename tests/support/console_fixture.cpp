#include "support/console_fixture.h"

#include "support/import_hook.h"

#include <atomic>
#include <cwchar>

namespace {

using ProcessListFn = DWORD(WINAPI*)(LPDWORD, DWORD);
ProcessListFn realProcessList;
std::atomic<int> processListReads;

DWORD WINAPI CountingProcessList(LPDWORD list, DWORD capacity) {
    ++processListReads;
    return realProcessList(list, capacity);
}

// The import table entries pointed at the counter, on the first call; false when the program has none.
bool ProcessListHooks() {
    static const bool hooked = HookImportAs("GetConsoleProcessList", &CountingProcessList, &realProcessList);
    return hooked;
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

void MakeOwnConsole() {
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
    // The count starts with the console. A program that never reads the process list has nothing to hook.
    ProcessListHooks();
}

void OwnConsole::SetUp() {
    MakeOwnConsole();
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
    EXPECT_TRUE(ProcessListHooks()) << "the program does not import GetConsoleProcessList";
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
