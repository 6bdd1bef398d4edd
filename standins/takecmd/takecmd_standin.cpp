// Stand-in for the host's TakeCmd.dll: the nine services Vantle imports, behaving as the plugin relies on,
// and recording what they were given so tests can read it back.
#include "format.h"

#include <windows.h>

#include <cstdarg>
#include <cwchar>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

namespace {

struct HostState {
    std::wstring out, err, calls;
    std::wstring expansions;       // each flag-1 request as the caller handed it in, a line each
    wchar_t* lastBuffer = nullptr; // the caller's buffer of the latest flag-1 request
    std::map<std::wstring, std::wstring> variables;
    int honks = 0;
    int echo = 0;
    int attribute = -1;
    int expansionRoom = 1024; // the units of the caller's buffer that ExpandVariables may fill
} state;

// Assigning the whole map also drops variables a test added. A name left out here, such as
// noloadmsg, expands to nothing through Lookup.
void SetDefaultVariables() {
    state.variables = {
        {L"_4ver", L"33.00"},  {L"_batch", L"0"},     {L"_batchname", L""},
        {L"_batchline", L"0"}, {L"_transient", L"0"}, {L"_pipe", L"0"},
    };
}

// Declared after state, so state is already constructed when this fills in the variables while the
// library loads.
struct Init {
    Init() { SetDefaultVariables(); }
} init;

// The text is already recorded by the time it gets here; echo decides only whether it also reaches
// the real handle. WriteConsoleW fails on a file or pipe, and that failure selects the UTF-8 path.
void Echo(DWORD which, const std::wstring& text) {
    if (!state.echo || text.empty()) return;
    HANDLE h = GetStdHandle(which);
    DWORD written;
    if (WriteConsoleW(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) return;
    // Redirected: UTF-8 bytes, as a pipe reader expects.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr);
    // The first conversion only measures. The length is passed explicitly, so no terminator is
    // counted or written.
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                        nullptr);
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void WriteOut(const std::wstring& text) {
    state.out += text;
    Echo(STD_OUTPUT_HANDLE, text);
}

void Call(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    state.calls += FormatHostText(format, args);
    va_end(args);
    state.calls += L'\n';
}

bool IsNameUnit(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

// The map is ordered by exact spelling, so a search that ignores case has to walk it rather than
// use find.
std::wstring Lookup(const std::wstring& name) {
    for (const auto& [key, value] : state.variables)
        if (CompareStringOrdinal(key.c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL) return value;
    return L"";
}

// CONOUT$ opens the console's active screen buffer even when standard output is redirected. The
// caller closes the handle, after checking for INVALID_HANDLE_VALUE, which is what comes back
// without a console.
HANDLE ConsoleOut() {
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

// The host's colour words: [Bright] colour ON [Bright] colour.
int ColourWord(const std::wstring& word) {
    // The position is the console colour number, with blue 1, green 2 and red 4: CYAN is 1 + 2 =
    // 3. The order must therefore stay as it is.
    static const wchar_t* names[] = {L"BLACK", L"BLUE",    L"GREEN",  L"CYAN",
                                     L"RED",   L"MAGENTA", L"YELLOW", L"WHITE"};
    for (int i = 0; i < 8; ++i)
        if (CompareStringOrdinal(word.c_str(), -1, names[i], -1, TRUE) == CSTR_EQUAL) return i;
    return -1;
}

} // namespace

extern "C" {

int Printf(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = FormatHostText(format, args);
    va_end(args);
    WriteOut(text);
    return static_cast<int>(text.size());
}

int Qprintf(HANDLE handle, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = FormatHostText(format, args);
    va_end(args);
    // The handle is compared with the process's current standard error. Text for another handle
    // lands in the call record instead, passed as an argument so that percent signs in it are not
    // formatted again.
    if (handle == GetStdHandle(STD_ERROR_HANDLE)) {
        state.err += text;
        Echo(STD_ERROR_HANDLE, text);
    } else {
        Call(L"Qprintf(other handle,%s)", text.c_str());
    }
    return static_cast<int>(text.size());
}

// The text is written as it is: percent signs have no meaning here and no line break is added.
int QPuts(const wchar_t* text) {
    WriteOut(text ? text : L"");
    return 0;
}

int ExpandVariables(wchar_t* buffer, int flag) {
    // Flag 1 is the one way of expanding the plugin relies on; what any other flag does is the host's
    // business, so here it expands nothing and is noted among the calls.
    if (flag != 1) {
        Call(L"ExpandVariables(%s,%d)", buffer ? buffer : L"(null)", flag);
        return 0;
    }
    // The request as handed in, and whether the caller's buffer holds only zeros after its terminator, up to
    // the room this host fills.
    state.lastBuffer = buffer;
    state.expansions += buffer;
    for (int i = static_cast<int>(wcslen(buffer)) + 1; i < state.expansionRoom; ++i) {
        if (buffer[i] != 0) {
            state.expansions += L" (units after its terminator)";
            break;
        }
    }
    state.expansions += L'\n';
    // "%name" takes the longest run of name characters; "%[name]" is bracketed.
    std::wstring result;
    for (const wchar_t* p = buffer; *p;) {
        if (*p == L'%' && p[1] == L'[') {
            const wchar_t* end = wcschr(p + 2, L']');
            if (end) {
                result += Lookup(std::wstring(p + 2, end));
                p = end + 1;
                continue;
            }
        } else if (*p == L'%' && IsNameUnit(p[1])) {
            const wchar_t* end = p + 1;
            while (IsNameUnit(*end))
                ++end;
            result += Lookup(std::wstring(p + 1, end));
            p = end;
            continue;
        }
        result += *p++;
    }
    // No size is passed: the host fills the buffer as far as the caller's kind of buffer is documented to
    // hold, its last unit the terminator. A longer result is cut there, so a caller's buffer one unit short
    // of the room shows as a text one unit short.
    const size_t most = static_cast<size_t>(state.expansionRoom > 0 ? state.expansionRoom - 1 : 0);
    if (result.size() > most) result.resize(most);
    wcscpy(buffer, result.c_str());
    return 0;
}

wchar_t* ParseColors(wchar_t* text, int* foreground, int* background) {
    // The caller presets both places to -1; what they held is recorded beside the text.
    if (foreground && background)
        Call(L"ParseColors(%s,%d,%d)", text ? text : L"(null)", *foreground, *background);
    else
        Call(L"ParseColors(%s,(null))", text ? text : L"(null)");
    int colours[2] = {-1, -1};
    int side = 0, bright = 0;
    std::wstring word;
    const wchar_t* p = text ? text : L"";
    for (;;) {
        if (*p == L' ' || *p == 0) {
            if (!word.empty()) {
                if (CompareStringOrdinal(word.c_str(), -1, L"ON", -1, TRUE) == CSTR_EQUAL)
                    side = 1, bright = 0;
                else if (CompareStringOrdinal(word.c_str(), -1, L"BRIGHT", -1, TRUE) == CSTR_EQUAL)
                    bright = 8;
                else if (side < 2) {
                    int c = ColourWord(word);
                    colours[side] = c < 0 ? -1 : c + bright;
                    side = side == 0 ? 0 : 2;
                }
                word.clear();
            }
            if (*p == 0) break;
        } else {
            word += *p;
        }
        ++p;
    }
    if (foreground) *foreground = colours[0];
    if (background) *background = colours[1];
    return text;
}

void GetAttribute(int* attribute, int* second) {
    int value = state.attribute;
    if (value < 0) {
        // 7 is the answer when no attribute was set and no console can be read.
        value = 7;
        HANDLE h = ConsoleOut();
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (h != INVALID_HANDLE_VALUE) {
            // The low byte holds the two colours; the mask drops the other flags of a cell.
            if (GetConsoleScreenBufferInfo(h, &info)) value = info.wAttributes & 0xFF;
            CloseHandle(h);
        }
    }
    Call(L"GetAttribute()=%d", value);
    if (attribute) *attribute = value;
    if (second) *second = 0;
}

void SetColors(int attribute) {
    Call(L"SetColors(%d)", attribute);
    HANDLE h = ConsoleOut();
    if (h != INVALID_HANDLE_VALUE) {
        SetConsoleTextAttribute(h, static_cast<WORD>(attribute));
        CloseHandle(h);
    }
}

// The row comes first here, but COORD takes the column first. The call is recorded even when there
// is no console to move the cursor in.
void SetAbsCursorPosition(int row, int column) {
    Call(L"SetAbsCursorPosition(%d,%d)", row, column);
    HANDLE h = ConsoleOut();
    if (h != INVALID_HANDLE_VALUE) {
        SetConsoleCursorPosition(h, COORD{static_cast<SHORT>(column), static_cast<SHORT>(row)});
        CloseHandle(h);
    }
}

void honk(void) {
    Call(L"honk()");
    ++state.honks;
    if (state.echo) MessageBeep(MB_OK);
}

void Recorder_Reset(void) {
    // Echo belongs to the session and not to one test, so it is carried over the fresh state. The
    // new map is empty, which is why the defaults are set afterwards.
    int echo = state.echo;
    state = HostState{};
    state.echo = echo;
    SetDefaultVariables();
}

// The spelling must match exactly to replace or remove an existing entry, although Lookup ignores
// case.
void Recorder_SetVariable(const wchar_t* name, const wchar_t* value) {
    if (!name) return;
    if (value)
        state.variables[name] = value;
    else
        state.variables.erase(name);
}

const wchar_t* Recorder_Stdout(void) {
    return state.out.c_str();
}
const wchar_t* Recorder_Stderr(void) {
    return state.err.c_str();
}
const wchar_t* Recorder_Calls(void) {
    return state.calls.c_str();
}
const wchar_t* Recorder_Expansions(void) {
    return state.expansions.c_str();
}
wchar_t* Recorder_LastExpansionBuffer(void) {
    return state.lastBuffer;
}
int Recorder_HonkCount(void) {
    return state.honks;
}
void Recorder_SetEcho(int on) {
    state.echo = on;
}
void Recorder_SetAttribute(int attribute) {
    state.attribute = attribute;
}
void Recorder_SetExpansionRoom(int units) {
    state.expansionRoom = units;
}

} // extern "C"
