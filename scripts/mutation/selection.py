"""Which mutants a sweep runs: those of files or folders, those on the lines a change touched since a base commit
(git diff -U0 BASE), a seeded sample spread over every file, and never those judged equivalent."""

import hashlib
import re
import subprocess
from pathlib import Path

SOURCE_SUFFIXES = (".cpp", ".h")


def git(root, *args):
    return subprocess.run(["git", "-C", str(root), *args], check=True, capture_output=True, text=True).stdout


def source_files(root, paths):
    """The C++ sources (tracked or new, not ignored) under src/, or under the given files and folders."""
    listed = git(root, "ls-files", "-z", "--cached", "--others", "--exclude-standard", "--", "src")
    files = sorted({f for f in listed.split("\0") if f.endswith(SOURCE_SUFFIXES) and (root / f).is_file()})
    if not paths:
        return files
    chosen = set()
    for p in paths:
        full = Path(p).resolve()
        try:
            rel = full.relative_to(root).as_posix()
        except ValueError:
            raise SystemExit(f"mutants: {p} is not inside the repository {root}")
        hits = [f for f in files if f == rel or f.startswith(rel.rstrip("/") + "/") or rel == "."]
        if not hits:
            raise SystemExit(f"mutants: no C++ source of src/ at {p}")
        chosen.update(hits)
    return sorted(chosen)


def touched_lines(root, base, files):
    """{file: set of line numbers} that the working tree changed since BASE, as git diff -U0 BASE reports
    them; where lines were only taken away, the lines on either side count. A new, untracked file counts
    whole."""
    touched = {}
    diff = git(root, "diff", "-U0", "--no-color", "--no-ext-diff", base, "--", *files)
    current = None
    for line in diff.splitlines():
        if line.startswith("+++ "):
            name = line[4:]
            current = name[2:] if name.startswith("b/") else None
            continue
        m = re.match(r"@@ -\d+(?:,\d+)? \+(\d+)(?:,(\d+))? @@", line)
        if m and current:
            start, count = int(m.group(1)), int(m.group(2) if m.group(2) is not None else 1)
            lines = range(start, start + count) if count else range(start, start + 2)
            touched.setdefault(current, set()).update(lines)
    untracked = git(root, "ls-files", "-z", "--others", "--exclude-standard", "--", *files)
    for f in filter(None, untracked.split("\0")):
        touched[f] = None  # all of it
    return touched


def on_touched_lines(mutants, touched):
    chosen = []
    for m in mutants:
        lines = touched.get(m.file, set()) if m.file in touched else set()
        if m.file in touched and touched[m.file] is None:
            chosen.append(m)
        elif any(n in lines for n in range(m.line, m.end_line + 1)):
            chosen.append(m)
    return chosen


def _draw(seed, *names):
    """A mutant's (or an operator's) place in the seeded order: a hash of the seed and its name alone, so that
    mutants added or taken away elsewhere leave every other one's place as it was."""
    return hashlib.sha256("\0".join((str(seed),) + names).encode()).hexdigest()


def sample(mutants, size, seed, floor=10):
    """A seeded sample spread over every file: each file gives all its mutants where it has fewer than
    `floor`, otherwise `floor` of them; what is left of `size` is shared among the files in proportion to the
    mutants they have left (largest remainders). Within a file the picks go round the operators in turn, each
    operator's mutants in a seeded order, so that a file with many texts still gives its comparisons. Each
    mutant's place in that order depends only on the seed and its id."""
    by_file = {}
    for m in mutants:
        by_file.setdefault(m.file, []).append(m)
    quota = {f: min(len(ms), floor) for f, ms in by_file.items()}
    left = size - sum(quota.values())
    if left > 0:
        spare = {f: len(ms) - quota[f] for f, ms in by_file.items()}
        total = sum(spare.values())
        if total:
            shares = {f: left * s / total for f, s in spare.items()}
            extra = {f: min(spare[f], int(shares[f])) for f in spare}
            rest = left - sum(extra.values())
            for f in sorted(spare, key=lambda f: (-(shares[f] - int(shares[f])), f)):
                if rest <= 0:
                    break
                if extra[f] < spare[f]:
                    extra[f] += 1
                    rest -= 1
            for f in quota:
                quota[f] += extra[f]
    chosen = []
    for f, ms in sorted(by_file.items()):
        buckets = {}
        for m in ms:
            buckets.setdefault(m.operator, []).append(m)
        order = sorted(buckets, key=lambda op: _draw(seed, f, op))
        for op in order:
            buckets[op].sort(key=lambda m: _draw(seed, m.id), reverse=True)
        picked = []
        while len(picked) < quota[f]:
            for op in order:
                if buckets[op] and len(picked) < quota[f]:
                    picked.append(buckets[op].pop())
        chosen.extend(sorted(picked, key=lambda m: (m.start, m.id)))
    return chosen


def read_ids(path):
    """The ids that begin the lines of a file (survivors.txt, or a list of one's own); # starts a comment."""
    ids = set()
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            ids.add(line.split(None, 1)[0])
    return ids


def read_equivalents(path):
    """{mutant id: reason} from the list of mutants judged equivalent: one "ID reason" a line, # comments."""
    equivalents = {}
    if not path.exists():
        return equivalents
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split(None, 1)
        if len(parts) < 2:
            raise SystemExit(f"mutants: {path}:{number}: an equivalent mutant needs its reason after its id")
        if parts[0] in equivalents:
            raise SystemExit(f"mutants: {path}:{number}: {parts[0]} is listed twice")
        equivalents[parts[0]] = parts[1]
    return equivalents
