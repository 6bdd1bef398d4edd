/*
 * Keeps at most one frame going, either as a child process or as a thread of the shell, with its
 * handles and window in the variables below. StartFrame ends the previous frame, then lets the
 * first word choose the path. Both paths fill the same variables, so StopFrame can also clear up a
 * start that failed halfway.
 */
#include "frame_launcher.h"

#include "frame_control.h"
#include "frame_process.h"
#include "frame_windows.h"

#include <shellapi.h>

#include <memory>
#include <vector>

namespace {

HANDLE process; // vframe.exe, or
HANDLE thread;  // the shell's own thread that runs the frame ("--here")
DWORD processId;
HWND frame; // the stand-in's frame with the pane and the view

struct HereStart {
    FrameOptions options;
    HANDLE ready;
    int made;
};

bool StartProcess(const std::wstring& options) {
    process = StartFrameProcess(L"--console " + std::to_wstring(GetCurrentProcessId()) + L" " + options,
                                &processId);
    if (!process) return false;
    // Up to 1000 tries, 10 ms apart. The wait on the process doubles as the pause and ends the
    // loop early if the process exits before its window is found.
    for (int waited = 0; waited < 10000 && !frame; waited += 10) {
        frame = FrameWindowOf(processId);
        if (!frame && WaitForSingleObject(process, 10) == WAIT_OBJECT_0) break;
    }
    return frame != nullptr;
}

DWORD WINAPI RunHere(void* param) {
    auto* start = static_cast<HereStart*>(param);
    // This shell's own console is the one the frame shows.
    start->made = CreateFrameWindows(start->options, GetConsoleWindow());
    if (start->made == 0) frame = FrameWindow();
    SetEvent(start->ready);
    if (start->made != 0) return 1;
    RunFrameWindows(nullptr);
    DestroyFrameWindows();
    return 0;
}

// Words of an option text, quoted as on a command line.
std::vector<std::wstring> Words(const std::wstring& text) {
    std::vector<std::wstring> words;
    // CommandLineToArgvW parses the first word by other quoting rules, so "--here --still" goes in
    // as three words and comes back as two.
    std::wstring line = L"frame " + text; // the first word stands for the program's name
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(line.c_str(), &count);
    if (!argv) return words;
    for (int i = 1; i < count; ++i)
        words.emplace_back(argv[i]);
    LocalFree(argv);
    return words;
}

bool StartHere(const std::vector<std::wstring>& words) {
    std::vector<const wchar_t*> argv;
    for (size_t i = 1; i < words.size(); ++i)
        argv.push_back(words[i].c_str());
    HereStart start;
    // A console of another process is refused, since RunHere passes this shell's own console
    // window.
    if (!ReadFrameOptions(static_cast<int>(argv.size()), argv.data(), start.options) ||
        start.options.consoleProcess != 0)
        return false;
    start.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!start.ready) return false;
    thread = CreateThread(nullptr, 0, RunHere, &start, 0, nullptr);
    if (thread) {
        HANDLE waits[] = {start.ready, thread};
        WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    }
    CloseHandle(start.ready);
    return thread && start.made == 0;
}

} // namespace

bool StartFrame(const std::wstring& options) {
    StopFrame();
    std::vector<std::wstring> words = Words(options);
    bool started = !words.empty() && words[0] == L"--here" ? StartHere(words) : StartProcess(options);
    if (!started) StopFrame();
    return started;
}

void StopFrame() {
    if (process) {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
    if (thread) {
        // A window can be destroyed only by its own thread, so the close is posted and RunHere
        // does the destroying once its message loop ends.
        if (frame) PostMessageW(frame, WM_CLOSE, 0, 0);
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
    }
    // StartProcess relies on a null frame here: a stale one would end its search at once.
    process = nullptr;
    thread = nullptr;
    processId = 0;
    frame = nullptr;
}

bool FrameRunning() {
    HANDLE running = process ? process : thread;
    return running && WaitForSingleObject(running, 0) == WAIT_TIMEOUT;
}

int FrameViewPaints() {
    DWORD_PTR paints = 0;
    // No answer within two seconds also gives -1, so a hung frame can't block the caller for good.
    if (!FrameRunning() ||
        !SendMessageTimeoutW(frame, FrameQueryViewPaints, 0, 0, SMTO_ABORTIFHUNG, 2000, &paints))
        return -1;
    return static_cast<int>(paints);
}
