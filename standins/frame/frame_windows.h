// The frame stand-in's windows, shared by vframe.exe (a frame in a process of its own) and the host shell
// (a frame on a thread of the shell, whose drawings Wine does put on the screen).
//
// Window tree: frame (the class in the options) > pane "VantleConsolePane" (its text follows the console's
// title) > view "AfxFrameOrView140su" (vertical and horizontal scroll bars, console-like text) filling
// the pane. Other threads and programs ask it for its paint counts with the messages in frame_control.h.
#pragma once

#include <windows.h>

#include <string>

struct FrameOptions {
    DWORD consoleProcess = 0; // vframe only: the process whose console to attach to
    std::wstring frameClass = L"Afx:00400000:8:10003:0:1";
    std::wstring logPath;
    bool still = false;
    bool hideView = false;
    bool behind = false;
    int count = 1;
    DWORD stallOnTagMs = 0;
    bool dpiAware = false; // vframe only: the process is made system DPI aware before its windows
};

// Reads vframe's options (--console PID, --class NAME, --log FILE, --still, --hide-view, --behind,
// --count N, --stall-on-tag MS, --dpi-aware); false on anything else.
bool ReadFrameOptions(int argc, const wchar_t* const* argv, FrameOptions& options);

// Creates the frames on the calling thread; the pane follows the title of `console` (may be null).
// 0 made; 4 a window class could not be registered; 5 a window could not be made.
int CreateFrameWindows(const FrameOptions& options, HWND console);
// Runs the calling thread's messages and follows the console's title until the frame is closed, or until
// `owner` (optional) is signalled.
void RunFrameWindows(HANDLE owner);
// Destroys what is left of the frames and gives their window classes back, so that they can be made anew.
void DestroyFrameWindows();
// The frame with the pane and the view, or null.
HWND FrameWindow();
