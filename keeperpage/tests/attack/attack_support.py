"""What the attack run shares: the host under attack, the secrets no answer may hold, and plain
socket clients that can speak from any loopback address.

The administrator speaks from 127.0.0.1; attackers speak from 127.0.0.2 to 127.0.0.9, so the
host's limits per client address can be told apart from its limits over all.
"""

import http.client
import os
import re
import resource
import signal
import socket
import subprocess
import threading
import time

HOST_PROGRAM = os.environ["KEEPERPAGE_HOST"]
LIBRARY = os.environ["KEEPERPAGE_LIBRARY"]
PAGE_DIR = os.environ["KEEPERPAGE_PAGE_DIR"]
SANITIZED = os.environ.get("KEEPERPAGE_SANITIZED") == "1"

ADDRESS = "127.0.0.1"  # where the host listens, and the administrator's address
ATTACKERS = [f"127.0.0.{n}" for n in range(2, 10)]
SUPPORT = "http://support.example.com"
THREADS = 16  # the host's default number of polling threads
MAX_PAGES = 10000  # the host's default bound on pages with state
MAX_CHECKS = 4  # the host's default number of checks running at once
ARGON2_MIB = 64  # memory of one check (interactive limits)
PER_ADDRESS = 32  # the host's default cap of connections from one address
# Growth of the host's resident memory allowed over the run. A sanitized host keeps red zones
# around every block, a quarantine of freed ones and per-thread caches, several times what the
# same blocks cost otherwise.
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


def allow_many_sockets():
    """This process opens thousands of sockets at once."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = min(hard, 65536) if hard != resource.RLIM_INFINITY else 65536
    if soft < wanted:
        resource.setrlimit(resource.RLIMIT_NOFILE, (wanted, hard))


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


def set_password(work, password):
    """Writes an empty configuration and the password hash into work; returns both paths."""
    os.makedirs(work, exist_ok=True)
    config = os.path.join(work, "keeperpage.conf")
    with open(config, "w") as f:
        f.write("# everything comes from the command line\n")
    password_file = os.path.join(work, "password-hash")
    setter = subprocess.run([HOST_PROGRAM, "set-password", "--config", config, "--password-file",
                             password_file], input=password + "\n", capture_output=True,
                            text=True, timeout=60)
    if setter.returncode != 0:
        raise SystemExit("set-password failed: " + setter.stderr)
    return config, password_file


class Host:
    """The real host on 127.0.0.1 and a free port, with a password of its own."""

    def __init__(self, work, password, options=(), open_files=None, core_limit=None,
                 user=None, cwd=None):
        self.work = work
        self.config, self.password_file = set_password(work, password)
        if user is not None:
            os.chown(work, user, user)
            os.chown(self.password_file, user, user)
        self.log_path = os.path.join(work, "host.log")
        self.log = open(self.log_path, "wb")
        env = dict(os.environ)
        if SANITIZED:
            # Freed blocks are held back for use-after-free checks; a smaller quarantine keeps
            # that hold from passing for growth of the host's own memory.
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=16"

        def prepare():
            if open_files is not None:
                resource.setrlimit(resource.RLIMIT_NOFILE,
                                   (open_files, resource.getrlimit(resource.RLIMIT_NOFILE)[1]))
            if core_limit is not None:
                resource.setrlimit(resource.RLIMIT_CORE, (core_limit, core_limit))
            if user is not None:
                os.setgroups([])
                os.setgid(user)
                os.setuid(user)

        self.process = subprocess.Popen(
            [HOST_PROGRAM, "serve", "--config", self.config, "--password-file",
             self.password_file, "--library", LIBRARY, "--assets", PAGE_DIR, "--address",
             ADDRESS, "--port", "0", "--support-host", SUPPORT, *options],
            stdout=subprocess.PIPE, stderr=self.log, env=env, preexec_fn=prepare, cwd=cwd)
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

    def descriptors(self):
        """The host's open descriptors, or where /proc/PID/fd cannot be read (the host is not
        dumpable, and reading it takes root) its TCP connections that are not yet closed."""
        try:
            return len(os.listdir(f"/proc/{self.pid}/fd"))
        except PermissionError:
            return self.connections()

    def connections(self):
        """TCP connections to the host's port in any state but LISTEN, TIME_WAIT and CLOSE."""
        count = 0
        for table in ("/proc/net/tcp", "/proc/net/tcp6"):
            try:
                with open(table) as f:
                    next(f)
                    for line in f:
                        fields = line.split()
                        local_port = int(fields[1].split(":")[1], 16)
                        if local_port == self.port and fields[3] not in ("0A", "06", "07"):
                            count += 1
            except OSError:
                pass
        return count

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


def connect(port, source=ADDRESS, timeout=20.0):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.bind((source, 0))
    sock.settimeout(timeout)
    sock.connect((ADDRESS, port))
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


def exchange(port, data, answers=1, timeout=25.0, source=ADDRESS):
    """Sends raw bytes and reads until `answers` whole answers came or the host closed."""
    sock = connect(port, source, timeout)
    deadline = time.monotonic() + timeout
    try:
        try:
            sock.sendall(data)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the host may close before taking everything: its answer is still read
        return read_all(sock, deadline, b"", lambda got: complete_answers(got) >= answers)
    finally:
        sock.close()


class Connection(http.client.HTTPConnection):
    """An HTTP connection from a chosen loopback address."""

    def __init__(self, port, source=ADDRESS, timeout=60):
        super().__init__(ADDRESS, port, timeout=timeout, source_address=(source, 0))


def http_get(port, path, source=ADDRESS, headers=None):
    conn = Connection(port, source, timeout=30)
    try:
        conn.request("GET", path, headers=headers or {})
        response = conn.getresponse()
        return response.status, response.read()
    finally:
        conn.close()


def post_check(conn, token, typed):
    """A check on an open connection; returns the status, the body and the Retry-After value."""
    headers = {"Content-Type": "text/plain;charset=UTF-8"}
    if token is not None:
        headers["X-Keeper-Token"] = token
    conn.request("POST", "/check", body=typed.encode() if isinstance(typed, str) else typed,
                 headers=headers)
    response = conn.getresponse()
    body = response.read()
    post_check.retry_after = response.getheader("Retry-After")
    return response.status, body


def check_once(port, token, typed, source=ADDRESS):
    """A password check on a connection of its own."""
    conn = Connection(port, source, timeout=60)
    try:
        return post_check(conn, token, typed)
    finally:
        conn.close()


def load_page(port, world, what, source=ADDRESS):
    status, body = http_get(port, "/", source)
    check(status == 200, f"{what}: page load answered {status}")
    return world.new_page(what, body)


def request(method, path, headers=(), body=b"", version=b"HTTP/1.1", host=None):
    """Raw request bytes; Host is the administrator's own 127.0.0.1:port unless given."""
    head = method + b" " + path + b" " + version + b"\r\nHost: " + (host or request.host) + b"\r\n"
    for name, value in headers:
        head += name + b": " + value + b"\r\n"
    return head + b"\r\n" + body


request.host = b"127.0.0.1"  # set to the main host's name once it listens


def post(token, body, content_type=b"text/plain;charset=UTF-8", extra=()):
    headers = [(b"X-Keeper-Token", token)] if token else []
    headers += [(b"Content-Type", content_type), (b"Content-Length", str(len(body)).encode())]
    return request(b"POST", b"/check", headers + list(extra), body)


def stop_and_vet(host, world, expected_code=0):
    """Stops the host and checks how it ended and what it logged."""
    code = host.stop()
    log = host.log_text()
    check(code == expected_code, f"the host ended with {code} after SIGTERM")
    for marker in ("Sanitizer", "runtime error:", "terminate called"):
        check(marker not in log, f"the host's log reports {marker!r}")
    leak = world.leaks(log.encode())
    check(leak is None, f"the host's log leaks {leak}")
    if code != expected_code or failures:
        print(log[-4000:])
    return log
