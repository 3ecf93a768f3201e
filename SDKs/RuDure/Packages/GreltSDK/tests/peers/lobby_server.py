"""A lobby-protocol server for one connection on 127.0.0.1.

Prints "port N" once listening. After accepting, sends each argument (hex bytes) in order, then
reads whole packets (12-byte header: kind, code, size; big-endian), printing "got <hex>" for
each and sending it back, until the client closes.
"""
import socket
import struct
import sys

from peer_output import say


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
    say("port", listener.getsockname()[1])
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
        say("got", (header + body).hex())
        connection.sendall(header + body)


if __name__ == "__main__":
    main()
