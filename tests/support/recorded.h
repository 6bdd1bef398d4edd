// What the recording host library (the stand-in TakeCmd.dll) has recorded, as strings: the one way a test
// reads it back. Valid whatever the recorder does next.
#pragma once

#include "recorder.h"

#include <string>

namespace recorded {

// Standard output (Printf, QPuts) and standard error (Qprintf on the standard error handle).
inline std::wstring Stdout() {
    return Recorder_Stdout();
}
inline std::wstring Stderr() {
    return Recorder_Stderr();
}
// The calls of ParseColors, GetAttribute, SetColors, SetAbsCursorPosition and honk, a line each.
inline std::wstring Calls() {
    return Recorder_Calls();
}
// The requests ExpandVariables was given with flag 1, a line each (see Recorder_Expansions).
inline std::wstring Expansions() {
    return Recorder_Expansions();
}

} // namespace recorded
