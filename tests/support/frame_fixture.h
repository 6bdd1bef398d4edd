// Host frames for tests: the frame stand-in as a process of its own, and frame-like windows owned by the
// test itself (whose pixels can be read back).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The frame stand-in (vframe.exe beside the test program), ended when this goes out of scope.
class FrameProcess {
  public:
    FrameProcess() = default;
    FrameProcess(const FrameProcess&) = delete;
    FrameProcess& operator=(const FrameProcess&) = delete;
    ~FrameProcess() { Stop(); }
    // Starts it with these options and waits until its frames (expected of them) exist and its view, unless
    // hidden, has painted for the first time.
    bool Start(const std::wstring& options, int frames = 1);
    void Stop();
    DWORD processId() const { return processId_; }
    // Its frames in EnumWindows order; the first is the one with the pane and the view.
    const std::vector<HWND>& frames() const { return frames_; }
    HWND frame() const;
    HWND pane() const;
    int viewPaints() const;

  private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
    std::vector<HWND> frames_;
};

// A window class registered for the test's lifetime; the window procedure counts WM_PAINT and WM_GETTEXT
// per window (see PaintsOf, TextReadsOf) and paints its client area in a solid colour.
class TestClass {
  public:
    explicit TestClass(const std::wstring& name, COLORREF fill = RGB(255, 255, 255));
    TestClass(const TestClass&) = delete;
    TestClass& operator=(const TestClass&) = delete;
    ~TestClass();
    bool registered() const { return atom_ != 0; }
    const wchar_t* name() const { return name_.c_str(); }

  private:
    std::wstring name_;
    ATOM atom_ = 0;
};

// A window destroyed when this goes out of scope.
class TestWindow {
  public:
    TestWindow(const TestClass& cls, HWND parent, DWORD style, int x, int y, int width, int height,
               const wchar_t* text = L"");
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    ~TestWindow();
    HWND get() const { return window_; }

  private:
    HWND window_;
};

int PaintsOf(HWND window);
int TextReadsOf(HWND window);
// Called with the window and its DC just before a TestClass window paints over its client area.
using BeforePaintFn = void (*)(HWND window, HDC dc);
void SetBeforePaint(BeforePaintFn fn);

// Makes window the foreground window and waits until it has stayed in front for a moment: activating another
// thread's or process's window completes when that thread gets to it, and the display's own focus events
// may still move it. A fatal test failure when it does not stay.
void BringToFront(HWND window);
