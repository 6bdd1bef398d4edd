// Control of the stand-in TakeCmd.dll, for tests and the stand-in host shell. The nine host services
// record what the plugin passes them; these calls set the host's state and read the records back.
// ExpandVariables expands only with flag 1, the plugin's; another flag leaves the buffer and is noted among
// the calls.
#pragma once

extern "C" {
// Forgets all output and calls and restores the default variables (a version 33 host at its prompt:
// _4ver 33.00, _batch 0, _transient 0, _pipe 0, noloadmsg empty).
__declspec(dllimport) void Recorder_Reset(void);
// Sets a host variable for ExpandVariables ("_4ver", "_batchname", "noloadmsg", ...); a null value
// removes it. An unknown variable expands to nothing, as in the host.
__declspec(dllimport) void Recorder_SetVariable(const wchar_t* name, const wchar_t* value);
// Text written so far to standard output (Printf, QPuts) and to standard error (Qprintf on the standard
// error handle). Valid until the next call into the recorder.
__declspec(dllimport) const wchar_t* Recorder_Stdout(void);
__declspec(dllimport) const wchar_t* Recorder_Stderr(void);
// Calls of ParseColors, GetAttribute, SetColors, SetAbsCursorPosition and honk (and of ExpandVariables with
// another flag than 1), one line each, such as "SetAbsCursorPosition(120,0)\n"; ParseColors' line gives its
// text and what its two places held on entry, "ParseColors(RED ON GREEN,-1,-1)\n".
__declspec(dllimport) const wchar_t* Recorder_Calls(void);
// Each request ExpandVariables was given with flag 1, as the caller handed it in, one line each; a request
// whose buffer holds a unit other than zero after its terminator, within the room it fills, ends with
// " (units after its terminator)".
__declspec(dllimport) const wchar_t* Recorder_Expansions(void);
// The caller's buffer of the latest of those requests (null before the first), so that a test can watch the
// unit past its end.
__declspec(dllimport) wchar_t* Recorder_LastExpansionBuffer(void);
__declspec(dllimport) int Recorder_HonkCount(void);
// Nonzero: also write output to the real standard handles (interactive use).
__declspec(dllimport) void Recorder_SetEcho(int on);
// The attribute GetAttribute reports; -1 (the default) reads the live console's attribute.
__declspec(dllimport) void Recorder_SetAttribute(int attribute);
// The units of the caller's buffer that ExpandVariables fills at most, its terminator included: a longer
// result is cut to one unit less. 1024 (the default, and after Recorder_Reset) is the plugin's usual buffer;
// the batch context's holds 8192.
__declspec(dllimport) void Recorder_SetExpansionRoom(int units);
}
