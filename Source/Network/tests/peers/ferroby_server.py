"""The game's web components as a test server: the local services' HTTP server (Tools/OnlineServices)
answering from fixture files.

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
import os
import secrets
import sys
import threading
import time

# The network SDK's test peers write their output a whole line at a time; this one does the same.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "SDKs", "RuDure", "Packages", "GreltSDK", "tests", "peers"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "Tools", "OnlineServices"))
from peer_output import say  # noqa: E402
from zarvo_services import ferroby  # noqa: E402

FIXTURES = os.path.join(HERE, "ferroby")


def padded_json(size):
    """An object of exactly size bytes: {"pad":""} then blanks (size >= 10)."""
    body = b'{"pad":""}'
    return body + b" " * (size - len(body)) if size >= len(body) else b" " * size


class FixtureSite:
    def __init__(self, key, hold, release, deadline):
        self.key, self.hold, self.release, self.deadline = key, hold, release, deadline

    def note(self, *parts):
        say(*parts)

    def session_valid(self, key):
        return key == self.key

    def extra_get(self, segments):
        if len(segments) >= 2 and segments[-2] == "size" and segments[-1].isdigit():
            return 200, padded_json(int(segments[-1]))
        return None

    def view_model(self, component, action, query):
        name = f"{component}.{action}.json"
        rival = query.get("corvaid", [""])[-1]
        if rival.isdigit() and os.path.isfile(os.path.join(FIXTURES, f"{component}.{action}.{rival}.json")):
            name = f"{component}.{action}.{rival}.json"
        path = os.path.join(FIXTURES, name)
        if "/" in name or not os.path.isfile(path):
            return None
        with open(path, "rb") as fixture:
            return fixture.read()

    def before_answer(self, path):
        if not self.hold or self.hold not in path or os.path.exists(self.release):
            return
        say("held", self.hold)
        while not os.path.exists(self.release) and time.monotonic() < self.deadline:
            time.sleep(0.01)
        say("released", self.hold)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=120.0)
    # The session key the requests must carry: by default a fresh one; the online test server's
    # web session key when both servers play together.
    parser.add_argument("--key", default=None)
    parser.add_argument("--hold", default="")
    parser.add_argument("--release", default="")
    args = parser.parse_args()
    site = FixtureSite(args.key or secrets.token_hex(16), args.hold if args.release else "", args.release,
                       time.monotonic() + args.seconds)
    server = ferroby.Server(site)
    say("key", site.key)
    say("port", server.server_address[1])
    say("ready")
    threading.Timer(args.seconds, server.shutdown).start()
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
