"""The frames of the online services and the helpers a server builds its replies with.

A frame is a 12-byte header (payload length, component, command, error field, message type and
user index, flags, message number), an extension of the length when the payload passes 64 KiB,
then the payload: one record in the heat2 form. Servers answer over SSL 3.0 with python3-nss.
"""

import hashlib
import struct

from . import heat2

SUITES = (0x0005, 0x0004, 0x002F, 0x0035)
MESSAGE, REPLY, NOTIFICATION, ERROR_REPLY = range(4)
# The framework's error field of a request no component answers (ERR_COMMAND_NOT_FOUND).
COMMAND_NOT_FOUND = 0x4003
# The record tags whose strings are secrets: never logged, only a digest of them.
SECRET_TAGS = ("PASS", "CPWD", "KEY", "SKEY", "AUTH", "TOKN", "PCTK")


class FrameError(ValueError):
    """The peer's bytes are not a frame this server reads."""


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


def frame(component, command, error, type_, user, number, record):
    """A whole frame carrying the record (or the bytes given)."""
    body = record if isinstance(record, bytes) else heat2.encode_record(record)
    return frame_header(len(body), component, command, error, type_, user, number) + body


def reply_frame(fields, error, record):
    """The reply to a request whose header fields are given: an error reply when error is set."""
    return frame(fields["component"], fields["command"], error, ERROR_REPLY if error else REPLY, fields["user"],
                 fields["number"], record)


def read_exact(conn, count):
    data = b""
    while len(data) < count:
        piece = conn.recv(count - len(data))
        if not piece:
            raise EOFError("closed")
        data += piece
    return data


def read_frame(conn, limit=None):
    """One frame: (header fields, payload). A payload longer than limit is refused before it is
    read, so a peer cannot make the server hold an arbitrary amount."""
    head = read_exact(conn, 12)
    length, component, command, _error, type_user, flags, low = struct.unpack(">HHHHBBH", head)
    extra = (2 if flags & 0x10 else 0) + (4 if flags & 0x20 else 0)
    more = read_exact(conn, extra) if extra else b""
    if flags & 0x10:
        length |= (more[0] << 24) | (more[1] << 16)
    if limit is not None and length > limit:
        raise FrameError(f"a payload of {length} bytes is over {limit}")
    payload = read_exact(conn, length) if length else b""
    fields = {"component": component, "command": command, "type": type_user >> 4, "user": type_user & 0x0F,
              "number": ((flags & 0x0F) << 16) | low}
    return fields, payload


def string_member(tag, text):
    return heat2.Member.of(tag, heat2.STRING, text)


def integer(tag, value):
    return heat2.Member.of(tag, heat2.INTEGER, value)


def record_member(tag, record):
    return heat2.Member.of(tag, heat2.RECORD, record)


def record_list(tag, records):
    return heat2.Member.of(tag, heat2.LIST, heat2.ListValue(heat2.RECORD, list(records)))


def text_of(record, tag):
    member = record.get(tag) if record is not None else None
    if member is None:
        return ""
    return member.value.decode("utf-8", "replace") if isinstance(member.value, bytes) else str(member.value)


def number_of(record, tag):
    try:
        return int(text_of(record, tag))
    except ValueError:
        return 0


def redacted(text):
    data = text if isinstance(text, bytes) else str(text).encode()
    return "<redacted:" + hashlib.sha256(data).hexdigest()[:8] + ">"


def member_json(member):
    """A decoded member as JSON: tags as text, strings as text, records as objects; secrets only
    as a digest."""
    if heat2.tag_text(member.tag) in SECRET_TAGS and member.type == heat2.STRING:
        return redacted(member.value)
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
    if type_ == heat2.VARIABLE:
        if value.record is None:
            return {}
        return {"id": value.tdf_id, "record": value_json(heat2.RECORD, value.record)}
    if type_ == heat2.BLOB:
        return value.hex()
    if isinstance(value, bytes):
        return value.decode("utf-8", "replace")
    if isinstance(value, (int, str)):
        return value
    return repr(value)


def instance_info(host, main_port, secure):
    """The redirector's ServerInstanceInfo: the main server's address and whether it speaks SSL."""
    address = heat2.Record([string_member("HOST", host), integer("IP", 0x7F000001), integer("PORT", main_port)])
    return heat2.Record([
        heat2.Member.of("ADDR", heat2.UNION, heat2.UnionValue(0, record_member("VALU", address))),
        integer("SECU", 1 if secure else 0),
        integer("XDNS", 0),
    ])


def pre_auth_answer(ping_period, instance_name):
    config = heat2.MapValue(heat2.STRING, heat2.STRING, [("pingPeriod", ping_period)])
    return heat2.Record([
        record_member("CONF", heat2.Record([heat2.Member.of("CONF", heat2.MAP, config)])),
        string_member("INST", instance_name),
        record_member("QOSS", heat2.Record([])),
        string_member("SVER", "3.15.4.0"),
    ])


def persona(name, pid):
    return heat2.Record([string_member("DSNM", name), integer("PID", pid), integer("STAS", 2)])


def string_map(tag, pairs):
    return heat2.Member.of(tag, heat2.MAP, heat2.MapValue(heat2.STRING, heat2.STRING, list(pairs)))


def ssl_listener(port, nickname="server"):
    """A listening SSL 3.0 socket on 127.0.0.1:port (0 picks a free port) with the NSS database's
    certificate of the nickname; NSS must be initialised."""
    import nss.io as io
    import nss.nss as nss
    import nss.ssl as ssl

    listener = ssl.SSLSocket(io.PR_AF_INET)
    listener.set_ssl_version_range("ssl3", "ssl3")
    cert = nss.find_cert_from_nickname(nickname)
    key = nss.find_key_by_any_cert(cert)
    listener.config_secure_server(cert, key, cert.find_kea_type())
    listener.set_socket_option(io.PR_SockOpt_Reuseaddr, True)
    listener.bind(io.NetworkAddress(io.PR_IpAddrLoopback, port))
    listener.listen()
    return listener


def init_nss_server(database):
    """Opens the NSS database ("sql:DIR") and allows the suites the client offers."""
    import nss.nss as nss
    import nss.ssl as ssl

    nss.nss_init(database)
    ssl.set_domestic_policy()
    ssl.config_server_session_id_cache()
    for suite in SUITES:
        ssl.set_default_cipher_pref(suite, True)


def record(*members):
    """A record of the members in the ascending tag order the form requires."""
    return heat2.Record(sorted(members, key=lambda m: m.tag))
