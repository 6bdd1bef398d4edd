// What a cls line asks for: its switches, its hatch time and the colours to clear with. Free of the platform
// (the console and the window come after), so the line is also read by the native fuzzing build.
#pragma once

#include "cls/screen_clear.h"

#include <cstdint>

struct ClsCall {
    ClearRequest clear;
    std::uint32_t hatchTime; // ms, 0 to 1000
};

// Not a command result: the line allows the clear.
constexpr int clsGoOn = -1;

// Splits and reads the argument text in order, the call starting from the settings: clsGoOn with *call set,
// or the command's result when an argument asks for usage (0, usage written) or is refused (1, message
// written). The first such argument decides.
int ReadClsArguments(const wchar_t* args, ClsCall* call);

// The attribute to clear with, into call->clear.attribute: the current one, two hex digits (background,
// then foreground; equal digits change nothing), or colour words read by the host. 0, or 1 after an error
// message. Reads the colour words of the latest ReadClsArguments.
int ResolveClsColours(ClsCall* call);
