"""An HTTPS (SSL 3.0) server on 127.0.0.1 made with python3-nss, for one connection: it reads a
request header and answers 302 with the Location given as its third argument.

Arguments: the NSS database ("sql:DIR", holding the server certificate "server"), the port and
the location. Prints "listening" once it listens and "answered" after the reply.
"""
import sys

from nss_ssl3_server import ssl3_listener


def main():
    database, port, location = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    listener = ssl3_listener(database, port, (0x0005, 0x0004))
    print("listening", flush=True)
    client, _ = listener.accept()
    request = b""
    while b"\r\n\r\n" not in request:
        piece = client.recv(1024)
        if not piece:
            return
        request += piece
    body = b"moved"
    client.send(b"HTTP/1.1 302 Found\r\nLocation: " + location.encode() +
                b"\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
    print("answered", flush=True)
    client.close()


if __name__ == "__main__":
    main()
