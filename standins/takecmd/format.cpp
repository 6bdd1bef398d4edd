/*
 * Builds a text from a printf-style format in one pass: ordinary characters are copied, and each
 * percent sign starts a directive read as flags, width, precision, length prefix and conversion
 * letter. The letter decides which type is taken from the argument list, so the arguments must
 * match the format in order and size. Digits turns a magnitude into text and Pad brings it to the
 * width before it joins the result.
 */
#include "format.h"

#include <cwchar>

namespace {

// A body as wide as the field or wider is added uncut. Zeros go between the sign and the digits:
// "-5" in width 4 becomes "-005".
void Pad(std::wstring& out, const std::wstring& body, int width, bool left, wchar_t fill) {
    int pad = width - static_cast<int>(body.size());
    if (pad <= 0) {
        out += body;
    } else if (left) {
        out += body;
        out.append(pad, L' ');
    } else if (fill == L'0' && !body.empty() && body[0] == L'-') {
        out += L'-';
        out.append(pad, L'0');
        out.append(body, 1, std::wstring::npos);
    } else {
        out.append(pad, fill);
        out += body;
    }
}

std::wstring Digits(unsigned long long value, unsigned base, bool upper) {
    const wchar_t* set = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring s;
    // The body runs once even for zero, so 0 gives "0" and not an empty text.
    do {
        s.insert(s.begin(), set[value % base]);
        value /= base;
    } while (value);
    return s;
}

} // namespace

std::wstring FormatHostText(const wchar_t* format, va_list args) {
    std::wstring out;
    if (!format) return out;
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        ++p;
        bool left = false;
        wchar_t fill = L' ';
        // Plus, blank and # are accepted but change nothing.
        for (;; ++p) {
            if (*p == L'-')
                left = true;
            else if (*p == L'0')
                fill = L'0';
            else if (*p == L'+' || *p == L' ' || *p == L'#')
                continue;
            else
                break;
        }
        int width = 0;
        if (*p == L'*') {
            width = va_arg(args, int);
            ++p;
        }
        while (*p >= L'0' && *p <= L'9')
            width = width * 10 + (*p++ - L'0');
        // -1 means no precision was given, while a bare dot means 0. It shortens %s alone: "%.3s"
        // turns "abcdef" into "abc".
        int precision = -1;
        if (*p == L'.') {
            ++p;
            precision = 0;
            while (*p >= L'0' && *p <= L'9')
                precision = precision * 10 + (*p++ - L'0');
        }
        bool wide64 = false;
        if (*p == L'I' && p[1] == L'6' && p[2] == L'4')
            wide64 = true, p += 3;
        else if (*p == L'l' && p[1] == L'l')
            wide64 = true, p += 2;
        else if (*p == L'l' || *p == L'h' || *p == L'w')
            ++p;
        switch (*p) {
        case L'%':
            out += L'%';
            break;
        case L's': {
            const wchar_t* s = va_arg(args, const wchar_t*);
            std::wstring body = s ? s : L"(null)";
            if (precision >= 0 && body.size() > static_cast<size_t>(precision)) body.resize(precision);
            Pad(out, body, width, left, L' ');
            break;
        }
        case L'c':
            Pad(out, std::wstring(1, static_cast<wchar_t>(va_arg(args, int))), width, left, L' ');
            break;
        case L'd':
        case L'i': {
            long long v = wide64 ? va_arg(args, long long) : va_arg(args, int);
            // Negating as unsigned also works for the most negative value, whose magnitude has no
            // signed counterpart.
            std::wstring body = v < 0 ? L"-" + Digits(0ull - static_cast<unsigned long long>(v), 10, false)
                                      : Digits(static_cast<unsigned long long>(v), 10, false);
            Pad(out, body, width, left, fill);
            break;
        }
        case L'u':
        case L'x':
        case L'X': {
            unsigned long long v = wide64 ? va_arg(args, unsigned long long) : va_arg(args, unsigned);
            Pad(out, Digits(v, *p == L'u' ? 10 : 16, *p == L'X'), width, left, fill);
            break;
        }
        case L'p':
            Pad(out, Digits(reinterpret_cast<unsigned long long>(va_arg(args, void*)), 16, true), 16, false,
                L'0');
            break;
        // Returning here keeps the loop's increment from stepping past the terminator.
        case 0:
            return out;
        // An unknown letter takes no argument, and its flags and width are dropped: "%5q" gives
        // "%q".
        default:
            out += L'%';
            out += *p;
            break;
        }
    }
    return out;
}
