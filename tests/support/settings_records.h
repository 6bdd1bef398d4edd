// Settings records in tests: the factory values as documented, records that differ from them only where a
// test says so, comparison with == and printing field by field (so that a failed EXPECT_EQ names the fields),
// and the one table of the registry values beside the record's fields.
#pragma once

#include "settings/settings_store.h"

#include <cstdint>
#include <ostream>

bool operator==(const SettingsRecord& a, const SettingsRecord& b);
bool operator!=(const SettingsRecord& a, const SettingsRecord& b);
// {hotkey 0x1003F, hatchColor 0x5F9EA0, hatchTime 100, clsHatchTime 0, hookCls 1, clsDelay 70, errorBeep 1}
void PrintTo(const SettingsRecord& settings, std::ostream* os);

// A field of the record.
using SettingsField = std::uint32_t SettingsRecord::*;

// Each setting's registry value and field, in the order a save writes them.
struct SettingsValue {
    const wchar_t* valueName; // "Hotkey", "RGB", ... "Error Beep"
    SettingsField field;
    const char* fieldName;
};
extern const SettingsValue settingsValues[7];
// The field behind a registry value's name; fails the test when there is none.
SettingsField FieldOfValue(const wchar_t* valueName);

// The factory values: F5, CadetBlue, 100 ms, no cls hatch, cls hooked, 70 ms delay, error beep on. Set field
// by field, so that a record whose fields the plugin reordered still gets each value in its own field.
constexpr SettingsRecord FactorySettings() {
    SettingsRecord record{};
    record.hotkey = 0x1003F;
    record.hatchColor = 0x5F9EA0;
    record.hatchTime = 100;
    record.clsHatchTime = 0;
    record.hookCls = 1;
    record.clsDelay = 70;
    record.errorBeep = 1;
    return record;
}
inline constexpr SettingsRecord factorySettings = FactorySettings();

// A record with the factory values but where a test says otherwise: Settings().Time(250).Beep(0).
struct Settings {
    SettingsRecord record = factorySettings;

    Settings Hotkey(std::uint32_t v) const { return With(&SettingsRecord::hotkey, v); }
    Settings Color(std::uint32_t v) const { return With(&SettingsRecord::hatchColor, v); }
    Settings Time(std::uint32_t v) const { return With(&SettingsRecord::hatchTime, v); }
    Settings ClsTime(std::uint32_t v) const { return With(&SettingsRecord::clsHatchTime, v); }
    Settings Hook(std::uint32_t v) const { return With(&SettingsRecord::hookCls, v); }
    Settings Delay(std::uint32_t v) const { return With(&SettingsRecord::clsDelay, v); }
    Settings Beep(std::uint32_t v) const { return With(&SettingsRecord::errorBeep, v); }
    operator SettingsRecord() const { return record; }

  private:
    Settings With(SettingsField field, std::uint32_t v) const {
        Settings copy = *this;
        copy.record.*field = v;
        return copy;
    }
};
