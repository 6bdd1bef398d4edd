/*
 * Builds a nested set of windows, frame around pane around view, and mirrors a console's title
 * into the pane. CreateFrameWindows resets the shared state and makes the windows, RunFrameWindows
 * alternates between dispatching messages and copying the title, and DestroyFrameWindows clears up
 * so that another set can be made. The window procedures find each other's windows through the
 * variables below, so one set exists at a time and everything runs on the thread that created it.
 */
#include "frame_windows.h"

#include "frame_control.h"

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

FrameOptions options;
HWND frame;
std::vector<HWND> extraFrames;
HWND pane;
HWND view;
HWND console;
// The title last copied to the pane; comparing with it spares the pane a new text on each poll.
std::wstring paneText;
LONG viewPaints;
// Indexed as in ClassName: 0 frame, 1 pane, 2 view. Only classes marked here are unregistered, so
// a half-finished creation can be undone.
bool registered[3];
HANDLE stallWake; // set by whoever started a stalling frame, to end its stall early

// How often the pane compares its text with the console's title. The host frame follows the title
// promptly; the window search polls every 10 ms.
constexpr DWORD followMs = 2;

// What the view shows, so that a screenshot reads as a console inside the frame.
constexpr const wchar_t* viewLines[] = {
    L"C:\\work> dir /w",
    L" Volume in drive C has no label.",
    L" Directory of C:\\work",
    L"",
    L"[.]            [..]           [docs]         [scripts]",
    L"[src]          [standins]     [tests]        CMakeLists.txt",
    L"README.md",
    L"               2 File(s)         18,417 bytes",
    L"               7 Dir(s)   41,205,811,200 bytes free",
    L"",
    L"C:\\work> _",
};

void LogViewPaint() {
    if (options.logPath.empty()) return;
    FILE* log = _wfopen(options.logPath.c_str(), L"ab");
    if (!log) return;
    std::fprintf(log, "view painted %ld\r\n", viewPaints);
    std::fclose(log);
}

// The plugin's search tag: "\u2039", eight and four hex digits joined by "-", "\u203A".
bool IsTitleTag(const std::wstring& text) {
    return text.size() == 15 && text.front() == L'\u2039' && text.back() == L'\u203A';
}

void FollowConsoleTitle() {
    if (!console || options.still) return;
    int length = GetWindowTextLengthW(console);
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    int got = GetWindowTextW(console, title.data(), length + 1);
    // The returned count excludes the terminator, so this drops it, along with any excess if the
    // title shrank between the two calls. A failed read counts as an empty title.
    title.resize(got > 0 ? got : 0);
    if (title == paneText) return;
    paneText = title;
    // The tag must be on the pane before the stall begins, or the search could not find the pane
    // of a frame that has stopped answering.
    SetWindowTextW(pane, paneText.c_str());
    // A frame that hangs just after the plugin's search has found its pane: the thread reads no messages
    // for a while, as a busy or stuck frame would, or until whoever started it wakes it.
    if (options.stallOnTagMs && IsTitleTag(paneText)) {
        // The event resets itself: one signal ends one stall, and a signal given beforehand makes
        // the next stall return at once.
        if (stallWake)
            WaitForSingleObject(stallWake, options.stallOnTagMs);
        else
            Sleep(options.stallOnTagMs);
    }
}

void PaintPane(HWND window) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the window; without it WM_PAINT would keep coming back.
    HDC dc = BeginPaint(window, &ps);
    RECT area;
    GetClientRect(window, &area);
    HBRUSH brush = CreateSolidBrush(RGB(0x40, 0x40, 0x40));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    EndPaint(window, &ps);
}

void PaintView(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HFONT font =
        CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    HGDIOBJ before = SelectObject(dc, font ? font : GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0xC0, 0xC0, 0xC0));
    int y = 4;
    for (const wchar_t* line : viewLines) {
        TextOutW(dc, 4, y, line, static_cast<int>(std::wcslen(line)));
        y += metrics.tmHeight;
    }
    // A font still selected into a device context must not be deleted, so the earlier one goes
    // back first.
    SelectObject(dc, before);
    if (font) DeleteObject(font);
    EndPaint(window, &ps);
}

// The child may be null, because a frame can receive WM_SIZE before its pane exists.
void FillParent(HWND window, HWND child) {
    RECT area;
    GetClientRect(window, &area);
    if (child) MoveWindow(child, 0, 0, area.right, area.bottom, TRUE);
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintView(window);
        // Counted after EndPaint, on the thread that also answers FrameQueryViewPaints, so the
        // answer covers finished paints only.
        ++viewPaints;
        LogViewPaint();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintPane(window);
        return 0;
    case WM_SIZE:
        FillParent(window, view);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The width of one of the view's scroll bars, 0 when it is hidden.
int ShownBarWidth(LONG which) {
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof bar;
    if (!GetScrollBarInfo(view, which, &bar) || (bar.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return 0;
    return bar.dxyLineButton;
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        FillParent(window, pane);
        return 0;
    case FrameQueryViewPaints:
        return viewPaints;
    case FrameQueryPaneSize: {
        RECT area = {};
        GetClientRect(pane, &area);
        // A pane of 624 by 361 gives 624 * 65536 + 361 = 40894825, which the FramePacked functions
        // split again.
        return FramePack(area.right, area.bottom);
    }
    case FrameQueryViewBars:
        return FramePack(ShownBarWidth(OBJID_VSCROLL), ShownBarWidth(OBJID_HSCROLL));
    case WM_DESTROY:
        // The pane and view die with their frame, so all three handles are cleared together. An
        // extra frame leaves them alone, yet its destruction ends the message loop too.
        if (window == frame) frame = pane = view = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The frame's name comes from options, which must therefore stay unchanged until the classes are
// unregistered.
const wchar_t* ClassName(int which) {
    return which == 0 ? options.frameClass.c_str() : which == 1 ? framePaneClass : frameViewClass;
}

bool Register(int which, WNDPROC proc) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = ClassName(which);
    registered[which] = RegisterClassW(&wc) != 0;
    return registered[which];
}

// 0 when all windows stand, 4 when a class could not be registered, 5 when a window could not be
// created. What was made before a failure is left for the caller to destroy.
int MakeWindows() {
    if (!Register(0, FrameProc) || !Register(1, PaneProc) || !Register(2, ViewProc)) return 4;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    frame = CreateWindowExW(0, options.frameClass.c_str(), L"vframe", WS_OVERLAPPEDWINDOW, 40, 40, 640, 400,
                            nullptr, nullptr, instance, nullptr);
    if (!frame) return 5;
    // The main frame is number one: a count of 3 adds two extras, at 68 and 76, and a count of 1
    // or less adds none.
    for (int extra = 1; extra < options.count; ++extra) {
        HWND other =
            CreateWindowExW(0, options.frameClass.c_str(), L"vframe", WS_OVERLAPPEDWINDOW, 60 + extra * 8,
                            60 + extra * 8, 320, 200, nullptr, nullptr, instance, nullptr);
        if (!other) return 5;
        extraFrames.push_back(other);
        ShowWindow(other, SW_SHOWNOACTIVATE);
    }
    // Hiding the pane is enough to hide the view, since a child is visible only if its parents
    // are. The size of 10 is a placeholder until FillParent runs.
    pane = CreateWindowExW(0, framePaneClass, L"", WS_CHILD | (options.hideView ? 0 : WS_VISIBLE), 0, 0, 10,
                           10, frame, nullptr, instance, nullptr);
    view = CreateWindowExW(0, frameViewClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 10,
                           10, pane, nullptr, instance, nullptr);
    if (!pane || !view) return 5;
    if (options.still) SetWindowTextW(pane, L"console");
    // Outer before inner: the view takes its size from the pane's client area.
    FillParent(frame, pane);
    FillParent(pane, view);
    ShowWindow(frame, options.behind ? SW_SHOWNOACTIVATE : SW_SHOW);
    if (!options.behind) SetForegroundWindow(frame);
    FollowConsoleTitle();
    return 0;
}

} // namespace

// False for an unknown option or one whose value is missing; the options before it have by then
// been stored in read.
bool ReadFrameOptions(int argc, const wchar_t* const* argv, FrameOptions& read) {
    for (int i = 0; i < argc; ++i) {
        std::wstring a = argv[i];
        bool more = i + 1 < argc;
        if (a == L"--console" && more) {
            // Base 0 takes decimal and hexadecimal alike: 420 and 0x1A4 name the same process.
            // Text that is no number gives 0, which means no console.
            read.consoleProcess = std::wcstoul(argv[++i], nullptr, 0);
        } else if (a == L"--class" && more) {
            read.frameClass = argv[++i];
        } else if (a == L"--log" && more) {
            read.logPath = argv[++i];
        } else if (a == L"--still") {
            read.still = true;
        } else if (a == L"--hide-view") {
            read.hideView = true;
        } else if (a == L"--behind") {
            read.behind = true;
        } else if (a == L"--dpi-aware") {
            read.dpiAware = true;
        } else if (a == L"--count" && more) {
            read.count = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
        } else if (a == L"--stall-on-tag" && more) {
            read.stallOnTagMs = std::wcstoul(argv[++i], nullptr, 10);
        } else {
            return false;
        }
    }
    return true;
}

// An earlier set must be destroyed first, because its handles and class name are overwritten here.
// After a failure nothing is left to destroy.
int CreateFrameWindows(const FrameOptions& wanted, HWND consoleWindow) {
    options = wanted;
    console = consoleWindow;
    paneText.clear();
    viewPaints = 0;
    // Created before the windows, so that whoever finds the frame can already open the event. If
    // creation fails, the stall falls back to a plain sleep.
    if (options.stallOnTagMs)
        stallWake = CreateEventW(nullptr, FALSE, FALSE, FrameWakeEventName(GetCurrentProcessId()).c_str());
    int made = MakeWindows();
    if (made != 0) DestroyFrameWindows();
    return made;
}

void RunFrameWindows(HANDLE owner) {
    for (;;) {
        // The timeout keeps the title followed even when no messages arrive. Without an owner the
        // handle count is 0 and WAIT_OBJECT_0 then means input, hence the test of owner below.
        DWORD woke = MsgWaitForMultipleObjects(owner ? 1 : 0, &owner, FALSE, followMs, QS_ALLINPUT);
        if (owner && woke == WAIT_OBJECT_0) return; // the console's process is gone
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        FollowConsoleTitle();
    }
}

void DestroyFrameWindows() {
    for (HWND other : extraFrames)
        DestroyWindow(other);
    extraFrames.clear();
    // Null when the frame was already closed through its own window.
    if (frame) DestroyWindow(frame);
    // Destroying the frames posted quit messages of their own; they are not meant for a later frame.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The windows must be gone by now, as a class with a living window cannot be unregistered.
    for (int which = 0; which < 3; ++which) {
        if (registered[which]) UnregisterClassW(ClassName(which), instance);
        registered[which] = false;
    }
    if (stallWake) CloseHandle(stallWake);
    stallWake = nullptr;
}

// Null before creation and again once the frame is destroyed.
HWND FrameWindow() {
    return frame;
}
