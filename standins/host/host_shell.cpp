// A small command shell that loads a plugin the way the host does: GetPluginInfo, the function list,
// InitializePlugin, then command lines, and ShutdownPlugin at exit.
//
//   vhost [options] [command line]
//     --version TEXT   what the host reports as %_4ver (default 33.00; 23 selects the legacy key scheme)
//     --set NAME=VALUE any other host variable (_transient, _pipe, _batch, _batchname, _batchline, noloadmsg)
//     --plugin PATH    the plugin library (default Vantle.dll beside this program)
//     --private-display  the display is one nobody sees (scripts/host passes this when scripts/wine-env
//                      started an Xvfb of its own): while the plugin's Help runs, each message box it shows
//                      is written to the shell's output (caption, then text) and its OK pressed by the shell,
//                      as no one else could; without it the box stays on the screen until the user presses OK
//   With a command line it runs that one line and exits with its exit code; otherwise it reads lines. The
//   command line is made from the arguments so that each stays one argument of the line: after the
//   command's name, an argument that holds blanks and no double quotes goes in double quotes (as the plugin
//   reads them), so that `vhost vantleopts "/C:dark slate grey"` means what `vantleopts /C:"dark slate
//   grey"` means at the prompt. An argument with double quotes of its own, and the command's name (which
//   may be a whole line), are taken as written.
//   Without a console (under Wine: started with no terminal on any standard handle, as from a pipe) the
//   plugin's cls cannot clear; the first time it answers 2 for that, the shell says so on its standard error.
//   Besides the plugin's commands it knows: help NAME, usage NAME, errorlevel, exit, and
//     frame [OPTIONS]  start the frame stand-in (vframe.exe) attached to this console, with vframe's options
//                      (e.g. --hide-view, --behind, --log FILE); "frame stop" ends it;
//                      "frame --here [OPTIONS]" makes the same windows on a thread of this shell, since Wine
//                      puts only a process's drawings on its own windows on the screen
//     keys             key mode: each key press goes to the plugin's "*key" handler as the host reports it
//                      (older hosts: a key code such as 0x1003F for F5; version 24 and later: code 0 and a
//                      name such as "Ctrl-Shift-F1"), with what became of it; Esc ends key mode
#include "box_answerer.h"
#include "frame_launcher.h"
#include "key_mode.h"
#include "program_folder.h"
#include "recorder.h"
#include "scratch_registry.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using CommandFn = int(__cdecl*)(const wchar_t*);
using InfoFn = void*(__cdecl*)(void*);
using InitFn = int(__cdecl*)(void);
using ShutdownFn = int(__cdecl*)(void*);
using HelpFn = int(__cdecl*)(const wchar_t*);
using UsageFn = int(__cdecl*)(const wchar_t*, wchar_t*);

constexpr unsigned passToHost = 0xFEDCBA98u;

struct Plugin {
    HMODULE module = nullptr;
    std::vector<std::pair<std::wstring, CommandFn>> commands;
    std::wstring keyHandlerName;
} plugin;

int lastResult = 0;
bool privateDisplay = false;
bool toldNoConsole = false;

// cls's answer when the console could not be opened or cleared.
constexpr int clsConsoleFailed = 2;

void Write(HANDLE h, const std::wstring& text) {
    DWORD written;
    if (WriteConsoleW(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) return;
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                        nullptr);
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void Say(const std::wstring& text) {
    Write(GetStdHandle(STD_OUTPUT_HANDLE), text);
}

void SayError(const std::wstring& text) {
    Write(GetStdHandle(STD_ERROR_HANDLE), text);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool LoadPlugin(const std::wstring& path) {
    plugin.module = LoadLibraryW(path.c_str());
    if (!plugin.module) {
        Say(L"Cannot load " + path + L"\r\n");
        return false;
    }
    auto info =
        reinterpret_cast<InfoFn>(reinterpret_cast<void*>(GetProcAddress(plugin.module, "GetPluginInfo")));
    auto init =
        reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(plugin.module, "InitializePlugin")));
    if (!info || !init) {
        Say(L"Not a plugin: " + path + L"\r\n");
        return false;
    }
    // The function list is the sixth pointer of the record: "name,name,*handler".
    auto record = static_cast<const wchar_t* const*>(info(nullptr));
    std::wstring list = record[5] ? record[5] : L"";
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(L',', start);
        std::wstring name =
            list.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        if (!name.empty() && name[0] == L'*') {
            plugin.keyHandlerName = name.substr(1);
        } else if (!name.empty()) {
            std::string ascii(name.begin(), name.end());
            auto fn = reinterpret_cast<CommandFn>(
                reinterpret_cast<void*>(GetProcAddress(plugin.module, ascii.c_str())));
            if (fn) plugin.commands.emplace_back(name, fn);
        }
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
    init();
    return true;
}

void Shutdown() {
    StopFrame();
    if (!plugin.module) return;
    auto shutdown = reinterpret_cast<ShutdownFn>(
        reinterpret_cast<void*>(GetProcAddress(plugin.module, "ShutdownPlugin")));
    if (shutdown) shutdown(nullptr);
}

// The host's own CLS, for when the plugin declines: clear the window and home the cursor.
void HostCls() {
    HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(h, &info)) {
        Say(L"\f");
        return;
    }
    DWORD done;
    COORD top{0, info.srWindow.Top};
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * (info.srWindow.Bottom - info.srWindow.Top + 1);
    FillConsoleOutputCharacterW(h, L' ', cells, top, &done);
    FillConsoleOutputAttribute(h, info.wAttributes, cells, top, &done);
    SetConsoleCursorPosition(h, top);
}

// The console's screen, which the plugin's cls opens too; started from a pipe the shell has none.
bool HasConsole() {
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (screen == INVALID_HANDLE_VALUE) return false;
    CloseHandle(screen);
    return true;
}

// Help shows a message box; on a display nobody sees, the shell writes the box out and presses its OK.
int RunHelp(HelpFn help, const std::wstring& name) {
    if (!privateDisplay) return help(name.c_str());
    int result = 0;
    for (const AnsweredBox& box : AnswerBoxesDuring([&] { result = help(name.c_str()); })) {
        bool endsLine = !box.text.empty() && box.text.back() == L'\n';
        Say(box.caption + L"\r\n" + box.text + (endsLine ? L"" : L"\r\n"));
    }
    return result;
}

template <typename Fn> Fn Export(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(plugin.module, name)));
}

bool RunLine(std::wstring line) {
    while (!line.empty() && (line.back() == L'\r' || line.back() == L'\n'))
        line.pop_back();
    size_t at = line.find_first_not_of(L" \t");
    if (at == std::wstring::npos) return true;
    size_t end = line.find_first_of(L" \t", at);
    std::wstring name = line.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
    std::wstring rest;
    if (end != std::wstring::npos) {
        size_t restAt = line.find_first_not_of(L" \t", end);
        if (restAt != std::wstring::npos) rest = line.substr(restAt);
    }
    if (SameName(name, L"exit")) return false;
    if (SameName(name, L"errorlevel")) {
        Say(std::to_wstring(lastResult) + L"\r\n");
        return true;
    }
    if (SameName(name, L"frame")) {
        if (SameName(rest, L"stop")) {
            StopFrame();
        } else {
            Say(StartFrame(rest) ? L"Frame stand-in running.\r\n" : L"The frame stand-in did not start.\r\n");
        }
        return true;
    }
    if (SameName(name, L"keys")) {
        std::string handler(plugin.keyHandlerName.begin(), plugin.keyHandlerName.end());
        RunKeyMode(handler.empty() ? nullptr : Export<KeyHandlerFn>(handler.c_str()), Say);
        return true;
    }
    if (SameName(name, L"help")) {
        auto help = Export<HelpFn>("Help");
        lastResult = help ? RunHelp(help, rest) : 0;
        if (!lastResult) Say(L"No plugin help for \"" + rest + L"\"\r\n");
        return true;
    }
    if (SameName(name, L"usage")) {
        auto usage = Export<UsageFn>("Usage");
        wchar_t buffer[1024] = {};
        lastResult = usage ? usage(rest.c_str(), buffer) : 0;
        Say(lastResult ? std::wstring(buffer) : L"No plugin usage for \"" + rest + L"\"\r\n");
        return true;
    }
    for (const auto& [command, fn] : plugin.commands) {
        if (!SameName(command, name)) continue;
        lastResult = fn(rest.c_str());
        if (static_cast<unsigned>(lastResult) == passToHost) {
            lastResult = 0;
            if (SameName(name, L"cls")) HostCls();
        } else if (lastResult == clsConsoleFailed && SameName(name, L"cls") && !toldNoConsole &&
                   !HasConsole()) {
            // The plugin answers without a word; the user should learn why, but once is enough.
            toldNoConsole = true;
            SayError(
                L"vhost: this shell has no console, and cls needs one (run the shell from a terminal)\r\n");
        }
        return true;
    }
    Say(L"Unknown command \"" + name + L"\"\r\n");
    lastResult = 1;
    return true;
}

bool ReadLine(std::wstring& line) {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    wchar_t buffer[4096];
    DWORD got = 0;
    line.clear();
    if (ReadConsoleW(in, buffer, 4095, &got, nullptr)) {
        if (got == 0) return false;
        line.assign(buffer, got);
        return true;
    }
    // Not a console: UTF-8 lines from a pipe or file.
    std::string bytes;
    char c;
    DWORD n;
    while (ReadFile(in, &c, 1, &n, nullptr) && n == 1) {
        bytes += c;
        if (c == '\n') break;
    }
    if (bytes.empty()) return false;
    int len = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    line.resize(len);
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), line.data(), len);
    return true;
}

bool IsBlank(wchar_t c) {
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE1, &c, 1, &type) && (type & C1_SPACE);
}

// The argument as one argument of a command line the plugin's tokenizer reads, where a double quote
// starts or ends a quoted stretch and has no escape: an argument with quotes of its own is left as the
// user quoted it.
std::wstring AsOneArgument(const std::wstring& argument) {
    bool blanks = false;
    for (wchar_t c : argument) {
        if (c == L'"') return argument;
        blanks = blanks || IsBlank(c);
    }
    return blanks ? L"\"" + argument + L"\"" : argument;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Started by a test program: the settings are the test run's, never the user's.
    if (!UseScratchRegistry(ScratchRun::IfNamed)) {
        std::fputs("vhost: the test run's scratch registry key could not be used\n", stderr);
        return 3;
    }
    Recorder_SetEcho(1);
    std::wstring pluginPath = ProgramFolder() + L"Vantle.dll";
    std::wstring commandLine;
    // The host's noloadmsg is the environment variable of that name.
    wchar_t quiet[1024];
    if (GetEnvironmentVariableW(L"noloadmsg", quiet, 1024)) Recorder_SetVariable(L"noloadmsg", quiet);
    int i = 1;
    for (; i < argc; ++i) {
        std::wstring a = argv[i];
        if (a == L"--version" && i + 1 < argc) {
            Recorder_SetVariable(L"_4ver", argv[++i]);
        } else if (a == L"--set" && i + 1 < argc) {
            std::wstring pair = argv[++i];
            size_t eq = pair.find(L'=');
            if (eq != std::wstring::npos)
                Recorder_SetVariable(pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str());
        } else if (a == L"--plugin" && i + 1 < argc) {
            pluginPath = argv[++i];
        } else if (a == L"--private-display") {
            privateDisplay = true;
        } else {
            break;
        }
    }
    // The command's name may bring the whole line in one argument (vhost "help cls"), so it stays as it is.
    if (i < argc) commandLine = argv[i++];
    for (; i < argc; ++i)
        commandLine += L" " + AsOneArgument(argv[i]);

    if (!LoadPlugin(pluginPath)) return 3;
    if (!commandLine.empty()) {
        RunLine(commandLine);
        Shutdown();
        return lastResult;
    }
    std::wstring line;
    for (;;) {
        Say(L"vhost> ");
        if (!ReadLine(line) || !RunLine(line)) break;
    }
    Shutdown();
    return 0;
}
