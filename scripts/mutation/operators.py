"""The mutants of one C++ source: each is one small change of its text, named by a stable id
(file:line:operator:column). The operators are those of the mutation tools of other languages, for the faults a
careful developer makes in code like ours: a bound or an equality, a logical operator, a dropped "!", a constant
off by one or with one hexadecimal digit changed, one field of one row of a constant table, one character or the
case of one letter of a text, a statement or call left out, a returned value replaced."""

import re
from dataclasses import dataclass, field

from cxx_tokens import CHAR, IDENT, NUMBER, PUNCT, STRING, literal_body, literal_units, tokenize

# Operator name -> the report's mutator name and what it does, for the report and for --list-operators.
OPERATORS = {
    "bound": ("BoundaryOperator", "a comparison's bound moved: < and <=, > and >="),
    "equality": ("EqualityOperator", "== and != swapped"),
    "logic": ("LogicalOperator", "&& and || swapped"),
    "not": ("BooleanNegation", "a ! dropped"),
    "int+1": ("IntegerConstant", "an integer constant one more"),
    "int-1": ("IntegerConstant", "an integer constant one less"),
    "hexdigit": ("HexDigit", "one hexadecimal digit of a constant changed (the next digit, F to 0)"),
    "row": ("TableRow", "one field of one row of a constant table taken from the neighbouring row"),
    "strcase": ("StringLiteral", "the case of one letter of a string literal changed"),
    "strchar": ("StringLiteral", "one character of a string literal changed (or one put in an empty one)"),
    "char+1": ("CharacterConstant", "a character constant one code more"),
    "char-1": ("CharacterConstant", "a character constant one code less"),
    "stmt": ("StatementRemoval", "a statement left out (an assignment, increment, break or continue)"),
    "call": ("CallRemoval", "a call statement left out"),
    "return": ("ReturnValue", "a returned value replaced: true and false, a number by 0 (0 by 1), else by {}"),
}

_DECLARATION_WORDS = set(
    """const constexpr static auto int bool unsigned signed char wchar_t char16_t char32_t void struct class
    union using typedef enum double float long short volatile thread_local goto asm namespace template
    extern inline friend virtual explicit register mutable typename""".split()
)
_CONTROL = {"if", "while", "for", "switch"}
_AFTER_PARENS = {"const", "noexcept", "override", "final"}
_TEMPLATE_INNER = {"::", ",", "*", "&", "...", "[", "]"}
_ASSIGNMENTS = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="}


@dataclass
class Mutant:
    id: str
    file: str  # relative to the repository
    operator: str
    line: int
    column: int
    end_line: int
    end_column: int
    start: int  # offsets of the replaced text in the file
    end: int
    original: str
    replacement: str
    description: str = ""
    extra: dict = field(default_factory=dict)

    def apply(self, text):
        return text[: self.start] + self.replacement + text[self.end :]


def _position(text, offset):
    line = text.count("\n", 0, offset) + 1
    return line, offset - (text.rfind("\n", 0, offset) + 1) + 1


class _Source:
    def __init__(self, path, text):
        self.path = path
        self.text = text
        self.tokens = tokenize(text)
        self.match = self._matching()
        self.skipped = self._skipped()
        self.template = self._template_brackets()
        self.mutants = []
        self.ids = set()

    def _matching(self):
        pairs, stack = {}, []
        opener = {")": "(", "]": "[", "}": "{"}
        for i, t in enumerate(self.tokens):
            if t.kind != PUNCT:
                continue
            if t.text in "([{":
                stack.append(i)
            elif t.text in ")]}":
                if not stack or self.tokens[stack[-1]].text != opener[t.text]:
                    raise ValueError(f"{self.path}:{t.line}: unbalanced {t.text!r}")
                j = stack.pop()
                pairs[i], pairs[j] = j, i
        if stack:
            raise ValueError(f"{self.path}: unbalanced {self.tokens[stack[-1]].text!r}")
        return pairs

    def _skipped(self):
        """Tokens no mutant touches: static_assert's (a compile-time check, never a behaviour), linkage and
        attribute texts, and what follows operator (its name)."""
        skipped = set()
        toks = self.tokens
        for i, t in enumerate(toks):
            if t.kind == IDENT and t.text in ("static_assert", "__attribute__", "__declspec", "alignas", "asm"):
                if i + 1 < len(toks) and toks[i + 1].text == "(":
                    skipped.update(range(i, self.match[i + 1] + 1))
            elif t.kind == IDENT and t.text == "extern" and i + 1 < len(toks) and toks[i + 1].kind == STRING:
                skipped.add(i + 1)
            elif t.kind == IDENT and t.text == "operator" and i + 1 < len(toks):
                skipped.add(i + 1)
                if toks[i + 1].text in ("(", "["):
                    skipped.add(i + 2)
            elif t.text == "[" and i + 1 < len(toks) and toks[i + 1].text == "[":
                skipped.update(range(i, self.match[i] + 1))
        return skipped

    def _template_brackets(self):
        """Indexes of "<" and ">" that open or close template arguments, not comparisons: after template or a
        cast, or after a name when a matching ">" follows with only type-like tokens between."""
        brackets = set()
        toks = self.tokens
        for i, t in enumerate(toks):
            if t.text != "<" or i == 0 or toks[i - 1].kind != IDENT:
                continue
            depth, j = 1, i + 1
            while j < len(toks) and depth:
                u = toks[j]
                if u.text == "<":
                    depth += 1
                elif u.text == ">":
                    depth -= 1
                elif u.text == ">>":
                    depth -= 2
                elif not (u.kind in (IDENT, NUMBER) or u.text in _TEMPLATE_INNER):
                    break
                j += 1
            if depth <= 0:
                brackets.add(i)
                brackets.add(j - 1)
        return brackets

    def add(self, operator, start, end, replacement, description, **extra):
        original = self.text[start:end]
        if replacement == original:
            return
        line, column = _position(self.text, start)
        end_line, end_column = _position(self.text, end)
        base = f"{self.path}:{line}:{operator}:{column}"
        mutant_id, k = base, 2
        while mutant_id in self.ids:
            mutant_id, k = f"{base}.{k}", k + 1
        self.ids.add(mutant_id)
        self.mutants.append(
            Mutant(mutant_id, self.path, operator, line, column, end_line, end_column, start, end, original,
                   replacement, description, extra)
        )

    # -- operators on single tokens --------------------------------------------------------------------------

    def token_operators(self):
        swaps = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}
        for i, t in enumerate(self.tokens):
            if i in self.skipped:
                continue
            if t.kind == PUNCT:
                if t.text in swaps and i not in self.template:
                    self.add("bound", t.start, t.end, swaps[t.text], f"{t.text} -> {swaps[t.text]}")
                elif t.text in ("==", "!="):
                    other = "!=" if t.text == "==" else "=="
                    self.add("equality", t.start, t.end, other, f"{t.text} -> {other}")
                elif t.text in ("&&", "||") and self._in_expression(i):
                    other = "||" if t.text == "&&" else "&&"
                    self.add("logic", t.start, t.end, other, f"{t.text} -> {other}")
                elif t.text == "!":
                    self.add("not", t.start, t.end, "", "! dropped")
            elif t.kind == NUMBER:
                self.number(t)
            elif t.kind == STRING:
                self.string(t)
            elif t.kind == CHAR:
                self.character(t)

    def _in_expression(self, i):
        # "T&& name" declares a reference: a name before and a name or ")" "," after it.
        toks = self.tokens
        if toks[i].text != "&&":
            return True
        before, after = toks[i - 1], toks[i + 1] if i + 1 < len(toks) else None
        return not (before.kind == IDENT and after is not None and after.kind == IDENT and
                    i + 2 < len(toks) and toks[i + 2].text in (",", ")", "=", ";"))

    def number(self, t):
        m = re.fullmatch(r"(0[xX])([0-9A-Fa-f']+)([uUlLzZ]*)|([1-9][0-9']*|0)([uUlLzZ]*)", t.text)
        if not m:
            return  # a floating or octal constant, or a user-defined literal
        if m.group(1):
            digits, suffix = m.group(2), m.group(3)
            value = int(digits.replace("'", ""), 16)
            upper = not any(c in "abcdef" for c in digits)
            width = len(digits.replace("'", ""))

            def spell(v):
                s = format(v, "0%dX" % width if upper else "0%dx" % width)
                return m.group(1) + s + suffix

            self.add("int+1", t.start, t.end, spell(value + 1), f"{t.text} -> {spell(value + 1)}")
            if value > 0:
                self.add("int-1", t.start, t.end, spell(value - 1), f"{t.text} -> {spell(value - 1)}")
            # One digit at a time, the lowest excepted (int+1 changes it): to the next digit, F to 0.
            offset = t.start + 2
            for k, c in enumerate(digits):
                if c == "'" or k == len(digits) - 1:
                    continue
                nxt = format((int(c, 16) + 1) % 16, "X" if upper else "x")
                self.add("hexdigit", offset + k, offset + k + 1, nxt, f"{t.text}: digit {c} -> {nxt}")
        else:
            digits, suffix = m.group(4), m.group(5)
            value = int(digits.replace("'", ""))
            self.add("int+1", t.start, t.end, f"{value + 1}{suffix}", f"{t.text} -> {value + 1}{suffix}")
            if value > 0:
                self.add("int-1", t.start, t.end, f"{value - 1}{suffix}", f"{t.text} -> {value - 1}{suffix}")

    def string(self, t):
        if t.prefix.endswith("R"):
            return  # raw strings: none in the plugin
        offset, body = literal_body(t)
        if not body:
            self.add("strchar", offset, offset, "x", f'"" -> "x"')
            return
        for k, unit in literal_units(body):
            at = offset + k
            if len(unit) == 1 and unit.isascii() and unit.isalpha():
                self.add("strcase", at, at + 1, unit.swapcase(), f"{unit} -> {unit.swapcase()}")
                nxt = chr(ord(unit) + 1) if unit not in "zZ" else chr(ord(unit) - 25)
                self.add("strchar", at, at + 1, nxt, f"{unit} -> {nxt}")
            else:
                other = _changed_unit(unit)
                if other is not None:
                    self.add("strchar", at, at + len(unit), other, f"{unit} -> {other}")

    def character(self, t):
        offset, body = literal_body(t)
        units = literal_units(body)
        if len(units) != 1:
            return
        code = _unit_code(units[0][1])
        if code is None:
            return
        for op, delta in (("char+1", 1), ("char-1", -1)):
            if 0 <= code + delta:
                spelt = _spell_char(code + delta)
                self.add(op, offset, offset + len(body), spelt, f"'{body}' -> '{spelt}'")

    # -- tables ------------------------------------------------------------------------------------------------

    def tables(self):
        """Every braced list after "=" of two or more elements is a table; its leaves are its rows' fields. A
        field is replaced by the same field of the next row (of the previous one, for the last row)."""
        toks = self.tokens
        for i, t in enumerate(toks):
            if t.text == "{" and i > 0 and toks[i - 1].text == "=" and i not in self.skipped:
                rows = self._elements(i)
                if len(rows) < 2:
                    continue
                leaves = [self._leaves(a, b) for a, b in rows]
                for r, fields in enumerate(leaves):
                    other = leaves[r + 1] if r + 1 < len(leaves) else leaves[r - 1]
                    if len(other) != len(fields):
                        continue
                    for f, ((a, b), (c, d)) in enumerate(zip(fields, other)):
                        mine = self.text[toks[a].start : toks[b].end]
                        theirs = self.text[toks[c].start : toks[d].end]
                        if mine != theirs:
                            self.add("row", toks[a].start, toks[b].end, theirs,
                                     f"row {r}, field {f}: {mine} -> {theirs}")

    def _elements(self, open_index):
        """The top-level elements of the braced list that opens at open_index, as (first, last) token indexes."""
        close = self.match[open_index]
        elements, start, j = [], open_index + 1, open_index + 1
        while j < close:
            u = self.tokens[j]
            if u.text in "([{":
                j = self.match[j] + 1
                continue
            if u.text == ",":
                if j > start:
                    elements.append((start, j - 1))
                start = j + 1
            j += 1
        if close > start:
            elements.append((start, close - 1))
        return elements

    def _leaves(self, a, b):
        if self.tokens[a].text == "{" and self.match[a] == b:
            out = []
            for c, d in self._elements(a):
                out.extend(self._leaves(c, d))
            return out
        return [(a, b)]

    # -- statements ----------------------------------------------------------------------------------------

    def statements(self):
        """Function bodies are found as braces after ")" (or after const, noexcept... after ")"); inside them,
        statements are read one by one."""
        toks = self.tokens
        i = 0
        while i < len(toks):
            if toks[i].text == "{" and self._opens_body(i):
                self._block(i)
                i = self.match[i] + 1
                continue
            i += 1

    def _opens_body(self, i):
        k = i - 1
        while k >= 0 and self.tokens[k].text in _AFTER_PARENS:
            k -= 1
        return k >= 0 and self.tokens[k].text == ")"

    def _block(self, open_index):
        j, close = open_index + 1, self.match[open_index]
        while j < close:
            j = self._statement(j, close)

    def _statement(self, j, limit):
        toks = self.tokens
        t = toks[j]
        if t.text == "{":
            self._block(j)
            return self.match[j] + 1
        if t.text == ";":
            return j + 1
        if t.kind == IDENT and t.text in _CONTROL:
            k = j + 1
            if toks[k].text == "constexpr":
                k += 1
            body = self.match[k] + 1
            self._lambdas(k, body - 1)
            end = self._statement(body, limit)
            if t.text == "if" and end < limit and toks[end].text == "else":
                end = self._statement(end + 1, limit)
            return end
        if t.text == "do":
            end = self._statement(j + 1, limit)  # the body; then while (...) ;
            return self.match[end + 1] + 2
        if t.text in ("case", "default"):
            k = j
            while toks[k].text != ":":
                k += 1
            return k + 1
        # A simple statement: to its ";" at this level.
        k = j
        while k < limit and toks[k].text != ";":
            k = self.match[k] + 1 if toks[k].text in "([{" else k + 1
        end = k  # the ";"
        self._lambdas(j, end)
        if j in self.skipped:
            return end + 1
        if t.text == "return":
            self._return(j, end)
        elif t.text in ("break", "continue"):
            self.add("stmt", t.start, toks[end].end, "{}", f"{t.text}; left out")
        elif t.kind == IDENT and t.text in _DECLARATION_WORDS:
            pass
        else:
            kind = self._expression_kind(j, end)
            if kind:
                text = " ".join(self.text[toks[j].start : toks[end].end].split())
                self.add(kind, t.start, toks[end].end, "{}", f"{_short(text)} left out")
        return end + 1

    def _lambdas(self, a, b):
        # A lambda's body inside an expression: "]" ( ... ) {  or  "]" {
        for k in range(a, b):
            if self.tokens[k].text == "{" and k > 0 and self.tokens[k - 1].text in (")", "]"):
                if self.tokens[k - 1].text == "]" or self._opens_body(k):
                    self._block(k)

    def _expression_kind(self, j, end):
        """call for a statement that is one call, stmt for another expression statement, None for a
        declaration (a name followed by a name) or what this reading cannot tell."""
        toks = self.tokens
        t = toks[j]
        if t.text in ("++", "--", "*", "(") or t.text == "this":
            return "stmt"
        if t.kind != IDENT:
            return None
        k = j
        # A qualified name, or a member reached through . and ->.
        while k + 2 <= end and toks[k + 1].text in ("::", ".", "->") and toks[k + 2].kind == IDENT:
            k += 2
        nxt = toks[k + 1]
        if nxt.text == "(":
            return "call" if self.match[k + 1] == end - 1 else "stmt"
        if nxt.text in _ASSIGNMENTS or nxt.text in ("++", "--", "[", ".", "->"):
            return "stmt"
        return None

    def _return(self, j, end):
        toks = self.tokens
        if end == j + 1:
            return  # return;
        start, stop = toks[j + 1].start, toks[end - 1].end
        expr = self.text[start:stop]
        if expr in ("true", "false"):
            replacement = "false" if expr == "true" else "true"
        elif expr in ("nullptr", "{}", "NULL"):
            return
        elif re.fullmatch(r"-?\s*(0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*", expr):
            replacement = "1" if int(re.sub(r"[^0-9A-Fa-fxX]", "", expr.lstrip("-")), 0) == 0 else "0"
        else:
            replacement = "{}"
        self.add("return", start, stop, replacement, f"return {_short(expr)} -> return {replacement}")


def _short(text, width=60):
    text = " ".join(text.split())
    return text if len(text) <= width else text[: width - 3] + "..."


_ESCAPE_SWAPS = {"\\r": "\\n", "\\n": "\\r", "\\t": " ", "\\\\": "/", '\\"': "'", "\\'": '"', "\\0": "\\1",
                 "\\b": "\\t", "\\a": "\\b"}


def _changed_unit(unit):
    """Another character for one that is not an ASCII letter: the next digit, "_" for a blank, "." for other
    punctuation ("," for "."), and for an escape a neighbouring one."""
    if unit.startswith("\\"):
        return _ESCAPE_SWAPS.get(unit)
    if unit.isdigit() and unit.isascii():
        return str((int(unit) + 1) % 10)
    if unit == " ":
        return "_"
    if unit == ".":
        return ","
    if unit.isascii() and unit.isprintable():
        return "."
    return None


def _unit_code(unit):
    if not unit.startswith("\\"):
        return ord(unit)
    simple = {"\\n": 10, "\\r": 13, "\\t": 9, "\\0": 0, "\\\\": 92, "\\'": 39, '\\"': 34, "\\a": 7, "\\b": 8,
              "\\f": 12, "\\v": 11, "\\?": 63}
    if unit in simple:
        return simple[unit]
    if unit.startswith("\\x"):
        return int(unit[2:], 16)
    if unit.startswith(("\\u", "\\U")):
        return int(unit[2:], 16)
    if re.fullmatch(r"\\[0-7]{1,3}", unit):
        return int(unit[1:], 8)
    return None


def _spell_char(code):
    c = chr(code)
    if c == "'" or c == "\\":
        return "\\" + c
    if 0x20 <= code < 0x7F:
        return c
    return "\\x%X" % code


def mutants_of(path, text):
    """Every mutant of one file, in the order of the text."""
    source = _Source(path, text)
    source.token_operators()
    source.tables()
    source.statements()
    # Two operators may make one change (a returned 0 made 1 is also that constant one more; a table's code
    # taken from its neighbour is often the code one more): it is one mutant, named by the operator that says
    # most about it.
    rank = {"return": 0, "row": 1, "stmt": 2, "call": 2}
    unique = {}
    for m in sorted(source.mutants, key=lambda m: (rank.get(m.operator, 3), m.start, m.operator)):
        unique.setdefault((m.start, m.end, m.replacement), m)
    # Ids are unique per file; a clash (two mutants at one column) was numbered when it was added.
    return sorted(unique.values(), key=lambda m: (m.start, m.operator, m.end))
