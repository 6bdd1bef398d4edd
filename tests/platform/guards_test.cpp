// The guards the plugin holds its resources in: whatever a heap block or registry key guard took is given
// back when it is replaced and when it goes, counted at this program's import table (the guards are linked
// in); and the thread's DPI awareness context, which the context guard changes, is found as it was after it.
#include "platform/heap_block.h"
#include "platform/reg_key.h"
#include "platform/window_dpi_context.h"

#include "support/import_hook.h"

#include "support/call_ledgers.h"
#include "support/registry_fixture.h"
#include "support/registry_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ios>
#include <string>

namespace {

// The ledgers are shared by the whole program, so each test has to start from zeroed counts for
// its exact numbers to hold.
class Guards : public RegistryTest {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(CountHeapBlocks(GetModuleHandleW(nullptr)));
        ASSERT_TRUE(CountRegistryKeys(GetModuleHandleW(nullptr)));
    }
    // The base set-up runs first, so any registry keys it opens are wiped from the counts by the
    // reset.
    void SetUp() override {
        RegistryTest::SetUp();
        ResetLedgers();
    }
};

TEST_F(Guards, AHeapBlockGivesBackWhatItTookWhenReplacedAndWhenItGoes) {
    {
        // The inner scope ends the guard's life before the final counts are read; its destructor
        // has to account for the last release.
        HeapBlock<CHAR_INFO> block;
        EXPECT_EQ(nullptr, block.get());
        ASSERT_TRUE(block.reset(120 * 300));
        block[120 * 300 - 1].Char.UnicodeChar = L'x'; // the whole count is there
        ASSERT_TRUE(block.reset(10));
        // Two blocks have been made by now and one is still held, so exactly one must be open.
        EXPECT_EQ(1, Ledgers().heapBlocks.Open()) << "the first block was not given back when replaced";
    }
    EXPECT_EQ(2, Ledgers().heapBlocks.made);
    EXPECT_EQ(0, Ledgers().heapBlocks.Open()) << Ledgers().heapBlocks.Describe();
}

// The process heap is shared with the host's own threads and those the system starts in the process (a
// Ctrl+C handler among them): its calls must stay serialised (HEAP_NO_SERIALIZE is not for the process heap),
// and a heap without room must answer with a null block, not an exception (HEAP_GENERATE_EXCEPTIONS).
TEST_F(Guards, AHeapBlockAsksTheProcessHeapForSerialisedCallsAndANullAnswer) {
    {
        HeapBlock<CHAR_INFO> block;
        ASSERT_TRUE(block.reset(120 * 300));
        ASSERT_TRUE(block.reset(10));
    }
    EXPECT_EQ(2, Ledgers().heapBlocks.released);
    EXPECT_EQ(0u, Ledgers().heapFlags & (HEAP_NO_SERIALIZE | HEAP_GENERATE_EXCEPTIONS))
        << "flags given to HeapAlloc or HeapFree: 0x" << std::hex << Ledgers().heapFlags;
}

TEST_F(Guards, AHeapBlockOfNothingOrOfMoreThanMemoryCanHoldHoldsNothing) {
    HeapBlock<std::uint64_t> block;
    // A live block comes first, so a refused reset must also give back what the guard already
    // held.
    ASSERT_TRUE(block.reset(4));
    // Besides zero, these are counts whose size in bytes overflows. With a 64-bit SIZE_T the
    // second is 2^61, and 2^61 * 8 wraps to 0, which an unchecked multiplication would pass on as
    // a tiny request.
    for (SIZE_T count :
         {SIZE_T{0}, static_cast<SIZE_T>(-1) / sizeof(std::uint64_t) + 1, static_cast<SIZE_T>(-1)}) {
        EXPECT_FALSE(block.reset(count)) << count;
        EXPECT_EQ(nullptr, block.get()) << count;
    }
    // Only the reset to 4 may reach the heap; the three refused counts must be turned down before
    // any allocation.
    EXPECT_EQ(1, Ledgers().heapBlocks.made) << "a block was asked of the heap for a count that cannot fit";
    EXPECT_EQ(0, Ledgers().heapBlocks.Open());
}

TEST_F(Guards, ARegistryKeyIsClosedWhenReplacedAndWhenItGoes) {
    PutDword(Root::User, L"Hotkey", 1);
    // Writing the value above needs the registry too, so the counts start again and cover only the
    // handles opened below.
    ResetLedgers();
    {
        RegKey key;
        EXPECT_EQ(nullptr, key.get());
        for (int i = 0; i < 2; ++i) {
            HKEY opened = nullptr;
            ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, vantleKeyPath, 0, KEY_READ, &opened));
            // From here the guard owns the handle, and on the second pass this call must close the
            // first one.
            key.reset(opened);
            EXPECT_EQ(opened, key.get());
        }
        EXPECT_EQ(1, Ledgers().registryKeys.Open()) << "the first key was not closed when replaced";
    }
    // One release comes from the replacement and one from the destructor at the end of the scope.
    EXPECT_EQ(2, Ledgers().registryKeys.released) << Ledgers().registryKeys.Describe();
    EXPECT_EQ(0, Ledgers().registryKeys.Open());
}

// The thread's DPI awareness context as Windows 10 (version 1607 on) keeps one per thread, for the two calls
// the guard looks up in user32 by name: Wine 8 has the calls but keeps no context per thread (its
// SetThreadDpiAwarenessContext answers NULL), so the documented behaviour is given here, at this program's
// import of GetProcAddress, where the guard (linked in) looks them up. A context is a handle; these are
// distinct values no real context has.
namespace per_thread_dpi {

const HANDLE hostContext = reinterpret_cast<HANDLE>(0x7A01);
const HANDLE windowContext = reinterpret_cast<HANDLE>(0x7A02);

HANDLE threadContext;
HWND knownWindow;      // the one window whose context the platform gives
bool keepsContexts;    // false: a platform that has the calls but no contexts per thread (Wine 8)
bool hasWindowCall;    // false: a system without GetWindowDpiAwarenessContext
bool hasThreadCall;    // false: one without SetThreadDpiAwarenessContext
int contextChanges;    // calls of SetThreadDpiAwarenessContext
HANDLE contextSetLast; // what the last of them asked for
decltype(&GetProcAddress) realGetProcAddress;

HANDLE WINAPI GetWindowDpiAwarenessContext(HWND window) {
    return window && window == knownWindow ? windowContext : nullptr;
}

HANDLE WINAPI SetThreadDpiAwarenessContext(HANDLE context) {
    ++contextChanges;
    contextSetLast = context;
    if (!keepsContexts || !context) return nullptr;
    const HANDLE previous = threadContext;
    threadContext = context;
    return previous;
}

FARPROC WINAPI LookUp(HMODULE module, LPCSTR name) {
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0) {
        if (std::strcmp(name, "GetWindowDpiAwarenessContext") == 0)
            return hasWindowCall
                       ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&GetWindowDpiAwarenessContext))
                       : nullptr;
        if (std::strcmp(name, "SetThreadDpiAwarenessContext") == 0)
            return hasThreadCall
                       ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&SetThreadDpiAwarenessContext))
                       : nullptr;
    }
    return realGetProcAddress(module, name);
}

} // namespace per_thread_dpi

class DpiContextGuard : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(
            HookImportAs("GetProcAddress", &per_thread_dpi::LookUp, &per_thread_dpi::realGetProcAddress));
    }
    void SetUp() override {
        window =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, window);
        per_thread_dpi::threadContext = per_thread_dpi::hostContext;
        per_thread_dpi::knownWindow = window;
        per_thread_dpi::keepsContexts = true;
        per_thread_dpi::hasWindowCall = true;
        per_thread_dpi::hasThreadCall = true;
        per_thread_dpi::contextChanges = 0;
        per_thread_dpi::contextSetLast = nullptr;
    }
    void TearDown() override { DestroyWindow(window); }
    HWND window = nullptr;
};

TEST_F(DpiContextGuard, PutsTheThreadInTheWindowsContextAndBackAsItWas) {
    {
        const WindowDpiContext guard(window);
        EXPECT_EQ(per_thread_dpi::windowContext, per_thread_dpi::threadContext);
        EXPECT_EQ(1, per_thread_dpi::contextChanges);
    }
    EXPECT_EQ(per_thread_dpi::hostContext, per_thread_dpi::threadContext)
        << "the thread's context was not put back";
    EXPECT_EQ(2, per_thread_dpi::contextChanges);
}

// Where nothing was changed, nothing is put back: not for no window, nor a window whose context the platform
// does not give, nor on a platform without either call, and not with a NULL context where the platform keeps
// no contexts per thread (its answer to the change).
TEST_F(DpiContextGuard, ChangesNothingWhereItChangedNothing) {
    const struct {
        const char* what;
        bool noWindow, unknownWindow, keepsContexts, hasWindowCall, hasThreadCall;
        int changes;
    } cases[] = {
        {"no window", true, false, true, true, true, 0},
        {"a window the platform gives no context of", false, true, true, true, true, 0},
        {"a system without the calls", false, false, true, false, false, 0},
        {"a system with the window's call only", false, false, true, true, false, 0},
        {"a system with the thread's call only", false, false, true, false, true, 0},
        {"a platform without contexts per thread", false, false, false, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        per_thread_dpi::threadContext = per_thread_dpi::hostContext;
        per_thread_dpi::knownWindow = c.unknownWindow ? nullptr : window;
        per_thread_dpi::keepsContexts = c.keepsContexts;
        per_thread_dpi::hasWindowCall = c.hasWindowCall;
        per_thread_dpi::hasThreadCall = c.hasThreadCall;
        per_thread_dpi::contextChanges = 0;
        per_thread_dpi::contextSetLast = nullptr;
        {
            // Made and ended, as a flash makes and ends one.
            const WindowDpiContext guard(c.noWindow ? nullptr : window);
        }
        EXPECT_EQ(per_thread_dpi::hostContext, per_thread_dpi::threadContext);
        EXPECT_EQ(c.changes, per_thread_dpi::contextChanges);
        if (c.changes) {
            EXPECT_EQ(per_thread_dpi::windowContext, per_thread_dpi::contextSetLast);
        }
    }
}

} // namespace
