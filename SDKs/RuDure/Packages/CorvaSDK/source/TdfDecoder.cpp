/*
 * Keeps the shared notification decoder, a pointer that is never null: setting null restores the
 * built-in one, which succeeds only on an empty buffer.
 */
#include "CorvaSDK/TdfDecoder.h"

namespace Corva {

namespace {

class ReadsNothing final : public TdfDecoder {
public:
    bool decode(RawBuffer& buffer, Tdf&) override { return buffer.datasize() == 0; }
};

ReadsNothing gReadsNothing;
TdfDecoder* gpDecoder = &gReadsNothing;

} // namespace

TdfDecoder& TdfDecoder::notificationDecoder()
{
    return *gpDecoder;
}

void TdfDecoder::setNotificationDecoder(TdfDecoder* decoder)
{
    gpDecoder = decoder ? decoder : &gReadsNothing;
}

} // namespace Corva
