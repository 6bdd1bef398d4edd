// Finding, among the desktop's windows, the host frame's child window that shows this console.
#pragma once

#include <windows.h>

bool IsHostFrameClass(HWND window);
// The top-level host frame whose process is attached to this console, or null.
HWND FindHostFrame();
// The frame's descendant that shows this console (found by a title tag), or null.
HWND FindConsoleView(HWND frame);
// The first descendant whose class name begins with "AfxFrameOrView", or null.
HWND FindFrameOrViewChild(HWND window);
