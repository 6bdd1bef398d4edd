// Host frames for tests: the frame stand-in as a process of its own, and frame-like windows owned by the
// test itself (whose pixels can be read back).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// How long a test waits for the frame stand-in's view to repaint after the plugin asked for it.
inline constexpr DWORD viewRepaintLimitMs = 5000;

// The frame stand-in (vframe.exe beside the test program), ended when this goes out of scope.
class FrameProcess {
  public:
    FrameProcess() = default;
    FrameProcess(const FrameProcess&) = delete;
    FrameProcess& operator=(const FrameProcess&) = delete;
    ~FrameProcess() { Stop(); }
    // Starts it with these options and waits until its frame (with the pane; any further frames it was asked
    // for are made before it) exists and its view, unless hidden, has painted for the first time. On failure,
    // says what did not come, and nothing is left running.
    ::testing::AssertionResult Start(const std::wstring& options);
    // Started attached to this program's console (so that its pane follows this console's title), behind the
    // foreground window, with further options.
    ::testing::AssertionResult StartAttached(const std::wstring& more = L"");
    void Stop();
    // The frame with the pane and the view, and the pane.
    HWND frame() const { return frame_; }
    HWND pane() const;
    // How often the view has painted; -1 when the frame did not answer within limitMs.
    int viewPaints(DWORD limitMs = 5000) const;
    // Whether the view paints again, more than `paints` times in all, within viewRepaintLimitMs.
    ::testing::AssertionResult ViewRepaintedSince(int paints) const;
    // Ends the stall of a frame started with --stall-on-tag, if it is in one.
    void Wake() const;

  private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
    HWND frame_ = nullptr;
};

// A frame that stops answering must hold the plugin only a moment. Runs the action twice, each time against a
// frame stand-in of its own, attached to this console: one that answers, and one whose window thread reads no
// messages from the moment its pane has taken the window search's title tag, so the search succeeds and the
// repaint meets a frame that does not answer. After each start `arrange` runs, then `action` (timed), then
// the stalling frame is woken, then `check` runs; and the view must repaint. Fails unless the stalling frame
// costs less than stallCostLimitMs more than the answering one, and prints both times under `what`. The bound
// tells the plugin's short question to the frame (at most 250 ms; up to 850 ms more was seen on a machine
// loaded twice over) from a repaint that waits for the frame, which would cost the whole stall: the stall is
// made long enough for a wide margin on both sides.
inline constexpr int frameStallMs = 30000;
inline constexpr int stallCostLimitMs = 5000;
void ExpectAFrameThatStopsAnsweringHoldsOnlyAMoment(const char* what,
                                                    const std::function<void(FrameProcess& frame)>& arrange,
                                                    const std::function<void()>& action,
                                                    const std::function<void()>& check);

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
