"""The game's web components: an HTTP/1.1 server on 127.0.0.1.

Paths (after the configured host):
  /<anything>/view_model      the view-model component: the request must carry the web session key
                              as session= and version=062 (else 403); getComponent and action
                              name the component and its call, and the site answers them
  /<anything>/friend_upload   a POST of a form: answers {"Received": <bytes>}
  anything else               404 (or what the site's extra_get answers)

What the components answer comes from a site object the server is made with:
  note(*parts)                        one line of the server's log
  session_valid(key)                  whether the web session key is one the services issued
  view_model(component, action, q)    the reply's bytes (or its status and bytes), or None for 404
  friend_upload(query, form)          optional: (status, body) refusing an upload, or None to take it
  extra_get(segments)                 (code, body) for another GET path, or None
  before_answer(path)                 called before a view-model reply is sent
"""

import json
import socketserver
import sys
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qs, urlsplit

VERSION = "062"
# A POST body larger than this is refused unread: the form the game uploads is a few KiB.
MAX_UPLOAD_BYTES = 1 << 20


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "ZarvoWeb/1"

    def log_message(self, *args):
        pass

    def answer(self, code, body, content_type="application/json"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        site = self.server.site
        site.note("url", self.path)
        parts = urlsplit(self.path)
        segments = [s for s in parts.path.split("/") if s]
        extra = site.extra_get(segments)
        if extra is not None:
            self.answer(*extra)
            return
        if not segments or segments[-1] != "view_model":
            self.answer(404, b"{}")
            return
        query = parse_qs(parts.query, keep_blank_values=True)
        session = query.get("session", [""])
        if len(session) != 1 or not site.session_valid(session[0]) or query.get("version") != [VERSION]:
            self.answer(403, b'{"error":"session"}')
            return
        component = query.get("getComponent", [""])[-1]
        action = query.get("action", [""])[-1]
        body = site.view_model(component, action, query)
        if body is None:
            self.answer(404, b"{}")
            return
        code, body = body if isinstance(body, tuple) else (200, body)
        site.before_answer(self.path)
        self.answer(code, body)

    def do_POST(self):
        site = self.server.site
        site.note("url", self.path)
        try:
            length = int(self.headers.get("Content-Length", "0") or 0)
        except ValueError:
            length = -1
        if length < 0 or length > MAX_UPLOAD_BYTES:
            self.close_connection = True
            self.answer(413, b"{}")
            return
        body = self.rfile.read(length) if length > 0 else b""
        site.note("body", body.decode("latin-1"))
        parts = urlsplit(self.path)
        if not parts.path.endswith("friend_upload"):
            self.answer(404, b"{}")
            return
        judge = getattr(site, "friend_upload", None)
        refusal = judge(parse_qs(parts.query), parse_qs(body.decode("latin-1"))) if judge is not None else None
        if refusal is not None:
            self.answer(*refusal)
            return
        self.answer(200, json.dumps({"Received": len(body)}).encode())


class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, site, port=0):
        super().__init__(("127.0.0.1", port), Handler)
        self.site = site

    def handle_error(self, request, client_address):
        # A client that hung up before its answer (one that gave up waiting) is no fault here.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)
