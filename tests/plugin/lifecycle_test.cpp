// A host may load and unload the plugin many times in one session. Each cycle here does what a short stay in
// the host does (start-up, the options shown and refused, a clear and a refused clear on a real console, a
// key that is not the hotkey, shut-down) and then unloads the DLL for real. What stays behind after a
// thousand cycles is set against a plain C DLL with the same exports run through the same loop.
#include "plugin/plugin_exports.h"

#include "recorder.h"
#include "support/console_fixture.h"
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

constexpr int warmUpCycles = 10;
constexpr int cycles = 1000;
constexpr long long allowedGrowthKb = 256;
constexpr std::int32_t f6 = 0x10040; // the default hotkey is F5 (0x1003F)

struct Figures {
    MemoryGrowth growth;
    long long ms = 0;
};

// One load of the DLL through to its unload. The results are checked only for Vantle, so a cycle is known
// to have done the work (a clear returns 0 only once it has written the console); the control answers
// whatever it likes.
void Cycle(const wchar_t* dllName, bool isVantle, int number) {
    HMODULE module = LoadLibraryW(dllName);
    ASSERT_NE(nullptr, module) << "cycle " << number << ": error " << GetLastError();
    PluginExports plugin;
    ASSERT_TRUE(plugin.Find(module)) << "cycle " << number;

    ASSERT_NE(nullptr, plugin.getPluginInfo(nullptr)) << "cycle " << number;
    const int started = plugin.initializePlugin();
    const int shown = plugin.vantleopts(L"");
    const int refusedOption = plugin.vantleopts(L"/X");
    const int cleared = plugin.cls(L"/C");
    const int refusedClear = plugin.cls(L"/X");
    KeystrokeRecord other(f6, L"F6");
    const int keyResult = plugin.key(&other.info);
    const int shutDown = plugin.shutdownPlugin(nullptr);
    if (isVantle) {
        ASSERT_EQ(0, started) << "cycle " << number;
        ASSERT_EQ(0, shown) << "cycle " << number;
        ASSERT_EQ(1, refusedOption) << "cycle " << number;
        ASSERT_EQ(0, cleared) << "cycle " << number;
        ASSERT_EQ(1, refusedClear) << "cycle " << number;
        ASSERT_EQ(0, keyResult) << "cycle " << number;
        ASSERT_EQ(f6, other.info.keyCode) << "cycle " << number << ": F6 was taken for the hotkey";
        ASSERT_EQ(0, shutDown) << "cycle " << number;
    }

    ASSERT_TRUE(FreeLibrary(module)) << "cycle " << number;
    // Only a DLL really gone can show what an unload leaves behind.
    ASSERT_EQ(nullptr, GetModuleHandleW(dllName)) << "cycle " << number << ": still loaded after FreeLibrary";
    Recorder_Reset();
}

void RunCycles(const wchar_t* dllName, bool isVantle, Figures* figures) {
    const Stopwatch clock;
    for (int i = 1; i <= cycles; ++i) {
        Cycle(dllName, isVantle, i);
        if (::testing::Test::HasFatalFailure()) return;
        if (i == warmUpCycles) figures->growth.MarkWarmedUp();
    }
    figures->growth.MarkEnd();
    figures->ms = clock.Ms();
}

std::string Describe(const char* what, const Figures& f) {
    std::ostringstream text;
    text << what << ", committed private memory: " << f.growth.Describe() << " (" << warmUpCycles << " and "
         << cycles << " cycles), " << f.ms << " ms";
    return text.str();
}

class Lifecycle : public RegistryTest {};

TEST_F(Lifecycle, AThousandLoadsAndUnloadsLeaveNoMemoryBehind) {
    // The stand-in host library carries the C++ runtime and would leak at each unload of its own, so it
    // stays loaded from before the first cycle to after the last; its records are cleared every cycle.
    HMODULE host = LoadLibraryW(L"TakeCmd.dll");
    ASSERT_NE(nullptr, host);
    ASSERT_EQ(nullptr, GetModuleHandleW(L"Vantle.dll")) << "Vantle.dll must not be loaded before the loop";
    Recorder_Reset();

    Figures control, vantle;
    RunCycles(L"LifecycleControl.dll", false, &control);
    ASSERT_FALSE(HasFatalFailure());
    RunCycles(L"Vantle.dll", true, &vantle);
    FreeLibrary(host);
    ASSERT_FALSE(HasFatalFailure());

    const std::string summary = Describe("Vantle.dll", vantle) + "\n" + Describe("control DLL", control);
    std::cout << summary << std::endl;
    RecordProperty("vantle_kb_after_10", static_cast<int>(vantle.growth.afterWarmUpKb()));
    RecordProperty("vantle_kb_after_1000", static_cast<int>(vantle.growth.atEndKb()));
    RecordProperty("control_kb_after_10", static_cast<int>(control.growth.afterWarmUpKb()));
    RecordProperty("control_kb_after_1000", static_cast<int>(control.growth.atEndKb()));
    EXPECT_LE(vantle.growth.Kb(), allowedGrowthKb) << "Vantle.dll leaves memory behind at each unload\n"
                                                   << summary;
}

} // namespace
