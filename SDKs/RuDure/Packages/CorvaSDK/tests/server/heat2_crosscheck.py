"""Checks the Python record codec against the wire form's own examples and against the C++ codec.

Usage: heat2_crosscheck.py DIR
  DIR/cpp/*.bin  records the C++ codec wrote; each must decode and encode back to the same bytes.
  DIR/py/*.bin   written here: the same records with every value changed, for the C++ side to
                 read and write back byte for byte.
Prints "N passed, N failed" and exits non-zero when anything failed.
"""

import os
import pathlib
import sys

# The codec is the local services' own (Tools/OnlineServices).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "..", "Tools",
                                "OnlineServices"))
from zarvo_services import heat2  # noqa: E402

VARINT_EXAMPLES = [
    (0, "00"), (1, "01"), (63, "3F"), (64, "80 01"), (1234, "92 13"), (8191, "BF 7F"),
    (8192, "80 80 01"), (4294967295, "BF FF FF FF 1F"), ((1 << 63) - 1, "BF FF FF FF FF FF FF FF FF 01"),
    (-1, "41"), (-64, "C0 01"), (-65, "C1 01"), (heat2.INT64_MIN, "40"),
]
MEMBER_ID = "8A CA 64 00 92 13 C2 E8 6D 01 04 61 62 63 00 E3 29 66 00 00 E3 4E 70 00 01"
UPDATE_REQUEST = ("8A 99 2C 04 03 01 " + MEMBER_ID + " 00 B2 99 00 03 B2 EB 40 01 03 61 62 00 D3 9C 25 00 02 00"
                  " B7 5D 21 00 00 DA 1B 21 00 01 DA 1B 24 00 01")


def changed(type_, value):
    """The value with every scalar changed, same width and shape (ids and indexes kept)."""
    if type_ == heat2.INTEGER:
        return value if value == heat2.INT64_MIN else value ^ 1
    if type_ == heat2.STRING:
        return value.swapcase()
    if type_ == heat2.BLOB:
        return bytes(reversed(value))
    if type_ == heat2.RECORD:
        return heat2.Record([changed_member(m) for m in value.members])
    if type_ == heat2.LIST:
        return heat2.ListValue(value.element_type, [changed(value.element_type, v) for v in value.items])
    if type_ == heat2.MAP:
        return heat2.MapValue(value.key_type, value.value_type,
                              [(changed(value.key_type, k), changed(value.value_type, v)) for k, v in value.pairs])
    if type_ == heat2.UNION:
        return heat2.UnionValue(value.index, value.member and changed_member(value.member))
    if type_ == heat2.VARIABLE:
        return heat2.VariableValue(value.tdf_id, value.record and changed(heat2.RECORD, value.record))
    if type_ == heat2.OBJECT_TYPE:
        return heat2.ObjectType(value.component ^ 1, value.type ^ 1)
    if type_ == heat2.OBJECT_ID:
        return heat2.ObjectId(value.component ^ 1, value.type ^ 1, value.id ^ 1)
    if type_ == heat2.FLOAT:
        return heat2.Float(value.raw[:3] + bytes([value.raw[3] ^ 1]))
    raise ValueError(type_)


def changed_member(member):
    return heat2.Member(member.tag, member.type, changed(member.type, member.value))


def main() -> int:
    root = pathlib.Path(sys.argv[1])
    passed, failures = 0, []

    def check(ok, what):
        nonlocal passed
        if ok:
            passed += 1
        else:
            failures.append(what)

    for value, hex_bytes in VARINT_EXAMPLES:
        check(heat2.encode_varint(value) == bytes.fromhex(hex_bytes), f"varint {value}")
    for hex_bytes in (MEMBER_ID, UPDATE_REQUEST):
        data = bytes.fromhex(hex_bytes)
        check(heat2.encode_record(heat2.decode_record(data)) == data, f"example {hex_bytes[:20]}...")

    out = root / "py"
    out.mkdir(exist_ok=True)
    files = sorted((root / "cpp").glob("*.bin"))
    check(bool(files), "the C++ corpus is empty")
    for path in files:
        data = path.read_bytes()
        try:
            record = heat2.decode_record(data)
        except heat2.Heat2Error as error:
            check(False, f"{path.name}: {error}")
            continue
        again = heat2.encode_record(record)
        check(again == data, f"{path.name}: wrote back {again.hex(' ')}, read {data.hex(' ')}")
        mine = heat2.encode_record(heat2.Record([changed_member(m) for m in record.members]))
        check(mine != data or not data, f"{path.name}: the changed record has the same bytes")
        (out / path.name).write_bytes(mine)

    for what in failures:
        print("FAILED:", what)
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
