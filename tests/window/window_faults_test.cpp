// The window search and the cue when the world misbehaves: a console crowded with attached processes,
// and the view's window gone between finding it and drawing on it.
#include "window/console_discovery.h"
#include "window/hatch_flash.h"

#include "support/console_fixture.h"
#include "support/frame_fixture.h"
#include "support/wait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Processes sharing this console until the object goes: copies of this program started as bystanders, which
// wait for it to end (support/test_main.cpp).
class Crowd {
  public:
    explicit Crowd(int count) {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring line =
            L"\"" + std::wstring(self) + L"\" --wait-for " + std::to_wstring(GetCurrentProcessId());
        for (int i = 0; i < count; ++i) {
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION info{};
            std::vector<wchar_t> command(line.begin(), line.end());
            command.push_back(0);
            // No console flags: the child joins this process's console.
            if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &info))
                continue;
            CloseHandle(info.hThread);
            processes_.push_back(info.hProcess);
        }
    }
    ~Crowd() {
        for (HANDLE p : processes_) {
            TerminateProcess(p, 0);
            EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(p, 5000))
                << "a member of the crowd did not end within 5 s";
            CloseHandle(p);
        }
    }

  private:
    std::vector<HANDLE> processes_;
};

const auto* const console = ::testing::AddGlobalTestEnvironment(new OwnConsole);

DWORD AttachedProcesses() {
    DWORD ids[1];
    return GetConsoleProcessList(ids, 1);
}

TEST(WindowFaults, AConsoleSharedByMoreThanSixtyFourProcessesStillLeadsToTheFrame) {
    constexpr DWORD members = 70; // more than the 64 the plugin asks room for at first
    Crowd crowd(members);
    ASSERT_TRUE(
        WaitUntil("the crowd to join the console", 60000, [] { return AttachedProcesses() > members; }));
    FrameProcess frame;
    ASSERT_TRUE(frame.StartAttached());
    EXPECT_EQ(frame.frame(), FindHostFrame());
}

// The console's list of attached processes is read into room for 64 at first and again into room for as
// many as the console reported, until they fit: a list that fills its room exactly fits, and one more than
// the room asks for one more read. The search runs on a thread of its own, so that a search that never ends
// fails the case by name.
DWORD WINAPI SearchForTheFrame(void* found) {
    *static_cast<HWND*>(found) = FindHostFrame();
    return 0;
}

TEST(WindowFaults, AProcessListThatFillsItsRoomExactlyOrByOneMoreLeadsToTheFrame) {
    FrameProcess frame;
    ASSERT_TRUE(frame.StartAttached());
    std::vector<std::unique_ptr<Crowd>> crowds;
    for (DWORD attached : {64u, 65u}) {
        SCOPED_TRACE(testing::Message() << attached << " processes attached");
        const DWORD now = AttachedProcesses();
        ASSERT_LE(now, attached);
        crowds.push_back(std::make_unique<Crowd>(static_cast<int>(attached - now)));
        ASSERT_TRUE(WaitUntil("the crowd to join the console", 60000,
                              [attached] { return AttachedProcesses() == attached; }));
        HWND found = nullptr;
        HANDLE search = CreateThread(nullptr, 0, SearchForTheFrame, &found, 0, nullptr);
        ASSERT_NE(nullptr, search);
        const DWORD waited = WaitForSingleObject(search, 30000);
        CloseHandle(search);
        ASSERT_EQ(WAIT_OBJECT_0, waited) << "the search did not end within 30 s";
        EXPECT_EQ(frame.frame(), found);
    }
}

TEST(WindowFaults, AViewDestroyedAfterItWasFoundIsNeitherDrawnNorRepainted) {
    FrameProcess frame;
    ASSERT_TRUE(frame.StartAttached());
    HWND view = FindConsoleView(FindHostFrame());
    ASSERT_NE(nullptr, view);
    frame.Stop(); // the frame process ends and its windows with it
    ASSERT_TRUE(WaitUntil("the frame's view to be gone", 10000, [view] { return !IsWindow(view); }));
    EXPECT_EQ(0, FlashAndRepaint(view, 50));
    EXPECT_EQ(-1, FlashHatch(view));
}

} // namespace
