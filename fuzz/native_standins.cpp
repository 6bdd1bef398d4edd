// What the parsers reach outside themselves, for the native fuzzing build: the host's services become
// sinks, the platform's character classification a small approximation (only units above U+00FF).
#include "args/char_class.h"
#include "args/error_context.h"
#include "host/host_version.h"
#include "settings/settings_store.h"

#include <cstdint>
#include <cwctype>

std::uint32_t hostVersion = 0;
int keystrokeNames = 0;
SettingsRecord PluginSettings = DefaultSettings;

int ClassifyWideUnit(wchar_t unit) {
    int classes = 0;
    if (unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 ||
        unit == 0x202F || unit == 0x205F || unit == 0x3000)
        classes |= WideUnitSpace;
    if (std::iswalpha(static_cast<std::wint_t>(unit))) classes |= WideUnitLetter;
    return classes;
}

void* StandardErrorHandle() {
    return nullptr;
}
int PrintErrorContext() {
    return 0;
}

extern "C" {
int Printf(const wchar_t*, ...) {
    return 0;
}
int Qprintf(void*, const wchar_t*, ...) {
    return 0;
}
int QPuts(const wchar_t*) {
    return 0;
}
int ExpandVariables(wchar_t*, int) {
    return 0;
}
}
