"""The project's online test server: a redirector and a main-server port on 127.0.0.1, both SSL 3.0
(suites 0x0005, 0x0004, 0x002F, 0x0035) with the NSS database's certificate "server", made with
python3-nss. It reads Fire frames, decodes their records with the project's Python codec, logs
every decoded request as one JSON line on standard output, and answers the redirector's
getServerInstance (component 5, command 1) as the scripted mode says.

The main-server port answers the utility component's preAuth (component 9, command 7) with a
server version, an instance name, a "CorvaSDK" configuration whose pingPeriod is PING_PERIOD and
no QoS sites, its ping (9/2) with STIM 1234567, and the user-sessions resumeSession
(30722/35) and updateNetworkInfo (30722/20) with an empty reply.

Usage: online_server.py DB REDIRECTOR_PORT MAIN_PORT MODE [LIFETIME_SECONDS [PING_PERIOD]]
  DB     "sql:DIR", the NSS database holding the server certificate "server"
  MODE   normal    ServerInstanceInfo: ADDR IpAddress{HOST 127.0.0.1, PORT MAIN_PORT}, SECU 1
         insecure  the same with SECU 0
         error     ERROR_REPLY with error field 11 and a ServerInstanceError with one message
         silent    reads the request and never answers
         drop      reads the request and closes the connection
         oversize  answers with a header announcing a 524,289-byte payload
         stall     accepts the TCP connection on the redirector port and never speaks
         kill      as normal, but the main port closes its first connection after answering
                   the second ping (the first keep-alive)
Prints "listening" once both ports listen. Stops by itself after LIFETIME_SECONDS (default 60),
whatever the client does, and never listens on anything but 127.0.0.1.
"""

import json
import os
import socket
import struct
import sys
import threading
import time

import nss.io as io
import nss.nss as nss
import nss.ssl as ssl

from nss.error import NSPRError

import heat2

SUITES = (0x0005, 0x0004, 0x002F, 0x0035)
MESSAGE, REPLY, NOTIFICATION, ERROR_REPLY = range(4)
REDIRECTOR, GET_SERVER_INSTANCE = 5, 1
UTIL, PING, PRE_AUTH = 9, 2, 7
USER_SESSIONS, UPDATE_NETWORK_INFO, RESUME_SESSION = 30722, 20, 35
OVERSIZE_LENGTH = 524289


def log(entry):
    print(json.dumps(entry, sort_keys=True), flush=True)


def member_json(member):
    """A decoded member as JSON: tags as text, strings as text, records as objects."""
    return value_json(member.type, member.value)


def value_json(type_, value):
    if type_ == heat2.RECORD:
        return {heat2.tag_text(m.tag): member_json(m) for m in value.members}
    if type_ == heat2.LIST:
        return [value_json(value.element_type, v) for v in value.items]
    if type_ == heat2.MAP:
        return [[value_json(value.key_type, k), value_json(value.value_type, v)] for k, v in value.pairs]
    if type_ == heat2.UNION:
        if value.member is None:
            return {"index": value.index}
        return {"index": value.index, "VALU": member_json(value.member)}
    if type_ == heat2.BLOB:
        return value.hex()
    if isinstance(value, bytes):
        return value.decode("utf-8", "replace")
    if isinstance(value, (int, str)):
        return value
    return repr(value)


def frame_header(length, component, command, error, type_, user, number):
    flags = (number >> 16) & 0x0F
    extended = length > 0xFFFF
    if extended:
        flags |= 0x10
    header = struct.pack(">HHHHBBH", length & 0xFFFF, component, command, error, (type_ << 4) | (user & 0x0F),
                         flags, number & 0xFFFF)
    if extended:
        header += bytes([(length >> 24) & 0xFF, (length >> 16) & 0xFF])
    return header


def read_exact(conn, count):
    data = b""
    while len(data) < count:
        piece = conn.recv(count - len(data))
        if not piece:
            raise EOFError("closed")
        data += piece
    return data


def read_frame(conn):
    """One Fire frame: (header fields, payload)."""
    head = read_exact(conn, 12)
    length, component, command, error, type_user, flags, low = struct.unpack(">HHHHBBH", head)
    extra = (2 if flags & 0x10 else 0) + (4 if flags & 0x20 else 0)
    more = read_exact(conn, extra) if extra else b""
    if flags & 0x10:
        length |= (more[0] << 24) | (more[1] << 16)
    payload = read_exact(conn, length) if length else b""
    fields = {"component": component, "command": command, "type": type_user >> 4, "user": type_user & 0x0F,
              "number": ((flags & 0x0F) << 16) | low}
    return fields, payload


def string_member(tag, text):
    return heat2.Member.of(tag, heat2.STRING, text)


def instance_info(main_port, secure):
    address = heat2.Record([string_member("HOST", "127.0.0.1"), heat2.Member.of("IP", heat2.INTEGER, 0x7F000001),
                            heat2.Member.of("PORT", heat2.INTEGER, main_port)])
    return heat2.Record([
        heat2.Member.of("ADDR", heat2.UNION, heat2.UnionValue(0, heat2.Member.of("VALU", heat2.RECORD, address))),
        heat2.Member.of("SECU", heat2.INTEGER, 1 if secure else 0),
        heat2.Member.of("XDNS", heat2.INTEGER, 0),
    ])


def pre_auth_answer(ping_period):
    config = heat2.MapValue(heat2.STRING, heat2.STRING, [("pingPeriod", ping_period)])
    return heat2.Record([
        heat2.Member.of("CONF", heat2.RECORD, heat2.Record([heat2.Member.of("CONF", heat2.MAP, config)])),
        string_member("INST", "zarvo-test"),
        heat2.Member.of("QOSS", heat2.RECORD, heat2.Record([])),
        string_member("SVER", "3.15.4.0"),
    ])


class MainState:
    pings = 0
    killed = False


def answer_main(conn, fields, mode, ping_period):
    """Answers a main-server request; False when the connection is to be closed."""
    number, user = fields["number"], fields["user"]
    component, command = fields["component"], fields["command"]
    if (component, command) == (UTIL, PRE_AUTH):
        body = heat2.encode_record(pre_auth_answer(ping_period))
    elif (component, command) == (UTIL, PING):
        body = heat2.encode_record(heat2.Record([heat2.Member.of("STIM", heat2.INTEGER, 1234567)]))
        MainState.pings += 1
    elif (component, command) in ((USER_SESSIONS, RESUME_SESSION), (USER_SESSIONS, UPDATE_NETWORK_INFO)):
        body = b""
    else:
        return True
    conn.send(frame_header(len(body), component, command, 0, REPLY, user, number) + body)
    if mode == "kill" and MainState.pings == 2 and not MainState.killed:
        MainState.killed = True
        log({"port": "main", "event": "killed"})
        return False
    return True


def answer(conn, fields, mode, main_port):
    number, user = fields["number"], fields["user"]
    if mode in ("normal", "insecure", "kill"):
        body = heat2.encode_record(instance_info(main_port, mode != "insecure"))
        conn.send(frame_header(len(body), REDIRECTOR, GET_SERVER_INSTANCE, 0, REPLY, user, number) + body)
    elif mode == "error":
        record = heat2.Record([heat2.Member.of("MSGS", heat2.LIST, heat2.ListValue(heat2.STRING, ["unknown service"]))])
        body = heat2.encode_record(record)
        conn.send(frame_header(len(body), REDIRECTOR, GET_SERVER_INSTANCE, 11, ERROR_REPLY, user, number) + body)
    elif mode == "oversize":
        conn.send(frame_header(OVERSIZE_LENGTH, REDIRECTOR, GET_SERVER_INSTANCE, 0, REPLY, user, number))


def serve_connection(conn, port_name, mode, main_port, deadline, ping_period="15s"):
    """Reads and answers frames until the client closes or the server's time is up."""
    try:
        while time.monotonic() < deadline:
            fields, payload = read_frame(conn)
            entry = dict(fields, port=port_name, hex=payload.hex().upper())
            try:
                entry["record"] = value_json(heat2.RECORD, heat2.decode_record(payload))
            except heat2.Heat2Error as error:
                entry["decode_error"] = str(error)
            if port_name == "redirector" and fields["component"] == REDIRECTOR:
                info = conn.get_ssl_channel_info()
                entry["protocol"] = getattr(info, "protocol_version_str", str(info.protocol_version))
                entry["suite"] = info.cipher_suite
            log(entry)
            if port_name == "main":
                if not answer_main(conn, fields, mode, ping_period):
                    break
                continue
            if fields["component"] != REDIRECTOR:
                continue
            if mode == "drop":
                break
            if mode == "silent":
                while time.monotonic() < deadline:
                    time.sleep(0.05)
                break
            answer(conn, fields, mode, main_port)
    except (EOFError, NSPRError):
        pass
    finally:
        try:
            conn.close()
        except NSPRError:
            pass


def ssl_listener(port):
    listener = ssl.SSLSocket(io.PR_AF_INET)
    listener.set_ssl_version_range("ssl3", "ssl3")
    cert = nss.find_cert_from_nickname("server")
    key = nss.find_key_by_any_cert(cert)
    listener.config_secure_server(cert, key, cert.find_kea_type())
    listener.set_socket_option(io.PR_SockOpt_Reuseaddr, True)
    listener.bind(io.NetworkAddress(io.PR_IpAddrLoopback, port))
    listener.listen()
    return listener


def serve_ssl(listener, port_name, mode, main_port, deadline, ping_period="15s"):
    while time.monotonic() < deadline:
        try:
            conn, _ = listener.accept(io.seconds_to_interval(1))
        except NSPRError:
            continue  # the accept timed out: look at the clock again
        log({"port": port_name, "event": "accepted"})
        serve_connection(conn, port_name, mode, main_port, deadline, ping_period)
        log({"port": port_name, "event": "closed"})


def serve_stall(port, deadline):
    """A redirector that takes the TCP connection and never answers the handshake."""
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen()
    listener.settimeout(1)
    held = []
    print("listening", flush=True)
    while time.monotonic() < deadline:
        try:
            conn, _ = listener.accept()
            held.append(conn)
            log({"port": "redirector", "event": "accepted"})
        except socket.timeout:
            pass


def main():
    database, redirector_port, main_port, mode = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    lifetime = float(sys.argv[5]) if len(sys.argv) > 5 else 60.0
    ping_period = sys.argv[6] if len(sys.argv) > 6 else "15s"
    deadline = time.monotonic() + lifetime
    # Whatever a client does (a connection held open in silence blocks a read), the process ends
    # shortly after its lifetime.
    watchdog = threading.Timer(lifetime + 2, lambda: os._exit(0))
    watchdog.daemon = True
    watchdog.start()
    if mode == "stall":
        serve_stall(redirector_port, deadline)
        return
    nss.nss_init(database)
    ssl.set_domestic_policy()
    ssl.config_server_session_id_cache()
    for suite in SUITES:
        ssl.set_default_cipher_pref(suite, True)
    redirector = ssl_listener(redirector_port)
    main_server = ssl_listener(main_port)
    threads = [threading.Thread(target=serve_ssl, args=(main_server, "main", mode, main_port, deadline, ping_period),
                                daemon=True)]
    for thread in threads:
        thread.start()
    print("listening", flush=True)
    serve_ssl(redirector, "redirector", mode, main_port, deadline)


if __name__ == "__main__":
    main()
