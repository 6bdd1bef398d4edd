#include "args/tokenizer.h"

#include "args/char_class.h"
#include "args/error_context.h"
#include "host/host_services.h"

ArgumentList ArgList;

namespace {

struct TokenizerState {
    ArgumentList& list;
    const wchar_t* text; // the caller's text
    int at;              // position of the unit being read
    int p;               // store position: where the next unit goes
    int n;               // arguments ended so far
    int k;               // length of the argument under way; 0 when none is
    bool quoted;
    bool webAddress; // once "letter://" appeared, "/" no longer splits the argument
};

wchar_t UpperCase(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Past the zero that ends the argument; that zero, and the next, are already in the store.
void EndArgument(TokenizerState& s) {
    ++s.n;
    ++s.p;
    if (s.p < MAX_ARG_LEN) s.list.argStore[s.p] = 0;
    s.k = 0;
}

// False when the store is full: one unit and its terminator must fit below MAX_ARG_LEN.
bool Store(TokenizerState& s, wchar_t c) {
    if (s.p >= MAX_ARG_LEN - 1) return false;
    // Beyond MAX_ARGS the text is still read, so quotes keep their meaning, but nothing is kept.
    if (s.n >= MAX_ARGS) return true;
    if (s.k == 0) s.list.argText[s.n] = &s.list.argStore[s.p];
    s.list.argStore[s.p] = UpperCase(c);
    ++s.p;
    s.list.argStore[s.p] = 0;
    ++s.k;
    s.list.argLength[s.n] = s.k;
    return true;
}

// A switch ends where the next one begins, unless the text is quoted or holds a web address.
bool StartsNewSwitch(const TokenizerState& s) {
    return !s.quoted && !s.webAddress && s.k >= 2 && s.list.argText[s.n][0] == L'/';
}

// A colon after a letter and followed by "//", as in ftp://host/path.
bool OpensWebAddress(const TokenizerState& s) {
    const wchar_t* t = s.text;
    return s.k > 0 && s.at > 0 && IsLetterUnit(t[s.at - 1]) && t[s.at + 1] == L'/' && t[s.at + 2] == L'/';
}

void TrimArguments(ArgumentList& list, int count) {
    for (int i = 0; i < count; ++i) {
        while (list.argLength[i] > 0 && IsSpaceUnit(list.argText[i][list.argLength[i] - 1])) {
            list.argText[i][list.argLength[i] - 1] = 0;
            --list.argLength[i];
        }
    }
}

} // namespace

int TokenizeArguments(const wchar_t* text) {
    return TokenizeArgumentsInto(ArgList, text);
}

int TokenizeArgumentsInto(ArgumentList& list, const wchar_t* text) {
    if (!text) return -1;
    list.argCount = 0;
    for (int i = 0; i < MAX_ARGS; ++i) {
        list.argText[i] = nullptr;
        list.argLength[i] = 0;
    }
    list.argStore[0] = 0;

    TokenizerState s{list, text, 0, 0, 0, 0, false, false};
    for (;; ++s.at) {
        const wchar_t c = text[s.at];
        if (c == L'"') {
            s.quoted = !s.quoted;
            continue;
        }
        if (IsSpaceUnit(c) && !s.quoted) {
            if (s.k > 0) {
                EndArgument(s);
                s.webAddress = false;
            }
            continue;
        }
        if (c == 0) {
            if (s.k > 0) ++s.n;
            break;
        }
        bool stored;
        if (c == L'/' && StartsNewSwitch(s)) {
            EndArgument(s);
            stored = Store(s, c);
        } else {
            if (c == L':' && OpensWebAddress(s)) s.webAddress = true;
            stored = Store(s, c);
        }
        if (!stored) {
            PrintErrorContext();
            Qprintf(StandardErrorHandle(), L"Buffer overflow: b = %d, MAX_ARG_LEN = %d \r\n", s.p,
                    MAX_ARG_LEN);
            return -1;
        }
    }
    TrimArguments(list, s.n);
    list.argCount = s.n;
    return s.n;
}
