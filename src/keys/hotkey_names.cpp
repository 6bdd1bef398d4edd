// Hotkey codes to and from names. ParseHotkey runs on every keystroke on newer hosts, so it works in a
// stack buffer and touches nothing but the constant tables. Free of <windows.h>.
#include "keys/hotkey_names.h"

#include "host/host_services.h"
#include "host/host_version.h"
#include "keys/key_tables.h"
#include "settings/settings_store.h"

namespace {

constexpr int TextSize = 1024; // part, name and line buffers: 1023 units and the terminator

// Only A to Z fold; every other unit, accented letters included, must match exactly.
inline wchar_t FoldAscii(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

bool SameName(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
        if (*a == 0) return true;
    }
}

struct ModifierWord {
    const wchar_t* word;
    int modifier;
};
const ModifierWord ModifierWords[] = {
    {L"s", ModifierShift},   {L"shift", ModifierShift},  {L"c", ModifierCtrl}, {L"ctl", ModifierCtrl},
    {L"ctrl", ModifierCtrl}, {L"control", ModifierCtrl}, {L"a", ModifierAlt},  {L"alt", ModifierAlt},
};

// The modifier a part names, or 0 when it is no modifier word.
int ModifierOf(const wchar_t* part) {
    for (const auto& m : ModifierWords)
        if (SameName(part, m.word)) return m.modifier;
    return 0;
}

template <typename Row, int RowCount, typename Alias, int AliasCount>
std::int32_t LookUp(const wchar_t* part, int column, const Row (&table)[RowCount],
                    const Alias (&aliases)[AliasCount]) {
    // No key name is an alias, so at most one alias applies; later aliases are compared with its key name.
    const wchar_t* name = part;
    for (const auto& a : aliases)
        if (SameName(name, a.alias)) name = a.key;
    // Key names are distinct, so the first equal row is the only one.
    for (const auto& row : table)
        if (SameName(name, row.name)) return row.codes[column];
    return 0;
}

// Appends text at *length within a TextSize buffer, keeping it terminated.
void Append(wchar_t* buffer, int* length, const wchar_t* text) {
    while (*text && *length < TextSize - 1)
        buffer[(*length)++] = *text++;
    buffer[*length] = 0;
}

template <typename Row, int RowCount>
int Format(std::int32_t hotkey, wchar_t* buffer, const Row (&table)[RowCount]) {
    int length = 0;
    buffer[0] = 0;
    // Only positive entries are keystrokes; the markers must never read as the name of a stored code.
    if (hotkey > 0) {
        for (const auto& row : table) {
            for (int column = 0; column < static_cast<int>(sizeof row.codes / sizeof row.codes[0]);
                 ++column) {
                if (row.codes[column] != hotkey) continue;
                Append(buffer, &length, ModifierPrefixes[column]);
                Append(buffer, &length, row.name);
                return 0;
            }
        }
    }
    Append(buffer, &length, L"(unknown)");
    return -1;
}

template <typename Row, int RowCount> void List(const Row (&table)[RowCount]) {
    for (const auto& row : table) {
        wchar_t line[TextSize];
        int length = 0;
        line[0] = 0;
        for (int column = 0; column < static_cast<int>(sizeof row.codes / sizeof row.codes[0]); ++column) {
            if (row.codes[column] <= 0) continue;
            if (length) Append(line, &length, L" \u00B7 ");
            Append(line, &length, ModifierPrefixes[column]);
            Append(line, &length, row.name);
        }
        QPuts(line);
        QPuts(L"\r\n");
    }
}

} // namespace

std::int32_t ParseHotkey(const wchar_t* text) {
    if (!text) return 0;
    wchar_t part[TextSize];
    int length = 0;
    int modifiers = 0;
    part[0] = 0;
    for (;; ++text) {
        const wchar_t c = *text;
        // A "-" ends a modifier word; at the start of a part it is part of the name (Ctrl-- is Ctrl and "-").
        // As the text's last unit it belongs to the name before it, so that the legacy keypad minus
        // ("Num-") can be typed with modifiers, as the hotkey list shows it ("Ctrl-Num-").
        if (c == L'-' && length > 0 && text[1] != 0) {
            const int modifier = ModifierOf(part);
            if (!modifier) return 0;
            modifiers |= modifier;
            length = 0;
            part[0] = 0;
            continue;
        }
        if (c == 0) break;
        // Overlong parts are cut, not refused: cut, they match no word and no name.
        if (length < TextSize - 1) {
            part[length++] = c;
            part[length] = 0;
        }
    }
    if (length == 0) return 0;
    if (keystrokeNames) {
        const int column = KeystrokeColumnOfModifiers[modifiers];
        return column == NoColumn ? 0 : LookUp(part, column, KeystrokeKeyTable, KeystrokeKeyAliases);
    }
    const int column = LegacyColumnOfModifiers[modifiers];
    return column == NoColumn ? 0 : LookUp(part, column, LegacyKeyTable, LegacyKeyAliases);
}

int FormatHotkey(wchar_t* buffer) {
    const auto hotkey = static_cast<std::int32_t>(PluginSettings.hotkey);
    if (hotkey == 0) {
        int length = 0;
        Append(buffer, &length, L"None");
        return 0;
    }
    return keystrokeNames ? Format(hotkey, buffer, KeystrokeKeyTable)
                          : Format(hotkey, buffer, LegacyKeyTable);
}

int ListHotkeys() {
    if (keystrokeNames)
        List(KeystrokeKeyTable);
    else
        List(LegacyKeyTable);
    return 0;
}
