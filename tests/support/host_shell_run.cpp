#include "support/host_shell_run.h"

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

} // namespace

ShellRun RunHostShell(const std::wstring& arguments, const std::string& input,
                      const ShellRunOptions& options) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program = path;
    program = program.substr(0, program.find_last_of(L"\\/") + 1) + L"vhost.exe";
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;

    ShellRun run;
    Pipe in, out, err;
    if (!in.Open(true) || !out.Open(false) || (options.errorsApart && !err.Open(false))) {
        in.Close();
        out.Close();
        err.Close();
        return run;
    }
    DWORD written;
    if (!input.empty())
        WriteFile(in.write, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    CloseHandle(in.write);
    in.write = nullptr;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.read;
    startup.hStdOutput = out.write;
    startup.hStdError = options.errorsApart ? err.write : out.write;
    PROCESS_INFORMATION process{};
    const bool started =
        CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       DETACHED_PROCESS | CREATE_SUSPENDED, nullptr, nullptr, &startup, &process);
    // The shell and whatever it starts share a job: when the run ends, nothing of it is left to hold the
    // pipes open, and the readers below always see the end of their pipe.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        if (started) AssignProcessToJobObject(job, process.hProcess);
    }
    if (started) ResumeThread(process.hThread);
    // Only the shell holds the writing ends now: the readers see the end of the file when it exits.
    in.Close();
    CloseHandle(out.write);
    out.write = nullptr;
    if (err.write) CloseHandle(err.write);
    err.write = nullptr;
    if (started) {
        std::thread outReader = Drain(out.read, run.output);
        std::thread errReader = options.errorsApart ? Drain(err.read, run.errors) : std::thread();
        const ULONGLONG begun = GetTickCount64();
        if (options.whileRunning) options.whileRunning(process.dwProcessId);
        const ULONGLONG spent = GetTickCount64() - begun;
        const DWORD left = spent < options.timeLimitMs ? static_cast<DWORD>(options.timeLimitMs - spent) : 0;
        if (WaitForSingleObject(process.hProcess, left) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            run.exitCode = static_cast<int>(code);
        } else {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, 10000);
        }
        if (job) TerminateJobObject(job, 1);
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
