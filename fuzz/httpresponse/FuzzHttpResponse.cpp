// Plays the fuzz bytes as a server's whole answer to a GET (or a HEAD when the first byte is odd)
// over a loopback TCP connection, then the server's half-close. The client must end complete or
// failed, hand out no more body than arrived, and every header value must stay in its buffer.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "LoopbackPeer.h"
#include "GreltSDK/ProtoHttp.h"
#include "GreltSDK/Socket.h"

namespace {

void ReadHeaderValues(const std::string& text)
{
    static const char* const names[] = {"content-length", "transfer-encoding", "location", "connection", "x"};
    for (const char* name : names) {
        for (int32_t size : {0, 1, 8, 128}) {
            char buffer[129];
            buffer[size] = 0x5A;
            const char* end = nullptr;
            const int32_t result =
                ProtoHttpGetHeaderValue(nullptr, text.c_str(), name, size > 0 ? buffer : nullptr, size, &end);
            FuzzSupport::Check(buffer[size] == 0x5A, "a header value written past its buffer");
            FuzzSupport::Check(result >= -1, "a header value result below -1");
            FuzzSupport::Check(result < 0 || end == nullptr ||
                                   (end >= text.c_str() && end <= text.c_str() + text.size()),
                               "a value end outside the header");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    if (size > 60000)
        return 0;
    ReadHeaderValues(std::string(reinterpret_cast<const char*>(data), size));

    int port = 0;
    const int listener = FuzzSupport::LoopbackListener(&port);
    ProtoHttpRefT* ref = ProtoHttpCreate(4096);
    Check(ref != nullptr, "no client");
    ProtoHttpControl(ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
    // A redirect would open a connection nobody accepts here: it fails at once instead.
    ProtoHttpControl(ref, GRELT_CODE('r', 'm', 'a', 'x'), 0, 0, nullptr);
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    const bool head = size > 0 && (data[0] & 1) != 0;
    Check(ProtoHttpGet(ref, url.c_str(), head ? 1 : 0) == 0, "request refused");
    const int server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    Check(server >= 0, "no accepted connection");
    // The bytes fit in the loopback buffers, so they can all go before the client reads.
    FuzzSupport::WriteAll(server, data, size);
    ::shutdown(server, SHUT_WR);

    char body[1500];
    int64_t handedOut = 0;
    int32_t result = 0;
    for (int pass = 0; pass < 200000; ++pass) {
        ProtoHttpUpdate(ref);
        result = ProtoHttpRecv(ref, body, 1, sizeof(body));
        if (result > 0)
            handedOut += result;
        else if (result != 0 && result != PROTOHTTP_RECVWAIT)
            break;
    }
    const int32_t state = ProtoHttpState(ref);
    Check(state == PROTOHTTP_ST_DONE || state == PROTOHTTP_ST_FAIL || result == PROTOHTTP_MINBUFF,
          "client stopped in a state it cannot leave");
    Check(handedOut <= static_cast<int64_t>(size), "more body handed out than arrived");
    char header[1024];
    ProtoHttpStatus(ref, GRELT_CODE('h', 't', 'x', 't'), header, sizeof(header));
    ProtoHttpDestroy(ref);
    ::close(server);
    // Single-threaded, closed sockets are freed by the module's idle pass.
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
    return 0;
}
