#include "settings/settings_store.h"

#include "platform/reg_key.h"

#include <windows.h>

SettingsRecord PluginSettings = DefaultSettings;

namespace {

// A value is usable only as a REG_DWORD within range; anything else falls through to the next source.
bool QueryUsable(HKEY root, const wchar_t* name, std::uint32_t minimum, std::uint32_t maximum,
                 std::uint32_t* out) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, settingsKeyPath, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegKey key;
    key.reset(opened);
    DWORD value = 0, type = 0, size = sizeof value;
    // A size of 4 makes longer data fail; shorter REG_DWORD data reads with its high bytes zero.
    LONG rc = RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    if (rc != ERROR_SUCCESS || type != REG_DWORD || value < minimum || value > maximum) return false;
    *out = value;
    return true;
}

} // namespace

std::uint32_t ReadSettingValue(const wchar_t* name, std::uint32_t minimum, std::uint32_t maximum,
                               std::uint32_t fallback) {
    std::uint32_t value;
    if (QueryUsable(HKEY_CURRENT_USER, name, minimum, maximum, &value)) return value;
    if (QueryUsable(HKEY_LOCAL_MACHINE, name, minimum, maximum, &value)) return value;
    return fallback;
}

int LoadSettings() {
    // Each setting's registry name, accepted range and default stand together. The hotkey range reaches
    // 0x7FFFF so that a saved Ctrl-Alt-Shift hotkey (0x7xxxx, newer hosts) survives a restart.
    PluginSettings.hotkey = ReadSettingValue(L"Hotkey", 0, 0x7FFFF, DefaultSettings.hotkey);
    PluginSettings.hatchColor = ReadSettingValue(L"RGB", 0, 0xFFFFFF, DefaultSettings.hatchColor);
    PluginSettings.hatchTime = ReadSettingValue(L"Time", 0, 1000, DefaultSettings.hatchTime);
    PluginSettings.clsHatchTime = ReadSettingValue(L"CLS Time", 0, 1000, DefaultSettings.clsHatchTime);
    PluginSettings.hookCls = ReadSettingValue(L"Hook CLS", 0, 0xFFFFFFFF, DefaultSettings.hookCls);
    PluginSettings.clsDelay = ReadSettingValue(L"CLS Delay", 10, 250, DefaultSettings.clsDelay);
    PluginSettings.errorBeep = ReadSettingValue(L"Error Beep", 0, 0xFFFFFFFF, DefaultSettings.errorBeep);
    return 0;
}

int SaveSettings() {
    HKEY created = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, settingsKeyPath, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &created, nullptr) != ERROR_SUCCESS)
        return 1;
    RegKey key;
    key.reset(created);
    const struct {
        const wchar_t* name;
        std::uint32_t value;
    } values[] = {
        {L"Hotkey", PluginSettings.hotkey},        {L"RGB", PluginSettings.hatchColor},
        {L"Time", PluginSettings.hatchTime},       {L"CLS Time", PluginSettings.clsHatchTime},
        {L"Hook CLS", PluginSettings.hookCls},     {L"CLS Delay", PluginSettings.clsDelay},
        {L"Error Beep", PluginSettings.errorBeep},
    };
    int result = 0;
    // A failed write does not stop the others: as much as possible reaches the registry.
    for (const auto& v : values) {
        DWORD data = v.value;
        if (RegSetValueExW(key.get(), v.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                           sizeof data) != ERROR_SUCCESS)
            result = 2;
    }
    return result;
}
