// The plugin's seven settings: one process-wide record, persisted per user in the registry with a
// machine-wide fallback that is read but never written.
#pragma once

#include <cstdint>

struct SettingsRecord {
    std::uint32_t hotkey;       // hotkey code; 0 = no hotkey
    std::uint32_t hatchColor;   // 0xRRGGBB
    std::uint32_t hatchTime;    // ms the hotkey's hatch stays; 0 = no hatch
    std::uint32_t clsHatchTime; // ms the cls hatch stays; 0 = no hatch
    std::uint32_t hookCls;      // nonzero: our cls runs; 0: the host's
    std::uint32_t clsDelay;     // ms between clearing and the cls hatch
    std::uint32_t errorBeep;    // nonzero: beep when the hotkey finds no window
};

// The factory values. A constant expression, so that PluginSettings holds them from the moment the DLL is
// mapped: no C runtime start-up runs initialisers in this DLL, and the host may ask for help before start-up.
inline constexpr SettingsRecord DefaultSettings = {
    0x1003F,  // hotkey: F5
    0x5F9EA0, // hatchColor: CadetBlue
    100,      // hatchTime
    0,        // clsHatchTime
    1,        // hookCls
    70,       // clsDelay
    1,        // errorBeep
};

extern SettingsRecord PluginSettings;

// Registry key below HKEY_CURRENT_USER (read and written) and HKEY_LOCAL_MACHINE (read only).
inline constexpr const wchar_t* settingsKeyPath = L"Software\\DEVodevur\\Vantle";

// The value to use for one setting: the per-user value if usable, else the machine-wide one, else fallback.
std::uint32_t ReadSettingValue(const wchar_t* name, std::uint32_t minimum, std::uint32_t maximum,
                               std::uint32_t fallback);
int LoadSettings();
// 0 all seven written; 1 the per-user key could not be created or opened; 2 a value write failed.
int SaveSettings();
