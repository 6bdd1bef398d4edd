// One load of Vantle.dll through a long session: thousands of option, clear and key calls, then hundreds of
// hotkey flashes over the frame stand-in's view. Nothing may pile up: committed private memory stays flat
// after the warm-up, and every console handle, device context, pen, brush, registry key and heap block the
// plugin takes is given back. The making and giving back are counted at Vantle.dll's own import table
// entries.
#include "plugin/plugin_exports.h"

#include "recorder.h"
#include "support/console_fixture.h"
#include "support/frame_fixture.h"
#include "support/import_hook.h"
#include "support/process_memory.h"
#include "support/registry_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

const auto* const console = ::testing::AddGlobalTestEnvironment(new OwnConsole);

constexpr int warmUpRounds = 10;
constexpr int warmUpFlashes = 10;
constexpr int rounds = 2000;
constexpr int flashes = 300;
constexpr long long allowedGrowthKb = 256;
constexpr std::int32_t f5 = 0x1003F; // the default hotkey, as a legacy host codes it
constexpr std::int32_t f6 = 0x10040;

// One kind of thing the plugin makes and must give back. A release call that fails, or releases what was
// never made here, does not count as given back.
struct Ledger {
    explicit Ledger(const char* name) : what(name) {}

    const char* what;
    int made = 0;
    int released = 0;
    int failedReleases = 0;
    int strayReleases = 0;
    std::map<const void*, int> open;

    void Made(const void* thing) {
        ++made;
        ++open[thing];
    }
    bool Holds(const void* thing) const { return open.count(thing) != 0; }
    void Released(const void* thing, bool succeeded) {
        if (!succeeded) {
            ++failedReleases;
            return;
        }
        auto it = open.find(thing);
        if (it == open.end()) {
            ++strayReleases;
            return;
        }
        if (--it->second == 0) open.erase(it);
        ++released;
    }
    std::string Describe() const {
        std::ostringstream text;
        text << what << ": " << made << " made, " << released << " released";
        if (failedReleases) text << ", " << failedReleases << " release calls failed";
        if (strayReleases) text << ", " << strayReleases << " releases of what was not made";
        return text.str();
    }
};

Ledger consoleHandles{"console handles (CreateFileW/CloseHandle)"};
Ledger deviceContexts{"device contexts (GetDC/ReleaseDC)"};
Ledger pens{"pens (CreatePen/DeleteObject)"};
Ledger brushes{"brushes (CreateHatchBrush/DeleteObject)"};
Ledger registryKeys{"registry keys (RegOpenKeyExW, RegCreateKeyExW/RegCloseKey)"};
Ledger heapBlocks{"heap blocks (HeapAlloc/HeapFree)"};
int strayDeletes = 0; // DeleteObject of something that is neither a pen nor a brush made here

decltype(&CreateFileW) realCreateFile;
decltype(&CloseHandle) realCloseHandle;
decltype(&GetDC) realGetDc;
decltype(&ReleaseDC) realReleaseDc;
decltype(&CreatePen) realCreatePen;
decltype(&CreateHatchBrush) realCreateHatchBrush;
decltype(&DeleteObject) realDeleteObject;
decltype(&RegOpenKeyExW) realRegOpenKey;
decltype(&RegCreateKeyExW) realRegCreateKey;
decltype(&RegCloseKey) realRegCloseKey;
decltype(&HeapAlloc) realHeapAlloc;
decltype(&HeapFree) realHeapFree;

HANDLE WINAPI CountingCreateFile(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE model) {
    HANDLE handle = realCreateFile(name, access, share, security, disposition, flags, model);
    if (handle != INVALID_HANDLE_VALUE) consoleHandles.Made(handle);
    return handle;
}

BOOL WINAPI CountingCloseHandle(HANDLE handle) {
    const BOOL closed = realCloseHandle(handle);
    consoleHandles.Released(handle, closed != FALSE);
    return closed;
}

HDC WINAPI CountingGetDc(HWND window) {
    HDC dc = realGetDc(window);
    if (dc) deviceContexts.Made(dc);
    return dc;
}

int WINAPI CountingReleaseDc(HWND window, HDC dc) {
    const int result = realReleaseDc(window, dc);
    deviceContexts.Released(dc, result == 1);
    return result;
}

HPEN WINAPI CountingCreatePen(int style, int width, COLORREF colour) {
    HPEN pen = realCreatePen(style, width, colour);
    if (pen) pens.Made(pen);
    return pen;
}

HBRUSH WINAPI CountingCreateHatchBrush(int hatch, COLORREF colour) {
    HBRUSH brush = realCreateHatchBrush(hatch, colour);
    if (brush) brushes.Made(brush);
    return brush;
}

BOOL WINAPI CountingDeleteObject(HGDIOBJ object) {
    const BOOL deleted = realDeleteObject(object);
    if (pens.Holds(object))
        pens.Released(object, deleted != FALSE);
    else if (brushes.Holds(object))
        brushes.Released(object, deleted != FALSE);
    else
        ++strayDeletes;
    return deleted;
}

LSTATUS WINAPI CountingRegOpenKey(HKEY root, LPCWSTR path, DWORD options, REGSAM access, PHKEY key) {
    const LSTATUS status = realRegOpenKey(root, path, options, access, key);
    if (status == ERROR_SUCCESS) registryKeys.Made(*key);
    return status;
}

LSTATUS WINAPI CountingRegCreateKey(HKEY root, LPCWSTR path, DWORD reserved, LPWSTR type, DWORD options,
                                    REGSAM access, const LPSECURITY_ATTRIBUTES security, PHKEY key,
                                    LPDWORD disposition) {
    const LSTATUS status =
        realRegCreateKey(root, path, reserved, type, options, access, security, key, disposition);
    if (status == ERROR_SUCCESS) registryKeys.Made(*key);
    return status;
}

LSTATUS WINAPI CountingRegCloseKey(HKEY key) {
    const LSTATUS status = realRegCloseKey(key);
    registryKeys.Released(key, status == ERROR_SUCCESS);
    return status;
}

LPVOID WINAPI CountingHeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
    LPVOID block = realHeapAlloc(heap, flags, bytes);
    if (block) heapBlocks.Made(block);
    return block;
}

BOOL WINAPI CountingHeapFree(HANDLE heap, DWORD flags, LPVOID block) {
    const BOOL freed = realHeapFree(heap, flags, block);
    heapBlocks.Released(block, freed != FALSE);
    return freed;
}

std::size_t CommittedKb() {
    return CommittedPrivateBytes() / 1024;
}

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
        ASSERT_TRUE(frame.Start(L"--behind --console " + std::to_wstring(GetCurrentProcessId())));
        ASSERT_EQ(0, plugin_.vantleopts(L"/T:1"));
        for (int i = 0; i < count; ++i) {
            if (GetForegroundWindow() != frame.frame()) BringToFront(frame.frame());
            ASSERT_FALSE(HasFatalFailure()) << "flash " << i;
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
    ASSERT_TRUE(HookModuleImportAs(module_, "CreateFileW", &CountingCreateFile, &realCreateFile));
    ASSERT_TRUE(HookModuleImportAs(module_, "CloseHandle", &CountingCloseHandle, &realCloseHandle));
    ASSERT_TRUE(HookModuleImportAs(module_, "GetDC", &CountingGetDc, &realGetDc));
    ASSERT_TRUE(HookModuleImportAs(module_, "ReleaseDC", &CountingReleaseDc, &realReleaseDc));
    ASSERT_TRUE(HookModuleImportAs(module_, "CreatePen", &CountingCreatePen, &realCreatePen));
    ASSERT_TRUE(
        HookModuleImportAs(module_, "CreateHatchBrush", &CountingCreateHatchBrush, &realCreateHatchBrush));
    ASSERT_TRUE(HookModuleImportAs(module_, "DeleteObject", &CountingDeleteObject, &realDeleteObject));
    ASSERT_TRUE(HookModuleImportAs(module_, "RegOpenKeyExW", &CountingRegOpenKey, &realRegOpenKey));
    ASSERT_TRUE(HookModuleImportAs(module_, "RegCreateKeyExW", &CountingRegCreateKey, &realRegCreateKey));
    ASSERT_TRUE(HookModuleImportAs(module_, "RegCloseKey", &CountingRegCloseKey, &realRegCloseKey));
    ASSERT_TRUE(HookModuleImportAs(module_, "HeapAlloc", &CountingHeapAlloc, &realHeapAlloc));
    ASSERT_TRUE(HookModuleImportAs(module_, "HeapFree", &CountingHeapFree, &realHeapFree));
    ASSERT_NE(nullptr, plugin_.getPluginInfo(nullptr));
    ASSERT_EQ(0, plugin_.initializePlugin());
    Recorder_Reset();

    const auto start = std::chrono::steady_clock::now();
    // Everything once over first, so that what the process sets up the first time is not taken for growth.
    CommandRounds(warmUpRounds);
    ASSERT_FALSE(HasFatalFailure());
    HotkeyFlashes(warmUpFlashes);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t afterWarmUpKb = CommittedKb();

    CommandRounds(rounds);
    ASSERT_FALSE(HasFatalFailure());
    HotkeyFlashes(flashes);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t atEndKb = CommittedKb();
    ASSERT_EQ(0, plugin_.shutdownPlugin(nullptr));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const long long growthKb = static_cast<long long>(atEndKb) - static_cast<long long>(afterWarmUpKb);
    std::ostringstream summary;
    summary << "committed private memory: " << afterWarmUpKb << " KB after the warm-up (" << warmUpRounds
            << " rounds, " << warmUpFlashes << " flashes), " << atEndKb << " KB after " << rounds
            << " more rounds and " << flashes << " more flashes (" << (growthKb >= 0 ? "+" : "") << growthKb
            << " KB), " << static_cast<int>(seconds) << " s\n";
    for (const Ledger* ledger :
         {&consoleHandles, &deviceContexts, &pens, &brushes, &registryKeys, &heapBlocks})
        summary << ledger->Describe() << "\n";
    summary << strayDeletes << " DeleteObject calls on something else";
    std::cout << summary.str() << std::endl;
    RecordProperty("kb_after_warm_up", static_cast<int>(afterWarmUpKb));
    RecordProperty("kb_at_end", static_cast<int>(atEndKb));

    EXPECT_LE(growthKb, allowedGrowthKb) << summary.str();
    for (const Ledger* ledger :
         {&consoleHandles, &deviceContexts, &pens, &brushes, &registryKeys, &heapBlocks}) {
        EXPECT_EQ(ledger->made, ledger->released) << "not all given back: " << ledger->Describe();
        EXPECT_EQ(0, ledger->failedReleases + ledger->strayReleases) << ledger->Describe();
    }
    EXPECT_EQ(0, strayDeletes);
    // The release counts above prove something only if the calls were made: every clear opens the console,
    // every flash draws its hatch with a device context, a pen and a brush of its own.
    EXPECT_GE(consoleHandles.made, clears_) << consoleHandles.Describe();
    EXPECT_EQ(flashes_, deviceContexts.made) << deviceContexts.Describe();
    EXPECT_EQ(flashes_, pens.made) << pens.Describe();
    EXPECT_EQ(flashes_, brushes.made) << brushes.Describe();
    EXPECT_GT(registryKeys.made, 0) << "start-up reads the saved settings";
    EXPECT_GE(heapBlocks.made, clears_)
        << "every clear takes a block for its cells: " << heapBlocks.Describe();
}

} // namespace
