// Keys are reported the way the host does: hosts before version 24 give a key code (0x10000 plus the
// PC keyboard's extended key number for function and cursor keys, the character otherwise); later hosts
// give code 0 and the keystroke's name for the keys that have one. Modifiers on an older host are not in
// the code beyond the column it picks; the plugin reads them from the live keyboard.
#include "key_mode.h"

#include "frame_launcher.h"
#include "recorder.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <cstdio>

extern "C" __declspec(dllimport) int ExpandVariables(wchar_t* buffer, int flag);

namespace {

// The host's keystroke record (64-bit layout); the handler may use only the code and the name.
struct HostKeystroke {
    std::int32_t keyCode;
    std::uint8_t hostFields[44];
    wchar_t* keyName;
    std::uint8_t moreHostFields[64];
};
static_assert(offsetof(HostKeystroke, keyName) == 48);

// Extended key numbers by modifier column; 0 where the host has none (the plain number is used).
struct NamedKey {
    WORD vk;
    const wchar_t* name;
    int plain, shift, ctrl, alt;
};
constexpr NamedKey namedKeys[] = {
    {VK_F1, L"F1", 0x3B, 0x54, 0x5E, 0x68},     {VK_F2, L"F2", 0x3C, 0x55, 0x5F, 0x69},
    {VK_F3, L"F3", 0x3D, 0x56, 0x60, 0x6A},     {VK_F4, L"F4", 0x3E, 0x57, 0x61, 0x6B},
    {VK_F5, L"F5", 0x3F, 0x58, 0x62, 0x6C},     {VK_F6, L"F6", 0x40, 0x59, 0x63, 0x6D},
    {VK_F7, L"F7", 0x41, 0x5A, 0x64, 0x6E},     {VK_F8, L"F8", 0x42, 0x5B, 0x65, 0x6F},
    {VK_F9, L"F9", 0x43, 0x5C, 0x66, 0x70},     {VK_F10, L"F10", 0x44, 0x5D, 0x67, 0x71},
    {VK_F11, L"F11", 0x85, 0x87, 0x89, 0x8B},   {VK_F12, L"F12", 0x86, 0x88, 0x8A, 0x8C},
    {VK_HOME, L"Home", 0x47, 0xCA, 0x77, 0},    {VK_END, L"End", 0x4F, 0xCB, 0x75, 0},
    {VK_PRIOR, L"PgUp", 0x49, 0, 0x84, 0},      {VK_NEXT, L"PgDn", 0x51, 0, 0x76, 0},
    {VK_INSERT, L"Ins", 0x52, 0, 0, 0},         {VK_DELETE, L"Del", 0x53, 0, 0x93, 0},
    {VK_UP, L"Up", 0x48, 0, 0x8D, 0},           {VK_DOWN, L"Down", 0x50, 0, 0x91, 0},
    {VK_LEFT, L"Left", 0x4B, 0xC8, 0x73, 0xF4}, {VK_RIGHT, L"Right", 0x4D, 0xC9, 0x74, 0xF6},
};

int HostMajorVersion() {
    wchar_t text[1024] = L"%_4ver";
    ExpandVariables(text, 1);
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

const NamedKey* Named(WORD vk) {
    for (const NamedKey& k : namedKeys) {
        if (k.vk == vk) return &k;
    }
    return nullptr;
}

// Ctrl-Shift is reported as Shift and Ctrl-Alt as Ctrl; the plugin adds its own bits for those.
int LegacyNumber(const NamedKey& k, bool shift, bool ctrl, bool alt) {
    int number = k.plain;
    if (ctrl && shift && !alt)
        number = k.shift;
    else if (ctrl)
        number = k.ctrl;
    else if (alt)
        number = k.alt;
    else if (shift)
        number = k.shift;
    return 0x10000 | (number ? number : k.plain);
}

std::wstring Prefix(bool shift, bool ctrl, bool alt) {
    std::wstring prefix;
    if (ctrl) prefix += L"Ctrl-";
    if (alt) prefix += L"Alt-";
    if (shift) prefix += L"Shift-";
    return prefix;
}

std::wstring Hex(std::int32_t value) {
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%X", static_cast<unsigned>(value));
    return text;
}

bool IsModifier(WORD vk) {
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LWIN || vk == VK_RWIN ||
           vk == VK_CAPITAL;
}

} // namespace

void RunKeyMode(KeyHandlerFn handler, const std::function<void(const std::wstring&)>& say) {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!handler || !GetConsoleMode(in, &mode)) {
        say(handler ? L"Key mode needs a console.\r\n" : L"The plugin has no keystroke handler.\r\n");
        return;
    }
    const bool named = HostMajorVersion() >= 24;
    say(L"Keys go to the plugin's handler; Esc returns to the prompt.\r\n");
    // Ctrl-C is a key here, not a request to end the shell.
    SetConsoleMode(
        in, mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    for (;;) {
        INPUT_RECORD event;
        DWORD got = 0;
        if (!ReadConsoleInputW(in, &event, 1, &got) || got == 0) break;
        if (event.EventType != KEY_EVENT || !event.Event.KeyEvent.bKeyDown) continue;
        const KEY_EVENT_RECORD& k = event.Event.KeyEvent;
        if (k.wVirtualKeyCode == VK_ESCAPE) break;
        if (IsModifier(k.wVirtualKeyCode)) continue;
        const bool shift = k.dwControlKeyState & SHIFT_PRESSED;
        const bool ctrl = k.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
        const bool alt = k.dwControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);

        HostKeystroke record = {};
        wchar_t name[64] = {};
        std::wstring shown;
        if (const NamedKey* key = Named(k.wVirtualKeyCode)) {
            shown = Prefix(shift, ctrl, alt) + key->name;
            if (named) {
                std::wcsncpy(name, shown.c_str(), 63);
                record.keyName = name;
            } else {
                record.keyCode = LegacyNumber(*key, shift, ctrl, alt);
            }
        } else if (k.uChar.UnicodeChar) {
            record.keyCode = k.uChar.UnicodeChar;
            shown = std::wstring(L"'") + k.uChar.UnicodeChar + L"'";
        } else {
            continue;
        }
        const std::int32_t code = record.keyCode;
        const int honks = Recorder_HonkCount();
        const int paintsBefore = FrameViewPaints();
        handler(&record);
        std::wstring line = shown + (named && record.keyName ? L"" : L" (code " + Hex(code) + L")");
        if (record.keyCode == 0 && (code != 0 || name[0] == 0)) {
            line += L": taken by the plugin";
            if (Recorder_HonkCount() > honks) line += L", beep";
            // The frame paints on its own thread, a moment after the plugin asked.
            int paints = FrameViewPaints();
            for (int i = 0; i < 40 && paints == paintsBefore && paints >= 0; ++i) {
                Sleep(5);
                paints = FrameViewPaints();
            }
            if (paints >= 0) line += L"; frame view painted " + std::to_wstring(paints) + L" times";
        } else {
            line += L": passed to the host";
        }
        say(line + L"\r\n");
    }
    SetConsoleMode(in, mode);
}
