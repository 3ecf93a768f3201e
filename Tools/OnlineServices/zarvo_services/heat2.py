"""The tagged binary record form of the online services, for the project's Python test servers.

A record is a list of members in ascending tag order; each member is a 4-byte header (the tag
word's three upper bytes and a wire type) and a value. Nested records end in one 0x00; list
elements and map entries are bare values. The form describes itself, so this codec needs no
record definitions: decode_record gives a tree of Member values that encode_record writes back to
the same bytes, and a server builds replies from the same classes.
"""

import struct
from dataclasses import dataclass, field
from typing import List, Optional, Tuple

INTEGER, STRING, BLOB, RECORD, LIST, MAP, UNION, VARIABLE, OBJECT_TYPE, OBJECT_ID, FLOAT = range(11)
NO_MEMBER = 127
INT64_MIN = -(1 << 63)
MAX_DEPTH = 32


class Heat2Error(ValueError):
    """The bytes are not a well-formed record."""


def make_tag(text: str) -> int:
    """The tag word of one to four characters of 0x20..0x5F, six bits each from bit 26 down."""
    if not 1 <= len(text) <= 4:
        raise ValueError(f"tag {text!r}: one to four characters")
    word = 0
    for i, c in enumerate(text):
        code = ord(c)
        if not 0x20 <= code <= 0x5F:
            raise ValueError(f"tag {text!r}: character {c!r} out of range")
        word |= (code - 0x20) << (26 - 6 * i)
    return word


def tag_text(word: int) -> str:
    return "".join(chr(((word >> (26 - 6 * i)) & 0x3F) + 0x20) for i in range(4)).rstrip(" ")


def encode_varint(value: int) -> bytes:
    """Sign and magnitude: 6 bits and the sign in the first byte, then 7 bits a byte; bit 7 says
    more follows. The most negative 64-bit value is "negative zero", 0x40."""
    if value == 0:
        return b"\x00"
    if value == INT64_MIN:
        return b"\x40"
    if not INT64_MIN < value < (1 << 63):
        raise ValueError(f"{value} does not fit 64 bits")
    magnitude = -value if value < 0 else value
    out = bytearray([0x80 | (0x40 if value < 0 else 0) | (magnitude & 0x3F)])
    magnitude >>= 6
    while magnitude:
        out.append(0x80 | (magnitude & 0x7F))
        magnitude >>= 7
    out[-1] &= 0x7F
    return bytes(out)


@dataclass
class ObjectType:
    component: int
    type: int


@dataclass
class ObjectId:
    component: int
    type: int
    id: int


@dataclass
class Float:
    raw: bytes  # the 4 bytes as sent, most significant first

    @staticmethod
    def of(value: float) -> "Float":
        return Float(struct.pack(">f", value))

    @property
    def value(self) -> float:
        return struct.unpack(">f", self.raw)[0]


@dataclass
class Record:
    members: List["Member"] = field(default_factory=list)

    def get(self, tag: str) -> Optional["Member"]:
        word = make_tag(tag)
        return next((m for m in self.members if m.tag == word), None)


@dataclass
class ListValue:
    element_type: int
    items: list


@dataclass
class MapValue:
    key_type: int
    value_type: int
    pairs: List[Tuple[object, object]]


@dataclass
class UnionValue:
    index: int  # NO_MEMBER when empty
    member: Optional["Member"] = None  # tagged "VALU"


@dataclass
class VariableValue:
    tdf_id: Optional[int] = None  # None when empty
    record: Optional[Record] = None


@dataclass
class Member:
    tag: int
    type: int
    value: object

    @staticmethod
    def of(tag: str, type_: int, value: object) -> "Member":
        return Member(make_tag(tag), type_, value)


# --- writing -------------------------------------------------------------------------------


def _header(tag: int, type_: int) -> bytes:
    return bytes([(tag >> 24) & 0xFF, (tag >> 16) & 0xFF, (tag >> 8) & 0xFF, type_])


def _encode_value(type_: int, value, out: bytearray, headers: bool) -> None:
    if type_ == INTEGER:
        out += encode_varint(value)
    elif type_ == STRING:
        text = value.encode() if isinstance(value, str) else bytes(value)
        out += encode_varint(len(text) + 1) + text + b"\x00"
    elif type_ == BLOB:
        out += encode_varint(len(value)) + bytes(value)
    elif type_ == RECORD:
        _encode_members(value.members, out)
        out.append(0)
    elif type_ == LIST:
        out.append(value.element_type)
        out += encode_varint(len(value.items))
        for item in value.items:
            _encode_value(value.element_type, item, out, False)
    elif type_ == MAP:
        out += bytes([value.key_type, value.value_type])
        out += encode_varint(len(value.pairs))
        for key, item in value.pairs:
            _encode_value(value.key_type, key, out, False)
            _encode_value(value.value_type, item, out, False)
    elif type_ == UNION:
        out.append(value.index)
        if value.index != NO_MEMBER and value.member is not None:
            if headers:
                out += _header(value.member.tag, value.member.type)
            _encode_value(value.member.type, value.member.value, out, headers)
    elif type_ == VARIABLE:
        raise AssertionError("variable members are written with their tag (_encode_member)")
    elif type_ == OBJECT_TYPE:
        out += encode_varint(value.component) + encode_varint(value.type)
    elif type_ == OBJECT_ID:
        out += encode_varint(value.component) + encode_varint(value.type) + encode_varint(value.id)
    elif type_ == FLOAT:
        out += value.raw
    else:
        raise ValueError(f"wire type {type_} has no value form")


def _encode_member(member: Member, out: bytearray) -> None:
    value = member.value
    # Empty lists and maps are left out entirely.
    if member.type == LIST and not value.items or member.type == MAP and not value.pairs:
        return
    out += _header(member.tag, member.type)
    if member.type == VARIABLE:
        if value.tdf_id is None:
            out.append(0)
            return
        out.append(1)
        out += encode_varint(value.tdf_id)
        out += _header(member.tag, RECORD)
        _encode_members(value.record.members, out)
        out += b"\x00\x00"
        return
    _encode_value(member.type, value, out, True)


def _encode_members(members: List[Member], out: bytearray) -> None:
    for member in sorted(members, key=lambda m: m.tag):
        _encode_member(member, out)


def encode_record(record: Record) -> bytes:
    """A top-level record: its members and nothing after them."""
    out = bytearray()
    _encode_members(record.members, out)
    return bytes(out)


# --- reading -------------------------------------------------------------------------------


class _Reader:
    def __init__(self, data: bytes):
        self.data = data
        self.pos = 0
        self.depth = 0

    def left(self) -> int:
        return len(self.data) - self.pos

    def byte(self) -> int:
        if self.pos >= len(self.data):
            raise Heat2Error(f"input ends at byte {self.pos}")
        b = self.data[self.pos]
        self.pos += 1
        return b

    def take(self, count: int) -> bytes:
        if count < 0 or count > self.left():
            raise Heat2Error(f"length {count} at byte {self.pos} exceeds the {self.left()} bytes left")
        chunk = self.data[self.pos : self.pos + count]
        self.pos += count
        return chunk

    def varint(self) -> int:
        first = self.byte()
        magnitude = first & 0x3F
        shift = 6
        last = first
        while last & 0x80:
            last = self.byte()
            magnitude |= (last & 0x7F) << shift
            shift += 7
        magnitude &= (1 << 64) - 1
        if first & 0x40:
            return INT64_MIN if magnitude == 0 else -magnitude
        return magnitude

    def enter(self) -> None:
        self.depth += 1
        if self.depth > MAX_DEPTH:
            raise Heat2Error(f"nesting deeper than {MAX_DEPTH} at byte {self.pos}")

    def leave(self) -> None:
        self.depth -= 1


def _decode_value(r: _Reader, type_: int, headers: bool):
    if type_ == INTEGER:
        return r.varint()
    if type_ == STRING:
        length = r.varint()
        if length <= 0:
            raise Heat2Error(f"string length {length} at byte {r.pos}")
        text = r.take(length)
        if text[-1] != 0:
            raise Heat2Error(f"string at byte {r.pos - length} does not end in a zero byte")
        return text[:-1]
    if type_ == BLOB:
        return r.take(r.varint())
    if type_ == RECORD:
        r.enter()
        members = _decode_members(r)
        r.leave()
        return Record(members)
    if type_ in (LIST, MAP):
        types = [r.byte()] if type_ == LIST else [r.byte(), r.byte()]
        count = r.varint()
        if count < 0 or count * len(types) > r.left():
            raise Heat2Error(f"count {count} at byte {r.pos} exceeds the bytes left")
        r.enter()
        if type_ == LIST:
            value = ListValue(types[0], [_decode_value(r, types[0], False) for _ in range(count)])
        else:
            pairs = []
            for _ in range(count):
                key = _decode_value(r, types[0], False)
                pairs.append((key, _decode_value(r, types[1], False)))
            value = MapValue(types[0], types[1], pairs)
        r.leave()
        return value
    if type_ == UNION:
        index = r.byte()
        if index == NO_MEMBER:
            return UnionValue(NO_MEMBER)
        tag, member_type = (_read_header(r) if headers else (make_tag("VALU"), RECORD))
        r.enter()
        member = Member(tag, member_type, _decode_value(r, member_type, headers))
        r.leave()
        return UnionValue(index, member)
    if type_ == OBJECT_TYPE:
        return ObjectType(r.varint(), r.varint())
    if type_ == OBJECT_ID:
        return ObjectId(r.varint(), r.varint(), r.varint())
    if type_ == FLOAT:
        return Float(r.take(4))
    raise Heat2Error(f"wire type {type_} at byte {r.pos}")


def _read_header(r: _Reader) -> Tuple[int, int]:
    raw = r.take(4)
    return (raw[0] << 24) | (raw[1] << 16) | (raw[2] << 8), raw[3]


def _decode_members(r: _Reader, top: bool = False) -> List[Member]:
    members = []
    while True:
        if r.left() == 0:
            if top:
                return members
            raise Heat2Error("a record ends without its 0x00")
        if r.data[r.pos] == 0 and not top:
            r.pos += 1
            return members
        tag, type_ = _read_header(r)
        if type_ == VARIABLE:
            present = r.byte()
            if present == 0:
                members.append(Member(tag, type_, VariableValue()))
                continue
            tdf_id = r.varint()
            inner_tag, inner_type = _read_header(r)
            if inner_tag != tag or inner_type != RECORD:
                raise Heat2Error(f"variable member {tag_text(tag)} holds no record header")
            r.enter()
            held = Record(_decode_members(r))
            r.leave()
            if r.byte() != 0:
                raise Heat2Error(f"variable member {tag_text(tag)} lacks its closing 0x00")
            members.append(Member(tag, type_, VariableValue(tdf_id, held)))
            continue
        members.append(Member(tag, type_, _decode_value(r, type_, True)))


def decode_record(data: bytes) -> Record:
    """A top-level record: members up to the end of the bytes. Raises Heat2Error on bad input."""
    r = _Reader(data)
    return Record(_decode_members(r, top=True))
