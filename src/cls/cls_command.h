// The cls command, exported to the host under that name.
#pragma once

// 0 cleared or usage shown; 1 an argument or colour refused; 2 the console could not be cleared;
// -1 no argument text; PASS_TO_HOST when the hook is off.
extern "C" int cls(const wchar_t* args);
