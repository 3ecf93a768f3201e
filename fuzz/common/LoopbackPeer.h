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
