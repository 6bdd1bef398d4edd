// The prefix of every error line, at the prompt and inside a batch file.
#include "args/error_context.h"

#include "recorder.h"
#include "support/recorded.h"
#include "support/expected_texts.h"

#include <windows.h>

#include <gtest/gtest.h>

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

TEST_F(ErrorContext, TheErrorHandleIsTheProcessStandardError) {
    EXPECT_EQ(GetStdHandle(STD_ERROR_HANDLE), StandardErrorHandle());
}

} // namespace
