// Finding the host frame and the console's view among real windows: the frame stand-in in a process of its
// own, attached to this test's console or not, and frame-like windows of the test itself.
#include "window/console_discovery.h"

#include "support/call_trace.h"
#include "support/console_fixture.h"
#include "support/frame_fixture.h"
#include "support/wait.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

const auto* const console = ::testing::AddGlobalTestEnvironment(new OwnConsole);

TEST(IsHostFrameClass, KnowsTheHostsThreeClassFormsAndComparesTheirCase) {
    struct Case {
        const wchar_t* className;
        bool host;
    } cases[] = {
        {L"Afx:00400000:8:10003:0:1", true},
        {L"Afx:00400000:8:", true},
        {L"Afx:00400000:8", false},
        {L"Afx:00400000:9:10003:0:1", false},
        {L"afx:00400000:8:10003:0:1", false},
        {L"XTPMainFrame", true},
        {L"XTPMainFrame2", false},
        {L"XTPMainFram", false},
        {L"xtpmainframe", false},
        {L"XTPMAINFRAME", false},
        {L"Afx:0000000140000000:b:10003:6:ba0bbf", true},
        {L"Afx:000000014", true},
        {L"Afx:00000001", false},
        {L"Afx:0000000150000000:b:10003:6:ba0bbf", false},
        {L"AFX:0000000140000000:b:10003:6:ba0bbf", false},
        {L"Frame", false},
    };
    for (const Case& c : cases) {
        // One class at a time: class names are case-insensitive, so look-alikes cannot coexist.
        TestClass cls(c.className);
        ASSERT_TRUE(cls.registered()) << Quoted(c.className);
        TestWindow window(cls, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
        wchar_t got[1024] = {};
        RealGetWindowClassW(window.get(), got, 1024);
        ASSERT_STREQ(c.className, got);
        EXPECT_EQ(c.host, IsHostFrameClass(window.get())) << Quoted(c.className);
    }
}

TEST(IsHostFrameClass, NoWindowOrAGoneWindowIsNotAFrame) {
    EXPECT_FALSE(IsHostFrameClass(nullptr));
    TestClass cls(L"XTPMainFrame");
    HWND gone;
    {
        TestWindow window(cls, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
        gone = window.get();
        ASSERT_TRUE(IsHostFrameClass(gone));
    }
    EXPECT_FALSE(IsHostFrameClass(gone));
}

TEST(FindHostFrame, WithoutAFrameItLeavesTheConsoleAlone) {
    ASSERT_TRUE(HostClassWindows().empty());
    PutCharacterAtCursor(L'X');
    int reads = ConsoleProcessListReads();
    EXPECT_EQ(nullptr, FindHostFrame());
    EXPECT_EQ(L'X', CharacterAtCursor()); // nothing written
    EXPECT_EQ(reads, ConsoleProcessListReads());
}

TEST(FindHostFrame, OnlyAFrameWhoseProcessIsAttachedToThisConsole) {
    FrameProcess loose;
    ASSERT_TRUE(loose.Start(L"--behind"));
    PutCharacterAtCursor(L'X');
    int reads = ConsoleProcessListReads();
    EXPECT_EQ(nullptr, FindHostFrame());
    // With a frame on the desktop the console is touched (the cell under the cursor blanked) and asked.
    EXPECT_EQ(L' ', CharacterAtCursor());
    EXPECT_EQ(reads + 1, ConsoleProcessListReads());

    FrameProcess attached;
    ASSERT_TRUE(attached.StartAttached());
    EXPECT_EQ(attached.frame(), FindHostFrame());
}

TEST(FindHostFrame, TouchesTheConsoleWithTheBlankingSequence256Times) {
    ASSERT_TRUE(WatchConsoleWrites());
    FrameProcess loose;
    ASSERT_TRUE(loose.Start(L"--behind"));
    ForgetConsoleWrites();
    EXPECT_EQ(nullptr, FindHostFrame());
    // Each write is one whole sequence, so that the cell under the cursor ends blank after every one.
    const std::vector<std::wstring> writes = ConsoleWrites();
    EXPECT_EQ(std::vector<std::wstring>(256, std::wstring(L"A\bB\bC\bD\b \b")), writes);
}

TEST(FindHostFrame, FindsAnAttachedFrameOfEachHostClassFormAndNoLookAlike) {
    struct Case {
        const wchar_t* className;
        bool found;
    } cases[] = {
        {L"XTPMainFrame", true},
        {L"Afx:0000000140000000:b:10003:6:ba0bbf", true},
        {L"Afx:00400000:8:10003:0:1", true},
        {L"XTPMainFrameWnd", false},
    };
    for (const Case& c : cases) {
        FrameProcess frame;
        ASSERT_TRUE(frame.StartAttached(L"--class \"" + std::wstring(c.className) + L"\""));
        EXPECT_EQ(c.found ? frame.frame() : nullptr, FindHostFrame()) << Quoted(c.className);
    }
}

TEST(FindHostFrame, OnlyTheFirstTenFramesCount) {
    // The test's own frame is attached to the console; it is created first, so it comes last in
    // EnumWindows order behind the stand-in's crowd of frames, which are not attached.
    TestClass cls(L"XTPMainFrame");
    TestWindow own(cls, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    for (int crowd : {10, 9}) {
        FrameProcess others;
        ASSERT_TRUE(others.Start(L"--behind --class Afx:00400000:8:crowd --count " + std::to_wstring(crowd)));
        std::vector<HWND> frames = HostClassWindows();
        ASSERT_EQ(static_cast<size_t>(crowd + 1), frames.size());
        ASSERT_EQ(own.get(), frames.back());
        EXPECT_EQ(crowd == 10 ? nullptr : own.get(), FindHostFrame()) << crowd << " other frames";
    }
}

TEST(FindHostFrame, OfTwoFramesOfOneProcessTheFirstFoundWins) {
    TestClass cls(L"Afx:00400000:8:two");
    TestWindow first(cls, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    TestWindow second(cls, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    std::vector<HWND> frames = HostClassWindows();
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(frames.front(), FindHostFrame());
}

TEST(FindConsoleView, FindsThePaneThatFollowsTheTitleAndPutsTheTitleBack) {
    FrameProcess frame;
    ASSERT_TRUE(frame.StartAttached());
    std::wstring longTitle;
    for (int i = 0; longTitle.size() < 1500; ++i)
        longTitle += L"segment " + std::to_wstring(i) + L"; ";
    // An empty title is a title too: the search runs and puts it back empty.
    for (const std::wstring& title : {std::wstring(L"Vantle discovery test"), longTitle, std::wstring()}) {
        SetConsoleTitleText(title);
        ASSERT_EQ(title, ConsoleTitle());
        EXPECT_EQ(frame.pane(), FindConsoleView(frame.frame())) << title.size() << " units";
        EXPECT_EQ(title, ConsoleTitle()) << title.size() << " units";
    }
}

TEST(FindConsoleView, NothingForAWindowThatIsNoHostFrame) {
    SetConsoleTitleText(L"untouched");
    TestClass frameClass(L"XTPMainFrameLookAlike");
    TestClass paneClass(L"Pane");
    TestWindow frame(frameClass, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    TestWindow pane(paneClass, frame.get(), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, L"untouched");
    EXPECT_EQ(nullptr, FindConsoleView(nullptr));
    EXPECT_EQ(nullptr, FindConsoleView(frame.get()));
    EXPECT_EQ(0, TextReadsOf(pane.get())); // no search
    EXPECT_EQ(L"untouched", ConsoleTitle());
}

// A host-class frame on a thread of its own, whose panes take near copies of the title tag but never the
// tag itself. The first tag seen on the console window is kept for the checks.
struct NearMissFrame {
    std::atomic<bool> ready{false};
    std::atomic<bool> done{false};
    std::atomic<HWND> frame{nullptr};
    std::atomic<HWND> exact{nullptr}; // a pane whose text is compared on every attempt
    std::wstring tag;

    void Run() {
        TestClass frameClass(L"XTPMainFrame");
        TestClass paneClass(L"NearMissPane");
        TestWindow top(frameClass, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
        TestWindow longer(paneClass, top.get(), WS_CHILD | WS_VISIBLE, 0, 0, 100, 50);
        TestWindow shorter(paneClass, top.get(), WS_CHILD | WS_VISIBLE, 0, 50, 100, 50);
        TestWindow inner(paneClass, shorter.get(), WS_CHILD | WS_VISIBLE, 0, 0, 50, 20);
        frame = top.get();
        exact = longer.get();
        ready = true;
        while (!done) {
            PumpMessagesFor(1);
            std::wstring title = ConsoleTitle();
            if (!tag.empty() || title.empty() || title[0] != L'\u2039') continue;
            tag = title;
            SetWindowTextW(longer.get(), (tag + L"x").c_str());
            SetWindowTextW(shorter.get(), tag.substr(0, tag.size() - 1).c_str());
            SetWindowTextW(inner.get(), (L" " + tag).c_str());
        }
    }
};

bool IsTagOfThisProcess(const std::wstring& tag) {
    if (tag.size() != 15 || tag[0] != L'\u2039' || tag[9] != L'-' || tag[14] != L'\u203A') return false;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13}) {
        if (!std::iswxdigit(tag[i]) || std::iswlower(tag[i])) return false;
    }
    return std::stoul(tag.substr(1, 8), nullptr, 16) == GetCurrentProcessId() &&
           std::stoul(tag.substr(10, 4), nullptr, 16) <= 0x7FFF;
}

TEST(FindConsoleView, ATagNeverTakenGivesNothingAfterAllAttemptsAndTheTitleBack) {
    NearMissFrame nearMiss;
    std::thread owner([&] { nearMiss.Run(); });
    const ::testing::AssertionResult made =
        WaitUntil("the near-miss frame to be made", 10000, [&] { return nearMiss.ready.load(); });
    if (!made) {
        nearMiss.done = true;
        owner.join();
        FAIL() << made.message();
    }
    SetConsoleTitleText(L"the user's title");
    {
        // The 200 attempts, not the clock, end this search.
        CallTrace clock(TraceClock::Stopped);
        EXPECT_TRUE(clock.active()); // not ASSERT: the frame's thread must be ended below
        EXPECT_EQ(nullptr, FindConsoleView(nearMiss.frame));
        std::vector<DWORD> expected(201, 10);
        expected[0] = 30; // before the tag is set
        EXPECT_EQ(expected, CallTrace::Waits());
    }
    EXPECT_EQ(L"the user's title", ConsoleTitle());
    EXPECT_EQ(200, TextReadsOf(nearMiss.exact)); // one read per attempt
    nearMiss.done = true;
    owner.join();
    EXPECT_TRUE(IsTagOfThisProcess(nearMiss.tag)) << "tag seen: " << Quoted(nearMiss.tag);
}

// A host-class frame on a thread of its own whose pane takes every title tag it sees on the console window,
// so that each search ends with the pane found; every tag is kept, in order.
struct TagTakingFrame {
    std::atomic<bool> ready{false};
    std::atomic<bool> done{false};
    std::atomic<HWND> frame{nullptr};
    std::atomic<HWND> pane{nullptr};
    std::vector<std::wstring> tags; // read once the thread has ended

    void Run() {
        TestClass frameClass(L"XTPMainFrame");
        TestClass paneClass(L"TagTakingPane");
        TestWindow top(frameClass, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
        TestWindow taker(paneClass, top.get(), WS_CHILD | WS_VISIBLE, 0, 0, 100, 50);
        frame = top.get();
        pane = taker.get();
        ready = true;
        while (!done) {
            PumpMessagesFor(1);
            std::wstring title = ConsoleTitle();
            if (title.empty() || title[0] != L'\u2039') continue;
            wchar_t taken[1024] = {};
            GetWindowTextW(taker.get(), taken, 1024);
            if (title == taken) continue; // this search's tag, taken already (two searches may draw the same)
            tags.push_back(title);        // kept before the pane takes it, so no search ends unseen
            SetWindowTextW(taker.get(), title.c_str());
        }
    }
};

// Each tag's number is drawn from 0 to 0x7FFF. Over 32 searches an honest draw sets every one of those 15
// bits at least once (it misses one with a chance of about 15 in 2^32); a narrower draw never sets some.
TEST(FindConsoleView, TheTagsNumberSpansZeroTo7FFF) {
    TagTakingFrame taking;
    std::thread owner([&] { taking.Run(); });
    const ::testing::AssertionResult made =
        WaitUntil("the tag-taking frame to be made", 10000, [&] { return taking.ready.load(); });
    if (!made) {
        taking.done = true;
        owner.join();
        FAIL() << made.message();
    }
    SetConsoleTitleText(L"the user's title");
    constexpr int searches = 32;
    int found = 0;
    for (int i = 0; i < searches; ++i) {
        if (FindConsoleView(taking.frame) == taking.pane) ++found;
        SetWindowTextW(taking.pane, L""); // the next tag is told from this one by the pane's text alone
    }
    taking.done = true;
    owner.join();
    EXPECT_EQ(searches, found);
    EXPECT_EQ(L"the user's title", ConsoleTitle());
    ASSERT_EQ(static_cast<size_t>(searches), taking.tags.size());
    unsigned long seen = 0;
    for (const std::wstring& tag : taking.tags) {
        ASSERT_TRUE(IsTagOfThisProcess(tag)) << "tag seen: " << Quoted(tag);
        seen |= std::stoul(tag.substr(10, 4), nullptr, 16);
    }
    EXPECT_EQ(0x7FFFul, seen) << "the bits the numbers set between them";
}

// On Windows a sleep of 10 ms lasts a whole clock tick, and 200 of them about 3.2 s: the search still ends
// about 2 s after the tag was set. A tag that is taken is found as before.
TEST(FindConsoleView, WithWindowsClockTicksTheSearchStillEndsAfterTwoSeconds) {
    FrameProcess still;
    ASSERT_TRUE(still.StartAttached(L"--still"));
    SetConsoleTitleText(L"the user's title");
    {
        // The traced clock moves by the waits alone, so the machine's pace cannot blur the bound: it tells a
        // search that ends 2 s after the tag (its settling wait before, a tick after) from one that sits out
        // its 200 waits (3.2 s).
        CallTrace ticks(TraceClock::WindowsTicks);
        ASSERT_TRUE(ticks.active());
        const ULONGLONG began = GetTickCount64();
        EXPECT_EQ(nullptr, FindConsoleView(still.frame()));
        const long long took = static_cast<long long>(GetTickCount64() - began);
        std::cout << "a search that finds nothing, with 16 ms ticks: " << took << " ms of its clock, "
                  << CallTrace::Waits().size() - 1 << " waits" << std::endl;
        constexpr long long searchMs = 2000, boundMs = 2600;
        EXPECT_GE(took, searchMs);
        EXPECT_LT(took, boundMs);
    }
    EXPECT_EQ(L"the user's title", ConsoleTitle());
    still.Stop();

    FrameProcess following;
    ASSERT_TRUE(following.StartAttached());
    CallTrace ticks(TraceClock::WindowsTicks);
    EXPECT_EQ(following.pane(), FindConsoleView(following.frame()));
    EXPECT_EQ(L"the user's title", ConsoleTitle());
}

bool BeginsWithFrameOrView(HWND window) {
    wchar_t name[1024] = {};
    RealGetWindowClassW(window, name, 1024);
    return std::wstring(name).rfind(L"AfxFrameOrView", 0) == 0;
}

BOOL CALLBACK CollectDescendants(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

TEST(FindFrameOrViewChild, TheFirstDescendantWhoseClassBeginsWithTheName) {
    TestClass rootClass(L"ViewTreeRoot");
    TestClass shortClass(L"AfxFrameOrVie");
    TestClass lowerClass(L"afxframeorviewLower");
    TestClass paneClass(L"ViewTreePane");
    TestClass viewClass(L"AfxFrameOrView140su");
    TestClass exactClass(L"AfxFrameOrView");
    TestWindow root(rootClass, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    TestWindow almost(shortClass, root.get(), WS_CHILD, 0, 0, 10, 10);
    TestWindow lower(lowerClass, almost.get(), WS_CHILD, 0, 0, 10, 10);
    TestWindow pane(paneClass, root.get(), WS_CHILD, 0, 0, 10, 10);
    TestWindow view(viewClass, pane.get(), WS_CHILD, 0, 0, 10, 10);
    TestWindow exact(exactClass, root.get(), WS_CHILD, 0, 0, 10, 10);

    std::vector<HWND> order;
    EnumChildWindows(root.get(), CollectDescendants, reinterpret_cast<LPARAM>(&order));
    ASSERT_EQ(5u, order.size());
    HWND first = nullptr;
    for (HWND w : order) {
        if (BeginsWithFrameOrView(w)) {
            first = w;
            break;
        }
    }
    ASSERT_TRUE(first == view.get() || first == exact.get());
    EXPECT_EQ(first, FindFrameOrViewChild(root.get()));
    EXPECT_EQ(view.get(), FindFrameOrViewChild(pane.get()));
    EXPECT_EQ(nullptr, FindFrameOrViewChild(almost.get()));
    EXPECT_EQ(nullptr, FindFrameOrViewChild(exact.get())); // the window itself is no descendant
}

} // namespace
