#pragma once
// Builds a file's bytes field by field with explicit byte order, so that every format is written
// the same on any host.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DataBuilder {

class ByteWriter {
public:
    void PutU8(uint8_t value) { mBytes.push_back(value); }
    void PutU16BE(uint16_t value);
    void PutU16LE(uint16_t value);
    void PutU32BE(uint32_t value);
    void PutU32LE(uint32_t value);
    void PutF32LE(float value);
    void PutBytes(const void* data, size_t size);
    // The text's bytes followed by one NUL.
    void PutCString(std::string_view text);
    // UTF-16 code units, big-endian, no terminator.
    void PutUtf16BE(std::u16string_view text);
    void PutZeros(size_t count) { mBytes.insert(mBytes.end(), count, 0); }

    // Overwrites a value written earlier (for sizes and offsets known only later).
    void PatchU32BE(size_t offset, uint32_t value);
    void PatchU32LE(size_t offset, uint32_t value);

    size_t Size() const { return mBytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    std::vector<uint8_t>& Bytes() { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

} // namespace DataBuilder
