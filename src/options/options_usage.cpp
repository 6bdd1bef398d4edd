#include "options/options_usage.h"

// Line ends are "\n" but for the synopsis; the trailing blanks are part of the text.
const wchar_t optionsUsageText[] = L"Display and change plugin settings.\n"
                                   L"\n"
                                   L"VANTLEOPTS /B: /C: /D /H: /K: /L /R /S /T: /W: \r\n"
                                   L"\n"
                                   L"\t/B:\terror Beep (0 disable, 1 enable)\n"
                                   L"\t/C:\tset the hatch Color (as a W3C color name)\n"
                                   L"\t/D\trestore original plugin Defaults\n"
                                   L"\t/H:\thook the CLS command (0 disable, 1 enable)\n"
                                   L"\t/K:\tset the hotkey\n"
                                   L"\t/L\tList all supported hotkeys\n"
                                   L"\t/R\tRestore saved defaults from the registry\n"
                                   L"\t/S\tSave settings to the registry as the new defaults  \n"
                                   L"\t/T:\tset the hatch Time (0 to disable)\n"
                                   L"\t/W:\tset the CLS hatch time (0 to disable)\n"
                                   L"\n"
                                   L"You cannot combine /D and /R.  \n";
