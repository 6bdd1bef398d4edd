"""What a sweep writes: the mutation-testing-report-schema JSON (checked against that schema) and the page
mutation-testing-elements makes of it, a table per file, and the survivors as a plain list."""

import hashlib
import json
import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

from operators import OPERATORS

HERE = Path(__file__).resolve().parent
# The report's npm packages: the whole tree pinned with its integrities (package-lock.json), installed with npm
# ci into a folder named after what it was installed from, under the user's cache.
NPM_FILES = ("package.json", "package-lock.json", "report.js")

# The report's status for each outcome; equivalents are Ignored, with their reason.
COUNTED = ("Killed", "Timeout", "Survived", "CompileError", "Ignored", "Pending")


def npm_dir():
    digest = hashlib.sha256(b"".join((HERE / f).read_bytes() for f in NPM_FILES)).hexdigest()[:16]
    cache = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache")
    return cache / "vantle" / f"mutation-report-{digest}"


def install_npm():
    target = npm_dir()
    if (target / "installed").exists():
        return target
    target.parent.mkdir(parents=True, exist_ok=True)
    staging = Path(tempfile.mkdtemp(prefix=target.name + ".", dir=target.parent))
    try:
        for f in NPM_FILES:
            shutil.copy(HERE / f, staging / f)
        done = subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--ignore-scripts", "--loglevel=error"],
                              cwd=staging, capture_output=True, text=True, timeout=300)
        if done.returncode:
            raise SystemExit(f"mutants: installing the report's npm packages failed:\n{done.stdout}{done.stderr}")
        (staging / "installed").touch()
        # Another run may have put the same files there meanwhile; either is right.
        try:
            staging.rename(target)
        except OSError:
            pass
    finally:
        if staging.exists():
            shutil.rmtree(staging, ignore_errors=True)
    if not (target / "installed").exists():
        raise SystemExit(f"mutants: the report's npm packages could not be put in {target}")
    return target


def line_of(text, n):
    lines = text.split("\n")
    return lines[n - 1].rstrip("\r") if 0 < n <= len(lines) else ""


def build_report(root, files_text, selected, results, equivalents, programs, meta):
    """The report as the schema has it: every selected mutant, with its outcome or Pending."""
    files = {}
    for path in sorted({m.file for m in selected}):
        files[path] = {"language": "cpp", "source": files_text[path], "mutants": []}
    for m in selected:
        r = results.get(m.id)
        entry = {
            "id": m.id,
            "mutatorName": OPERATORS[m.operator][0],
            "replacement": m.replacement,
            "description": m.description,
            "location": {"start": {"line": m.line, "column": m.column},
                         "end": {"line": m.end_line, "column": m.end_column}},
        }
        if m.id in equivalents:
            entry["status"] = "Ignored"
            entry["statusReason"] = "equivalent: " + equivalents[m.id]
        elif r is None:
            entry["status"] = "Pending"
        else:
            entry["status"] = r["status"]
            entry["killedBy"] = r.get("killedBy", [])
            entry["testsCompleted"] = r.get("testsCompleted", 0)
            entry["duration"] = round(1000 * r.get("test_s", 0.0))
            if r.get("timedOutIn"):
                entry["statusReason"] = "did not end: " + ", ".join(r["timedOutIn"])
            elif r["status"] == "Killed":
                entry["statusReason"] = "failed: " + ", ".join(r["killedBy"])
            elif r["status"] == "CompileError":
                entry["statusReason"] = "the test preset did not build"
        files[path_of(m)]["mutants"].append(entry)
    tests = {}
    for p in programs:
        folder = p.get("folder") or "tests"
        tests.setdefault(folder, {"tests": []})["tests"].append({"id": p["name"], "name": p["name"]})
    return {
        "schemaVersion": "2",
        "thresholds": {"high": 90, "low": 70},
        "projectRoot": str(root),
        "files": files,
        "testFiles": tests,
        "framework": {"name": "Vantle mutation sweep (scripts/mutants)"},
        "config": meta,
    }


def path_of(m):
    return m.file


def summary_rows(selected, results, equivalents, made_per_file):
    rows = {}
    for m in selected:
        row = rows.setdefault(m.file, dict.fromkeys(("made",) + COUNTED, 0))
        row["made"] += 1
        if m.id in equivalents:
            row["Ignored"] += 1
        elif m.id in results:
            row[results[m.id]["status"]] += 1
        else:
            row["Pending"] += 1
    for f, row in rows.items():
        row["all"] = made_per_file.get(f, 0)
    return rows


def write_summary(path, rows, header, records=()):
    cols = [("selected", "made"), ("killed", "Killed"), ("equivalent", "Ignored"), ("survived", "Survived"),
            ("did not build", "CompileError"), ("timed out", "Timeout"), ("pending", "Pending"),
            ("mutants in file", "all")]
    width = max([len("file")] + [len(f) for f in rows]) + 2
    out = [header, "", "file".ljust(width) + "".join(c.rjust(max(len(c), 6) + 2) for c, _ in cols)]
    total = dict.fromkeys([k for _, k in cols], 0)
    for f in sorted(rows):
        out.append(f.ljust(width) + "".join(str(rows[f][k]).rjust(max(len(c), 6) + 2) for c, k in cols))
        for _, k in cols:
            total[k] += rows[f][k]
    out.append("all".ljust(width) + "".join(str(total[k]).rjust(max(len(c), 6) + 2) for c, k in cols))
    detected = total["Killed"] + total["Timeout"]
    scored = detected + total["Survived"]
    if scored:
        out += ["", f"score: {detected} of {scored} killed or timed out ({100 * detected / scored:.1f} %), "
                    f"equivalents, mutants that did not build and pending ones left out"]
    by_status = {}
    for r in records:
        by_status.setdefault(r["status"], []).append(r)
    if records:
        out += ["", "time per mutant (mean seconds: build, then the programs):"]
        for status in ("Killed", "Survived", "Timeout", "CompileError"):
            rs = by_status.get(status, [])
            if rs:
                build = sum(r.get("build_s", 0) for r in rs) / len(rs)
                tests = sum(r.get("test_s", 0) for r in rs) / len(rs)
                out.append(f"  {status}: {len(rs)} mutants, {build:.1f} s + {tests:.1f} s")
        total = sum(r.get("build_s", 0) + r.get("test_s", 0) for r in records)
        out.append(f"  all: {len(records)} mutants, {total / len(records):.1f} s each, in one worker")
    path.write_text("\n".join(out) + "\n", encoding="utf-8")


def write_survivors(path, selected, results, files_text, equivalents):
    out = ["# Survivors: id, file:line, the line before -> after (tab-separated); equivalents left out"]
    for m in selected:
        r = results.get(m.id)
        if not r or r["status"] != "Survived" or m.id in equivalents:
            continue
        text = files_text[m.file]
        before = line_of(text, m.line).strip()
        after = line_of(m.apply(text), m.line).strip()
        if m.end_line != m.line:
            before += " ..."
            after += " ..."
        out.append(f"{m.id}\t{m.file}:{m.line}\t{before}  ->  {after}")
    path.write_text("\n".join(out) + "\n", encoding="utf-8")


def write_reports(out_dir, report, node_modules_dir):
    """The JSON, checked against the schema, and the HTML page; each written beside and then moved in, so that
    a reader never sees half a file."""
    json_path = out_dir / "mutation-report.json"
    html_path = out_dir / "mutation-report.html"
    tmp_json = out_dir / ".mutation-report.json.tmp"
    tmp_json.write_text(json.dumps(report, indent=1, ensure_ascii=False), encoding="utf-8")
    tmp_html = out_dir / ".mutation-report.html.tmp"
    done = subprocess.run(["node", str(node_modules_dir / "report.js"), str(tmp_json), str(tmp_html)],
                          capture_output=True, text=True, timeout=300)
    if done.returncode:
        raise RuntimeError(f"the report did not pass the schema or could not be made:\n{done.stdout}{done.stderr}")
    tmp_json.replace(json_path)
    tmp_html.replace(html_path)


def stamp():
    return time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime())
