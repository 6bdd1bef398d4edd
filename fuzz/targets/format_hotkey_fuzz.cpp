// Any code in either scheme: a terminated name well inside the buffer, and a name of a table entry
// parses back to its code.
#include "host/host_version.h"
#include "keys/hotkey_names.h"
#include "settings/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    keystrokeNames = data[0] & 1;
    std::uint32_t code;
    std::memcpy(&code, data + 1, sizeof code);
    PluginSettings.hotkey = code;
    wchar_t name[1024];
    std::wmemset(name, 0x5A5A, 1024);
    int rc = FormatHotkey(name);
    std::size_t length = std::wcslen(name);
    if (length == 0 || length > 64) std::abort();
    if (rc == 0 && code != 0 && ParseHotkey(name) != static_cast<std::int32_t>(code)) std::abort();
    if (rc != 0 && (rc != -1 || std::wcscmp(name, L"(unknown)") != 0)) std::abort();
    return 0;
}
