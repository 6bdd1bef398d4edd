// The keystroke handler runs on every key the host passes on. Keys that are not the hotkey are called
// through Vantle.dll as the host calls them, against an empty function exported by the same library;
// the hotkey's whole path (the window search and the repaint, no hatch) runs against the frame stand-in,
// which this program starts attached to its console, and once more with no frame, when it only beeps.
#include "harness.h"

#include "frame_process.h"
#include "host/host_version.h"
#include "keystroke/keystroke_handler.h"
#include "program_folder.h"
#include "recorder.h"
#include "settings/settings_store.h"
#include "support/foreground.h"
#include "support/wait.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>

namespace {

using KeyFn = int (*)(KeystrokeInfo*);
using ShutdownFn = int (*)(void*);

KeyFn dllKey;
ShutdownFn dllShutdown;

// Vantle.dll loaded and started as the host does, on a host that names keystrokes, hotkey F5.
void LoadPlugin() {
    if (dllKey) return;
    HMODULE dll = LoadLibraryW((ProgramFolder() + L"Vantle.dll").c_str());
    if (!dll) return;
    Recorder_Reset();
    auto init = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(dll, "InitializePlugin")));
    if (init) init();
    dllKey = reinterpret_cast<KeyFn>(reinterpret_cast<void*>(GetProcAddress(dll, "key")));
    dllShutdown =
        reinterpret_cast<ShutdownFn>(reinterpret_cast<void*>(GetProcAddress(dll, "ShutdownPlugin")));
}

HWND frame;
HANDLE frameProcess;
DWORD frameProcessId;

void HostOnNamedKeys() {
    PluginSettings = DefaultSettings;
    PluginSettings.hatchTime = 0;
    hostVersion = 33;
    keystrokeNames = 1;
}

// The frame stand-in, attached to this program's console (made here if there is none) and in front.
// Started afresh for each timed loop: other benchmarks may replace the console in between.
void StartFrame() {
    HostOnNamedKeys();
    if (!GetConsoleWindow()) {
        FreeConsole();
        AllocConsole();
    }
    frameProcess = StartFrameProcess(L"--console " + std::to_wstring(GetCurrentProcessId()), &frameProcessId);
    if (!frameProcess) return;
    frame = nullptr;
    ::testing::AssertionResult ready = WaitUntil("the frame stand-in's frame", 10000, [] {
        return (frame = FrameWindowOf(frameProcessId)) != nullptr;
    });
    if (ready) ready = BringToFront(frame);
    // The timings that follow would be of another path: say so beside them.
    if (!ready) std::fprintf(stderr, "frame stand-in: %s\n", ready.message());
}

// Ends the frame stand-in, so that the benchmarks after these find no frame on the desktop.
void StopFrame() {
    HostOnNamedKeys();
    if (!frameProcess) return;
    TerminateProcess(frameProcess, 0);
    WaitForSingleObject(frameProcess, 5000); // bounded; the next start does not need it gone
    CloseHandle(frameProcess);
    frameProcess = nullptr;
    frame = nullptr;
}

void OtherKeyByCode() {
    KeystrokeInfo record = {};
    record.keyCode = Opaque(0x1003B); // F1
    Keep(dllKey(&record));
}

void OtherKeyByName() {
    wchar_t name[] = L"Ctrl-Shift-F1";
    KeystrokeInfo record = {};
    record.keyName = Opaque(name);
    Keep(dllKey(&record));
}

void HotkeyToRepaint() {
    KeystrokeInfo record = {};
    record.keyCode = Opaque(0x1003F); // F5
    Keep(key(&record));
}

const int registered[] = {
    RegisterBenchmark(
        "exported empty function (Vantle.dll)", "empty call", [] { Keep(dllShutdown(Opaque(nullptr))); },
        LoadPlugin),
    RegisterBenchmark("key: other key by code (Vantle.dll)", "exported empty function (Vantle.dll)",
                      OtherKeyByCode, LoadPlugin),
    RegisterBenchmark("key: Ctrl-Shift-F1 by name, not the hotkey", "exported empty function (Vantle.dll)",
                      OtherKeyByName, LoadPlugin),
    RegisterBenchmark("key: hotkey to repaint, hatch time 0", nullptr, HotkeyToRepaint, StartFrame),
    // Must follow the one above: its setup ends the frame that one started.
    RegisterBenchmark("key: hotkey, no frame in front (beep)", nullptr, HotkeyToRepaint, StopFrame),
};

} // namespace
