// What other programs (the tests, the stand-in host shell) may ask the frame stand-in, by SendMessage to
// its top-level frame window.
#pragma once

#include <windows.h>

// Result: how often the inner view (the "AfxFrameOrView" window) has been painted.
constexpr UINT FrameQueryViewPaints = WM_APP + 1;

// The class names of the frame's descendants.
constexpr const wchar_t* framePaneClass = L"VantleConsolePane";
constexpr const wchar_t* frameViewClass = L"AfxFrameOrView140su";
