/*
 * Reads integers of a stated byte order from a stream, whatever the order of the host. Bytes are
 * fetched first and then assembled, and a single value is stored only after a complete read.
 */
#include "VyIO/EndianRead.h"

#include "VyStdC/ByteOrder.h"

namespace Vy {
namespace IO {
namespace {

bool ReadBytes(IStream* stream, void* data, size_type size)
{
    // A short count and an error code both differ from size, so either one fails; the rest is not
    // asked for again.
    return stream->Read(data, size) == size;
}

uint16_t Assemble16(const uint8_t* bytes, EEndian endianSource)
{
    return endianSource == E_ENDIAN_LITTLE ? StdC::ReadLittleEndian16(bytes) : StdC::ReadBigEndian16(bytes);
}

} // namespace

bool ReadUint16(IStream* stream, uint16_t& value, EEndian endianSource)
{
    uint8_t bytes[2];
    if (!ReadBytes(stream, bytes, sizeof bytes))
        return false;
    value = Assemble16(bytes, endianSource);
    return true;
}

bool ReadInt16(IStream* stream, int16_t& value, EEndian endianSource)
{
    uint16_t unsignedValue;
    if (!ReadUint16(stream, unsignedValue, endianSource))
        return false;
    // Bytes FF FE in big-endian order give 0xFFFE, which becomes -2.
    value = int16_t(unsignedValue);
    return true;
}

bool ReadUint32(IStream* stream, uint32_t& value, EEndian endianSource)
{
    uint8_t bytes[4];
    if (!ReadBytes(stream, bytes, sizeof bytes))
        return false;
    value = endianSource == E_ENDIAN_LITTLE ? StdC::ReadLittleEndian32(bytes) : StdC::ReadBigEndian32(bytes);
    return true;
}

bool ReadUint16(IStream* stream, uint16_t* values, size_type count, EEndian endianSource)
{
    if (count > K_SIZE_TYPE_DONE / 2)
        return false;
    if (!ReadBytes(stream, values, count * 2))
        return false;
    // Converts in place: both bytes of an element are read before its value overwrites them.
    for (size_type i = 0; i < count; ++i)
        values[i] = Assemble16(reinterpret_cast<const uint8_t*>(&values[i]), endianSource);
    return true;
}

} // namespace IO
} // namespace Vy
