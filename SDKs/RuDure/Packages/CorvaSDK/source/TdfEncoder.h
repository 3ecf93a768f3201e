#pragma once
// What every record encoder offers besides being a visitor: its name and type, the bytes it has
// written into the current buffer, and the buffer it writes to. Encoders keep their own error
// count; visit returns false when anything could not be written.

#include <cstdint>

#include "CorvaSDK/RawBuffer.h"
#include "CorvaSDK/TdfVisitor.h"

namespace Corva {

class TdfEncoder : public TdfVisitor {
public:
    using TdfVisitor::visit;

    virtual const char* getName() const = 0;
    virtual int32_t getType() const = 0;
    virtual int32_t getSubType() const { return 0; }
    // Bytes written into the current buffer (its tail minus its data); 0 without a buffer.
    virtual uint32_t encodeSize() const = 0;
    // Makes the buffer current; writing appends at its tail.
    virtual void setBuffer(RawBuffer& buffer) = 0;
};

} // namespace Corva
