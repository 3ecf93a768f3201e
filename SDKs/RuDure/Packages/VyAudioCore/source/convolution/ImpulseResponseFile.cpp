/*
 * Turns the first eight big-endian words of an impulse-response file into a header and rejects a
 * file whose channel count, length, layout or record size does not fit. The caller's header is
 * written only once every check has passed, so a refusal leaves it untouched.
 */
#include "VyAudioCore/convolution/ImpulseResponseFile.h"

#include <cstdint>

#include "VyAudioCore/convolution/FastFirEngine.h"

namespace Vy::Audio::Core {
namespace {

uint32_t ReadU32BE(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

bool Refuse(const char** error, const char* reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

int32_t ImpulseResponseHeader::Partitions() const
{
    // Rounds up, so a length of 1000 with partitions of 256 gives 1255 / 256 = 4. The sum is taken
    // in 64 bits so that it cannot overflow.
    return PartitionLength() > 0 ? int32_t((int64_t(Length()) + PartitionLength() - 1) / PartitionLength())
                                 : 0;
}

bool ReadImpulseResponseHeader(const void* file, size_t size, ImpulseResponseHeader* header,
                               const char** error)
{
    if (!file || size < K_IR_RECORDS_OFFSET)
        return Refuse(error, "shorter than the impulse-response header");
    if (reinterpret_cast<uintptr_t>(file) % alignof(int16_t) != 0)
        return Refuse(error, "impulse-response records not 2-byte aligned");
    const auto* bytes = static_cast<const uint8_t*>(file);
    ImpulseResponseHeader read;
    for (size_t i = 0; i < 8; ++i)
        read.maWords[i] = ReadU32BE(bytes + 4 * i);
    const uint32_t channels = read.maWords[2];
    if (channels != 1 && channels != 2 && channels != 4 && channels != 6 && channels != 8)
        return Refuse(error, "impulse-response channel count not 1, 2, 4, 6 or 8");
    if (read.maWords[3] == 0 || read.maWords[3] > K_IR_MAX_LENGTH)
        return Refuse(error, "impulse-response length out of range");
    // The raw unsigned words are bounded first, so IsValidLayout is reached only with values
    // within these limits.
    if (read.maWords[5] > uint32_t(FastFirEngine::K_MAX_PARTITION_LENGTH) ||
        read.maWords[7] > 2 * uint32_t(FastFirEngine::K_MAX_PARTITION_LENGTH) + 2 ||
        !FastFirEngine::IsValidLayout(read.PartitionLength(), read.SpectrumValues()))
        return Refuse(error, "impulse-response partition layout the engine cannot run");
    if (read.maWords[6] > read.maWords[5])
        return Refuse(error, "impulse-response kept bins above the partition length");
    // Each channel of a partition takes its spectrum values plus 8 more 16-bit words: 4
    // partitions, 2 channels and 258 values need 4 * 2 * 266 = 2128 words, or 4256 bytes.
    const uint64_t words = uint64_t(read.Partitions()) * channels * (read.maWords[7] + 8u);
    if (words > (size - K_IR_RECORDS_OFFSET) / 2)
        return Refuse(error, "impulse-response records past the end of the buffer");
    *header = read;
    return true;
}

} // namespace Vy::Audio::Core
