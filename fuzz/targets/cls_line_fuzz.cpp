// Any cls line, the console out of the way: the usage (0), a refusal (1), or a clear whose request is in
// range: the fill a blank or the middle dot, a hatch time of 0 to 1000 ms, and, once the colours are read,
// an attribute of 0 to 0xFF. The first byte is the CLS Time setting the call starts from.
#include "args/tokenizer.h"
#include "cls/cls_arguments.h"
#include "settings/settings_store.h"

#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    PluginSettings = DefaultSettings;
    PluginSettings.clsHatchTime = data[0] * 1000u / 255u;
    std::vector<wchar_t> text = UnitsFromBytes(data + 1, size - 1);
    ClsCall call;
    const int rc = ReadClsArguments(text.data(), &call);
    if (rc == 0 || rc == 1) return 0;
    if (rc != clsGoOn) std::abort();
    if (call.clear.fill != L' ' && call.clear.fill != L'\u00B7') std::abort();
    if (call.hatchTime > 1000) std::abort();
    if (ResolveClsColours(&call) == 0 && (call.clear.attribute < 0 || call.clear.attribute > 0xFF))
        std::abort();
    return 0;
}
