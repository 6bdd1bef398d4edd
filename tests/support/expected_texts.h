// What the plugin writes, spelled once, from its documentation (never from the plugin's own constants): the
// usage texts, the version line, the settings display and its colour names, the load line and the form of an
// error line. Every test that compares output takes its text from here; a wrong text in the plugin fails
// against this spelling.
#pragma once

#include <string>

namespace expected {

// The usage texts of the two commands: a one-line description, two line feeds, then the synopsis (the part
// the host's Usage request gets), whose syntax line alone ends in "\r\n".
extern const wchar_t* const clsDescription;
extern const wchar_t* const clsSynopsis;
extern const wchar_t* const optionsDescription;
extern const wchar_t* const optionsSynopsis;
std::wstring ClsUsage();     // description and synopsis: what "cls /?" writes and the help box shows
std::wstring OptionsUsage(); // the same for vantleopts

// The line "/??" writes after the usage text.
extern const wchar_t* const versionLine;

// The author, contact address and web page the plugin gives the host (the user's guide).
extern const wchar_t* const authorName;
extern const wchar_t* const authorEmail;
extern const wchar_t* const webPage;

// The caption of the help box.
extern const wchar_t* const helpCaption;

// "Vantle v1.0.1 loaded; hotkey is F5.\r\n" for the hotkey's name.
std::wstring LoadLine(const std::wstring& hotkeyName);

// An error line on standard error: its context (the plugin's name and, inside a batch file, the file's name
// and line), then the message and a line end.
extern const wchar_t* const errorPrefix; // what every error line begins with
std::wstring ErrorContext(const std::wstring& batchName, const std::wstring& batchLine);
std::wstring ErrorLine(const std::wstring& message);
std::wstring ErrorLine(const std::wstring& batchName, const std::wstring& batchLine,
                       const std::wstring& message);
// The tokenizer's message for an argument text too long for its store, b being where it stopped.
std::wstring BufferOverflowLine(int b);

// The settings display of vantleopts, with the factory values unless a test sets others:
//   expected::Shown().Time(L"250 ms").Beep(L"0 (disabled)").Text()
struct Shown {
    std::wstring hotkey = L"F5";
    std::wstring color = L"CadetBlue";
    std::wstring time = L"100 ms";
    std::wstring hook = L"1 (enabled)";
    std::wstring clsTime = L"0 (disabled)";
    std::wstring beep = L"1 (enabled)";

    Shown Hotkey(const std::wstring& v) const { return With(&Shown::hotkey, v); }
    Shown Color(const std::wstring& v) const { return With(&Shown::color, v); }
    Shown Time(const std::wstring& v) const { return With(&Shown::time, v); }
    Shown Hook(const std::wstring& v) const { return With(&Shown::hook, v); }
    Shown ClsTime(const std::wstring& v) const { return With(&Shown::clsTime, v); }
    Shown Beep(const std::wstring& v) const { return With(&Shown::beep, v); }
    std::wstring Text() const;

  private:
    using Field = std::wstring Shown::*;
    Shown With(Field field, const std::wstring& v) const {
        Shown copy = *this;
        copy.*field = v;
        return copy;
    }
};
// The line a successful /S adds after the display.
extern const wchar_t* const savedLine;

// The 140 colour names the settings display shows, each in its own mixed case ("Hotpink",
// "MediumAquaMarine"), in the order of the plugin's colour table: the W3C keywords in alphabetical order,
// gray never written grey.
inline constexpr int colorNameCount = 140;
extern const wchar_t* const colorNames[colorNameCount];

} // namespace expected
