// ParseHotkey runs on every keystroke on hosts that name keystrokes.
#include "harness.h"

#include "host/host_version.h"
#include "keys/hotkey_names.h"

namespace {

void UseKeystrokeNames() {
    keystrokeNames = 1;
}

const int registered[] = {
    RegisterBenchmark(
        "ParseHotkey F5 (keystroke names)", "empty call", [] { Keep(ParseHotkey(Opaque(L"F5"))); },
        UseKeystrokeNames),
    RegisterBenchmark(
        "ParseHotkey Ctrl-Alt-Shift-F12 (keystroke names)", "empty call",
        [] { Keep(ParseHotkey(Opaque(L"Ctrl-Alt-Shift-F12"))); }, UseKeystrokeNames),
};

} // namespace
