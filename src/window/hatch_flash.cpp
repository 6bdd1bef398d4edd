// The hatch is drawn straight onto the view's device context; the view's own repaint is what wipes it.
#include "window/hatch_flash.h"

#include "platform/window_dpi_context.h"
#include "settings/settings_store.h"
#include "window/console_discovery.h"

namespace {

static_assert(sizeof(SCROLLBARINFO) == 60, "the scroll bar query expects the 64-bit record");

class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

class GdiObject {
  public:
    explicit GdiObject(HGDIOBJ object) : object_(object) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() {
        if (object_) DeleteObject(object_);
    }
    HGDIOBJ get() const { return object_; }

  private:
    HGDIOBJ object_;
};

// Puts the DC's objects, colours and modes back, so that the pen and brush are no longer selected when
// they are deleted and a window with a private DC keeps its own settings.
class SavedDcState {
  public:
    explicit SavedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;
    ~SavedDcState() {
        if (saved_) RestoreDC(dc_, saved_);
    }

  private:
    HDC dc_;
    int saved_;
};

// The settings hold 0xRRGGBB; the platform's colour value has red in its lowest byte.
COLORREF PlatformColor(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

bool BarShown(const SCROLLBARINFO& bar) {
    return (bar.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;
}

// How long the host's thread may wait to learn whether the frame reads its messages.
constexpr UINT frameAnswerMs = 250;

// The view belongs to the frame's process. A message that it answers within the bound says that its thread
// reads messages, so a repaint asked of it now will be done promptly.
bool FrameAnswers(HWND window) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, frameAnswerMs, &ignored) != 0;
}

} // namespace

int FlashHatch(HWND window) {
    RECT area;
    {
        // Measured in the coordinates the window's device context draws in: with the host DPI aware and the
        // frame not (or the other way round), the host's own context would scale them.
        const WindowDpiContext windowScale(window);
        if (!GetClientRect(window, &area)) return -1;
        // The hatch stays off the inner view's scroll bars, which are part of this window's client area.
        if (HWND view = window ? FindFrameOrViewChild(window) : nullptr) {
            SCROLLBARINFO vertical = {};
            vertical.cbSize = sizeof vertical;
            SCROLLBARINFO horizontal = {};
            horizontal.cbSize = sizeof horizontal;
            GetScrollBarInfo(view, OBJID_VSCROLL, &vertical);
            GetScrollBarInfo(view, OBJID_HSCROLL, &horizontal);
            if (BarShown(vertical)) area.right -= vertical.dxyLineButton;
            if (BarShown(horizontal)) area.bottom -= horizontal.dxyLineButton;
        }
    }

    WindowDc dc(window);
    if (!dc.get()) return 1;
    GdiObject pen(CreatePen(PS_NULL, 0, 0));
    GdiObject brush(CreateHatchBrush(HS_DIAGCROSS, PlatformColor(PluginSettings.hatchColor)));
    if (!brush.get()) return 2;

    SavedDcState state(dc.get());
    // Transparent: the gaps between the hatch lines keep what is on screen.
    SetBkColor(dc.get(), 0);
    SetBkMode(dc.get(), TRANSPARENT);
    SelectObject(dc.get(), brush.get());
    if (pen.get()) SelectObject(dc.get(), pen.get());
    // A null pen leaves the right and bottom pixel unfilled, hence the + 1.
    return Rectangle(dc.get(), area.left, area.top, area.right + 1, area.bottom + 1) ? 0 : 3;
}

int FlashAndRepaint(HWND window, std::uint32_t hatchTime) {
    if (!window || !IsWindowVisible(window)) return 0;
    if (hatchTime != 0) {
        FlashHatch(window);
        Sleep(hatchTime);
    }
    // RDW_UPDATENOW waits until the frame's thread has painted, however long that takes: a frame that
    // does not answer would hold the host with it. Such a frame gets the invalidation alone, and repaints
    // as soon as it reads its messages again.
    RedrawWindow(window, nullptr, nullptr,
                 FrameAnswers(window) ? RDW_INVALIDATE | RDW_UPDATENOW : RDW_INVALIDATE);
    return 1;
}
