// Option values: decimal, or hexadecimal after 0x.
#include "args/parse_number.h"

#include "support/wide_text.h"
#include <gtest/gtest.h>

#include <string>

namespace {

// A text, what ParseNumber returns for it, and the value it stores when it returns 0.
struct NumberCase {
    const wchar_t* text;
    int result;
    std::uint32_t value;
};

// Any other result leaves the destination as it was.
void ExpectParsed(const NumberCase& c) {
    std::uint32_t value = 0xDEADBEEF;
    EXPECT_EQ(c.result, ParseNumber(c.text, &value)) << Quoted(c.text);
    EXPECT_EQ(c.result == 0 ? c.value : 0xDEADBEEF, value) << Quoted(c.text);
}

TEST(ParseNumber, AcceptsDecimalAndHexadecimalWithin32Bits) {
    const NumberCase cases[] = {
        {L"0", 0, 0},
        {L"00012", 0, 12},
        {L"1000", 0, 1000},
        {L"0x1f", 0, 31},
        {L"0X1F", 0, 31},
        {L"0x0", 0, 0},
        {L"0x00000000FF", 0, 255},
        {L"4294967295", 0, 4294967295u},
        {L"0xFFFFFFFF", 0, 0xFFFFFFFFu},
        {L"00000000000000000000004294967295", 0, 4294967295u},
        {L"4294967296", 34, 0},
        {L"0x100000000", 34, 0},
        {L"5000000000", 34, 0},
        {L"99999999999999999999999999", 34, 0},
        {L"99999999999x", 34, 0}, // the range is judged on the digits before what follows them
        {L"0x", -1, 0},           // base 10 stops at the x
        {L"0xG", -1, 0},
        {L"0x-1", -1, 0},
        {L"0x 1", -1, 0},
        {L"x1F", -1, 0},
        {L"12 ", -1, 0},
        {L"12x", -1, 0},
        {L"1e3", -1, 0},
        {L"0x1fg", -1, 0},
        {L"", -1, 0},
        {L" 12", -1, 0},
        {L"+1", -1, 0},
        {L"-1", -1, 0},
        {L"1.5", -1, 0},
        {L"\uFF11\uFF12", -1, 0}, // fullwidth digits are not ASCII digits
        {L"1\uFF12", -1, 0},
        {L"\u0661", -1, 0}, // nor are Arabic-Indic ones
    };
    for (const auto& c : cases) {
        ExpectParsed(c);
    }
}

// Each base's digits end where the documentation says: 0 to 9 in both, A to F and a to f in base 16 only. The
// units on either side of every range ("/" and ":", "@" and "G", "`" and "g") are no digits, wherever they
// stand.
TEST(ParseNumber, TakesEachBasesDigitsUpToTheirBoundsAndNoFurther) {
    const NumberCase cases[] = {
        // Base 10: its first and last digit, and the neighbours of the range in front, inside and behind.
        {L"0", 0, 0},
        {L"9", 0, 9},
        {L"90", 0, 90},
        {L"09", 0, 9},
        {L"/", -1, 0},
        {L":", -1, 0},
        {L"/1", -1, 0},
        {L":1", -1, 0},
        {L"1/", -1, 0},
        {L"1:", -1, 0},
        {L"1/2", -1, 0},
        {L"1:2", -1, 0},
        // Hexadecimal letters are no decimal digits.
        {L"A", -1, 0},
        {L"a", -1, 0},
        {L"F", -1, 0},
        {L"1A", -1, 0},
        {L"1a", -1, 0},
        {L"9f", -1, 0},
        // Base 16: every range's ends and their neighbours, after 0x and further on.
        {L"0x9", 0, 9},
        {L"0xA", 0, 10},
        {L"0xF", 0, 15},
        {L"0xa", 0, 10},
        {L"0xf", 0, 15},
        {L"0x10", 0, 16},
        {L"0x19AFaf", 0, 0x19AFAF},
        {L"0xF0", 0, 0xF0},
        {L"0Xf0", 0, 0xF0},
        {L"0x/", -1, 0},
        {L"0x:", -1, 0},
        {L"0x@", -1, 0},
        {L"0xG", -1, 0},
        {L"0x`", -1, 0},
        {L"0xg", -1, 0},
        {L"0x1/", -1, 0},
        {L"0x1:", -1, 0},
        {L"0x1@", -1, 0},
        {L"0x1G", -1, 0},
        {L"0x1`", -1, 0},
        {L"0x1g", -1, 0},
        // The largest value in each base and one above it.
        {L"4294967295", 0, 4294967295u},
        {L"4294967296", 34, 0},
        {L"0xFFFFFFFF", 0, 0xFFFFFFFFu},
        {L"0xffffffff", 0, 0xFFFFFFFFu},
        {L"0x100000000", 34, 0},
        {L"0x0FFFFFFFF", 0, 0xFFFFFFFFu},
        // Only a text that begins "0x" or "0X" is hexadecimal.
        {L"1x1f", -1, 0},
        {L"00x1f", -1, 0},
        {L"0x0x1", -1, 0},
        {L"0y1f", -1, 0},
        {L"0X", -1, 0},
    };
    for (const auto& c : cases) {
        ExpectParsed(c);
    }
}

TEST(ParseNumber, RefusesMissingDestinationOrText) {
    EXPECT_EQ(-1, ParseNumber(L"12", nullptr));
    std::uint32_t value = 7;
    EXPECT_EQ(-1, ParseNumber(nullptr, &value));
    EXPECT_EQ(7u, value);
}

} // namespace
