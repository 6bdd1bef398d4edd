// Hotkey names in both schemes: parsing what users and the host type, naming codes, and the full list.
#include "keys/hotkey_names.h"

#include "host/host_version.h"
#include "keys/key_tables.h"
#include "settings/settings_store.h"

#include "support/expected_key_tables.h"
#include "support/expected_listings.h"
#include "recorder.h"
#include "support/recorded.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ios>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One text and what ParseHotkey must give for it in each scheme. A positive number is a keystroke
// code; 0 means a key or modifier combination the scheme does not know; a marker means a known key
// without a usable code, such as keyNotAllowed for a bare A.
struct ParseCase {
    const wchar_t* text;
    std::int32_t legacy;
    std::int32_t keystroke;
};

// ParseHotkey picks its table by the global keystrokeNames, so each text is parsed twice with the
// global switched in between. It is left at 1 afterwards, so a test that relies on a scheme has to
// set it itself.
void ExpectParses(const ParseCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        keystrokeNames = 0;
        EXPECT_EQ(cases[i].legacy, ParseHotkey(cases[i].text)) << "legacy " << Quoted(cases[i].text);
        keystrokeNames = 1;
        EXPECT_EQ(cases[i].keystroke, ParseHotkey(cases[i].text)) << "keystroke " << Quoted(cases[i].text);
    }
}

TEST(ParseHotkey, TakesNamesAsUsersTypeThemInBothSchemes) {
    // Ctrl-Alt-Shift-F1 shows the gap between the schemes: the legacy table has no column for
    // three modifiers and gives 0, while the other adds 0x60000 to the 0x1005E of Ctrl-F1 and
    // gives 0x7005E.
    const ParseCase cases[] = {
        {L"F5", 0x1003F, 0x1003F},
        {L"ctrl-alt-f5", 0x50062, 0x50062},
        {L"Control-Shift-Home", 0x300CA, 0x300CA},
        {L"c-a", 0x1, 0x1},
        {L"Alt--", 0x10082, 0x108BD},
        {L"shift-PageUp", invalidHotkey, invalidHotkey},
        {L"Ctrl-C", invalidHotkey, invalidHotkey},
        {L"A", keyNotAllowed, keyNotAllowed},
        {L"Shift-Alt-F1", 0, 0},
        {L"Ctrl-Alt-Shift-F1", 0, 0x7005E},
        {L"Ctrl-M", invalidHotkey, 0xD},
        {L"Hyper-F1", 0, 0},
        {L"Ctrl-F13", 0, 0},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(ParseHotkey, DashesBelongToTheKeyNameWhenTheyStartAPart) {
    // A dash ends a part only when the part already has a character and more text follows. So
    // Ctrl-Alt-- splits into Ctrl, Alt and the key "-", which gives 0x508BD with keystroke names,
    // and a marker in the legacy scheme because that key has no Ctrl-Alt code there.
    const ParseCase cases[] = {
        {L"", 0, 0},
        {L"-", keyNotAllowed, keyNotAllowed}, // the key "-"; an alias of "Minus" with keystroke names
        {L"Ctrl--", invalidHotkey, 0x8BD},
        {L"Ctrl---", 0, 0}, // the last "-" joins the "-" before it: "--" is no key name
        {L"Ctrl-", 0, 0},   // the "-" joins "Ctrl": no key is called "Ctrl-"
        {L"a-", 0, 0},
        {L"--F1", 0, 0},
        {L"Ctrl-Alt--", invalidHotkey, 0x508BD},
        {L"Alt-=", 0x10083, 0x10083},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(ParseHotkey, ModifierWordsComeInAnyOrderAndRepeat) {
    // The modifier words are gathered into a set, so neither order nor repetition counts:
    // CTL-S-S-F1 and s-c-f1 both reach the Ctrl-Shift column, 0x30054. Alt with Shift alone
    // selects no column in either scheme and gives 0.
    const ParseCase cases[] = {
        {L"Shift-Ctrl-F1", 0x30054, 0x30054},
        {L"ctrl-shift-F1", 0x30054, 0x30054},
        {L"Ctrl-Ctrl-Shift-F1", 0x30054, 0x30054},
        {L"s-c-f1", 0x30054, 0x30054},
        {L"CTL-S-S-F1", 0x30054, 0x30054},
        {L"Alt-Control-F5", 0x50062, 0x50062},
        {L"a-c-s-F1", 0, 0x7005E},
        {L"shift-alt-ctrl-alt-B", 0, 0x70030},
        {L"Alt-Shift-A", 0, 0},
        {L"a", keyNotAllowed, keyNotAllowed}, // a modifier word in last place is a key name
        {L"ctrl-s", invalidHotkey, invalidHotkey},
        {L"Ctrl-Alt-Del", invalidHotkey, invalidHotkey},
        {L"Ctrl-Alt-Shift-Del", 0, 0x70093},
        // A "-" ending the text belongs to the key name: the legacy keypad minus, as the list shows it.
        {L"Shift-Ctrl-Num-", 0x3004A, 0},
        {L"Ctrl-Num-", 0x1004A, 0},
        {L"Ctrl-Alt-Num-", 0x5004A, 0},
        {L"Num-", keyNotAllowed, 0},
        {L"Alt-Num-", keyNotAllowed, 0},
        {L"Ctrl-Shift-Num+", 0x3004E, 0},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(ParseHotkey, NoTextAtAllNamesNothing) {
    for (int scheme = 0; scheme < 2; ++scheme) {
        keystrokeNames = scheme;
        EXPECT_EQ(0, ParseHotkey(nullptr)) << "scheme " << scheme;
    }
}

TEST(ParseHotkey, NothingIsTrimmed) {
    const ParseCase cases[] = {
        {L" F5", 0, 0}, {L"F5 ", 0, 0}, {L"Ctrl -F5", 0, 0}, {L"Ctrl- F5", 0, 0}, {L"Ctrl-F5\t", 0, 0},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(ParseHotkey, EachSchemeTakesItsOwnAliases) {
    // The result tells an unknown alias from a known one whose key lacks that combination: in the
    // legacy scheme Ctrl-Plus gives 0, but Ctrl-Dot gives invalidHotkey, because Dot is understood
    // and only its Ctrl code is missing.
    const ParseCase cases[] = {
        {L"pageup", 0x10049, 0x10049},
        {L"Ctrl-PAGEDOWN", 0x10076, 0x10076},
        {L"Ctrl-Alt-Insert", 0x50092, 0x50092},
        {L"delete", 0x10053, 0x10053},
        {L"Ctrl-Backspace", 0x7F, 0x7F},
        {L"Ctrl-BkSp", 0x7F, 0x7F},
        {L"Alt-Grave", 0x10029, 0x10860},
        {L"Alt-Backquote", 0x10029, 0},
        {L"Ctrl-Minus", invalidHotkey, 0x8BD},
        {L"Ctrl-Plus", 0, 0x8BB},
        {L"Alt-Equals", 0x10083, 0x10083},
        {L"Ctrl-Backslash", 0x1C, 0x8DC},
        {L"Alt-Slash", 0x10035, 0},
        {L"Ctrl-/", invalidHotkey, 0x835},
        {L"Ctrl-Multiply", 0, 0x10037},
        {L"Alt-Semi", 0x10027, 0x10027},
        {L"ctrl-alt-apostrophe", 0x50028, 0x50028},
        {L"Alt-Comma", 0x10033, 0x10033},
        {L"Ctrl-Dot", invalidHotkey, 0x834},
        {L"Ctrl-Period", invalidHotkey, 0x834},
        {L"Shift-Enter", 0, 0x80D},
        {L"Ctrl-Num*", 0x10037, 0},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(ParseHotkey, OnlyAsciiLettersFoldSoLatinOneAliasesMatchExactly) {
    const ParseCase cases[] = {
        {L"Ctrl-\u00BD", 0, 0x8BD}, // ½ for Minus
        {L"Ctrl-\u00DB", 0, 0x8DB}, // Û for [
        {L"Ctrl-\u00DD", 0, 0x8DD}, // Ý for ]
        {L"Ctrl-\u00DC", 0, 0x8DC}, // Ü for backslash
        {L"Ctrl-\u00FB", 0, 0},     // û does not fold onto Û
        {L"Ctrl-\u00FD", 0, 0},     // ý
        {L"Ctrl-\u00FC", 0, 0},     // ü
        {L"Ctrl-\u212A", 0, 0},     // Kelvin sign does not fold onto K
        {L"\u017Fhift-F1", 0, 0},   // long s does not fold onto s
        {L"CTRL-ALT-SHIFT-f1", 0, 0x7005E},
        {L"cOnTrOl-hOmE", 0x10077, 0x10077},
        // The signs beside the letters fold onto nothing: "@" and "[" beside A to Z, "`" and "{" beside a-z.
        {L"Ctrl-@", 0, 0},
        {L"Ctrl-{", 0, 0},
        {L"Ctrl-`", 0, 0x860},
        {L"Ctrl-[", invalidHotkey, 0x8DB},
        {L"Alt-@", 0, 0},
        {L"Alt-{", 0, 0},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(ParseHotkey, LongPartsAreCutAt1023UnitsAndMatchNothing) {
    for (int scheme = 0; scheme < 2; ++scheme) {
        keystrokeNames = scheme;
        for (size_t n : {1022u, 1023u, 1024u, 5000u}) {
            EXPECT_EQ(0, ParseHotkey(std::wstring(n, L'A').c_str())) << n;
            EXPECT_EQ(0, ParseHotkey((L"Ctrl-" + std::wstring(n, L'F')).c_str())) << n;
            // Reading goes on after the cut: the "-" still ends the overlong part, which is no modifier.
            EXPECT_EQ(0, ParseHotkey((std::wstring(n, L'c') + L"-F1").c_str())) << n;
            // The blanks push this part past the limit, but its first 1023 units still hold F5 and
            // blanks, so the cut must not turn it into F5.
            EXPECT_EQ(0, ParseHotkey((L"F5" + std::wstring(n, L' ')).c_str())) << n;
        }
        // A long text of short parts is fine: the limit is per part.
        std::wstring many;
        for (int i = 0; i < 2000; ++i)
            many += L"Ctrl-";
        EXPECT_EQ(0x1005E, ParseHotkey((many + L"F1").c_str()));
    }
}

// Every keystroke in a table has a name that parses back to it, in the same scheme.
template <typename Row, int Rows> void ExpectRoundTrip(const Row (&table)[Rows]) {
    constexpr int columns = sizeof table[0].codes / sizeof table[0].codes[0];
    for (const auto& row : table) {
        for (int c = 0; c < columns; ++c) {
            if (row.codes[c] <= 0) continue;
            // FormatHotkey takes no code as an argument: it names the one in
            // PluginSettings.hotkey, which therefore has to be set first. For 0x30054, found in
            // the Ctrl-Shift column of F1, the name must be "Ctrl-Shift-" followed by "F1".
            PluginSettings.hotkey = static_cast<std::uint32_t>(row.codes[c]);
            wchar_t name[1024];
            ASSERT_EQ(0, FormatHotkey(name)) << std::hex << row.codes[c];
            EXPECT_EQ(std::wstring(ModifierPrefixes[c]) + row.name, name);
            EXPECT_EQ(row.codes[c], ParseHotkey(name)) << Quoted(name);
        }
    }
}

TEST(FormatHotkey, EveryKeystrokeNamesItselfAndParsesBack) {
    // The scheme has to match the table, since formatting and parsing both go by this global and
    // not by the table passed in.
    keystrokeNames = 0;
    ExpectRoundTrip(LegacyKeyTable);
    keystrokeNames = 1;
    ExpectRoundTrip(KeystrokeKeyTable);
}

TEST(FormatHotkey, NamesCodesInEachColumnAndReportsUnknownOnes) {
    // A code with the text and result expected of FormatHotkey. An unknown code gives -1 but still
    // fills the buffer, with "(unknown)", so a caller that ignores the result has a text to show.
    struct FormatCase {
        int scheme;
        std::uint32_t hotkey;
        const wchar_t* text;
        int result;
    };
    const FormatCase cases[] = {
        {0, 0, L"None", 0},
        {1, 0, L"None", 0},
        {0, 0x1003F, L"F5", 0},
        {1, 0x1003F, L"F5", 0},
        {0, 0x10054, L"Shift-F1", 0},
        {0, 0x1005E, L"Ctrl-F1", 0},
        {1, 0x10068, L"Alt-F1", 0},
        {0, 0x30054, L"Ctrl-Shift-F1", 0},
        {1, 0x30054, L"Ctrl-Shift-F1", 0},
        {0, 0x50062, L"Ctrl-Alt-F5", 0},
        {1, 0x7005E, L"Ctrl-Alt-Shift-F1", 0},
        {0, 0x7005E, L"(unknown)", -1},
        {0, 0x3004A, L"Ctrl-Shift-Num-", 0},
        {0, 0x1C, L"Ctrl-\\", 0},
        {1, 0x8DC, L"Ctrl-\\", 0},
        {1, 0x70093, L"Ctrl-Alt-Shift-Del", 0},
        {1, 0xD, L"Ctrl-M", 0},
        {0, 0xD, L"(unknown)", -1},
        {0, 0x10001, L"(unknown)", -1},
        {1, 0x10001, L"(unknown)", -1},
        // The markers are never a hotkey, even if one reached the setting.
        {0, 0xFFFFFFFFu, L"(unknown)", -1},
        {1, 0xFFFFFFFEu, L"(unknown)", -1},
    };
    for (const auto& c : cases) {
        keystrokeNames = c.scheme;
        PluginSettings.hotkey = c.hotkey;
        wchar_t buffer[1024];
        // Filled so that the comparison below holds only when FormatHotkey wrote the ending zero
        // itself.
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(c.result, FormatHotkey(buffer)) << std::hex << c.hotkey << " scheme " << c.scheme;
        EXPECT_EQ(std::wstring(c.text), buffer) << std::hex << c.hotkey << " scheme " << c.scheme;
    }
}

// Cuts text at each separator. A separator at the very end adds no empty line, so "a\nb\n" and
// "a\nb" both give two lines, and empty text gives none. The separator must not be empty, or the
// search would never move on.
std::vector<std::wstring> Lines(const std::wstring& text, const std::wstring& separator) {
    std::vector<std::wstring> lines;
    size_t at = 0;
    for (size_t end; (end = text.find(separator, at)) != std::wstring::npos; at = end + separator.size())
        lines.push_back(text.substr(at, end - at));
    if (at < text.size()) lines.push_back(text.substr(at)); // an unterminated last line
    return lines;
}

void ExpectListing(int scheme, const wchar_t* expectedText, size_t expectedLines) {
    keystrokeNames = scheme;
    Recorder_Reset();
    EXPECT_EQ(0, ListHotkeys());
    const std::wstring written = recorded::Stdout();
    // The expected constant carries one character ahead of its first line, which substr(1) drops,
    // and separates its lines with "\n" where the program writes "\r\n".
    const auto expected = Lines(std::wstring(expectedText).substr(1), L"\n");
    const auto got = Lines(written, L"\r\n");
    ASSERT_EQ(expectedLines, expected.size());
    EXPECT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < expected.size() && i < got.size(); ++i)
        EXPECT_EQ(expected[i], got[i]) << "line " << i + 1 << " of scheme " << scheme;
    // Nothing but the lines, each ended by "\r\n".
    std::wstring whole;
    for (const auto& line : expected)
        whole += line + L"\r\n";
    // Lines forgives a missing ending on the last line; this comparison does not.
    EXPECT_TRUE(whole == written) << "output differs beyond its lines";
    EXPECT_EQ(L"", recorded::Stderr());
}

// What the list shows can be typed back: each name on a line parses to that key's codes, in column order.
template <typename Row, int Rows> void ExpectListingParsesBack(int scheme, const Row (&table)[Rows]) {
    constexpr int columns = sizeof table[0].codes / sizeof table[0].codes[0];
    keystrokeNames = scheme;
    Recorder_Reset();
    ListHotkeys();
    const auto lines = Lines(recorded::Stdout(), L"\r\n");
    // A hard stop, because the loop below indexes lines by table row.
    ASSERT_EQ(static_cast<size_t>(Rows), lines.size());
    for (int r = 0; r < Rows; ++r) {
        std::vector<std::int32_t> listed, expected;
        // A name that fails to parse adds 0 or a marker, and one too many or too few changes the
        // length, so either shows up against the row's positive codes.
        for (const auto& name : Lines(lines[r], L" \u00B7 "))
            listed.push_back(ParseHotkey(name.c_str()));
        for (int c = 0; c < columns; ++c)
            if (table[r].codes[c] > 0) expected.push_back(table[r].codes[c]);
        EXPECT_EQ(expected, listed) << Quoted(lines[r]);
    }
}

TEST(ListHotkeys, EveryListedNameParsesBackToItsCode) {
    ExpectListingParsesBack(0, LegacyKeyTable);
    ExpectListingParsesBack(1, KeystrokeKeyTable);
}

TEST(ListHotkeys, WritesEveryLegacyCombination) {
    ExpectListing(0, ExpectedLegacyListing, 74);
}

TEST(ListHotkeys, WritesEveryKeystrokeNameCombination) {
    ExpectListing(1, ExpectedKeystrokeListing, 72);
}

// A scheme as documented, read from the expected tables only: the names and codes a user may type or see.
struct DocumentedScheme {
    const char* what;
    int keystrokeNames;
    int columns;
    std::vector<std::pair<std::wstring, const std::int32_t*>> rows;
    std::vector<expected::Alias> aliases;
};

template <int Columns, size_t Rows, size_t Aliases>
DocumentedScheme Documented(const char* what, int keystrokeNames,
                            const expected::KeyRow<Columns> (&rows)[Rows],
                            const expected::Alias (&aliases)[Aliases]) {
    DocumentedScheme scheme{what, keystrokeNames, Columns, {}, {std::begin(aliases), std::end(aliases)}};
    for (const auto& row : rows)
        scheme.rows.emplace_back(row.name, row.codes);
    return scheme;
}

const DocumentedScheme& LegacyScheme() {
    static const DocumentedScheme s = Documented("legacy", 0, expected::legacyKeys, expected::legacyAliases);
    return s;
}
const DocumentedScheme& KeystrokeScheme() {
    static const DocumentedScheme s =
        Documented("keystroke", 1, expected::keystrokeKeys, expected::keystrokeAliases);
    return s;
}

// Only A to Z fold.
std::wstring AsciiLower(std::wstring text) {
    for (auto& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}
std::wstring AsciiUpper(std::wstring text) {
    for (auto& c : text)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

// The documented codes of the key that a name (a key name or an alias) stands for, or null.
const std::int32_t* DocumentedCodes(const DocumentedScheme& scheme, const std::wstring& name) {
    std::wstring key = AsciiLower(name);
    for (const auto& a : scheme.aliases)
        if (key == AsciiLower(a.alias)) key = AsciiLower(a.key);
    for (const auto& row : scheme.rows)
        if (key == AsciiLower(row.first)) return row.second;
    return nullptr;
}

std::string Hex(std::int32_t code) {
    std::ostringstream text;
    text << (code < 0 ? "-0x" : "0x") << std::hex << std::uppercase << (code < 0 ? -code : code);
    return text.str();
}

// Every key name and alias of either scheme, with every column's prefix and with the two modifier sets no
// column takes (Alt-Shift in both schemes, Ctrl-Alt-Shift in the legacy one), as typed, in lower case and in
// upper case: the documented code of that key in that column, or 0 where the scheme has no such name or
// column.
TEST(ParseHotkey, EveryNameOfEitherSchemeGivesItsDocumentedCodeInEveryColumn) {
    std::vector<std::wstring> names;
    for (const DocumentedScheme* scheme : {&LegacyScheme(), &KeystrokeScheme()}) {
        for (const auto& row : scheme->rows)
            names.push_back(row.first);
        for (const auto& a : scheme->aliases)
            names.push_back(a.alias);
    }
    struct Prefix {
        std::wstring text;
        int column; // -1: no column in either scheme
    };
    std::vector<Prefix> prefixes;
    for (int c = 0; c < expected::keystrokeColumns; ++c)
        prefixes.push_back({expected::modifierPrefixes[c], c});
    prefixes.push_back({L"Alt-Shift-", -1});
    prefixes.push_back({L"Shift-Alt-", -1});
    for (const DocumentedScheme* scheme : {&LegacyScheme(), &KeystrokeScheme()}) {
        keystrokeNames = scheme->keystrokeNames;
        for (const auto& name : names) {
            const std::int32_t* codes = DocumentedCodes(*scheme, name);
            for (const auto& prefix : prefixes) {
                const bool hasColumn = prefix.column >= 0 && prefix.column < scheme->columns;
                const std::int32_t want = codes && hasColumn ? codes[prefix.column] : 0;
                const std::wstring text = prefix.text + name;
                for (const std::wstring& typed : {text, AsciiLower(text), AsciiUpper(text)}) {
                    const std::int32_t got = ParseHotkey(typed.c_str());
                    EXPECT_EQ(want, got) << scheme->what << " " << Quoted(typed) << ": " << Hex(want)
                                         << " documented, " << Hex(got) << " parsed";
                }
            }
        }
    }
}

// Each modifier word alone, and every set of them in either order, selects the documented column.
TEST(ParseHotkey, EveryModifierWordAndSetSelectsItsColumn) {
    struct Word {
        const wchar_t* word;
        int set; // Shift 1, Ctrl 2, Alt 4
    };
    const Word words[] = {{L"s", 1},    {L"shift", 1},   {L"c", 2}, {L"ctl", 2},
                          {L"ctrl", 2}, {L"control", 2}, {L"a", 4}, {L"alt", 4}};
    for (const DocumentedScheme* scheme : {&LegacyScheme(), &KeystrokeScheme()}) {
        keystrokeNames = scheme->keystrokeNames;
        const int* columnOfSet =
            scheme->keystrokeNames ? expected::keystrokeColumnOfSet : expected::legacyColumnOfSet;
        const std::int32_t* codesOfB = DocumentedCodes(*scheme, L"B");
        ASSERT_NE(nullptr, codesOfB);
        for (const auto& w : words) {
            for (const std::wstring& word : {std::wstring(w.word), AsciiUpper(w.word)}) {
                const std::wstring text = word + L"-B";
                EXPECT_EQ(codesOfB[columnOfSet[w.set]], ParseHotkey(text.c_str()))
                    << scheme->what << " " << Quoted(text);
            }
        }
        for (int set = 0; set < 8; ++set) {
            const std::int32_t want = columnOfSet[set] < 0 ? 0 : codesOfB[columnOfSet[set]];
            std::wstring forward, backward;
            if (set & 1) forward += L"Shift-";
            if (set & 2) forward += L"Ctrl-";
            if (set & 4) forward += L"Alt-";
            if (set & 4) backward += L"a-";
            if (set & 2) backward += L"c-";
            if (set & 1) backward += L"s-";
            for (const std::wstring& text : {forward + L"B", backward + L"b"})
                EXPECT_EQ(want, ParseHotkey(text.c_str())) << scheme->what << " " << Quoted(text);
        }
    }
}

// Every documented keystroke code of either scheme, formatted in each scheme: its own key and column's name,
// or "(unknown)" with -1 when that scheme holds no such code.
TEST(FormatHotkey, EveryDocumentedCodeNamesItsKeyAndColumn) {
    std::vector<std::int32_t> codes;
    for (const DocumentedScheme* scheme : {&LegacyScheme(), &KeystrokeScheme()})
        for (const auto& row : scheme->rows)
            for (int c = 0; c < scheme->columns; ++c)
                if (row.second[c] > 0) codes.push_back(row.second[c]);
    for (const DocumentedScheme* scheme : {&LegacyScheme(), &KeystrokeScheme()}) {
        keystrokeNames = scheme->keystrokeNames;
        for (const std::int32_t code : codes) {
            std::wstring want = L"(unknown)";
            int wantResult = -1;
            for (const auto& row : scheme->rows) {
                for (int c = 0; c < scheme->columns; ++c) {
                    if (row.second[c] != code) continue;
                    want = expected::modifierPrefixes[c] + row.first;
                    wantResult = 0;
                }
            }
            PluginSettings.hotkey = static_cast<std::uint32_t>(code);
            wchar_t buffer[1024];
            std::fill(std::begin(buffer), std::end(buffer), L'#');
            EXPECT_EQ(wantResult, FormatHotkey(buffer)) << scheme->what << " " << Hex(code);
            EXPECT_EQ(want, buffer) << scheme->what << " " << Hex(code);
        }
    }
}

} // namespace
