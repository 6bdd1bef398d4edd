// The calling thread in a window's DPI awareness context while this lives. A window's device context draws in
// the window's own coordinates, but the sizes the system reports of a window (its client rectangle, its
// scroll bars) are scaled to the asking thread's context when the two differ: a DPI-unaware frame's 600 x 400
// view reads as 900 x 600 at 144 DPI to a DPI-aware host, and the other way round a DPI-aware frame's reads
// as 400 x 267 to an unaware one. Read under the window's own context, the sizes are those its device context
// draws in. Per-thread contexts exist from Windows 10 version 1607 on (and in Wine 10); elsewhere this does
// nothing, and there every thread's context is the process's.
#pragma once

#include <windows.h>

class WindowDpiContext {
  public:
    explicit WindowDpiContext(HWND window) {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        if (!window || !user32) return;
        const auto windowContext = reinterpret_cast<GetWindowContextFn>(
            reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
        setThreadContext_ = reinterpret_cast<SetThreadContextFn>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
        if (!windowContext || !setThreadContext_) return;
        if (HANDLE context = windowContext(window)) previous_ = setThreadContext_(context);
    }
    WindowDpiContext(const WindowDpiContext&) = delete;
    WindowDpiContext& operator=(const WindowDpiContext&) = delete;
    ~WindowDpiContext() {
        if (previous_) setThreadContext_(previous_);
    }

  private:
    // DPI_AWARENESS_CONTEXT is a handle; the headers declare it only for Windows 10 and later.
    using GetWindowContextFn = HANDLE(WINAPI*)(HWND);
    using SetThreadContextFn = HANDLE(WINAPI*)(HANDLE);
    SetThreadContextFn setThreadContext_ = nullptr;
    HANDLE previous_ = nullptr;
};
