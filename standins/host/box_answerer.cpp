#include "box_answerer.h"

#include <windows.h>

namespace {

// The window class of dialogs, and the control that holds a message box's text.
constexpr wchar_t dialogClass[] = L"#32770";
constexpr int messageTextId = 0xFFFF;
constexpr DWORD lookEveryMs = 10;

struct Watch {
    DWORD thread; // the thread whose boxes are answered
    HANDLE stop;
    std::vector<AnsweredBox> boxes;
};

// InternalGetWindowText reads the text the window keeps, without a message to the box's thread: the
// watcher never waits on the thread that will later wait for the watcher to end.
std::wstring KeptText(HWND window) {
    std::wstring text(32768, L'\0');
    int length = window ? InternalGetWindowText(window, text.data(), static_cast<int>(text.size())) : 0;
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

// A box is read once it is visible: the dialog fills in its caption and text before it shows itself.
BOOL CALLBACK FindShownBox(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    if (!IsWindowVisible(window) || !GetClassNameW(window, className, 16) ||
        CompareStringOrdinal(className, -1, dialogClass, -1, FALSE) != CSTR_EQUAL)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

DWORD WINAPI WatchForBoxes(void* param) {
    auto* watch = static_cast<Watch*>(param);
    HWND answered = nullptr; // still on its way out after its OK
    while (WaitForSingleObject(watch->stop, lookEveryMs) == WAIT_TIMEOUT) {
        HWND box = nullptr;
        EnumThreadWindows(watch->thread, FindShownBox, reinterpret_cast<LPARAM>(&box));
        if (!box || box == answered) continue;
        watch->boxes.push_back({KeptText(box), KeptText(GetDlgItem(box, messageTextId))});
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        answered = box;
    }
    return 0;
}

} // namespace

std::vector<AnsweredBox> AnswerBoxesDuring(const std::function<void()>& call) {
    Watch watch{GetCurrentThreadId(), CreateEventW(nullptr, TRUE, FALSE, nullptr), {}};
    HANDLE watcher = watch.stop ? CreateThread(nullptr, 0, WatchForBoxes, &watch, 0, nullptr) : nullptr;
    call();
    if (watcher) {
        SetEvent(watch.stop);
        WaitForSingleObject(watcher, INFINITE);
        CloseHandle(watcher);
    }
    if (watch.stop) CloseHandle(watch.stop);
    return watch.boxes;
}
