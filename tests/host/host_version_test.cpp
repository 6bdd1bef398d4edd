#include "host/host_version.h"

#include "recorder.h"
#include "support/recorded.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct VersionCase {
    const wchar_t* text;
    std::uint32_t version;
    int keystrokeNames;
};

// A plugin just loaded knows no host version and names keys in the legacy scheme until start-up probes:
// read as the program starts, before any test has probed.
const std::uint32_t hostVersionAtLoad = hostVersion;
const int keystrokeNamesAtLoad = keystrokeNames;

TEST(ProbeHostVersion, BeforeItRunsNoVersionIsKnownAndTheLegacySchemeHolds) {
    EXPECT_EQ(0u, hostVersionAtLoad);
    EXPECT_EQ(0, keystrokeNamesAtLoad);
}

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

// The host is asked for "%_4ver" once, in a buffer that holds zeros after it.
TEST(ProbeHostVersion, AsksTheHostForItsVersionVariable) {
    Recorder_Reset();
    ProbeHostVersion();
    EXPECT_EQ(L"%_4ver\n", recorded::Expansions());
    EXPECT_EQ(33u, hostVersion); // the recording host's own version, 33.00
}

// The version text is read in base 10 as the standard unsigned conversion reads it, whatever its form: a
// leading zero or "0x" makes no other base, one sign is taken (a minus negates modulo 2^32), and the range is
// 8 to 100 on the number that results.
TEST(ProbeHostVersion, ReadsTheTextInBaseTenWithTheStandardConversionsSignRule) {
    const VersionCase cases[] = {
        {L"9", 9, 0},
        {L"99", 99, 1},
        {L"18", 18, 0},            // not 0x18
        {L"010", 10, 0},           // not octal 8
        {L"09", 9, 0},             // nor octal 0
        {L"0x18", 0, 0},           // the x ends the number 0
        {L"0100", 100, 1},         // the upper bound with a leading zero
        {L"0008", 8, 0},           // the lower bound with leading zeros
        {L"+24", 24, 1},           // one plus sign
        {L"++24", 0, 0},           // not two
        {L"- 24", 0, 0},           // nor a sign apart from its digits
        {L"\t\n\v\f\r 24", 24, 1}, // every white space in front
        {L"24.99", 24, 1},
        {L"8x", 8, 0},
        {L"-4294967288", 8, 0},   // 2^32 - 4294967288: the lower bound
        {L"-4294967289", 0, 0},   // 7
        {L"-4294967196", 100, 1}, // the upper bound
        {L"-4294967195", 0, 0},   // 101
        {L"-4294967297", 0, 0},   // too large before its sign is applied
        {L"00000000000000000000000000000000000000024", 24, 1},
    };
    for (const auto& c : cases) {
        Recorder_Reset();
        Recorder_SetVariable(L"_4ver", c.text);
        ProbeHostVersion();
        EXPECT_EQ(c.version, hostVersion) << "version text \"" << Quoted(c.text) << "\"";
        EXPECT_EQ(c.keystrokeNames, keystrokeNames) << Quoted(c.text);
    }
}

// The version text fills the probe's buffer of 1024 units: a host that writes all 1023 characters it may
// (leading zeros, then 24) gives 24; one character more is cut by the host, leaving the 2 of 24 last.
TEST(ProbeHostVersion, ReadsAVersionTextThatFillsTheWholeBuffer) {
    constexpr int bufferUnits = 1024;
    const struct {
        size_t zeros;
        std::uint32_t version;
        int keystrokeNames;
    } cases[] = {
        {bufferUnits - 3, 24, 1}, // 1021 zeros and "24": the 1023 units and the terminator
        {bufferUnits - 2, 0, 0},  // one more zero: the host keeps "...02"
    };
    for (const auto& c : cases) {
        Recorder_Reset();
        Recorder_SetExpansionRoom(bufferUnits);
        const std::wstring text = std::wstring(c.zeros, L'0') + L"24";
        Recorder_SetVariable(L"_4ver", text.c_str());
        ProbeHostVersion();
        EXPECT_EQ(c.version, hostVersion) << text.size() << " units";
        EXPECT_EQ(c.keystrokeNames, keystrokeNames) << text.size() << " units";
    }
    Recorder_Reset();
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
