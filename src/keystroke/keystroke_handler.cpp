// Runs on every keystroke the host passes on, so anything that is not the hotkey leaves at once.
#include "keystroke/keystroke_handler.h"

#include "host/host_services.h"
#include "host/host_version.h"
#include "keys/hotkey_names.h"
#include "settings/settings_store.h"
#include "window/console_discovery.h"
#include "window/hatch_flash.h"

#include <windows.h>

namespace {

constexpr std::int32_t hostCodeMask = 0x1FFFF; // the host's own part of a hotkey code

bool Held(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// The plugin's modifier bits for the modifiers held now.
std::int32_t HeldModifierBits() {
    int state = (Held(VK_SHIFT) ? 1 : 0) | (Held(VK_CONTROL) ? 2 : 0) | (Held(VK_MENU) ? 4 : 0);
    switch (state) {
    case 3:
        return 0x20000; // Ctrl-Shift
    case 6:
        return 0x40000; // Ctrl-Alt
    case 7:
        return keystrokeNames ? 0x60000 : 0; // Ctrl-Alt-Shift has a code only in the newer scheme
    default:
        return 0;
    }
}

} // namespace

extern "C" int key(KeystrokeInfo* info) {
    const auto hotkey = static_cast<std::int32_t>(PluginSettings.hotkey);
    if (hotkey == 0) return 0;
    std::int32_t candidate = info->keyCode;
    if (candidate == 0) {
        if (!keystrokeNames || !info->keyName) return 0;
        candidate = ParseHotkey(info->keyName);
        if (candidate == 0) return 0;
    }
    // Modifier bits never touch the host's part, so a keystroke that differs there cannot be the hotkey and
    // need not wait for the keyboard state.
    if ((candidate & hostCodeMask) != (hotkey & hostCodeMask)) return 0;
    candidate |= HeldModifierBits();
    if (candidate != hotkey) return 0;

    HWND view = FindConsoleView(GetForegroundWindow());
    if (FlashAndRepaint(view, PluginSettings.hatchTime) <= 0 && PluginSettings.errorBeep != 0) honk();
    info->keyCode = 0;
    if (hostVersion >= 24 && info->keyName) info->keyName[0] = L'\0';
    return 0;
}
