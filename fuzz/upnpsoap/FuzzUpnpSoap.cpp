// Feeds one gateway answer to the UPnP module. The first byte picks what it answers (low 3 bits:
// 0 discovery, 1 description, 2 external address, 3 mapping query, 4 delete, 5 add, 6 service
// description) and whether the HTTP status is 200 or 500 (bit 3); the rest is the answer. The
// module's two services point at 127.0.0.1 port 9, so the requests a fallback issues go nowhere.
// The socket module runs single-threaded.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Check.h"
#include "FuzzTarget.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/ProtoUpnp.h"
#include "GreltSDK/Socket.h"
#include "protoupnp/ProtoUpnpState.h"

namespace {

// The search stops at the field's size, so a field without a terminator is reported instead of
// being read past its end.
bool Terminated(const char* text, size_t size)
{
    return std::memchr(text, '\0', size) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    // One byte is needed for the mode. A size of exactly 1 is accepted and feeds an empty answer,
    // with length 0.
    if (size < 1 || size > 16384)
        return 0;
    // Being static, this runs on the first accepted input only; later inputs reuse the socket
    // module and its stored result, while the UPnP state below is built anew each time.
    static const bool started = SocketCreate(-1) == 0;
    Check(started, "no socket module");
    ProtoUpnpRefT* ref = ProtoUpnpCreate();
    Check(ref != nullptr, "no module");
    const uint8_t mode = data[0];
    const char* answer = reinterpret_cast<const char*>(data + 1);
    const int32_t length = static_cast<int32_t>(size - 1);
    ref->iNumServices = 2;
    for (int32_t index = 0; index < 2; ++index) {
        gs_strnzcpy(ref->Services[index].strServiceType, "urn:fuzz:service:WANIPConnection:1",
                    sizeof(ref->Services[index].strServiceType));
        gs_strnzcpy(ref->Services[index].strControlUrl, "http://127.0.0.1:9/ctl",
                    sizeof(ref->Services[index].strControlUrl));
    }
    ref->bDiscovered = 1;
    ref->uRemoteHost = (mode & 0x10) != 0 ? 0x7F000002u : 0xFFFFFFFFu;
    const int32_t kind = mode & 7;
    // A discovery answer goes in straight from the fuzz bytes, with its length and no terminator
    // added; the other kinds go through the response body buffer.
    if (kind == 0) {
        ref->iState = PROTOUPNP_ST_DISC;
        ref->bInProgress = 1;
        ProtoUpnpAnswer::Discovery(ref, answer, length);
    } else {
        // Indexed by kind. Slot 0 only fills the place of discovery, handled above, and kind 7
        // selects PROTOUPNP_ST_GVAR. A mode byte of 0x0B, for example, gives kind 3
        // (PROTOUPNP_ST_GPRT) with status 500.
        static const int32_t kStates[] = {0,
                                          PROTOUPNP_ST_DESC,
                                          PROTOUPNP_ST_GADR,
                                          PROTOUPNP_ST_GPRT,
                                          PROTOUPNP_ST_DPRT,
                                          PROTOUPNP_ST_APRT,
                                          PROTOUPNP_ST_SDSC,
                                          PROTOUPNP_ST_GVAR};
        // A description answer starts from an empty service list, not the two preset entries.
        if (kind == 1)
            ref->iNumServices = 0;
        ref->iState = kStates[kind];
        ref->bInProgress = 1;
        // Cuts the answer to one byte less than the buffer, so the terminator written at index
        // copied still fits.
        const int32_t copied = length < static_cast<int32_t>(sizeof(ref->strResponseBody)) - 1
                                   ? length
                                   : static_cast<int32_t>(sizeof(ref->strResponseBody)) - 1;
        std::memcpy(ref->strResponseBody, answer, static_cast<size_t>(copied));
        ref->strResponseBody[copied] = '\0';
        ref->iBodyLength = copied;
        ProtoUpnpAnswer::Complete(ref, (mode & 8) != 0 ? 500 : 200);
    }
    Check(ref->iNumServices >= 0 && ref->iNumServices <= PROTOUPNP_MAX_SERVICES, "service list past its end");
    // The index may equal the count: two services allow 0 to 2, and an empty list allows 0 or 1.
    Check(ref->iService >= 0 && ref->iService < (ref->iNumServices > 0 ? ref->iNumServices : 1) + 1,
          "service index past the list");
    Check(ref->iState >= PROTOUPNP_ST_IDLE && ref->iState <= PROTOUPNP_ST_APRT, "state outside its range");
    Check(Terminated(ref->strDescriptionUrl, sizeof(ref->strDescriptionUrl)) &&
              Terminated(ref->strBaseUrl, sizeof(ref->strBaseUrl)) &&
              Terminated(ref->strDeviceUdn, sizeof(ref->strDeviceUdn)) &&
              Terminated(ref->strDeviceName, sizeof(ref->strDeviceName)) &&
              Terminated(ref->strMappingDescription, sizeof(ref->strMappingDescription)),
          "text not terminated");
    for (int32_t index = 0; index < ref->iNumServices; ++index)
        Check(Terminated(ref->Services[index].strControlUrl, sizeof(ref->Services[index].strControlUrl)) &&
                  Terminated(ref->Services[index].strScpdUrl, sizeof(ref->Services[index].strScpdUrl)),
              "service URL not terminated");
    ProtoUpnpDestroy(ref);
    return 0;
}
