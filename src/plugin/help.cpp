#include "plugin/help.h"

#include "cls/cls_usage.h"
#include "options/options_usage.h"
#include "settings/settings_store.h"

#include <windows.h>

namespace {

constexpr int HostBufferSize = 1024;

wchar_t FoldCase(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool SameName(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (FoldCase(*a) != FoldCase(*b)) return false;
    return *a == *b;
}

// With its hook off, cls is the host's command, so the host's own help answers for it.
const wchar_t* UsageTextFor(const wchar_t* name) {
    if (!name) return nullptr;
    if (SameName(name, L"vantleopts")) return optionsUsageText;
    if (SameName(name, L"cls") && PluginSettings.hookCls != 0) return clsUsageText;
    return nullptr;
}

} // namespace

extern "C" int Help(const wchar_t* name) {
    const wchar_t* text = UsageTextFor(name);
    if (!text) return 0;
    MessageBoxW(GetForegroundWindow(), text, L"Vantle Plugin Help", MB_OK);
    return 1;
}

extern "C" int Usage(const wchar_t* name, wchar_t* buffer) {
    const wchar_t* text = UsageTextFor(name);
    if (!text || !buffer) return 0;
    // The usage starts at the synopsis line, after the description and the line feeds that follow it.
    const wchar_t* rest = text;
    while (*rest && *rest != L'\n')
        ++rest;
    while (*rest == L'\n')
        ++rest;
    int i = 0;
    for (; rest[i] && i < HostBufferSize - 1; ++i)
        buffer[i] = rest[i];
    buffer[i] = 0;
    return 1;
}
