/*
 * Turns float channels into a chunked 16-bit PCM stream: an 'H' chunk with a bit-packed header,
 * 'D' chunks of interleaved samples, then a bare 'E' chunk. Every check runs before the output is
 * cleared, so a refused sound leaves the caller's bytes as they were and only sets the error text.
 * Header fields, sizes and counts go high byte first, while samples go low byte first.
 */
#include "DataBuilder/SoundFileWriter.h"

#include <algorithm>
#include <cmath>

namespace DataBuilder {

namespace {

// These limits match the header's field widths, 18 bits for the rate and 29 for the length, so a
// wider limit needs a wider field too.
constexpr uint32_t K_MAX_RATE = (1u << 18) - 1;
constexpr uint32_t K_MAX_SAMPLES = (1u << 29) - 1;
constexpr size_t K_CHUNK_SAMPLES = 4096;
constexpr unsigned K_CODEC_PCM16 = 0;

// Appends fields most significant bit first, as the engine's header reader takes them.
class BitWriter {
public:
    // Bits of value above the given count are dropped silently, so callers check ranges first.
    // Put(1, 4) then Put(0, 4) yields the single byte 0x10.
    void Put(uint32_t value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            if (miUsed == 0)
                maBytes.push_back(0);
            if ((value >> bit) & 1u)
                maBytes.back() = static_cast<uint8_t>(maBytes.back() | (0x80u >> miUsed));
            miUsed = (miUsed + 1) % 8;
        }
    }
    const std::vector<uint8_t>& Bytes() const { return maBytes; }

private:
    std::vector<uint8_t> maBytes;
    // Bits filled in the last byte; 0 means the next bit opens a new one.
    int miUsed = 0;
};

void PutBig(std::vector<uint8_t>* bytes, uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        bytes->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The size includes these four bytes and must fit in 24 bits. The largest data chunk, 8 + 4096 *
// 64 * 2 = 524296, does.
void PutChunkHead(std::vector<uint8_t>* bytes, char type, size_t size)
{
    bytes->push_back(static_cast<uint8_t>(type));
    PutBig(bytes, static_cast<uint32_t>(size), 3);
}

bool Fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool EncodeSound(const std::vector<std::vector<float>>& channels, const SoundSpec& spec,
                 std::vector<uint8_t>* bytes, std::string* error)
{
    if (channels.empty() || channels.size() > 64)
        return Fail(error, "a sound has 1 to 64 channels, not " + std::to_string(channels.size()));
    const size_t length = channels[0].size();
    if (length == 0 || length > K_MAX_SAMPLES)
        return Fail(error, "a sound has 1 to " + std::to_string(K_MAX_SAMPLES) + " samples per channel");
    for (const std::vector<float>& channel : channels)
        if (channel.size() != length)
            return Fail(error, "the channels of a sound differ in length");
    if (spec.sampleRate == 0 || spec.sampleRate > K_MAX_RATE)
        return Fail(error, "sample rate " + std::to_string(spec.sampleRate) + " is out of range");
    // A start of -1 means no loop, while 0 repeats the whole sound.
    if (spec.loopStart < -1 || (spec.loopStart >= 0 && static_cast<size_t>(spec.loopStart) >= length))
        return Fail(error, "the loop start lies outside the sound");
    // The players find the loop start by counting whole chunks.
    if (spec.loopStart > 0 && spec.loopStart % K_CHUNK_SAMPLES != 0)
        return Fail(error, "the loop start is not on a chunk boundary (a multiple of " +
                               std::to_string(K_CHUNK_SAMPLES) + " samples)");

    BitWriter header;
    header.Put(1, 4); // format version
    header.Put(K_CODEC_PCM16, 4);
    // Stored less one, so that 64 channels fit in six bits as 63.
    header.Put(static_cast<uint32_t>(channels.size() - 1), 6);
    header.Put(spec.sampleRate, 18);
    header.Put(0, 2); // resident
    header.Put(spec.loopStart >= 0 ? 1 : 0, 1);
    header.Put(static_cast<uint32_t>(length), 29);
    // The fields above fill exactly 64 bits and this one adds 32, so the header ends on a byte
    // boundary either way.
    if (spec.loopStart >= 0)
        header.Put(static_cast<uint32_t>(spec.loopStart), 32);

    bytes->clear();
    PutChunkHead(bytes, 'H', 4 + header.Bytes().size());
    bytes->insert(bytes->end(), header.Bytes().begin(), header.Bytes().end());
    // The loop start falls on a chunk boundary only at 0; the chunks are cut there.
    for (size_t first = 0; first < length; first += K_CHUNK_SAMPLES) {
        // 5000 mono samples give chunks of 4096 and 904, with sizes 8200 and 1816.
        const size_t count = std::min(K_CHUNK_SAMPLES, length - first);
        PutChunkHead(bytes, 'D', 8 + count * channels.size() * 2);
        PutBig(bytes, static_cast<uint32_t>(count), 4);
        for (size_t i = first; i < first + count; ++i) {
            for (const std::vector<float>& channel : channels) {
                // NaN is caught first because clamp would pass it through and lround has no
                // defined result for it.
                const float clipped = std::isnan(channel[i]) ? 0.0f : std::clamp(channel[i], -1.0f, 1.0f);
                const auto sample = static_cast<int16_t>(std::lround(clipped * 32767.0f));
                bytes->push_back(static_cast<uint8_t>(sample & 0xFF));
                bytes->push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
            }
        }
    }
    PutChunkHead(bytes, 'E', 4);
    return true;
}

} // namespace DataBuilder
