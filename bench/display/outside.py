"""The real program measured from outside, beside a plain Xlib client, in one private X server.

Run through outside.sh, which builds the programs and gives this script its own X server and
session bus. Flash timing (the default):
  1. self-test of the probe: plain_flash records when it sent its fills; the probe must agree
     with that record, in the median of the trials, within 0.5 ms (damage mode and both pixel
     modes);
  2. for each requested time: the plain client flashed TRIALS times, then a freshly started
     recallpad flashed TRIALS times (its first flash after start-up is trial 1), both timed by
     the same probe in the same X server;
  3. a table of both side by side with the goals: the program's median within 0.25 ms of the
     plain client's, and its worst trial within 1 ms of the plain client's worst.
--split also runs recallpad under strace (only its timerfd_settime calls stop it) to read the
deadline each display arms, and splits every trial's error into how long after the deadline's
start the string reached the X server, and how long after the deadline the hide did.
--cpu SECONDS measures processor time instead: recallpad idle, then answering (the elapsed time
counting in tenths, both typing aids on, the caret blinking in the focused answer box), read from
/proc/PID/task/*/schedstat for the program and for the X server.
"""

import argparse
import glob
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# The main window as the program builds it: the client area is 634x342 pixels under the menu
# bar; the display label (Label2) and the display-time box (Text2) are placed in twips, 15 to a
# pixel, in the client area.
TWIPS_PER_PX = 15
CLIENT_HEIGHT_PX = 342
DISPLAY_LABEL_TWIPS = (570, 1680, 7995, 375)
DISPLAY_TIME_BOX_TWIPS = (3120, 480, 735, 285)
PLAIN_STRIP = (38, 112, 533, 25)

MEDIAN_GOAL_MS = 0.25
WORST_GOAL_MS = 1.0
ANSWERING_GOAL_PERCENT = 0.2
IDLE_GOAL_PERCENT = 0.05


def px(twips):
    return int(round(twips / TWIPS_PER_PX))


def read_env(path):
    programs = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            if key:
                programs[key] = value
    return programs


def load_average():
    with open("/proc/loadavg", encoding="utf-8") as f:
        return " ".join(f.read().split()[:3])


def run_probe(probe, args, log):
    """Runs the probe; returns its exit code, the per-trial figures and the summary."""
    done = subprocess.run([probe] + args, capture_output=True, text=True, check=False)
    with open(log, "w", encoding="utf-8") as f:
        f.write(done.stdout)
        f.write(done.stderr)
    trials = []
    summary = None
    for line in done.stdout.splitlines():
        m = re.match(r"trial \d+: shown ([\d.]+) ms.* err ([-+\d.]+) ms.* abs ([\d.]+) ([\d.]+)",
                     line)
        if m:
            trials.append(tuple(float(g) for g in m.groups()))
        m = re.match(r"summary trials=(\d+) median=(\S+) worst=(\S+)", line)
        if m:
            summary = {"n": int(m.group(1)), "median": float(m.group(2)),
                       "worst": float(m.group(3))}
    return done.returncode, trials, summary


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


# ---- the plain client ----------------------------------------------------------------------

def start_plain(plain, display_ms, log):
    out = open(log, "w", encoding="utf-8")
    proc = subprocess.Popen([plain, f"{display_ms:g}"], stdout=out, stderr=subprocess.STDOUT)
    return proc, out


def plain_records(log):
    records = []
    with open(log, encoding="utf-8") as f:
        for line in f:
            m = re.search(r"shown ([\d.]+) .*show_sent=([\d.]+) show_synced=([\d.]+) "
                          r"hide_sent=([\d.]+)", line)
            if m:
                records.append(tuple(float(g) for g in m.groups()))
    return records


def self_test(programs, work, trials):
    """The probe against the plain client's own record of each flash.

    Judged by medians: a single trial can be late on any machine (the X server or the probe not
    scheduled at once); the median must agree within 0.5 ms, and each change must be seen
    0-1 ms after it was sent, in the median too. Trials outside those limits are counted."""
    print("Self-test of the probe against plain_flash's own record (medians: duration within "
          "0.5 ms, each change seen 0-1 ms after it was sent)")
    strip = ",".join(map(str, PLAIN_STRIP))
    modes = {"damage": ["-r", strip], "pixels": ["-r", strip, "-p"], "pixels-window": ["-p"]}
    failures = 0
    for display_ms in (10, 100, 1000):
        for mode, extra in modes.items():
            name = f"selftest_{mode}_{display_ms}"
            proc, out = start_plain(programs["plain_flash"], display_ms, f"{work}/{name}.plain")
            try:
                code, measured, _ = run_probe(
                    programs["flash_probe"],
                    ["-t", "PlainFlash", "-f", "-N", str(trials), "-e", str(display_ms)] + extra,
                    f"{work}/{name}.probe")
            finally:
                stop(proc)
                out.close()
            records = plain_records(f"{work}/{name}.plain")
            if code != 0 or len(measured) != len(records) or not measured:
                print(f"  FAIL {mode:14s} {display_ms:5d} ms  {len(measured)} probe trials against "
                      f"{len(records)} flashes")
                failures += 1
                continue
            gaps = [p[0] - r[0] for p, r in zip(measured, records)]
            show_lags = [p[2] - r[1] for p, r in zip(measured, records)]
            hide_lags = [p[3] - r[3] for p, r in zip(measured, records)]
            outliers = sum(1 for g, s, h in zip(gaps, show_lags, hide_lags)
                           if abs(g) > 0.5 or not 0 <= s <= 1 or not 0 <= h <= 1)
            gap, show, hide = (statistics.median(v) for v in (gaps, show_lags, hide_lags))
            ok = abs(gap) <= 0.5 and 0 <= show <= 1 and 0 <= hide <= 1
            failures += not ok
            print(f"  {'ok  ' if ok else 'FAIL'} {mode:14s} {display_ms:5d} ms  duration "
                  f"{gap:+.3f} (worst {max(gaps, key=abs):+.3f}), show seen after {show:.3f}, "
                  f"hide after {hide:.3f} ms; {outliers} of {len(gaps)} trials outside")
    return failures


def measure_plain(programs, work, seconds, trials):
    proc, out = start_plain(programs["plain_flash"], seconds * 1000,
                            f"{work}/plain_{seconds:g}.plain")
    try:
        return run_probe(programs["flash_probe"],
                         ["-t", "PlainFlash", "-r", ",".join(map(str, PLAIN_STRIP)), "-f", "-N",
                          str(trials), "-e", f"{seconds * 1000:g}", "-q", "400"],
                         f"{work}/plain_{seconds:g}.probe")
    finally:
        stop(proc)
        out.close()


# ---- the real program ----------------------------------------------------------------------

def window_geometry(title, timeout_s):
    """Id and size of the viewable window titled exactly `title`, by xdotool."""
    pattern = "^" + re.escape(title) + "$"
    end = time.monotonic() + timeout_s
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                               capture_output=True, text=True, check=False)
        ids = found.stdout.split()
        if ids:
            shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", ids[0]],
                                   capture_output=True, text=True, check=True).stdout
            values = dict(line.split("=", 1) for line in shape.split())
            return int(ids[0]), int(values["WIDTH"]), int(values["HEIGHT"])
        time.sleep(0.1)
    raise RuntimeError(f"no window titled {title!r} within {timeout_s} s")


class Program:
    """recallpad started fresh, its main window found and its display time typed in."""

    def __init__(self, programs, work, tag, title, deadlines=False):
        env = dict(os.environ)
        env["QT_QPA_PLATFORM"] = "xcb"
        self.log = open(f"{work}/recallpad_{tag}.log", "w", encoding="utf-8")
        self.trace = f"{work}/recallpad_{tag}.deadlines" if deadlines else None
        command = [programs["recallpad"]]
        if self.trace:
            # Only timerfd_settime stops the program (seccomp filter): the deadlines it arms.
            command = ["strace", "-f", "--seccomp-bpf", "-e", "trace=timerfd_settime",
                       "-o", self.trace] + command
        self.proc = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT, env=env)
        try:
            self.window, _, height = window_geometry(title, 20)
        except Exception:
            self.close()
            raise
        # The menu bar's height: whatever the window holds above the fixed client area.
        self.menu_bar = height - CLIENT_HEIGHT_PX
        if not 0 <= self.menu_bar <= 80:
            self.close()
            raise RuntimeError(f"window {title!r} is {height} px high: no {CLIENT_HEIGHT_PX} px "
                               "client area under a menu bar")
        x, y, w, h = (px(v) for v in DISPLAY_LABEL_TWIPS)
        self.strip = f"{x},{y + self.menu_bar},{w},{h}"
        # Let the start-up settle.
        time.sleep(0.5)

    def pid(self):
        """The program's own process id (under strace, the traced child)."""
        if not self.trace:
            return self.proc.pid
        for children in glob.glob(f"/proc/{self.proc.pid}/task/*/children"):
            with open(children, encoding="utf-8") as f:
                ids = f.read().split()
            if ids:
                return int(ids[0])
        raise RuntimeError("the traced program has no process")

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), check=True)

    def set_display_time(self, seconds):
        bx, by, bw, bh = (px(v) for v in DISPLAY_TIME_BOX_TWIPS)
        self.xdotool("mousemove", "--window", str(self.window), str(bx + bw // 2),
                     str(by + bh // 2 + self.menu_bar), "click", "1")
        # Select the box's text with the keyboard: Ctrl+A is a menu accelerator here.
        self.xdotool("key", "--window", str(self.window), "End", "shift+Home")
        self.xdotool("type", "--window", str(self.window), f"{seconds:g}")

    def deadlines(self):
        """Absolute CLOCK_MONOTONIC deadlines (ms) the display timer was armed with."""
        found = []
        with open(self.trace, encoding="utf-8") as f:
            for line in f:
                m = re.search(r"TFD_TIMER_ABSTIME, \{it_interval=\{tv_sec=\d+, tv_nsec=\d+\}, "
                              r"it_value=\{tv_sec=(\d+), tv_nsec=(\d+)\}", line)
                if m:
                    found.append(int(m.group(1)) * 1e3 + int(m.group(2)) / 1e6)
        return found

    def close(self):
        if self.trace:
            # Ending strace leaves its child running: end the program itself.
            try:
                os.kill(self.pid(), signal.SIGTERM)
            except (RuntimeError, ProcessLookupError):
                pass
        stop(self.proc)
        self.log.close()


def measure_program(programs, work, title, seconds, trials, split):
    program = Program(programs, work, f"{seconds:g}", title, deadlines=split)
    try:
        program.set_display_time(seconds)
        code, measured, summary = run_probe(
            programs["flash_probe"],
            ["-i", str(program.window), "-r", program.strip, "-f", "-N", str(trials), "-e",
             f"{seconds * 1000:g}", "-q", "400"],
            f"{work}/recallpad_{seconds:g}.probe")
        parts = split_trials(measured, program.deadlines(), seconds * 1000) if split else None
        return code, measured, summary, program.strip, program.menu_bar, parts
    finally:
        program.close()


def split_trials(measured, deadlines, display_ms):
    """Per trial: (error, show seen after the deadline's start, hide seen after the deadline)."""
    parts = []
    for _, error, shown, hidden in measured:
        # The deadline of this display: the one armed that falls closest to its hide.
        near = [d for d in deadlines if shown - 50 < d < hidden + 50]
        if not near:
            parts.append((error, float("nan"), float("nan")))
            continue
        deadline = min(near, key=lambda d: abs(d - hidden))
        parts.append((error, shown - (deadline - display_ms), hidden - deadline))
    return parts


# ---- processor time ------------------------------------------------------------------------

def cpu_ns(pid):
    """Processor time of every thread of `pid` so far, in ns (schedstat: time on a CPU)."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path, encoding="utf-8") as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError):
            pass
    return total


def switches(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(path, encoding="utf-8") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def sample(pids, seconds):
    before = [(cpu_ns(p), switches(p)) for p in pids]
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return [(100.0 * (cpu_ns(p) - b[0]) / 1e9 / elapsed, (switches(p) - b[1]) / elapsed)
            for p, b in zip(pids, before)]


def measure_cpu(programs, work, title, seconds):
    server = int(os.environ.get("OUTSIDE_X_SERVER_PID", "0"))
    program = Program(programs, work, "cpu", title)
    try:
        pids = [program.pid()] + ([server] if server else [])
        time.sleep(1.5)
        idle = sample(pids, seconds)
        # A display of 0.01 s, then an answer typed: from then on only the elapsed time counts.
        program.set_display_time(0.01)
        program.xdotool("key", "--window", str(program.window), "F5")
        time.sleep(1.0)
        program.xdotool("type", "--window", str(program.window), "12")
        time.sleep(0.5)
        answering = sample(pids, seconds)
    finally:
        program.close()
    print(f"Processor time of the real program over {seconds:g} s (percent of one core; "
          "context switches a second)")
    print(f"  {'':28} {'recallpad':>10} {'switches':>9} {'X server':>10} {'switches':>9}")
    for name, figures, goal in (("idle main window", idle, IDLE_GOAL_PERCENT),
                                ("answering, both aids on", answering, ANSWERING_GOAL_PERCENT)):
        row = f"  {name:28} {figures[0][0]:9.3f}% {figures[0][1]:9.1f}"
        if len(figures) > 1:
            row += f" {figures[1][0]:9.3f}% {figures[1][1]:9.1f}"
        met = "met" if figures[0][0] <= goal else "NOT met"
        print(f"{row}   (goal <= {goal} %: {met})")
    return 0 if answering[0][0] <= ANSWERING_GOAL_PERCENT else 1


# ---- the report ----------------------------------------------------------------------------

def print_flash_table(rows, trials):
    print()
    print("Flash time on screen minus the requested time, seen from outside (X DAMAGE, "
          "CLOCK_MONOTONIC), ms; worst = the trial farthest from the request")
    print(f"{'':13}|{'plain client':^26}|{'recallpad':^26}|{'recallpad - plain':^18}|")
    print(f"{'request':>8} {'n':>3} |" + f"{'median':>8} {'worst':>8} {'first':>8} |" * 2 +
          f"{'median':>8} {'|worst|':>8} | goal")
    all_met = True
    for seconds, plain, program in rows:
        p, r = plain[2], program[2]
        if p is None or r is None or p["n"] != trials or r["n"] != trials:
            print(f"{seconds:7g}s  incomplete: plain {len(plain[1])}, recallpad "
                  f"{len(program[1])} of {trials} trials measured")
            all_met = False
            continue
        median_gap = r["median"] - p["median"]
        worst_gap = abs(r["worst"]) - abs(p["worst"])
        met = abs(median_gap) <= MEDIAN_GOAL_MS and worst_gap <= WORST_GOAL_MS
        all_met = all_met and met
        print(f"{seconds:7g}s {r['n']:3d} |{p['median']:+8.3f} {p['worst']:+8.3f} "
              f"{plain[1][0][1]:+8.3f} |{r['median']:+8.3f} {r['worst']:+8.3f} "
              f"{program[1][0][1]:+8.3f} |{median_gap:+8.3f} {worst_gap:+8.3f} | "
              f"{'met' if met else 'NOT met'}")
    print(f"goal: recallpad's median within {MEDIAN_GOAL_MS} ms of the plain client's, and its "
          f"worst trial within {WORST_GOAL_MS} ms of the plain client's worst (|worst| "
          "difference); first = the first flash after start-up")
    return all_met


def print_split(rows):
    print()
    print("recallpad's error split by the deadlines it armed (ms): the string reached the X server "
          "S after the deadline's start, the hide H after the deadline; error = H - S")
    for seconds, _, program in rows:
        parts = program[5] or []
        print(f"  {seconds:g} s: " + "  ".join(f"{e:+.2f}={h:+.2f}-{s:.2f}" for e, s, h in parts))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--programs", required=True, help="outside_programs.env from the build")
    parser.add_argument("--title", default="Zentravo 2.81j", help="the main window's title")
    parser.add_argument("--recallpad", help="measure this build of the program instead")
    parser.add_argument("--trials", type=int, default=10)
    parser.add_argument("--seconds", default="0.01,0.1,1,2,10")
    parser.add_argument("--no-self-test", action="store_true")
    parser.add_argument("--split", action="store_true",
                        help="split recallpad's errors by the deadlines it arms (needs strace)")
    parser.add_argument("--cpu", type=float, metavar="SECONDS",
                        help="measure processor time idle and answering instead")
    parser.add_argument("--logs", help="keep every log in this folder")
    args = parser.parse_args()
    programs = read_env(args.programs)
    if args.recallpad:
        programs["recallpad"] = os.path.abspath(args.recallpad)
    work = args.logs or tempfile.mkdtemp(prefix="outside-")
    os.makedirs(work, exist_ok=True)
    print(f"load average {load_average()} at the start; logs in {work}")
    if args.cpu:
        status = measure_cpu(programs, work, args.title, args.cpu)
        print(f"load average {load_average()} at the end")
        return status

    failures = 0 if args.no_self_test else self_test(programs, work, args.trials)
    if failures:
        print(f"the probe failed {failures} self-test case(s): the figures below are unreliable")
    rows = []
    for seconds in (float(s) for s in args.seconds.split(",")):
        plain = measure_plain(programs, work, seconds, args.trials)
        program = measure_program(programs, work, args.title, seconds, args.trials, args.split)
        rows.append((seconds, plain, program))
        print(f"  {seconds:g} s measured (plain {len(plain[1])}, recallpad {len(program[1])} "
              f"trials; recallpad's strip {program[3]}, menu bar {program[4]} px)", flush=True)
    all_met = print_flash_table(rows, args.trials)
    if args.split:
        print_split(rows)
    print(f"load average {load_average()} at the end")
    return 0 if all_met and not failures else 1


if __name__ == "__main__":
    sys.exit(main())
