"""C++ tokens, enough to place mutants: comments, string and character literals (with their prefixes, raw strings
included) and preprocessor lines are recognised so that nothing inside them is taken for code. No macro is
expanded and no name is looked up."""

import re
from dataclasses import dataclass

IDENT, NUMBER, STRING, CHAR, PUNCT = "ident", "number", "string", "char", "punct"

# Longest first, so that "<<=" is one token and not "<" "<=".
_PUNCTUATORS = sorted(
    """<<= >>= <=> ->* ... && || == != <= >= << >> ++ -- += -= *= /= %= &= |= ^= -> :: .*
    { } [ ] ( ) ; : ? , . + - * / % ^ & | ~ ! = < > #""".split(),
    key=len,
    reverse=True,
)
_IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# A preprocessing number: digits, letters, dots, digit separators and signed exponents.
_NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*")
_ENCODING_PREFIX = re.compile(r"(?:u8|u|U|L)?R?(?=[\"'])")


@dataclass
class Token:
    kind: str
    text: str
    start: int  # offset in the file's text
    end: int
    line: int  # 1-based
    column: int  # 1-based
    prefix: str = ""  # a literal's encoding prefix (and R for a raw string)


class TokenizeError(Exception):
    pass


def tokenize(text):
    """The tokens of a source text, outside comments and preprocessor lines."""
    tokens = []
    i, n = 0, len(text)
    line, line_start = 1, 0
    at_line_start = True  # only blanks and comments so far on this line

    def newlines_in(a, b):
        nonlocal line, line_start
        k = text.find("\n", a, b)
        while k != -1:
            line += 1
            line_start = k + 1
            k = text.find("\n", k + 1, b)

    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            line_start = i + 1
            at_line_start = True
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "\\" and text.startswith("\n", i + 1):  # a line continued outside a directive
            newlines_in(i, i + 2)
            i += 2
            continue
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j == -1 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            if j == -1:
                raise TokenizeError(f"line {line}: a comment that does not end")
            newlines_in(i, j + 2)
            i = j + 2
            continue
        if c == "#" and at_line_start:
            # A directive runs to the end of its line, continued lines included; comments in it may span lines.
            j = i
            while j < n and text[j] != "\n":
                if text.startswith("/*", j):
                    k = text.find("*/", j + 2)
                    j = n if k == -1 else k + 2
                    continue
                if text[j] == "\\" and text.startswith("\n", j + 1):
                    j += 2
                    continue
                j += 1
            newlines_in(i, j)
            i = j
            continue
        at_line_start = False
        column = i - line_start + 1
        m = _ENCODING_PREFIX.match(text, i)
        if m and (m.end() > i or c in "\"'"):
            prefix = m.group(0)
            j = m.end()
            quote = text[j]
            if prefix.endswith("R") and quote == '"':
                open_paren = text.find("(", j + 1)
                if open_paren == -1:
                    raise TokenizeError(f"line {line}: a raw string without its opening parenthesis")
                delimiter = text[j + 1 : open_paren]
                close = text.find(")" + delimiter + '"', open_paren + 1)
                if close == -1:
                    raise TokenizeError(f"line {line}: a raw string that does not end")
                end = close + len(delimiter) + 2
            else:
                k = j + 1
                while k < n and text[k] != quote:
                    if text[k] == "\\":
                        k += 1
                    elif text[k] == "\n":
                        raise TokenizeError(f"line {line}: a literal that does not end on its line")
                    k += 1
                if k >= n:
                    raise TokenizeError(f"line {line}: a literal that does not end")
                end = k + 1
            # A user-defined literal's suffix belongs to the token.
            s = _IDENT.match(text, end)
            if s:
                end = s.end()
            kind = STRING if quote == '"' else CHAR
            tokens.append(Token(kind, text[i:end], i, end, line, column, prefix))
            newlines_in(i, end)
            i = end
            continue
        m = _NUMBER.match(text, i)
        if m:
            tokens.append(Token(NUMBER, m.group(0), i, m.end(), line, column))
            i = m.end()
            continue
        m = _IDENT.match(text, i)
        if m:
            tokens.append(Token(IDENT, m.group(0), i, m.end(), line, column))
            i = m.end()
            continue
        for p in _PUNCTUATORS:
            if text.startswith(p, i):
                tokens.append(Token(PUNCT, p, i, i + len(p), line, column))
                i += len(p)
                break
        else:
            raise TokenizeError(f"line {line}, column {column}: {c!r} is no C++ token")
    return tokens


def literal_body(token):
    """A string or character literal's contents as (offset in the file, text), between its quotes; None for a
    raw string, whose contents are taken as they stand (see raw_body)."""
    j = token.start + len(token.prefix)
    quote = token.text[len(token.prefix)]
    close = token.text.rfind(quote)
    return j + 1, token.text[len(token.prefix) + 1 : close]


def literal_units(body):
    """The characters of a non-raw literal's contents, an escape sequence as one: [(offset, text)]."""
    units = []
    i = 0
    while i < len(body):
        if body[i] != "\\":
            units.append((i, body[i]))
            i += 1
            continue
        m = re.match(r"\\(?:[0-7]{1,3}|x[0-9A-Fa-f]+|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)", body[i:], re.S)
        units.append((i, m.group(0)))
        i += len(m.group(0))
    return units
