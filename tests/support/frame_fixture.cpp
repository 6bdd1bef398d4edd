#include "support/frame_fixture.h"

#include "frame_control.h"
#include "frame_process.h"
#include "support/console_fixture.h"

#include <chrono>
#include <iostream>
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
        std::lock_guard<std::mutex> hold(countsLock);
        ++counts[window].first;
        return 0;
    }
    case WM_GETTEXT: {
        std::lock_guard<std::mutex> hold(countsLock);
        ++counts[window].second;
        break;
    }
    case WM_NCDESTROY: {
        std::lock_guard<std::mutex> hold(countsLock);
        counts.erase(window);
        break;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct FrameSearch {
    DWORD processId;
    std::vector<HWND>* frames;
};

BOOL CALLBACK CollectFramesOf(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<FrameSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[16] = {};
    GetWindowTextW(window, text, 16);
    if (owner == search->processId && std::wstring(text) == L"vframe") search->frames->push_back(window);
    return TRUE;
}

} // namespace

::testing::AssertionResult FrameProcess::Start(const std::wstring& options, int frames) {
    Stop();
    process_ = StartFrameProcess(options, &processId_);
    if (!process_)
        return ::testing::AssertionFailure() << "vframe.exe could not be started: " << GetLastError();
    constexpr int limitMs = 10000;
    for (int waited = 0; waited < limitMs; waited += 5) {
        frames_.clear();
        FrameSearch search{processId_, &frames_};
        EnumWindows(CollectFramesOf, reinterpret_cast<LPARAM>(&search));
        if (static_cast<int>(frames_.size()) >= frames && pane()) break;
        if (WaitForSingleObject(process_, 5) == WAIT_OBJECT_0) break;
    }
    if (!pane()) {
        const size_t found = frames_.size();
        Stop();
        return ::testing::AssertionFailure() << "the frame stand-in showed " << found << " of " << frames
                                             << " frames, or no pane, within " << limitMs << " ms";
    }
    // A shown view paints once of its own accord soon after it appears. A test that counted from before
    // that paint would take it for the repaint it is waiting for.
    if (options.find(L"--hide-view") != std::wstring::npos) return ::testing::AssertionSuccess();
    for (int waited = 0; waited < limitMs; waited += 5) {
        if (viewPaints() > 0) return ::testing::AssertionSuccess();
        Sleep(5);
    }
    Stop();
    return ::testing::AssertionFailure()
           << "the frame stand-in's view did not paint within " << limitMs << " ms";
}

::testing::AssertionResult FrameProcess::StartAttached(const std::wstring& more) {
    return Start(L"--behind --console " + std::to_wstring(GetCurrentProcessId()) +
                 (more.empty() ? L"" : L" " + more));
}

void FrameProcess::Stop() {
    if (!process_) return;
    TerminateProcess(process_, 0);
    WaitForSingleObject(process_, 10000);
    CloseHandle(process_);
    process_ = nullptr;
    processId_ = 0;
    frames_.clear();
}

HWND FrameProcess::frame() const {
    for (HWND f : frames_) {
        if (FindWindowExW(f, nullptr, framePaneClass, nullptr)) return f;
    }
    return nullptr;
}

HWND FrameProcess::pane() const {
    HWND f = frame();
    return f ? FindWindowExW(f, nullptr, framePaneClass, nullptr) : nullptr;
}

int FrameProcess::viewPaints() const {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(frame(), FrameQueryViewPaints, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) return -1;
    return static_cast<int>(result);
}

::testing::AssertionResult FrameProcess::ViewRepaintedSince(int paints) const {
    // The frame repaints in its own process; give it a moment to count.
    int now = viewPaints();
    for (DWORD waited = 0; now <= paints && waited < viewRepaintLimitMs; waited += 10) {
        Sleep(10);
        now = viewPaints();
    }
    if (now > paints) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frame's view did not repaint within " << viewRepaintLimitMs
                                         << " ms (paints: " << paints << " before, " << now << " now)";
}

void ExpectAFrameThatStopsAnsweringHoldsOnlyAMoment(const char* what,
                                                    const std::function<void(FrameProcess& frame)>& arrange,
                                                    const std::function<void()>& action,
                                                    const std::function<void()>& check) {
    long long took[2] = {0, 0};
    for (bool stalls : {false, true}) {
        SCOPED_TRACE(stalls ? "a frame that stops answering" : "a frame that answers");
        FrameProcess frame;
        ASSERT_TRUE(frame.StartAttached(stalls ? L"--stall-on-tag " + std::to_wstring(frameStallMs) : L""));
        ASSERT_NO_FATAL_FAILURE(arrange(frame));
        const int paints = frame.viewPaints();
        const auto start = std::chrono::steady_clock::now();
        action();
        took[stalls] =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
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
    return it == counts.end() ? 0 : it->second.first;
}

int TextReadsOf(HWND window) {
    std::lock_guard<std::mutex> hold(countsLock);
    auto it = counts.find(window);
    return it == counts.end() ? 0 : it->second.second;
}

void SetBeforePaint(BeforePaintFn fn) {
    beforePaint = fn;
}

void BringToFront(HWND window) {
    int steady = 0;
    for (int i = 0; i < 400 && steady < 10; ++i) {
        if (GetForegroundWindow() != window) {
            steady = 0;
            SetForegroundWindow(window);
        } else {
            ++steady;
        }
        PumpMessagesFor(3);
    }
    ASSERT_EQ(window, GetForegroundWindow());
}
