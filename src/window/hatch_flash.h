// The visual cue: a diagonal-cross hatch over the console's view, held, then a forced repaint.
#pragma once

#include <windows.h>

#include <cstdint>

// 0 drawn; -1 no client rectangle; 1 no device context; 2 no hatch brush; 3 drawing failed.
int FlashHatch(HWND window);
// 0 when the window is null or not visible; otherwise 1 after the (optional) hatch and the repaint.
int FlashAndRepaint(HWND window, std::uint32_t hatchTime);
