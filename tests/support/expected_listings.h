// The hotkey lists as a user sees them, one line per key, written out in full so that a slip in a key
// table or in the listing shows as a differing line.
#pragma once

#include <cstdint>

// The two table markers a hotkey parse can answer with besides a code, as documented: a name that is no
// hotkey, and a key that cannot serve as one. Spelled here, never taken from the plugin's names for them.
inline constexpr std::int32_t invalidHotkey = -1; // the plugin's HotkeyInvalid
inline constexpr std::int32_t keyNotAllowed = -2; // the plugin's HotkeyNotAllowed

// The first line break after the opening delimiter is not part of the list.
inline constexpr const wchar_t* ExpectedLegacyListing = LR"LIST(
F1 · Shift-F1 · Ctrl-F1 · Alt-F1 · Ctrl-Shift-F1 · Ctrl-Alt-F1
F2 · Shift-F2 · Ctrl-F2 · Alt-F2 · Ctrl-Shift-F2 · Ctrl-Alt-F2
F3 · Shift-F3 · Ctrl-F3 · Alt-F3 · Ctrl-Shift-F3 · Ctrl-Alt-F3
F4 · Shift-F4 · Ctrl-F4 · Alt-F4 · Ctrl-Shift-F4 · Ctrl-Alt-F4
F5 · Shift-F5 · Ctrl-F5 · Alt-F5 · Ctrl-Shift-F5 · Ctrl-Alt-F5
F6 · Shift-F6 · Ctrl-F6 · Alt-F6 · Ctrl-Shift-F6 · Ctrl-Alt-F6
F7 · Shift-F7 · Ctrl-F7 · Alt-F7 · Ctrl-Shift-F7 · Ctrl-Alt-F7
F8 · Shift-F8 · Ctrl-F8 · Alt-F8 · Ctrl-Shift-F8 · Ctrl-Alt-F8
F9 · Shift-F9 · Ctrl-F9 · Alt-F9 · Ctrl-Shift-F9 · Ctrl-Alt-F9
F10 · Shift-F10 · Ctrl-F10 · Alt-F10 · Ctrl-Shift-F10 · Ctrl-Alt-F10
F11 · Shift-F11 · Ctrl-F11 · Alt-F11 · Ctrl-Shift-F11 · Ctrl-Alt-F11
F12 · Shift-F12 · Ctrl-F12 · Alt-F12 · Ctrl-Shift-F12 · Ctrl-Alt-F12
Home · Shift-Home · Ctrl-Home · Ctrl-Shift-Home · Ctrl-Alt-Home
End · Shift-End · Ctrl-End · Ctrl-Shift-End · Ctrl-Alt-End
PgUp · Ctrl-PgUp · Ctrl-Shift-PgUp · Ctrl-Alt-PgUp
PgDn · Ctrl-PgDn · Ctrl-Shift-PgDn · Ctrl-Alt-PgDn
Ins · Ctrl-Shift-Ins · Ctrl-Alt-Ins
Del · Ctrl-Del · Ctrl-Shift-Del
Up · Ctrl-Up · Ctrl-Shift-Up · Ctrl-Alt-Up
Down · Ctrl-Down · Ctrl-Shift-Down · Ctrl-Alt-Down
Left · Shift-Left · Ctrl-Left · Alt-Left · Ctrl-Shift-Left · Ctrl-Alt-Left
Right · Shift-Right · Ctrl-Right · Alt-Right · Ctrl-Shift-Right · Ctrl-Alt-Right
Ctrl-A · Alt-A · Ctrl-Shift-A · Ctrl-Alt-A
Ctrl-B · Alt-B · Ctrl-Shift-B · Ctrl-Alt-B
Alt-C · Ctrl-Alt-C
Ctrl-D · Alt-D · Ctrl-Shift-D · Ctrl-Alt-D
Ctrl-E · Alt-E · Ctrl-Shift-E · Ctrl-Alt-E
Ctrl-F · Alt-F · Ctrl-Shift-F · Ctrl-Alt-F
Ctrl-G · Alt-G · Ctrl-Shift-G · Ctrl-Alt-G
Ctrl-H · Alt-H · Ctrl-Shift-H · Ctrl-Alt-H
Ctrl-I · Alt-I · Ctrl-Alt-I
Ctrl-J · Alt-J · Ctrl-Shift-J · Ctrl-Alt-J
Ctrl-K · Alt-K · Ctrl-Shift-K · Ctrl-Alt-K
Ctrl-L · Alt-L · Ctrl-Shift-L · Ctrl-Alt-L
Alt-M · Ctrl-Shift-M · Ctrl-Alt-M
Ctrl-N · Alt-N · Ctrl-Shift-N · Ctrl-Alt-N
Ctrl-O · Alt-O · Ctrl-Shift-O · Ctrl-Alt-O
Ctrl-P · Alt-P · Ctrl-Shift-P · Ctrl-Alt-P
Ctrl-Q · Alt-Q · Ctrl-Shift-Q · Ctrl-Alt-Q
Ctrl-R · Alt-R · Ctrl-Shift-R · Ctrl-Alt-R
Alt-S · Ctrl-Alt-S
Ctrl-T · Alt-T · Ctrl-Shift-T · Ctrl-Alt-T
Ctrl-U · Alt-U · Ctrl-Shift-U · Ctrl-Alt-U
Ctrl-V · Alt-V · Ctrl-Shift-V · Ctrl-Alt-V
Ctrl-W · Alt-W · Ctrl-Shift-W · Ctrl-Alt-W
Ctrl-X · Alt-X · Ctrl-Shift-X · Ctrl-Alt-X
Ctrl-Y · Alt-Y · Ctrl-Shift-Y · Ctrl-Alt-Y
Ctrl-Z · Alt-Z · Ctrl-Shift-Z · Ctrl-Alt-Z
Alt-1
Alt-2
Alt-3
Alt-4
Alt-5
Alt-6
Alt-7
Alt-8
Alt-9
Alt-0
Ctrl-BkSp · Alt-BkSp · Ctrl-Shift-BkSp · Ctrl-Alt-BkSp
Alt-Grave · Ctrl-Shift-Grave · Ctrl-Alt-Grave
Alt--
Alt-=
Alt-[ · Ctrl-Alt-[
Alt-] · Ctrl-Alt-]
Ctrl-\ · Alt-\ · Ctrl-Alt-\
Alt-; · Ctrl-Alt-;
Alt-' · Ctrl-Alt-'
Alt-, · Ctrl-Alt-,
Alt-. · Ctrl-Alt-.
Alt-/ · Ctrl-Alt-/
Ctrl-Shift-Num/
Ctrl-Num* · Alt-Num* · Ctrl-Shift-Num* · Ctrl-Alt-Num*
Ctrl-Num- · Ctrl-Shift-Num- · Ctrl-Alt-Num-
Ctrl-Num+ · Ctrl-Shift-Num+ · Ctrl-Alt-Num+
)LIST";

inline constexpr const wchar_t* ExpectedKeystrokeListing = LR"LIST(
F1 · Shift-F1 · Ctrl-F1 · Alt-F1 · Ctrl-Shift-F1 · Ctrl-Alt-F1 · Ctrl-Alt-Shift-F1
F2 · Shift-F2 · Ctrl-F2 · Alt-F2 · Ctrl-Shift-F2 · Ctrl-Alt-F2 · Ctrl-Alt-Shift-F2
F3 · Shift-F3 · Ctrl-F3 · Alt-F3 · Ctrl-Shift-F3 · Ctrl-Alt-F3 · Ctrl-Alt-Shift-F3
F4 · Shift-F4 · Ctrl-F4 · Alt-F4 · Ctrl-Shift-F4 · Ctrl-Alt-F4 · Ctrl-Alt-Shift-F4
F5 · Shift-F5 · Ctrl-F5 · Alt-F5 · Ctrl-Shift-F5 · Ctrl-Alt-F5 · Ctrl-Alt-Shift-F5
F6 · Shift-F6 · Ctrl-F6 · Alt-F6 · Ctrl-Shift-F6 · Ctrl-Alt-F6 · Ctrl-Alt-Shift-F6
F7 · Shift-F7 · Ctrl-F7 · Alt-F7 · Ctrl-Shift-F7 · Ctrl-Alt-F7 · Ctrl-Alt-Shift-F7
F8 · Shift-F8 · Ctrl-F8 · Alt-F8 · Ctrl-Shift-F8 · Ctrl-Alt-F8 · Ctrl-Alt-Shift-F8
F9 · Shift-F9 · Ctrl-F9 · Alt-F9 · Ctrl-Shift-F9 · Ctrl-Alt-F9 · Ctrl-Alt-Shift-F9
F10 · Shift-F10 · Ctrl-F10 · Alt-F10 · Ctrl-Shift-F10 · Ctrl-Alt-F10 · Ctrl-Alt-Shift-F10
F11 · Shift-F11 · Ctrl-F11 · Alt-F11 · Ctrl-Shift-F11 · Ctrl-Alt-F11 · Ctrl-Alt-Shift-F11
F12 · Shift-F12 · Ctrl-F12 · Alt-F12 · Ctrl-Shift-F12 · Ctrl-Alt-F12 · Ctrl-Alt-Shift-F12
Home · Shift-Home · Ctrl-Home · Ctrl-Shift-Home · Ctrl-Alt-Home · Ctrl-Alt-Shift-Home
End · Shift-End · Ctrl-End · Ctrl-Shift-End · Ctrl-Alt-End · Ctrl-Alt-Shift-End
PgUp · Ctrl-PgUp · Ctrl-Shift-PgUp · Ctrl-Alt-PgUp · Ctrl-Alt-Shift-PgUp
PgDn · Ctrl-PgDn · Ctrl-Shift-PgDn · Ctrl-Alt-PgDn · Ctrl-Alt-Shift-PgDn
Ins · Ctrl-Shift-Ins · Ctrl-Alt-Ins · Ctrl-Alt-Shift-Ins
Del · Ctrl-Del · Ctrl-Shift-Del · Ctrl-Alt-Shift-Del
Up · Ctrl-Up · Ctrl-Shift-Up · Ctrl-Alt-Up · Ctrl-Alt-Shift-Up
Down · Ctrl-Down · Ctrl-Shift-Down · Ctrl-Alt-Down · Ctrl-Alt-Shift-Down
Left · Shift-Left · Ctrl-Left · Alt-Left · Ctrl-Shift-Left · Ctrl-Alt-Left · Ctrl-Alt-Shift-Left
Right · Shift-Right · Ctrl-Right · Alt-Right · Ctrl-Shift-Right · Ctrl-Alt-Right · Ctrl-Alt-Shift-Right
Ctrl-A · Alt-A · Ctrl-Shift-A · Ctrl-Alt-A · Ctrl-Alt-Shift-A
Ctrl-B · Alt-B · Ctrl-Shift-B · Ctrl-Alt-B · Ctrl-Alt-Shift-B
Alt-C · Ctrl-Alt-C · Ctrl-Alt-Shift-C
Ctrl-D · Alt-D · Ctrl-Shift-D · Ctrl-Alt-D · Ctrl-Alt-Shift-D
Ctrl-E · Alt-E · Ctrl-Shift-E · Ctrl-Alt-E · Ctrl-Alt-Shift-E
Ctrl-F · Alt-F · Ctrl-Shift-F · Ctrl-Alt-F · Ctrl-Alt-Shift-F
Ctrl-G · Alt-G · Ctrl-Shift-G · Ctrl-Alt-G · Ctrl-Alt-Shift-G
Ctrl-H · Alt-H · Ctrl-Shift-H · Ctrl-Alt-H · Ctrl-Alt-Shift-H
Ctrl-I · Alt-I · Ctrl-Alt-I · Ctrl-Alt-Shift-I
Ctrl-J · Alt-J · Ctrl-Shift-J · Ctrl-Alt-J · Ctrl-Alt-Shift-J
Ctrl-K · Alt-K · Ctrl-Shift-K · Ctrl-Alt-K · Ctrl-Alt-Shift-K
Ctrl-L · Alt-L · Ctrl-Shift-L · Ctrl-Alt-L · Ctrl-Alt-Shift-L
Ctrl-M · Alt-M · Ctrl-Shift-M · Ctrl-Alt-M · Ctrl-Alt-Shift-M
Ctrl-N · Alt-N · Ctrl-Shift-N · Ctrl-Alt-N · Ctrl-Alt-Shift-N
Ctrl-O · Alt-O · Ctrl-Shift-O · Ctrl-Alt-O · Ctrl-Alt-Shift-O
Ctrl-P · Alt-P · Ctrl-Shift-P · Ctrl-Alt-P · Ctrl-Alt-Shift-P
Ctrl-Q · Alt-Q · Ctrl-Shift-Q · Ctrl-Alt-Q · Ctrl-Alt-Shift-Q
Ctrl-R · Alt-R · Ctrl-Shift-R · Ctrl-Alt-R · Ctrl-Alt-Shift-R
Alt-S · Ctrl-Alt-S · Ctrl-Alt-Shift-S
Ctrl-T · Alt-T · Ctrl-Shift-T · Ctrl-Alt-T · Ctrl-Alt-Shift-T
Ctrl-U · Alt-U · Ctrl-Shift-U · Ctrl-Alt-U · Ctrl-Alt-Shift-U
Ctrl-V · Alt-V · Ctrl-Shift-V · Ctrl-Alt-V · Ctrl-Alt-Shift-V
Ctrl-W · Alt-W · Ctrl-Shift-W · Ctrl-Alt-W · Ctrl-Alt-Shift-W
Ctrl-X · Alt-X · Ctrl-Shift-X · Ctrl-Alt-X · Ctrl-Alt-Shift-X
Ctrl-Y · Alt-Y · Ctrl-Shift-Y · Ctrl-Alt-Y · Ctrl-Alt-Shift-Y
Ctrl-Z · Alt-Z · Ctrl-Shift-Z · Ctrl-Alt-Z · Ctrl-Alt-Shift-Z
Ctrl-1 · Alt-1 · Ctrl-Shift-1 · Ctrl-Alt-1 · Ctrl-Alt-Shift-1
Ctrl-2 · Alt-2 · Ctrl-Shift-2 · Ctrl-Alt-2 · Ctrl-Alt-Shift-2
Ctrl-3 · Alt-3 · Ctrl-Shift-3 · Ctrl-Alt-3 · Ctrl-Alt-Shift-3
Ctrl-4 · Alt-4 · Ctrl-Shift-4 · Ctrl-Alt-4 · Ctrl-Alt-Shift-4
Ctrl-5 · Alt-5 · Ctrl-Shift-5 · Ctrl-Alt-5 · Ctrl-Alt-Shift-5
Ctrl-6 · Alt-6 · Ctrl-Shift-6 · Ctrl-Alt-6 · Ctrl-Alt-Shift-6
Ctrl-7 · Alt-7 · Ctrl-Shift-7 · Ctrl-Alt-7 · Ctrl-Alt-Shift-7
Ctrl-8 · Alt-8 · Ctrl-Shift-8 · Ctrl-Alt-8 · Ctrl-Alt-Shift-8
Ctrl-9 · Alt-9 · Ctrl-Shift-9 · Ctrl-Alt-9 · Ctrl-Alt-Shift-9
Ctrl-0 · Alt-0 · Ctrl-Shift-0 · Ctrl-Alt-0 · Ctrl-Alt-Shift-0
Shift-Backspace · Ctrl-Backspace · Alt-Backspace · Ctrl-Shift-Backspace · Ctrl-Alt-Backspace · Ctrl-Alt-Shift-Backspace
Ctrl-` · Alt-` · Ctrl-Shift-` · Ctrl-Alt-` · Ctrl-Alt-Shift-`
Ctrl-Minus · Alt-Minus · Ctrl-Shift-Minus · Ctrl-Alt-Minus · Ctrl-Alt-Shift-Minus
Ctrl-Plus · Alt-Plus · Ctrl-Shift-Plus · Ctrl-Alt-Plus · Ctrl-Alt-Shift-Plus
Shift-Enter · Ctrl-Enter · Ctrl-Shift-Enter · Ctrl-Alt-Enter · Ctrl-Alt-Shift-Enter
Ctrl-[ · Alt-[ · Ctrl-Shift-[ · Ctrl-Alt-[ · Ctrl-Alt-Shift-[
Ctrl-] · Alt-] · Ctrl-Shift-] · Ctrl-Alt-] · Ctrl-Alt-Shift-]
Ctrl-\ · Alt-\ · Ctrl-Shift-\ · Ctrl-Alt-\ · Ctrl-Alt-Shift-\
Ctrl-Divide · Alt-Divide · Ctrl-Shift-Divide · Ctrl-Alt-Divide · Ctrl-Alt-Shift-Divide
Ctrl-* · Alt-* · Ctrl-Shift-* · Ctrl-Alt-* · Ctrl-Alt-Shift-*
Ctrl-; · Alt-; · Ctrl-Shift-; · Ctrl-Alt-; · Ctrl-Alt-Shift-;
Ctrl-' · Alt-' · Ctrl-Shift-' · Ctrl-Alt-' · Ctrl-Alt-Shift-'
Ctrl-, · Alt-, · Ctrl-Shift-, · Ctrl-Alt-, · Ctrl-Alt-Shift-,
Ctrl-Decimal · Alt-Decimal · Ctrl-Shift-Decimal · Ctrl-Alt-Decimal · Ctrl-Alt-Shift-Decimal
)LIST";
