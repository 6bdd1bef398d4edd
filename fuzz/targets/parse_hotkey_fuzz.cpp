// Any text in either scheme (the first byte picks it): a result that is 0, a marker, or a code that
// formats back to a name which parses to the same code.
#include "host/host_version.h"
#include "keys/hotkey_names.h"
#include "settings/settings_store.h"

#include "fuzz_input.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    keystrokeNames = data[0] & 1;
    std::vector<wchar_t> text = UnitsFromBytes(data + 1, size - 1);
    std::int32_t code = ParseHotkey(text.data());
    if (code < HotkeyNotAllowed) std::abort();
    if (code > 0) {
        PluginSettings.hotkey = static_cast<std::uint32_t>(code);
        wchar_t name[1024];
        if (FormatHotkey(name) != 0 || ParseHotkey(name) != code) std::abort();
    }
    return 0;
}
