"""A fake Internet gateway for the UPnP module's tests; run it only inside a private network
namespace whose loopback carries multicast.

SSDP: listens on 239.255.255.250 port 1900 (joined on 127.0.0.1) and answers each M-SEARCH
unicast with a WANConnectionDevice answer whose Location is this server's description (with
--not-wan: an InternetGatewayDevice answer instead). HTTP on an ephemeral 127.0.0.1 port serves
the description (a gateway device holding a WAN device holding the connection device, with a
relative control URL), the service description, and SOAP answers: the external address
127.0.0.9; no existing mapping (fault 714); deletes succeed; adds succeed unless --add-faults
lists fault codes, given to the adds in turn. With --ppp-first the connection device lists a
WANPPPConnection service before the IP one, whose GetExternalIPAddress answers with fault 501.

Prints "http PORT" once listening, "msearch LENGTH|TEXT" per discovery datagram, "get PATH" per
GET and "soap ACTION|BODY" per SOAP request (line breaks as \\n). Stops by itself after 60 s.
"""
import socket
import struct
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from peer_output import say

NOT_WAN = "--not-wan" in sys.argv
PPP_FIRST = "--ppp-first" in sys.argv
FAULTS = []
if "--add-faults" in sys.argv:
    FAULTS = [int(code) for code in sys.argv[sys.argv.index("--add-faults") + 1].split(",")]
HTTP_PORT = [0]

DESCRIPTION = """<?xml version="1.0"?>
<root xmlns="urn:schemas-upnp-org:device-1-0">
<specVersion><major>1</major><minor>0</minor></specVersion>
<device>
 <deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>
 <manufacturer>Other</manufacturer>
 <deviceList><device>
  <deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType>
  <deviceList><device>
   <deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType>
   <manufacturer>Maker</manufacturer><modelName>Model</modelName><modelNumber>7</modelNumber>
   <UDN>uuid:gateway-1</UDN>
   <serviceList>
    <service><serviceType>urn:schemas-upnp-org:service:WANCommonInterfaceConfig:1</serviceType>
     <controlURL>/ctl/Common</controlURL><SCPDURL>/common.xml</SCPDURL></service>
PPP_SERVICE    <service><serviceType>urn:schemas-upnp-org:service:WANIPConnection:1</serviceType>
     <controlURL>/ctl/IPConn</controlURL><SCPDURL>scpd.xml</SCPDURL></service>
   </serviceList>
  </device></deviceList>
 </device></deviceList>
</device>
</root>
"""
PPP_SERVICE = """    <service><serviceType>urn:schemas-upnp-org:service:WANPPPConnection:1</serviceType>
     <controlURL>/ctl/PPPConn</controlURL><SCPDURL>ppp.xml</SCPDURL></service>
"""
DESCRIPTION = DESCRIPTION.replace("PPP_SERVICE", PPP_SERVICE if PPP_FIRST else "")


def envelope(inner):
    return ('<?xml version="1.0"?>\r\n<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" '
            's:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><s:Body>' + inner +
            "</s:Body></s:Envelope>\r\n")


def fault(code):
    return envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail>"
                    '<UPnPError xmlns="urn:schemas-upnp-org:control-1-0"><errorCode>%d</errorCode>'
                    "<errorDescription>fault</errorDescription></UPnPError></detail></s:Fault>" % code)


def answer(path, action):
    ns = 'xmlns:u="urn:schemas-upnp-org:service:WANIPConnection:1"'
    if path == "/ctl/PPPConn":
        return 500, fault(501)
    if action == "GetExternalIPAddress":
        return 200, envelope(f"<u:{action}Response {ns}><NewExternalIPAddress>127.0.0.9</NewExternalIPAddress>"
                             f"</u:{action}Response>")
    if action == "GetSpecificPortMappingEntry":
        return 500, fault(714)
    if action == "AddPortMapping" and FAULTS:
        return 500, fault(FAULTS.pop(0))
    return 200, envelope(f"<u:{action}Response {ns}></u:{action}Response>")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, text):
        body = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        say(f"get {self.path}")
        if self.path == "/rootDesc.xml":
            return self.reply(200, DESCRIPTION)
        return self.reply(200, "<scpd></scpd>")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("latin-1")
        action = self.headers.get("SOAPAction", "").strip('"').split("#")[-1]
        say(f"soap {action}|{body}".replace("\r\n", "\\n"))
        self.reply(*answer(self.path, action))


def ssdp():
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("239.255.255.250", 1900))
    sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP,
                    struct.pack("4s4s", socket.inet_aton("239.255.255.250"), socket.inet_aton("127.0.0.1")))
    while True:
        data, peer = sock.recvfrom(2048)
        say(f"msearch {len(data)}|" + data.decode("latin-1").replace("\r\n", "\\n").replace("\0", "\\0"))
        kind = "InternetGatewayDevice" if NOT_WAN else "WANConnectionDevice"
        reply = (f"HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=120\r\nST: urn:schemas-upnp-org:device:{kind}:1\r\n"
                 f"USN: uuid:gateway-1\r\nLOCATION: http://127.0.0.1:{HTTP_PORT[0]}/rootDesc.xml\r\n\r\n")
        sock.sendto(reply.encode(), peer)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    HTTP_PORT[0] = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()
    threading.Thread(target=ssdp, daemon=True).start()
    time.sleep(0.2)
    say(f"http {HTTP_PORT[0]}")
    time.sleep(60)


if __name__ == "__main__":
    main()
