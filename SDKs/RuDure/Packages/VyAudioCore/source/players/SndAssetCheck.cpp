/*
 * Tells whether a block of bytes is a complete version-1 sound asset, returning null if so and
 * otherwise a phrase that says what is wrong. The header is read first for its format, codec and
 * sample count, then every chunk is walked from byte 0 to the end chunk, and at last the two
 * sample counts are compared.
 */
#include "VyAudioCore/players/SndAssetCheck.h"

#include "VyAudioCore/players/SndPlayerAsset.h"

namespace Vy::Audio::Core {
namespace {

// Why the version-1 chunk at `chunk` cannot be read from the `available` bytes.
const char* WhyNoChunk(const uint8_t* chunk, size_t available)
{
    if (available < 4)
        return "it is cut short: a chunk runs past its end";
    const uint8_t type = chunk[0];
    if (type != 'D' && type != 'E' && type != 'H' && type != 'U')
        return "a chunk of an unknown type";
    // The size is the three bytes after the type, highest first: 00 01 02 gives 258.
    const uint32_t size = uint32_t(chunk[1]) << 16 | uint32_t(chunk[2]) << 8 | chunk[3];
    if (size > available)
        return "it is cut short: a chunk runs past its end";
    return "a chunk smaller than its own head";
}

} // namespace

const char* SndAssetCheck(const void* asset, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(asset);
    if (!bytes || size == 0)
        return "it is empty";
    if (bytes[0] != K_SND_HEADER_CHUNK)
        return "it does not begin with a header chunk";
    SndPlayerAssetHeader header;
    if (SndPlayerReadAssetHeader(&header, bytes, size) == 0)
        return "its header cannot be read";
    if (header.mFormatVersion != 1)
        return "its header names a format other than 1";
    if (SndPlayerDecoderIndexToGuid(int(header.mCodecIndex)) == 0)
        return "its header names a codec that has no decoder";

    uint64_t samples = 0;
    bool first = true;
    for (size_t at = 0;;) {
        // Only an end chunk leaves the loop, so reaching the last byte here means none was found.
        if (at == size)
            return "it is cut short: its end chunk is missing";
        SndChunk chunk;
        if (!SndReadChunk(bytes + at, size - at, 1, &chunk))
            return WhyNoChunk(bytes + at, size - at);
        // The two sides differ when the first chunk is no header, or when a later one is.
        if (first != (chunk.mType == 'H'))
            return first ? "it does not begin with a header chunk" : "a second header chunk";
        first = false;
        if (chunk.mType == 'D')
            samples += chunk.mSamples;
        at += chunk.mSize;
        if (chunk.mType == 'E') {
            if (at != size)
                return "bytes follow its end chunk";
            break;
        }
    }
    if (samples != header.mSampleCount)
        return "its chunks hold another number of samples than its header";
    return nullptr;
}

} // namespace Vy::Audio::Core
