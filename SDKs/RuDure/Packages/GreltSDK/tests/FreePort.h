#pragma once
// Loopback ports for test servers that are handed their port (selfserv, nginx, the Python
// servers), held so that no other test process on the machine is handed the same one.

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <string>

namespace GreltTest {

// The folder of the port claims, shared by every test process on the machine.
inline constexpr const char* kPortClaimFolder = "/tmp/zarvo-test-ports";

// Claims port for this process: an exclusive lock on the port's file in the claims folder, held
// until the process ends (the kernel lets it go however the process ends, so a crashed test leaves
// no stale claim). False when another process (or this one) holds it.
inline bool ClaimPort(int port)
{
    if (::mkdir(kPortClaimFolder, 01777) == 0)
        ::chmod(kPortClaimFolder, 01777); // the umask would keep other users out
    const std::string path = std::string(kPortClaimFolder) + "/" + std::to_string(port);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true; // the descriptor stays open: it is the claim
}

// True when nothing is bound to the loopback port now (a port of a server that outlived its test,
// or of a connection still in TIME_WAIT, is not free).
inline bool PortIsUnbound(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool unbound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return unbound;
}

inline constexpr int kFreePortFirst = 20000;
inline constexpr int kFreePortCount = 12000; // 20000-31999

// The first port from kFreePortFirst + start on (wrapping round) that this process can claim and
// nothing is bound to; 0 when none is left. Claimed first, then probed: a port is probed only by
// the one process that holds it.
inline int ClaimFreePortFrom(int start)
{
    for (int attempt = 0; attempt < kFreePortCount; ++attempt) {
        const int port = kFreePortFirst + (start + attempt) % kFreePortCount;
        if (ClaimPort(port) && PortIsUnbound(port))
            return port;
    }
    return 0;
}

// A loopback port no other test process holds and nothing is bound to, for a server that is
// handed its port rather than binding port 0 and saying which it got. The ports lie below the
// kernel's ephemeral range (32768 and up by default), so no bind(0) and no outgoing connection
// takes one; within it each port is claimed for the whole life of the process that got it, so two
// test programs side by side never get the same port, however late their servers bind it. Each
// process starts its walk at a place drawn from its id, so most claims succeed at once. 0 when no
// port is left (the caller's connection then fails plainly).
inline int FreePort()
{
    static std::mutex sMutex;
    static int sNext = static_cast<int>((static_cast<unsigned>(::getpid()) * 2654435761u) % kFreePortCount);
    const std::lock_guard<std::mutex> lock(sMutex);
    const int port = ClaimFreePortFrom(sNext);
    if (port != 0)
        sNext = (port - kFreePortFirst + 1) % kFreePortCount;
    return port;
}

} // namespace GreltTest
