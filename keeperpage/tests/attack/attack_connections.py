"""Attacks on the host's connections: slow senders and non-readers, half-closes and resets,
and thousands of connections held open."""

import select
import socket
import struct
import threading
import time

from attack_support import (ADDRESS, ATTACKERS, PER_ADDRESS, SUPPORT_PAGE, THREADS, check,
                            connect, fail, http_get, post_check, read_all, request, Connection,
                            complete_answers)


# --- slow clients --------------------------------------------------------------------------------

class SlowClients:
    """Connections that trickle their request a byte at a time or never read their answers, from
    the attackers' addresses in turn."""

    def __init__(self, port, tricklers, sinks):
        self.port = port
        self.stop = threading.Event()
        self.closed_after = []  # seconds until the host dropped each trickler
        self.answers = []  # what each dropped trickler was told first
        self.lock = threading.Lock()
        self.sockets = []
        self.threads = [threading.Thread(target=self.trickle, args=(ATTACKERS[i % 8],),
                                         daemon=True) for i in range(tricklers)]
        for i in range(sinks):
            sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            sock.bind((ATTACKERS[i % 8], 0))
            sock.connect((ADDRESS, port))
            sock.setblocking(False)
            try:
                sock.send(request(b"GET", b"/keeperpage.js") * 400)
            except BlockingIOError:
                pass
            self.sockets.append(sock)
        for thread in self.threads:
            thread.start()

    def trickle(self, source):
        start = time.monotonic()
        sock = connect(self.port, source)
        data = request(b"GET", b"/", [(b"X-Slow", b"s")] * 10000)
        try:
            for byte in data:
                if self.stop.wait(0.25):
                    break
                sock.send(bytes([byte]))
                readable, _, _ = select.select([sock], [], [], 0)
                if readable:
                    told = read_all(sock, time.monotonic() + 2)
                    with self.lock:
                        self.closed_after.append(time.monotonic() - start)
                        self.answers.append(told)
                    break
        except (BrokenPipeError, ConnectionResetError, socket.timeout):
            with self.lock:
                self.closed_after.append(time.monotonic() - start)
                self.answers.append(b"")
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
    conn = Connection(port, timeout=45)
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
    except (OSError, ValueError) as error:
        fail(f"normal visit while slow clients hang: {error!r}")
    finally:
        conn.close()
    return time.monotonic() - started


def run_slow_clients(host, world, password):
    tricklers, sinks = 3 * THREADS, 2 * THREADS
    slow = SlowClients(host.port, tricklers, sinks)
    time.sleep(2.0)  # every slow connection has been taken and holds whatever it can
    seconds = normal_visit(host.port, world, password)
    print(f"slow clients: {tricklers} trickling + {sinks} not reading, from 8 addresses; "
          f"a normal visit took {seconds:.2f} s", flush=True)
    return slow


def finish_slow_clients(slow):
    # A trickler is dropped once its request has taken ten seconds; give the host ample time.
    deadline = time.monotonic() + 30
    while len(slow.closed_after) < len(slow.threads) and time.monotonic() < deadline:
        time.sleep(0.2)
    dropped = sorted(slow.closed_after)
    told = [a for a in slow.answers if a.startswith(b"HTTP/1.1 408 ")]
    slow.finish()
    check(len(dropped) == len(slow.threads),
          f"slow clients: the host dropped only {len(dropped)} of {len(slow.threads)} tricklers")
    check(len(told) == len(dropped), f"slow clients: {len(told)} of {len(dropped)} were told 408")
    if dropped:
        print(f"slow clients: tricklers dropped after {dropped[0]:.1f}..{dropped[-1]:.1f} s, "
              f"{len(told)} told 408", flush=True)


# --- half-closes and resets ------------------------------------------------------------------------

def settled_descriptors(host, seconds=3.0):
    """The host's descriptor count once it stops changing."""
    last, deadline = host.descriptors(), time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = host.descriptors()
        if now == last:
            return now
        last = now
    return last


def run_half_closes_and_resets(host, count=1000):
    """`count` requests whose client stops sending after them (half with an answer that ends the
    connection, half kept alive) and `count` whose client resets the connection before its
    answer, from the attackers' addresses at once; then the host's descriptors must be back
    where they were, promptly, and a fresh request served."""
    baseline = settled_descriptors(host)
    per = count // len(ATTACKERS)
    answered = [0]
    lock = threading.Lock()

    def attacker(source):
        for n in range(per):
            sock = connect(host.port, source)
            closing = [(b"Connection", b"close")] if n % 2 == 0 else []
            sock.sendall(request(b"GET", b"/keeperpage.css", closing))
            sock.shutdown(socket.SHUT_WR)
            data = read_all(sock, time.monotonic() + 10, b"", lambda d: complete_answers(d) >= 1)
            sock.close()
            if data.startswith(b"HTTP/1.1 200 "):
                with lock:
                    answered[0] += 1
        for _ in range(per):
            sock = connect(host.port, source)
            sock.sendall(request(b"GET", b"/keeperpage.css"))
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            sock.close()

    started = time.monotonic()
    threads = [threading.Thread(target=attacker, args=(source,)) for source in ATTACKERS]
    for thread in threads:
        thread.start()
    peak = baseline
    while any(thread.is_alive() for thread in threads):
        peak = max(peak, host.descriptors())
        time.sleep(0.02)
    for thread in threads:
        thread.join()
    sent = time.monotonic()
    now = host.descriptors()
    while now > baseline and time.monotonic() - sent < 5:
        time.sleep(0.02)
        now = host.descriptors()
    back = time.monotonic() - sent
    status, _ = http_get(host.port, "/keeperpage.css")
    print(f"half-closes and resets: {per * 8} half-closes ({answered[0]} answered) and {per * 8} "
          f"resets in {sent - started:.1f} s; descriptors {baseline} before, peak {peak}, "
          f"{now} after, back at baseline {back * 1000:.0f} ms after the last; a fresh request "
          f"then: {status}", flush=True)
    check(answered[0] == per * 8, f"half-closes: only {answered[0]} of {per * 8} answered")
    check(now <= baseline, f"half-closes and resets: descriptors {now}, baseline {baseline}")
    check(back < 2.0, f"half-closes and resets: descriptors back after {back:.1f} s")
    check(status == 200, f"a request after the half-closes and resets answered {status}")


# --- connections held open ---------------------------------------------------------------------------

def hold_connections(port, count):
    """Opens `count` connections from the attackers' addresses in turn and sends nothing;
    returns the sockets the host kept after a second and how many it turned away."""
    held = []
    for i in range(count):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.bind((ATTACKERS[i % 8], 0))
        sock.settimeout(5)
        try:
            sock.connect((ADDRESS, port))
        except OSError:
            sock.close()
            continue
        sock.setblocking(False)
        held.append(sock)
    time.sleep(1.0)
    kept, turned_away = [], 0
    for sock in held:
        try:
            data = sock.recv(1, socket.MSG_PEEK)
            ended = data == b"" or data.startswith(b"H")
        except BlockingIOError:
            ended = False
        except OSError:
            ended = True
        if ended:
            turned_away += 1
            sock.close()
        else:
            kept.append(sock)
    return kept, turned_away


def timed_page_load(port, world, what):
    """A page load from the administrator's address: its status and seconds."""
    started = time.monotonic()
    try:
        status, body = http_get(port, "/")
    except OSError as error:
        fail(f"{what}: {error!r}")
        return 0, time.monotonic() - started
    seconds = time.monotonic() - started
    if status == 200:
        world.new_page(what, body)
    return status, seconds


def run_held_connections(host, world, count, label):
    """`count` idle connections held open by the attackers, then a page load beside them: 200
    within a second."""
    kept, turned_away = hold_connections(host.port, count)
    try:
        status, seconds = timed_page_load(host.port, world, f"page load beside {label}")
        still = 0
        for sock in kept:
            try:
                still += 0 if sock.recv(1, socket.MSG_PEEK) == b"" else 1
            except BlockingIOError:
                still += 1
            except OSError:
                pass
        print(f"held connections ({label}): {count} opened from 8 addresses, {len(kept)} kept a "
              f"second later, {turned_away} turned away, {still} still open after the visit; "
              f"a page load meanwhile: {status} in {seconds * 1000:.0f} ms (goal 200 within "
              f"1000 ms)", flush=True)
        check(status == 200 and seconds <= 1.0,
              f"page load beside {count} held connections: {status} after {seconds:.2f} s")
        return len(kept), turned_away
    finally:
        for sock in kept:
            sock.close()


def run_connection_limit(host, world):
    """A host that may open few files keeps at most what its limit allows; the newest
    connections make the longest-idle ones go, so a visitor still gets in at once."""
    kept, _ = run_held_connections(host, world, 4200, "a host limited to 96 connections")
    check(kept <= 96, f"the limited host kept {kept} connections open")
    check(kept <= PER_ADDRESS * 8, "per-address cap")
