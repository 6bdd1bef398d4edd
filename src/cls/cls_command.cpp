// cls: clears the console window (or the whole buffer, or the window after moving the old contents out of
// view), optionally with new colours, then gives the console's view the hatch-and-repaint cue. With the
// hook off it declines at once, so that the host runs its own CLS.
#include "cls/cls_command.h"
#include "cls/cls_usage.h"
#include "cls/screen_clear.h"

#include "args/error_context.h"
#include "args/parse_number.h"
#include "args/tokenizer.h"
#include "host/host_services.h"
#include "host/identity.h"
#include "settings/settings_store.h"
#include "window/console_discovery.h"
#include "window/hatch_flash.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>

namespace {

constexpr wchar_t plainFill = L' ';
constexpr wchar_t checkFill = L'\u00B7'; // middle dot: shows exactly which cells were cleared
constexpr std::uint32_t maxHatchTime = 1000;
constexpr int goOn = -1; // not a result: the arguments allow the clear

// The colour words of the latest call, joined by single blanks. Process-wide like the argument store they
// come from (calls come one at a time): on the stack its 16 KB would need a stack probe, a routine of the C
// runtime's start-up library, which the MSVC-ABI build does not link.
wchar_t colourWords[MAX_ARG_LEN];

struct ClsCall {
    ClearRequest clear;
    std::uint32_t hatchTime;
    int colourLength; // of colourWords
};

// One error line: the context prefix, then the message with the user's text as an argument, never a format.
void ReportError(const wchar_t* format, const wchar_t* text) {
    PrintErrorContext();
    Qprintf(GetStdHandle(STD_ERROR_HANDLE), format, text);
}

bool Same(const wchar_t* a, const wchar_t* b) {
    return std::wcscmp(a, b) == 0;
}

void AppendColourWord(ClsCall& call, const wchar_t* word) {
    // The tokenizer's store bounds all words together, so this cannot run short; the check keeps it so.
    const int room = MAX_ARG_LEN - 1;
    if (call.colourLength > 0 && call.colourLength < room) colourWords[call.colourLength++] = L' ';
    while (*word && call.colourLength < room)
        colourWords[call.colourLength++] = *word++;
    colourWords[call.colourLength] = 0;
}

// Works through the arguments in order: goOn, or the command's result when an argument asks for usage or is
// refused. So the first such argument decides.
int ReadArguments(ClsCall& call) {
    for (int i = 0; i < ArgList.argCount; ++i) {
        const wchar_t* arg = ArgList.argText[i];
        if (Same(arg, L"/?") || Same(arg, L"/??")) {
            QPuts(clsUsageText);
            if (Same(arg, L"/??")) PrintVersionTagLine();
            return 0;
        }
        if (Same(arg, L"/D")) {
            call.clear.fill = checkFill;
        } else if (Same(arg, L"/C")) {
            call.clear.wholeBuffer = true;
        } else if (Same(arg, L"/S")) {
            call.clear.scrollFirst = true;
        } else if (arg[0] == L'/' && arg[1] == L'T') {
            const wchar_t* value = arg + 2;
            if (*value == L':' || *value == L'=') ++value;
            std::uint32_t number = 0;
            if (ParseNumber(value, &number) != 0) {
                ReportError(L"Bad value: \"%s\"\r\n", value);
                return 1;
            }
            if (number > maxHatchTime) {
                PrintErrorContext();
                Qprintf(GetStdHandle(STD_ERROR_HANDLE), L"Hatch time must be 0 - %u: %u\r\n", maxHatchTime,
                        number);
                return 1;
            }
            call.hatchTime = number;
        } else if (arg[0] == L'/') {
            ReportError(L"Unknown option: \"%s\"\r\n", arg);
            return 1;
        } else {
            AppendColourWord(call, arg);
        }
    }
    return goOn;
}

bool IsHexDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f');
}

int HexValue(wchar_t c) {
    if (c <= L'9') return c - L'0';
    return (c | 0x20) - L'a' + 10;
}

int CurrentAttribute() {
    int attribute = 0, unused = 0;
    GetAttribute(&attribute, &unused);
    return attribute;
}

// The attribute to clear with: the current one, two hex digits (background, then foreground; equal digits
// change nothing), or colour words read by the host. 0 and *attribute set, or 1 after an error message.
int ResolveAttribute(ClsCall& call, int* attribute) {
    wchar_t* text = colourWords;
    if (call.colourLength == 0) {
        *attribute = CurrentAttribute();
        return 0;
    }
    int foreground = -1, background = -1;
    if (call.colourLength == 2 && IsHexDigit(text[0]) && IsHexDigit(text[1])) {
        background = HexValue(text[0]);
        foreground = HexValue(text[1]);
        // Text in its own background colour would be unreadable: keep the colours as they are.
        *attribute = background == foreground ? CurrentAttribute() : (background << 4) | foreground;
        return 0;
    }
    ParseColors(text, &foreground, &background);
    if (foreground < 0) {
        ReportError(L"Bad or missing foreground color: \"%s\"\r\n", text);
        return 1;
    }
    if (background < 0) {
        ReportError(L"Bad or missing background color: \"%s\"\r\n", text);
        return 1;
    }
    *attribute = (background << 4) | foreground;
    return 0;
}

} // namespace

extern "C" int cls(const wchar_t* args) {
    if (PluginSettings.hookCls == 0) return static_cast<int>(PASS_TO_HOST);
    if (!args) return -1;

    ClsCall call;
    call.clear = ClearRequest{plainFill, false, false, 0};
    call.hatchTime = PluginSettings.clsHatchTime;
    colourWords[0] = 0;
    call.colourLength = 0;

    // An argument text too long for the store was refused (with a message): clearing anyway would act
    // on arguments the user never saw applied.
    if (TokenizeArguments(args) < 0) return 1;
    const int argumentResult = ReadArguments(call);
    if (argumentResult != goOn) return argumentResult;

    // Looked up before the colours are checked and before the console is touched.
    const HWND view = FindConsoleView(FindHostFrame());

    if (ResolveAttribute(call, &call.clear.attribute) != 0) return 1;
    const int result = ClearScreen(call.clear);

    if (view) {
        if (call.hatchTime != 0) Sleep(PluginSettings.clsDelay);
        FlashAndRepaint(view, call.hatchTime);
    }
    return result;
}
