// Memory for the length of one call, from the process heap, given back on every path. The plugin may be
// unloaded and loaded many times in one session, so it keeps no allocator of its own: what it takes from
// the process heap goes back there before the call returns.
#pragma once

#include <windows.h>

template <typename T> class HeapBlock {
  public:
    HeapBlock() = default;
    HeapBlock(const HeapBlock&) = delete;
    HeapBlock& operator=(const HeapBlock&) = delete;
    ~HeapBlock() { reset(0); }

    // Releases what is held, then takes room for count items (not initialised); false when there is no
    // memory for them (or count is 0), and then nothing is held.
    bool reset(SIZE_T count) {
        if (items_) HeapFree(GetProcessHeap(), 0, items_);
        items_ = nullptr;
        if (count == 0 || count > static_cast<SIZE_T>(-1) / sizeof(T)) return false;
        items_ = static_cast<T*>(HeapAlloc(GetProcessHeap(), 0, count * sizeof(T)));
        return items_ != nullptr;
    }
    T* get() const { return items_; }
    T& operator[](SIZE_T i) const { return items_[i]; }

  private:
    T* items_ = nullptr;
};
