"""The mutation sweep (scripts/mutants is its entry point; --help says how to choose what it runs)."""

import argparse
import hashlib
import json
import math
import os
import platform
import signal
import sys
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import report  # noqa: E402
import selection  # noqa: E402
from operators import OPERATORS, mutants_of  # noqa: E402
from workers import (SOURCE_CHECKS, Coordinator, Worker, default_jobs, default_workers, order_programs,  # noqa: E402
                     tree_files)

ROOT = HERE.parent.parent


def parse_args(argv):
    ap = argparse.ArgumentParser(
        prog="scripts/mutants",
        description="Makes mutants of src/ and runs the test suite (the test preset, under Wine) against each, "
        "several at once, each worker in a copy of its own; writes a state file it resumes from, a "
        "mutation-testing-report-schema JSON, its HTML page, a table per file and the survivors.",
    )
    ap.add_argument("paths", nargs="*", help="files or folders of src/ whose mutants to run (default: all of src/)")
    ap.add_argument("--since", metavar="BASE", help="only mutants on lines changed since BASE (git diff -U0 BASE)")
    ap.add_argument("--ids", type=Path, metavar="FILE", help="only the mutants whose ids begin the lines of FILE "
                    "(a survivors.txt, for one)")
    ap.add_argument("--sample", type=int, metavar="N", help="a seeded sample of N spread over every file "
                    "(all of a file's mutants where it has fewer than ten)")
    ap.add_argument("--seed", default="1", help="the sample's seed (default 1)")
    ap.add_argument("--workers", type=int, default=default_workers(), help="mutants tested at once "
                    "(default: a third of the processors, %(default)s here)")
    ap.add_argument("--jobs", type=int, help="build jobs per worker (default: processors / workers, at least 2)")
    ap.add_argument("--all-programs", action="store_true", help="run every program against each mutant "
                    "instead of stopping at the first that fails")
    ap.add_argument("--out", type=Path, default=ROOT / "build" / "mutants", help="where the state file, "
                    "reports and logs go (default build/mutants)")
    ap.add_argument("--work", type=Path, help="where the workers' copies go (default: build/mutants/work of "
                    "this clone)")
    ap.add_argument("--equivalents", type=Path, default=ROOT / "tests" / "equivalent-mutants.txt",
                    help="the list of mutants judged equivalent (default tests/equivalent-mutants.txt)")
    ap.add_argument("--timeout-factor", type=float, default=4.0, help="a program's time limit: this many times "
                    "its time on the unmutated build, plus --timeout-margin seconds (default 4)")
    ap.add_argument("--timeout-margin", type=float, default=30.0, help="seconds added to each limit (default 30)")
    ap.add_argument("--fresh", action="store_true", help="forget the state file's results and start again")
    ap.add_argument("--list", action="store_true", help="list the chosen mutants and stop")
    ap.add_argument("--report-only", action="store_true", help="write the reports from the state file and stop")
    ap.add_argument("--report-every", type=float, default=60.0, help="seconds between report updates")
    ap.add_argument("--self-test", action="store_true", help="check the tokenizer, the operators and the sample, "
                    "and stop")
    ap.add_argument("--max-mutants", type=int, help="stop after this many mutants have been tested in this run")
    args = ap.parse_args(argv)
    if args.workers < 1:
        ap.error("--workers takes a number of at least 1")
    args.jobs = args.jobs or default_jobs(args.workers)
    args.work = args.work or (ROOT / "build" / "mutants" / "work")
    return args


def read_text(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def tree_fingerprint(files, equivalents):
    """The sources and tests a result holds for: a result is reused only for the same tree. Texts for readers
    (Markdown, docs/), the list of equivalents and the sweep's own code change no outcome (a mutant is
    checked by its text, below)."""
    h = hashlib.sha256()
    skip = (ROOT / equivalents).resolve()
    for rel in sorted(files):
        if (rel.endswith(".md") or rel.startswith(("docs/", "scripts/mutation/")) or rel == "scripts/mutants"
                or (ROOT / rel).resolve() == skip):
            continue
        h.update(rel.encode() + b"\0" + (ROOT / rel).read_bytes() + b"\0")
    return h.hexdigest()[:20]


def load_state(path, fingerprint, mutants):
    """The results of the state file that hold for this tree and for these very mutants (the same change at
    the same place): {id: record}, and how many were left."""
    results, stale = {}, 0
    if not path.exists():
        return results, stale
    for line in path.read_text(encoding="utf-8").splitlines():
        try:
            r = json.loads(line)
        except json.JSONDecodeError:
            continue  # a line cut short when a run was stopped
        m = mutants.get(r.get("id"))
        if (r.get("tree") == fingerprint and m is not None and r.get("original") == m.original and
                r.get("replacement") == m.replacement):
            results[r["id"]] = r
        else:
            stale += 1
    return results, stale


def interleave(mutants):
    """Round the files in turn, so that early results cover every file."""
    by_file = {}
    for m in mutants:
        by_file.setdefault(m.file, []).append(m)
    lists = [by_file[f] for f in sorted(by_file)]
    out = []
    while any(lists):
        for lst in lists:
            if lst:
                out.append(lst.pop(0))
    return out


def main(argv):
    args = parse_args(argv)
    if args.self_test:
        import selftest

        return selftest.main()
    out = args.out.resolve()
    (out / "logs").mkdir(parents=True, exist_ok=True)
    files = selection.source_files(ROOT, args.paths)
    texts = {f: read_text(ROOT / f) for f in files}
    all_mutants, made_per_file = [], {}
    for f in files:
        ms = mutants_of(f, texts[f])
        made_per_file[f] = len(ms)
        all_mutants.extend(ms)
    chosen = all_mutants
    if args.since:
        chosen = selection.on_touched_lines(chosen, selection.touched_lines(ROOT, args.since, files))
    if args.ids:
        wanted = selection.read_ids(args.ids)
        missing = sorted(wanted - {m.id for m in chosen})
        for i in missing:
            print(f"mutants: {args.ids} names {i}, which no chosen mutant of this tree has", file=sys.stderr)
        chosen = [m for m in chosen if m.id in wanted]
    if args.sample is not None:
        chosen = selection.sample(chosen, args.sample, args.seed)
    equivalents = selection.read_equivalents(args.equivalents)
    known = {m.id for m in all_mutants}
    unknown = [i for i in equivalents if i not in known and any(i.startswith(f + ":") for f in files)]
    for i in unknown:
        print(f"mutants: {args.equivalents.name} lists {i}, which no mutant of this tree has (its line moved?)",
              file=sys.stderr)
    if args.list:
        for m in chosen:
            mark = "  (equivalent)" if m.id in equivalents else ""
            print(f"{m.id}\t{m.description}{mark}")
        print(f"{len(chosen)} mutants of {len(all_mutants)} in {len(files)} files", file=sys.stderr)
        return 0

    fingerprint = tree_fingerprint(tree_files(ROOT), args.equivalents)
    state_path = out / "state.jsonl"
    if args.fresh and state_path.exists():
        state_path.rename(out / f"state.{int(time.time())}.jsonl")
    results, stale = load_state(state_path, fingerprint, {m.id: m for m in all_mutants})
    if stale:
        print(f"mutants: {stale} results in {state_path} are for another tree or other mutants and are not "
              f"reused")

    node_modules = report.install_npm()
    lock = threading.Lock()
    programs_meta = []
    started = time.time()
    meta = {"tree": fingerprint, "selection": {"paths": args.paths, "since": args.since, "ids": str(args.ids or ""),
                                               "sample": args.sample, "seed": args.seed},
            "workers": args.workers, "jobsPerWorker": args.jobs, "bail": not args.all_programs,
            "started": report.stamp()}

    def write_all(final=False):
        with lock:
            snapshot = dict(results)
            progs = list(programs_meta)
            meta["written"] = report.stamp()
        rep = report.build_report(ROOT, texts, chosen, snapshot, equivalents, progs, meta)
        report.write_reports(out, rep, node_modules)
        rows = report.summary_rows(chosen, snapshot, equivalents, made_per_file)
        done = sum(1 for m in chosen if m.id in snapshot)
        header = (f"Mutation sweep of {ROOT.name} (tree {fingerprint}), {report.stamp()}: {done} of {len(chosen)} "
                  f"mutants tested{'' if final else ', still running'}; {args.workers} workers")
        if args.sample is not None:
            header += f"; sample --sample {args.sample} --seed {args.seed}"
        report.write_summary(out / "summary.txt", rows, header, [snapshot[m.id] for m in chosen
                                                                  if m.id in snapshot])
        report.write_survivors(out / "survivors.txt", chosen, snapshot, texts, equivalents)

    if args.report_only:
        write_all(final=True)
        print((out / "summary.txt").read_text())
        return 0

    queue = interleave([m for m in chosen if m.id not in equivalents and m.id not in results])
    if args.max_mutants is not None:
        queue = queue[: args.max_mutants]
    print(f"mutants: {len(chosen)} chosen of {len(all_mutants)} in {len(files)} files; "
          f"{sum(1 for m in chosen if m.id in results)} already tested, "
          f"{sum(1 for m in chosen if m.id in equivalents)} equivalent, {len(queue)} to test with "
          f"{args.workers} workers ({args.jobs} build jobs each); results in {out}", flush=True)
    if not queue:
        write_all(final=True)
        print((out / "summary.txt").read_text())
        return 0

    file_kills, global_kills = {}, {}
    for i, r in results.items():
        for p in r.get("killedBy", []):
            f = i.rsplit(":", 3)[0]
            file_kills.setdefault(f, {}).setdefault(p, 0)
            file_kills[f][p] += 1
            global_kills[p] = global_kills.get(p, 0) + 1

    by_id = {m.id: m for m in chosen}
    state_file = open(state_path, "a", encoding="utf-8")
    coordinator = Coordinator(queue, None)
    workers = [Worker(k, ROOT, args.work.resolve(), args.jobs, out / "logs", int(started)) for k in
               range(min(args.workers, len(queue)))]
    failures = []
    barrier = threading.Barrier(len(workers))
    shared = {"programs": None, "limits": None}
    counts = {"tested": 0}

    def record(r):
        m = by_id[r["id"]]
        r.update(tree=fingerprint, file=m.file, operator=m.operator, original=m.original,
                 replacement=m.replacement, at=report.stamp())
        with lock:
            results[r["id"]] = r
            state_file.write(json.dumps(r) + "\n")
            state_file.flush()
            for p in r.get("killedBy", []):
                file_kills.setdefault(m.file, {}).setdefault(p, 0)
                file_kills[m.file][p] += 1
                global_kills[p] = global_kills.get(p, 0) + 1
            counts["tested"] += 1
            n = counts["tested"]
        killer = f" by {', '.join(r['killedBy'])}" if r.get("killedBy") else ""
        print(f"[{n}/{len(queue)}] {r['id']}: {r['status']}{killer} (build {r['build_s']:.0f} s, tests "
              f"{r['test_s']:.0f} s, {r['testsCompleted']} programs)", flush=True)

    baseline_path = out / "baseline.json"

    def run_worker(w):
        try:
            w.prepare()
            with lock:
                if shared["programs"] is None:
                    runnable = [p for p in w.programs if not p.disabled and p.name not in SOURCE_CHECKS]
                    shared["programs"] = runnable
            barrier.wait()
            programs = [p for p in w.programs if p.name in {q.name for q in shared["programs"]}]
            cached = None
            if baseline_path.exists():
                b = json.loads(baseline_path.read_text())
                if b.get("tree") == fingerprint:
                    cached = b
            if cached is None:
                limit = 300
                res = w.baseline(programs, limit)
                with lock:
                    shared.setdefault("baselines", []).append(res)
            barrier.wait()
            with lock:
                if shared["limits"] is None:
                    if cached is None:
                        merged = {}
                        for res in shared["baselines"]:
                            for name, (status, took) in res.items():
                                s, t = merged.get(name, ("passed", 0.0))
                                bad = status in ("failed", "timeout")
                                merged[name] = ("failed" if bad or s == "failed" else status, max(t, took))
                        cached = {"tree": fingerprint, "programs": merged, "at": report.stamp()}
                        baseline_path.write_text(json.dumps(cached, indent=1))
                    merged = cached["programs"]
                    broken = sorted(n for n, (s, _) in merged.items() if s == "failed")
                    if broken:
                        print(f"mutants: left out as killers, failing on the unmutated build: {', '.join(broken)}",
                              flush=True)
                    # A program skipped here (its cases cannot show their behaviour under Wine) kills nothing.
                    skipped = sorted(n for n, (s, _) in merged.items() if s == "skipped")
                    meta["leftOut"] = {"readsSources": sorted(SOURCE_CHECKS), "failsUnmutated": broken,
                                       "skippedHere": skipped}
                    shared["limits"] = {n: math.ceil(args.timeout_factor * t + args.timeout_margin)
                                        for n, (s, t) in merged.items()}
                    shared["baseline"] = merged
                    shared["usable"] = {n for n, (s, _) in merged.items() if s == "passed"}
                    meta["baselineSeconds"] = {n: round(t, 2) for n, (s, t) in merged.items()}
                    meta["timeLimits"] = shared["limits"]
                    for p in shared["programs"]:
                        rel = Path(p.workdir)
                        for base in (w.copy / "build" / "test", w.copy):
                            try:
                                rel = Path(p.workdir).relative_to(base)
                                break
                            except ValueError:
                                continue
                        programs_meta.append({"name": p.name, "folder": rel.as_posix()})
            programs = [p for p in programs if p.name in shared["usable"]]
            for p in programs:
                p.baseline = shared["baseline"][p.name][1]
            while True:
                m = coordinator.next()
                if m is None:
                    break
                with lock:
                    order = order_programs(programs, m.file, {k: dict(v) for k, v in file_kills.items()},
                                           dict(global_kills))
                log_path = out / "logs" / (m.id.replace("/", "_").replace(":", "_") + ".log")
                r = w.test(m, texts[m.file], order, shared["limits"], args.all_programs, log_path)
                record(r)
        except Exception as e:  # a worker that cannot go on says why; the others go on
            failures.append(f"worker {w.index}: {e}")
            print(f"mutants: worker {w.index} stopped: {e}", file=sys.stderr, flush=True)
            barrier.abort()
        finally:
            w.close()

    def stop(signum, frame):
        if coordinator.stopping:
            return
        print("mutants: stopping once each worker's mutant is done (the state file keeps what is done)",
              file=sys.stderr, flush=True)
        coordinator.stop()

    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)
    threads = [threading.Thread(target=run_worker, args=(w,), daemon=True) for w in workers]
    for t in threads:
        t.start()
    last = time.time()
    while any(t.is_alive() for t in threads):
        for t in threads:
            t.join(timeout=1)
        if time.time() - last >= args.report_every:
            last = time.time()
            try:
                write_all()
            except Exception as e:
                print(f"mutants: the report could not be written: {e}", file=sys.stderr, flush=True)
    state_file.close()
    write_all(final=True)
    print((out / "summary.txt").read_text(), flush=True)
    print(f"mutants: the report is {out / 'mutation-report.html'}, the survivors {out / 'survivors.txt'}")
    for f in failures:
        print(f"mutants: {f}", file=sys.stderr)
    if failures:
        return 1
    # Stopped before the end: the same command resumes.
    return 130 if coordinator.stopping and coordinator.queue else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
