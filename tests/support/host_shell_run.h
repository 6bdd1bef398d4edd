// The stand-in host shell (vhost.exe beside the test program) run the way a script runs it: standard
// input, output and error are pipes and it has no console (not even the hidden one Wine makes for
// CREATE_NO_WINDOW, where cls would clear).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct ShellRunOptions {
    bool errorsApart = false; // standard error in ShellRun::errors instead of mixed into the output
    DWORD timeLimitMs = 60000;
    std::function<void(DWORD processId)> whileRunning; // called on this thread once the shell has started
};

struct ShellRun {
    int exitCode = -1000; // -1000: it did not start, or was ended at the time limit
    std::string output;   // UTF-8, as the shell writes to a pipe
    std::string errors;
};

// Runs the shell with the arguments (a Windows command line after the program's name), feeding it the input
// and then the end of the file.
ShellRun RunHostShell(const std::wstring& arguments, const std::string& input = "",
                      const ShellRunOptions& options = {});
