// Colour names, #RGB and #RRGGBB to colours, and colours back to names.
#include "settings/color_names.h"

#include "support/expected_texts.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace {

struct Keyword {
    const wchar_t* name;
    std::uint32_t rgb;
};

const Keyword cssKeywords[] = {
#include "support/css_color_keywords.inc"
};

// Spellings of the keyword list that our table deliberately leaves out; ParseColorName still has an
// answer for each.
const struct {
    const wchar_t* keyword;
    bool parses; // the grey spellings parse through the grey rule; later additions do not parse
} leftOut[] = {
    {L"darkgrey", true},  {L"darkslategrey", true},  {L"dimgrey", true},   {L"grey", true},
    {L"lightgrey", true}, {L"lightslategrey", true}, {L"slategrey", true}, {L"rebeccapurple", false},
};

std::wstring Lower(const wchar_t* s) {
    std::wstring r = s;
    for (auto& c : r)
        c = static_cast<wchar_t>(std::towlower(c));
    return r;
}

std::wstring Upper(const wchar_t* s) {
    std::wstring r = s;
    for (auto& c : r)
        c = static_cast<wchar_t>(std::towupper(c));
    return r;
}

const Keyword* FindKeyword(const std::wstring& lowerName) {
    for (const auto& k : cssKeywords)
        if (lowerName == k.name) return &k;
    return nullptr;
}

bool IsLeftOut(const wchar_t* keyword, bool* parses) {
    for (const auto& l : leftOut)
        if (std::wstring(keyword) == l.keyword) {
            *parses = l.parses;
            return true;
        }
    return false;
}

TEST(ColorNameTable, MatchesTheIndependentKeywordList) {
    // Every table entry is a keyword with the standard's value, stored with its terminator in 22 units.
    EXPECT_EQ(22u, std::extent<decltype(ColorName::name)>::value);
    for (const auto& entry : ColorNameTable) {
        const std::wstring name = entry.name;
        ASSERT_LE(name.size(), 20u);
        for (size_t i = name.size(); i < 22; ++i)
            EXPECT_EQ(0, entry.name[i]) << Quoted(name);
        const Keyword* k = FindKeyword(Lower(entry.name));
        ASSERT_NE(nullptr, k) << Quoted(name);
        EXPECT_EQ(k->rgb, entry.rgb) << Quoted(name);
    }
    // Every keyword is in the table, or is one of the spellings left out on purpose.
    int inTable = 0;
    for (const auto& k : cssKeywords) {
        bool parses = false;
        bool found = false;
        for (const auto& entry : ColorNameTable)
            found = found || Lower(entry.name) == k.name;
        if (found) {
            ++inTable;
            continue;
        }
        ASSERT_TRUE(IsLeftOut(k.name, &parses)) << Quoted(k.name);
        EXPECT_EQ(parses ? static_cast<std::int32_t>(k.rgb) : -1, ParseColorName(k.name)) << Quoted(k.name);
    }
    EXPECT_EQ(ColorNameCount, inTable);
}

TEST(ColorNameTable, KeepsTheStandardOrderAndItsOwnSpellings) {
    for (int i = 1; i < ColorNameCount; ++i)
        EXPECT_LT(Lower(ColorNameTable[i - 1].name), Lower(ColorNameTable[i].name)) << i;
    EXPECT_STREQ(L"AliceBlue", ColorNameTable[0].name);
    EXPECT_STREQ(L"YellowGreen", ColorNameTable[ColorNameCount - 1].name);
    EXPECT_STREQ(L"Hotpink", FindColorName(0xFF69B4));
    EXPECT_STREQ(L"MediumAquaMarine", FindColorName(0x66CDAA));
    EXPECT_STREQ(L"CadetBlue", FindColorName(0x5F9EA0));
}

// Row by row against the documented names: each name, in any case, gives its keyword's value, and each value
// is shown by the first name in table order that has it (Cyan's value as Aqua, Magenta's as Fuchsia), letter
// for letter.
TEST(ColorNames, EveryNameGivesItsValueAndEveryValueShowsItsDocumentedName) {
    for (int i = 0; i < expected::colorNameCount; ++i) {
        const wchar_t* const name = expected::colorNames[i];
        const Keyword* k = FindKeyword(Lower(name));
        ASSERT_NE(nullptr, k) << Quoted(name) << " is no CSS keyword";
        // As typed in any case; the options command always passes it upper-cased.
        for (const std::wstring& typed : {std::wstring(name), Lower(name), Upper(name)})
            EXPECT_EQ(static_cast<std::int32_t>(k->rgb), ParseColorName(typed.c_str())) << Quoted(typed);
        const wchar_t* first = name;
        for (int j = 0; j < i; ++j) {
            if (FindKeyword(Lower(expected::colorNames[j]))->rgb == k->rgb) {
                first = expected::colorNames[j];
                break;
            }
        }
        const wchar_t* shown = FindColorName(k->rgb);
        ASSERT_NE(nullptr, shown) << Quoted(name);
        EXPECT_EQ(std::wstring(first), shown) << Quoted(name);
        EXPECT_EQ(std::wstring(name), ColorNameTable[i].name) << "row " << i;
    }
}

// Name to value to display name, for every entry; a shared value is named by its first entry.
TEST(ColorNames, EveryEntryRoundTrips) {
    for (const auto& entry : ColorNameTable) {
        std::wstring name = entry.name;
        const std::int32_t rgb = ParseColorName(entry.name);
        EXPECT_EQ(static_cast<std::int32_t>(entry.rgb), rgb) << Quoted(name);
        const std::wstring expected = name == L"Cyan" ? L"Aqua" : name == L"Magenta" ? L"Fuchsia" : name;
        const wchar_t* back = FindColorName(static_cast<std::uint32_t>(rgb));
        ASSERT_NE(nullptr, back) << Quoted(name);
        EXPECT_EQ(expected, back);
        EXPECT_EQ(static_cast<std::int32_t>(entry.rgb), ParseColorName(Lower(entry.name).c_str()));
    }
}

TEST(ColorNames, AcceptsHashHexAndNamesWhateverTheirCaseAndSeparators) {
    const struct {
        const wchar_t* text;
        std::int32_t rgb;
    } cases[] = {
        {L"#5F9EA0", 0x5F9EA0},
        {L"#5f9ea0", 0x5F9EA0},
        {L"#abc", 0xAABBCC},
        {L"#F0A", 0xFF00AA},
        {L"#000", 0},
        {L"#000000", 0},
        {L"#FFFFFF", 0xFFFFFF},
        {L"#ABCD", -1},
        {L"#12345", -1},
        {L"#1234567", -1},
        {L"#12345G", -1},
        {L"#", -1},
        {L"#FFF ", -1},
        {L"# FFF", -1},
        {L"#red", -1},
        // The characters on either side of each range of digits are no digits.
        {L"#/12", -1},
        {L"#12:", -1},
        {L"#@12", -1},
        {L"#12G", -1},
        {L"#`12", -1},
        {L"#12g", -1},
        {L"#09afAF", 0x09AFAF},
        {L"5F9EA0", -1},
        {L"0x5F9EA0", -1},
        {L"cadetblue", 0x5F9EA0},
        {L"Cadet Blue", 0x5F9EA0},
        {L"CADET-BLUE", 0x5F9EA0},
        {L"cadet_blue", 0x5F9EA0},
        {L"  CadetBlue", 0x5F9EA0},
        {L"C a-d_e\tt\u00A0Blue", 0x5F9EA0},
        {L"cadet\u3000blue", 0x5F9EA0}, // the platform's space above U+00FF
        {L"grey", 0x808080},
        {L"GREY", 0x808080},
        {L"LightGrey", 0xD3D3D3},
        {L"light grey", 0xD3D3D3},
        {L"Slate Grey", 0x708090},
        {L"dark slate grey", 0x2F4F4F},
        {L"G-R-E-Y", -1},
        {L"GR EY", -1},
        {L"gre-y", -1},
        {L"GreenYellow", 0xADFF2F},
        {L"LightGoldenrodYellowXYZ", 0xFAFAD2}, // only the first 20 kept characters count
        {L"Light Goldenrod Yellow-XYZ", 0xFAFAD2},
        {L"LightGoldenrodYello", -1},
        {L"", -1},
        {L"  -_ ", -1},
        {L"RebeccaPurple", -1},
        {L"Transparent", -1},
        {L"Black", 0},
        {L"Magenta", 0xFF00FF},
        {L"Cyan", 0x00FFFF},
        {L"Red2", -1},
        {L"Re", -1},
        {L"R\u00C9D", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rgb, ParseColorName(c.text)) << Quoted(c.text);
    EXPECT_EQ(-1, ParseColorName(nullptr));
}

TEST(ColorNames, ValuesWithoutANameHaveNone) {
    EXPECT_EQ(nullptr, FindColorName(0x123456));
    EXPECT_EQ(nullptr, FindColorName(0x1000000));
    EXPECT_STREQ(L"Fuchsia", FindColorName(0xFF00FF));
    EXPECT_STREQ(L"Aqua", FindColorName(0x00FFFF));
    EXPECT_STREQ(L"Black", FindColorName(0));
}

} // namespace
