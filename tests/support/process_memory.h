// How much memory this process holds, measured the way Wine allows: it answers 0 to the process memory
// counters, so the address space is walked instead.
#pragma once

#include <cstddef>

// The committed private memory of this process (regions both MEM_COMMIT and MEM_PRIVATE), in bytes and in KB.
std::size_t CommittedPrivateBytes();
std::size_t CommittedPrivateKb();
