/*
 * Plants version texts in the host's _4ver variable and checks the two globals ProbeHostVersion
 * derives from them. A number from 8 to 100 at the start, blanks aside, becomes hostVersion; other
 * texts, or no variable, give 0. keystrokeNames is 1 from version 24 on, else 0.
 */
#include "host/host_version.h"

#include "recorder.h"
#include "support/recorded.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct VersionCase {
    const wchar_t* text;
    std::uint32_t version;
    int keystrokeNames;
};

TEST(ProbeHostVersion, ReadsTheMajorVersionFromTheHostsVersionText) {
    const VersionCase cases[] = {
        {L"33.00", 33, 1}, {L"23", 23, 0}, {L"24", 24, 1},     {L"8", 8, 0},          {L"100", 100, 1},
        {L"7", 0, 0},      {L"101", 0, 0}, {L"0", 0, 0},       {L"-30", 0, 0},        {L"4294967296", 0, 0},
        {L"%_4ver", 0, 0}, {L"", 0, 0},    {L" 25abc", 25, 1}, {L"4294967295", 0, 0}, {L"abc", 0, 0},
    };
    for (const auto& c : cases) {
        Recorder_Reset();
        Recorder_SetVariable(L"_4ver", c.text);
        // Neither this value nor the 7 is expected by a case, so a global left unset fails.
        hostVersion = 12345;
        keystrokeNames = 7;
        ProbeHostVersion();
        EXPECT_EQ(c.version, hostVersion) << "version text \"" << Quoted(c.text) << "\"";
        EXPECT_EQ(c.keystrokeNames, keystrokeNames) << Quoted(c.text);
    }
}

TEST(ProbeHostVersion, NoVariableAtAllSelectsTheLegacyScheme) {
    Recorder_Reset();
    Recorder_SetVariable(L"_4ver", nullptr);
    ProbeHostVersion();
    EXPECT_EQ(0u, hostVersion);
    EXPECT_EQ(0, keystrokeNames);
    EXPECT_EQ(L"", recorded::Stdout());
    EXPECT_EQ(L"", recorded::Stderr());
}

} // namespace
