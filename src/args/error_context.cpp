#include "args/error_context.h"

#include "host/host_services.h"
#include "host/identity.h"

#include <windows.h>

namespace {

constexpr int BatchBufferSize = 8192;

// The host expands in place and is given no size: the buffer is cleared first and capped after.
void Expand(wchar_t (&buffer)[BatchBufferSize], const wchar_t* request) {
    int i = 0;
    for (; request[i] && i < BatchBufferSize - 1; ++i)
        buffer[i] = request[i];
    for (; i < BatchBufferSize; ++i)
        buffer[i] = 0;
    ExpandVariables(buffer, 1);
    buffer[BatchBufferSize - 1] = 0;
}

} // namespace

void* StandardErrorHandle() {
    return GetStdHandle(STD_ERROR_HANDLE);
}

int PrintErrorContext() {
    Qprintf(StandardErrorHandle(), L"%s plugin: ", pluginName);
    static wchar_t buffer[BatchBufferSize];
    Expand(buffer, L"%_batch");
    if (buffer[0] == L'0') return 0; // not inside a batch file
    Expand(buffer, L"%_batchname [%_batchline]  ");
    // A batch file's name may hold "%": it is text, never a format.
    Qprintf(StandardErrorHandle(), L"%s", buffer);
    return 0;
}
