// Any text: a colour from 0 to 0xFFFFFF or -1; a colour's table name, if any, parses back to it.
#include "settings/color_names.h"

#include "fuzz_input.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<wchar_t> text = UnitsFromBytes(data, size);
    std::int32_t colour = ParseColorName(text.data());
    if (colour < -1 || colour > 0xFFFFFF) std::abort();
    if (colour >= 0) {
        const wchar_t* name = FindColorName(static_cast<std::uint32_t>(colour));
        if (name && ParseColorName(name) != colour) std::abort();
    }
    return 0;
}
