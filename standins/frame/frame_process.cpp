#include "frame_process.h"

#include "frame_control.h"
#include "program_folder.h"

#include <cwchar>

namespace {

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindFrameOf(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // The pane child singles out the main frame: the --count extras share its process and class
    // but are empty.
    if (owner != search->processId || !FindWindowExW(window, nullptr, framePaneClass, nullptr)) return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

HANDLE StartFrameProcess(const std::wstring& options, DWORD* processId) {
    std::wstring commandLine = L"\"" + ProgramFolder() + L"vframe.exe\" " + options;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return nullptr;
    CloseHandle(info.hThread);
    *processId = info.dwProcessId;
    return info.hProcess;
}

HWND FrameWindowOf(DWORD processId) {
    Search search{processId, nullptr};
    EnumWindows(FindFrameOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
