#include "host/host_version.h"

#include "host/host_services.h"

#include <cerrno>
#include <cwchar>

std::uint32_t hostVersion = 0;
int keystrokeNames = 0;

std::uint32_t HostVersionFromText(const wchar_t* text) {
    // The standard unsigned conversion: leading white space, an optional sign, digits up to the first
    // non-digit ("33.00" gives 33). Anything outside 8..100, or too large, means "unknown host". unsigned
    // long has 32 bits on Windows, so a value too large for it is the conversion's ERANGE.
    errno = 0;
    unsigned long value = std::wcstoul(text, nullptr, 10);
    if (errno == ERANGE) return 0;
    return (value >= 8 && value <= 100) ? static_cast<std::uint32_t>(value) : 0;
}

void ProbeHostVersion() {
    wchar_t buffer[1024] = L"%_4ver";
    ExpandVariables(buffer, 1);
    buffer[1023] = 0;
    hostVersion = HostVersionFromText(buffer);
    keystrokeNames = hostVersion > 23 ? 1 : 0;
}
