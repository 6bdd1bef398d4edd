// A real console for tests that need one, and ways to watch what the plugin does to it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Gives the test program a fresh windowed console of its own (under Xvfb), whatever it started with. The
// standard handles stay where they were (ctest's pipes), so the test's own output still reaches ctest. A
// fatal test failure when there is no windowed console.
void MakeOwnConsole();

// MakeOwnConsole once before the first test: ::testing::AddGlobalTestEnvironment(new OwnConsole).
class OwnConsole : public ::testing::Environment {
  public:
    void SetUp() override;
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

// Every top-level window of one of the host frame's class forms, in EnumWindows order.
std::vector<HWND> HostClassWindows();

// Dispatches this thread's messages for about ms milliseconds.
void PumpMessagesFor(DWORD ms);
