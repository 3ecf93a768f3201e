"""The HTTPS server of the mobile SDK's services on 127.0.0.1, and what its services share.

A service is a list of routes: a method, a path pattern (its groups are the path's decimal ids)
and a handler that takes the request and answers a Reply, or raises Refusal for the protocol's own
error reply. Each route names its protocol, which says what an error looks like: the JSON
services answer {"resultCode": <negative code>, "message": ...}, the XML services an XML document
with an error element, the catalogue's pages plain text. A path no route takes gets 404 with the
error of the protocol its first part names; a known path with another method gets 405; a body
larger than MAX_BODY_BYTES is refused unread. A handler that fails is answered with 500 and the
protocol's error, never silence.

Each connection is served on a thread of its own; TLS (when the server has a certificate) is
negotiated on that thread, so a client that never finishes its handshake holds only its own
thread, until the connection's time-out.

The log gets one entry per request: the method, the path without its query (queries and headers
carry passwords and tokens), the status and the result code. Nothing secret is ever logged.
"""

import json
import re
import socket
import socketserver
import ssl
import threading
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qsl, urlsplit
from xml.sax.saxutils import escape

MAX_BODY_BYTES = 1 << 20
CONNECTION_TIMEOUT_SECONDS = 30

# Result codes shared by the services (the request-specific ones are -10000 and below).
UNKNOWN_REQUEST = -1
DAMAGED_REQUEST = -2
SERVER_FAILURE = -3
MISSING_PARAMETER = -10001
NOT_AUTHORISED = -10002


class Refusal(Exception):
    """The protocol's error reply: a result code (or XML error code), a reason and the HTTP status."""

    def __init__(self, code, reason, status=200):
        super().__init__(reason)
        self.code = code
        self.reason = reason
        self.status = status


class Reply:
    def __init__(self, status, body, content_type, result=None):
        self.status = status
        self.body = body if isinstance(body, bytes) else body.encode()
        self.content_type = content_type
        self.result = result


def json_reply(payload, status=200):
    return Reply(status, json.dumps(payload), "application/json", payload.get("resultCode"))


def result(**members):
    """A JSON success reply: resultCode 0 and the members given."""
    return json_reply(dict(resultCode=0, **members))


def xml_element(name, value):
    """<name>value</name> for a text, or the element with children for a list of (name, value)."""
    if isinstance(value, (list, tuple)):
        inner = "".join(xml_element(child, child_value) for child, child_value in value)
    else:
        inner = escape("" if value is None else str(value))
    return f"<{name}>{inner}</{name}>"


def xml_reply(name, value, status=200):
    return Reply(status, '<?xml version="1.0" encoding="UTF-8"?>' + xml_element(name, value), "application/xml", 0)


def error_reply(protocol, code, reason, status):
    if protocol == "xml":
        body = (f'<?xml version="1.0" encoding="UTF-8"?><error code="{int(code)}" type="request" field="" '
                f'reason="{escape(reason, {chr(34): "&quot;"})}" severity="error"/>')
        return Reply(status, body, "application/xml", code)
    if protocol == "json":
        return json_reply({"resultCode": code, "message": reason}, status)
    return Reply(status, reason + "\n", "text/plain; charset=utf-8", code)


class Request:
    def __init__(self, method, target, headers, body):
        parts = urlsplit(target)
        self.method = method
        self.path = parts.path
        self.query = dict(parse_qsl(parts.query, keep_blank_values=True))
        self.headers = headers
        self.body = body

    def param(self, name, required=True):
        """A query parameter's text; a missing one is refused when required, else ""."""
        value = self.query.get(name)
        if value is None:
            if required:
                raise Refusal(MISSING_PARAMETER, f"the request has no {name}")
            return ""
        return value

    def header(self, name):
        return self.headers.get(name, "") or ""

    def json(self):
        """The body as a JSON object; anything else is a damaged request."""
        try:
            value = json.loads(self.body.decode("utf-8"))
        except (UnicodeDecodeError, ValueError) as error:
            raise Refusal(DAMAGED_REQUEST, "the body is not JSON", 400) from error
        if not isinstance(value, dict):
            raise Refusal(DAMAGED_REQUEST, "the body is not a JSON object", 400)
        return value

    def form(self):
        """The body as a form (name=value pairs joined with "&")."""
        try:
            return dict(parse_qsl(self.body.decode("utf-8"), keep_blank_values=True))
        except UnicodeDecodeError as error:
            raise Refusal(DAMAGED_REQUEST, "the body is not a form", 400) from error


def decimal_id(text, what):
    """A decimal id from the request (a positive number); anything else is refused."""
    text = str(text).strip() if text is not None else ""
    if not re.fullmatch(r"[0-9]{1,18}", text) or int(text) == 0:
        raise Refusal(MISSING_PARAMETER, f"{what} is not an id")
    return int(text)


class Route:
    def __init__(self, method, pattern, handler, protocol):
        self.method = method
        self.pattern = re.compile(pattern + r"\Z")
        self.handler = handler
        self.protocol = protocol


# The protocol of a path no route takes, by its first part.
PROTOCOL_OF_PREFIX = {"director": "json", "user": "json", "m2u": "json", "drm": "json", "product": "json",
                      "tracking": "json", "cipgl": "json", "br": "xml", "friends": "xml", "avatar": "xml"}


class Site:
    """Every route of the services, and the log."""

    def __init__(self, log):
        self.routes = []
        self.log = log

    def add(self, method, pattern, handler, protocol):
        self.routes.append(Route(method, pattern, handler, protocol))

    def answer(self, request):
        matched = [(route, route.pattern.match(request.path)) for route in self.routes]
        matched = [(route, match) for route, match in matched if match]
        if not matched:
            prefix = request.path.strip("/").split("/")[0]
            return error_reply(PROTOCOL_OF_PREFIX.get(prefix, "plain"), UNKNOWN_REQUEST, "unknown request", 404)
        for route, match in matched:
            if route.method == request.method:
                try:
                    return route.handler(request, *match.groups())
                except Refusal as refusal:
                    return error_reply(route.protocol, refusal.code, refusal.reason, refusal.status)
                except Exception as failure:  # noqa: BLE001 - a failing handler is answered, never dropped
                    self.log({"port": "sdk", "event": "handler failed", "path": request.path,
                              "failure": type(failure).__name__})
                    return error_reply(route.protocol, SERVER_FAILURE, "the server failed", 500)
        return error_reply(matched[0][0].protocol, UNKNOWN_REQUEST, "method not allowed", 405)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "ZarvoSdkServices/1"
    timeout = CONNECTION_TIMEOUT_SECONDS

    def log_message(self, *args):
        pass

    def send(self, reply):
        self.send_response(reply.status)
        self.send_header("Content-Type", reply.content_type)
        self.send_header("Content-Length", str(len(reply.body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(reply.body)

    def handle_any(self):
        site = self.server.site
        try:
            length = int(self.headers.get("Content-Length", "0") or 0)
        except ValueError:
            length = -1
        if length < 0 or length > MAX_BODY_BYTES or self.headers.get("Transfer-Encoding"):
            # Unread: the connection ends with the reply.
            self.close_connection = True
            reply = error_reply("plain", DAMAGED_REQUEST, "the body is too large or has no length", 413)
        else:
            body = self.rfile.read(length) if length else b""
            if len(body) < length:
                self.close_connection = True
                return
            reply = site.answer(Request(self.command, self.path, self.headers, body))
        site.log({"port": "sdk", "method": self.command, "path": urlsplit(self.path).path[:200],
                  "status": reply.status, "result": reply.result})
        self.send(reply)

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = handle_any


class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    """The services on 127.0.0.1 (port 0: one the system picks); with a certificate and its key,
    over TLS."""

    daemon_threads = True
    allow_reuse_address = True
    block_on_close = False

    def __init__(self, site, port=0, certificate=None, key=None):
        super().__init__(("127.0.0.1", port), Handler)
        self.site = site
        self.context = None
        if certificate:
            self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self.context.minimum_version = ssl.TLSVersion.TLSv1_2
            self.context.load_cert_chain(certificate, key)

    @property
    def base_address(self):
        return f"{'https' if self.context else 'http'}://127.0.0.1:{self.server_address[1]}"

    def finish_request(self, request, client_address):
        # On the connection's own thread: the handshake, then the exchanges.
        request.settimeout(CONNECTION_TIMEOUT_SECONDS)
        if self.context is None:
            super().finish_request(request, client_address)
            return
        try:
            wrapped = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            super().finish_request(wrapped, client_address)
        finally:
            wrapped.close()

    def handle_error(self, request, client_address):
        # A connection that broke off or timed out ends quietly; the others go on.
        pass

    def shutdown_request(self, request):
        try:
            request.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        request.close()

    def start(self):
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)
        self.thread.start()
        return self

    def stop(self):
        self.shutdown()
        self.server_close()
        self.thread.join(timeout=3)
