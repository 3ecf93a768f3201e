#pragma once
// Reading integers of a given byte order through a stream. Each returns false on a short read.

#include <cstdint>

#include "VyIO/IStream.h"

namespace Vy {
namespace IO {

bool ReadUint16(IStream* stream, uint16_t& value, EEndian endianSource);
bool ReadInt16(IStream* stream, int16_t& value, EEndian endianSource);
bool ReadUint32(IStream* stream, uint32_t& value, EEndian endianSource);
// Reads count values of 2 bytes each.
bool ReadUint16(IStream* stream, uint16_t* values, size_type count, EEndian endianSource);

} // namespace IO
} // namespace Vy
