"""A NAT demangler server on 127.0.0.1 for the demangler client's tests.

Usage: demangler_server.py MODE. HTTP on an ephemeral port answers GET /getPeerAddress by MODE:
  success   status=success with peerIP 127.0.0.1 and peerPort 4000
  noport    status=success with peerIP only
  failure   status=failure
  probe     first a probe answer with two sections aimed at this server's UDP port (3 and 2
            probes, no source ports); once the probes arrived, success with peerPort set to the
            number of probes received
  badprobe  first a probe answer whose first section has sendCount 1, then status=failure
  mismatch  first a probe answer whose targetPort is numbered 1 for target 0, then failure
POST /connectionStatus answers 200 (404 with --report-fails). --http-port N listens on port N in
place of an ephemeral one (the service's fixed port, inside a private network namespace).

Prints "ports HTTP UDP" once listening, "get PATH|COOKIE" per query, "post PATH|COOKIE|BODY"
per report (BODY with line breaks as \\n) and "probe PORT|TEXT" per probe datagram. Stops by
itself after 60 seconds.
"""
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from peer_output import say

MODE = sys.argv[1] if len(sys.argv) > 1 else "success"
REPORT_FAILS = "--report-fails" in sys.argv
HTTP_PORT = int(sys.argv[sys.argv.index("--http-port") + 1]) if "--http-port" in sys.argv else 0


class State:
    udp_port = 0
    probes = 0
    queries = 0
    lock = threading.Lock()


def answer_udp(sock):
    while True:
        try:
            data, peer = sock.recvfrom(4096)
        except OSError:
            return
        with State.lock:
            State.probes += 1
        text = data.decode("latin-1").replace("\r\n", "\\n").replace("\0", "\\0")
        say(f"probe {peer[1]}|{text}")


def probe_answer():
    port = State.udp_port
    if MODE == "badprobe":
        return (f"status=probe\n\ntargetIP-0=127.0.0.1\ntargetPort-0={port}\ntag-0=one\nsendCount-0=1\n\n"
                f"targetIP-1=127.0.0.1\ntargetPort-1={port}\ntag-1=two\nsendCount-1=2\n")
    if MODE == "mismatch":
        return f"status=probe\ntargetIP-0=127.0.0.1\ntargetPort-1={port}\ntag-0=one\nsendCount-0=2\n"
    return (f"status=probe\ntargetIP-0=127.0.0.1\ntargetPort-0={port}\ntag-0=first\nsendCount-0=3\n\n"
            f"targetIP-1=127.0.0.1\ntargetPort-1={port}\ntag-1=second\nsendCount-1=2\n")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, text):
        body = text.encode()
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        say(f"get {self.path}|{self.headers.get('Cookie', '')}")
        with State.lock:
            State.queries += 1
            first = State.queries == 1
        if MODE == "success":
            return self.reply(200, "status=success\npeerIP=127.0.0.1\npeerPort=4000\n")
        if MODE == "noport":
            return self.reply(200, "status=success\npeerIP=127.0.0.1\n")
        if MODE == "failure" or not first and MODE in ("badprobe", "mismatch"):
            return self.reply(200, "status=failure\n")
        if first:
            return self.reply(200, probe_answer())
        # Let the probes arrive before answering the repeated query.
        limit = time.time() + 5
        while State.probes < 5 and time.time() < limit:
            time.sleep(0.01)
        return self.reply(200, f"status=success\npeerIP=127.0.0.1\npeerPort={State.probes}\n")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("latin-1").replace("\n", "\\n")
        say(f"post {self.path}|{self.headers.get('Cookie', '')}|{body}")
        self.reply(404 if REPORT_FAILS else 200, "status=ok\n")


def main():
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind(("127.0.0.1", 0))
    State.udp_port = udp.getsockname()[1]
    threading.Thread(target=answer_udp, args=(udp,), daemon=True).start()
    server = ThreadingHTTPServer(("127.0.0.1", HTTP_PORT), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    say(f"ports {server.server_address[1]} {State.udp_port}")
    time.sleep(60)


if __name__ == "__main__":
    main()
