// The frame stand-in (vframe.exe, beside the running program) started as a process of its own, and its frame
// found among the desktop's windows: for the host shell's "frame" command, the test fixture and the
// benchmarks.
#pragma once

#include <windows.h>

#include <string>

// Starts vframe.exe with the options (a command line after the program's name). The process handle, to be
// closed by the caller, with its id in *processId; null when it could not be started.
HANDLE StartFrameProcess(const std::wstring& options, DWORD* processId);

// The top-level window of that process that holds the console pane; null while there is none.
HWND FrameWindowOf(DWORD processId);
