// The prefix of every error line, at the prompt and inside a batch file.
#include "args/error_context.h"

#include "recorder.h"
#include "support/recorded.h"
#include "support/expected_texts.h"
#include "support/standard_error.h"
#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>

namespace {

// Resetting on both sides keeps variables and output from passing between these tests and others
// in the same process.
class ErrorContext : public ::testing::Test {
  protected:
    void SetUp() override { Recorder_Reset(); }
    void TearDown() override { Recorder_Reset(); }
};

TEST_F(ErrorContext, AtThePromptOnlyThePluginName) {
    EXPECT_EQ(0, PrintErrorContext());
    EXPECT_EQ(expected::errorPrefix, recorded::Stderr());
    EXPECT_EQ(L"", recorded::Stdout());
}

TEST_F(ErrorContext, InsideABatchFileItsNameAndLineAsPlainText) {
    const struct {
        const wchar_t* name;
        const wchar_t* line;
    } cases[] = {
        {L"C:\\scripts\\setup.btm", L"12"},
        // Format directives in a file name stay text.
        {L"C:\\100%s %d %n %x\\go.bat", L"3"},
    };
    for (const auto& c : cases) {
        // The reset must come before the variables are set, since it restores the defaults. It
        // also empties standard error, so each comparison sees one case alone.
        Recorder_Reset();
        Recorder_SetVariable(L"_batch", L"1");
        Recorder_SetVariable(L"_batchname", c.name);
        Recorder_SetVariable(L"_batchline", c.line);
        EXPECT_EQ(0, PrintErrorContext());
        EXPECT_EQ(expected::ErrorContext(c.name, c.line), recorded::Stderr());
    }
}

TEST_F(ErrorContext, ABatchLevelThatExpandsToNothingStillGivesTheLine) {
    // A null value removes the variable, so it expands to empty text rather than "0", and the name
    // and line are still expected.
    Recorder_SetVariable(L"_batch", nullptr);
    Recorder_SetVariable(L"_batchname", L"x.bat");
    Recorder_SetVariable(L"_batchline", L"1");
    PrintErrorContext();
    EXPECT_EQ(expected::ErrorContext(L"x.bat", L"1"), recorded::Stderr());
}

// Only a batch level whose first unit is the digit 0 means the prompt; any level of a running batch file,
// nested ones too, gives the name and line.
TEST_F(ErrorContext, EveryBatchLevelButZeroGivesTheNameAndLine) {
    const struct {
        const wchar_t* level;
        bool inBatch;
    } cases[] = {
        {L"0", false}, {L"1", true}, {L"2", true}, {L"9", true}, {L"10", true},
    };
    for (const auto& c : cases) {
        Recorder_Reset();
        Recorder_SetVariable(L"_batch", c.level);
        Recorder_SetVariable(L"_batchname", L"run.btm");
        Recorder_SetVariable(L"_batchline", L"4");
        EXPECT_EQ(0, PrintErrorContext());
        EXPECT_EQ(c.inBatch ? expected::ErrorContext(L"run.btm", L"4") : expected::errorPrefix,
                  recorded::Stderr())
            << "batch level " << Quoted(c.level);
    }
}

// Each message asks afresh: what a batch file's line left in the buffer does not carry over to the prompt.
TEST_F(ErrorContext, AtThePromptAfterABatchFileOnlyThePluginName) {
    Recorder_SetVariable(L"_batch", L"1");
    Recorder_SetVariable(L"_batchname", L"C:\\a rather long path\\of a batch file.btm");
    Recorder_SetVariable(L"_batchline", L"1234");
    PrintErrorContext();
    Recorder_Reset();
    PrintErrorContext();
    EXPECT_EQ(expected::errorPrefix, recorded::Stderr());
}

// The host is asked for "%_batch", and inside a batch file for "%_batchname [%_batchline]  " (two blanks),
// each written into a buffer that holds zeros after it, whatever a longer expansion before it left there.
TEST_F(ErrorContext, AsksTheHostForTheBatchVariablesInABufferOfZeros) {
    const struct {
        const wchar_t* level;
        const wchar_t* requests;
    } cases[] = {
        {L"1", L"%_batch\n%_batchname [%_batchline]  \n"},
        {L"0", L"%_batch\n"},
        {L"1", L"%_batch\n%_batchname [%_batchline]  \n"},
    };
    for (const auto& c : cases) {
        Recorder_Reset();
        Recorder_SetExpansionRoom(8192);
        Recorder_SetVariable(L"_batch", c.level);
        Recorder_SetVariable(L"_batchname", L"a rather long name of a batch file.btm");
        PrintErrorContext();
        EXPECT_EQ(c.requests, recorded::Expansions()) << "batch level " << Quoted(c.level);
    }
}

// Capping the result at the buffer's last unit writes inside the 8192 units: the unit right after them, in
// whatever the program keeps there, is marked for the call and must be found as it was marked.
TEST_F(ErrorContext, WritesNothingPastItsBufferOf8192Units) {
    constexpr int bufferUnits = 8192;
    Recorder_SetExpansionRoom(bufferUnits);
    PrintErrorContext();
    wchar_t* const buffer = Recorder_LastExpansionBuffer();
    ASSERT_NE(nullptr, buffer);
    wchar_t* const past = buffer + bufferUnits;
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_EQ(sizeof info, VirtualQuery(past, &info, sizeof info));
    if (info.State != MEM_COMMIT || !(info.Protect & (PAGE_READWRITE | PAGE_WRITECOPY)))
        GTEST_SKIP() << "the unit after the buffer is not writable memory of this program";
    constexpr wchar_t mark = 0x5A5A;
    for (const wchar_t* level : {L"0", L"1"}) {
        Recorder_SetVariable(L"_batch", level);
        const wchar_t kept = *past;
        *past = mark;
        PrintErrorContext();
        const wchar_t found = *past;
        *past = kept;
        EXPECT_EQ(mark, found) << "batch level " << Quoted(level);
    }
}

// The batch context's buffer holds 8192 units: a host that fills all of it (8191 units and the terminator)
// has every unit written, a longer name is cut by the host at the buffer's end.
TEST_F(ErrorContext, TheBatchLineFillsTheWholeBufferOf8192Units) {
    constexpr size_t bufferUnits = 8192;
    const std::wstring line = L"7";
    const size_t tail = std::wstring(L" [7]  ").size();
    const struct {
        size_t nameUnits;
        std::wstring written; // after the prefix
    } cases[] = {
        {bufferUnits - 1 - tail, std::wstring(bufferUnits - 1 - tail, L'n') + L" [7]  "},
        {bufferUnits - tail, std::wstring(bufferUnits - tail, L'n') + L" [7] "},
        {bufferUnits + 500, std::wstring(bufferUnits - 1, L'n')},
    };
    for (const auto& c : cases) {
        Recorder_Reset();
        Recorder_SetExpansionRoom(static_cast<int>(bufferUnits));
        Recorder_SetVariable(L"_batch", L"1");
        Recorder_SetVariable(L"_batchname", std::wstring(c.nameUnits, L'n').c_str());
        Recorder_SetVariable(L"_batchline", line.c_str());
        EXPECT_EQ(0, PrintErrorContext());
        const std::wstring got = recorded::Stderr();
        EXPECT_EQ(std::wstring(expected::errorPrefix) + c.written, got)
            << "a name of " << c.nameUnits << " units: " << got.size() << " units written";
    }
}

// The host may point standard error elsewhere between two calls (a redirection, a pipe): every message goes
// to the handle of its moment, fetched for it, never to one kept from before.
TEST_F(ErrorContext, EachMessageGoesToTheStandardErrorOfItsMoment) {
    OtherErrorHandle others[2];
    for (const OtherErrorHandle& other : others) {
        ASSERT_TRUE(other.opened());
    }
    for (const OtherErrorHandle& other : others) {
        const StandardErrorAt pointed(other.get());
        ASSERT_TRUE(pointed.pointed());
        PrintErrorContext();
        EXPECT_EQ(other.get(), StandardErrorHandle());
    }
    PrintErrorContext();
    EXPECT_EQ(std::wstring(expected::errorPrefix) + expected::errorPrefix + expected::errorPrefix,
              recorded::Stderr());
    EXPECT_EQ(L"", recorded::Calls()) << "written to a handle other than the standard error of the moment";
}

TEST_F(ErrorContext, TheErrorHandleIsTheProcessStandardError) {
    EXPECT_EQ(GetStdHandle(STD_ERROR_HANDLE), StandardErrorHandle());
}

} // namespace
