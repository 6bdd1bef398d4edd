// A stand-in for the host's graphical frame: a window of its own process, attached to someone else's
// console, with a pane that keeps showing that console's title and an inner view with scroll bars.
//
//   vframe [options]
//     --console PID   attach to the console of process PID; the frame ends when that process ends
//     --class NAME    the frame's window class (default "Afx:00400000:8:10003:0:1"). The host's forms are
//                     "Afx:00400000:8:..." and "Afx:000000014..." (prefixes) and "XTPMainFrame" (whole);
//                     anything else makes a look-alike that is not taken for the host.
//     --log FILE      append a line "view painted N" to FILE each time the inner view paints
//     --still         the pane keeps its own text instead of following the console's title
//     --hide-view     the pane (and so the view) stays hidden
//     --behind        do not take the foreground at start
//     --count N       N frames of that class (the later ones empty), to crowd the desktop
//     --stall-on-tag MS  each time the pane takes a search tag from the title, the window thread reads no
//                     messages for MS milliseconds (a frame that stops answering), or until the event
//                     FrameWakeEventName (frame_control.h) of its process is set
//     --dpi-aware     the process is system DPI aware (without it, one with no manifest: DPI-unaware on
//                     Windows and Wine 10, aware on Wine 8)
//
// The windows are those of frame_windows.h.
#include "frame_windows.h"

#include "scratch_registry.h"

int wmain(int argc, wchar_t** argv) {
    // Started by a test program: whatever the frame's process reads of the registry is the test run's.
    if (!UseScratchRegistry(ScratchRun::IfNamed)) return 3;
    FrameOptions options;
    if (!ReadFrameOptions(argc - 1, argv + 1, options)) return 2;
    if (options.dpiAware) SetProcessDPIAware();
    HANDLE owner = nullptr;
    HWND console = nullptr;
    // A console inherited from the starting program is not the one asked for (or none was asked for).
    FreeConsole();
    if (options.consoleProcess) {
        if (!AttachConsole(options.consoleProcess)) return 3;
        console = GetConsoleWindow();
        owner = OpenProcess(SYNCHRONIZE, FALSE, options.consoleProcess);
    }
    int made = CreateFrameWindows(options, console);
    if (made == 0) RunFrameWindows(owner);
    if (owner) CloseHandle(owner);
    return made;
}
