// One load of Vantle.dll through a long session: thousands of option, clear and key calls, then hundreds of
// hotkey flashes over the frame stand-in's view. Nothing may pile up: committed private memory stays flat
// after the warm-up, and every console handle, device context, pen, brush, registry key and heap block the
// plugin takes is given back. The making and giving back are counted at Vantle.dll's own import table
// entries.
#include "plugin/plugin_exports.h"

#include "recorder.h"
#include "support/call_ledgers.h"
#include "support/console_fixture.h"
#include "support/foreground.h"
#include "support/foreground_lock.h"
#include "support/frame_fixture.h"
#include "support/process_memory.h"
#include "support/registry_fixture.h"
#include "support/wait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const auto* const console = ::testing::AddGlobalTestEnvironment(new OwnConsole);
const auto* const foregroundLock = ::testing::AddGlobalTestEnvironment(new LockedForeground);

constexpr int warmUpRounds = 10;
constexpr int warmUpFlashes = 10;
constexpr int rounds = 2000;
constexpr int flashes = 300;
constexpr long long allowedGrowthKb = 256;
constexpr std::int32_t f5 = 0x1003F; // the default hotkey, as a legacy host codes it
constexpr std::int32_t f6 = 0x10040;

class LongSession : public RegistryTest {
  protected:
    void TearDown() override {
        if (module_) FreeLibrary(module_);
        RegistryTest::TearDown();
    }

    // The commands as a user at the prompt gives them, the stand-in's records cleared after each round.
    void CommandRounds(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(0, plugin_.vantleopts(L"")) << "round " << i;
            ASSERT_EQ(0, plugin_.vantleopts(i % 2 ? L"/T:200" : L"/T:300")) << "round " << i;
            ASSERT_EQ(1, plugin_.vantleopts(L"/K:NOPE")) << "round " << i;
            ASSERT_EQ(0, plugin_.cls(L"")) << "round " << i;
            ASSERT_EQ(0, plugin_.cls(L"/C")) << "round " << i;
            ASSERT_EQ(1, plugin_.cls(L"NOTACOLOUR ON BLUE")) << "round " << i;
            KeystrokeRecord other(f6, L"F6");
            ASSERT_EQ(0, plugin_.key(&other.info)) << "round " << i;
            ASSERT_EQ(f6, other.info.keyCode) << "round " << i << ": F6 was taken for the hotkey";
            Recorder_Reset();
        }
        clears_ += 2 * count;
    }

    // The hotkey pressed over and over with the frame stand-in (attached to this console) in front. A
    // hatch time of 1 ms, not 0: with 0 no hatch is drawn, so no device context, pen or brush is made.
    void HotkeyFlashes(int count) {
        FrameProcess frame;
        ASSERT_TRUE(frame.StartAttached());
        ASSERT_EQ(0, plugin_.vantleopts(L"/T:1"));
        for (int i = 0; i < count; ++i) {
            if (GetForegroundWindow() != frame.frame()) {
                ASSERT_TRUE(BringToFront(frame.frame())) << "flash " << i;
            }
            Recorder_Reset();
            KeystrokeRecord hotkey(f5, L"F5");
            ASSERT_EQ(0, plugin_.key(&hotkey.info)) << "flash " << i;
            ASSERT_EQ(0, hotkey.info.keyCode) << "flash " << i << ": F5 was not taken for the hotkey";
            ASSERT_EQ(0, Recorder_HonkCount()) << "flash " << i << ": the frame's view was not found";
            ++flashes_;
        }
        Recorder_Reset();
    }

    HMODULE module_ = nullptr;
    PluginExports plugin_;
    int clears_ = 0;
    int flashes_ = 0;
};

TEST_F(LongSession, NothingPilesUpOverThousandsOfCallsAndHundredsOfFlashes) {
    // A saved hotkey (F5, as by default), so that start-up really opens the settings key.
    PutDword(Root::User, L"Hotkey", f5);
    // A legacy host (version probe below 24): the hotkey comes as a key code.
    Recorder_Reset();
    Recorder_SetVariable(L"_4ver", L"23.00");
    module_ = LoadLibraryW(L"Vantle.dll");
    ASSERT_NE(nullptr, module_);
    ASSERT_TRUE(plugin_.Find(module_));
    // Counted at Vantle.dll's own import table: only what the plugin makes and gives back.
    ASSERT_TRUE(CountConsoleHandles(module_));
    ASSERT_TRUE(CountGdiObjects(module_));
    ASSERT_TRUE(CountRegistryKeys(module_));
    ASSERT_TRUE(CountHeapBlocks(module_));
    ResetLedgers();
    ASSERT_NE(nullptr, plugin_.getPluginInfo(nullptr));
    ASSERT_EQ(0, plugin_.initializePlugin());
    Recorder_Reset();

    const Stopwatch clock;
    MemoryGrowth growth;
    // Everything once over first, so that what the process sets up the first time is not taken for growth.
    CommandRounds(warmUpRounds);
    ASSERT_FALSE(HasFatalFailure());
    HotkeyFlashes(warmUpFlashes);
    ASSERT_FALSE(HasFatalFailure());
    growth.MarkWarmedUp();

    CommandRounds(rounds);
    ASSERT_FALSE(HasFatalFailure());
    HotkeyFlashes(flashes);
    ASSERT_FALSE(HasFatalFailure());
    growth.MarkEnd();
    ASSERT_EQ(0, plugin_.shutdownPlugin(nullptr));

    std::ostringstream summary;
    summary << "committed private memory: " << growth.Describe() << "; warm-up " << warmUpRounds
            << " rounds and " << warmUpFlashes << " flashes, then " << rounds << " rounds and " << flashes
            << " flashes; " << clock.Ms() / 1000 << " s\n";
    const CallLedgers& ledgers = Ledgers();
    const Ledger* const kinds[] = {&ledgers.consoleHandles, &ledgers.deviceContexts, &ledgers.pens,
                                   &ledgers.brushes,        &ledgers.registryKeys,   &ledgers.heapBlocks};
    for (const Ledger* ledger : kinds)
        summary << ledger->Describe() << "\n";
    summary << ledgers.strayDeletes << " DeleteObject calls on something else";
    std::cout << summary.str() << std::endl;
    RecordProperty("kb_after_warm_up", static_cast<int>(growth.afterWarmUpKb()));
    RecordProperty("kb_at_end", static_cast<int>(growth.atEndKb()));

    EXPECT_LE(growth.Kb(), allowedGrowthKb) << summary.str();
    for (const Ledger* ledger : kinds) {
        EXPECT_EQ(ledger->made, ledger->released) << "not all given back: " << ledger->Describe();
        EXPECT_EQ(0, ledger->failedReleases + ledger->strayReleases) << ledger->Describe();
    }
    EXPECT_EQ(0, ledgers.strayDeletes);
    // The release counts above prove something only if the calls were made: every clear opens the console,
    // every flash draws its hatch with a device context, a pen and a brush of its own.
    EXPECT_GE(ledgers.consoleHandles.made, clears_) << ledgers.consoleHandles.Describe();
    EXPECT_EQ(flashes_, ledgers.deviceContexts.made) << ledgers.deviceContexts.Describe();
    EXPECT_EQ(flashes_, ledgers.pens.made) << ledgers.pens.Describe();
    EXPECT_EQ(flashes_, ledgers.brushes.made) << ledgers.brushes.Describe();
    EXPECT_GT(ledgers.registryKeys.made, 0) << "start-up reads the saved settings";
    EXPECT_GE(ledgers.heapBlocks.made, clears_)
        << "every clear takes a block for its cells: " << ledgers.heapBlocks.Describe();
}

} // namespace
