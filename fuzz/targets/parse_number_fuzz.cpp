// Any text: a result of 0, -1 or 34, and the destination written only on success.
#include "args/parse_number.h"

#include "fuzz_input.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<wchar_t> text = UnitsFromBytes(data, size);
    std::uint32_t value = 0xA5A5A5A5u;
    int rc = ParseNumber(text.data(), &value);
    if (rc != 0 && rc != -1 && rc != 34) std::abort();
    if (rc != 0 && value != 0xA5A5A5A5u) std::abort();
    if (ParseNumber(text.data(), nullptr) != -1) std::abort();
    return 0;
}
