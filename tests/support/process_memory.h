// How much memory this process holds, measured the way Wine allows: it answers 0 to the process memory
// counters, so the address space is walked instead.
#pragma once

#include <cstddef>
#include <string>

// The committed private memory of this process (regions both MEM_COMMIT and MEM_PRIVATE), in bytes and in KB.
std::size_t CommittedPrivateBytes();
std::size_t CommittedPrivateKb();

// What a long run added to the committed private memory after its warm-up: each mark taken when it comes.
class MemoryGrowth {
  public:
    void MarkWarmedUp() { afterWarmUpKb_ = CommittedPrivateKb(); }
    void MarkEnd() { atEndKb_ = CommittedPrivateKb(); }
    std::size_t afterWarmUpKb() const { return afterWarmUpKb_; }
    std::size_t atEndKb() const { return atEndKb_; }
    long long Kb() const { return static_cast<long long>(atEndKb_) - static_cast<long long>(afterWarmUpKb_); }
    // "812 KB after the warm-up, 816 KB at the end (+4 KB)"
    std::string Describe() const;

  private:
    std::size_t afterWarmUpKb_ = 0;
    std::size_t atEndKb_ = 0;
};
