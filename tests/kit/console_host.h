// The classic console host for the kit's run, whatever terminal the user chose. On Windows 11 and Windows
// Server 2025 a new console may be handed to another terminal application (the default terminal, the values
// DelegationConsole and DelegationTerminal of HKEY_CURRENT_USER\Console\%%Startup); its console window is
// then not the one that shows the text, and the tests need the classic one, as the host's frame does. The
// console a test program makes is started by Windows, which reads those values: so the runner sets both to
// the classic host for its run and puts the user's back afterwards, byte for byte, and a value that was
// absent absent again. The user's values are kept in the run's scratch key meanwhile, so that a run cut short
// has them put back by the next one.
#pragma once

#include <string>

inline constexpr const wchar_t* consoleStartupKeyPath = L"Console\\%%Startup";

// Puts back what an earlier run that was cut short set aside in a scratch key below `runsKey` (every run's
// key); true when there was nothing to put back or it went back.
bool RestoreConsoleHostOfRunsCutShort(const std::wstring& runsKey);
// Sets the user's two values aside into the run's scratch key `runKey` and selects the classic console host.
bool SelectClassicConsoleHost(const std::wstring& runKey);
// Puts the user's values back from the run's scratch key; true when they are back.
bool RestoreConsoleHost(const std::wstring& runKey);
