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
//
// Window tree: frame (the class above) > pane "VantleConsolePane" (its text follows the console's title)
// > view "AfxFrameOrView140su" (vertical and horizontal scroll bars) filling the pane.
// Other programs ask it for its paint counts with the messages in frame_control.h.
#include "frame_control.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Options {
    DWORD consoleProcess = 0;
    std::wstring frameClass = L"Afx:00400000:8:10003:0:1";
    std::wstring logPath;
    bool still = false;
    bool hideView = false;
    bool behind = false;
    int count = 1;
} options;

HWND frame;
HWND pane;
HWND view;
HWND console;
std::wstring paneText;
LONG viewPaints;
LONG panePaints;

// How often the pane compares its text with the console's title. The host frame follows the title
// promptly; the window search polls every 10 ms.
constexpr DWORD followMs = 2;

void LogViewPaint() {
    if (options.logPath.empty()) return;
    FILE* log = _wfopen(options.logPath.c_str(), L"ab");
    if (!log) return;
    std::fprintf(log, "view painted %ld\r\n", viewPaints);
    std::fclose(log);
}

void FollowConsoleTitle() {
    if (!console || options.still) return;
    int length = GetWindowTextLengthW(console);
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    int got = GetWindowTextW(console, title.data(), length + 1);
    title.resize(got > 0 ? got : 0);
    if (title == paneText) return;
    paneText = title;
    SetWindowTextW(pane, paneText.c_str());
}

void FillClient(HWND window, COLORREF colour, const wchar_t* text) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT area;
    GetClientRect(window, &area);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    if (text) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0xC0, 0xC0, 0xC0));
        TextOutW(dc, 4, 4, text, static_cast<int>(std::wcslen(text)));
    }
    EndPaint(window, &ps);
}

void FillParent(HWND window, HWND child) {
    RECT area;
    GetClientRect(window, &area);
    if (child) MoveWindow(child, 0, 0, area.right, area.bottom, TRUE);
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        FillClient(window, RGB(0, 0, 0x40), L"console view");
        ++viewPaints;
        LogViewPaint();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        FillClient(window, RGB(0x40, 0x40, 0x40), nullptr);
        ++panePaints;
        return 0;
    case WM_SIZE:
        FillParent(window, view);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        FillParent(window, pane);
        return 0;
    case FrameQueryViewPaints:
        return viewPaints;
    case FrameQueryPanePaints:
        return panePaints;
    case FrameQueryPane:
        return reinterpret_cast<LRESULT>(pane);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Register(const wchar_t* name, WNDPROC proc) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

bool ReadOptions(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        std::wstring a = argv[i];
        bool more = i + 1 < argc;
        if (a == L"--console" && more) {
            options.consoleProcess = std::wcstoul(argv[++i], nullptr, 0);
        } else if (a == L"--class" && more) {
            options.frameClass = argv[++i];
        } else if (a == L"--log" && more) {
            options.logPath = argv[++i];
        } else if (a == L"--still") {
            options.still = true;
        } else if (a == L"--hide-view") {
            options.hideView = true;
        } else if (a == L"--behind") {
            options.behind = true;
        } else if (a == L"--count" && more) {
            options.count = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (!ReadOptions(argc, argv)) return 2;
    HANDLE owner = nullptr;
    // A console inherited from the starting program is not the one asked for (or none was asked for).
    FreeConsole();
    if (options.consoleProcess) {
        if (!AttachConsole(options.consoleProcess)) return 3;
        console = GetConsoleWindow();
        owner = OpenProcess(SYNCHRONIZE, FALSE, options.consoleProcess);
    }
    if (!Register(options.frameClass.c_str(), FrameProc) || !Register(framePaneClass, PaneProc) ||
        !Register(frameViewClass, ViewProc))
        return 4;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    frame = CreateWindowExW(0, options.frameClass.c_str(), L"vframe", WS_OVERLAPPEDWINDOW, 40, 40, 640, 400,
                            nullptr, nullptr, instance, nullptr);
    if (!frame) return 5;
    for (int extra = 1; extra < options.count; ++extra) {
        HWND other =
            CreateWindowExW(0, options.frameClass.c_str(), L"vframe", WS_OVERLAPPEDWINDOW, 60 + extra * 8,
                            60 + extra * 8, 320, 200, nullptr, nullptr, instance, nullptr);
        if (!other) return 5;
        ShowWindow(other, SW_SHOWNOACTIVATE);
    }
    pane = CreateWindowExW(0, framePaneClass, L"", WS_CHILD | (options.hideView ? 0 : WS_VISIBLE), 0, 0, 10,
                           10, frame, nullptr, instance, nullptr);
    view = CreateWindowExW(0, frameViewClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 10,
                           10, pane, nullptr, instance, nullptr);
    if (!pane || !view) return 5;
    if (options.still) SetWindowTextW(pane, L"console");
    FillParent(frame, pane);
    FillParent(pane, view);
    ShowWindow(frame, options.behind ? SW_SHOWNOACTIVATE : SW_SHOW);
    if (!options.behind) SetForegroundWindow(frame);
    FollowConsoleTitle();

    for (;;) {
        DWORD woke = MsgWaitForMultipleObjects(owner ? 1 : 0, &owner, FALSE, followMs, QS_ALLINPUT);
        if (owner && woke == WAIT_OBJECT_0) break; // the console's process is gone
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                if (owner) CloseHandle(owner);
                return 0;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        FollowConsoleTitle();
    }
    CloseHandle(owner);
    return 0;
}
