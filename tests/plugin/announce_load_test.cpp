// The load line: when it is written, and what it says.
#include "plugin/announce_load.h"

#include "host/host_version.h"
#include "settings/settings_store.h"
#include "support/expected_texts.h"
#include "support/registry_fixture.h"

#include "recorder.h"
#include "support/recorded.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <cstdint>
#include <ios>
#include <initializer_list>
#include <string>

// Declared by hand with C linkage, which has to match the definition or the test will not link.
extern "C" int InitializePlugin(void);

namespace {

struct GateCase {
    const wchar_t* transient;
    const wchar_t* pipe;
    const wchar_t* noloadmsg; // null: not set
    bool written;
};

TEST(AnnounceLoad, WritesTheLineOnlyWhenTheGateExpandsToExactlyTwoZeros) {
    // The three values are judged joined together: an empty _transient with a _pipe of "00"
    // passes, while two zeros followed by a single blank do not. An unset noloadmsg adds nothing.
    const GateCase cases[] = {
        {L"0", L"0", nullptr, true},  {L"0", L"1", nullptr, false}, {L"1", L"0", nullptr, false},
        {L"1", L"1", nullptr, false}, {L"0", L"0", L"0", false},    {L"0", L"0", L" ", false},
        {L"0", L"0", L"1", false},    {L"0", L"0", L"yes", false},  {L"0", L"", nullptr, false},
        {L"", L"", nullptr, false},   {L"", L"00", nullptr, true},
    };
    // The scheme and the hotkey are globals that other tests change too, so both are set here to
    // make F5 the expected name.
    keystrokeNames = 0;
    PluginSettings.hotkey = 0x1003F;
    for (const auto& c : cases) {
        // The reset comes before the variables are set, so nothing recorded or set for the
        // previous case carries over.
        Recorder_Reset();
        Recorder_SetVariable(L"_transient", c.transient);
        Recorder_SetVariable(L"_pipe", c.pipe);
        Recorder_SetVariable(L"noloadmsg", c.noloadmsg);
        AnnounceLoad();
        EXPECT_EQ(c.written ? expected::LoadLine(L"F5") : L"", recorded::Stdout())
            << Quoted(c.transient) << " " << Quoted(c.pipe) << " "
            << (c.noloadmsg ? Quoted(c.noloadmsg) : std::string("unset"));
        EXPECT_EQ(L"", recorded::Stderr());
    }
}

// The gate is one request of the three variables, in a buffer that holds zeros after it.
TEST(AnnounceLoad, AsksTheHostForTheGateInABufferOfZeros) {
    Recorder_Reset();
    AnnounceLoad();
    EXPECT_EQ(L"%[_transient]%[_pipe]%[noloadmsg]\n", recorded::Expansions());
}

// A noloadmsg as long as the gate's buffer of 1024 units holds, and longer (the host cuts it there): silence.
TEST(AnnounceLoad, ANoloadmsgThatFillsTheGatesBufferSilencesTheLine) {
    keystrokeNames = 0;
    PluginSettings.hotkey = 0x1003F;
    for (size_t units : {size_t{1021}, size_t{1022}, size_t{5000}}) {
        Recorder_Reset();
        Recorder_SetExpansionRoom(1024);
        Recorder_SetVariable(L"noloadmsg", std::wstring(units, L'0').c_str());
        AnnounceLoad();
        EXPECT_EQ(L"", recorded::Stdout()) << "noloadmsg of " << units << " units";
    }
    Recorder_Reset();
}

TEST(AnnounceLoad, NamesTheHotkeyInTheCurrentScheme) {
    struct LineCase {
        int keystrokeNames;
        std::uint32_t hotkey;
        const wchar_t* hotkeyName;
    };
    // Zero is None in both schemes. 0x7005E has a name only when keystrokeNames is 1; under 0 it
    // is written as (unknown), so the line still appears for a key that cannot be named.
    const LineCase cases[] = {
        {0, 0, L"None"},
        {1, 0, L"None"},
        {1, 0x1003F, L"F5"},
        {1, 0x7005E, L"Ctrl-Alt-Shift-F1"},
        {0, 0x7005E, L"(unknown)"},
        {0, 0x3004A, L"Ctrl-Shift-Num-"},
        {1, 0x8DC, L"Ctrl-\\"},
    };
    for (const auto& c : cases) {
        // No gate variable is set after the reset, yet the line is expected, so the recorder's
        // initial state must let it through.
        Recorder_Reset();
        keystrokeNames = c.keystrokeNames;
        PluginSettings.hotkey = c.hotkey;
        AnnounceLoad();
        EXPECT_EQ(expected::LoadLine(c.hotkeyName), recorded::Stdout()) << std::hex << c.hotkey;
    }
}

// Start-up announces last: after the version chose the scheme and the registry gave the hotkey.
class StartUp : public RegistryTest {};

// One stored value is read under two host versions, so only the scheme can account for the
// different names.
TEST_F(StartUp, AnnouncesTheStoredHotkeyInTheHostsScheme) {
    struct StartCase {
        const wchar_t* version;
        const wchar_t* hotkeyName;
    };
    const StartCase cases[] = {
        {L"33.00", L"Ctrl-Alt-Shift-F1"},
        {L"23", L"(unknown)"},
    };
    PutDword(Root::User, L"Hotkey", 0x7005E);
    for (const auto& c : cases) {
        Recorder_Reset();
        Recorder_SetVariable(L"_4ver", c.version);
        // Both globals are cleared to values that would give None, so the expected name appears
        // only if start-up has set the hotkey before announcing.
        PluginSettings.hotkey = 0;
        keystrokeNames = 0;
        EXPECT_EQ(0, InitializePlugin());
        EXPECT_EQ(expected::LoadLine(c.hotkeyName), recorded::Stdout()) << Quoted(c.version);
    }
    DeleteVantleKeys();
    Recorder_Reset();
    // A _pipe of 1 closes the gate: start-up still succeeds with 0 but writes nothing.
    Recorder_SetVariable(L"_pipe", L"1");
    EXPECT_EQ(0, InitializePlugin());
    EXPECT_EQ(L"", recorded::Stdout());
}

} // namespace
