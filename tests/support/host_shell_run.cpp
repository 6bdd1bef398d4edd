#include "support/host_shell_run.h"

#include "program_folder.h"
#include "support/console_fixture.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <initializer_list>
#include <thread>

namespace {

struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    // The child's end is inherited, ours is not.
    bool Open(bool childReads) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (!CreatePipe(&read, &write, &inherit, 0)) return false;
        SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
        return true;
    }
    void Close() {
        for (HANDLE* end : {&read, &write}) {
            if (*end) CloseHandle(*end);
            *end = nullptr;
        }
    }
};

// Reads the pipe to its end on a thread of its own, so that a full pipe never stalls the shell.
std::thread Drain(HANDLE pipe, std::string& into) {
    return std::thread([pipe, &into] {
        char buffer[4096];
        DWORD got;
        while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
            into.append(buffer, got);
    });
}

// The shell and whatever it starts share a job: when the run ends, nothing of it is left to hold the pipes or
// the console, and the readers always see the end of their pipe.
HANDLE JobThatEndsWithIt() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

// Lets the started shell run to its end, the time limit or the word of whileRunning; its exit code, or -1000.
// A shell still running at its time limit fails the test here, once for every caller.
int Finish(const PROCESS_INFORMATION& process, HANDLE job, const std::wstring& arguments,
           const ShellRunOptions& options, bool* ended) {
    const ULONGLONG begun = GetTickCount64();
    bool keep = true;
    if (options.whileRunning) keep = options.whileRunning(process.dwProcessId);
    const ULONGLONG spent = GetTickCount64() - begun;
    const DWORD left = !keep                         ? 0
                       : spent < options.timeLimitMs ? static_cast<DWORD>(options.timeLimitMs - spent)
                                                     : 0;
    int exitCode = -1000;
    if (WaitForSingleObject(process.hProcess, left) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        exitCode = static_cast<int>(code);
    } else {
        *ended = true;
        if (keep)
            ADD_FAILURE() << "the host shell (vhost.exe " << Utf8(arguments) << ") did not end within "
                          << options.timeLimitMs << " ms";
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 10000);
    }
    if (job) TerminateJobObject(job, 1);
    return exitCode;
}

} // namespace

ShellRunOptions OnThisConsole() {
    ShellRunOptions options;
    options.onThisConsole = true;
    return options;
}

ShellRun RunHostShell(const std::wstring& arguments, const std::string& input,
                      const ShellRunOptions& options) {
    const std::wstring program = ProgramFolder() + L"vhost.exe";
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    ShellRun run;
    HANDLE job = JobThatEndsWithIt();
    PROCESS_INFORMATION process{};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;

    if (options.onThisConsole) {
        const ConsoleHandle in(ConsoleHandle::Device::Input, GENERIC_READ | GENERIC_WRITE, true);
        const ConsoleHandle out(ConsoleHandle::Device::Output, GENERIC_READ | GENERIC_WRITE, true);
        startup.hStdInput = in.get();
        startup.hStdOutput = out.get();
        startup.hStdError = out.get();
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                           nullptr, nullptr, &startup, &process)) {
            if (job) AssignProcessToJobObject(job, process.hProcess);
            ResumeThread(process.hThread);
            run.exitCode = Finish(process, job, arguments, options, &run.ended);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            ADD_FAILURE() << "vhost.exe could not be started: error " << GetLastError();
        }
        if (job) CloseHandle(job);
        return run;
    }

    Pipe in, out, err;
    if (!in.Open(true) || !out.Open(false) || (options.errorsApart && !err.Open(false))) {
        in.Close();
        out.Close();
        err.Close();
        if (job) CloseHandle(job);
        ADD_FAILURE() << "no pipes for the host shell: error " << GetLastError();
        return run;
    }
    DWORD written;
    if (!input.empty())
        WriteFile(in.write, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    CloseHandle(in.write);
    in.write = nullptr;
    startup.hStdInput = in.read;
    startup.hStdOutput = out.write;
    startup.hStdError = options.errorsApart ? err.write : out.write;
    const bool started =
        CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       DETACHED_PROCESS | CREATE_SUSPENDED, nullptr, nullptr, &startup, &process);
    if (started) {
        if (job) AssignProcessToJobObject(job, process.hProcess);
        ResumeThread(process.hThread);
    } else {
        ADD_FAILURE() << "vhost.exe could not be started: error " << GetLastError();
    }
    // Only the shell holds the writing ends now: the readers see the end of the file when it exits.
    in.Close();
    CloseHandle(out.write);
    out.write = nullptr;
    if (err.write) CloseHandle(err.write);
    err.write = nullptr;
    if (started) {
        std::thread outReader = Drain(out.read, run.output);
        std::thread errReader = options.errorsApart ? Drain(err.read, run.errors) : std::thread();
        run.exitCode = Finish(process, job, arguments, options, &run.ended);
        outReader.join();
        if (errReader.joinable()) errReader.join();
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (job) CloseHandle(job);
    out.Close();
    err.Close();
    return run;
}
