// What this program does over time on one thread, watched through its import table: every wait it asks for
// (Sleep), under a clock that runs as asked, as on Windows, or not at all, and in between the events that
// other watching fixtures note (a block write, a device context taken for the hatch). Other threads keep the
// real calls and are not traced.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum class TraceClock {
    Real,         // each wait lasts what it asks for
    WindowsTicks, // each wait lasts whole clock ticks of 16 ms, as on Windows unless the timer resolution was
                  // raised, and GetTickCount64 moves by the waits alone: the thread reads the time of a
                  // machine where nothing else takes any, however slowly this one runs
    Stopped, // GetTickCount64 stands still and each wait lasts 1 ms: only a count can end a loop, however
             // slowly the machine runs
};

// Traces the thread that makes it, while it lives; one at a time.
class CallTrace {
  public:
    explicit CallTrace(TraceClock clock = TraceClock::Real);
    ~CallTrace();
    CallTrace(const CallTrace&) = delete;
    CallTrace& operator=(const CallTrace&) = delete;
    // False when the program does not import what the clock needs (Sleep; for Stopped, GetTickCount64 too).
    bool active() const;

    // The waits asked for, in ms, in order.
    static const std::vector<DWORD>& Waits();
    // Waits and noted events in order, each ended by "|": "write|sleep 37|hatch|sleep 30|".
    static const std::wstring& Events();
    // For the fixtures that watch other calls: notes an event when the calling thread is traced.
    static void Note(const wchar_t* event);
};
