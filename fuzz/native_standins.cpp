// What the parsers and the command lines reach outside themselves, for the native fuzzing build: the host's
// services become sinks (the colour words a small reading of their own), the registry a record in memory, the
// platform's character classification a small approximation (only units above U+00FF).
#include "args/char_class.h"
#include "args/error_context.h"
#include "host/host_version.h"
#include "settings/settings_store.h"

#include "native_standins.h"

#include <cstdint>
#include <cstdlib>
#include <cwctype>

std::uint32_t hostVersion = 0;
int keystrokeNames = 0;
SettingsRecord PluginSettings = DefaultSettings;

SettingsRecord savedSettings = DefaultSettings;
bool saveFails = false;

int LoadSettings() {
    PluginSettings = savedSettings;
    return 0;
}
int SaveSettings() {
    if (saveFails) return -1;
    savedSettings = PluginSettings;
    return 0;
}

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

namespace {

// The plugin's formats use only %s, %d, %u and %06X: any other conversion means text that is not ours
// became a format.
void CheckFormat(const wchar_t* format) {
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') continue;
        ++p;
        if (*p == L's' || *p == L'd' || *p == L'u' || *p == L'%') continue;
        if (p[0] == L'0' && p[1] == L'6' && p[2] == L'X') {
            p += 2;
            continue;
        }
        std::abort();
    }
}

} // namespace

extern "C" {
int Printf(const wchar_t* format, ...) {
    CheckFormat(format);
    return 0;
}
int Qprintf(void*, const wchar_t* format, ...) {
    CheckFormat(format);
    return 0;
}
int QPuts(const wchar_t*) {
    return 0;
}
int ExpandVariables(wchar_t*, int) {
    return 0;
}
// The host reads colour words; here the first two units give the foreground and background (as their low four
// bits), and a text shorter than that is refused, so that both ways out of the caller are taken.
wchar_t* ParseColors(wchar_t* text, int* foreground, int* background) {
    if (text[0] != 0 && text[1] != 0) {
        *foreground = text[0] & 0xF;
        *background = text[1] & 0xF;
    }
    return text;
}
void GetAttribute(int* attribute, int* unused) {
    *attribute = 0x07;
    *unused = 0;
}
}
