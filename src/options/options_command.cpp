// vantleopts: shows the settings and changes them. All arguments are checked before anything changes, so
// a refused call leaves the settings as they were.
#include "options/options_command.h"

#include "args/error_context.h"
#include "args/parse_number.h"
#include "args/tokenizer.h"
#include "host/host_services.h"
#include "host/identity.h"
#include "keys/hotkey_names.h"
#include "options/options_usage.h"
#include "settings/color_names.h"
#include "settings/settings_store.h"

#include <cstdint>
#include <cwchar>

namespace {

constexpr std::uint32_t NotGiven = 0xFFFFFFFFu; // no accepted value can equal it
constexpr std::uint32_t MaxHatchTime = 1000;

// What one call asks for; applied only once every argument and the combination have passed.
struct OptionsRequest {
    bool resetDefaults = false;
    bool listKeys = false;
    bool reloadSaved = false;
    bool saveToRegistry = false;
    std::uint32_t hotkey = NotGiven;
    std::uint32_t hatchColor = NotGiven;
    std::uint32_t hatchTime = NotGiven;
    std::uint32_t clsHatchTime = NotGiven;
    std::uint32_t hookCls = NotGiven;
    std::uint32_t errorBeep = NotGiven;
};

// One error line: the context, then the message. Formats are ours; user text only ever fills a "%s".
template <typename... Values> int Refuse(const wchar_t* format, Values... values) {
    PrintErrorContext();
    Qprintf(StandardErrorHandle(), format, values...);
    return 1;
}

// The value parsers return 0 with *out set, or 1 after writing the refusal.
int ParseHotkeyValue(const wchar_t* argument, const wchar_t* value, std::uint32_t* out) {
    if (std::wcscmp(value, L"NONE") == 0) {
        *out = 0;
        return 0;
    }
    const std::int32_t code = ParseHotkey(value);
    if (code == 0) return Refuse(L"Unknown key name \"%s\"\r\n", argument);
    if (code == HotkeyNotAllowed) return Refuse(L"Key not allowed \"%s\"\r\n", argument);
    if (code < 0) return Refuse(L"Invalid hotkey \"%s\"\r\n", argument);
    *out = static_cast<std::uint32_t>(code);
    return 0;
}

int ParseColorValue(const wchar_t*, const wchar_t* value, std::uint32_t* out) {
    const std::int32_t rgb = ParseColorName(value);
    if (rgb < 0) return Refuse(L"Unknown W3C color name: \"%s\"\r\n", value);
    *out = static_cast<std::uint32_t>(rgb);
    return 0;
}

int ParseTimeValue(const wchar_t*, const wchar_t* value, std::uint32_t* out) {
    std::uint32_t number;
    if (ParseNumber(value, &number) != 0) return Refuse(L"Bad time value: \"%s\"\r\n", value);
    if (number > MaxHatchTime) return Refuse(L"Time value must be 0 to %u: %u\r\n", MaxHatchTime, number);
    *out = number;
    return 0;
}

int ParseFlagValue(const wchar_t*, const wchar_t* value, std::uint32_t* out) {
    std::uint32_t number;
    if (ParseNumber(value, &number) != 0) return Refuse(L"Bad value: \"%s\"\r\n", value);
    if (number > 1) return Refuse(L"Value must be 0 or 1: %u\r\n", number);
    *out = number;
    return 0;
}

using ValueParser = int (*)(const wchar_t* argument, const wchar_t* value, std::uint32_t* out);
// The request's fields, named once: a pointer to a member spelled out reads differently to every formatter.
using ValueField = std::uint32_t OptionsRequest::*;
using FlagField = bool OptionsRequest::*;

const struct ValueSwitch {
    const wchar_t* prefix;
    ValueField field;
    ValueParser parse;
} valueSwitches[] = {
    {L"/K", &OptionsRequest::hotkey, ParseHotkeyValue},
    {L"/C", &OptionsRequest::hatchColor, ParseColorValue},
    {L"/T", &OptionsRequest::hatchTime, ParseTimeValue},
    {L"/W", &OptionsRequest::clsHatchTime, ParseTimeValue},
    {L"/H", &OptionsRequest::hookCls, ParseFlagValue},
    {L"/B", &OptionsRequest::errorBeep, ParseFlagValue},
};

const struct FlagSwitch {
    const wchar_t* text;
    FlagField field;
} flagSwitches[] = {
    {L"/D", &OptionsRequest::resetDefaults},
    {L"/L", &OptionsRequest::listKeys},
    {L"/R", &OptionsRequest::reloadSaved},
    {L"/S", &OptionsRequest::saveToRegistry},
};

// A value follows the two switch characters directly or after one ":" or "=".
const wchar_t* ValueOf(const wchar_t* argument) {
    const wchar_t* value = argument + 2;
    return (*value == L':' || *value == L'=') ? value + 1 : value;
}

// Records one argument. Returns -1 to go on with the next; otherwise the command's result.
int TakeArgument(const wchar_t* argument, OptionsRequest& request) {
    if (std::wcscmp(argument, L"/?") == 0) {
        QPuts(optionsUsageText);
        return 0;
    }
    if (std::wcscmp(argument, L"/??") == 0) {
        QPuts(optionsUsageText);
        PrintVersionTagLine();
        return 0;
    }
    for (const FlagSwitch& s : flagSwitches) {
        if (std::wcscmp(argument, s.text) == 0) {
            request.*s.field = true;
            return -1;
        }
    }
    for (const ValueSwitch& s : valueSwitches) {
        if (std::wcsncmp(argument, s.prefix, 2) != 0) continue;
        return s.parse(argument, ValueOf(argument), &(request.*s.field)) == 0 ? -1 : 1;
    }
    if (argument[0] == L'/') return Refuse(L"Unknown option \"%s\"\r\n", argument);
    return Refuse(L"Syntax error \"%s\"\r\n", argument);
}

bool AnyValueGiven(const OptionsRequest& request) {
    for (const ValueSwitch& s : valueSwitches)
        if (request.*s.field != NotGiven) return true;
    return false;
}

void Apply(const OptionsRequest& request) {
    SettingsRecord settings = PluginSettings;
    if (request.resetDefaults) {
        settings = DefaultSettings;
    } else if (request.reloadSaved) {
        LoadSettings();
        settings = PluginSettings;
    }
    const auto given = [](std::uint32_t value, std::uint32_t base) {
        return value != NotGiven ? value : base;
    };
    settings.hotkey = given(request.hotkey, settings.hotkey);
    settings.hatchColor = given(request.hatchColor, settings.hatchColor);
    settings.hatchTime = given(request.hatchTime, settings.hatchTime);
    settings.clsHatchTime = given(request.clsHatchTime, settings.clsHatchTime);
    settings.hookCls = given(request.hookCls, settings.hookCls);
    settings.errorBeep = given(request.errorBeep, settings.errorBeep);
    PluginSettings = settings;
}

// Numbers are shown signed, so a flag loaded as 0xFFFFFFFF reads -1.
void ShowSettings() {
    const SettingsRecord& s = PluginSettings;
    Printf(L"\r\nVantle v%u.%u.%u options:\r\n\r\n", static_cast<unsigned>(versionMajor),
           static_cast<unsigned>(versionMinor), static_cast<unsigned>(versionBuild));
    wchar_t hotkeyText[1024] = {};
    FormatHotkey(hotkeyText);
    Printf(L"   Hotkey ............. /K: %s\r\n", hotkeyText);
    if (const wchar_t* name = FindColorName(s.hatchColor))
        Printf(L"   Color .............. /C: %s\r\n", name);
    else
        Printf(L"   Color .............. /C: 0x%06X\r\n", s.hatchColor);
    Printf(L"   Hatch time ......... /T: %d %s\r\n", static_cast<int>(s.hatchTime),
           s.hatchTime ? L"ms" : L"(disabled)");
    Printf(L"   Hook CLS ........... /H: %d (%s)\r\n", static_cast<int>(s.hookCls),
           s.hookCls ? L"enabled" : L"disabled");
    Printf(L"   CLS hatch time ..... /W: %d %s\r\n", static_cast<int>(s.clsHatchTime),
           s.clsHatchTime ? L"ms" : L"(disabled)");
    Printf(L"   Error beep ......... /B: %d (%s)\r\n", static_cast<int>(s.errorBeep),
           s.errorBeep ? L"enabled" : L"disabled");
}

} // namespace

extern "C" int vantleopts(const wchar_t* args) {
    if (!args) return -1;
    // The tokenizer has already said why: going on would show the settings as if nothing was asked.
    if (TokenizeArguments(args) < 0) return 1;

    OptionsRequest request;
    for (int i = 0; i < ArgList.argCount; ++i) {
        if (ArgList.argLength[i] == 0) continue;
        const int result = TakeArgument(ArgList.argText[i], request);
        if (result >= 0) return result;
    }

    if (request.listKeys) {
        // A value switch next to /L is refused too: listing would leave it unapplied, silently.
        if (request.saveToRegistry || request.reloadSaved || request.resetDefaults || AnyValueGiven(request))
            return Refuse(L"Can't combine /L with other options\r\n");
        ListHotkeys();
        return 0;
    }
    if (request.resetDefaults && request.reloadSaved) return Refuse(L"Can't combine /D and /R\r\n");

    Apply(request);
    ShowSettings();
    if (request.saveToRegistry) {
        if (SaveSettings() != 0) return 2;
        QPuts(L"\r\nSettings saved to the registry.\r\n");
    }
    return 0;
}
