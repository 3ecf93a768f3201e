"""The game's web components as a test server: an HTTP/1.1 handler on 127.0.0.1.

Prints "key K" (the session key it issued, or the one --key names), "port N" and "ready" once listening, then one line
"url <path?query>" for every request it reads, as it arrived. Paths (after the configured host):

  /<anything>/view_model   the view-model component: the request must carry session=K and
                           version=062 (else 403); getComponent and action pick the reply from
                           ferroby/<component>.<action>.json (page requests by their page name),
                           or from ferroby/<component>.<action>.<corvaid>.json when the request
                           names a rival that has a reply of its own
  /<anything>/size/N       N bytes of JSON text (an object padded with blanks), with Content-Length
  /<anything>/friend_upload  a POST of a form (its body printed): answers {"Received": <bytes>}
  anything else            404

A request whose path and query hold the --hold text is answered only once the file --release names
exists (looked for every 10 ms, for as long as the server runs; "held TEXT" and "released TEXT" are
printed when it had to wait): a test orders this server's answer against another server's by
making the file.

It stops by itself after --seconds (default 120) so a test that dies leaves nothing running.
"""
import argparse
import json
import os
import secrets
import socketserver
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qs, urlsplit

# The network SDK's test peers write their output a whole line at a time; this one does the same.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "SDKs",
                                "RuDure", "Packages", "GreltSDK", "tests", "peers"))
from peer_output import say  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ferroby")
VERSION = "062"


def padded_json(size):
    """An object of exactly size bytes: {"pad":""} then blanks (size >= 10)."""
    body = b'{"pad":""}'
    return body + b" " * (size - len(body)) if size >= len(body) else b" " * size


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FerrobyTest/1"

    def log_message(self, *args):
        pass

    def answer(self, code, body, content_type="application/json"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        say("url", self.path)
        parts = urlsplit(self.path)
        segments = [s for s in parts.path.split("/") if s]
        if len(segments) >= 2 and segments[-2] == "size" and segments[-1].isdigit():
            self.answer(200, padded_json(int(segments[-1])))
            return
        if not segments or segments[-1] != "view_model":
            self.answer(404, b"{}")
            return
        query = parse_qs(parts.query, keep_blank_values=True)
        if query.get("session") != [self.server.key] or query.get("version") != [VERSION]:
            self.answer(403, b'{"error":"session"}')
            return
        component = query.get("getComponent", [""])[-1]
        action = query.get("action", [""])[-1]
        name = f"{component}.{action}.json"
        rival = query.get("corvaid", [""])[-1]
        if rival.isdigit() and os.path.isfile(os.path.join(FIXTURES, f"{component}.{action}.{rival}.json")):
            name = f"{component}.{action}.{rival}.json"
        path = os.path.join(FIXTURES, name)
        if "/" in name or not os.path.isfile(path):
            self.answer(404, b"{}")
            return
        self.wait_for_release()
        with open(path, "rb") as fixture:
            self.answer(200, fixture.read())

    def wait_for_release(self):
        hold, release = self.server.hold, self.server.release
        if not hold or hold not in self.path or os.path.exists(release):
            return
        say("held", hold)
        while not os.path.exists(release) and time.monotonic() < self.server.deadline:
            time.sleep(0.01)
        say("released", hold)

    def do_POST(self):
        say("url", self.path)
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        say("body", body.decode("latin-1"))
        if not self.path.split("?")[0].endswith("friend_upload"):
            self.answer(404, b"{}")
            return
        self.answer(200, json.dumps({"Received": len(body)}).encode())


class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=120.0)
    # The session key the requests must carry: by default a fresh one; the online test server's
    # web session key when both servers play together.
    parser.add_argument("--key", default=None)
    parser.add_argument("--hold", default="")
    parser.add_argument("--release", default="")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.key = args.key or secrets.token_hex(16)
    server.hold = args.hold if args.release else ""
    server.release = args.release
    server.deadline = time.monotonic() + args.seconds
    say("key", server.key)
    say("port", server.server_address[1])
    say("ready")
    threading.Timer(args.seconds, server.shutdown).start()
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
