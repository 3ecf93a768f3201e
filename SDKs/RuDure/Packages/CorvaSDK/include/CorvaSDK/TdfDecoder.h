#pragma once
// What the component proxies decode notification bodies with: a decoder of record bytes that
// leaves members it does not find at their values. The byte codec registers its in-place decoder
// here; until one is registered, the default reads nothing, so every notification reaches its
// handler with the record's defaults (and a non-empty body counts as not decoded).

#include "CorvaSDK/RawBuffer.h"
#include "CorvaSDK/Tdf.h"

namespace Corva {

class TdfDecoder {
public:
    // Decodes the bytes from the buffer's data to its tail into record; decoded strings may point
    // into those bytes (in place), so the record is used only while they live. False: the bytes
    // were short or damaged (what was read stays).
    virtual bool decode(RawBuffer& buffer, Tdf& record) = 0;
    // Bytes of strings and blobs the latest decode left pointing into the buffer (0 for a
    // decoder that copies).
    virtual uint32_t inPlaceBytes() const { return 0; }

    // The decoder notifications go through; never null.
    static TdfDecoder& notificationDecoder();
    // Registers the decoder (null puts the default back). The decoder outlives its registration.
    static void setNotificationDecoder(TdfDecoder* decoder);

protected:
    ~TdfDecoder() = default;
};

} // namespace Corva
