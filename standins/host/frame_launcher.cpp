#include "frame_launcher.h"

#include "frame_control.h"

namespace {

HANDLE process;
DWORD processId;
HWND frame; // the stand-in's frame with the pane and the view

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

BOOL CALLBACK FindOwnFrame(HWND window, LPARAM) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != processId || !FindWindowExW(window, nullptr, framePaneClass, nullptr)) return TRUE;
    frame = window;
    return FALSE;
}

} // namespace

bool StartFrame(const std::wstring& options) {
    StopFrame();
    std::wstring commandLine = L"\"" + ProgramFolder() + L"vframe.exe\" --console " +
                               std::to_wstring(GetCurrentProcessId()) + L" " + options;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    CloseHandle(info.hThread);
    process = info.hProcess;
    processId = info.dwProcessId;
    for (int waited = 0; waited < 10000 && !frame; waited += 10) {
        EnumWindows(FindOwnFrame, 0);
        if (!frame && WaitForSingleObject(process, 10) == WAIT_OBJECT_0) break;
    }
    if (!frame) StopFrame();
    return frame != nullptr;
}

void StopFrame() {
    if (!process) return;
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
    process = nullptr;
    processId = 0;
    frame = nullptr;
}

bool FrameRunning() {
    return process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

int FrameViewPaints() {
    DWORD_PTR paints = 0;
    if (!FrameRunning() ||
        !SendMessageTimeoutW(frame, FrameQueryViewPaints, 0, 0, SMTO_ABORTIFHUNG, 2000, &paints))
        return -1;
    return static_cast<int>(paints);
}
