// The host's services, exported by TakeCmd.dll. Declared here from what Vantle passes and relies on;
// no result of any of them is used. Kept free of <windows.h> (a HANDLE is a void*) so the text parsers
// that include it also build natively.
#pragma once

#include <cstdint>

#ifdef _WIN32
#define HOST_IMPORT __declspec(dllimport)
#else
#define HOST_IMPORT
#endif

extern "C" {
// Formatted text on standard output. Vantle's formats use only %s (UTF-16), %d, %u and %06X.
HOST_IMPORT int Printf(const wchar_t* format, ...);
// The same formatting, written to the given handle (always the standard error handle).
HOST_IMPORT int Qprintf(void* handle, const wchar_t* format, ...);
// Text on standard output as it is: no formatting, no line end added.
HOST_IMPORT int QPuts(const wchar_t* text);
// Replaces variable references in place; the result must fit the caller's buffer (no size is passed).
HOST_IMPORT int ExpandVariables(wchar_t* buffer, int flag);
// Colour words to colour numbers; a negative value marks a bad or missing colour.
HOST_IMPORT wchar_t* ParseColors(wchar_t* text, int* foreground, int* background);
// The current screen attribute into *attribute; the second output is not read.
HOST_IMPORT void GetAttribute(int* attribute, int* unused);
HOST_IMPORT void SetColors(int attribute);
HOST_IMPORT void SetAbsCursorPosition(int row, int column);
HOST_IMPORT void honk(void);
}

// PASS_TO_HOST: a command's exit code by which it declines, so that the host runs its own command.
constexpr std::uint32_t PASS_TO_HOST = 0xFEDCBA98u;
