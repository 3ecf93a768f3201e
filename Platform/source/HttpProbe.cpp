/*
 * Sends one plain HTTP GET over IPv4 and returns the status code of the answer, or -1 when any
 * step fails. One deadline is fixed at the start and shared by connecting, sending and receiving,
 * so time used by one step is lost to the next. The socket never blocks; the waiting is done in
 * poll through WaitFor.
 */
#include "Platform/HttpProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/NameResolver.h"

namespace Platform {
namespace HttpProbe {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline, at least 0.
int RemainingMs(Clock::time_point deadline)
{
    // The cast drops fractions, so less than a full millisecond left counts as 0.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for events on fd until the deadline; false when it runs out or the poll fails.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        // The time left is worked out again on each round, so signals that interrupt the poll do
        // not extend the wait.
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        // Errors and hang-ups also count as ready; the caller learns of them from its next socket
        // call.
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Owns the descriptor and closes it on every way out of Get. Copying is ruled out because two
// owners would close it twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : mFd(fd) { }
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return mFd; }

private:
    int mFd;
};

// Takes the address in host byte order and a socket that does not block.
bool Connect(int fd, uint32_t address, int32_t port, Clock::time_point deadline)
{
    sockaddr_in to;
    std::memset(&to, 0, sizeof(to));
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(address);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    if (!WaitFor(fd, POLLOUT, deadline))
        return false;
    // Becoming writable only says that the attempt has ended; SO_ERROR tells whether it succeeded.
    int error = 0;
    socklen_t length = sizeof(error);
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool SendAll(int fd, const std::string& request, Clock::time_point deadline)
{
    size_t sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that
        // could end the process. A send may take only part of the request, hence the offset.
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (!WaitFor(fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

} // namespace

int32_t Get(const char* host, int32_t port, const char* path, int32_t timeoutMs)
{
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
    uint32_t address = 0;
    in_addr numeric{};
    if (::inet_pton(AF_INET, host, &numeric) == 1)
        address = ntohl(numeric.s_addr);
    else if (!NameResolver::Resolve(host, &address))
        return -1;
    Descriptor fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0 || !Connect(fd.get(), address, port, deadline))
        return -1;
    // Connection: close asks the server to end the stream after its answer, which the loop below
    // sees as a receive of 0 bytes.
    const std::string request =
        std::string("GET ") + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
    if (!SendAll(fd.get(), request, deadline))
        return -1;

    // Only the status line is kept; the rest of the answer is read to its end and dropped.
    std::string head;
    char piece[4096];
    for (;;) {
        if (RemainingMs(deadline) == 0)
            return -1; // a peer that never stops sending does not hold the caller
        const ssize_t n = ::recv(fd.get(), piece, sizeof(piece), 0);
        if (n > 0) {
            // Stops collecting once 64 bytes are held, so head never exceeds 63 + 64 = 127 bytes
            // however long the answer is.
            if (head.size() < 64)
                head.append(piece, static_cast<size_t>(n > 64 ? 64 : n));
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(fd.get(), POLLIN, deadline))
            return -1;
    }
    int major = 0;
    int minor = 0;
    int status = 0;
    // All three numbers must be there: "HTTP/1.1 404 Not Found" returns 404, so an error status is
    // still a successful probe.
    if (std::sscanf(head.c_str(), "HTTP/%d.%d %d", &major, &minor, &status) != 3)
        return -1;
    return status;
}

} // namespace HttpProbe
} // namespace Platform
