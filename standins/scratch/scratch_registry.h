// The registry of a test run: programs of the test suite, and the stand-ins they start, never touch the
// user's own settings. HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE of the process are pointed at two keys of
// the run's scratch key, HKEY_CURRENT_USER\Software\VantleTestRuns\<run>\User and ...\Machine, so that the
// plugin and the tests read and write there exactly as they would in the real roots, and no administrator
// rights are needed for the machine-wide values.
//
// The run is named by the environment variable VANTLE_TEST_REGISTRY (the scratch key's path below
// HKEY_CURRENT_USER), which the processes a program starts inherit. The kit's runner sets it and removes the
// key when the run ends; a test program started without it makes a run of its own, which it removes when it
// exits (one that crashes leaves it for the next kit run to remove).
#pragma once

#include <windows.h>

// The variable and the key that holds every run.
constexpr const wchar_t* scratchRunVariable = L"VANTLE_TEST_REGISTRY";
constexpr const wchar_t* scratchRunsKey = L"Software\\VantleTestRuns";

enum class ScratchRun { IfNamed, OwnIfUnnamed };

// Points the process's roots at the run's keys. Without a named run, IfNamed leaves the roots as they are
// (a stand-in the user started) and OwnIfUnnamed makes a run of its own and names it for the processes it
// starts. False when the roots could not be pointed there: then nothing of the registry may be touched.
bool UseScratchRegistry(ScratchRun which);
// Points HKEY_CURRENT_USER at the run's user key again, after a test pointed it elsewhere for a while.
void RestoreScratchUserRoot();
