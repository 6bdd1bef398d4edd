/*
 * Adds up this process's committed private memory by asking VirtualQuery for one region after
 * another, and words the difference between two such totals for a test's message.
 */
#include "support/process_memory.h"

#include <windows.h>

std::size_t CommittedPrivateBytes() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    auto* address = static_cast<BYTE*>(system.lpMinimumApplicationAddress);
    auto* const end = static_cast<BYTE*>(system.lpMaximumApplicationAddress);
    std::size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    while (address < end && VirtualQuery(address, &region, sizeof region) == sizeof region) {
        // Mapped files and loaded images are committed too, but are not private, so they stay out
        // of the total.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        auto* next = static_cast<BYTE*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) break; // a region that does not move the walk on would loop for ever
        address = next;
    }
    return total;
}

std::size_t CommittedPrivateKb() {
    return CommittedPrivateBytes() / 1024;
}

std::string MemoryGrowth::Describe() const {
    // A negative number brings its own sign: 816 KB falling to 812 KB gives (-4 KB).
    return std::to_string(afterWarmUpKb_) + " KB after the warm-up, " + std::to_string(atEndKb_) +
           " KB at the end (" + (Kb() >= 0 ? "+" : "") + std::to_string(Kb()) + " KB)";
}
