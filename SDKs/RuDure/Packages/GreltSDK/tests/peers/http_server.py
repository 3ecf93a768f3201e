"""An HTTP/1.1 server on 127.0.0.1 for the HTTP client tests.

Prints "port N" once listening, then one line "request <connection> <method> <path>" for each
request it reads (connections are numbered from 1 in the order they were accepted), so a test
can count the connections its requests used. Paths:

  /bytes/N             N bytes of a fixed pattern, with Content-Length
  /chunked/N           the same N bytes in chunks of varied sizes
  /close/N             the same N bytes without a length, ended by closing the connection
  /status/CODE         an answer with that code (no body for 1xx, 204 and 304)
  /redirect/CODE/REST  CODE with Location: /REST (absolute when REST starts with http)
  /continue/N          a 100 Continue header, then /bytes/N
  /echo                the method, the body's length and its SHA-1 (the body may be chunked)
  /headers             the request header as the body
  /silent              reads the request and never answers
  /raw/NAME            the bytes of RAW[NAME], then a close
  /bigheader/N         a header line of N bytes, then 2 body bytes
"""
import hashlib
import socketserver
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler

from peer_output import say

RAW = {
    "negative-length": b"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nhello",
    "huge-length": b"HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\n\r\nhello",
    "text-length": b"HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nhello",
    "huge-chunk": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n80000000\r\nhello",
    "negative-chunk": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-5\r\nhello\r\n0\r\n\r\n",
    "cut-chunked": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
    "not-http": b"SSH-2.0-OpenSSH\r\n\r\n" + b"x" * 80,
    "short": b"HTTP/1.1 204 No Content\r\n\r\n",
    "ten-bytes": b"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n",
    "http10": b"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\nextra body",
}


def pattern(count):
    return bytes((i * 7 + (i >> 8)) & 0xFF for i in range(count))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TestHttp/1"

    def setup(self):
        super().setup()
        with self.server.lock:
            self.server.connections += 1
            self.connection_number = self.server.connections

    def log_message(self, *args):
        pass

    def note(self):
        say("request", self.connection_number, self.command, self.path)

    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            body = b""
            while True:
                size = int(self.rfile.readline().strip().split(b";")[0], 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def send_body(self, code, body, extra=()):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def answer(self):
        self.note()
        parts = self.path.split("/")
        kind = parts[1] if len(parts) > 1 else ""
        if kind in ("echo",):
            body = self.read_body()
            text = "%s %d %s" % (self.command, len(body), hashlib.sha1(body).hexdigest())
            return self.send_body(200, text.encode())
        self.read_body()
        if kind == "bytes":
            return self.send_body(200, pattern(int(parts[2])))
        if kind == "chunked":
            data = pattern(int(parts[2]))
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            sizes = [1, 7, 300, 4000, 17, 9000]
            at = 0
            step = 0
            while at < len(data):
                piece = data[at : at + sizes[step % len(sizes)]]
                self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
                at += len(piece)
                step += 1
            self.wfile.write(b"0\r\n\r\n")
            return
        if kind == "close":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(pattern(int(parts[2])))
            self.close_connection = True
            return
        if kind == "status":
            code = int(parts[2])
            if code in (204, 304):
                self.send_response(code)
                self.end_headers()
                return
            return self.send_body(code, b"status body")
        if kind == "redirect":
            rest = "/".join(parts[3:])
            location = rest if rest.startswith("http") else "/" + rest
            return self.send_body(int(parts[2]), b"moved", [("Location", location)])
        if kind == "continue":
            self.wfile.write(b"HTTP/1.1 100 Continue\r\n\r\n")
            return self.send_body(200, pattern(int(parts[2])))
        if kind == "headers":
            return self.send_body(200, str(self.headers).encode())
        if kind == "silent":
            time.sleep(120)
            return
        if kind == "raw":
            self.wfile.write(RAW[parts[2]])
            self.wfile.flush()
            self.close_connection = True
            return
        if kind == "bigheader":
            return self.send_body(200, b"ok", [("X-Big", "b" * int(parts[2]))])
        return self.send_body(404, b"no such path")

    do_GET = answer
    do_HEAD = answer
    do_POST = answer
    do_PUT = answer
    do_DELETE = answer
    do_OPTIONS = answer


class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    server.lock = threading.Lock()
    server.connections = 0
    say("port", server.server_address[1])
    # Ends by itself after a bounded time, so a test that dies leaves nothing running for long.
    timer = threading.Timer(float(sys.argv[1]) if len(sys.argv) > 1 else 600, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()


if __name__ == "__main__":
    main()
