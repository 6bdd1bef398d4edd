#include "plugin/announce_load.h"

#include "host/host_services.h"
#include "host/identity.h"
#include "keys/hotkey_names.h"

namespace {
constexpr int TextSize = 1024;
constexpr wchar_t gate[] = L"%[_transient]%[_pipe]%[noloadmsg]";
} // namespace

void AnnounceLoad() {
    wchar_t text[TextSize] = {};
    for (int i = 0; gate[i]; ++i)
        text[i] = gate[i];
    ExpandVariables(text, 1);
    // Exactly "00": neither transient nor piped, and noloadmsg unset. Any value of noloadmsg, even "0" or a
    // blank, lengthens the text and silences the line.
    if (!(text[0] == L'0' && text[1] == L'0' && text[2] == 0)) return;
    FormatHotkey(text); // "(unknown)" for a code no table names; shown all the same
    Printf(L"%s v%d.%d.%d loaded; hotkey is %s.\r\n", pluginName, versionMajor, versionMinor, versionBuild,
           text);
}
