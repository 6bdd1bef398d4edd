// The support code the other tests stand on, where a fault in it would quietly pass them: the way to the
// front under Windows' foreground lock, the one bounded wait, and the UTF-8 the host shell's output is
// compared in.
#include "support/call_trace.h"
#include "support/foreground.h"
#include "support/foreground_lock.h"
#include "support/frame_fixture.h"
#include "support/wait.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>

namespace {

// Two windows of the test's own; the holder is brought to the front first.
class Foreground : public ::testing::Test {
  protected:
    void SetUp() override {
        holder = std::make_unique<TestWindow>(windowClass, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                                              200, 100, L"the holder");
        wanted = std::make_unique<TestWindow>(windowClass, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 240, 20,
                                              200, 100, L"the wanted one");
        ASSERT_TRUE(BringToFront(holder->get()));
    }
    TestClass windowClass{L"ForegroundTestWindow"};
    std::unique_ptr<TestWindow> holder;
    std::unique_ptr<TestWindow> wanted;
};

TEST_F(Foreground, UnderTheLockAPlainRequestIsRefusedAndTheHelperStillGetsThere) {
    ForegroundLock lock(ForegroundLock::Grants::AfterOwnInput);
    ASSERT_TRUE(lock.active());
    // As Windows answers a process that did not receive the last input event.
    EXPECT_FALSE(SetForegroundWindow(wanted->get()));
    PumpMessagesFor(50);
    EXPECT_EQ(holder->get(), GetForegroundWindow());
    EXPECT_EQ(1, lock.refused());

    EXPECT_TRUE(BringToFront(wanted->get()));
    EXPECT_GE(lock.granted(), 1);
    EXPECT_EQ(1, lock.refused()) << "the helper asked without giving itself input first";
}

TEST_F(Foreground, WhenTheLockNeverGivesWayTheHelperFailsInTimeNamingTheHolder) {
    ForegroundLock lock(ForegroundLock::Grants::Never);
    ASSERT_TRUE(lock.active());
    // Timed on a clock that moves by the helper's waits alone, so that a busy machine cannot blur the bound,
    // which tells a helper that gives up at its limit from one that goes on asking.
    long long took = 0;
    ::testing::AssertionResult front = ::testing::AssertionSuccess();
    {
        CallTrace ticks(TraceClock::WindowsTicks);
        ASSERT_TRUE(ticks.active());
        const ULONGLONG began = GetTickCount64();
        front = BringToFront(wanted->get());
        took = static_cast<long long>(GetTickCount64() - began);
    }

    EXPECT_FALSE(front);
    const std::string message = front.message();
    EXPECT_NE(std::string::npos, message.find("\"the wanted one\"")) << message;
    EXPECT_NE(std::string::npos, message.find("held by \"the holder\" (class ForegroundTestWindow"))
        << message;
    EXPECT_GE(took, static_cast<long long>(frontLimitMs));
    EXPECT_LT(took, static_cast<long long>(frontLimitMs) + 1000) << "the helper did not give up in time";
    EXPECT_GT(lock.refused(), 1) << "the helper did not ask again";
    EXPECT_EQ(holder->get(), GetForegroundWindow());
}

TEST(WaitUntil, EndsAsSoonAsTheConditionHoldsAndOtherwiseAtItsDeadlineNamingWhatDidNotCome) {
    int looks = 0;
    EXPECT_TRUE(WaitUntil("the third look", 1000, [&looks] { return ++looks == 3; }));
    EXPECT_EQ(3, looks);

    // Timed on a clock that moves by the wait's own sleeps alone: the bound tells a wait that ends at its
    // deadline (a poll after it at most) from one that runs past it, however busy the machine.
    CallTrace ticks(TraceClock::WindowsTicks);
    ASSERT_TRUE(ticks.active());
    const ULONGLONG began = GetTickCount64();
    const ::testing::AssertionResult never =
        WaitUntil("something that never comes", 200, [] { return false; });
    const long long took = static_cast<long long>(GetTickCount64() - began);
    EXPECT_FALSE(never);
    EXPECT_EQ("waited 200 ms for something that never comes; it did not come", std::string(never.message()));
    EXPECT_GE(took, 200);
    EXPECT_LT(took, 400);
}

TEST(Utf8, EncodesEveryCharacterAsTheStandardSays) {
    const struct {
        std::wstring text;
        std::string bytes;
    } cases[] = {
        {L"", ""},
        {L"F5", "F5"},
        {L"gr\u00FCn", "gr\xC3\xBCn"},                       // two bytes
        {L"\u2039tag\u203A", "\xE2\x80\xB9tag\xE2\x80\xBA"}, // three bytes: the window search's tag marks
        {L"\U0001F600", "\xF0\x9F\x98\x80"},                 // a surrogate pair: four bytes
        {std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x", "\xEF\xBF\xBDx"}, // a lone surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bytes, Utf8(c.text)) << Quoted(c.text);
}

} // namespace
