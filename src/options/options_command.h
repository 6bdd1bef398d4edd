// The options command, exported to the host under the name "vantleopts".
#pragma once

// 0 settings shown (or saved), usage shown or hotkeys listed; 1 an argument or combination refused;
// 2 the save failed; -1 no argument text.
extern "C" int vantleopts(const wchar_t* args);
