// Splitting a command's argument text into ArgList.
#include "args/tokenizer.h"

#include "recorder.h"
#include "support/recorded.h"
#include "support/classification_faults.h"
#include "support/expected_texts.h"
#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The arguments as stored, each checked to be zero-terminated at its recorded length.
std::vector<std::wstring> Stored(const ArgumentList& list) {
    std::vector<std::wstring> args;
    for (int i = 0; i < list.argCount; ++i) {
        EXPECT_EQ(static_cast<size_t>(list.argLength[i]), wcslen(list.argText[i])) << "argument " << i;
        args.emplace_back(list.argText[i], list.argLength[i]);
    }
    return args;
}

std::wstring Show(const std::vector<std::wstring>& args) {
    std::wstring s;
    for (const auto& a : args)
        s += L"\u00AB" + a + L"\u00BB ";
    return s;
}

TEST(Tokenizer, SplitsUnquotesAndUpperCases) {
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> args;
    } cases[] = {
        {L"/K:Ctrl-F5 /S", {L"/K:CTRL-F5", L"/S"}},
        {L"/c/s", {L"/C", L"/S"}},
        {L"/T:100/W:50", {L"/T:100", L"/W:50"}},
        {L"red on blue", {L"RED", L"ON", L"BLUE"}},
        {L"  x  ", {L"X"}},
        {L"/a\tb", {L"/A", L"B"}},
        {L"\"a b\" c", {L"A B", L"C"}},
        {L"abc\"def ghi\"jkl", {L"ABCDEF GHIJKL"}},
        {L"/C:\"red on blue\"", {L"/C:RED ON BLUE"}},
        {L"/a \"/b c\"", {L"/A", L"/B C"}},
        {L"\"abc def", {L"ABC DEF"}},
        {L"\"\"", {}},
        {L"\"   \"", {L""}},
        {L"\"  lead  \"", {L"  LEAD"}},
        {L"a/b", {L"A/B"}},
        {L"//x", {L"//X"}},
        {L"/ /", {L"/", L"/"}},
        {L"/K:Ctrl-/", {L"/K:CTRL-", L"/"}},
        {L"/X:ftp://a/b", {L"/X:FTP://A/B"}},
        {L"/U:1://x", {L"/U:1:", L"//X"}},
        {L"/D:C:/dir", {L"/D:C:", L"/DIR"}},
        {L"x,y=z", {L"X,Y=Z"}},
        {L"/[!a b]", {L"/[!A", L"B]"}},
        // Beyond the worked examples.
        {L"", {}},
        {L" \t\r\n\v\f\u00A0", {}},
        {L"/?", {L"/?"}},
        {L"/??", {L"/??"}},
        {L"\"a  b\"", {L"A  B"}},
        {L"a\u3000b", {L"A", L"B"}}, // ideographic space: the platform calls it space
        {L"\u00e9t\u00e9 \u00ff", {L"\u00e9T\u00e9", L"\u00ff"}}, // only a to z change case
        {L"/X:\u00e9://a/b", {L"/X:\u00e9://A/B"}},               // a Latin-1 letter before the colon
        {L"/X:\u0416://a/b", {L"/X:\u0416://A/B"}},               // and one the platform calls alphabetic
        {L"/X:\u00d7://a/b", {L"/X:\u00d7:", L"//A", L"/B"}},     // the multiplication sign is no letter
        {L"/X:\"ftp://a\"/b", {L"/X:FTP://A/B"}},                 // the web address flag outlives the quotes
        {L"/X:ftp://a /b/c", {L"/X:FTP://A", L"/B", L"/C"}},      // and ends with the argument
        {L"\"/a/b\"/c", {L"/A/B", L"/C"}},
        {L"x\"\"y", {L"XY"}},
    };
    for (const auto& c : cases) {
        int result = TokenizeArguments(c.text);
        std::vector<std::wstring> got = Stored(ArgList);
        EXPECT_EQ(static_cast<int>(c.args.size()), result) << Quoted(c.text);
        EXPECT_EQ(Show(c.args), Show(got)) << Quoted(c.text);
    }
}

// The character classes at their edges. White space: U+0009 to U+000D, U+0020, U+00A0, and above U+00FF what
// the platform calls space; the units beside each range are text. Letters (the unit before a web address's
// colon): A to Z, a to z, U+00C0 to U+00FF but U+00D7 and U+00F7, and above U+00FF what the platform calls
// alphabetic. Upper-casing: a to z only.
TEST(Tokenizer, CharacterClassesEndWhereTheyAreDocumentedTo) {
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> args;
    } cases[] = {
        // White space splits, and is trimmed from the end of quoted text.
        {L"a\tb", {L"A", L"B"}},
        {L"a\rb", {L"A", L"B"}},
        {L"a b", {L"A", L"B"}},
        {L"a\u00A0b", {L"A", L"B"}},
        {L"a\u2000b", {L"A", L"B"}}, // en quad: the platform's space
        {L"\"a\t\"", {L"A"}},
        {L"\"a\r\"", {L"A"}},
        {L"\"a\u00A0\"", {L"A"}},
        {L"\"a\u3000\"", {L"A"}},
        // Its neighbours are text, wherever they stand.
        {L"a\u0008b", {L"A\u0008B"}},
        {L"a\u000Eb", {L"A\u000EB"}},
        {L"a\u001Fb", {L"A\u001FB"}},
        {L"a!b", {L"A!B"}},
        {L"a\u0085b", {L"A\u0085B"}}, // next line: below U+0100, and not listed
        {L"a\u009Fb", {L"A\u009FB"}},
        {L"a\u00A1b", {L"A\u00A1B"}},
        {L"a\u0100b", {L"A\u0100B"}}, // the platform's letter, not space
        {L"\"a\u0008\"", {L"A\u0008"}},
        {L"\"a\u000E\"", {L"A\u000E"}},
        {L"\"a\u001F\"", {L"A\u001F"}},
        {L"\"a!\"", {L"A!"}},
        {L"\"a\u0085\"", {L"A\u0085"}},
        {L"\"a\u009F\"", {L"A\u009F"}},
        {L"\"a\u00A1\"", {L"A\u00A1"}},
        {L"\"a\u0100\"", {L"A\u0100"}},
        {L"\u0008", {L"\u0008"}},
        {L"\u000E \u001F", {L"\u000E", L"\u001F"}},
        // A letter before the colon opens a web address: each range's first and last unit.
        {L"/X:A://a/b", {L"/X:A://A/B"}},
        {L"/X:Z://a/b", {L"/X:Z://A/B"}},
        {L"/X:a://a/b", {L"/X:A://A/B"}},
        {L"/X:z://a/b", {L"/X:Z://A/B"}},
        {L"/X:\u00C0://a/b", {L"/X:\u00C0://A/B"}},
        {L"/X:\u00D6://a/b", {L"/X:\u00D6://A/B"}},
        {L"/X:\u00D8://a/b", {L"/X:\u00D8://A/B"}},
        {L"/X:\u00F6://a/b", {L"/X:\u00F6://A/B"}},
        {L"/X:\u00F8://a/b", {L"/X:\u00F8://A/B"}},
        {L"/X:\u00FF://a/b", {L"/X:\u00FF://A/B"}},
        {L"/X:\u0100://a/b", {L"/X:\u0100://A/B"}},
        // The units beside each range are no letters: the "/" goes on splitting.
        {L"/X:@://a/b", {L"/X:@:", L"//A", L"/B"}},
        {L"/X:[://a/b", {L"/X:[:", L"//A", L"/B"}},
        {L"/X:`://a/b", {L"/X:`:", L"//A", L"/B"}},
        {L"/X:{://a/b", {L"/X:{:", L"//A", L"/B"}},
        {L"/X:\u00BF://a/b", {L"/X:\u00BF:", L"//A", L"/B"}},
        {L"/X:\u00AA://a/b", {L"/X:\u00AA:", L"//A", L"/B"}}, // feminine ordinal: below U+00C0
        {L"/X:\u00B5://a/b", {L"/X:\u00B5:", L"//A", L"/B"}}, // micro sign: likewise
        {L"/X:\u00F7://a/b", {L"/X:\u00F7:", L"//A", L"/B"}},
        {L"/X:\u2212://a/b", {L"/X:\u2212:", L"//A", L"/B"}}, // minus sign: not alphabetic to the platform
        {L"/X:9://a/b", {L"/X:9:", L"//A", L"/B"}},
        // Upper-casing: a and z change, their neighbours and every other letter stay.
        {L"`az{", {L"`AZ{"}},
        {L"@AZ[", {L"@AZ["}},
        {L"\u00e0\u00fe\u0101", {L"\u00e0\u00fe\u0101"}},
    };
    for (const auto& c : cases) {
        int result = TokenizeArguments(c.text);
        std::vector<std::wstring> got = Stored(ArgList);
        EXPECT_EQ(static_cast<int>(c.args.size()), result) << Quoted(c.text);
        EXPECT_EQ(Show(c.args), Show(got)) << Quoted(c.text);
    }
}

TEST(Tokenizer, ArgumentsFollowEachOtherInTheStore) {
    ASSERT_EQ(3, TokenizeArguments(L"ab \"c  \" d"));
    EXPECT_EQ(ArgList.argStore, ArgList.argText[0]);
    EXPECT_EQ(ArgList.argStore + 3, ArgList.argText[1]);
    EXPECT_EQ(ArgList.argStore + 7, ArgList.argText[2]);
    EXPECT_EQ(0, std::wmemcmp(L"AB\0C\0\0\0D", ArgList.argStore, 9)); // trimmed blanks became zeros
    EXPECT_EQ(1, ArgList.argLength[1]);
}

TEST(Tokenizer, EachCallStartsAfresh) {
    ASSERT_EQ(3, TokenizeArguments(L"a b c"));
    ASSERT_EQ(1, TokenizeArguments(L"xyz"));
    EXPECT_EQ(nullptr, ArgList.argText[1]);
    EXPECT_EQ(0, ArgList.argLength[2]);
    EXPECT_EQ(-1, TokenizeArguments(nullptr));
    EXPECT_EQ(1, ArgList.argCount); // no text: the list is left as it was
    EXPECT_STREQ(L"XYZ", ArgList.argText[0]);
}

// A call with no arguments clears the entries of the call before it, the first ones too.
TEST(Tokenizer, ATextWithoutArgumentsClearsEveryEntry) {
    ASSERT_EQ(3, TokenizeArguments(L"ab cd ef"));
    for (const wchar_t* empty : {L"", L"  ", L"\"\""}) {
        ASSERT_EQ(3, TokenizeArguments(L"ab cd ef"));
        EXPECT_EQ(0, TokenizeArguments(empty)) << Quoted(empty);
        EXPECT_EQ(0, ArgList.argCount);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(nullptr, ArgList.argText[i]) << "entry " << i << " after " << Quoted(empty);
            EXPECT_EQ(0, ArgList.argLength[i]) << "entry " << i << " after " << Quoted(empty);
        }
    }
}

// A unit above U+00FF that the platform cannot classify is neither white space nor a letter: it neither
// splits nor opens a web address.
TEST(Tokenizer, AUnitThePlatformCannotClassifyIsText) {
    RefusedClassification refused;
    ASSERT_TRUE(refused.active());
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> args;
    } cases[] = {
        {L"a\u3000b", {L"A\u3000B"}},
        {L"\"a\u3000\"", {L"A\u3000"}},
        {L"/X:\u0416://a/b", {L"/X:\u0416:", L"//A", L"/B"}},
        {L"a b\tc\u00A0d", {L"A", L"B", L"C", L"D"}}, // what is decided without the platform stays
        {L"/X:\u00e9://a/b", {L"/X:\u00e9://A/B"}},
        {L"/X:\u00FF://a/b", {L"/X:\u00FF://A/B"}}, // the last Latin-1 letter, decided here too
    };
    for (const auto& c : cases) {
        int result = TokenizeArguments(c.text);
        std::vector<std::wstring> got = Stored(ArgList);
        EXPECT_EQ(static_cast<int>(c.args.size()), result) << Quoted(c.text);
        EXPECT_EQ(Show(c.args), Show(got)) << Quoted(c.text);
    }
    EXPECT_GT(refused.refused(), 0);
}

// Only units above U+00FF are the platform's to classify, each asked about alone: one unit of the
// character type table, never a count that reaches past it.
TEST(Tokenizer, AsksThePlatformAboutUnitsAboveU00FFOneUnitAtATime) {
    WatchedClassification watched;
    ASSERT_TRUE(watched.active());
    EXPECT_EQ(2, TokenizeArguments(L"\u00A0a\u00FF\u0100 \u0085b"));
    EXPECT_EQ(Show({L"A\u00FF\u0100", L"\u0085B"}), Show(Stored(ArgList)));
    const std::wstring asked = watched.calls();
    const std::wstring once = std::to_wstring(CT_CTYPE1) + L",1:0100\n";
    ASSERT_FALSE(asked.empty()) << "U+0100 was never classified by the platform";
    for (size_t at = 0; at < asked.size(); at += once.size())
        EXPECT_EQ(once, asked.substr(at, once.size())) << "the calls: " << Quoted(asked.c_str());
}

// The reset clears the entries and the store's first unit: nothing before the list, between its members or
// in the store past that unit is written by a text without arguments.
TEST(Tokenizer, ATextWithoutArgumentsWritesOnlyWhatTheResetClears) {
    struct Fenced {
        unsigned char before[64];
        ArgumentList list;
        unsigned char after[64];
    };
    auto fenced = std::make_unique<Fenced>();
    for (const wchar_t* empty : {L"", L"   ", L"\"\""}) {
        std::memset(fenced.get(), 0x5A, sizeof(Fenced));
        EXPECT_EQ(0, TokenizeArgumentsInto(fenced->list, empty)) << Quoted(empty);
        EXPECT_EQ(0, fenced->list.argCount);
        for (int i = 0; i < 1024; ++i) {
            EXPECT_EQ(nullptr, fenced->list.argText[i]) << "entry " << i;
            EXPECT_EQ(0, fenced->list.argLength[i]) << "entry " << i;
        }
        EXPECT_EQ(0, fenced->list.argStore[0]);
        int changed = 0;
        for (int i = 1; i < MAX_ARG_LEN; ++i)
            changed += fenced->list.argStore[i] != 0x5A5A;
        for (unsigned char b : fenced->before)
            changed += b != 0x5A;
        for (unsigned char b : fenced->after)
            changed += b != 0x5A;
        EXPECT_EQ(0, changed) << "units written outside the reset, for " << Quoted(empty);
    }
}

// The documented limits: the store holds 8192 UTF-16 units, terminators included, and one text keeps at most
// 1024 arguments.
constexpr int storeUnits = 8192;
constexpr int argumentLimit = 1024;

// A list whose store ends exactly where an inaccessible page begins: a unit written beyond the store
// stops the program.
struct GuardedList {
    void* base = nullptr;
    ArgumentList* list = nullptr;
    GuardedList() {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        const size_t page = info.dwPageSize;
        const size_t pages = (sizeof(ArgumentList) + page - 1) / page;
        base = VirtualAlloc(nullptr, (pages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        DWORD old;
        VirtualProtect(static_cast<char*>(base) + pages * page, page, PAGE_NOACCESS, &old);
        list =
            reinterpret_cast<ArgumentList*>(static_cast<char*>(base) + pages * page - sizeof(ArgumentList));
    }
    ~GuardedList() { VirtualFree(base, 0, MEM_RELEASE); }
};

static_assert(sizeof(ArgumentList) == offsetof(ArgumentList, argStore) + sizeof(wchar_t) * storeUnits,
              "the store is the list's last member, of 8192 units");

class TokenizerStore : public ::testing::Test {
  protected:
    void SetUp() override { Recorder_Reset(); }
    GuardedList guarded;
};

TEST_F(TokenizerStore, OneArgumentOfExactlyTheStoreIsAccepted) {
    ASSERT_NE(nullptr, guarded.base);
    std::wstring text(storeUnits - 1, L'a');
    ASSERT_EQ(1, TokenizeArgumentsInto(*guarded.list, text.c_str()));
    EXPECT_EQ(storeUnits - 1, guarded.list->argLength[0]);
    EXPECT_EQ(0, guarded.list->argStore[storeUnits - 1]);
    EXPECT_EQ(L'A', guarded.list->argStore[storeUnits - 2]);
    EXPECT_EQ(L"", recorded::Stderr());
    // Blanks after it are read but need no room.
    text += L"   \"\"  ";
    EXPECT_EQ(1, TokenizeArgumentsInto(*guarded.list, text.c_str()));
}

TEST_F(TokenizerStore, OverflowIsReportedAndLeavesAnEmptyList) {
    const struct {
        std::wstring text;
        std::wstring message;
    } cases[] = {
        {std::wstring(storeUnits, L'a'), expected::BufferOverflowLine(8191)},
        {std::wstring(storeUnits - 2, L'a') + L" b", expected::BufferOverflowLine(8191)},
        {std::wstring(storeUnits - 1, L'a') + L" b", expected::BufferOverflowLine(8192)},
        {std::wstring(storeUnits - 1, L'a') + L"/b", expected::BufferOverflowLine(8191)},
        {L"/" + std::wstring(storeUnits - 2, L'a') + L"/b", expected::BufferOverflowLine(8192)},
        {std::wstring(storeUnits * 3, L'a'), expected::BufferOverflowLine(8191)},
    };
    for (const auto& c : cases) {
        Recorder_Reset();
        EXPECT_EQ(-1, TokenizeArgumentsInto(*guarded.list, c.text.c_str())) << c.text.size();
        EXPECT_EQ(0, guarded.list->argCount);
        EXPECT_EQ(c.message, recorded::Stderr()) << c.text.size();
    }
    // The process-wide list behaves the same.
    Recorder_Reset();
    EXPECT_EQ(-1, TokenizeArguments(cases[0].text.c_str()));
    EXPECT_EQ(0, ArgList.argCount);
    EXPECT_EQ(cases[0].message, recorded::Stderr());
}

TEST_F(TokenizerStore, OnlyTheFirst1024ArgumentsAreKept) {
    std::wstring text;
    for (int i = 0; i < argumentLimit + 6; ++i)
        text += (i < argumentLimit ? L"a " : L"\"z z\" ");
    EXPECT_EQ(argumentLimit, TokenizeArgumentsInto(*guarded.list, text.c_str()));
    EXPECT_EQ(argumentLimit, guarded.list->argCount);
    EXPECT_STREQ(L"A", guarded.list->argText[argumentLimit - 1]);
    EXPECT_EQ(L"", recorded::Stderr());
    // The words beyond the limit take no room in the store.
    EXPECT_EQ(0, guarded.list->argStore[2 * argumentLimit]);

    // At the limit and one past it.
    for (int words : {argumentLimit - 1, argumentLimit, argumentLimit + 1}) {
        std::wstring exact;
        for (int i = 0; i < words; ++i)
            exact += L"b ";
        EXPECT_EQ(words < argumentLimit ? words : argumentLimit,
                  TokenizeArgumentsInto(*guarded.list, exact.c_str()))
            << words << " words";
        EXPECT_STREQ(L"B", guarded.list->argText[(words < argumentLimit ? words : argumentLimit) - 1]);
    }

    // Many short arguments can still overflow the store before the limit is reached.
    std::wstring many;
    for (int i = 0; i < 1000; ++i)
        many += L"abcdefghi ";
    EXPECT_EQ(-1, TokenizeArgumentsInto(*guarded.list, many.c_str()));
    EXPECT_EQ(expected::BufferOverflowLine(8191), recorded::Stderr());
}

} // namespace
