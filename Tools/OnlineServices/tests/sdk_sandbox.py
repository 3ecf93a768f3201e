"""What a sign-up through the mobile SDK's screens leaves in a home folder, written at once, for the
program tests whose player starts signed in to the SDK: the device's id in the SDK's state archive
(Documents/mtxprods), the user id signed in in its social cache (Library/Caches/wexlaCache) and the
encrypted token in its credential store (Library/Credentials, mode 0600). At its next start the
SDK asks the services for the id last signed in on the device, finds it is the one it kept, and
signs in with the kept token, as it does for a player who signed up in an earlier run.

The files are keyed archives in the SDK's own byte format: the header, then one value, each a tag
byte and its body (text: a length and UTF-8 bytes; array: a count and the values; dictionary: a
count and, for each entry, a key and its value; record: its class name, then its fields as a
dictionary's body). Lengths and counts are unsigned LEB128.
"""

import os

HEADER = b"FNDKA\x01\r\n"
TEXT, ARRAY, DICTIONARY, RECORD = 5, 8, 9, 10


class Record:
    """A record of the SDK's: its class name and its fields."""

    def __init__(self, class_name, fields):
        self.class_name = class_name
        self.fields = fields


def length(count):
    out = bytearray()
    while True:
        byte = count & 0x7F
        count >>= 7
        out.append(byte | (0x80 if count else 0))
        if not count:
            return bytes(out)


def text(value):
    data = value.encode("utf-8")
    return length(len(data)) + data


def fields(entries):
    return length(len(entries)) + b"".join(text(key) + value_bytes(item) for key, item in entries.items())


def value_bytes(value):
    if isinstance(value, str):
        return bytes([TEXT]) + text(value)
    if isinstance(value, list):
        return bytes([ARRAY]) + length(len(value)) + b"".join(value_bytes(item) for item in value)
    if isinstance(value, dict):
        return bytes([DICTIONARY]) + fields(value)
    if isinstance(value, Record):
        return bytes([RECORD]) + text(value.class_name) + fields(value.fields)
    raise TypeError(f"no archive form for {type(value).__name__}")


def archive(value):
    return HEADER + value_bytes(value)


def write_private(path, data):
    os.makedirs(os.path.dirname(path), mode=0o700, exist_ok=True)
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descriptor, "wb") as out:
        out.write(data)


def write_signed_in(home, device_id, uid, quorvex_id, token):
    """The home's SDK state of a player signed in on the device with that id: user id, first-party
    id and encrypted token as the services gave them."""
    # The state archive: the user information (the device id alone; the start fills the rest) and
    # the two dictionaries that follow it.
    write_private(os.path.join(home, "Documents", "mtxprods"),
                  archive([Record("CoreUserInfo", {"deviceId": device_id}), {}, {}]))
    write_private(os.path.join(home, "Library", "Caches", "wexlaCache"),
                  archive({"vyMobileID": str(uid), "quorvexId": str(quorvex_id)}))
    write_private(os.path.join(home, "Library", "Credentials"), archive({"wexlaEncryptedToken": token}))
