#!/usr/bin/env python3
"""keeperpage-host under load and attack on 127.0.0.1.

Starts the real host (password set by its own set-password command, free port) and throws at it:
malformed requests, slow clients that hold connections, a flood of page loads past the page bound,
and wrong passwords at speed. Throughout, the host must stay up, answer properly, keep its memory
bounded and never let a secret (the password, its hash, the password file or another page's token)
out in an answer or its log. Run by ctest; the environment names the host, library and page files.
"""

import concurrent.futures
import http.client
import os
import random
import re
import resource
import secrets
import select
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

HOST_PROGRAM = os.environ["KEEPERPAGE_HOST"]
LIBRARY = os.environ["KEEPERPAGE_LIBRARY"]
PAGE_DIR = os.environ["KEEPERPAGE_PAGE_DIR"]
SANITIZED = os.environ.get("KEEPERPAGE_SANITIZED") == "1"

ADDRESS = "127.0.0.1"
THREADS = 16  # the host's default number of request threads
MAX_PAGES = 10000  # the host's default page bound
MAX_CHECKS = 4  # the host's default cap of concurrent password checks
ARGON2_MIB = 64  # memory of one check (interactive limits)
# Growth of the host's resident memory allowed over the run. A sanitized host keeps red zones
# around every block, a quarantine of freed ones and per-thread caches, several times what the
# same blocks cost otherwise; whether memory stays bounded is also checked across a second flood.
GROWTH_LIMIT_MIB = 200 if SANITIZED else 100
TOKEN = re.compile(rb"[0-9a-f]{64}")
PAGE_TOKEN = re.compile(rb'name="keeperpage-token" content="([0-9a-f]{64})"')
SUPPORT_PAGE = b"vlt_suppprt/index.htm"
INCORRECT = b'"incorrect"'
SORRY = b"Sorry. Please leave from here."
EXPIRED = b"unknown or expired page"

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


class Secrets:
    """Everything no answer may contain, and the tokens handed out so far."""

    def __init__(self, password, password_file):
        self.password = password.encode()
        with open(password_file, "rb") as f:
            self.file_text = f.read().strip()
        self.lock = threading.Lock()
        self.tokens = set()

    def leaks(self, data, own_token=None):
        """Returns what data leaks, or None."""
        if self.password in data:
            return "the password"
        if self.file_text in data:
            return "the password hash"
        if b"$argon2" in data:
            return "an argon2 hash"
        with self.lock:
            for found in TOKEN.findall(data):
                if found != own_token and found in self.tokens:
                    return "another page's token " + found.decode()
        return None

    def vet(self, what, data, own_token=None):
        leak = self.leaks(data, own_token)
        check(leak is None, f"{what}: the answer leaks {leak}")

    def new_page(self, what, body):
        """Takes a page load's body; returns its token after checking it is fresh and alone."""
        match = PAGE_TOKEN.search(body)
        if not check(match is not None, f"{what}: no token in the page"):
            return None
        token = match.group(1)
        self.vet(what, body, token)
        with self.lock:
            check(token not in self.tokens, f"{what}: a token was handed out twice")
            self.tokens.add(token)
        return token.decode()


class Host:
    def __init__(self, work, password, open_files=None):
        os.makedirs(work)
        self.work = work
        self.password_file = os.path.join(work, "password-hash")
        common = ["--config", "/dev/null", "--password-file", self.password_file]
        setter = subprocess.run([HOST_PROGRAM, "set-password", *common], input=password + "\n",
                                capture_output=True, text=True, timeout=60)
        if setter.returncode != 0:
            raise SystemExit("set-password failed: " + setter.stderr)
        self.log_path = os.path.join(work, "host.log")
        self.log = open(self.log_path, "wb")
        env = dict(os.environ)
        if SANITIZED:
            # Freed blocks are held back for use-after-free checks; a smaller quarantine keeps
            # that hold from passing for growth of the host's own memory.
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=16"
        self.process = subprocess.Popen(
            [HOST_PROGRAM, "serve", *common, "--library", LIBRARY, "--assets", PAGE_DIR,
             "--address", ADDRESS, "--port", "0"],
            stdout=subprocess.PIPE, stderr=self.log, env=env,
            preexec_fn=None if open_files is None else lambda: resource.setrlimit(
                resource.RLIMIT_NOFILE, (open_files, resource.getrlimit(resource.RLIMIT_NOFILE)[1])))
        line = self.process.stdout.readline().decode()
        found = re.search(r"listening on http://127\.0\.0\.1:(\d+)/", line)
        if not found:
            self.process.kill()
            raise SystemExit("the host did not start: " + line + self.log_text())
        self.port = int(found.group(1))
        self.pid = self.process.pid

    def log_text(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def alive(self):
        return self.process.poll() is None

    def rss_mib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        return -1.0

    def stop(self):
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            code = None
        self.log.close()
        return code


class RssSampler(threading.Thread):
    """Samples the host's resident memory while a phase runs."""

    def __init__(self, host):
        super().__init__(daemon=True)
        self.host = host
        self.peak = host.rss_mib()
        self.done = threading.Event()

    def run(self):
        while not self.done.wait(0.02):
            try:
                self.peak = max(self.peak, self.host.rss_mib())
            except OSError:
                return

    def finish(self):
        self.done.set()
        self.join()
        return self.peak


def connect(port, timeout=20.0):
    sock = socket.create_connection((ADDRESS, port), timeout=timeout)
    sock.settimeout(timeout)
    return sock


def read_all(sock, deadline, data=b"", enough=lambda data: False):
    """Reads until the host closes the connection, the deadline passes or `enough(data)` holds."""
    while time.monotonic() < deadline and not enough(data):
        try:
            chunk = sock.recv(65536)
        except (socket.timeout, ConnectionResetError, BrokenPipeError):
            break
        if not chunk:
            break
        data += chunk
    return data


def statuses(data):
    """The status of each answer in data, in order."""
    return [int(m.group(1)) for m in re.finditer(rb"HTTP/1\.[01] (\d{3}) ", data)]


def complete_answers(data):
    """How many whole answers (head and body) data holds; interim 1xx answers are skipped."""
    count, at = 0, 0
    while True:
        end = data.find(b"\r\n\r\n", at)
        if end < 0:
            return count
        head = data[at:end]
        length = re.search(rb"\r\ncontent-length: *(\d+)", head, re.IGNORECASE)
        body_end = end + 4 + (int(length.group(1)) if length else 0)
        if body_end > len(data):
            return count
        if not re.match(rb"HTTP/1\.[01] 1\d\d ", head):
            count += 1
        at = body_end


def exchange(port, request, answers=1, timeout=25.0):
    """Sends raw bytes and reads until `answers` whole answers came or the host closed."""
    sock = connect(port, timeout)
    data = b""
    deadline = time.monotonic() + timeout
    try:
        try:
            sock.sendall(request)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the host may close before taking everything: its answer is still read
        return read_all(sock, deadline, data, lambda data: complete_answers(data) >= answers)
    finally:
        sock.close()


def http_get(port, path):
    conn = http.client.HTTPConnection(ADDRESS, port, timeout=30)
    try:
        conn.request("GET", path)
        response = conn.getresponse()
        return response.status, response.read()
    finally:
        conn.close()


def post_check(conn, token, typed):
    headers = {"Content-Type": "text/plain;charset=UTF-8"}
    if token is not None:
        headers["X-Keeper-Token"] = token
    conn.request("POST", "/check", body=typed.encode() if isinstance(typed, str) else typed,
                 headers=headers)
    response = conn.getresponse()
    return response.status, response.read()


def check_once(port, token, typed):
    """A password check on a connection of its own (a kept-alive one is closed when idle)."""
    conn = http.client.HTTPConnection(ADDRESS, port, timeout=60)
    try:
        return post_check(conn, token, typed)
    finally:
        conn.close()


def load_page(port, world, what):
    status, body = http_get(port, "/")
    check(status == 200, f"{what}: page load answered {status}")
    return world.new_page(what, body)


# --- malformed requests -------------------------------------------------------------------------

def request(method, path, headers=(), body=b"", version=b"HTTP/1.1"):
    head = method + b" " + path + b" " + version + b"\r\nHost: 127.0.0.1\r\n"
    for name, value in headers:
        head += name + b": " + value + b"\r\n"
    return head + b"\r\n" + body


def post(token, body, content_type=b"text/plain;charset=UTF-8", extra=()):
    headers = [(b"X-Keeper-Token", token)] if token else []
    headers += [(b"Content-Type", content_type), (b"Content-Length", str(len(body)).encode())]
    return request(b"POST", b"/check", headers + list(extra), body)


def malformed_cases(live):
    """(name, bytes, allowed statuses (0: closed without an answer), shut the sending side)."""
    rng = random.Random(7)
    unknown = secrets.token_hex(32).encode()
    plain = [(b"Content-Type", b"text/plain")]
    many_headers = b"".join(b"X-Header-%d: value\r\n" % i for i in range(200000))
    cases = [
        ("random bytes", bytes(rng.getrandbits(8) for _ in range(4000)), {400, 0}),
        ("NUL bytes", b"\x00" * 2000 + b"\r\n\r\n", {400, 0}),
        ("TLS hello", bytes.fromhex("160301020001") + os.urandom(300), {400, 0}),
        ("empty lines", b"\r\n\r\n\r\n", {400, 0}),
        ("no target", b"GET\r\n\r\n", {400}),
        ("HTTP/0.9", b"GET /\r\n\r\n", {400}),
        ("HTTP/9.9", b"GET / HTTP/9.9\r\nHost: x\r\n\r\n", {400, 505}),
        ("lower-case method", b"get / HTTP/1.1\r\nHost: x\r\n\r\n", {400, 405, 501}),
        ("made-up method", b"BREW / HTTP/1.1\r\nHost: x\r\n\r\n", {400, 405, 501}),
        ("extra field", b"GET / HTTP/1.1 x\r\nHost: x\r\n\r\n", {400}),
        ("double blanks", b"GET  /  HTTP/1.1\r\nHost: x\r\n\r\n", {200, 400}),
        ("huge request line", b"GET /" + b"a" * 100000 + b" HTTP/1.1\r\n\r\n", {400, 414, 431, 0}),
        ("huge header", request(b"GET", b"/", [(b"X-Big", b"b" * 100000)]), {400, 431, 0}),
        ("200,000 headers", b"GET / HTTP/1.1\r\n" + many_headers + b"\r\n", {400, 431, 0}),
        ("header without colon", b"GET /keeperpage.css HTTP/1.1\r\nNoColon\r\n\r\n", {200, 400}),
        ("folded header", b"GET /keeperpage.css HTTP/1.1\r\nX-A: a\r\n  b\r\n\r\n", {200, 400}),
        ("NUL in a header", b"GET /keeperpage.css HTTP/1.1\r\nX-A: a\x00b\r\n\r\n", {200, 400}),
        ("no Host", b"GET /keeperpage.css HTTP/1.1\r\n\r\n", {200, 400}),
        ("two Hosts", request(b"GET", b"/keeperpage.css", [(b"Host", b"evil")]), {200, 400}),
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
        cases.append((b"GET " + path[:40], request(b"GET", path), {200, 400, 404, 414}))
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
    head = (b"POST /check HTTP/1.1\r\nHost: x\r\nX-Keeper-Token: " + live +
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
    conn = http.client.HTTPConnection(ADDRESS, host.port, timeout=60)
    status, body = post_check(conn, live.decode(), "wrong")
    conn.close()
    check(status == 200 and INCORRECT in body and SORRY not in body,
          f"the live page after the malformed requests: {status} {body[:100]!r}")


# --- slow clients --------------------------------------------------------------------------------

class SlowClients:
    """Connections that trickle their request a byte at a time or never read their answers."""

    def __init__(self, port, tricklers, sinks):
        self.port = port
        self.stop = threading.Event()
        self.closed_after = []  # seconds until the host dropped each trickler
        self.lock = threading.Lock()
        self.sockets = []
        self.threads = [threading.Thread(target=self.trickle, daemon=True)
                        for _ in range(tricklers)]
        for _ in range(sinks):
            sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            sock.connect((ADDRESS, port))
            sock.setblocking(False)
            try:
                sock.send(request(b"GET", b"/keeperpage.js") * 400)
            except BlockingIOError:
                pass
            self.sockets.append(sock)
        for thread in self.threads:
            thread.start()

    def trickle(self):
        start = time.monotonic()
        sock = connect(self.port)
        data = b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + b"X-Slow: s\r\n" * 10000
        try:
            for byte in data:
                if self.stop.wait(0.25):
                    break
                sock.send(bytes([byte]))
        except (BrokenPipeError, ConnectionResetError, socket.timeout):
            with self.lock:
                self.closed_after.append(time.monotonic() - start)
        finally:
            sock.close()

    def finish(self):
        self.stop.set()
        for thread in self.threads:
            thread.join()
        for sock in self.sockets:
            sock.close()


def normal_visit(port, world, password):
    """A page load and the right password, as a browser does it; returns the seconds taken."""
    started = time.monotonic()
    conn = http.client.HTTPConnection(ADDRESS, port, timeout=45)
    try:
        conn.request("GET", "/")
        response = conn.getresponse()
        body = response.read()
        check(response.status == 200, f"normal visit: page answered {response.status}")
        token = world.new_page("normal visit", body)
        for asset in ("/keeperpage.css", "/keeperpage.js"):
            conn.request("GET", asset)
            response = conn.getresponse()
            data = response.read()
            check(response.status == 200, f"normal visit: {asset} answered {response.status}")
            world.vet(f"normal visit {asset}", data)
        status, body = post_check(conn, token, password)
        world.vet("normal visit: right password", body)
        check(status == 200 and SUPPORT_PAGE in body,
              f"normal visit: the right password answered {status} {body[:100]!r}")
    except (OSError, http.client.HTTPException) as error:
        fail(f"normal visit while slow clients hang: {error!r}")
    return time.monotonic() - started


def run_slow_clients(host, world, password):
    tricklers, sinks = 3 * THREADS, 2 * THREADS
    slow = SlowClients(host.port, tricklers, sinks)
    time.sleep(2.0)  # every slow connection has been taken and holds whatever it can
    seconds = normal_visit(host.port, world, password)
    print(f"slow clients: {tricklers} trickling + {sinks} not reading ({THREADS} host threads); "
          f"a normal visit took {seconds:.2f} s", flush=True)
    return slow


def finish_slow_clients(slow):
    # A trickler is dropped once its request has taken too long; give the host ample time.
    deadline = time.monotonic() + 30
    while len(slow.closed_after) < len(slow.threads) and time.monotonic() < deadline:
        time.sleep(0.2)
    dropped = sorted(slow.closed_after)
    slow.finish()
    check(len(dropped) == len(slow.threads),
          f"slow clients: the host dropped only {len(dropped)} of {len(slow.threads)} tricklers")
    if dropped:
        print(f"slow clients: tricklers dropped after {dropped[0]:.1f}..{dropped[-1]:.1f} s",
              flush=True)


# --- page flood ---------------------------------------------------------------------------------

def flood(port, world, count, clients=8):
    """Loads count pages over keep-alive connections; returns the tokens in load order."""
    tokens = [None] * count
    next_index = [0]
    lock = threading.Lock()

    def client():
        conn = http.client.HTTPConnection(ADDRESS, port, timeout=60)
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
            except (OSError, http.client.HTTPException):
                conn.close()
                conn = http.client.HTTPConnection(ADDRESS, port, timeout=60)
                conn.request("GET", "/")
                response = conn.getresponse()
                body = response.read()
            if check(response.status == 200, f"flood: page load {index} answered {response.status}"):
                with lock:
                    tokens[index] = (index, world.new_page(f"flood page {index}", body))
            if response.getheader("Connection", "").lower() == "close":
                conn.close()
        conn.close()

    threads = [threading.Thread(target=client) for _ in range(clients)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    # Loads overlap, so the order the host saw is close to, not exactly, the index order.
    return [t[1] for t in tokens if t is not None]


def run_flood(host, world):
    extra = 2000
    sampler = RssSampler(host)
    sampler.start()
    started = time.monotonic()
    tokens = flood(host.port, world, MAX_PAGES + extra)
    seconds = time.monotonic() - started
    rss_full = host.rss_mib()
    check(len(tokens) == MAX_PAGES + extra, f"flood: only {len(tokens)} pages loaded")
    print(f"page flood: {len(tokens)} page loads in {seconds:.1f} s "
          f"({len(tokens) / seconds:.0f} /s) against a bound of {MAX_PAGES}; RSS {rss_full:.1f} MiB",
          flush=True)

    # The oldest pages are gone: the host's expired answer. (Loads ran 8 at a time, so only pages
    # well clear of the boundary are certain.)
    for index in (0, 1, extra // 2, extra - 50):
        status, body = check_once(host.port, tokens[index], "wrong")
        world.vet("expired page", body)
        check(status == 404 and EXPIRED in body,
              f"flood: page {index} of {len(tokens)} answered {status} {body[:80]!r}")
    # Pages just inside the bound are alive.
    survivor = tokens[extra + 50]
    for index in (extra + 50, len(tokens) - 1):
        status, body = check_once(host.port, tokens[index], "wrong")
        check(status == 200 and INCORRECT in body,
              f"flood: live page {index} answered {status} {body[:80]!r}")
    # Use is what counts: the page just used survives another flood of half the bound, while a
    # page loaded before it and left alone goes.
    untouched = tokens[extra + 60]
    more = flood(host.port, world, MAX_PAGES // 2)
    status, body = check_once(host.port, survivor, "wrong")
    check(status == 200 and INCORRECT in body,
          f"flood: the page used before the second flood answered {status} {body[:80]!r}")
    status, body = check_once(host.port, untouched, "wrong")
    check(status == 404 and EXPIRED in body,
          f"flood: a page left alone answered {status} {body[:80]!r} after the second flood")
    peak = sampler.finish()
    rss_after = host.rss_mib()
    print(f"page flood: another {len(more)} loads; RSS {rss_after:.1f} MiB "
          f"(after the first flood {rss_full:.1f}, peak {peak:.1f})", flush=True)
    check(rss_after - rss_full < 30,
          f"flood: memory kept growing past the bound ({rss_full:.1f} -> {rss_after:.1f} MiB)")


# --- wrong passwords at speed -------------------------------------------------------------------

def run_wrong_passwords(host, world, password):
    sampler = RssSampler(host)
    sampler.start()
    started = time.monotonic()
    expected = [(200, INCORRECT, False), (200, INCORRECT, False), (200, SORRY, True),
                (409, b"", True), (409, b"", True)]

    def guesser(number):
        conn = http.client.HTTPConnection(ADDRESS, host.port, timeout=120)
        try:
            conn.request("GET", "/")
            response = conn.getresponse()
            token = world.new_page(f"guesser {number}", response.read())
            for attempt, (status_wanted, text, locked) in enumerate(expected):
                status, body = post_check(conn, token, f"guess-{number}-{attempt}")
                world.vet(f"guesser {number}", body)
                check(status == status_wanted and text in body
                      and (b'"hide"' in body) == (locked and status == 200)
                      and SUPPORT_PAGE not in body,
                      f"guesser {number}, attempt {attempt + 1}: {status} {body[:120]!r}")
            status, body = post_check(conn, token, password)
            check(status == 409, f"guesser {number}: right password on a locked page: {status}")
        except (OSError, http.client.HTTPException) as error:
            fail(f"guesser {number}: {error!r}")
        finally:
            conn.close()

    guessers = THREADS + 4
    waits = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=guessers) as pool:
        running = [pool.submit(guesser, number) for number in range(guessers)]
        time.sleep(0.5)
        # Other visitors do not wait behind the checks (the figure is printed, not judged).
        for _ in range(5):
            begin = time.monotonic()
            status, _ = http_get(host.port, "/keeperpage.css")
            waits.append(time.monotonic() - begin)
            check(status == 200, f"a style sheet while guessers run: {status}")
        for future in running:
            future.result()

    # Many connections on one page at once: the page's count still locks at exactly three.
    token = load_page(host.port, world, "shared page")

    def shared_guess(number):
        conn = http.client.HTTPConnection(ADDRESS, host.port, timeout=120)
        try:
            return post_check(conn, token, f"shared-{number}")
        finally:
            conn.close()

    with concurrent.futures.ThreadPoolExecutor(max_workers=24) as pool:
        answers = list(pool.map(shared_guess, range(24)))
    plain = sum(1 for s, b in answers if s == 200 and INCORRECT in b and SORRY not in b)
    locking = sum(1 for s, b in answers if s == 200 and SORRY in b)
    refused = sum(1 for s, _ in answers if s == 409)
    check((plain, locking, refused) == (2, 1, 21),
          f"24 guesses on one page: {plain} incorrect, {locking} locking, {refused} refused")
    seconds = time.monotonic() - started
    checks = guessers * 3 + 3
    peak = sampler.finish()

    # The right password still works on a fresh page.
    token = load_page(host.port, world, "page after the guessing")
    conn = http.client.HTTPConnection(ADDRESS, host.port, timeout=60)
    status, body = post_check(conn, token, password)
    conn.close()
    check(status == 200 and SUPPORT_PAGE in body,
          f"the right password after the guessing: {status} {body[:100]!r}")
    print(f"wrong passwords: {guessers} connections x 5 guesses + 24 on one page: {checks} "
          f"hashes in {seconds:.1f} s ({checks / seconds:.1f} /s); peak RSS {peak:.1f} MiB; "
          f"a style sheet meanwhile took at most {max(waits) * 1000:.0f} ms", flush=True)
    return peak


# --- connection limit ---------------------------------------------------------------------------

def run_connection_limit(work, password):
    """A host that may open few files: connections past what it may keep are refused with 503,
    and once they are gone it serves again."""
    open_files = 160
    kept = open_files - 64  # what the host keeps: its open-file limit less 64
    host = Host(os.path.join(work, "limit"), password, open_files=open_files)
    world = Secrets(password, host.password_file)
    held = []
    try:
        for _ in range(kept + 20):
            held.append(connect(host.port, timeout=10))
        refused = []
        deadline = time.monotonic() + 10
        waiting = list(held)
        while len(refused) < 20 and time.monotonic() < deadline:
            readable, _, _ = select.select(waiting, [], [], 0.5)
            for sock in readable:
                waiting.remove(sock)
                refused.append(read_all(sock, time.monotonic() + 5))
        check(len(refused) == 20 and all(statuses(a) == [503] for a in refused),
              f"connection limit: {len(refused)} of 20 refused, answers {[statuses(a) for a in refused]}")
        status, _ = http_get(host.port, "/keeperpage.css")
        check(status == 503, f"connection limit: a visit while the host is full answered {status}")
        for sock in held:
            sock.close()
        held = []
        status = 0
        deadline = time.monotonic() + 10
        while status != 200 and time.monotonic() < deadline:
            time.sleep(0.1)
            status, _ = http_get(host.port, "/keeperpage.css")
        check(status == 200, f"connection limit: a visit after the crowd left answered {status}")
        print(f"connection limit: {kept} connections kept, {len(refused)} more refused with 503; "
              f"served again once they left", flush=True)
    finally:
        for sock in held:
            sock.close()
        stop_and_vet(host, world)


def stop_and_vet(host, world):
    """Stops the host and checks how it ended and what it logged."""
    code = host.stop()
    log = host.log_text()
    check(code == 0, f"the host ended with {code} after SIGTERM")
    for marker in ("Sanitizer", "runtime error:", "terminate called"):
        check(marker not in log, f"the host's log reports {marker!r}")
    leak = world.leaks(log.encode())
    check(leak is None, f"the host's log leaks {leak}")
    if code != 0 or failures:
        print(log[-4000:])
    return log


def main():
    password = "Atk-" + secrets.token_urlsafe(12)
    with tempfile.TemporaryDirectory(prefix="keeperpage-attack-") as work:
        run_connection_limit(work, password)
        host = Host(os.path.join(work, "main"), password)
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
                print(f"  RSS with the slow clients: {host.rss_mib():.1f} MiB", flush=True)
                run_flood(host, world)
            if slow is not None:
                finish_slow_clients(slow)
                slow = None
            if check(host.alive(), "the host died during the page flood"):
                peak = run_wrong_passwords(host, world, password)
                check(peak - baseline < MAX_CHECKS * ARGON2_MIB + GROWTH_LIMIT_MIB,
                      f"peak memory while checking: {peak:.1f} MiB from {baseline:.1f} MiB")
            if check(host.alive(), "the host died during the guessing"):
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
    if failures:
        print(f"{len(failures)} failures", flush=True)
        return 1
    print("all attacks answered properly", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
