// The one way a test brings a window to the front. On a Windows desktop where nobody types, as on a hosted CI
// machine, Windows refuses SetForegroundWindow to a process that did not receive the last input event (the
// foreground lock, documented with SetForegroundWindow); the call returns FALSE and the window only flashes
// in the taskbar. Wine grants every call, so only ForegroundLock (foreground_lock.h) shows the refusal here.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

// How long BringToFront tries before it gives up.
inline constexpr DWORD frontLimitMs = 5000;

// Makes the window the foreground window and waits, within frontLimitMs, until it has stayed in front for a
// moment (activating another thread's or process's window completes when that thread gets to it, and the
// display's own focus events may still move it). On failure the message names the window that holds the
// foreground instead: use with ASSERT_TRUE.
::testing::AssertionResult BringToFront(HWND window);

// "'title' (class NAME, process ID program.exe)", or "no window": for messages.
std::string DescribeWindow(HWND window);
