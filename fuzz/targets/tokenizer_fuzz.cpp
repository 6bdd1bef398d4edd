// Any argument text: the store holds, every argument points inside it, lengths match what is stored.
#include "args/tokenizer.h"

#include "fuzz_input.h"

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<wchar_t> text = UnitsFromBytes(data, size);
    int n = TokenizeArguments(text.data());
    // Once MAX_ARGS arguments have ended, Store leaves k at 0, so n stops there.
    if (n < -1 || n > MAX_ARGS || ArgList.argCount < 0 || ArgList.argCount > MAX_ARGS) std::abort();
    // An overflow returns before argCount is set, leaving the 0 written on entry.
    if (n == -1 && ArgList.argCount != 0) std::abort();
    const wchar_t* storeEnd = ArgList.argStore + MAX_ARG_LEN;
    for (int i = 0; i < ArgList.argCount; ++i) {
        const wchar_t* arg = ArgList.argText[i];
        int length = ArgList.argLength[i];
        // The end must lie strictly below storeEnd, because the terminator at arg[length] is read
        // next.
        if (!arg || arg < ArgList.argStore || length < 0 || arg + length >= storeEnd) std::abort();
        // A zero at arg[length] caps wcslen at length, so passing both tests means they are equal.
        if (arg[length] != 0 || static_cast<int>(std::wcslen(arg)) < length) std::abort();
        for (int k = 0; k < length; ++k)
            if (arg[k] >= L'a' && arg[k] <= L'z') std::abort(); // stored upper-cased
    }
    return 0;
}
