// A real console for tests that need one, and ways to watch what the plugin does to it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Gives the test program a fresh windowed console of its own (under Xvfb), whatever it started with. The
// standard handles stay where they were (ctest's pipes), so the test's own output still reaches ctest. A
// fatal test failure when there is no windowed console, or when the console went to another terminal than
// the classic console host (Windows' default terminal setting).
void MakeOwnConsole();

// Leaves the console as FreeConsole does, the standard handles kept where they are.
void FreeOwnConsole();

// MakeOwnConsole once before the first test: ::testing::AddGlobalTestEnvironment(new OwnConsole).
class OwnConsole : public ::testing::Environment {
  public:
    void SetUp() override;
};

// One of this program's console buffers, opened by name as the plugin opens them ("CONOUT$", "CONIN$") but
// past this program's import table, so that the call ledgers do not count it and the console faults do not
// touch it. Closed the same way when it goes.
class ConsoleHandle {
  public:
    enum class Device { Output, Input };
    explicit ConsoleHandle(Device device = Device::Output, DWORD access = GENERIC_READ | GENERIC_WRITE,
                           bool inheritable = false);
    ConsoleHandle(const ConsoleHandle&) = delete;
    ConsoleHandle& operator=(const ConsoleHandle&) = delete;
    ~ConsoleHandle();
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

// The console window's whole text.
std::wstring ConsoleTitle();
void SetConsoleTitleText(const std::wstring& text);

// The character in the console's screen buffer at the cursor, and one to put there.
wchar_t CharacterAtCursor();
void PutCharacterAtCursor(wchar_t c);

// How often this program has asked for the console's process list since the first call of this function.
// The calls are counted on their way through the program's import table and still reach Windows.
int ConsoleProcessListReads();

// The console's window as found right after each SetConsoleWindowInfo call this program made since the last
// ForgetWindowMoves, noted on the calls' way through its import table (they still reach the console): where
// a move really put the window, before anything later (the host placing its cursor, say) drags it along.
// WatchWindowMoves installs the hook once; false when the program does not import the call.
bool WatchWindowMoves();
void ForgetWindowMoves();
std::vector<SMALL_RECT> WindowMoves();

// The texts this program handed to WriteConsoleW since the last ForgetConsoleWrites, one a call, noted on
// the calls' way through its import table (they still reach the console). WatchConsoleWrites installs the
// hook once; false when the program does not import the call.
bool WatchConsoleWrites();
void ForgetConsoleWrites();
std::vector<std::wstring> ConsoleWrites();

// Every top-level window of one of the host frame's class forms, in EnumWindows order.
std::vector<HWND> HostClassWindows();
