#include "cls/cls_arguments.h"

#include "args/error_context.h"
#include "args/parse_number.h"
#include "args/tokenizer.h"
#include "cls/cls_usage.h"
#include "host/host_services.h"
#include "host/identity.h"
#include "settings/settings_store.h"

#include <cstdint>
#include <cwchar>

namespace {

constexpr wchar_t plainFill = L' ';
constexpr wchar_t checkFill = L'\u00B7'; // middle dot: shows exactly which cells were cleared
constexpr std::uint32_t maxHatchTime = 1000;

// The colour words of the latest call, joined by single blanks. Process-wide like the argument store they
// come from (calls come one at a time): on the stack its 16 KB would need a stack probe, a routine of the C
// runtime's start-up library, which the MSVC-ABI build does not link.
wchar_t colourWords[MAX_ARG_LEN];
int colourLength; // of colourWords

// One error line: the context prefix, then the message with the user's text as an argument, never a format.
void ReportError(const wchar_t* format, const wchar_t* text) {
    PrintErrorContext();
    Qprintf(StandardErrorHandle(), format, text);
}

bool Same(const wchar_t* a, const wchar_t* b) {
    return std::wcscmp(a, b) == 0;
}

void AppendColourWord(const wchar_t* word) {
    // The tokenizer's store bounds all words together, so this cannot run short; the check keeps it so.
    const int room = MAX_ARG_LEN - 1;
    if (colourLength > 0 && colourLength < room) colourWords[colourLength++] = L' ';
    while (*word && colourLength < room)
        colourWords[colourLength++] = *word++;
    colourWords[colourLength] = 0;
}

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
                Qprintf(StandardErrorHandle(), L"Hatch time must be 0 - %u: %u\r\n", maxHatchTime, number);
                return 1;
            }
            call.hatchTime = number;
        } else if (arg[0] == L'/') {
            ReportError(L"Unknown option: \"%s\"\r\n", arg);
            return 1;
        } else {
            AppendColourWord(arg);
        }
    }
    return clsGoOn;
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

} // namespace

int ReadClsArguments(const wchar_t* args, ClsCall* call) {
    call->clear = ClearRequest{plainFill, false, false, 0};
    call->hatchTime = PluginSettings.clsHatchTime;
    colourWords[0] = 0;
    colourLength = 0;
    // An argument text too long for the store was refused (with a message): clearing anyway would act
    // on arguments the user never saw applied.
    if (TokenizeArguments(args) < 0) return 1;
    return ReadArguments(*call);
}

int ResolveClsColours(ClsCall* call) {
    int* attribute = &call->clear.attribute;
    wchar_t* text = colourWords;
    if (colourLength == 0) {
        *attribute = CurrentAttribute();
        return 0;
    }
    int foreground = -1, background = -1;
    if (colourLength == 2 && IsHexDigit(text[0]) && IsHexDigit(text[1])) {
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
