/*
 * Holds the fixed strings and small builders that give the plugin's expected output. Texts with a
 * variable part are joined afresh on each call, so no state is shared. The error builders stack:
 * the batch form extends ErrorContext, and the overflow line uses the form without a batch file.
 * Spaces, tabs and line ends are part of the expected text, including blanks before a line break.
 */
#include "support/expected_texts.h"

namespace expected {

// A const pointer at namespace scope has internal linkage unless declared extern first, so the
// header's declaration is what lets other source files link to it.
const wchar_t* const clsDescription = L"Clear the console window, and optionally set new screen colors. \n\n";
const wchar_t* const clsSynopsis = L"CLS /C /S fg ON bg \r\n"
                                   L"\n"
                                   L"\t/C\tClear the entire buffer\n"
                                   L"\t/S\tScroll the buffer\n"
                                   L"\n"
                                   L"If you specify a new color, /C is recommended.  \n";

const wchar_t* const optionsDescription = L"Display and change plugin settings.\n\n";
const wchar_t* const optionsSynopsis = L"VANTLEOPTS /B: /C: /D /H: /K: /L /R /S /T: /W: \r\n"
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

std::wstring ClsUsage() {
    // One operand must be a std::wstring, since two plain pointers cannot be added.
    return std::wstring(clsDescription) + clsSynopsis;
}

std::wstring OptionsUsage() {
    return std::wstring(optionsDescription) + optionsSynopsis;
}

const wchar_t* const versionLine = L"\r\n\t\t\t\tVantle  1.0.1.1 (x64)\r\n";

const wchar_t* const helpCaption = L"Vantle Plugin Help";

const wchar_t* const authorName = L"The Vantle developers";
const wchar_t* const authorEmail = L"vantle@devodevur.example";
const wchar_t* const webPage = L"https://devodevur.example/vantle";

std::wstring LoadLine(const std::wstring& hotkeyName) {
    return L"Vantle v1.0.1 loaded; hotkey is " + hotkeyName + L".\r\n";
}

const wchar_t* const errorPrefix = L"Vantle plugin: ";

std::wstring ErrorLine(const std::wstring& message) {
    return errorPrefix + message + L"\r\n";
}

// For "a.bat" and "3" this gives "Vantle plugin: a.bat [3]  "; the two closing spaces set off the
// message, and ErrorLine adds the line end.
std::wstring ErrorContext(const std::wstring& batchName, const std::wstring& batchLine) {
    return errorPrefix + batchName + L" [" + batchLine + L"]  ";
}

std::wstring ErrorLine(const std::wstring& batchName, const std::wstring& batchLine,
                       const std::wstring& message) {
    return ErrorContext(batchName, batchLine) + message + L"\r\n";
}

std::wstring BufferOverflowLine(int b) {
    // The limit is part of the literal and does not follow b: 8200 gives "b = 8200, MAX_ARG_LEN =
    // 8192 ".
    return ErrorLine(L"Buffer overflow: b = " + std::to_wstring(b) + L", MAX_ARG_LEN = 8192 ");
}

std::wstring Shown::Text() const {
    // Neighbouring literals merge before any + is applied, so a line end and the next label form
    // one operand. Values go in verbatim, units included.
    return L"\r\nVantle v1.0.1 options:\r\n\r\n"
           L"   Hotkey ............. /K: " +
           hotkey +
           L"\r\n"
           L"   Color .............. /C: " +
           color +
           L"\r\n"
           L"   Hatch time ......... /T: " +
           time +
           L"\r\n"
           L"   Hook CLS ........... /H: " +
           hook +
           L"\r\n"
           L"   CLS hatch time ..... /W: " +
           clsTime +
           L"\r\n"
           L"   Error beep ......... /B: " +
           beep + L"\r\n";
}

// Text() already ends its last line, so the leading line end here makes a blank line between them.
const wchar_t* const savedLine = L"\r\nSettings saved to the registry.\r\n";

} // namespace expected
