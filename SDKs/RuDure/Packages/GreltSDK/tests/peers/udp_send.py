"""Sends datagrams to 127.0.0.1:PORT, one per argument after the port, in order.

An argument "N*c" sends N copies of the character c; any other argument is sent as it is.
Prints "sent" once all have gone.
"""
import socket
import sys


def payload(argument):
    count, star, char = argument.partition("*")
    if star and count.isdigit() and len(char) == 1:
        return char.encode() * int(count)
    return argument.encode()


def main():
    port = int(sys.argv[1])
    sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    for argument in sys.argv[2:]:
        sender.sendto(payload(argument), ("127.0.0.1", port))
    sender.close()
    print("sent")


if __name__ == "__main__":
    main()
