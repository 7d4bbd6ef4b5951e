"""Flash timing of the real program measured from outside, beside a plain Xlib client.

Run through outside.sh, which builds the programs and gives this script its own X server and
session bus. Steps:
  1. self-test of the probe: plain_flash records when it sent its fills; the probe must agree
     with that record within 0.5 ms per flash (damage mode and both pixel modes);
  2. for each requested time: the plain client flashed TRIALS times, then a freshly started
     recallpad flashed TRIALS times (its first flash after start-up is trial 1), both timed by
     the same probe in the same X server;
  3. a table of both side by side with the goals: the program's median within 0.25 ms of the
     plain client's, and its worst trial within 1 ms of the plain client's worst.
"""

import argparse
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


def run_probe(probe, args, log):
    """Runs the probe; returns its output and the parsed per-trial lines and summary."""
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


def start_plain(plain, display_ms, log):
    out = open(log, "w", encoding="utf-8")
    proc = subprocess.Popen([plain, f"{display_ms:g}"], stdout=out, stderr=subprocess.STDOUT)
    return proc, out


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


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
    """The probe against the plain client's own record of each flash."""
    print("Self-test of the probe against plain_flash's own record (limits: duration within "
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
            bad = []
            if code != 0 or len(measured) != len(records) or not measured:
                bad.append(f"{len(measured)} probe trials against {len(records)} flashes")
            worst = 0.0
            for k, (probe, record) in enumerate(zip(measured, records)):
                duration_gap = probe[0] - record[0]
                show_lag = probe[2] - record[1]
                hide_lag = probe[3] - record[3]
                worst = max(worst, abs(duration_gap))
                if abs(duration_gap) > 0.5 or not 0 <= show_lag <= 1 or not 0 <= hide_lag <= 1:
                    bad.append(f"trial {k + 1}: duration {duration_gap:+.3f}, show seen after "
                               f"{show_lag:.3f}, hide after {hide_lag:.3f} ms")
            verdict = "ok  " if not bad else "FAIL"
            print(f"  {verdict} {mode:14s} {display_ms:5d} ms  largest duration difference "
                  f"{worst:.3f} ms" + ("" if not bad else "  (" + "; ".join(bad[:3]) + ")"))
            failures += bool(bad)
    return failures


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


def measure_program(programs, work, title, seconds, trials):
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = "xcb"
    log = open(f"{work}/recallpad_{seconds:g}.log", "w", encoding="utf-8")
    proc = subprocess.Popen([programs["recallpad"]], stdout=log, stderr=subprocess.STDOUT,
                            env=env)
    try:
        window, _, height = window_geometry(title, 20)
        # The menu bar's height: whatever the window holds above the fixed client area.
        menu_bar = height - CLIENT_HEIGHT_PX
        if not 0 <= menu_bar <= 80:
            raise RuntimeError(f"window {title!r} is {height} px high: no {CLIENT_HEIGHT_PX} px "
                               "client area under a menu bar")
        x, y, w, h = (px(v) for v in DISPLAY_LABEL_TWIPS)
        strip = f"{x},{y + menu_bar},{w},{h}"
        bx, by, bw, bh = (px(v) for v in DISPLAY_TIME_BOX_TWIPS)
        # Let the start-up settle, then type the display time into its box.
        time.sleep(0.5)
        subprocess.run(["xdotool", "mousemove", "--window", str(window), str(bx + bw // 2),
                        str(by + bh // 2 + menu_bar), "click", "1"], check=True)
        subprocess.run(["xdotool", "key", "--window", str(window), "End", "shift+Home"], check=True)
        subprocess.run(["xdotool", "type", "--window", str(window), f"{seconds:g}"], check=True)
        code, measured, summary = run_probe(
            programs["flash_probe"],
            ["-i", str(window), "-r", strip, "-f", "-N", str(trials), "-e",
             f"{seconds * 1000:g}", "-q", "400"],
            f"{work}/recallpad_{seconds:g}.probe")
        return code, measured, summary, strip, menu_bar
    finally:
        stop(proc)
        log.close()


def measure_plain(programs, work, seconds, trials):
    proc, out = start_plain(programs["plain_flash"], seconds * 1000, f"{work}/plain_{seconds:g}.plain")
    try:
        return run_probe(programs["flash_probe"],
                         ["-t", "PlainFlash", "-r", ",".join(map(str, PLAIN_STRIP)), "-f", "-N",
                          str(trials), "-e", f"{seconds * 1000:g}", "-q", "400"],
                         f"{work}/plain_{seconds:g}.probe")
    finally:
        stop(proc)
        out.close()


def load_average():
    with open("/proc/loadavg", encoding="utf-8") as f:
        return " ".join(f.read().split()[:3])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--programs", required=True, help="outside_programs.env from the build")
    parser.add_argument("--title", default="Zentravo 2.81j", help="the main window's title")
    parser.add_argument("--recallpad", help="time this build of the program instead")
    parser.add_argument("--trials", type=int, default=10)
    parser.add_argument("--seconds", default="0.01,0.1,1,2,10")
    parser.add_argument("--no-self-test", action="store_true")
    parser.add_argument("--logs", help="keep every probe log in this folder")
    args = parser.parse_args()
    programs = read_env(args.programs)
    if args.recallpad:
        programs["recallpad"] = args.recallpad
    work = args.logs or tempfile.mkdtemp(prefix="outside-")
    os.makedirs(work, exist_ok=True)
    print(f"load average {load_average()} at the start; logs in {work}")

    failures = 0 if args.no_self_test else self_test(programs, work, args.trials)
    if failures:
        print(f"the probe failed {failures} self-test case(s): the figures below are unreliable")

    rows = []
    for seconds in (float(s) for s in args.seconds.split(",")):
        plain = measure_plain(programs, work, seconds, args.trials)
        program = measure_program(programs, work, args.title, seconds, args.trials)
        rows.append((seconds, plain, program))
        strip, menu_bar = program[3], program[4]
        print(f"  {seconds:g} s measured (plain {len(plain[1])}, recallpad {len(program[1])} "
              f"trials; recallpad's strip {strip}, menu bar {menu_bar} px)", flush=True)

    print()
    print("Flash time on screen minus the requested time, seen from outside (X DAMAGE, "
          "CLOCK_MONOTONIC), ms; worst = the trial farthest from the request")
    print(f"{'':13}|{'plain client':^26}|{'recallpad':^26}|{'recallpad - plain':^18}|")
    print(f"{'request':>8} {'n':>3} |" + f"{'median':>8} {'worst':>8} {'first':>8} |" * 2 +
          f"{'median':>8} {'|worst|':>8} | goal")
    all_met = True
    for seconds, plain, program in rows:
        p, r = plain[2], program[2]
        if p is None or r is None or p["n"] != args.trials or r["n"] != args.trials:
            print(f"{seconds:7g}s  incomplete: plain {len(plain[1])}, recallpad "
                  f"{len(program[1])} of {args.trials} trials measured")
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
    print(f"load average {load_average()} at the end")
    return 0 if all_met and not failures else 1


if __name__ == "__main__":
    sys.exit(main())
