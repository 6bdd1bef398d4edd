// The hatch and the repaint on a frame-like window of the test's own, read back pixel by pixel.
#include "window/hatch_flash.h"

#include "frame_control.h"
#include "settings/settings_store.h"
#include "support/call_ledgers.h"
#include "support/call_trace.h"
#include "support/foreground.h"
#include "support/foreground_lock.h"
#include "support/frame_fixture.h"
#include "support/gdi_faults.h"
#include "support/import_hook.h"
#include "support/platform.h"
#include "support/settings_records.h"
#include "support/wait.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <initializer_list>
#include <ios>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const auto* const foregroundLock = ::testing::AddGlobalTestEnvironment(new LockedForeground);

struct Snapshot {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The window's client area as it is on screen now.
Snapshot Capture(HWND window, HDC dc) {
    Snapshot shot;
    RECT area;
    GetClientRect(window, &area);
    shot.width = area.right;
    shot.height = area.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* bgra = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < shot.width * shot.height; ++i) {
        std::uint32_t p = bgra[i];
        shot.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return shot;
}

Snapshot Capture(HWND window) {
    HDC dc = GetDC(window);
    Snapshot shot = Capture(window, dc);
    ReleaseDC(window, dc);
    return shot;
}

COLORREF PixelColour(std::uint32_t rgb) {
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// What a flash changed between two snapshots: the bounds of the pixels now in the hatch colour, and
// whether every other pixel kept its colour.
struct HatchFound {
    RECT bounds = {0, 0, 0, 0}; // right and bottom exclusive; empty when there is no hatch
    int count = 0;
    bool othersKept = true;
};

HatchFound Compare(const Snapshot& before, const Snapshot& after, COLORREF hatch) {
    HatchFound found;
    found.bounds = {after.width, after.height, 0, 0};
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (after.at(x, y) == hatch && before.at(x, y) != hatch) {
                ++found.count;
                found.bounds.left = std::min<LONG>(found.bounds.left, x);
                found.bounds.top = std::min<LONG>(found.bounds.top, y);
                found.bounds.right = std::max<LONG>(found.bounds.right, x + 1);
                found.bounds.bottom = std::max<LONG>(found.bounds.bottom, y + 1);
            } else if (after.at(x, y) != before.at(x, y)) {
                found.othersKept = false;
            }
        }
    }
    if (found.count == 0) found.bounds = {0, 0, 0, 0};
    return found;
}

// A diagonal cross: within the hatch every whole 8 by 8 tile holds two lines of 8 pixels, and each hatch
// pixel continues diagonally.
bool IsDiagonalCross(const Snapshot& shot, const RECT& bounds, COLORREF hatch) {
    auto on = [&](int x, int y) {
        return x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom &&
               shot.at(x, y) == hatch;
    };
    for (int ty = bounds.top; ty + 8 <= bounds.bottom; ty += 8) {
        for (int tx = bounds.left; tx + 8 <= bounds.right; tx += 8) {
            int inTile = 0;
            for (int y = ty; y < ty + 8; ++y)
                for (int x = tx; x < tx + 8; ++x)
                    inTile += on(x, y);
            if (inTile != 16) return false;
        }
    }
    for (int y = bounds.top + 1; y + 1 < bounds.bottom; ++y) {
        for (int x = bounds.left + 1; x + 1 < bounds.right; ++x) {
            if (on(x, y) && !(on(x - 1, y - 1) || on(x + 1, y - 1) || on(x - 1, y + 1) || on(x + 1, y + 1)))
                return false;
        }
    }
    return true;
}

RECT ClientRectOf(HWND window, const RECT& screen) {
    POINT corners[2] = {{screen.left, screen.top}, {screen.right, screen.bottom}};
    MapWindowPoints(HWND_DESKTOP, window, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

SCROLLBARINFO BarOf(HWND view, LONG which) {
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof bar;
    GetScrollBarInfo(view, which, &bar);
    return bar;
}

bool Shown(const SCROLLBARINFO& bar) {
    return !(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

bool Overlaps(const RECT& a, const RECT& b) {
    RECT both;
    return IntersectRect(&both, &a, &b) != 0;
}

// A visible frame-like window with an inner view (scroll bars on) filling it, both painted white.
class HatchTest : public ::testing::Test {
  protected:
    static constexpr int width = 243;
    static constexpr int height = 157;

    void SetUp() override {
        PluginSettings = factorySettings;
        frame =
            std::make_unique<TestWindow>(frameClass, nullptr, WS_POPUP | WS_VISIBLE, 100, 100, width, height);
        ASSERT_NE(nullptr, frame->get());
    }
    void TearDown() override {
        SetBeforePaint(nullptr);
        view.reset();
        frame.reset();
    }
    void AddView(bool vertical, bool horizontal) {
        view = std::make_unique<TestWindow>(
            viewClass, frame->get(), WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, width, height);
        ShowScrollBar(view->get(), SB_VERT, vertical);
        ShowScrollBar(view->get(), SB_HORZ, horizontal);
    }
    void Settle() {
        UpdateWindow(frame->get());
        PumpMessagesFor(20);
    }

    TestClass frameClass{L"HatchFrame"};
    TestClass viewClass{L"AfxFrameOrView140su"};
    std::unique_ptr<TestWindow> frame;
    std::unique_ptr<TestWindow> view;
};

TEST_F(HatchTest, CoversTheClientAreaLessTheShownBarsInTheChosenColour) {
    struct Case {
        bool view, vertical, horizontal;
        std::uint32_t colour;
    } cases[] = {
        {true, true, true, 0x5F9EA0}, // CadetBlue, the default
        {true, false, true, 0xFF0000},  {true, true, false, 0x00C000},
        {true, false, false, 0x102030}, {false, false, false, 0x5F9EA0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << ", bars " << c.vertical << c.horizontal
                                        << ", colour " << std::hex << c.colour);
        if (c.view) AddView(c.vertical, c.horizontal);
        Settle();
        PluginSettings.hatchColor = c.colour;
        Snapshot before = Capture(frame->get());

        ASSERT_EQ(0, FlashHatch(frame->get()));
        Snapshot after = Capture(frame->get());

        RECT expected = {0, 0, width, height};
        std::vector<RECT> strips;
        if (c.view) {
            SCROLLBARINFO vertical = BarOf(view->get(), OBJID_VSCROLL);
            SCROLLBARINFO horizontal = BarOf(view->get(), OBJID_HSCROLL);
            ASSERT_EQ(c.vertical, Shown(vertical));
            ASSERT_EQ(c.horizontal, Shown(horizontal));
            if (c.vertical) {
                expected.right -= vertical.dxyLineButton;
                strips.push_back(ClientRectOf(frame->get(), vertical.rcScrollBar));
            }
            if (c.horizontal) {
                expected.bottom -= horizontal.dxyLineButton;
                strips.push_back(ClientRectOf(frame->get(), horizontal.rcScrollBar));
            }
        }
        HatchFound found = Compare(before, after, PixelColour(c.colour));
        EXPECT_EQ(expected.left, found.bounds.left);
        EXPECT_EQ(expected.top, found.bounds.top);
        EXPECT_EQ(expected.right, found.bounds.right);
        EXPECT_EQ(expected.bottom, found.bounds.bottom);
        EXPECT_TRUE(found.othersKept); // the gaps show what was there
        EXPECT_LT(found.count, (width * height) / 2);
        EXPECT_TRUE(IsDiagonalCross(after, found.bounds, PixelColour(c.colour)));
        for (const RECT& strip : strips) {
            for (int y = strip.top; y < strip.bottom; ++y)
                for (int x = strip.left; x < strip.right; ++x)
                    ASSERT_NE(PixelColour(c.colour), after.at(x, y))
                        << "hatch in a scroll bar at " << x << "," << y;
            EXPECT_FALSE(Overlaps(strip, found.bounds));
        }
        view.reset();
        RedrawWindow(frame->get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

TEST_F(HatchTest, ANullWindowIsReportedAndNotDrawnOn) {
    EXPECT_EQ(-1, FlashHatch(nullptr));
}

// What the frame showed when its repaint began, that is at the end of the hold, and when that was (on the
// clock the call ledgers note the hatch's drawing on, GetTickCount64).
Snapshot shownAtRepaint;
HWND watched;
ULONGLONG repaintBeganAt;
void CaptureBeforeRepaint(HWND window, HDC dc) {
    if (window != watched || !shownAtRepaint.pixels.empty()) return;
    repaintBeganAt = GetTickCount64();
    shownAtRepaint = Capture(window, dc);
}

TEST_F(HatchTest, HeldForTheHatchTimeThenWipedByTheRepaint) {
    ASSERT_TRUE(CountGdiObjects(GetModuleHandleW(nullptr)));
    AddView(true, true);
    for (std::uint32_t hatchTime : {30u, 0u}) {
        SCOPED_TRACE(testing::Message() << "hatch time " << hatchTime);
        Settle();
        Snapshot before = Capture(frame->get());
        int paints = PaintsOf(frame->get());
        shownAtRepaint = {};
        watched = frame->get();
        SetBeforePaint(CaptureBeforeRepaint);
        const long long clockStep = Stopwatch::StepMs();
        ResetLedgers();
        std::wstring events;      // the hatch's drawing (and this test's own device contexts), the waits
        std::vector<DWORD> waits; // the waits asked for
        {
            CallTrace trace;
            ASSERT_TRUE(trace.active());
            EXPECT_EQ(1, FlashAndRepaint(frame->get(), hatchTime));
            events = CallTrace::Events();
            waits = CallTrace::Waits();
        }
        SetBeforePaint(nullptr);
        // The whole hold asked for, once, right after the drawing; no hatch, no wait.
        EXPECT_EQ(hatchTime ? std::vector<DWORD>{hatchTime} : std::vector<DWORD>{}, waits);
        if (hatchTime) {
            const std::wstring drawnThenHeld = L"hatch|sleep " + std::to_wstring(hatchTime) + L"|";
            EXPECT_EQ(drawnThenHeld, events.substr(0, drawnThenHeld.size())) << "events: " << Utf8(events);
        }
        EXPECT_GT(PaintsOf(frame->get()), paints);
        ASSERT_FALSE(shownAtRepaint.pixels.empty());
        HatchFound held = Compare(before, shownAtRepaint, PixelColour(PluginSettings.hatchColor));
        if (hatchTime) {
            EXPECT_GT(held.count, 0);
            // The hatch stayed the whole hold, from the end of its drawing to the start of the repaint:
            // judged to the clock's step, a tick of 15.6 ms on Windows, a millisecond under Wine (a stretch
            // of N ms reads more than N - step).
            ASSERT_NE(0u, Ledgers().lastRectangleDoneAt) << "no hatch drawn";
            const long long heldMs = static_cast<long long>(repaintBeganAt - Ledgers().lastRectangleDoneAt);
            EXPECT_GT(heldMs + clockStep, static_cast<long long>(hatchTime))
                << "the repaint began " << heldMs
                << " ms after the hatch was drawn (the clock's step: " << clockStep << " ms)";
        } else {
            EXPECT_EQ(0, held.count);
        }
        // The view may finish repainting just after the call.
        EXPECT_TRUE(WaitUntil(
            "the repaint to wipe the hatch", viewRepaintLimitMs,
            [&] {
                const HatchFound left =
                    Compare(before, Capture(frame->get()), PixelColour(PluginSettings.hatchColor));
                return left.count == 0 && left.othersKept;
            },
            WhileWaiting::PumpsMessages));
    }
}

// The flash's device context, pen and brush, counted on their way through this program's import table.
// Windows refuses to delete a pen or brush still selected into a DC (Wine does not), so each deletion is
// checked to find the DC back as it was handed out: its own pen and brush selected, its background mode and
// colour restored.
TEST_F(HatchTest, ThePenAndBrushAreDeselectedAndTheDcRestoredBeforeTheyAreDeleted) {
    ASSERT_TRUE(CountGdiObjects(GetModuleHandleW(nullptr)));
    AddView(true, true);
    Settle();
    ResetLedgers();
    const int drawn = FlashHatch(frame->get());
    const CallLedgers gdi = Ledgers();

    EXPECT_EQ(0, drawn);
    ASSERT_EQ(1, gdi.pens.made);
    ASSERT_EQ(1, gdi.brushes.made);
    EXPECT_EQ(2, gdi.deletionsChecked);
    EXPECT_EQ(0, gdi.deletedWhileSelected);
    EXPECT_EQ(0, gdi.deletedBeforeRestore);
    EXPECT_EQ(1, gdi.deviceContexts.released);
}

// The flash reads the window's sizes in the window's own DPI context and must hand the host's thread back in
// the context it had. On Windows, SetThreadDpiAwarenessContext returns the thread's previous context
// (documented); Wine 8 returns NULL and changes nothing (measured), so a context never put back would show
// nothing there. The two calls are therefore answered, where the plugin looks them up (this program's import
// of GetProcAddress), as Windows documents them, on a thread context kept here.
namespace dpi_model {

const HANDLE hostContext = reinterpret_cast<HANDLE>(-4);   // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
const HANDLE windowContext = reinterpret_cast<HANDLE>(-1); // DPI_AWARENESS_CONTEXT_UNAWARE

decltype(&GetProcAddress) realGetProcAddress;
bool answering = false;
bool hasWindowContext = true, hasThreadContext = true; // which of the two calls user32 exports
HANDLE threadContext = hostContext;
std::vector<HWND> windowsAsked;
std::vector<HANDLE> contextsSet;

HANDLE WINAPI WindowContext(HWND window) {
    windowsAsked.push_back(window);
    return IsWindow(window) ? windowContext : nullptr; // NULL for a window that is not valid
}

HANDLE WINAPI SetThreadContext(HANDLE context) {
    contextsSet.push_back(context);
    const HANDLE previous = threadContext;
    threadContext = context;
    return previous;
}

FARPROC WINAPI AnsweringGetProcAddress(HMODULE module, LPCSTR name) {
    if (answering && HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0) {
        // A call that user32 does not export is not found (NULL).
        if (std::strcmp(name, "GetWindowDpiAwarenessContext") == 0)
            return hasWindowContext ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&WindowContext))
                                    : nullptr;
        if (std::strcmp(name, "SetThreadDpiAwarenessContext") == 0)
            return hasThreadContext ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&SetThreadContext))
                                    : nullptr;
    }
    return realGetProcAddress(module, name);
}

// Answers while it lives; the import stays hooked but passes every look-up through afterwards.
struct Answering {
    explicit Answering(bool windowContextExported = true, bool threadContextExported = true) {
        hasWindowContext = windowContextExported;
        hasThreadContext = threadContextExported;
        static const bool hooked =
            HookImportAs("GetProcAddress", &AnsweringGetProcAddress, &realGetProcAddress);
        EXPECT_TRUE(hooked) << "the program does not import GetProcAddress";
        threadContext = hostContext;
        windowsAsked.clear();
        contextsSet.clear();
        answering = true;
    }
    ~Answering() { answering = false; }
};

} // namespace dpi_model

TEST_F(HatchTest, HandsTheThreadBackInItsOwnDpiContext) {
    AddView(true, true);
    Settle();
    TestWindow hidden(frameClass, nullptr, WS_POPUP, 100, 300, 100, 100);
    HWND gone = nullptr;
    {
        TestWindow closed(frameClass, nullptr, WS_POPUP, 100, 300, 100, 100);
        gone = closed.get();
    }
    const struct {
        const char* what;
        std::function<int()> flash;
        HWND asked;   // the window whose context is asked for; none when the flash asks for none
        int expected; // the flash's result
    } cases[] = {
        {"FlashHatch", [&] { return FlashHatch(frame->get()); }, frame->get(), 0},
        {"FlashAndRepaint", [&] { return FlashAndRepaint(frame->get(), 1); }, frame->get(), 1},
        {"FlashHatch on a window gone", [&] { return FlashHatch(gone); }, gone, -1},
        {"FlashHatch without a window", [&] { return FlashHatch(nullptr); }, nullptr, -1},
        {"FlashAndRepaint on a hidden window", [&] { return FlashAndRepaint(hidden.get(), 1); }, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dpi_model::Answering answering;
        EXPECT_EQ(c.expected, c.flash());
        EXPECT_EQ(dpi_model::hostContext, dpi_model::threadContext) << "the thread's context after the call";
        if (c.asked && IsWindow(c.asked)) {
            EXPECT_EQ(std::vector<HWND>{c.asked}, dpi_model::windowsAsked);
            // Into the window's context for the measuring, and back.
            EXPECT_EQ((std::vector<HANDLE>{dpi_model::windowContext, dpi_model::hostContext}),
                      dpi_model::contextsSet);
        } else {
            EXPECT_EQ(std::vector<HANDLE>{}, dpi_model::contextsSet);
        }
    }
}

// Where user32 lacks either call, the thread's context cannot be both changed and put back: it is left
// alone, and the hatch is drawn all the same.
TEST_F(HatchTest, WithoutBothDpiContextCallsTheThreadsContextIsLeftAlone) {
    AddView(true, true);
    Settle();
    const struct {
        bool windowContext, threadContext; // exported
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "GetWindowDpiAwarenessContext exported " << c.windowContext
                                        << ", SetThreadDpiAwarenessContext exported " << c.threadContext);
        dpi_model::Answering answering(c.windowContext, c.threadContext);
        EXPECT_EQ(0, FlashHatch(frame->get()));
        EXPECT_EQ(std::vector<HANDLE>{}, dpi_model::contextsSet);
        EXPECT_EQ(dpi_model::hostContext, dpi_model::threadContext);
    }
}

// Each way the drawing can fail is reported by its own code, and every path gives back what it made: no
// device context (nothing made), no hatch brush (the pen deleted, the device context released), a rectangle
// not drawn (everything given back). A failed flash is still held and followed by the repaint.
TEST_F(HatchTest, EachDrawingFailureHasItsCodeAndGivesBackWhatWasMade) {
    ASSERT_TRUE(CountGdiObjects(GetModuleHandleW(nullptr)));
    ASSERT_TRUE(WatchGdiFaults());
    AddView(true, true);
    Settle();
    const struct {
        GdiFault fault;
        int code;
        int deviceContexts, pens, brushes; // made
    } cases[] = {
        {GdiFault::NoDeviceContext, 1, 0, 0, 0},
        {GdiFault::NoHatchBrush, 2, 1, 1, 0},
        {GdiFault::NoRectangle, 3, 1, 1, 1},
        {GdiFault::None, 0, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(c.fault));
        ResetLedgers();
        FailGdi(c.fault);
        const int drawn = FlashHatch(frame->get());
        const CallLedgers gdi = Ledgers();
        const int paints = PaintsOf(frame->get());
        const int repainted = FlashAndRepaint(frame->get(), 1);
        FailGdi(GdiFault::None);

        EXPECT_EQ(c.code, drawn);
        EXPECT_EQ(c.deviceContexts, gdi.deviceContexts.made);
        EXPECT_EQ(c.pens, gdi.pens.made);
        EXPECT_EQ(c.brushes, gdi.brushes.made);
        for (const Ledger* ledger : {&gdi.deviceContexts, &gdi.pens, &gdi.brushes}) {
            EXPECT_EQ(0, ledger->Open()) << ledger->Describe();
        }
        EXPECT_EQ(1, repainted);
        EXPECT_GT(PaintsOf(frame->get()), paints) << "no repaint after the failed flash";
    }
}

TEST_F(HatchTest, AnInvisibleWindowIsNeitherHatchedNorRepainted) {
    TestWindow hidden(frameClass, nullptr, WS_POPUP, 100, 300, 100, 100);
    PumpMessagesFor(10);
    int paints = PaintsOf(hidden.get());
    EXPECT_EQ(0, FlashAndRepaint(hidden.get(), 30));
    EXPECT_EQ(0, FlashAndRepaint(nullptr, 30));
    PumpMessagesFor(10);
    EXPECT_EQ(paints, PaintsOf(hidden.get()));
}

// The hatch on the frame stand-in, a window of another process, as the plugin meets the host's frame. Windows
// answers the inner view's scroll bar query across processes, and the hatch must then stop at the view's
// bars; Wine answers no such query (measured on Wine 8 and 10), and the plugin, knowing no bar, covers the
// whole pane. What the plugin drew is noted at this program's imports (the call ledgers) and set against what
// the frame says of its windows in its own coordinates, on every platform.
struct OtherProcessFrame {
    FrameProcess process;
    HWND pane = nullptr;
    HWND view = nullptr;
    int width = 0, height = 0;       // the pane, as the frame measures it
    int barWidth = 0, barHeight = 0; // its view's shown bars, likewise
    bool barsAnswered = false;       // whether this platform answers the bar query across processes

    ::testing::AssertionResult Start(const std::wstring& options) {
        if (!process.Start(options))
            return ::testing::AssertionFailure() << "the frame stand-in did not start";
        pane = process.pane();
        view = FindWindowExW(pane, nullptr, frameViewClass, nullptr);
        if (!view) return ::testing::AssertionFailure() << "the frame stand-in shows no view";
        DWORD_PTR size = 0, bars = 0;
        if (!SendMessageTimeoutW(process.frame(), FrameQueryPaneSize, 0, 0, SMTO_ABORTIFHUNG, 5000, &size) ||
            !SendMessageTimeoutW(process.frame(), FrameQueryViewBars, 0, 0, SMTO_ABORTIFHUNG, 5000, &bars))
            return ::testing::AssertionFailure() << "the frame stand-in did not say its sizes within 5 s";
        width = FramePackedWidth(size);
        height = FramePackedHeight(size);
        barWidth = FramePackedWidth(bars);
        barHeight = FramePackedHeight(bars);
        SCROLLBARINFO vertical = {};
        vertical.cbSize = sizeof vertical;
        barsAnswered = GetScrollBarInfo(view, OBJID_VSCROLL, &vertical) != FALSE;
        return ::testing::AssertionSuccess();
    }

    // The rectangle the hatch must be drawn as, in the frame's coordinates: the pane less the bars the
    // platform tells of (a null pen leaves the right and bottom pixel unfilled, hence the + 1).
    RECT Expected() const {
        return {0, 0, width - (barsAnswered ? barWidth : 0) + 1, height - (barsAnswered ? barHeight : 0) + 1};
    }
};

TEST(HatchOnAnotherProcess, CoversThePaneLessTheBarsThePlatformTellsOf) {
    PluginSettings = factorySettings;
    ASSERT_TRUE(CountGdiObjects(GetModuleHandleW(nullptr)));
    OtherProcessFrame frame;
    ASSERT_TRUE(frame.Start(L""));
    ASSERT_TRUE(BringToFront(frame.process.frame()));
    if (!RunningOnWine()) {
        ASSERT_TRUE(frame.barsAnswered) << "Windows answers the scroll bar query of another process";
    }
    ASSERT_GT(frame.barWidth, 0) << "the frame stand-in's view shows its vertical bar";
    ResetLedgers();

    EXPECT_EQ(0, FlashHatch(frame.pane));
    const RECT expected = frame.Expected();
    const RECT& drawn = Ledgers().lastRectangle;
    const RECT& drawable = Ledgers().lastDrawable;
    EXPECT_EQ(frame.width, drawable.right - drawable.left) << "not drawn on the pane's device context";
    EXPECT_EQ(frame.height, drawable.bottom - drawable.top) << "not drawn on the pane's device context";
    EXPECT_EQ(expected.left, drawn.left);
    EXPECT_EQ(expected.top, drawn.top);
    EXPECT_EQ(expected.right, drawn.right) << "the hatch's right edge, the pane " << frame.width << " wide";
    EXPECT_EQ(expected.bottom, drawn.bottom)
        << "the hatch's bottom edge, the pane " << frame.height << " high";
}

// Read back from the screen: Windows lets this program read what it drew on another process's window
// (documented); Wine 8 gives CLR_INVALID and Wine 10 the screen's pixels most of the time and black now and
// then (measured), and neither tells the view's bars. There the case is skipped, by name
// (hatch_readback_test).
TEST(HatchOnAnotherProcess, ReadBackStopsAtTheViewsScrollBar) {
    PluginSettings = factorySettings;
    PluginSettings.hatchColor = 0xFF0000;
    OtherProcessFrame frame;
    ASSERT_TRUE(frame.Start(L""));
    ASSERT_TRUE(BringToFront(frame.process.frame()));
    if (!frame.barsAnswered) {
        ASSERT_TRUE(RunningOnWine()) << "Windows answers the scroll bar query of another process";
        GTEST_SKIP() << "Wine " << WineVersion()
                     << " neither answers the scroll bar query of another process's window nor reads back "
                        "what was drawn there";
    }

    EXPECT_EQ(0, FlashHatch(frame.pane));
    HDC dc = GetDC(frame.pane);
    RECT area;
    GetClientRect(frame.pane, &area);
    const int barLeft = area.right - frame.barWidth;
    int inside = 0, onTheBar = 0;
    for (int y = 8; y < 40; ++y) {
        for (int x = 0; x < area.right; ++x) {
            if (GetPixel(dc, x, y) != RGB(255, 0, 0)) continue;
            ++(x < barLeft ? inside : onTheBar);
        }
    }
    ReleaseDC(frame.pane, dc);
    EXPECT_GT(inside, 0) << "no hatch read back";
    EXPECT_EQ(0, onTheBar) << "the hatch covered the view's scroll bar";
}

// The host made DPI aware at start-up (as the plugin makes it), and a frame of another awareness, on a
// display that is not at 96 DPI: the frame's device context draws in the frame's own coordinates, while the
// sizes the host reads of the frame's windows are scaled to the host's context. Whatever the awareness of
// either, the hatch must cover the frame's view exactly, in the view's own coordinates: no more (it would
// cover the view's scroll bars, or with a small scale draw past them), no less (a part of the view left out).
// Windows scales between contexts (documented), and so does Wine 10 (measured: at 144 DPI a DPI-unaware
// frame's 600 x 400 pane reads 900 x 600 to an aware host, an aware frame's 400 x 267 to an unaware host);
// Wine 8 starts every process aware and scales only for a thread put in another context (the unaware host
// thread below). Where nothing is scaled (at 96 DPI, say) the case is skipped, and says so, unless the run
// promised a scale (VANTLE_PROMISED_DPI): then that scale, and a host that reads the frame scaled, are
// asserted. The suite runs it at a promised 144 DPI in a Wine prefix of its own (hatch_dpi_test,
// at_144_dpi.sh); natively and in the kit it runs at the machine's own scale.
using ThreadContextFn = HANDLE(WINAPI*)(HANDLE);
const HANDLE unawareContext = reinterpret_cast<HANDLE>(-1); // DPI_AWARENESS_CONTEXT_UNAWARE

ThreadContextFn SetThreadContext() {
    return reinterpret_cast<ThreadContextFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
}

// The scale the run promised this program (at_144_dpi.sh), or 0.
int PromisedDpi() {
    wchar_t text[16] = {};
    return GetEnvironmentVariableW(L"VANTLE_PROMISED_DPI", text, 16) ? _wtoi(text) : 0;
}

// The display's scale, to this DPI-aware process; the one promised, if the run promised one.
int DisplayDpi() {
    SetProcessDPIAware();
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

TEST(HatchAcrossDpi, CoversTheFramesViewExactlyWhateverTheAwarenessOfEither) {
    const int dpi = DisplayDpi();
    const int promised = PromisedDpi();
    if (promised) {
        ASSERT_EQ(promised, dpi) << "the run promised a display at " << promised << " DPI";
    } else if (dpi == 96) {
        GTEST_SKIP() << "the display is at 96 DPI: nothing is scaled between the host and the frame";
    }
    ASSERT_TRUE(CountGdiObjects(GetModuleHandleW(nullptr)));
    PluginSettings = factorySettings;
    const ThreadContextFn setThreadContext = SetThreadContext();
    bool scaled = false; // whether the host ever read the pane at another size than the frame's own

    for (const wchar_t* frameAwareness : {L"", L"--dpi-aware"}) {
        SCOPED_TRACE(*frameAwareness ? "a DPI-aware frame" : "a frame without a manifest");
        OtherProcessFrame frame;
        ASSERT_TRUE(frame.Start(std::wstring(L"--behind ") + frameAwareness));
        const HWND pane = frame.pane;
        const int width = frame.width, height = frame.height;
        const RECT expected = frame.Expected();

        for (bool hostAware : {true, false}) {
            SCOPED_TRACE(hostAware ? "an aware host" : "a host thread without DPI awareness");
            // A platform without contexts per thread has no such host.
            const HANDLE previous =
                hostAware || !setThreadContext ? nullptr : setThreadContext(unawareContext);
            if (!hostAware && !previous) continue;
            RECT seen = {};
            GetClientRect(pane, &seen);
            scaled = scaled || seen.right != width || seen.bottom != height;
            ResetLedgers();
            const int drawn = FlashHatch(pane);
            if (previous) setThreadContext(previous);

            EXPECT_EQ(0, drawn);
            const RECT& rectangle = Ledgers().lastRectangle;
            const RECT& drawable = Ledgers().lastDrawable;
            // The device context draws in the frame's own coordinates.
            EXPECT_EQ(width, drawable.right - drawable.left);
            EXPECT_EQ(height, drawable.bottom - drawable.top);
            EXPECT_EQ(expected.left, rectangle.left);
            EXPECT_EQ(expected.top, rectangle.top);
            EXPECT_EQ(expected.right, rectangle.right)
                << "the pane reads " << seen.right << " wide to this host";
            EXPECT_EQ(expected.bottom, rectangle.bottom)
                << "the pane reads " << seen.bottom << " high to this host";
        }
    }
    if (promised) {
        EXPECT_TRUE(scaled) << "at " << dpi
                            << " DPI no host context read the frame's pane at another size than "
                            << "the frame's own: the case showed nothing of the scaling";
    } else if (!scaled) {
        GTEST_SKIP() << "this platform does not scale a window's sizes between DPI contexts at " << dpi
                     << " DPI: the hatch covered the view as it does at 96 DPI";
    }
}

// The view's scroll bars are measured in the frame window's own context too, as its client area is: otherwise
// the hatch stops short of the bars, or runs into them, by the scale between the two. Windows and Wine answer
// no scroll bar query about another process's window, but they do about a window of this program's own: a
// frame-like window with an inner view, both bars shown, made by a thread of the DPI-aware process, against
// this thread put in the unaware context as the host (Wine 8 scales only between a thread's context and
// another's, measured). The window's thread says what the window measures in its own coordinates, those its
// device context draws in.
struct OwnCoordinates {
    int width = 0, height = 0;       // the frame's client area
    int barWidth = 0, barHeight = 0; // its view's vertical and horizontal bar
};

TEST(HatchAcrossDpi, StopsAtTheViewsBarsMeasuredInTheFramesOwnCoordinates) {
    const int dpi = DisplayDpi();
    const int promised = PromisedDpi();
    const ThreadContextFn setThreadContext = SetThreadContext();
    if (promised) {
        ASSERT_EQ(promised, dpi) << "the run promised a display at " << promised << " DPI";
        ASSERT_NE(nullptr, setThreadContext) << "a platform that scales has DPI contexts per thread";
    } else if (dpi == 96 || !setThreadContext) {
        GTEST_SKIP() << "the display is at " << dpi << " DPI"
                     << (setThreadContext ? "" : ", and there are no DPI contexts per thread")
                     << ": nothing is scaled between the host and the frame";
    }
    ASSERT_TRUE(CountGdiObjects(GetModuleHandleW(nullptr)));
    PluginSettings = factorySettings;
    TestClass frameClass{L"DpiHatchFrame"};
    TestClass viewClass{L"AfxFrameOrView140su"};

    OwnCoordinates own;
    std::atomic<HWND> frame{nullptr};
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, done);
    std::thread windowThread([&] {
        TestWindow window(frameClass, nullptr, WS_POPUP | WS_VISIBLE, 100, 100, 243, 157);
        RECT area = {};
        GetClientRect(window.get(), &area);
        TestWindow view(viewClass, window.get(), WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                        area.right, area.bottom);
        ShowScrollBar(view.get(), SB_BOTH, TRUE);
        PumpMessagesFor(20);
        own.width = area.right;
        own.height = area.bottom;
        own.barWidth = BarOf(view.get(), OBJID_VSCROLL).dxyLineButton;
        own.barHeight = BarOf(view.get(), OBJID_HSCROLL).dxyLineButton;
        frame = window.get();
        // Its windows answer until the test is done with them (the test's own wait below is bounded).
        while (WaitForSingleObject(done, 0) == WAIT_TIMEOUT)
            PumpMessagesFor(5);
    });
    const ::testing::AssertionResult made =
        WaitUntil("the other thread's frame", 5000, [&] { return frame.load() != nullptr; });

    RECT seen = {};
    if (made) {
        const HANDLE previous = setThreadContext(unawareContext);
        GetClientRect(frame, &seen);
        ResetLedgers();
        EXPECT_EQ(0, FlashHatch(frame));
        if (previous) setThreadContext(previous);
    }
    SetEvent(done);
    windowThread.join();
    CloseHandle(done);
    ASSERT_TRUE(made);
    ASSERT_GT(own.barWidth, 0) << "the view shows its vertical bar";
    ASSERT_GT(own.barHeight, 0) << "the view shows its horizontal bar";
    if (seen.right == own.width) {
        ASSERT_FALSE(promised) << "at a promised " << promised
                               << " DPI the unaware host read the frame at its "
                               << "own size, " << own.width << " wide: the case shows nothing";
        GTEST_SKIP() << "this platform does not scale a window's sizes between the contexts of two threads";
    }
    const RECT& rectangle = Ledgers().lastRectangle;
    EXPECT_EQ(0, rectangle.left);
    EXPECT_EQ(0, rectangle.top);
    EXPECT_EQ(own.width - own.barWidth + 1, rectangle.right)
        << "the frame is " << own.width << " wide and its vertical bar " << own.barWidth
        << " in its own coordinates (" << seen.right << " wide to the host)";
    EXPECT_EQ(own.height - own.barHeight + 1, rectangle.bottom)
        << "the frame is " << own.height << " high and its horizontal bar " << own.barHeight
        << " in its own coordinates (" << seen.bottom << " high to the host)";
}

} // namespace
