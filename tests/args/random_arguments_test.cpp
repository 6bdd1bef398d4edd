// Thousands of argument texts from a fixed seed through both commands, on a real console and registry:
// every result is a documented code, a refused call changes nothing and writes exactly one error line,
// and nothing crashes.
#include "cls/cls_command.h"
#include "options/options_command.h"
#include "settings/settings_store.h"

#include "recorder.h"
#include "support/recorded.h"
#include "support/console_fixture.h"
#include "support/expected_texts.h"
#include "support/registry_fixture.h"
#include "support/settings_records.h"
#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// The initialiser registers the environment before main runs, so it is set up ahead of the first
// test. Googletest owns and deletes the object.
const auto* const console = ::testing::AddGlobalTestEnvironment(new OwnConsole);

// Whole options, options that lack their value, and values good and bad, including neighbours such
// as 1000 and 1001. TextMaker joins them at random, so entries need not make sense alone.
const wchar_t* const optionPieces[] = {
    L"/K:",     L"/K",         L"/k=",         L"/C:",          L"/c",     L"/T:", L"/T=",  L"/t",
    L"/W:",     L"/W",         L"/H:",         L"/h",           L"/B:",    L"/B=", L"/D",   L"/L",
    L"/R",      L"/S",         L"/?",          L"/??",          L"/X",     L"/",   L"/D:1", L"/SAVE",
    L"NONE",    L"F5",         L"Ctrl-Alt-F5", L"shift-PageUp", L"Ctrl-C", L"A",   L"-",    L"Ctrl--",
    L"Hotpink", L"cadet blue", L"#abc",        L"#12345G",      L"grey",   L"0",   L"1",    L"2",
    L"1000",    L"1001",       L"0x3E8",       L"4294967296",   L"-1",     L"RED",
};

const wchar_t* const clsPieces[] = {
    L"/C", L"/S",  L"/D", L"/T:",  L"/T=",    L"/T",    L"/?", L"/??",  L"/X",   L"/",    L"1f", L"77",
    L"F",  L"red", L"ON", L"blue", L"bright", L"white", L"0",  L"1000", L"1001", L"0x10", L"zz", L"2",
};

// Characters that may upset splitting or matching: quotes, separators, blanks beyond ASCII and
// lone surrogate halves.
const wchar_t oddUnits[] = {L'"',   L':',   L'=',   L'/',   L' ', L'\t', 0x00A0, 0x00E9, 0x00BD,
                            0x3000, 0xD800, 0xDFFF, 0x2039, L',', L'%',  L'[',   L'!',   L'x'};

// Makes the argument texts from one random sequence, so a seed gives the same series on each run
// with the same standard library. Each draw moves the sequence on: adding a piece or a draw
// changes the texts that follow.
class TextMaker {
  public:
    explicit TextMaker(unsigned seed) : random_(seed) {}

    std::wstring Make(const wchar_t* const* pieces, size_t count) {
        switch (Below(40)) {
        case 0:
            // Lengths 8190 to 8193. The store holds 8192 units with the terminator, so the first
            // two fit and the last two overflow.
            return std::wstring(8190 + Below(4), L'x'); // around the store's limit
        case 1:
            // The tokenizer keeps 1024 arguments, so six words are left over.
            return Spaced(L"w", 1030); // more words than are kept
        case 2:
            return L"";
        default:
            break;
        }
        std::wstring text;
        for (int words = 1 + Below(4); words > 0; --words) {
            // One join in eight has no blank, which gives run-together options such as "/C/S".
            if (!text.empty()) text += Below(8) == 0 ? L"" : L" ";
            text += pieces[Below(static_cast<unsigned>(count))];
            // One word in three gets a second piece attached, so that "/K:" can meet "F5" as
            // "/K:F5".
            if (Below(3) == 0) text += pieces[Below(static_cast<unsigned>(count))];
            // One round in four adds one to three odd units anywhere in the text so far, earlier
            // words included. The + 1 also allows the very end.
            for (int odd = Below(4) == 0 ? 1 + Below(3) : 0; odd > 0; --odd)
                text.insert(Below(static_cast<unsigned>(text.size()) + 1), 1,
                            oddUnits[Below(std::size(oddUnits))]);
        }
        return text;
    }

  private:
    // The bounds are inclusive, so the result is 0 to n - 1. n must not be 0, as n - 1 would wrap
    // round.
    unsigned Below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }
    static std::wstring Spaced(const wchar_t* word, int n) {
        std::wstring s;
        for (int i = 0; i < n; ++i)
            s += (i ? L" " : L"") + std::wstring(word);
        return s;
    }
    std::mt19937 random_;
};

// Counts complete CR LF pairs; text after the last pair, or a lone line feed, is not counted.
int LineCount(const std::wstring& text) {
    int lines = 0;
    for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2))
        ++lines;
    return lines;
}

// Shortens long texts, which can pass 8000 units, so that a failure message stays readable.
std::string Shown(const std::wstring& text) {
    return Quoted(text.size() > 120 ? text.substr(0, 120) + L"..." : text);
}

class RandomArguments : public RegistryTest {};

TEST_F(RandomArguments, OptionsCommandAnswersEveryTextWithADocumentedResult) {
    TextMaker maker(20261212);
    PluginSettings = factorySettings;
    for (int i = 0; i < 3000; ++i) {
        std::wstring text = maker.Make(optionPieces, std::size(optionPieces));
        // The settings are not put back between rounds, so each call starts from what the calls
        // before it left. The copy to compare with is therefore taken anew each time.
        SettingsRecord before = PluginSettings;
        Recorder_Reset();
        int result = vantleopts(text.c_str());
        std::wstring err = recorded::Stderr();
        ASSERT_TRUE(result == 0 || result == 1 || result == 2) << Shown(text) << " gave " << result;
        if (result == 1) {
            ASSERT_EQ(before, PluginSettings) << Shown(text);
            // One line break here and the check below that the text ends with it together leave no
            // room for text after the line. This check also ensures the two characters that substr
            // needs.
            ASSERT_EQ(1, LineCount(err)) << Shown(text) << " wrote " << Shown(err);
            ASSERT_EQ(0u, err.rfind(expected::errorPrefix, 0)) << Shown(err);
            ASSERT_EQ(L"\r\n", err.substr(err.size() - 2)) << Shown(err);
        } else {
            // Results 0 and 2 both count as answered and must leave standard error empty.
            ASSERT_EQ(L"", err) << Shown(text);
        }
    }
    EXPECT_EQ(-1, vantleopts(nullptr));
}

// The console's whole screen buffer, cell by cell.
std::vector<CHAR_INFO> ReadScreen(HANDLE out, COORD* size) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(out, &info);
    *size = info.dwSize;
    std::vector<CHAR_INFO> cells(static_cast<size_t>(info.dwSize.X) * info.dwSize.Y);
    // The rectangle's corners are inclusive, hence the - 1: a buffer 80 wide spans columns 0 to 80
    // - 1 = 79.
    SMALL_RECT area{0, 0, static_cast<SHORT>(info.dwSize.X - 1), static_cast<SHORT>(info.dwSize.Y - 1)};
    ReadConsoleOutputW(out, cells.data(), info.dwSize, COORD{0, 0}, &area);
    return cells;
}

TEST_F(RandomArguments, ClsAnswersEveryTextWithADocumentedResult) {
    const ConsoleHandle console;
    ASSERT_TRUE(console.valid());
    HANDLE out = console.get();
    SetConsoleScreenBufferSize(out, COORD{80, 60});
    TextMaker maker(1212);
    PluginSettings = factorySettings;
    PluginSettings.clsHatchTime = 0;
    for (int i = 0; i < 1500; ++i) {
        std::wstring text = maker.Make(clsPieces, std::size(clsPieces));
        // Something to lose: a marked cell where a refused call must leave it.
        DWORD written;
        // Marks row 7, columns 3 to 7, afresh in each round, since an accepted call may have
        // cleared them. It must precede the snapshot so that the mark is part of it.
        FillConsoleOutputCharacterW(out, L'#', 5, COORD{3, 7}, &written);
        COORD size;
        std::vector<CHAR_INFO> before = ReadScreen(out, &size);
        SettingsRecord settingsBefore = PluginSettings;
        Recorder_Reset();
        int result = cls(text.c_str());
        std::wstring err = recorded::Stderr();
        ASSERT_TRUE(result == 0 || result == 1) << Shown(text) << " gave " << result;
        // This holds for accepted calls too: unlike the options command, cls may not change the
        // settings at all.
        ASSERT_EQ(settingsBefore, PluginSettings) << Shown(text);
        if (result == 1) {
            ASSERT_EQ(1, LineCount(err)) << Shown(text) << " wrote " << Shown(err);
            ASSERT_EQ(0u, err.rfind(expected::errorPrefix, 0)) << Shown(err);
            COORD after;
            std::vector<CHAR_INFO> now = ReadScreen(out, &after);
            // Compares characters and colours together. The byte count comes from the first
            // snapshot, so the comparison relies on the buffer keeping its size during the call.
            ASSERT_EQ(0, std::memcmp(before.data(), now.data(), before.size() * sizeof(CHAR_INFO)))
                << Shown(text);
        } else {
            ASSERT_EQ(L"", err) << Shown(text);
        }
    }
}

} // namespace
