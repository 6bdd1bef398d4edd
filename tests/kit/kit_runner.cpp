// Runs the test kit's programs one after another, on a user's Windows machine or under Wine, and says
// "N passed, M failed, K skipped" at the end; the exit code is 0 only when none failed. A program skipped in
// part ran, and its cases passed but for some that cannot show their behaviour on this machine (it ends with
// VANTLE_SKIPPED_EXIT_CODE, see support/test_main.cpp): those cases are named, with why. Called by
// run-tests.cmd.
//
// The programs are listed in tests.txt beside this runner, one a line, fields separated by tabs:
//   name, time limit in seconds, working folder (relative to the kit), command line (program first).
// Everything is found beside the runner, so the kit works from any folder.
//
// Each program runs in a job object of its own: at its time limit, or when it has ended, whatever it started
// and left (the frame stand-in, the host shell) ends with it. Its output is kept and shown only when it
// fails (its skipped cases when it skipped some). The registry: every program and everything it starts works
// in the run's scratch key (the environment variable VANTLE_TEST_REGISTRY names it; see scratch_registry.h),
// which this runner removes at the end, together with whatever an earlier run that was cut short left. New
// consoles go to the classic console host for the run, whatever terminal the user chose (console_host.h). The
// user's own settings, and that choice, are read before the first program and after the last: a run that
// changed them fails, whatever its programs said.
#include "console_host.h"
#include "program_folder.h"
#include "scratch_registry.h"
#include "user_settings.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct KitTest {
    std::string name;
    DWORD limitSeconds = 300;
    std::wstring folder;
    std::wstring commandLine;
};

std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

bool ReadList(const std::wstring& kit, std::vector<KitTest>& tests) {
    // The list is ASCII; the folder may not be, so the file is opened by its UTF-16 name.
    FILE* file = _wfopen((kit + L"tests.txt").c_str(), L"rb");
    if (!file) return false;
    std::string text;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, got);
    std::fclose(file);
    std::stringstream list(text);
    std::string line;
    while (std::getline(list, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        if (fields.size() != 4) return false;
        KitTest test;
        test.name = fields[0];
        test.limitSeconds = static_cast<DWORD>(std::stoul(fields[1]));
        test.folder = Wide(fields[2]);
        test.commandLine = Wide(fields[3]);
        tests.push_back(test);
    }
    return !tests.empty();
}

// Removes every scratch run; the user's own keys are never named here.
void RemoveScratchRuns() {
    RegDeleteTreeW(HKEY_CURRENT_USER, scratchRunsKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, scratchRunsKey);
}

bool ScratchRunsLeft() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, scratchRunsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Says whether the run left the user's settings and the registry as it found them; false when it did not.
bool RegistryAsBefore(const std::vector<std::string>& settingsBefore) {
    const std::vector<std::string> differences = SnapshotDifferences(settingsBefore, UserSettingsSnapshot());
    bool kept = true;
    if (!differences.empty()) {
        std::printf("FAILED: the run changed your Vantle settings:\n");
        for (const std::string& line : differences)
            std::printf("    %s\n", line.c_str());
        kept = false;
    }
    if (ScratchRunsLeft()) {
        std::printf("FAILED: the scratch key HKEY_CURRENT_USER\\Software\\VantleTestRuns is still there\n");
        kept = false;
    }
    if (kept) std::printf("Your Vantle settings are as they were before the run.\n");
    return kept;
}

struct Outcome {
    bool passed = false;
    bool skipped = false; // its cases passed but for some that could not show their behaviour here
    std::string verdict;
    std::string output;
    double seconds = 0;
};

Outcome Run(const std::wstring& kit, const KitTest& test) {
    Outcome outcome;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        outcome.verdict = "FAILED (no pipe for its output)";
        return outcome;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);

    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job) SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    // The program's path in quotes (the kit's folder may hold blanks), then its arguments.
    const size_t arguments = test.commandLine.find(L' ');
    std::wstring commandLine = L"\"" + kit + test.commandLine.substr(0, arguments) + L"\"" +
                               (arguments == std::wstring::npos ? L"" : test.commandLine.substr(arguments));
    const std::wstring folder = kit + test.folder;
    const ULONGLONG started = GetTickCount64();
    const BOOL made = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                                     nullptr, folder.c_str(), &startup, &process);
    const DWORD startError = made ? 0 : GetLastError();
    CloseHandle(writeEnd);
    if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
    std::string& output = outcome.output;
    std::thread reader([&] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
            output.append(buffer, got);
    });
    if (!made) {
        outcome.verdict = "FAILED (could not start it: error " + std::to_string(startError) + ")";
    } else {
        if (job) AssignProcessToJobObject(job, process.hProcess);
        ResumeThread(process.hThread);
        const DWORD waited = WaitForSingleObject(process.hProcess, test.limitSeconds * 1000);
        DWORD code = 0;
        if (waited == WAIT_TIMEOUT) {
            outcome.verdict =
                "FAILED (still running after its limit of " + std::to_string(test.limitSeconds) + " s)";
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, 10000);
        } else if (GetExitCodeProcess(process.hProcess, &code) && code == 0) {
            outcome.passed = true;
            outcome.verdict = "passed";
        } else if (code == VANTLE_SKIPPED_EXIT_CODE) {
            outcome.skipped = true;
            outcome.verdict = "skipped in part";
        } else {
            char text[64];
            std::snprintf(text, sizeof text,
                          code >= 0xC0000000u ? "FAILED (crashed: 0x%08lX)" : "FAILED (exit code %lu)",
                          static_cast<unsigned long>(code));
            outcome.verdict = text;
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // Whatever the program started and left ends now, so its output pipe closes too.
    if (job) {
        TerminateJobObject(job, 1);
        CloseHandle(job);
    }
    reader.join();
    CloseHandle(readEnd);
    outcome.seconds = static_cast<double>(GetTickCount64() - started) / 1000.0;
    return outcome;
}

// googletest's lines that name a skipped case and say why, as "    skipped: PROGRAM: CASE: REASON": the line
// after "...: Skipped" is the reason, "[  SKIPPED ] CASE (N ms)" the case.
void ShowSkipped(const std::string& program, const std::string& output) {
    std::stringstream split(output);
    std::string line, reason;
    bool reasonNext = false;
    while (std::getline(split, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (reasonNext) {
            reason = line;
            reasonNext = false;
        } else if (line.size() > 9 && line.compare(line.size() - 9, 9, ": Skipped") == 0) {
            reasonNext = true;
        } else if (line.rfind("[  SKIPPED ] ", 0) == 0 && line.find(" ms)") != std::string::npos) {
            std::printf("    skipped: %s: %s: %s\n", program.c_str(),
                        line.substr(13, line.find(" (") - 13).c_str(), reason.c_str());
        }
    }
}

// The last lines of a failed program's output, indented.
void ShowTail(const std::string& output) {
    std::vector<std::string> lines;
    std::stringstream split(output);
    std::string line;
    while (std::getline(split, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const size_t shown = 60;
    if (lines.size() > shown) std::printf("    ... (%zu lines before)\n", lines.size() - shown);
    for (size_t i = lines.size() > shown ? lines.size() - shown : 0; i < lines.size(); ++i)
        std::printf("    %s\n", lines[i].c_str());
}

} // namespace

int main() {
    // A crashing test program ends and counts as failed instead of waiting in an error box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    const std::wstring kit = ProgramFolder();
    std::vector<KitTest> tests;
    if (!ReadList(kit, tests)) {
        std::printf("tests.txt is missing or unreadable beside the runner\n0 passed, 1 failed, 0 skipped\n");
        return 1;
    }
    // A run cut short left the user's choice of terminal set aside: it goes back before anything is read.
    if (!RestoreConsoleHostOfRunsCutShort(scratchRunsKey))
        std::printf("The terminal setting an earlier run set aside could not be put back.\n");
    const std::vector<std::string> settingsBefore = UserSettingsSnapshot();
    RemoveScratchRuns();
    const std::wstring run =
        std::wstring(scratchRunsKey) + L"\\kit-" + std::to_wstring(GetCurrentProcessId());
    SetEnvironmentVariableW(scratchRunVariable, run.c_str());
    if (!SelectClassicConsoleHost(run)) {
        RestoreConsoleHost(run);
        RemoveScratchRuns();
        std::printf("The classic console host could not be selected for the run (%ls)\n0 passed, 1 failed, 0 "
                    "skipped\n",
                    consoleStartupKeyPath);
        return 1;
    }

    int passed = 0, failed = 0, skipped = 0;
    const ULONGLONG started = GetTickCount64();
    for (size_t i = 0; i < tests.size(); ++i) {
        std::printf("[%2zu/%zu] %-28s ", i + 1, tests.size(), tests[i].name.c_str());
        std::fflush(stdout);
        const Outcome outcome = Run(kit, tests[i]);
        std::printf("%s (%.1f s)\n", outcome.verdict.c_str(), outcome.seconds);
        if (outcome.passed) {
            ++passed;
        } else if (outcome.skipped) {
            ++skipped;
            ShowSkipped(tests[i].name, outcome.output);
        } else {
            ++failed;
            ShowTail(outcome.output);
        }
        std::fflush(stdout);
    }
    const bool hostRestored = RestoreConsoleHost(run);
    if (!hostRestored) std::printf("FAILED: your terminal setting could not be put back\n");
    RemoveScratchRuns();
    const bool registryKept = RegistryAsBefore(settingsBefore) && hostRestored;
    std::printf("All test programs ran in %.0f s.\n",
                static_cast<double>(GetTickCount64() - started) / 1000.0);
    std::printf("%d passed, %d failed, %d skipped\n", passed, failed, skipped);
    std::fflush(stdout);
    return failed == 0 && registryKept ? 0 : 1;
}
