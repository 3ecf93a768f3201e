#pragma once
// The server end for fuzz targets that play bytes to one of the network SDK's clients: one
// loopback listener for the whole run (made with the SDK's socket module single-threaded, so the
// client is driven by its calls alone) and a write that gives every byte to the kernel.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "Check.h"
#include "GreltSDK/Socket.h"

namespace FuzzSupport {

inline int LoopbackListener(int* port)
{
    static int fd = -1;
    static int boundPort = 0;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(fd, 4) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            Check(false, "no loopback listener");
        boundPort = ntohs(address.sin_port);
        SocketCreate(-1);
    }
    *port = boundPort;
    return fd;
}

inline void WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

} // namespace FuzzSupport

namespace FuzzSupport {

// A datagram socket on 127.0.0.1 for the whole run, from which targets send fuzz datagrams.
inline int LoopbackDatagramSender()
{
    static int fd = -1;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            Check(false, "no loopback datagram socket");
    }
    return fd;
}

// Sends one datagram to 127.0.0.1:port; loopback queues it at once.
inline void SendLoopbackDatagram(int fd, int port, const uint8_t* data, size_t size)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(fd, data, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
}

// The local port a socket of the SDK is bound to.
inline int BoundPort(SocketT* socket)
{
    sockaddr local{};
    SocketInfo(socket, GRELT_CODE('b', 'i', 'n', 'd'), 0, &local, sizeof(local));
    return ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
}

} // namespace FuzzSupport
