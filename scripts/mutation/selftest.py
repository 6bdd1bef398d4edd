"""The sweep's own check (scripts/mutants --self-test): the tokenizer on what hides code (comments, literals,
raw strings, directives), each operator on a fixture, and the sample's promises. Exits 1 naming each fault."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from cxx_tokens import tokenize  # noqa: E402
from operators import mutants_of  # noqa: E402
from selection import sample  # noqa: E402

FIXTURE = r'''#include <cstdint>
#define LIMIT (a < b)
// if (a < b) return 1;
/* x == y && z */
const int Table[3] = {1, 0x2F, 3};
struct Row { const wchar_t* name; int code; };
const Row Rows[] = {{L"Aa", 1}, {L"b", 2}};
static_assert(sizeof(int) == 4, "int");
template <typename T> int Size(T) { return static_cast<int>(sizeof(T)); }
int Check(int a, int b) {
    auto raw = R"x(a < b " ) == )x";
    if (!a && b <= 0x10) return -1;
    while (a != b) { Call(a, '\''); ++a; if (a > 9) break; }
    a = b;
    return a == 0;
}
'''


def main():
    faults = []

    def expect(what, ok):
        if not ok:
            faults.append(what)

    tokens = tokenize(FIXTURE)
    texts = [t.text for t in tokens]
    expect("a directive is skipped whole", "LIMIT" not in texts and "include" not in texts)
    expect("comments are skipped", "x" not in texts[:10] and texts.count("y") == 0)
    expect("a raw string is one token", 'R"x(a < b " ) == )x"' in texts)
    expect("a character literal with an escaped quote is one token", "'\\''" in texts)

    ms = mutants_of("f.cpp", FIXTURE)
    by_op = {}
    for m in ms:
        by_op.setdefault(m.operator, []).append(m)
    got = {(m.operator, m.original, m.replacement) for m in ms}
    wanted = [
        ("bound", "<=", "<"), ("bound", ">", ">="), ("equality", "!=", "=="), ("equality", "==", "!="),
        ("logic", "&&", "||"), ("not", "!", ""), ("int+1", "9", "10"), ("int-1", "9", "8"),
        ("int+1", "0x10", "0x11"), ("int-1", "0x10", "0x0F"), ("hexdigit", "1", "2"), ("row", "1", "0x2F"), ("row", "1", "2"),
        ('row', 'L"Aa"', 'L"b"'), ("strcase", "A", "a"), ("strchar", "a", "b"), ("char+1", "\\'", "("),
        ("stmt", "++a;", "{}"), ("stmt", "break;", "{}"), ("stmt", "a = b;", "{}"),
        ("call", "Call(a, '\\'');", "{}"), ("return", "-1", "0"), ("return", "a == 0", "{}"),
    ]
    for w in wanted:
        expect(f"the mutant {w}", w in got)
    lines = FIXTURE.split("\n")
    for m in ms:
        text = lines[m.line - 1]
        expect(f"{m.id} is not in a directive, comment or static_assert",
               not text.startswith(("#", "//", "/*", "static_assert")))
        expect(f"{m.id} is not in a raw string", "R\"x(" not in text or m.operator != "bound")
        expect(f"{m.id} names its own column", FIXTURE[m.start:m.end] == m.original)
    expect("no comparison is taken from template brackets",
           not any(m.operator == "bound" and m.line == 9 for m in ms))
    expect("ids are unique", len({m.id for m in ms}) == len(ms))
    expect("one change is one mutant", len({(m.start, m.end, m.replacement) for m in ms}) == len(ms))
    zero = mutants_of("z.cpp", "int f() { return 0; }")
    expect("a returned 0 made 1 is named by the return operator",
           [m.operator for m in zero if m.replacement == "1"] == ["return"])

    # The sample: every file's mutants where it has fewer than ten, a larger sample holds a smaller one.
    many = [m for m in mutants_of("big.cpp", FIXTURE * 1)] + mutants_of("small.cpp", "int f() { return 1; }")
    small = sample(many, 12, "7")
    large = sample(many, 30, "7")
    expect("a small file gives all its mutants", sum(1 for m in small if m.file == "small.cpp") ==
           sum(1 for m in many if m.file == "small.cpp"))
    expect("a larger sample holds the smaller", {m.id for m in small} <= {m.id for m in large})
    expect("the sample has the size asked for", len(large) == 30)
    expect("the same seed gives the same sample", [m.id for m in sample(many, 12, "7")] == [m.id for m in small])
    one = mutants_of("one.cpp", FIXTURE)
    picked = sample(one, 8, "7")
    others = [m for m in one if m.id not in {p.id for p in picked}]
    fewer = [m for m in one if m is not others[0]]
    expect("a mutant taken away elsewhere leaves the picks as they were",
           [m.id for m in sample(fewer, 8, "7")] == [m.id for m in picked])

    for f in faults:
        print(f"mutants --self-test: {f}: no", file=sys.stderr)
    if not faults:
        print(f"mutants --self-test: the tokenizer, {len(wanted)} kinds of mutant and the sample as they should be")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
