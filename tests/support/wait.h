// The one way a test waits for something: until a condition holds, up to a deadline on the clock
// (GetTickCount64, never a count of turns: on Windows a short sleep lasts a whole 15.6 ms tick), and when it
// does not come, a failure that names what did not come. And the one way a test times what it ran, on the
// same clock.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// What the waiting thread does between two looks at the condition.
enum class WhileWaiting {
    Sleeps,        // nothing; the condition is another thread's or process's doing
    PumpsMessages, // dispatches its messages: the condition needs windows of this thread to run
};

// Looks at `done` every few milliseconds until it holds (success) or limitMs have passed: then a failure
// "waited N ms for WHAT; it did not come". Use with ASSERT_TRUE or EXPECT_TRUE.
::testing::AssertionResult WaitUntil(const std::string& what, DWORD limitMs,
                                     const std::function<bool()>& done,
                                     WhileWaiting meanwhile = WhileWaiting::Sleeps);

// Dispatches this thread's messages for about ms milliseconds: lets windows of this thread paint.
void PumpMessagesFor(DWORD ms);

// Windows' default clock tick (15.6 ms, taken whole): what a sleep is rounded up to, and what a time read on
// the clock may be short of.
inline constexpr DWORD windowsTickMs = 16;

// The time since it was made, in milliseconds on the same clock as WaitUntil's deadlines (GetTickCount64:
// whole ticks of 15.6 ms on Windows), so that a wait's length and its bound are never set against each other
// on two clocks that drift apart.
class Stopwatch {
  public:
    long long Ms() const { return static_cast<long long>(GetTickCount64() - start_); }

    // The step the clock moves by, as measured: 15 or 16 ms on Windows, 1 ms under Wine. A time read on it
    // is short of the real one by less than a step, so a stretch of at least N ms reads more than N - step.
    static long long StepMs();

  private:
    ULONGLONG start_ = GetTickCount64();
};
