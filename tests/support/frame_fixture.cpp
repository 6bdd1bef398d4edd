/*
 * Gives tests two kinds of host frame: a separate process, driven through window messages and a
 * named event, and windows of this program whose procedure counts what happens to them. For the
 * process, Start must succeed before its view can be queried, and Stop ends it and clears the
 * handles. For the local windows, the procedure writes per-window counts under a mutex, and
 * PaintsOf and TextReadsOf read them under the same one. The timing check at the end builds on the
 * process kind, comparing an answering frame with a stalled one.
 */
#include "support/frame_fixture.h"

#include "frame_control.h"
#include "frame_process.h"
#include "support/wait.h"

#include <cwchar>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

namespace {

std::mutex countsLock;
std::map<HWND, std::pair<int, int>> counts; // paints, text reads
BeforePaintFn beforePaint;

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        // Runs before BeginPaint, which may erase the background, so the callback still finds the
        // pixels the window held until now. GetDC is used because its DC is not clipped to the
        // update region.
        if (BeforePaintFn fn = beforePaint) {
            HDC dc = GetDC(window);
            fn(window, dc);
            ReleaseDC(window, dc);
        }
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT area;
        GetClientRect(window, &area);
        FillRect(dc, &area, reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)));
        EndPaint(window, &ps);
        // Counted only after EndPaint, so a test that sees the new number knows the fill is done.
        // The lock is taken this late to keep it from being held during the callback.
        std::lock_guard<std::mutex> hold(countsLock);
        ++counts[window].first;
        return 0;
    }
    case WM_GETTEXT: {
        std::lock_guard<std::mutex> hold(countsLock);
        ++counts[window].second;
        // Leaves the switch so that DefWindowProcW still supplies the text; the read is only
        // counted.
        break;
    }
    case WM_NCDESTROY: {
        std::lock_guard<std::mutex> hold(countsLock);
        // Windows can reuse a handle value, and a later window must not inherit these counts.
        counts.erase(window);
        break;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

::testing::AssertionResult FrameProcess::Start(const std::wstring& options) {
    // Lets one object be started again: an earlier process is ended first.
    Stop();
    DWORD processId = 0;
    process_ = StartFrameProcess(options, &processId);
    processId_ = processId;
    if (!process_)
        return ::testing::AssertionFailure() << "vframe.exe could not be started: error " << GetLastError();
    // Applies to each of the two waits below, so a start can take about 20 s before it fails.
    constexpr DWORD limitMs = 10000;
    bool ended = false;
    ::testing::AssertionResult made = WaitUntil("the frame stand-in's frame with its pane", limitMs, [&] {
        frame_ = FrameWindowOf(processId);
        // A zero timeout only asks whether the process has ended. An early exit then stops the
        // wait at once instead of using up the limit.
        ended = WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
        return frame_ || ended;
    });
    if (!frame_) {
        Stop();
        if (ended)
            return ::testing::AssertionFailure() << "the frame stand-in ended before it showed its frame";
        return made;
    }
    // A shown view paints once of its own accord soon after it appears. A test that counted from before
    // that paint would take it for the repaint it is waiting for.
    if (options.find(L"--hide-view") != std::wstring::npos) return ::testing::AssertionSuccess();
    ::testing::AssertionResult painted = WaitUntil("the frame stand-in's view to paint for the first time",
                                                   limitMs, [this] { return viewPaints() > 0; });
    if (!painted) Stop();
    return painted;
}

::testing::AssertionResult FrameProcess::StartAttached(const std::wstring& more) {
    // In process 1234, StartAttached(L"--hide-view") passes "--behind --console 1234 --hide-view".
    return Start(L"--behind --console " + std::to_wstring(GetCurrentProcessId()) +
                 (more.empty() ? L"" : L" " + more));
}

void FrameProcess::Stop() {
    if (!process_) return;
    TerminateProcess(process_, 0);
    // Its windows go with it; a process that lingers past this is the platform's to end.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process_, 10000))
        << "the frame stand-in did not end within 10 s";
    CloseHandle(process_);
    process_ = nullptr;
    // The window is gone with its process, and pane() relies on null here to know that there is no
    // frame.
    frame_ = nullptr;
}

void FrameProcess::Wake() const {
    HANDLE wake = OpenEventW(EVENT_MODIFY_STATE, FALSE, FrameWakeEventName(processId_).c_str());
    if (!wake) return; // not stalling, or not made to
    SetEvent(wake);
    CloseHandle(wake);
}

HWND FrameProcess::pane() const {
    // The null check matters: FindWindowExW takes a null parent to mean the desktop and would
    // search the top-level windows.
    return frame_ ? FindWindowExW(frame_, nullptr, framePaneClass, nullptr) : nullptr;
}

int FrameProcess::viewPaints(DWORD limitMs) const {
    DWORD_PTR result = 0;
    // The timeout keeps a stalled frame from blocking the test. The -1 returned then is below
    // every real count, so it cannot be mistaken for a new paint.
    if (!SendMessageTimeoutW(frame(), FrameQueryViewPaints, 0, 0, SMTO_ABORTIFHUNG, limitMs, &result))
        return -1;
    return static_cast<int>(result);
}

::testing::AssertionResult FrameProcess::ViewRepaintedSince(int paints) const {
    // The frame repaints in its own process; give it a moment to count. Each question to it gets no more than
    // what is left of the bound, so that a frame slow to answer cannot stretch the wait past it.
    const ULONGLONG deadline = GetTickCount64() + viewRepaintLimitMs;
    return WaitUntil("the frame's view to repaint (" + std::to_string(paints) + " paints before)",
                     viewRepaintLimitMs, [&] {
                         const ULONGLONG now = GetTickCount64();
                         // Past the deadline the unsigned subtraction would wrap to a huge value,
                         // so a last question gets 1 ms. With 200 ms left, it gets 200.
                         const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 1;
                         return viewPaints(left) > paints;
                     });
}

void ExpectAFrameThatStopsAnsweringHoldsOnlyAMoment(const char* what,
                                                    const std::function<void(FrameProcess& frame)>& arrange,
                                                    const std::function<void()>& action,
                                                    const std::function<void()>& check) {
    // Indexed by the bool stalls: 0 is the answering frame, 1 the stalling one.
    long long took[2] = {0, 0};
    for (bool stalls : {false, true}) {
        SCOPED_TRACE(stalls ? "a frame that stops answering" : "a frame that answers");
        FrameProcess frame;
        ASSERT_TRUE(frame.StartAttached(stalls ? L"--stall-on-tag " + std::to_wstring(frameStallMs) : L""));
        ASSERT_NO_FATAL_FAILURE(arrange(frame));
        // Taken before the action, so that a repaint the action causes at once still counts as
        // new.
        const int paints = frame.viewPaints();
        const Stopwatch clock;
        action();
        // Read before Wake, so the time covers the action alone and not the frame's recovery.
        took[stalls] = clock.Ms();
        frame.Wake();
        if (check) check();
        EXPECT_TRUE(frame.ViewRepaintedSince(paints));
    }
    std::cout << what << ": " << took[0] << " ms with a frame that answers, " << took[1]
              << " ms with one that stops answering" << std::endl;
    // At most the short question to the frame more; waiting for the frame's repaint would add its stall.
    EXPECT_LT(took[1] - took[0], stallCostLimitMs);
}

TestClass::TestClass(const std::wstring& name, COLORREF fill) : name_(name) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(fill);
    wc.lpszClassName = name_.c_str();
    atom_ = RegisterClassW(&wc);
    // A failed registration leaves the brush with no class to own it, so it is deleted here.
    if (!atom_) DeleteObject(wc.hbrBackground);
}

TestClass::~TestClass() {
    if (!atom_) return;
    WNDCLASSW wc = {};
    GetClassInfoW(GetModuleHandleW(nullptr), name_.c_str(), &wc);
    UnregisterClassW(name_.c_str(), GetModuleHandleW(nullptr));
    if (wc.hbrBackground) DeleteObject(wc.hbrBackground);
}

TestWindow::TestWindow(const TestClass& cls, HWND parent, DWORD style, int x, int y, int width, int height,
                       const wchar_t* text)
    : window_(CreateWindowExW(0, cls.name(), text, style, x, y, width, height, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {}

TestWindow::~TestWindow() {
    if (window_) DestroyWindow(window_);
}

int PaintsOf(HWND window) {
    std::lock_guard<std::mutex> hold(countsLock);
    auto it = counts.find(window);
    // Zero also stands for a window that was never counted or is already destroyed, so read the
    // count while the window lives.
    return it == counts.end() ? 0 : it->second.first;
}

int TextReadsOf(HWND window) {
    std::lock_guard<std::mutex> hold(countsLock);
    auto it = counts.find(window);
    return it == counts.end() ? 0 : it->second.second;
}

void SetBeforePaint(BeforePaintFn fn) {
    // One callback serves the windows of every TestClass and stays set until replaced; nullptr
    // turns it off.
    beforePaint = fn;
}
