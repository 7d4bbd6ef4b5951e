#!/usr/bin/env python3
"""Benchmark of keeperpage-host under attack, run by hand (not part of ctest):

    bench/keeperpage/under_attack.py [BUILD_DIR] [--slow N]

Starts the host (own password, free port of 127.0.0.1), then measures page loads per second and
the time of a right-password check, first on a quiet host and then while N slow clients (default
300: two thirds trickle a request a byte at a time, one third never read their answers) hang on
it, and prints both with their ratio and the host's memory.
"""

import argparse
import os
import secrets
import statistics
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--slow", type=int, default=300)
    parser.add_argument("--pages", type=int, default=3000)
    args = parser.parse_args()
    os.environ["KEEPERPAGE_HOST"] = os.path.join(args.build, "keeperpage", "keeperpage-host")
    os.environ["KEEPERPAGE_LIBRARY"] = os.path.join(args.build, "keeperpage", "libkeeperpage.so")
    os.environ["KEEPERPAGE_PAGE_DIR"] = os.path.join(ROOT, "keeperpage", "page")
    sys.dont_write_bytecode = True  # leave no cache in the source tree
    sys.path.insert(0, os.path.join(ROOT, "keeperpage", "tests", "attack"))
    # The host, client and slow-client helpers of the attack run.
    import attack_connections
    import attack_support as attack
    import attack_test

    password = "Bench-" + secrets.token_urlsafe(12)

    def measure(host, world):
        started = time.monotonic()
        threads, loaded = attack_test.flood(host.port, world, args.pages)
        for thread in threads:
            thread.join()
        rate = loaded[0] / (time.monotonic() - started)
        times = []
        for _ in range(5):
            token = attack.load_page(host.port, world, "bench page")
            conn = attack.Connection(host.port, timeout=60)
            begin = time.monotonic()
            status, _ = attack.post_check(conn, token, password)
            times.append(time.monotonic() - begin)
            conn.close()
            if status != 200:
                raise SystemExit(f"the right password answered {status}")
        return rate, statistics.median(times) * 1000

    with tempfile.TemporaryDirectory(prefix="keeperpage-bench-") as work:
        host = attack.Host(os.path.join(work, "host"), password)
        attack.request.host = f"127.0.0.1:{host.port}".encode()
        world = attack.Secrets(password, host.password_file)
        try:
            print(f"keeperpage-host pid {host.pid}, {os.cpu_count()} cores, "
                  f"{attack.THREADS} polling threads; {args.pages} page loads from 8 clients, "
                  f"then 5 right-password checks")
            quiet_rate, quiet_check = measure(host, world)
            print(f"  quiet host:        {quiet_rate:8.0f} page loads/s   check {quiet_check:7.1f} ms"
                  f"   RSS {host.rss_mib():6.1f} MiB")
            tricklers = args.slow * 2 // 3
            slow = attack_connections.SlowClients(host.port, tricklers, args.slow - tricklers)
            time.sleep(1.0)
            try:
                busy_rate, busy_check = measure(host, world)
            finally:
                slow.finish()
            print(f"  {args.slow} slow clients: {busy_rate:8.0f} page loads/s   check "
                  f"{busy_check:7.1f} ms   RSS {host.rss_mib():6.1f} MiB")
            print(f"  ratio under attack: page loads x{busy_rate / quiet_rate:.2f}, "
                  f"check time x{busy_check / quiet_check:.2f}")
        finally:
            code = host.stop()
        if code != 0 or attack.failures:
            raise SystemExit(f"the host ended with {code}; {len(attack.failures)} failures")


if __name__ == "__main__":
    main()
