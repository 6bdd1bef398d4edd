// The rules the key tables keep. A slip in transcribing a code breaks most of them.
#include "keys/key_tables.h"

#include "keys/hotkey_names.h"

#include "support/expected_key_tables.h"
#include "support/expected_listings.h"
#include "support/wide_text.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <ios>
#include <iterator>
#include <set>
#include <string>
#include <utility>

namespace {

// The tables' modifier columns, in their documented order; the legacy scheme has no last one.
enum Column { Plain, WithShift, WithCtrl, WithAlt, CtrlShift, CtrlAlt, CtrlAltShift };

// Lowers only A to Z, so "Del" and "DEL" become the same text while letters outside ASCII keep
// their case. The checks built on it therefore treat two names that differ only in ASCII case as
// duplicates.
std::wstring Folded(const wchar_t* text) {
    std::wstring s = text;
    for (auto& c : s)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return s;
}

// One set of seen codes spans the whole table, so a code fails if it recurs in the same row,
// another row or another column. The checks are non-fatal, so one run reports all the bad entries
// instead of stopping at the first.
template <typename Row, int Rows>
void ExpectEntriesAndCodesSound(const Row (&table)[Rows], const char* scheme) {
    // Taken from the row type because the legacy rows have one code fewer than the keystroke rows.
    // It must not exceed 7, the length of the array below, which is indexed by the same column
    // number.
    constexpr int columns = sizeof table[0].codes / sizeof table[0].codes[0];
    // What each column adds to the host's key code: nothing, Ctrl-Shift, Ctrl-Alt, Ctrl-Alt-Shift.
    const std::int32_t bitsOfColumn[7] = {0, 0, 0, 0, 0x20000, 0x40000, 0x60000};
    std::set<std::int32_t> seen;
    for (int r = 0; r < Rows; ++r) {
        bool anyPositive = false;
        for (int c = 0; c < columns; ++c) {
            const std::int32_t code = table[r].codes[c];
            SCOPED_TRACE(testing::Message() << scheme << " row " << r << " column " << c);
            // Zero or a negative number passes only if it equals one of the two markers.
            EXPECT_TRUE(code > 0 || code == invalidHotkey || code == keyNotAllowed) << code;
            // Markers may stand in many entries, so they must be skipped before the uniqueness and
            // modifier-bit checks.
            if (code <= 0) continue;
            anyPositive = true;
            EXPECT_TRUE(seen.insert(code).second) << "code 0x" << std::hex << code << " occurs twice";
            // The mask keeps just the two bits the host's code gains from modifier pairs. For
            // example, 0x50062 in the Ctrl-Alt column gives 0x40000, as required; the same code in
            // the Ctrl column would fail, since the first four columns must give 0.
            EXPECT_EQ(bitsOfColumn[c], code & 0x60000) << std::hex << code;
        }
        // A row made up of markers alone would name a key that has no keystroke at all.
        EXPECT_TRUE(anyPositive) << scheme << " row " << r;
    }
}

TEST(KeyTables, EveryEntryIsAKeystrokeOrAMarkerAndEveryKeystrokeOccursOnce) {
    ExpectEntriesAndCodesSound(LegacyKeyTable, "legacy");
    ExpectEntriesAndCodesSound(KeystrokeKeyTable, "keystroke");
}

// Both sets are filled before the last loop starts, because an alias has to be compared with all
// key names and all aliases, including those further down the table. Comparison ignores ASCII
// case.
template <typename Row, int Rows, typename Alias, int Aliases>
void ExpectNamesSound(const Row (&table)[Rows], const Alias (&aliases)[Aliases], const char* scheme) {
    std::set<std::wstring> names, aliasNames;
    for (const auto& row : table) {
        EXPECT_NE(L'\0', row.name[0]) << scheme;
        EXPECT_TRUE(names.insert(Folded(row.name)).second) << scheme << " key name repeated";
    }
    for (const auto& a : aliases)
        aliasNames.insert(Folded(a.alias));
    // A set drops duplicates, so its size falls below the array's length as soon as two aliases
    // fold to the same text.
    EXPECT_EQ(static_cast<size_t>(Aliases), aliasNames.size()) << scheme << ": an alias is repeated";
    for (const auto& a : aliases) {
        SCOPED_TRACE(testing::Message() << scheme << " alias " << Quoted(a.alias));
        EXPECT_EQ(0u, names.count(Folded(a.alias))) << "alias equals a key name";
        EXPECT_EQ(1u, names.count(Folded(a.key))) << "alias stands for no key";
        // An alias must lead to its key in one step. This already follows when the two checks
        // above hold for all aliases, but here a chain gets a message that names the cause.
        EXPECT_EQ(0u, aliasNames.count(Folded(a.key))) << "alias stands for another alias";
    }
}

TEST(KeyTables, KeyNamesAreDistinctAndAliasesStandForKeyNames) {
    ExpectNamesSound(LegacyKeyTable, LegacyKeyAliases, "legacy");
    ExpectNamesSound(KeystrokeKeyTable, KeystrokeKeyAliases, "keystroke");
}

// F5 shows the rule: its Ctrl-Alt code 0x50062 plus 0x20000 requires 0x70062 in the last column. A
// row with the same marker in both columns fails too, as the sum no longer equals the marker.
TEST(KeyTables, CtrlAltShiftIsCtrlAltPlusShiftBitExceptForDel) {
    for (const auto& row : KeystrokeKeyTable) {
        SCOPED_TRACE(Quoted(row.name));
        if (std::wstring(row.name) == L"Del") {
            EXPECT_EQ(invalidHotkey, row.codes[CtrlAlt]);
            EXPECT_EQ(0x70093, row.codes[CtrlAltShift]);
            // Del has no Ctrl-Alt code to build on, so its last column starts from the Ctrl code
            // and adds both bits: 0x10093 + 0x60000 = 0x70093.
            EXPECT_EQ(row.codes[WithCtrl] + 0x60000, row.codes[CtrlAltShift]);
        } else {
            EXPECT_EQ(row.codes[CtrlAlt] + 0x20000, row.codes[CtrlAltShift]);
        }
    }
}

// Matches the exact spelling, case included, and looks at key names only: an alias finds nothing.
// The result points into the table itself.
template <typename Row, int Rows> const Row* Find(const Row (&table)[Rows], const wchar_t* name) {
    for (const auto& row : table)
        if (std::wstring(row.name) == name) return &row;
    return nullptr;
}

// The codes of the key of that name; when the table has none, a failed test and a row of markers to go on
// with.
template <typename Row, int Rows> const std::int32_t* CodesOf(const Row (&table)[Rows], const wchar_t* name) {
    // The caller indexes the result by Column. A legacy row ends before CtrlAltShift, so that
    // column may be read from a keystroke row only.
    if (const Row* row = Find(table, name)) return row->codes;
    ADD_FAILURE() << "no key named " << Quoted(name);
    // Static, so the pointer stays valid after the return, and seven long, so whichever Column the
    // caller uses stays inside it.
    static const std::int32_t none[] = {invalidHotkey, invalidHotkey, invalidHotkey, invalidHotkey,
                                        invalidHotkey, invalidHotkey, invalidHotkey};
    return none;
}

TEST(KeyTables, FunctionCursorAndLetterRowsAreSharedExceptCtrlM) {
    // The function keys, the cursor keys and the letters: the first rows of both tables, ending with Z.
    constexpr int sharedRows = 48;
    // Rows are compared by position, so a key that moves in one table fails here even if its codes
    // are right.
    for (int r = 0; r < sharedRows; ++r) {
        const auto& legacy = LegacyKeyTable[r];
        const auto& keystroke = KeystrokeKeyTable[r];
        SCOPED_TRACE(Quoted(legacy.name));
        EXPECT_EQ(std::wstring(legacy.name), std::wstring(keystroke.name));
        for (int c = 0; c < LegacyColumnCount; ++c) {
            if (std::wstring(legacy.name) == L"M" && c == WithCtrl) continue;
            EXPECT_EQ(legacy.codes[c], keystroke.codes[c]) << "column " << c;
        }
    }
    // Ties the constant 48 to the tables: if a row is added or removed before Z, Z leaves index 47
    // and this fails.
    EXPECT_EQ(std::wstring(L"Z"), LegacyKeyTable[sharedRows - 1].name);
    // Ctrl-M is Enter to the newer hosts, and no key of its own to the older ones.
    EXPECT_EQ(invalidHotkey, CodesOf(LegacyKeyTable, L"M")[WithCtrl]);
    // M is the 13th letter, so its control character is 0xD, the same as Enter's.
    EXPECT_EQ(0xD, CodesOf(KeystrokeKeyTable, L"M")[WithCtrl]);
}

// Codes the host reports for well-known keys, stated independently of the tables: the PC keyboard's
// extended codes, the control characters, and the host's own numbers.
TEST(KeyTables, CodesAreTheHostsKeyCodes) {
    struct Known {
        const wchar_t* key;
        Column column;
        std::int32_t code;
    };
    // These are looked up in both tables, so the list must keep to columns that both have;
    // CtrlAltShift would read past a legacy row. The F5 entry shows how a code is built: Ctrl-F1
    // is 0x1005E, Ctrl-F5 lies four further at 0x10062, and Alt adds 0x40000, giving 0x50062.
    const Known shared[] = {
        {L"F1", Plain, 0x1003B},          {L"F10", Plain, 0x10044},     {L"F11", Plain, 0x10085},
        {L"F12", Plain, 0x10086},         {L"F1", WithShift, 0x10054},  {L"F1", WithCtrl, 0x1005E},
        {L"F1", WithAlt, 0x10068},        {L"F5", Plain, 0x1003F},      {L"F5", CtrlAlt, 0x50062},
        {L"Home", Plain, 0x10047},        {L"Up", Plain, 0x10048},      {L"PgUp", Plain, 0x10049},
        {L"Left", Plain, 0x1004B},        {L"Right", Plain, 0x1004D},   {L"End", Plain, 0x1004F},
        {L"Down", Plain, 0x10050},        {L"PgDn", Plain, 0x10051},    {L"Ins", Plain, 0x10052},
        {L"Del", Plain, 0x10053},         {L"Home", WithCtrl, 0x10077}, {L"Home", WithShift, 0x100CA},
        {L"1", WithAlt, 0x100E2},         {L"Left", WithAlt, 0x100F4},  {L"A", WithAlt, 0x1001E},
        {L"Del", CtrlAlt, invalidHotkey},
    };
    for (const auto& k : shared) {
        for (int scheme = 0; scheme < 2; ++scheme) {
            const std::int32_t* codes =
                scheme ? CodesOf(KeystrokeKeyTable, k.key) : CodesOf(LegacyKeyTable, k.key);
            EXPECT_EQ(k.code, codes[k.column])
                << Quoted(k.key) << " column " << k.column << (scheme ? " keystroke" : " legacy");
        }
    }
    // Kept apart from the shared list because the two schemes differ here: Backspace is BkSp in
    // the legacy table, and B is checked in the column that only keystroke rows have.
    const Known keystroke[] = {
        {L"Enter", WithShift, 0x80D},   {L"Enter", WithCtrl, 0xC0D}, {L"Backspace", WithShift, 0x87F},
        {L"Backspace", WithCtrl, 0x7F}, {L"[", WithCtrl, 0x8DB},     {L"B", CtrlAltShift, 0x70030},
    };
    for (const auto& k : keystroke)
        EXPECT_EQ(k.code, CodesOf(KeystrokeKeyTable, k.key)[k.column]);
    // The two Alt entries pin down which marker is held, a difference the general entry check
    // accepts either way.
    const Known legacy[] = {
        {L"\\", WithCtrl, 0x1C},       {L"BkSp", WithCtrl, 0x7F},         {L"Num-", CtrlShift, 0x3004A},
        {L"Num+", CtrlShift, 0x3004E}, {L"Num-", WithAlt, keyNotAllowed}, {L"Num+", WithAlt, keyNotAllowed},
    };
    for (const auto& k : legacy)
        EXPECT_EQ(k.code, CodesOf(LegacyKeyTable, k.key)[k.column]);

    // Ctrl with a letter is its control character wherever the table has a code.
    for (int letter = 0; letter < 26; ++letter) {
        // The second element ends the string, making a one-letter key name such as "C".
        const wchar_t name[2] = {static_cast<wchar_t>(L'A' + letter), 0};
        for (const std::int32_t* codes : {CodesOf(LegacyKeyTable, name), CodesOf(KeystrokeKeyTable, name)}) {
            // The guard lets markers through, as for the legacy Ctrl-M. A code wrongly replaced by
            // a marker is therefore not noticed here but in the comparison with the documented
            // rows.
            if (codes[WithCtrl] > 0) {
                EXPECT_EQ(letter + 1, codes[WithCtrl]) << static_cast<char>('A' + letter);
            }
            if (codes[CtrlShift] > 0) {
                // For C, letter is 2, so Ctrl gives 3 and Ctrl-Shift gives 0x20003.
                EXPECT_EQ(0x20000 + letter + 1, codes[CtrlShift]) << static_cast<char>('A' + letter);
            }
        }
    }
    // Ctrl and Alt with the digits 1 to 9 and 0 count up from 0xE2.
    const wchar_t* digits[] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"0"};
    // The key 0 comes last, after 9, as on the keyboard: 1 gives 0xE2, 9 gives 0xEA and 0 gives
    // 0xEB, plus 0x10000 where Alt is held.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(0x100E2 + i, CodesOf(LegacyKeyTable, digits[i])[WithAlt]);
        EXPECT_EQ(0xE2 + i, CodesOf(KeystrokeKeyTable, digits[i])[WithCtrl]);
        EXPECT_EQ(0x100E2 + i, CodesOf(KeystrokeKeyTable, digits[i])[WithAlt]);
    }
}

TEST(KeyTables, LatinOneAliasesAreTheLowBytesOfTheirKeysCtrlCodes) {
    int found = 0;
    for (const auto& a : KeystrokeKeyAliases) {
        // Aliases spelled in ASCII are ordinary words or signs and do not follow this rule.
        if (a.alias[0] < 0x80) continue;
        ++found;
        EXPECT_EQ(L'\0', a.alias[1]);
        // The mask drops the higher bits of the Ctrl code: 0x8DB, the code of Ctrl-[, would leave
        // 0xDB.
        EXPECT_EQ(a.alias[0], CodesOf(KeystrokeKeyTable, a.key)[WithCtrl] & 0xFF);
    }
    // Without this count the test would pass with nothing checked if the aliases disappeared.
    EXPECT_EQ(4, found);
}

TEST(KeyTables, EachColumnsPrefixNamesTheModifiersThatSelectIt) {
    // Equal lengths, settled at compile time, keep the loop below inside both arrays.
    static_assert(ModifierPrefixCount == std::size(expected::modifierPrefixes));
    for (int i = 0; i < ModifierPrefixCount; ++i)
        EXPECT_STREQ(expected::modifierPrefixes[i], ModifierPrefixes[i]);
    // Each column's prefix names exactly the modifiers whose set selects that column.
    for (int set = 0; set < 8; ++set) {
        for (const int* columns : {LegacyColumnOfModifiers, KeystrokeColumnOfModifiers}) {
            const int column = columns[set];
            // Must come before the prefix lookup, since NoColumn stands for the absence of a
            // column and is no index.
            if (column == NoColumn) continue;
            const std::wstring prefix = ModifierPrefixes[column];
            // Comparing two truth values catches both errors: a modifier in the set that the
            // prefix lacks, and one in the prefix that the set lacks.
            EXPECT_EQ((set & ModifierShift) != 0, prefix.find(L"Shift-") != std::wstring::npos) << set;
            EXPECT_EQ((set & ModifierCtrl) != 0, prefix.find(L"Ctrl-") != std::wstring::npos) << set;
            EXPECT_EQ((set & ModifierAlt) != 0, prefix.find(L"Alt-") != std::wstring::npos) << set;
        }
    }
    // And each set selects its documented column, or none.
    for (int set = 0; set < 8; ++set) {
        const int legacy = expected::legacyColumnOfSet[set], keystroke = expected::keystrokeColumnOfSet[set];
        // The expected tables write "no column" as a negative number, which is turned into
        // NoColumn before comparing.
        EXPECT_EQ(legacy < 0 ? NoColumn : legacy, LegacyColumnOfModifiers[set]) << "legacy set " << set;
        EXPECT_EQ(keystroke < 0 ? NoColumn : keystroke, KeystrokeColumnOfModifiers[set])
            << "keystroke set " << set;
    }
}

// Every row of each table as documented: its key name, in its place, and its code in every modifier column.
template <typename Row, int Rows, int Columns, size_t DocumentedRows>
void ExpectDocumentedRows(const Row (&table)[Rows],
                          const expected::KeyRow<Columns> (&documented)[DocumentedRows], const char* scheme) {
    // Columns is deduced from the documented rows, so a table of another width stops the build
    // instead of being read out of bounds.
    static_assert(sizeof table[0].codes / sizeof table[0].codes[0] == Columns, "one code per column");
    EXPECT_EQ(DocumentedRows, static_cast<size_t>(Rows)) << scheme << " rows";
    // A differing row count has only been reported at this point, so the loop stops at the shorter
    // array.
    for (size_t r = 0; r < std::min(DocumentedRows, static_cast<size_t>(Rows)); ++r) {
        const auto& want = documented[r];
        EXPECT_EQ(std::wstring(want.name), table[r].name) << scheme << " row " << r;
        for (int c = 0; c < Columns; ++c) {
            EXPECT_EQ(want.codes[c], table[r].codes[c])
                << scheme << " row " << r << ", " << Quoted(expected::modifierPrefixes[c])
                << Quoted(want.name) << ": 0x" << std::hex << want.codes[c] << " documented, 0x"
                << table[r].codes[c] << " held";
        }
    }
}

// Catches what the general rules cannot: two plain codes swapped between keys are still unique and
// carry the right bits.
TEST(KeyTables, EveryRowHoldsItsDocumentedCodeInEveryColumn) {
    ExpectDocumentedRows(LegacyKeyTable, expected::legacyKeys, "legacy");
    ExpectDocumentedRows(KeystrokeKeyTable, expected::keystrokeKeys, "keystroke");
}

// Compares by position and exact spelling, so a changed order or a change of case fails, although
// the name checks above ignore ASCII case.
template <typename Alias, int Count, size_t DocumentedCount>
void ExpectDocumentedAliases(const Alias (&aliases)[Count],
                             const expected::Alias (&documented)[DocumentedCount], const char* scheme) {
    EXPECT_EQ(DocumentedCount, static_cast<size_t>(Count)) << scheme << " aliases";
    for (size_t i = 0; i < std::min(DocumentedCount, static_cast<size_t>(Count)); ++i) {
        EXPECT_EQ(std::wstring(documented[i].alias), aliases[i].alias) << scheme << " alias " << i;
        EXPECT_EQ(std::wstring(documented[i].key), aliases[i].key)
            << scheme << " alias " << i << " " << Quoted(documented[i].alias);
    }
}

TEST(KeyTables, EachSchemeHoldsItsDocumentedAliasesInOrder) {
    ExpectDocumentedAliases(LegacyKeyAliases, expected::legacyAliases, "legacy");
    ExpectDocumentedAliases(KeystrokeKeyAliases, expected::keystrokeAliases, "keystroke");
}

} // namespace
