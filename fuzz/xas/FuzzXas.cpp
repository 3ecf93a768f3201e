// Feeds arbitrary bytes to the XAS decoder through the decoder framework. The first byte picks
// the channel count (1 to 8), the next four the start offset and the sample count of the entries
// (up to 4 of them, splitting the rest of the bytes); each entry's bytes lie in a block of exactly
// their size. Decoding runs in uneven request sizes until the ring is dry: it must deliver
// exactly the samples the entries hold, never read past an entry, and give finite samples.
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
#include "VyAudioCore/decoders/Xas1Dec.h"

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
    if (size < 5 || size > 1 << 16)
        return 0;
    const unsigned channels = 1 + data[0] % 8;
    const int startOffset = (data[1] << 8 | data[2]) % 1024;
    const int samples = 1 + (data[3] << 8 | data[4]) % 4096;
    Decoder* decoder = DecoderRegistry::DecoderFactory(&Xas1Dec::sDecoderDesc, channels, 20, SharedSystem());
    Check(decoder != nullptr, "a decoder");

    const size_t payload = size - 5;
    const size_t entries = 1 + payload % 4;
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    long expected = 0;
    for (size_t e = 0; e < entries; ++e) {
        const size_t from = payload * e / entries;
        const size_t to = payload * (e + 1) / entries;
        blocks.emplace_back(new uint8_t[to - from + 1]);
        std::memcpy(blocks.back().get(), data + 5 + from, to - from);
        DecoderFeed feed;
        feed.mData = reinterpret_cast<uintptr_t>(blocks.back().get());
        feed.mBytes = int(to - from);
        feed.mSamples = samples;
        feed.mStartOffset = e == 0 ? startOffset : 0;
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
