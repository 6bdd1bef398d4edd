/*
 * Compares, prints and looks up settings records by walking one table that ties each registry
 * value name to a record field. A field missing from that table would be neither compared nor
 * printed, so a new setting needs its row there.
 */
#include "support/settings_records.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

const SettingsValue settingsValues[7] = {
    {L"Hotkey", &SettingsRecord::hotkey, "hotkey"},
    {L"RGB", &SettingsRecord::hatchColor, "hatchColor"},
    {L"Time", &SettingsRecord::hatchTime, "hatchTime"},
    {L"CLS Time", &SettingsRecord::clsHatchTime, "clsHatchTime"},
    {L"Hook CLS", &SettingsRecord::hookCls, "hookCls"},
    {L"CLS Delay", &SettingsRecord::clsDelay, "clsDelay"},
    {L"Error Beep", &SettingsRecord::errorBeep, "errorBeep"},
};

bool operator==(const SettingsRecord& a, const SettingsRecord& b) {
    for (const SettingsValue& v : settingsValues)
        if (a.*v.field != b.*v.field) return false;
    return true;
}

bool operator!=(const SettingsRecord& a, const SettingsRecord& b) {
    return !(a == b);
}

void PrintTo(const SettingsRecord& settings, std::ostream* os) {
    *os << "{";
    // The separator is chosen by field: the table's first entry gets none, the others a comma
    // before their name.
    for (const SettingsValue& v : settingsValues) {
        const std::uint32_t value = settings.*v.field;
        *os << (v.field == settingsValues[0].field ? "" : ", ") << v.fieldName << " ";
        // Codes and colours read best in hexadecimal, times and flags in decimal.
        if (v.field == &SettingsRecord::hotkey || v.field == &SettingsRecord::hatchColor)
            *os << "0x" << std::hex << std::uppercase << value << std::dec << std::nouppercase;
        else
            *os << value;
    }
    *os << "}";
}

SettingsField FieldOfValue(const wchar_t* valueName) {
    // The match is exact, including case, although the registry itself ignores case in value
    // names.
    for (const SettingsValue& v : settingsValues)
        if (std::wcscmp(v.valueName, valueName) == 0) return v.field;
    ADD_FAILURE() << "no setting is stored as " << Quoted(valueName);
    // ADD_FAILURE does not stop the test, so the caller still gets a field it can use without
    // harm.
    return &SettingsRecord::hotkey;
}
