// Feeds one QoS server reply to a QoS module with one request. The first byte picks the request's
// phase (low 3 bits), whether the rest is an HTTP reply text or datagrams (bit 3), whether the
// module listens (bit 4) and whether the request is latency-only (bit 5). Datagrams are the rest
// cut at each 0xFF 0xFE pair (at most 16), from 127.0.0.1 port 9 so a listener's answers go
// nowhere. The socket module runs single-threaded.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "GreltSDK/QosApi.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "qosapi/QosApiState.h"

namespace {

void CheckBounds(const QosApiRequestT* request)
{
    using FuzzSupport::Check;
    Check(request->iNumLatencies >= 0 && request->iNumLatencies <= QosApiWire::K_MAX_PROBES,
          "latency list past its 64 samples");
    Check(request->Info.uServiceDataLen <= sizeof(request->Info.aServiceData),
          "service data past its 256 bytes");
    Check(request->Http.iNumInterfaces >= 0 && request->Http.iNumInterfaces <= 2, "more than two interfaces");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    if (size < 1 || size > 8192)
        return 0;
    static const bool started = SocketCreate(-1) == 0;
    Check(started, "no socket module");
    const uint8_t mode = data[0];
    QosApiRefT* ref = QosApiCreate(nullptr, nullptr, 9);
    Check(ref != nullptr, "no module");
    QosApiControl(ref, GRELT_CODE('l', 'p', 'r', 't'), 0, nullptr);
    QosApiControl(ref, GRELT_CODE('s', 'd', 'a', 't'), 4, const_cast<char*>("fuzz"));
    const uint32_t flags = (mode & 0x20) != 0 ? uint32_t{QOSAPI_REQUESTFL_LATENCY} : 0u;
    const uint32_t id = QosApiServiceRequest(ref, "127.0.0.1", 9, 0, 8, 0, flags);
    if (id == 0) {
        QosApiDestroy(ref);
        return 0;
    }
    if ((mode & 0x10) != 0)
        QosApiControl(ref, GRELT_CODE('l', 'e', 'n', 'a'), 0, nullptr);
    QosApiRequestT* request = ref->pRequests;
    request->Http.iPhase = mode & 7;
    request->Http.uServerRequestId = 1;
    const sockaddr from = SockaddrInMake(0x7F000001u, 9);
    if ((mode & 0x08) == 0) {
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        _QosApiParseReply(ref, request, text.c_str());
        // A burst the reply allowed fits the datagrams it is sent in.
        if ((mode & 7) == 2 && request->Http.iPhase == 3)
            Check(request->Http.iProbeSize >= QosApiWire::K_ANSWER_SIZE &&
                      request->Http.iProbeSize <= QosApiWire::K_MAX_PACKET,
                  "a burst of probes larger than a datagram");
    } else {
        size_t start = 1;
        int count = 0;
        for (size_t i = 1; i <= size && count < 16; ++i) {
            const bool end = i == size || (i + 1 < size && data[i] == 0xFF && data[i + 1] == 0xFE);
            if (!end)
                continue;
            _QosApiHandlePacket(ref, data + start, static_cast<int32_t>(i - start), from,
                                1000u + static_cast<uint32_t>(i));
            CheckBounds(request);
            ++count;
            start = i + 2;
            ++i;
        }
    }
    CheckBounds(request);
    QosApiRequestInfoT info{};
    Check(QosApiStatus(ref, GRELT_CODE('r', 'e', 'q', 'u'), id, &info, sizeof(info)) == 0, "request lost");
    QosApiDestroy(ref);
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
    return 0;
}
