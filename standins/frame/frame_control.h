// What other programs (the tests, the stand-in host shell) may ask the frame stand-in, by SendMessage to
// its top-level frame window.
#pragma once

#include <windows.h>

#include <string>

// Result: how often the inner view (the "AfxFrameOrView" window) has been painted.
constexpr UINT FrameQueryViewPaints = WM_APP + 1;
// Results in the frame's own coordinates, those its windows' device contexts draw in: the pane's client
// width and height (FramePackedWidth, FramePackedHeight), and the widths of the view's shown vertical bar
// and horizontal bar, 0 for a hidden one (the same two halves).
constexpr UINT FrameQueryPaneSize = WM_APP + 2;
constexpr UINT FrameQueryViewBars = WM_APP + 3;
constexpr LRESULT FramePack(int width, int height) {
    return (static_cast<LRESULT>(width) << 16) | static_cast<LRESULT>(height & 0xFFFF);
}
constexpr int FramePackedWidth(LRESULT packed) {
    return static_cast<int>((packed >> 16) & 0xFFFF);
}
constexpr int FramePackedHeight(LRESULT packed) {
    return static_cast<int>(packed & 0xFFFF);
}

// A frame started with --stall-on-tag stalls until this event of its process is set, or its time is up: a
// test that has timed what the stall cost wakes it at once instead of sitting the stall out.
inline std::wstring FrameWakeEventName(DWORD frameProcessId) {
    return L"VantleFrameWake." + std::to_wstring(frameProcessId);
}

// The class names of the frame's descendants.
constexpr const wchar_t* framePaneClass = L"VantleConsolePane";
constexpr const wchar_t* frameViewClass = L"AfxFrameOrView140su";
