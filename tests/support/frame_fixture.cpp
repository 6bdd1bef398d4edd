#include "support/frame_fixture.h"

#include "frame_control.h"
#include "support/console_fixture.h"

#include <gtest/gtest.h>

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

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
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

bool FrameProcess::Start(const std::wstring& options, int frames) {
    Stop();
    std::wstring commandLine = L"\"" + ProgramFolder() + L"vframe.exe\" " + options;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
    for (int waited = 0; waited < 10000; waited += 5) {
        frames_.clear();
        FrameSearch search{processId_, &frames_};
        EnumWindows(CollectFramesOf, reinterpret_cast<LPARAM>(&search));
        if (static_cast<int>(frames_.size()) >= frames && pane()) break;
        if (WaitForSingleObject(process_, 5) == WAIT_OBJECT_0) break;
    }
    if (!pane()) {
        Stop();
        return false;
    }
    // A shown view paints once of its own accord soon after it appears. A test that counted from before
    // that paint would take it for the repaint it is waiting for.
    if (options.find(L"--hide-view") != std::wstring::npos) return true;
    for (int waited = 0; waited < 10000; waited += 5) {
        if (viewPaints() > 0) return true;
        Sleep(5);
    }
    Stop();
    return false;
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
