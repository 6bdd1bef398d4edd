#include "support/console_fixture.h"

#include "support/import_hook.h"

#include <atomic>
#include <cwchar>
#include <string>
#include <vector>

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

using WindowInfoFn = BOOL(WINAPI*)(HANDLE, BOOL, const SMALL_RECT*);
WindowInfoFn realWindowInfo;
std::vector<SMALL_RECT> windowMoves;
using WriteConsoleFn = BOOL(WINAPI*)(HANDLE, const VOID*, DWORD, LPDWORD, LPVOID);
WriteConsoleFn realWriteConsole;
std::vector<std::wstring> consoleWrites;

BOOL WINAPI NotingWriteConsole(HANDLE console, const VOID* text, DWORD units, LPDWORD written,
                               LPVOID reserved) {
    consoleWrites.emplace_back(static_cast<const wchar_t*>(text), units);
    return realWriteConsole(console, text, units, written, reserved);
}

// The standard handles AllocConsole made for this program's console (input, output, error).
HANDLE consoleStandardHandles[3];

// kernel32's own exports, which no import hook of this program reaches.
template <typename Fn> Fn Kernel32(const char* name) {
    return reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

bool BeginsWith(const wchar_t* text, const wchar_t* prefix) {
    return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}

// The host frame's class forms, as the host's documentation gives them.
bool IsHostClassName(const wchar_t* name) {
    return BeginsWith(name, L"Afx:00400000:8:") || std::wcscmp(name, L"XTPMainFrame") == 0 ||
           BeginsWith(name, L"Afx:000000014");
}

BOOL CALLBACK CollectHostClass(HWND window, LPARAM param) {
    wchar_t name[1024] = {};
    RealGetWindowClassW(window, name, 1024);
    if (IsHostClassName(name)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

BOOL WINAPI NotingWindowInfo(HANDLE console, BOOL absolute, const SMALL_RECT* window) {
    const BOOL result = realWindowInfo(console, absolute, window);
    // Read past the import table, where fault fixtures may be waiting for the plugin's own readings.
    static const auto read = Kernel32<decltype(&GetConsoleScreenBufferInfo)>("GetConsoleScreenBufferInfo");
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    read(console, &info);
    windowMoves.push_back(info.srWindow);
    return result;
}

} // namespace

void FreeOwnConsole() {
    // Wine's FreeConsole closes whatever the standard handles hold once AllocConsole has made them (measured:
    // ctest's pipes, put back below, and with them every later line of the test's output). It is given the
    // console's own handles to close instead.
    const DWORD kinds[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE kept[3];
    for (int i = 0; i < 3; ++i) {
        kept[i] = GetStdHandle(kinds[i]);
        if (consoleStandardHandles[i]) SetStdHandle(kinds[i], consoleStandardHandles[i]);
        consoleStandardHandles[i] = nullptr;
    }
    FreeConsole();
    for (int i = 0; i < 3; ++i)
        SetStdHandle(kinds[i], kept[i]);
}

void MakeOwnConsole() {
    // ctest hands over pipes; the standard handles stay on them, so test output still reaches ctest.
    FreeOwnConsole();
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    ASSERT_TRUE(AllocConsole());
    consoleStandardHandles[0] = GetStdHandle(STD_INPUT_HANDLE);
    consoleStandardHandles[1] = GetStdHandle(STD_OUTPUT_HANDLE);
    consoleStandardHandles[2] = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, out);
    SetStdHandle(STD_ERROR_HANDLE, err);
    SetStdHandle(STD_INPUT_HANDLE, in);
    HWND window = GetConsoleWindow();
    ASSERT_NE(nullptr, window) << "no windowed console: is there an X display?";
    // Windows 11 and Server 2025 may hand a new console to another terminal (the default terminal, set in
    // HKEY_CURRENT_USER\Console\%%Startup), which shows no console window of its own: the tests need the
    // classic console host's window, as the host frame does.
    wchar_t windowClass[64] = {};
    RealGetWindowClassW(window, windowClass, 64);
    ASSERT_STRNE(L"PseudoConsoleWindow", windowClass)
        << "the console went to another terminal: the tests need the classic console host (the kit's "
           "run-tests.cmd selects it for its run; see the README)";
    // The count starts with the console. A program that never reads the process list has nothing to hook.
    ProcessListHooks();
}

void OwnConsole::SetUp() {
    MakeOwnConsole();
}

ConsoleHandle::ConsoleHandle(Device device, DWORD access, bool inheritable) {
    static const auto create = Kernel32<decltype(&CreateFileW)>("CreateFileW");
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    handle_ =
        create(device == Device::Output ? L"CONOUT$" : L"CONIN$", access, FILE_SHARE_READ | FILE_SHARE_WRITE,
               inheritable ? &inherit : nullptr, OPEN_EXISTING, 0, nullptr);
}

ConsoleHandle::~ConsoleHandle() {
    static const auto close = Kernel32<decltype(&CloseHandle)>("CloseHandle");
    if (valid()) close(handle_);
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
    ConsoleHandle out;
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(out.get(), &info);
    wchar_t c = 0;
    DWORD read = 0;
    ReadConsoleOutputCharacterW(out.get(), &c, 1, info.dwCursorPosition, &read);
    return c;
}

void PutCharacterAtCursor(wchar_t c) {
    ConsoleHandle out;
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(out.get(), &info);
    DWORD written = 0;
    WriteConsoleOutputCharacterW(out.get(), &c, 1, info.dwCursorPosition, &written);
}

int ConsoleProcessListReads() {
    EXPECT_TRUE(ProcessListHooks()) << "the program does not import GetConsoleProcessList";
    return processListReads;
}

bool WatchWindowMoves() {
    static const bool hooked = HookImportAs("SetConsoleWindowInfo", &NotingWindowInfo, &realWindowInfo);
    return hooked;
}

void ForgetWindowMoves() {
    windowMoves.clear();
}

std::vector<SMALL_RECT> WindowMoves() {
    return windowMoves;
}

bool WatchConsoleWrites() {
    static const bool hooked = HookImportAs("WriteConsoleW", &NotingWriteConsole, &realWriteConsole);
    return hooked;
}

void ForgetConsoleWrites() {
    consoleWrites.clear();
}

std::vector<std::wstring> ConsoleWrites() {
    return consoleWrites;
}

std::vector<HWND> HostClassWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectHostClass, reinterpret_cast<LPARAM>(&windows));
    return windows;
}
