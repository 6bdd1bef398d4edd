// The plugin protocol's calls, looked up by name in a loaded module the way the host finds them.
#pragma once

#include "keystroke/keystroke_handler.h"

#include <windows.h>

struct PluginExports {
    unsigned char* (*getPluginInfo)(void*) = nullptr;
    int (*initializePlugin)() = nullptr;
    int (*shutdownPlugin)(void*) = nullptr;
    int (*vantleopts)(const wchar_t*) = nullptr;
    int (*cls)(const wchar_t*) = nullptr;
    int (*key)(KeystrokeInfo*) = nullptr;

    // False unless the module exports every one of them.
    bool Find(HMODULE module) {
        return Take(module, "GetPluginInfo", getPluginInfo) &&
               Take(module, "InitializePlugin", initializePlugin) &&
               Take(module, "ShutdownPlugin", shutdownPlugin) && Take(module, "vantleopts", vantleopts) &&
               Take(module, "cls", cls) && Take(module, "key", key);
    }

  private:
    template <typename Fn> static bool Take(HMODULE module, const char* name, Fn& fn) {
        fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
        return fn != nullptr;
    }
};

// Vantle.dll (beside the program) loaded for a while, its exports found, unloaded when this goes.
struct LoadedPlugin {
    HMODULE module = LoadLibraryW(L"Vantle.dll");
    PluginExports exports;
    bool found = module && exports.Find(module);

    LoadedPlugin() = default;
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;
    ~LoadedPlugin() {
        if (module) FreeLibrary(module);
    }
};

// A keystroke record as the host fills it: a key code, the host's bytes, and the key's name.
struct KeystrokeRecord {
    KeystrokeInfo info{};
    wchar_t name[16] = {};

    KeystrokeRecord(std::int32_t code, const wchar_t* keyName) {
        info.keyCode = code;
        lstrcpynW(name, keyName, 16);
        info.keyName = name;
    }
};
