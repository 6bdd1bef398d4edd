#include "support/foreground.h"

#include "support/wait.h"
#include "support/wide_text.h"

#include <functional>

namespace {

// How long the window must stay in front, and how often a refused or lost request is made again.
constexpr ULONGLONG steadyMs = 30;
constexpr ULONGLONG askAgainMs = 100;

// Windows lets a process take the foreground when it received the last input event. So the process first
// gives itself one, a press and release of F24 (a key no keyboard here has and no program acts on), and
// then asks. Attaching to the foreground thread's input would do as well, but only while some window is in
// front, which a freshly started CI desktop does not promise.
// The error SendInput gave, 0 when it took the input.
DWORD AskForTheForeground(HWND window) {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_F24;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    const DWORD inputError = SendInput(2, keys, sizeof(INPUT)) == 2 ? 0 : GetLastError();
    SetForegroundWindow(window);
    return inputError;
}

std::wstring ProgramOf(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return L"?";
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, path, &size) != FALSE;
    CloseHandle(process);
    if (!named) return L"?";
    const std::wstring full = path;
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

} // namespace

std::string DescribeWindow(HWND window) {
    if (!window) return "no window";
    wchar_t text[256] = {}, windowClass[256] = {};
    GetWindowTextW(window, text, 256);
    RealGetWindowClassW(window, windowClass, 256);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return Quoted(text) + " (class " + Utf8(windowClass) + ", process " + std::to_string(processId) + " " +
           Utf8(ProgramOf(processId)) + ")";
}

::testing::AssertionResult BringToFront(HWND window) {
    ULONGLONG inFrontSince = 0, askedAt = 0;
    DWORD inputError = 0;
    ::testing::AssertionResult result = WaitUntil(
        "the window " + DescribeWindow(window) + " to hold the foreground", frontLimitMs,
        [&] {
            const ULONGLONG now = GetTickCount64();
            if (GetForegroundWindow() != window) {
                inFrontSince = 0;
                if (!askedAt || now - askedAt >= askAgainMs) {
                    inputError = AskForTheForeground(window);
                    askedAt = now;
                }
                return false;
            }
            if (!inFrontSince) inFrontSince = now;
            return now - inFrontSince >= steadyMs;
        },
        WhileWaiting::PumpsMessages);
    if (!result) {
        result << "; the foreground is held by " << DescribeWindow(GetForegroundWindow());
        if (inputError) result << "; the program's own input event was refused (error " << inputError << ")";
    }
    return result;
}
