"""Attacks on the password checks: a flood of checks from many connections, wrong passwords at
speed, and guessing for a minute against the host-wide throttle. The floods run in processes of
their own, so the administrator's timings are not those of a busy interpreter."""

import asyncio
import concurrent.futures
import multiprocessing
import re
import time

from attack_support import (ADDRESS, ATTACKERS, INCORRECT, PAGE_TOKEN, SORRY, SUPPORT_PAGE,
                            Connection, RssSampler, check, check_once, fail, load_page,
                            post_check)


async def _exchange(port, source, data, timeout=30):
    """One request on a connection of its own from `source`: the status (0: no answer)."""
    try:
        reader, writer = await asyncio.wait_for(
            asyncio.open_connection(ADDRESS, port, local_addr=(source, 0)), timeout)
    except (OSError, asyncio.TimeoutError):
        return 0, b""
    try:
        writer.write(data)
        await writer.drain()
        head = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), timeout)
        length = re.search(rb"\r\nContent-Length: *(\d+)", head, re.IGNORECASE)
        body = await asyncio.wait_for(reader.readexactly(int(length.group(1)) if length else 0),
                                      timeout)
        return int(head[9:12]), body
    except (OSError, asyncio.IncompleteReadError, asyncio.LimitOverrunError,
            asyncio.TimeoutError, ValueError):
        return 0, b""
    finally:
        writer.close()


def _check_request(port, token, typed, path=b"/check"):
    body = typed.encode()
    return (b"POST " + path + b" HTTP/1.1\r\nHost: 127.0.0.1:" + str(port).encode() +
            b"\r\nX-Keeper-Token: " + token + b"\r\nContent-Type: text/plain\r\n"
            b"Content-Length: " + str(len(body)).encode() + b"\r\nConnection: close\r\n\r\n" + body)


async def _flood(port, connections, seconds, escaped_share):
    """`connections` clients from the attackers' addresses, each sending wrong passwords on
    connection after connection (a new page every three, as pages lock after three), and some
    sending checks with an escaped path; returns the answers counted by status."""
    counts = {}
    end = time.monotonic() + seconds
    page = (b"GET / HTTP/1.1\r\nHost: 127.0.0.1:" + str(port).encode() +
            b"\r\nConnection: close\r\n\r\n")

    async def client(number):
        source = ATTACKERS[number % len(ATTACKERS)]
        escaped = number % escaped_share == 0
        token, used = None, 3
        while time.monotonic() < end:
            if used == 3:
                status, body = await _exchange(port, source, page)
                found = PAGE_TOKEN.search(body) if status == 200 else None
                if not found:
                    counts["page not loaded"] = counts.get("page not loaded", 0) + 1
                    await asyncio.sleep(0.05)
                    continue
                token, used = found.group(1), 0
            path = b"/%63heck" if escaped else b"/check"
            status, _ = await _exchange(port, source,
                                        _check_request(port, token, f"flood-{number}-{used}",
                                                       path))
            key = ("escaped " if escaped else "") + str(status)
            counts[key] = counts.get(key, 0) + 1
            used += 1
            if status in (0, 503):
                await asyncio.sleep(0.02)  # refused: straight back, as a flood does

    await asyncio.gather(*(client(n) for n in range(connections)))
    return counts


def _flood_process(port, connections, seconds, escaped_share, results):
    results.put(asyncio.run(_flood(port, connections, seconds, escaped_share)))


def quiet_check_seconds(host, world, password):
    """How long the right password takes on a quiet host: the hash's own time on this machine.
    Measured by a visitor of its own (127.0.0.11), so the administrator's record stays as it
    would be."""
    token = load_page(host.port, world, "visitor on a quiet host", "127.0.0.11")
    times = []
    for _ in range(3):
        started = time.monotonic()
        status, _ = check_once(host.port, token, password, "127.0.0.11")
        times.append(time.monotonic() - started)
        check(status == 200, f"the right password on a quiet host: {status}")
    return min(times)


def run_check_flood(host, world, password, connections, seconds):
    """The administrator loads the page and checks the right password while `connections`
    clients flood the host with checks; the check must come back within a second. (On a machine
    so loaded that one check alone takes over a third of a second, within three times that.)"""
    quiet = quiet_check_seconds(host, world, password)
    goal = max(1.0, 3 * quiet)
    context = multiprocessing.get_context("spawn")
    results = context.Queue()
    flood = context.Process(target=_flood_process,
                            args=(host.port, connections, seconds, 5, results))
    flood.start()
    time.sleep(seconds / 2)  # the flood is in full swing: every flooding address is known
    loads, checks = [], []
    for attempt in range(3):
        started = time.monotonic()
        conn = Connection(host.port, timeout=60)
        try:
            conn.request("GET", "/")
            response = conn.getresponse()
            body = response.read()
            loads.append(time.monotonic() - started)
            check(response.status == 200, f"page load beside the check flood: {response.status}")
            token = world.new_page("administrator beside the check flood", body)
            started = time.monotonic()
            status, body = post_check(conn, token, password)
            checks.append(time.monotonic() - started)
            check(status == 200 and SUPPORT_PAGE in body,
                  f"the right password beside the check flood: {status} {body[:80]!r}")
        except OSError as error:
            fail(f"the administrator beside the check flood: {error!r}")
        finally:
            conn.close()
        time.sleep(0.5)
    counts = results.get(timeout=seconds + 120)
    flood.join()
    worst = max(checks) if checks else float("inf")
    print(f"check flood: {connections} flooding clients from 8 addresses for {seconds} s "
          f"(one in five with the escaped path /%63heck); answers {sorted(counts.items())}",
          flush=True)
    print(f"  the administrator beside it: right password in "
          f"{', '.join(f'{c * 1000:.0f}' for c in checks)} ms (goal <= {goal * 1000:.0f} ms; "
          f"alone on the quiet host {quiet * 1000:.0f} ms), page loads "
          f"{', '.join(f'{p * 1000:.0f}' for p in loads)} ms", flush=True)
    if not check(worst <= goal, f"the administrator's check took {worst:.2f} s beside the flood"):
        for line in host.log_text().splitlines():
            if line.startswith("keeperpage-host: check: ") and "(127.0.0.1," in line:
                print("  " + line, flush=True)
    check(max(loads, default=99) <= 1.0, "a page load beside the flood took over a second")
    check(counts.get("escaped 200", 0) == 0, "a check with an escaped path was run")
    check(counts.get("503", 0) > 0, "the flood never filled the queue: no figure measured")


# --- wrong passwords at speed -----------------------------------------------------------------------

def run_wrong_passwords(host, world, password):
    sampler = RssSampler(host)
    sampler.start()
    started = time.monotonic()
    expected = [(200, INCORRECT, False), (200, INCORRECT, False), (200, SORRY, True),
                (409, b"", True), (409, b"", True)]

    def guesser(number):
        source = ATTACKERS[number % len(ATTACKERS)]
        conn = Connection(host.port, source, timeout=120)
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
        except OSError as error:
            fail(f"guesser {number}: {error!r}")
        finally:
            conn.close()

    guessers = 20
    waits = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=guessers) as pool:
        running = [pool.submit(guesser, number) for number in range(guessers)]
        time.sleep(0.5)
        # Other visitors do not wait behind the checks (the figure is printed, not judged).
        for _ in range(5):
            begin = time.monotonic()
            conn = Connection(host.port, timeout=30)
            conn.request("GET", "/keeperpage.css")
            status = conn.getresponse().status
            conn.close()
            waits.append(time.monotonic() - begin)
            check(status == 200, f"a style sheet while guessers run: {status}")
        for future in running:
            future.result()

    # Many connections on one page at once: the page's count still locks at exactly three.
    token = load_page(host.port, world, "shared page")

    def shared_guess(number):
        return check_once(host.port, token, f"shared-{number}", ATTACKERS[number % 8])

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
    status, body = check_once(host.port, token, password)
    check(status == 200 and SUPPORT_PAGE in body,
          f"the right password after the guessing: {status} {body[:100]!r}")
    print(f"wrong passwords: {guessers} connections x 5 guesses + 24 on one page: {checks} "
          f"hashes in {seconds:.1f} s ({checks / seconds:.1f} /s); peak RSS {peak:.1f} MiB; "
          f"a style sheet meanwhile took at most {max(waits) * 1000:.0f} ms", flush=True)
    return peak


# --- guessing for a minute against the throttle -------------------------------------------------

# The throttle's figures as documented: 10 wrong passwords a minute pass freely, then tries are
# spaced 2, 4, 8, 16 and 32 s apart: at most 10 + 5 get checked in any minute of guessing.
THROTTLE_FREE = 10
THROTTLE_FIRST_MINUTE = 15


def _guess(port, seconds, results):
    """16 guessers, two from each attacker address, each trying a wrong password every 50 ms for
    `seconds` whatever it is told; then the administrator waits as told and tries the right
    password. Puts the counts into results."""
    counts = {"checked": 0, "throttled": 0, "other": 0}
    end = time.monotonic() + seconds

    async def guesser(number):
        source = ATTACKERS[number % len(ATTACKERS)]
        page = (b"GET / HTTP/1.1\r\nHost: 127.0.0.1:" + str(port).encode() +
                b"\r\nConnection: close\r\n\r\n")
        token, wrong = None, 3
        while time.monotonic() < end:
            if wrong == 3:
                status, body = await _exchange(port, source, page)
                found = PAGE_TOKEN.search(body)
                token, wrong = (found.group(1), 0) if found else (None, 3)
            if token is not None:
                status, _ = await _exchange(port, source,
                                            _check_request(port, token, f"guess-{number}"))
                if status == 200:
                    counts["checked"] += 1
                    wrong += 1
                elif status == 429:
                    counts["throttled"] += 1
                else:
                    counts["other"] += 1
            await asyncio.sleep(0.05)

    async def all_guessers():
        await asyncio.gather(*(guesser(n) for n in range(16)))

    asyncio.run(all_guessers())
    results.put(counts)


def _right_password_when_allowed(port, world, password):
    """The administrator on a fresh page: told to wait, waits, then gets in. Returns the seconds
    waited, or None."""
    token = load_page(port, world, "administrator after the guessing")
    started = time.monotonic()
    while time.monotonic() - started < 90:
        status, body = check_once(port, token, password)
        if status == 200:
            check(SUPPORT_PAGE in body, f"the right password after the guessing: {body[:80]!r}")
            return time.monotonic() - started
        if not check(status == 429, f"the right password after the guessing answered {status}"):
            return None
        time.sleep(int(post_check.retry_after or "1"))
    fail("the right password never got its turn after the guessing")
    return None


def start_guessing(host, seconds):
    context = multiprocessing.get_context("spawn")
    results = context.Queue()
    guessing = context.Process(target=_guess, args=(host.port, seconds, results))
    guessing.start()
    return guessing, results


def finish_guessing(host, world, password, guessing, results, seconds):
    counts = results.get(timeout=seconds + 120)
    guessing.join()
    waited = _right_password_when_allowed(host.port, world, password)
    per_second = counts["checked"] / seconds
    print(f"guessing: 16 guessers from 8 addresses, each a wrong password every 50 ms for "
          f"{seconds} s: {counts['checked']} checked ({per_second:.2f} /s host-wide), "
          f"{counts['throttled']} refused with 429 "
          f"(documented: at most {THROTTLE_FIRST_MINUTE} checked in any minute); the right "
          f"password then got in after waiting "
          f"{'-' if waited is None else f'{waited:.1f}'} s as told", flush=True)
    check(counts["checked"] <= THROTTLE_FIRST_MINUTE * seconds / 60 + 1,
          f"the throttle let {counts['checked']} guesses through in {seconds} s")
    check(counts["checked"] >= THROTTLE_FREE, "the free guesses were not all checked")
    check(counts["other"] == 0, f"{counts['other']} guesses got neither an answer nor 429")
