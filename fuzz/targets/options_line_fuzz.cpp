// Any vantleopts line, the registry out of the way (native_standins.cpp), from the factory settings: a
// refused line changes no setting; an accepted one (shown, or its save failed) leaves every setting in its
// range and CLS Delay, which the command never sets, as it was. The first byte picks the key scheme and a
// failing save.
#include "host/host_version.h"
#include "keys/hotkey_names.h"
#include "options/options_command.h"
#include "settings/settings_store.h"

#include "fuzz_input.h"
#include "native_standins.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool InRange(const SettingsRecord& s) {
    if (s.hotkey != 0) {
        // A hotkey is a code the scheme names.
        wchar_t name[1024];
        if (s.hotkey > 0x7FFFF || FormatHotkey(name) != 0) return false;
    }
    return s.hatchColor <= 0xFFFFFF && s.hatchTime <= 1000 && s.clsHatchTime <= 1000 && s.hookCls <= 1 &&
           s.errorBeep <= 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    keystrokeNames = data[0] & 1;
    saveFails = (data[0] & 2) != 0;
    std::vector<wchar_t> text = UnitsFromBytes(data + 1, size - 1);
    PluginSettings = DefaultSettings;
    savedSettings = DefaultSettings;
    const SettingsRecord before = PluginSettings;
    const int rc = vantleopts(text.data());
    if (rc == 1) {
        if (std::memcmp(&before, &PluginSettings, sizeof before) != 0) std::abort();
    } else if (rc == 0 || (rc == 2 && saveFails)) {
        if (!InRange(PluginSettings) || PluginSettings.clsDelay != before.clsDelay) std::abort();
    } else {
        std::abort();
    }
    return 0;
}
