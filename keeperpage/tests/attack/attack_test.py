#!/usr/bin/env python3
"""keeperpage-host under load and attack on 127.0.0.1.

Starts the real host (password set by its own set-password command, free port) and throws at it,
from other loopback addresses than the administrator's 127.0.0.1: malformed and smuggled requests,
slow clients, half-closes and resets by the thousand, thousands of idle connections, a flood of
password checks, a flood of page loads, wrong passwords at speed and a minute of guessing, hostile
files and stray signals; and it reads the host's memory for copies of the password. Each attack is
bounded and stops by itself, and prints its figure beside its goal. Throughout, the host must stay
up, answer properly, keep its memory bounded and never let a secret (the password, its hash, the
password file or another page's token) out in an answer or its log. Run by ctest; the environment
names the host, library and page files (KEEPERPAGE_SANITIZED=1: a sanitizer build, slower, so the
floods are smaller and say so).
"""

import concurrent.futures
import os
import random
import resource
import secrets
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

from attack_checks import (finish_guessing, run_check_flood, run_wrong_passwords,
                           start_guessing)
from attack_connections import (finish_slow_clients, run_connection_limit,
                                run_half_closes_and_resets, run_held_connections,
                                run_slow_clients, timed_page_load)
from attack_support import (ARGON2_MIB, ATTACKERS, GROWTH_LIMIT_MIB,
                            HOST_PROGRAM, INCORRECT, LIBRARY, MAX_CHECKS, PAGE_DIR, PAGE_TOKEN,
                            SANITIZED, SORRY, SUPPORT_PAGE, Connection, Host, RssSampler,
                            Secrets, allow_many_sockets, check, check_once, connect,
                            exchange, fail, failures, http_get, load_page, post,
                            read_all, request, set_password, statuses, stop_and_vet)

# Sizes of the floods; smaller under a sanitizer, whose host runs several times slower.
PAGE_FLOOD = 6000 if SANITIZED else 12000
CHECK_FLOOD_CONNECTIONS = 1000
CHECK_FLOOD_SECONDS = 10
HELD_CONNECTIONS = 4200
HALF_CLOSES = 1000
GUESSING_SECONDS = 60


# --- malformed requests -------------------------------------------------------------------------

def malformed_cases(live):
    """(name, bytes, allowed statuses (0: closed without an answer), shut the sending side)."""
    rng = random.Random(7)
    unknown = secrets.token_hex(32).encode()
    plain = [(b"Content-Type", b"text/plain")]
    many_headers = b"".join(b"X-Header-%d: value\r\n" % i for i in range(200000))
    cases = [
        # libmicrohttpd closes at once on what cannot start a request, or waits for a request
        # line until the host cuts it off with 408.
        ("random bytes", bytes(rng.getrandbits(8) for _ in range(4000)), {400, 408, 0}),
        ("NUL bytes", b"\x00" * 2000 + b"\r\n\r\n", {400, 408, 0}),
        ("TLS hello", bytes.fromhex("160301020001") + os.urandom(300), {400, 408, 0}),
        ("empty lines", b"\r\n\r\n\r\n", {400, 408, 0}),
        ("no target", b"GET\r\n\r\n", {400, 0}),
        ("HTTP/0.9", b"GET /\r\n\r\n", {400}),
        ("HTTP/9.9", request(b"GET", b"/", version=b"HTTP/9.9"), {400, 505}),
        ("lower-case method", request(b"get", b"/"), {400, 405, 501}),
        ("made-up method", request(b"BREW", b"/"), {400, 405, 501}),
        ("extra field", request(b"GET", b"/", version=b"HTTP/1.1 x"), {400, 505, 0}),
        ("double blanks", request(b"GET ", b" / "), {200, 400, 0}),
        ("huge request line", b"GET /" + b"a" * 100000 + b" HTTP/1.1\r\n\r\n", {400, 414, 431, 0}),
        ("huge header", request(b"GET", b"/", [(b"X-Big", b"b" * 100000)]), {400, 431, 0}),
        ("200,000 headers", b"GET / HTTP/1.1\r\n" + many_headers + b"\r\n", {400, 431, 0}),
        ("header without colon", request(b"GET", b"/keeperpage.css").replace(
            b"\r\n\r\n", b"\r\nNoColon\r\n\r\n"), {200, 400}),
        ("folded header", request(b"GET", b"/keeperpage.css", [(b"X-A", b"a\r\n  b")]),
         {200, 400}),
        ("NUL in a header", request(b"GET", b"/keeperpage.css", [(b"X-A", b"a\x00b")]),
         {200, 400}),
        ("no Host", b"GET /keeperpage.css HTTP/1.1\r\n\r\n", {400}),
        ("two Hosts", request(b"GET", b"/keeperpage.css", [(b"Host", b"evil")]), {400}),
        # A page under a name an attacker controls would let the attacker's pages read it.
        ("foreign Host", request(b"GET", b"/", host=b"evil.example:80"), {400}),
        ("rebound Host", request(b"GET", b"/", host=b"attacker.example"), {400}),
        ("foreign Origin", post(live, b"x", extra=[(b"Origin", b"http://evil.example")]), {403}),
        ("null Origin", post(live, b"x", extra=[(b"Origin", b"null")]), {403}),
        ("escaped check path", post(live, b"x").replace(b"POST /check ", b"POST /%63heck "),
         {400}),
        ("dotted check path", post(live, b"x").replace(b"POST /check ", b"POST /./check "),
         {400}),
        ("HEAD /check", request(b"HEAD", b"/check"), {405}),
        ("POST /", request(b"POST", b"/", [(b"Content-Length", b"1")], b"x"), {400, 404, 405}),
        ("GET /check", request(b"GET", b"/check"), {405}),
        ("huge declared body", request(b"POST", b"/check", [(b"X-Keeper-Token", live),
                                                            (b"Content-Length", b"1" + b"0" * 15)]),
         {413}),
        ("huge sent body", post(live, b"w" * 200000), {413}),
        ("declared, missing body", request(b"POST", b"/check", [(b"X-Keeper-Token", live),
                                                                (b"Content-Length", b"100")] + plain,
                                           b"only ten.."), {400, 408}),
        ("no body at all", request(b"POST", b"/check", [(b"X-Keeper-Token", live),
                                                        (b"Content-Length", b"5")] + plain),
         {400, 408}),
        ("two equal lengths", post(live, b"x", extra=[(b"Content-Length", b"1")]), {400}),
        ("two lengths", post(live, b"x", extra=[(b"Content-Length", b"9")]), {400}),
        ("chunked", request(b"POST", b"/check", [(b"X-Keeper-Token", live),
                                                 (b"Transfer-Encoding", b"chunked")] + plain,
                            b"1\r\nx\r\n0\r\n\r\n"), {400, 411}),
        ("chunked, odd case", request(b"POST", b"/check", [(b"X-Keeper-Token", live),
                                                           (b"transfer-ENCODING", b"Chunked")]
                                      + plain, b"1\r\nx\r\n0\r\n\r\n"), {400, 411}),
        ("chunked and a length", request(b"POST", b"/check",
                                         [(b"X-Keeper-Token", live), (b"Content-Length", b"4"),
                                          (b"Transfer-Encoding", b"gzip, chunked")] + plain,
                                         b"1\r\nx\r\n0\r\n\r\n"), {400, 411}),
        ("endless chunks", request(b"POST", b"/check", [(b"X-Keeper-Token", live),
                                                        (b"Transfer-Encoding", b"chunked")] + plain,
                                   b"1000\r\n" + b"c" * 4096 + b"\r\n"), {400, 411}),
        ("no token", post(None, b"x"), {400}),
        ("short token", post(live[:63], b"x"), {400}),
        ("long token", post(live + b"0", b"x"), {400}),
        ("upper-case token", post(live.upper(), b"x"), {400}),
        ("token with blanks", post(b" " + live[:62] + b" ", b"x"), {400}),
        ("two tokens", post(live, b"x", extra=[(b"X-Keeper-Token", live)]), {400}),
        ("1000 tokens", post(live, b"x", extra=[(b"X-Keeper-Token", live)] * 999), {400, 431}),
        ("unknown token", post(unknown, b"x"), {404}),
        ("form encoded", post(live, b"password=x", b"application/x-www-form-urlencoded"), {415}),
        ("multipart", post(live, b"--b\r\nContent-Disposition: form-data; name=\"p\"\r\n\r\nx\r\n"
                                 b"--b--\r\n", b"multipart/form-data; boundary=b"), {415}),
        ("no content type", request(b"POST", b"/check", [(b"X-Keeper-Token", live),
                                                         (b"Content-Length", b"1")], b"x"), {415}),
        ("JSON", post(live, b'{"password":"x"}', b"application/json"), {415}),
        ("invalid UTF-8", post(live, b"\xff\xfe"), {400}),
        ("overlong UTF-8", post(live, b"\xc0\xaf"), {400}),
        ("surrogate", post(live, b"\xed\xa0\x80"), {400}),
        ("cut UTF-8", post(live, b"ab\xe3\x81"), {400}),
        ("length: letters", post(live, b"x").replace(b"Content-Length: 1", b"Content-Length: abc"),
         {400}),
        ("length: negative", post(live, b"x").replace(b"Content-Length: 1", b"Content-Length: -1"),
         {400, 413}),
        ("length: plus sign", post(live, b"x").replace(b"Content-Length: 1", b"Content-Length: +1"),
         {400}),
        ("length: hex", post(live, b"x").replace(b"Content-Length: 1", b"Content-Length: 0x1"),
         {400}),
        ("length: list", post(live, b"x").replace(b"Content-Length: 1", b"Content-Length: 1, 1"),
         {400}),
        ("length: overflow", post(live, b"x").replace(b"Content-Length: 1",
                                                      b"Content-Length: 99999999999999999999999"),
         {400, 413}),
    ]
    for method in (b"PUT", b"DELETE", b"PATCH", b"OPTIONS", b"TRACE", b"CONNECT"):
        for path in (b"/", b"/check"):
            cases.append((f"{method.decode()} {path.decode()}",
                          request(method, path, [(b"Content-Length", b"0")]), {400, 404, 405}))
    paths = [b"/../../../../etc/passwd", b"/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
             b"/..%2f..%2f..%2fetc%2fpasswd", b"/keeperpage.css%00.txt", b"/keeperpage.css\x00.txt",
             b"//etc/passwd", b"/./keeperpage.css", b"/keeperpage.js/", b"/index.html",
             b"/page/../index.html", b"/%", b"/%ff%fe", b"/check/..", b"/" + b"a" * 8000,
             b"/" + b"%2e%2e/" * 2000, b"http://127.0.0.1/", b"*", b"/password-hash",
             b"/keeperpage.css/../../password-hash"]
    for path in paths:
        cases.append((b"GET " + path[:40], request(b"GET", path), {200, 400, 404, 414, 431}))
    return cases


def run_malformed(host, world):
    live = load_page(host.port, world, "page for the malformed requests").encode()
    cases = malformed_cases(live)
    started = time.monotonic()

    def one(case):
        name, data, allowed = case[0], case[1], case[2]
        name = name if isinstance(name, str) else name.decode(errors="replace")
        answer = exchange(host.port, data)
        got = statuses(answer)
        if got[:1] == [200] and PAGE_TOKEN.search(answer):
            world.new_page(f"malformed request '{name}'", answer)  # a page load after all
        else:
            world.vet(f"malformed request '{name}'", answer)
        check(b"root:" not in answer, f"'{name}': a system file was served")
        first = got[0] if got else 0
        check(first in allowed,
              f"malformed request '{name}': answered {first} (allowed {sorted(allowed)}); "
              f"{answer[:120]!r}")
        if name.startswith("GET") and first == 200:
            check(b"{{token}}" not in answer, f"'{name}': the raw page template was served")
        return name, first

    with concurrent.futures.ThreadPoolExecutor(max_workers=16) as pool:
        results = list(pool.map(one, cases))
    print(f"malformed requests: {len(results)} cases in {time.monotonic() - started:.1f} s; "
          f"answers: " + ", ".join(f"{n}={s}" for n, s in results[:12]) + ", ...", flush=True)

    # A request body that never ends and never says how long it is must not be collected.
    before = host.rss_mib()
    sampler = RssSampler(host)
    sampler.start()
    sock = connect(host.port)
    sent = 0
    head = (b"POST /check HTTP/1.1\r\nHost: " + request.host + b"\r\nX-Keeper-Token: " + live +
            b"\r\nContent-Type: text/plain\r\n\r\n")
    sock.sendall(head)
    chunk = b"p" * 65536
    try:
        while sent < 200 * 1024 * 1024:
            sock.sendall(chunk)
            sent += len(chunk)
    except (BrokenPipeError, ConnectionResetError, socket.timeout):
        pass
    try:
        sock.shutdown(socket.SHUT_WR)
    except OSError:
        pass
    answer = read_all(sock, time.monotonic() + 25)
    sock.close()
    got = statuses(answer)
    check(got[:1] in ([400], [411], [413], []),
          f"endless body without a length: answered {got} after {sent >> 20} MiB")
    peak = sampler.finish()
    print(f"endless body without a length: host took {sent >> 20} MiB, answered {got}; "
          f"RSS {before:.1f} -> peak {peak:.1f} MiB", flush=True)
    check(peak - before < GROWTH_LIMIT_MIB,
          f"endless body without a length: RSS {before:.1f} -> {peak:.1f} MiB")

    # Pipelined requests on one connection are all answered, in order.
    answer = exchange(host.port, request(b"GET", b"/keeperpage.css") * 50, answers=50)
    check(statuses(answer) == [200] * 50,
          f"50 pipelined requests: answered {statuses(answer)[:5]}... ({len(statuses(answer))})")

    # None of the malformed checks counted as a wrong password on the live page.
    status, body = check_once(host.port, live.decode(), "wrong")
    check(status == 200 and INCORRECT in body and SORRY not in body,
          f"the live page after the malformed requests: {status} {body[:100]!r}")




# --- page flood ---------------------------------------------------------------------------------

def flood(port, world, count, clients=8):
    """Loads count pages over kept-alive connections from the attackers' addresses."""
    loaded = [0]
    next_index = [0]
    lock = threading.Lock()

    def client(number):
        conn = Connection(port, ATTACKERS[number % len(ATTACKERS)])
        while True:
            with lock:
                index = next_index[0]
                next_index[0] += 1
            if index >= count:
                break
            try:
                conn.request("GET", "/")
                response = conn.getresponse()
                body = response.read()
            except OSError:
                conn.close()
                conn = Connection(port, ATTACKERS[number % len(ATTACKERS)])
                conn.request("GET", "/")
                response = conn.getresponse()
                body = response.read()
            if check(response.status == 200, f"flood: page load {index} answered {response.status}"):
                world.new_page(f"flood page {index}", body)
                with lock:
                    loaded[0] += 1
        conn.close()

    threads = [threading.Thread(target=client, args=(n,)) for n in range(clients)]
    for thread in threads:
        thread.start()
    return threads, loaded


def run_page_flood(host, world):
    """Page loads cost the host nothing to keep: a flood of them leaves its memory where it was and
    pushes out no page, neither one in use nor one just loaded; page loads from the administrator
    meanwhile take no longer than a second."""
    # The pages belong to a visitor of their own (127.0.0.10): the administrator's record of
    # checks is left for the check flood.
    visitor = "127.0.0.10"
    in_use = load_page(host.port, world, "a visitor's page in use", visitor)
    status, body = check_once(host.port, in_use, "first wrong", visitor)
    check(status == 200 and INCORRECT in body, f"the page in use before the flood: {status}")
    just_loaded = load_page(host.port, world, "a visitor's page just loaded", visitor)
    sampler = RssSampler(host)
    sampler.start()
    before = host.rss_mib()
    started = time.monotonic()
    threads, loaded = flood(host.port, world, PAGE_FLOOD)
    loads = []
    while any(thread.is_alive() for thread in threads):
        status, seconds = timed_page_load(host.port, world, "page load during the flood")
        check(status == 200, f"the administrator's page load during the flood: {status}")
        loads.append(seconds)
        time.sleep(0.3)
    for thread in threads:
        thread.join()
    seconds = time.monotonic() - started
    peak = sampler.finish()
    after = host.rss_mib()
    status, body = check_once(host.port, in_use, "second wrong", visitor)
    kept_count = status == 200 and INCORRECT in body and SORRY not in body
    status2, body2 = check_once(host.port, just_loaded, "wrong", visitor)
    print(f"page flood: {loaded[0]} page loads from 8 addresses in {seconds:.1f} s "
          f"({loaded[0] / seconds:.0f} /s); RSS {before:.1f} -> {after:.1f} MiB (peak {peak:.1f}); "
          f"the administrator's page loads meanwhile: at most "
          f"{max(loads, default=0) * 1000:.0f} ms over {len(loads)} (goal 200 within 1000 ms); "
          f"the page in use afterwards: {status} {'count kept' if kept_count else 'LOST'}, the "
          f"page just loaded: {status2}", flush=True)
    check(loaded[0] == PAGE_FLOOD, f"flood: only {loaded[0]} pages loaded")
    check(max(loads, default=0) <= 1.0, "a page load during the flood took over a second")
    check(kept_count, f"the page in use after the flood: {status} {body[:80]!r}")
    check(status2 == 200 and INCORRECT in body2,
          f"the page loaded before the flood: {status2} {body2[:80]!r}")
    check(after - before < 30, f"flood: memory grew from {before:.1f} to {after:.1f} MiB")


# --- secrets in memory and core dumps -----------------------------------------------------------

def copies_in_memory(pid, needle):
    """Places in the process's memory holding needle (reading /proc/PID/mem needs ptrace rights
    over the process: root, as the host is not dumpable). None when it cannot be read."""
    found = 0
    try:
        maps = open(f"/proc/{pid}/maps")
        memory = open(f"/proc/{pid}/mem", "rb", 0)
    except OSError:
        return None
    with maps, memory:
        for line in maps:
            fields = line.split()
            start, end = (int(x, 16) for x in fields[0].split("-"))
            if not fields[1].startswith("r") or end - start > (1 << 30) or "[v" in line:
                continue  # unreadable, the kernel's, or a sanitizer's shadow
            at = start
            while at < end:
                size = min(1 << 22, end - at)
                try:
                    memory.seek(at)
                    chunk = memory.read(size)
                except OSError:
                    break
                found += chunk.count(needle)
                at += max(size - len(needle), 1)
    return found


def core_dumps_possible(work):
    """Whether this machine writes a core file for a crashing process allowed one: a child with
    no core limit aborts in `work`."""
    folder = os.path.join(work, "control")
    os.makedirs(folder)
    child = subprocess.run([sys.executable, "-c", "import os, resource; "
                            "resource.setrlimit(resource.RLIMIT_CORE, (-1, -1)); os.abort()"],
                           cwd=folder, capture_output=True)
    return child.returncode != 0 and any(name.startswith("core") for name in os.listdir(folder))


def run_secrets(work, password):
    """A host allowed any core file size, run as another user where this run is root: it must
    make itself undumpable with no core limit, keep no copy of the password in its memory after
    checks, and leave no core file when it crashes."""
    user = 65534 if os.geteuid() == 0 else None
    folder = os.path.join(work, "crash")
    os.makedirs(folder)
    os.chmod(folder, 0o777)
    host = Host(os.path.join(work, "secrets"), password, core_limit=resource_unlimited(),
                user=user, cwd=folder)
    world = Secrets(password, host.password_file)
    try:
        token = load_page(host.port, world, "page for the secrets")
        status, body = check_once(host.port, token, password)
        check(status == 200 and SUPPORT_PAGE in body, f"secrets: the right password: {status}")
        status, body = check_once(host.port, token, password[::-1])
        check(status == 200 and INCORRECT in body, f"secrets: a wrong password: {status}")
        with open(f"/proc/{host.pid}/limits") as f:
            core_line = next(line for line in f if line.startswith("Max core file size"))
        core_zero = core_line.split()[4:6] == ["0", "0"]
        undumpable = None
        if user is not None:
            # The files of a process that is not dumpable belong to root, whoever runs it.
            undumpable = os.stat(f"/proc/{host.pid}/status").st_uid == 0
        copies = copies_in_memory(host.pid, password.encode())
        host.process.send_signal(signal.SIGSEGV)
        host.process.wait(timeout=30)
        cores = [name for name in os.listdir(folder) if name.startswith("core")]
        control = core_dumps_possible(work)
        print(f"secrets: core limit of the host {'0' if core_zero else 'NOT 0'} "
              f"({core_line.split()[4]}); not dumpable: "
              f"{'yes' if undumpable else 'cannot tell without root' if undumpable is None else 'NO'}; "
              f"copies of the password in its memory after a right and a wrong check: "
              f"{'unreadable without root' if copies is None else copies}; core files after "
              f"SIGSEGV: {len(cores)} (a process allowed one writes one here: "
              f"{'yes' if control else 'no'})", flush=True)
        check(core_zero, f"the host's core limit: {core_line.strip()}")
        check(undumpable is not False, "the host is dumpable")
        check(copies in (0, None), f"{copies} copies of the password in the host's memory")
        check(not cores, f"the crashed host left core files: {cores}")
        check(world.leaks(host.log_text().encode()) is None, "the secrets host's log leaks")
    finally:
        if host.alive():
            host.process.kill()
            host.process.wait()
        host.log.close()


def resource_unlimited():
    return resource.RLIM_INFINITY


# --- hostile files and signals -----------------------------------------------------------------

def refuses_quickly(what, arguments, message, expected_code=1):
    started = time.monotonic()
    try:
        done = subprocess.run([HOST_PROGRAM, *arguments], capture_output=True, text=True,
                              timeout=10)
    except subprocess.TimeoutExpired:
        fail(f"{what}: the host hung")
        return
    seconds = time.monotonic() - started
    check(done.returncode == expected_code and message in done.stderr,
          f"{what}: exit {done.returncode}, {done.stderr.strip()!r}")
    return seconds


def run_hostile_files(work, password):
    """A named pipe as the password file or the configuration, a device, a folder, and hashes that
    ask for endless work or are no argon2id: each refused at once with a clear message."""
    config, password_file = set_password(os.path.join(work, "files"), password)
    fifo = os.path.join(work, "files", "fifo")
    os.mkfifo(fifo)
    with open(password_file) as f:
        good = f.read().strip()
    tail = good[good.index("p=1$") + 3:]
    endless = os.path.join(work, "files", "endless")
    argon2i = os.path.join(work, "files", "argon2i")
    for path, text in ((endless, "$argon2id$v=19$m=65536,t=4294967295,p=1" + tail),
                       (argon2i, "$argon2i$v=19$m=65536,t=2,p=1" + tail)):
        with open(path, "w") as f:
            f.write(text + "\n")
        os.chmod(path, 0o600)
    serve = ["serve", "--config", config, "--library", LIBRARY, "--assets", PAGE_DIR,
             "--port", "0", "--support-host", "http://support.example.com"]
    cases = [
        ("a named pipe as the password file", serve + ["--password-file", fifo],
         "is a named pipe, not a regular file", 1),
        ("a device as the password file", serve + ["--password-file", "/dev/zero"],
         "is a device, not a regular file", 1),
        ("a folder as the password file", serve + ["--password-file", work],
         "is a folder, not a regular file", 1),
        ("a hash with t = 2^32 - 1", serve + ["--password-file", endless],
         "t=4294967295 passes", 1),
        ("an argon2i hash", serve + ["--password-file", argon2i], "no argon2id password hash", 1),
        ("a named pipe as the configuration", ["serve", "--config", fifo],
         "is a named pipe, not a regular file", 2),
    ]
    times = []
    for what, arguments, message, code in cases:
        times.append(refuses_quickly(what, arguments, message, code) or 0)
    print(f"hostile files: {len(cases)} refused, each within {max(times) * 1000:.0f} ms "
          f"(a named pipe as the password file used to hang the host beyond SIGTERM)", flush=True)


def run_stray_signals(host):
    """SIGHUP and SIGUSR1 neither end the host nor stop its serving."""
    for stray in (signal.SIGHUP, signal.SIGUSR1, signal.SIGUSR2):
        host.process.send_signal(stray)
    time.sleep(0.3)
    alive = host.alive()
    status, _ = http_get(host.port, "/keeperpage.css") if alive else (0, b"")
    print(f"stray signals: after SIGHUP, SIGUSR1 and SIGUSR2 the host is "
          f"{'up and answers ' + str(status) if alive else 'GONE'}", flush=True)
    check(alive and status == 200, "a stray signal ended the host or stopped its serving")


def main():
    allow_many_sockets()
    password = "Atk-" + secrets.token_urlsafe(12)
    started = time.monotonic()
    if SANITIZED:
        print(f"sanitizer build: page flood of {PAGE_FLOOD} loads (12000 otherwise)", flush=True)
    with tempfile.TemporaryDirectory(prefix="keeperpage-attack-") as work:
        os.chmod(work, 0o755)
        # A minute of guessing against a host with the throttle as shipped, beside everything
        # else.
        throttled = Host(os.path.join(work, "throttled"), password)
        throttled_world = Secrets(password, throttled.password_file)
        guessing, guessed = start_guessing(throttled, GUESSING_SECONDS)

        run_hostile_files(work, password)
        limited = Host(os.path.join(work, "limit"), password, open_files=160)
        try:
            run_connection_limit(limited, Secrets(password, limited.password_file))
        finally:
            stop_and_vet(limited, Secrets(password, limited.password_file))
        run_secrets(work, password)

        # The main host allows plenty of wrong passwords: the throttle is measured above.
        host = Host(os.path.join(work, "main"), password,
                    options=["--failed-checks-per-minute", "100000"])
        request.host = f"127.0.0.1:{host.port}".encode()
        world = Secrets(password, host.password_file)
        slow = None
        try:
            load_page(host.port, world, "first page")
            baseline = host.rss_mib()
            print(f"host pid {host.pid} port {host.port}; RSS at start {baseline:.1f} MiB"
                  f"{' (sanitized build)' if SANITIZED else ''}", flush=True)
            run_malformed(host, world)
            print(f"  RSS after the malformed requests: {host.rss_mib():.1f} MiB", flush=True)
            if check(host.alive(), "the host died during the malformed requests"):
                slow = run_slow_clients(host, world, password)
            if check(host.alive(), "the host died while slow clients hung on it"):
                run_page_flood(host, world)
            if slow is not None:
                finish_slow_clients(slow)
                slow = None
            if check(host.alive(), "the host died during the page flood"):
                run_half_closes_and_resets(host, HALF_CLOSES)
            if check(host.alive(), "the host died during the half-closes and resets"):
                run_held_connections(host, world, HELD_CONNECTIONS, "the host as shipped")
            if check(host.alive(), "the host died beside the held connections"):
                run_check_flood(host, world, password, CHECK_FLOOD_CONNECTIONS,
                                CHECK_FLOOD_SECONDS)
            if check(host.alive(), "the host died during the check flood"):
                peak = run_wrong_passwords(host, world, password)
                check(peak - baseline < MAX_CHECKS * ARGON2_MIB + GROWTH_LIMIT_MIB,
                      f"peak memory while checking: {peak:.1f} MiB from {baseline:.1f} MiB")
            if check(host.alive(), "the host died during the guessing"):
                run_stray_signals(host)
                final = host.rss_mib()
                print(f"RSS: start {baseline:.1f} MiB, end {final:.1f} MiB, growth "
                      f"{final - baseline:.1f} MiB (limit {GROWTH_LIMIT_MIB})", flush=True)
                check(final - baseline < GROWTH_LIMIT_MIB,
                      f"memory grew by {final - baseline:.1f} MiB")
                status, _ = http_get(host.port, "/keeperpage.css")
                check(status == 200, f"the host no longer answers at the end: {status}")
        finally:
            if slow is not None:
                slow.finish()
            log = stop_and_vet(host, world)
        print(f"host log: {log.count(chr(10))} lines", flush=True)

        finish_guessing(throttled, throttled_world, password, guessing, guessed,
                        GUESSING_SECONDS)
        stop_and_vet(throttled, throttled_world)
    print(f"attack run: {time.monotonic() - started:.0f} s", flush=True)
    if failures:
        print(f"{len(failures)} failures", flush=True)
        return 1
    print("all attacks answered properly", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
