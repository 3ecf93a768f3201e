"""A lobby-protocol server for one connection on 127.0.0.1.

Prints "port N" once listening. After accepting, sends each argument (hex bytes) in order, then
reads whole packets (12-byte header: kind, code, size; big-endian), printing "got <hex>" for
each and sending it back, until the client closes.
"""
import socket
import struct
import sys


def read_exactly(connection, size):
    data = b""
    while len(data) < size:
        piece = connection.recv(size - len(data))
        if not piece:
            return None
        data += piece
    return data


def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print("port", listener.getsockname()[1], flush=True)
    connection, _ = listener.accept()
    for argument in sys.argv[1:]:
        connection.sendall(bytes.fromhex(argument))
    while True:
        header = read_exactly(connection, 12)
        if header is None:
            break
        size = struct.unpack(">I", header[8:12])[0]
        body = read_exactly(connection, size - 12) if size > 12 else b""
        if body is None:
            break
        # One write for the whole line: print writes its parts one by one, and a test reading
        # between them would find "got " with no packet after it.
        sys.stdout.write("got " + (header + body).hex() + "\n")
        sys.stdout.flush()
        connection.sendall(header + body)


if __name__ == "__main__":
    main()
