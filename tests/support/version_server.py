"""HTTP server for the version check tests, on 127.0.0.1 at the port given.

Each case lives under its own prefix: GET /<case>/vlt_suppprt/zt.txt answers as below. The
server prints "ready" once it listens, and stops when its standard input closes.
"""

import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CASES = {
    "current": (200, b"2811000"),
    "raised": (200, b"2811001"),
    "linebreak": (200, b"2811000\n"),
    "older": (200, b"10000000"),
    "empty": (200, b""),
    "japanese": (200, "２８１１０００".encode("utf-8")),
    "notfound": (404, b"<html><body>Not Found</body></html>"),
    "servererror": (500, b"9999999"),
    "large": (200, b"3" * (70 * 1024)),
}


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        parts = self.path.split("/")
        case = parts[1] if len(parts) > 2 else ""
        if "/".join(parts[2:]) != "vlt_suppprt/zt.txt":
            case = "notfound"
        if case == "hang":
            time.sleep(30)  # answers nothing within any client's time-out
            return
        status, body = CASES.get(case, CASES["notfound"])
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    server = ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("ready", flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
