/*
 * Formats the plugin's identity constants into one line on standard output.
 */
#include "host/identity.h"

#include "host/host_services.h"

void PrintVersionTagLine() {
    Printf(L"\r\n\t\t\t\t%s  %u.%u.%u.%u (%s)\r\n", pluginName, versionMajor, versionMinor, versionBuild,
           versionRevision, platformTag);
}
