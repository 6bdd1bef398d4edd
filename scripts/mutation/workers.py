"""The workers: each holds a copy of the sources with its own build folder of the test preset, and a display and
Wine prefix of its own (scripts/wine-env, through wine-session). A mutant is tested by writing it into the copy,
building incrementally (through the compiler cache), and running the suite's programs through ctest one at a
time, those most likely to fail first, until one fails (unless every program is to run). The file goes back as
it was before the next mutant is written."""

import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

HERE = Path(__file__).resolve().parent

# Programs that read the sources, scripts or this folder rather than run the plugin's code: no mutant of src/
# changes what they judge but by failing to build, which the build already tells.
SOURCE_CHECKS = {"layers_check", "readme_check", "wine_env_check"}


class Program:
    def __init__(self, entry):
        self.name = entry["name"]
        props = {p["name"]: p["value"] for p in entry.get("properties", [])}
        self.disabled = bool(props.get("DISABLED"))
        self.workdir = props.get("WORKING_DIRECTORY", "")
        self.baseline = None  # seconds, the longest any worker took unmutated


def tree_files(root):
    from selection import git

    listed = git(root, "ls-files", "-z", "--cached", "--others", "--exclude-standard")
    return [f for f in listed.split("\0") if f and (root / f).is_file()]


def sync_copy(root, copy):
    """Makes the copy's files those of the repository's working tree; only files whose bytes differ are
    written, so that the copy's build rebuilds only what changed."""
    for rel in tree_files(root):
        src, dst = root / rel, copy / rel
        data = src.read_bytes()
        if dst.is_file() and not dst.is_symlink() and dst.read_bytes() == data:
            continue
        dst.parent.mkdir(parents=True, exist_ok=True)
        if dst.exists() or dst.is_symlink():
            dst.unlink()
        if src.is_symlink():
            os.symlink(os.readlink(src), dst)
        else:
            dst.write_bytes(data)
            shutil.copymode(src, dst)


class WineSession:
    """A display and a prefix of the worker's own, for as long as the session is open."""

    def __init__(self, copy, log):
        self.proc = subprocess.Popen(
            ["bash", str(copy / "scripts/mutation/wine-session")], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=log, text=True, start_new_session=True, cwd=copy)
        self.env = {}
        for line in self.proc.stdout:
            line = line.rstrip("\n")
            if line == "ready":
                break
            name, _, value = line.partition("=")
            self.env[name] = value
        else:
            self.proc.wait()
            raise RuntimeError("the Wine session did not start (see the worker's log)")

    def close(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            # Its own process group, started above: ended by its id.
            os.killpg(self.proc.pid, 15)
            self.proc.wait()


class Worker:
    def __init__(self, index, root, work, jobs, log_dir, epoch):
        self.index = index
        self.root = root
        self.copy = work / f"w{index}"
        self.jobs = jobs
        self.log_dir = log_dir
        self.session = None
        self.epoch = epoch
        self.applied = None  # (relative path, original text) of the file now mutated in the copy
        self.log = open(log_dir / f"worker{index}.log", "a", encoding="utf-8")
        self.mutants_since_session = 0

    def say(self, text):
        self.log.write(f"{time.strftime('%H:%M:%S')} {text}\n")
        self.log.flush()

    # -- set-up ------------------------------------------------------------------------------------------------

    def prepare(self):
        self.copy.mkdir(parents=True, exist_ok=True)
        sync_copy(self.root, self.copy)
        # No stale mutant in the copy: every source was just made the repository's.
        rc, out = self.run(["cmake", "--preset", "test"], 600)
        if rc:
            raise RuntimeError(f"worker {self.index}: cmake --preset test failed:\n{out[-3000:]}")
        rc, out = self.build()
        if rc:
            raise RuntimeError(f"worker {self.index}: the unmutated build failed:\n{out[-3000:]}")
        rc, out = self.run(["ctest", "--preset", "test", "--show-only=json-v1"], 120)
        if rc:
            raise RuntimeError(f"worker {self.index}: ctest --show-only failed:\n{out[-3000:]}")
        self.programs = [Program(e) for e in json.loads(out)["tests"]]
        self.open_session()

    def open_session(self):
        if self.session:
            self.session.close()
        self.session = WineSession(self.copy, self.log)
        self.mutants_since_session = 0
        self.say(f"Wine session: {self.session.env}")

    def close(self):
        self.restore()
        if self.session:
            self.session.close()
            self.session = None

    # -- commands ------------------------------------------------------------------------------------------------

    def run(self, argv, limit, env=None):
        """Runs a command in the copy, at most `limit` seconds; (status, output). Its own process group, so that
        a stuck command and its children are ended by its id."""
        full_env = dict(os.environ, SOURCE_DATE_EPOCH=str(self.epoch))
        full_env.pop("DISPLAY", None)
        full_env.update(env or {})
        with tempfile.TemporaryFile("w+", encoding="utf-8", errors="replace") as out:
            proc = subprocess.Popen(argv, cwd=self.copy, stdout=out, stderr=subprocess.STDOUT, env=full_env,
                                    start_new_session=True)
            try:
                rc = proc.wait(timeout=limit)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, 9)
                proc.wait()
                rc = 124
            out.seek(0)
            return rc, out.read()

    def build(self):
        return self.run(["nice", "-n", "10", "cmake", "--build", "--preset", "test", "-j", str(self.jobs)], 1200)

    def ctest(self, program, limit):
        """Runs one program as ctest --preset test runs it; ("passed" | "skipped" | "failed" | "timeout", seconds,
        output). The verdict is ctest's own, read from the Test.xml of its dashboard mode (-T Test), where a
        time-out is an exit code of its own."""
        testing = self.copy / "build" / "test" / "Testing"
        tag_file = testing / "TAG"
        if tag_file.exists():
            old = testing / tag_file.read_text().split("\n", 1)[0] / "Test.xml"
            if old.exists():
                old.unlink()
        started = time.monotonic()
        # The test preset's folder and options (CMakePresets.json: output on failure; the time limit is the
        # sweep's): ctest's dashboard mode takes no preset.
        rc, out = self.run(["ctest", "--test-dir", "build/test", "-T", "Test", "--output-on-failure", "-R",
                            f"^{program.name}$", "--timeout", str(limit)], limit + 120, self.session.env)
        took = time.monotonic() - started
        if rc == 124:
            return "timeout", took, out
        try:
            root = ElementTree.parse(testing / tag_file.read_text().split("\n", 1)[0] / "Test.xml").getroot()
        except (OSError, ElementTree.ParseError) as e:
            return "failed", took, f"{out}\n(no Test.xml from ctest: {e})"
        for test in root.iter("Test"):
            if test.findtext("Name") != program.name or test.get("Status") is None:
                continue
            measured = {m.get("name"): m.findtext("Value") for m in test.iter("NamedMeasurement")}
            took = float(measured.get("Execution Time") or took)
            if test.get("Status") == "passed":
                return "passed", took, out
            status = measured.get("Completion Status") or ""
            if test.get("Status") == "notrun" and (status.startswith("SKIP") or status == "Disabled"):
                return "skipped", took, out
            if measured.get("Exit Code") == "Timeout":
                return "timeout", took, out
            return "failed", took, out
        return "failed", took, f"{out}\n(ctest's Test.xml has no result for {program.name})"

    # -- mutants -------------------------------------------------------------------------------------------------

    def restore(self):
        if self.applied:
            rel, text = self.applied
            with open(self.copy / rel, "w", encoding="utf-8", newline="") as f:
                f.write(text)
            self.applied = None

    def apply(self, mutant, original):
        self.restore()
        with open(self.copy / mutant.file, "w", encoding="utf-8", newline="") as f:
            f.write(mutant.apply(original))
        self.applied = (mutant.file, original)

    def baseline(self, programs, limit):
        """Runs every program on the unmutated build: {name: (status, seconds)}. A failure is run once more."""
        self.restore()
        rc, out = self.build()
        if rc:
            raise RuntimeError(f"worker {self.index}: the unmutated build failed:\n{out[-3000:]}")
        results = {}
        for p in programs:
            status, took, out = self.ctest(p, limit)
            if status in ("failed", "timeout"):
                self.say(f"baseline: {p.name} {status} in {took:.1f} s, run again:\n{out[-4000:]}")
                if status == "timeout":
                    self.open_session()
                status, took, out = self.ctest(p, limit)
            results[p.name] = (status, took)
            self.say(f"baseline: {p.name} {status} in {took:.1f} s")
        return results

    def test(self, mutant, original, order, limits, all_programs, log_path):
        """Tests one mutant: a record of its outcome."""
        began = time.monotonic()
        self.apply(mutant, original)
        rc, out = self.build()
        built = time.monotonic()
        record = {"id": mutant.id, "build_s": round(built - began, 2), "worker": self.index}
        if rc:
            log_path.write_text(out[-20000:], encoding="utf-8")
            record.update(status="CompileError", killedBy=[], testsCompleted=0, test_s=0.0)
            return record
        killers, timed_out, completed, outputs = [], [], 0, []
        for p in order:
            status, took, out = self.ctest(p, limits[p.name])
            completed += 1
            if status == "failed":
                killers.append(p.name)
                outputs.append(f"==== {p.name}: failed in {took:.1f} s\n{out[-12000:]}")
            elif status == "timeout":
                timed_out.append(p.name)
                outputs.append(f"==== {p.name}: did not end within {limits[p.name]} s\n{out[-6000:]}")
                # What it left running goes with the session; the next mutant gets a fresh one.
                self.open_session()
            if (killers or timed_out) and not all_programs:
                break
        self.mutants_since_session += 1
        record["test_s"] = round(time.monotonic() - built, 2)
        record["testsCompleted"] = completed
        if killers:
            record.update(status="Killed", killedBy=killers, timedOutIn=timed_out)
        elif timed_out:
            record.update(status="Timeout", killedBy=[], timedOutIn=timed_out)
        else:
            record.update(status="Survived", killedBy=[])
        if outputs:
            log_path.write_text("\n".join(outputs), encoding="utf-8")
        return record


def default_workers():
    return max(1, (os.cpu_count() or 1) // 3)


def default_jobs(workers):
    return max(2, (os.cpu_count() or 1) // max(1, workers))


def order_programs(programs, mutant_file, file_kills, global_kills):
    """The programs in the order a mutant of this file is tested: those that killed mutants of the same file
    (most kills first), then those named after the file, then those of its layer (tests mirror src/), then
    the rest, those that kill most per second of their time first."""
    stem = Path(mutant_file).stem
    layer = Path(mutant_file).parts[1] if len(Path(mutant_file).parts) > 2 else ""
    kills = file_kills.get(mutant_file, {})

    def key(p):
        time_s = p.baseline or 1.0
        if kills.get(p.name):
            return (0, -kills[p.name], time_s)
        if p.name.startswith(stem + "_") or p.name.startswith(stem.rstrip("s") + "_"):
            return (1, 0, time_s)
        if Path(p.workdir).name == layer:
            return (2, 0, time_s)
        return (3, -(global_kills.get(p.name, 0) + 1) / (time_s + 1.0), time_s)

    return sorted(programs, key=key)


class Coordinator:
    """Hands mutants to the workers and notes each result as it comes, under one lock."""

    def __init__(self, queue, on_result):
        self.queue = list(queue)
        self.lock = threading.Lock()
        self.on_result = on_result
        self.stopping = False

    def next(self):
        with self.lock:
            if self.stopping or not self.queue:
                return None
            return self.queue.pop(0)

    def stop(self):
        with self.lock:
            self.stopping = True
