// Plays the fuzz bytes as everything a server sends after the client hello, over a loopback TCP
// connection, to an SSL client with the certificate checks off (so a fuzzed certificate can lead
// on to the key exchange). The client must settle in a failure state, a closed connection or the
// secure state; the bytes end with the server's half-close.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "Check.h"
#include "FuzzTarget.h"
#include "LoopbackPeer.h"
#include "GreltSDK/ProtoSSL.h"
#include "GreltSDK/Socket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    if (size > 60000)
        return 0;
    int port = 0;
    const int listener = FuzzSupport::LoopbackListener(&port);
    ProtoSSLRefT* ref = ProtoSSLCreate();
    Check(ref != nullptr, "no connection");
    ProtoSSLControl(ref, GRELT_CODE('n', 'c', 'r', 't'), 1, 0, nullptr);
    ProtoSSLControl(ref, GRELT_CODE('c', 'i', 'p', 'h'), 15, 0, nullptr);
    Check(ProtoSSLConnect(ref, 1, "127.0.0.1", 0, port) == 0, "connect refused at once");
    ProtoSSLUpdate(ref); // starts the TCP connect, which loopback queues at once
    const int server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    Check(server >= 0, "no accepted connection");
    // The bytes fit in the loopback buffers, so they can all go before the client reads.
    FuzzSupport::WriteAll(server, data, size);
    ::shutdown(server, SHUT_WR);
    int32_t state = 0;
    for (int pass = 0; pass < 100000; ++pass) {
        ProtoSSLUpdate(ref);
        state = ProtoSSLState(ref);
        if (state >= 4096 || state == PROTOSSL_ST_SECURE)
            break;
    }
    Check(state >= 4096 || state == PROTOSSL_ST_SECURE || state == PROTOSSL_ST_WAITSPEC ||
              state == PROTOSSL_ST_SERVER,
          "client stopped in a state it cannot leave");
    char buffer[256];
    ProtoSSLRecv(ref, buffer, sizeof(buffer));
    ::close(server);
    ProtoSSLDestroy(ref);
    // Single-threaded, closed sockets are freed by the module's idle pass.
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
    return 0;
}
