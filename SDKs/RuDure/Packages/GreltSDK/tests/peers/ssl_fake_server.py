"""A misbehaving SSL 3.0 server for one connection on 127.0.0.1.

Prints "port N" once listening, reads the client hello record, answers as MODE says, then
waits for the client to close:
  big N      a record header announcing N content bytes, then N bytes of a server hello
  suite      a server hello naming suite 0x000A, which the client does not know
  split      a handshake message that announces more bytes than its record holds
  alert      a warning close-notify alert during the handshake
"""
import os
import socket
import struct
import sys


def record(kind, body):
    return struct.pack(">BBBH", kind, 3, 0, len(body)) + body


def handshake(kind, body):
    return struct.pack(">B", kind) + struct.pack(">I", len(body))[1:] + body


def server_hello(suite, extra=0):
    body = b"\x03\x00" + os.urandom(32) + b"\x00" + struct.pack(">H", suite) + b"\x00"
    return handshake(2, body + b"\x00" * extra)


def read_exactly(connection, size):
    data = b""
    while len(data) < size:
        piece = connection.recv(size - len(data))
        if not piece:
            break
        data += piece
    return data


def main():
    mode = sys.argv[1]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print("port", listener.getsockname()[1], flush=True)
    connection, _ = listener.accept()
    header = read_exactly(connection, 5)
    read_exactly(connection, struct.unpack(">H", header[3:5])[0])
    if mode == "big":
        size = int(sys.argv[2])
        hello = server_hello(5)
        message = handshake(2, hello[4:] + b"\x00" * (size - len(hello)))
        connection.sendall(struct.pack(">BBBH", 22, 3, 0, size) + message[:size])
    elif mode == "suite":
        connection.sendall(record(22, server_hello(0x000A)))
    elif mode == "split":
        connection.sendall(record(22, server_hello(5)[:30]))
    elif mode == "alert":
        connection.sendall(record(21, b"\x01\x00"))
    while connection.recv(4096):
        pass


if __name__ == "__main__":
    main()
