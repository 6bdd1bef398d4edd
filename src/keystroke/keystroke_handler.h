// The keystroke handler the host calls, as "*key" in the function list, for each keystroke it passes on.
#pragma once

#include <cstddef>
#include <cstdint>

// The host's keystroke record. Only these two fields are ours to use; the bytes between them and after the
// name belong to the host and are neither read nor written.
struct KeystrokeInfo {
    std::int32_t keyCode;  // the host's key code, or 0 when it gives none; cleared when the key is the hotkey
    std::uint8_t host[44]; // the host's
    wchar_t* keyName;      // on hosts that name keystrokes, e.g. "Ctrl-Shift-F1"; may be null
};

static_assert(offsetof(KeystrokeInfo, keyCode) == 0);
static_assert(offsetof(KeystrokeInfo, keyName) == 48);

// Gives the cue when the keystroke is the hotkey and then clears it in the record. Always returns 0.
extern "C" int key(KeystrokeInfo* info);
