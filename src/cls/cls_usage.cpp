#include "cls/cls_usage.h"

// Line ends are "\n" but for the synopsis; the trailing blanks are part of the text.
const wchar_t clsUsageText[] = L"Clear the console window, and optionally set new screen colors. \n"
                               L"\n"
                               L"CLS /C /S fg ON bg \r\n"
                               L"\n"
                               L"\t/C\tClear the entire buffer\n"
                               L"\t/S\tScroll the buffer\n"
                               L"\n"
                               L"If you specify a new color, /C is recommended.  \n";
