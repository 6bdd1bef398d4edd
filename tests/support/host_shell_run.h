// The stand-in host shell (vhost.exe beside the test program), run the way a script runs it: standard input,
// output and error are pipes and it has no console (not even the hidden one Wine makes for CREATE_NO_WINDOW,
// where cls would clear). Or, on request, on this program's console, where its cls clears this console.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct ShellRunOptions {
    bool errorsApart = false;   // standard error in ShellRun::errors instead of mixed into the output
    bool onThisConsole = false; // the shell shares this program's console; nothing is captured
    DWORD timeLimitMs = 60000;
    // Called on this thread once the shell has started; returning false ends the shell at once (for a test
    // that waited for something of the shell's that did not come).
    std::function<bool(DWORD processId)> whileRunning;
};

struct ShellRun {
    int exitCode = -1000; // -1000: it did not start, or was ended
    bool ended =
        false; // it was ended: at the time limit (which fails the test), or because whileRunning said so
    std::string output; // UTF-8, as the shell writes to a pipe
    std::string errors;
};

// Runs the shell with the arguments (a Windows command line after the program's name), feeding it the input
// and then the end of the file. Whatever it starts goes with it when the run ends. A shell that could not be
// started, or that was still running at its time limit, fails the test with a message that says so.
ShellRun RunHostShell(const std::wstring& arguments, const std::string& input = "",
                      const ShellRunOptions& options = {});

// A run on this program's console (ShellRunOptions::onThisConsole).
ShellRunOptions OnThisConsole();
