// Feeds arbitrary bytes to the layer-3 decoder through the decoder framework. Byte 0 picks the
// channel count (1 to 4) and whether later entries continue the stream, bytes 1 and 2 the first
// entry's start offset, bytes 3 and 4 the entries' sample count, byte 5 the seek table's length
// in values (the table follows); the rest is split into up to 3 entries, each in a block of
// exactly its size. Decoding runs in uneven request sizes until the ring is dry: it must deliver
// exactly the samples the entries hold, never read past an entry, and give finite samples.
// The seek table holds a value for every block a start offset can skip (the decoder's contract),
// those past the given ones being 0.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "TestSupport/CountingAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/decoders/VyLayer31Dec.h"

namespace {

using namespace Vy::Audio::Core;
using FuzzSupport::Check;

System* SharedSystem()
{
    static TestSupport::CountingAllocator sMemory;
    static System* sSystem = System::CreateInstance(&sMemory, 4096);
    return sSystem;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6 || size > 1 << 16)
        return 0;
    const unsigned channels = 1 + data[0] % 4;
    const bool continues = (data[0] & 0x10) != 0;
    const int startOffset = (data[1] << 8 | data[2]) % 4096;
    const int samples = 1 + (data[3] << 8 | data[4]) % 8192;
    const size_t tableValues = data[5] % 64;
    size_t at = 6;
    const size_t tableBytes = std::min(size - at, 2 * tableValues);
    // Room for every value an offset below `samples` can skip.
    std::vector<uint8_t> table(2 * size_t((samples + K_LAYER3_PRIMING) / K_LAYER3_GRANULE + 1), 0);
    std::memcpy(table.data(), data + at, std::min(tableBytes, table.size()));
    at += tableBytes;

    Decoder* decoder =
        DecoderRegistry::DecoderFactory(VyLayer31Dec::GetDecoderDesc(), channels, 8, SharedSystem());
    Check(decoder != nullptr, "a decoder");
    const size_t payload = size - at;
    const size_t entries = 1 + payload % 3;
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    long expected = 0;
    for (size_t e = 0; e < entries; ++e) {
        const size_t from = payload * e / entries;
        const size_t to = payload * (e + 1) / entries;
        blocks.emplace_back(new uint8_t[to - from + 1]);
        std::memcpy(blocks.back().get(), data + at + from, to - from);
        DecoderFeed feed;
        feed.mData = reinterpret_cast<uintptr_t>(blocks.back().get());
        feed.mBytes = int(to - from);
        feed.mSamples = samples;
        feed.mbContinues = e > 0 && continues;
        if (e == 0) {
            feed.mStartOffset = startOffset;
            feed.mStartParam2 = tableValues ? reinterpret_cast<uintptr_t>(table.data()) : 0;
        }
        Check(FeedDecoder(decoder, feed) == int(e), "a fed entry");
        expected += samples - std::min(feed.mStartOffset, samples - 1);
    }

    std::vector<float> out(size_t(K_MAX_CHANNELS) * K_MIX_FRAMES);
    SampleBuffer buffer;
    buffer.mpSamples = out.data();
    long delivered = 0;
    for (int call = 0;; ++call) {
        const int want = 1 + (call * 37) % K_MIX_FRAMES;
        const int got = DecoderBaseModule::DecodeImpl(decoder, &buffer, want);
        Check(got >= 0 && got <= want, "at most what was asked");
        for (unsigned c = 0; c < channels; ++c)
            for (int i = 0; i < got; ++i)
                Check(std::isfinite(buffer.Channel(c)[i]), "finite samples");
        delivered += got;
        if (got < want)
            break;
    }
    Check(delivered == expected, "every sample of the entries, once");
    ReleaseDecoder(decoder);
    return 0;
}
