"""A QoS server on 127.0.0.1 for the QoS module's tests.

HTTP on an ephemeral port answers the three setup requests with XML:
  /qos/qos?...&qtyp=1   latency phase: request id 1, the UDP port
  /qos/qos?...&qtyp=2   bandwidth phase: 4 probes of 100 bytes, request id 4660, secret 30583
  /qos/firewall?...     two interfaces (both UDP ports of this server), firewall id 85, secret 102
  /qos/firetype?...     firewall type 2
UDP answers a 20-byte latency probe with the probe, the sender's address and port and 5 bytes of
service data ("zarvo"); a bandwidth probe with its request id, server id and secret (a wrong
secret with --wrong-secret), the count of probes received so far, and the sender's address,
10 ms apart;
8-byte firewall probes are counted.

Prints "ports HTTP UDP" once listening and one line per HTTP request ("get PATH") and per
firewall probe ("firewall"). Stops by itself after 60 seconds.
"""
import socket
import struct
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

from peer_output import say

WRONG_SECRET = "--wrong-secret" in sys.argv
BANDWIDTH_ID = 4660
BANDWIDTH_SECRET = 30583


class State:
    udp_port = 0
    udp_port2 = 0
    counts = {}


def answer_udp(sock):
    while True:
        try:
            data, peer = sock.recvfrom(4096)
        except OSError:
            return
        address = struct.unpack("!I", socket.inet_aton(peer[0]))[0]
        if len(data) == 20:
            service = b"zarvo"
            sock.sendto(data + struct.pack("!IHI", address, peer[1], len(service)) + service, peer)
        elif len(data) == 8:
            say("firewall")
        elif len(data) >= 20:
            request_id, server_id, secret, _sequence, probes = struct.unpack("!5I", data[:20])
            key = (request_id, server_id)
            State.counts[key] = State.counts.get(key, 0) + 1
            if WRONG_SECRET:
                secret ^= 0xFFFF
            answer = struct.pack("!5II", request_id, server_id, secret, State.counts[key], probes, address)
            sock.sendto(answer + b"\0" * 6, peer)
            # Spread over time, so the client's ticks tell the answers apart.
            time.sleep(0.01)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        say("get", self.path)
        url = urlparse(self.path)
        query = parse_qs(url.query)
        if url.path == "/qos/qos" and query.get("qtyp") == ["1"]:
            body = ("<qos><numprobes>0</numprobes><probesize>0</probesize><qosport>%d</qosport>"
                    "<requestid>1</requestid><reqsecret>0</reqsecret></qos>" % State.udp_port)
        elif url.path == "/qos/qos":
            body = ("<qos><numprobes>4</numprobes><probesize>100</probesize><qosport>%d</qosport>"
                    "<requestid>%d</requestid><reqsecret>%d</reqsecret></qos>"
                    % (State.udp_port, BANDWIDTH_ID, BANDWIDTH_SECRET))
        elif url.path == "/qos/firewall":
            body = ("<firewall><numinterfaces>2</numinterfaces><ips><ips>127.0.0.1</ips><ips>127.0.0.1</ips></ips>"
                    "<ports><ports>%d</ports><ports>%d</ports></ports><requestid>85</requestid>"
                    "<reqsecret>102</reqsecret></firewall>" % (State.udp_port, State.udp_port2))
        elif url.path == "/qos/firetype":
            body = "<firetype><firetype>2</firetype></firetype>"
        else:
            self.send_error(404)
            return
        data = body.encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


def main():
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind(("127.0.0.1", 0))
    udp2 = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp2.bind(("127.0.0.1", 0))
    State.udp_port = udp.getsockname()[1]
    State.udp_port2 = udp2.getsockname()[1]
    for sock in (udp, udp2):
        threading.Thread(target=answer_udp, args=(sock,), daemon=True).start()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    say("ports", server.server_address[1], State.udp_port)
    threading.Event().wait(60)


if __name__ == "__main__":
    main()
