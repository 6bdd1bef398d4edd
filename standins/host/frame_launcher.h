// The shell's "frame" built-in: the frame stand-in (vframe.exe beside the shell) attached to this console,
// or, with "--here" first, the same windows on a thread of the shell itself.
#pragma once

#include <string>

// Starts the stand-in with these extra options (ending one already running); false if it did not come up
// (or "--here" met an option it does not take).
bool StartFrame(const std::wstring& options);
void StopFrame();
bool FrameRunning();
// How often the stand-in's view has painted, or -1 without a frame.
int FrameViewPaints();
