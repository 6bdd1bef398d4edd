// The guards the plugin holds its resources in: whatever a heap block or registry key guard took is given
// back when it is replaced and when it goes, counted at this program's import table (the guards are linked
// in).
#include "platform/heap_block.h"
#include "platform/reg_key.h"

#include "support/call_ledgers.h"
#include "support/registry_fixture.h"
#include "support/registry_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ios>
#include <string>

namespace {

class Guards : public RegistryTest {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(CountHeapBlocks(GetModuleHandleW(nullptr)));
        ASSERT_TRUE(CountRegistryKeys(GetModuleHandleW(nullptr)));
    }
    void SetUp() override {
        RegistryTest::SetUp();
        ResetLedgers();
    }
};

TEST_F(Guards, AHeapBlockGivesBackWhatItTookWhenReplacedAndWhenItGoes) {
    {
        HeapBlock<CHAR_INFO> block;
        EXPECT_EQ(nullptr, block.get());
        ASSERT_TRUE(block.reset(120 * 300));
        block[120 * 300 - 1].Char.UnicodeChar = L'x'; // the whole count is there
        ASSERT_TRUE(block.reset(10));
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
    ASSERT_TRUE(block.reset(4));
    for (SIZE_T count :
         {SIZE_T{0}, static_cast<SIZE_T>(-1) / sizeof(std::uint64_t) + 1, static_cast<SIZE_T>(-1)}) {
        EXPECT_FALSE(block.reset(count)) << count;
        EXPECT_EQ(nullptr, block.get()) << count;
    }
    EXPECT_EQ(1, Ledgers().heapBlocks.made) << "a block was asked of the heap for a count that cannot fit";
    EXPECT_EQ(0, Ledgers().heapBlocks.Open());
}

TEST_F(Guards, ARegistryKeyIsClosedWhenReplacedAndWhenItGoes) {
    PutDword(Root::User, L"Hotkey", 1);
    ResetLedgers();
    {
        RegKey key;
        EXPECT_EQ(nullptr, key.get());
        for (int i = 0; i < 2; ++i) {
            HKEY opened = nullptr;
            ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, vantleKeyPath, 0, KEY_READ, &opened));
            key.reset(opened);
            EXPECT_EQ(opened, key.get());
        }
        EXPECT_EQ(1, Ledgers().registryKeys.Open()) << "the first key was not closed when replaced";
    }
    EXPECT_EQ(2, Ledgers().registryKeys.released) << Ledgers().registryKeys.Describe();
    EXPECT_EQ(0, Ledgers().registryKeys.Open());
}

} // namespace
