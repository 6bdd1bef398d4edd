// Splits a command's argument text into ArgList: upper-cased, unquoted, "/" starting a new switch.
// Free of <windows.h>: the one platform call (character classification) lives in char_class.h.
#pragma once

inline constexpr int MAX_ARG_LEN = 8192; // argument store, terminating zeros included
inline constexpr int MAX_ARGS = 1024;    // arguments kept from one text

struct ArgumentList {
    int argCount;
    wchar_t* argText[MAX_ARGS];
    int argLength[MAX_ARGS];
    wchar_t argStore[MAX_ARG_LEN];
};

// The latest command call's arguments; shared by both commands, overwritten by each call.
extern ArgumentList ArgList;

// The number of arguments, or -1 when there is no text or the store overflows (then ArgList is empty).
int TokenizeArguments(const wchar_t* text);
// The same into another list, so that a checker can place one right before an inaccessible page.
int TokenizeArgumentsInto(ArgumentList& list, const wchar_t* text);
