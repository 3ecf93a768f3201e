/*
 * Appends integers, floats and text to one byte buffer in a stated byte order, using shifts so
 * that the integers come out the same on any host; the patch methods overwrite four bytes already
 * written.
 */
#include "DataBuilder/ByteWriter.h"

#include <cstring>

namespace DataBuilder {

void ByteWriter::PutU16BE(uint16_t value)
{
    PutU8(uint8_t(value >> 8));
    PutU8(uint8_t(value));
}

void ByteWriter::PutU16LE(uint16_t value)
{
    PutU8(uint8_t(value));
    PutU8(uint8_t(value >> 8));
}

void ByteWriter::PutU32BE(uint32_t value)
{
    PutU16BE(uint16_t(value >> 16));
    PutU16BE(uint16_t(value));
}

void ByteWriter::PutU32LE(uint32_t value)
{
    PutU16LE(uint16_t(value));
    PutU16LE(uint16_t(value >> 16));
}

void ByteWriter::PutF32LE(float value)
{
    // Copying the bits avoids an aliasing violation; as an IEEE single, 1.0f is written 00 00 80
    // 3F.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32LE(bits);
}

void ByteWriter::PutBytes(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), bytes, bytes + size);
}

void ByteWriter::PutCString(std::string_view text)
{
    PutBytes(text.data(), text.size());
    PutU8(0);
}

// Writes neither terminator nor length; a surrogate pair takes four bytes.
void ByteWriter::PutUtf16BE(std::u16string_view text)
{
    for (char16_t unit : text)
        PutU16BE(uint16_t(unit));
}

void ByteWriter::PatchU32BE(size_t offset, uint32_t value)
{
    // Called only for its range check: it throws before any byte changes.
    mBytes.at(offset + 3);
    mBytes[offset] = uint8_t(value >> 24);
    mBytes[offset + 1] = uint8_t(value >> 16);
    mBytes[offset + 2] = uint8_t(value >> 8);
    mBytes[offset + 3] = uint8_t(value);
}

void ByteWriter::PatchU32LE(size_t offset, uint32_t value)
{
    mBytes.at(offset + 3);
    // 0x12345678 is stored as 78 56 34 12.
    mBytes[offset] = uint8_t(value);
    mBytes[offset + 1] = uint8_t(value >> 8);
    mBytes[offset + 2] = uint8_t(value >> 16);
    mBytes[offset + 3] = uint8_t(value >> 24);
}

} // namespace DataBuilder
