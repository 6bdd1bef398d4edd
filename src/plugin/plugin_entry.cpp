// The plugin protocol's frame: the record that describes Vantle to the host, start-up and shut-down.
#include "host/host_version.h"
#include "host/identity.h"
#include "plugin/announce_load.h"
#include "plugin/plugin_info.h"
#include "settings/settings_store.h"

#include <windows.h>

PluginInfoRecord PluginInfo;

extern "C" PluginInfoRecord* GetPluginInfo(void*) {
    // Filled on every call, so it does not matter whether the host asks before or after start-up.
    PluginInfo.pluginName = pluginName;
    PluginInfo.authorName = authorName;
    PluginInfo.authorEmail = authorEmail;
    PluginInfo.webPage = webPage;
    PluginInfo.description = description;
    PluginInfo.functionList = functionList;
    PluginInfo.versionMajor = versionMajor;
    PluginInfo.versionMinor = versionMinor;
    PluginInfo.versionBuild = versionBuild;
    return &PluginInfo;
}

void MakeProcessDpiAware() {
    // Looked up by name: the host has user32 loaded, and an old system without the call is no reason to fail.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return;
    using SetAwareFn = BOOL(WINAPI*)();
    auto setAware =
        reinterpret_cast<SetAwareFn>(reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware")));
    if (setAware) setAware();
}

extern "C" int InitializePlugin(void) {
    MakeProcessDpiAware();
    ProbeHostVersion();
    LoadSettings();
    // Last: the line names the hotkey in the scheme the version selected, as the settings set it.
    AnnounceLoad();
    return 0;
}

extern "C" int ShutdownPlugin(void*) {
    // Nothing is held between calls, so there is nothing to release.
    return 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
