// Feeds arbitrary bytes to the impulse-response header reader as a file of exactly their size
// (in a block of that size, so the sanitizers see any read past it). A file it accepts must
// announce records within the bytes; the convolution engine then plays it in both slots for two
// blocks and more, and must give finite samples. Files whose engine would need more than a few
// megabytes are only read.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "TestSupport/CountingAllocator.h"
#include "VyAudioCore/convolution/FastFirEngine.h"
#include "VyAudioCore/convolution/ImpulseResponseFile.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace {

using namespace Vy::Audio::Core;
using FuzzSupport::Check;

constexpr int K_MAX_PLAYED_PARTITION = 4096;

void Play(const ImpulseResponseHeader& header, const int16_t* records)
{
    TestSupport::CountingAllocator memory;
    {
        FastFirEngine engine;
        engine.mpAllocator = &memory;
        engine.mInputChannels = 1;
        engine.mOutputChannels = header.Channels();
        const int b = header.PartitionLength();
        Check(engine.AllocateMemory(256, b, header.SpectrumValues(), header.Length(), 0) == 1,
              "an accepted layout allocates");
        Check(engine.Configure(256, b, header.KeptBins(), header.SpectrumValues(), header.Channels(),
                               header.Length(), 0, true),
              "an accepted layout configures slot 0");
        Check(engine.Configure(256, b, header.KeptBins(), header.SpectrumValues(), header.Channels(),
                               header.Length(), 1, false),
              "an accepted layout configures slot 1");
        engine.LoadDistributionCalc(nullptr);
        std::vector<float> in(256), out(size_t(header.Channels()) * 256);
        SampleBuffer inBuffer, outBuffer;
        inBuffer.mpSamples = in.data();
        outBuffer.mpSamples = out.data();
        const bool envelopes[2] = {false, false};
        const int calls = 2 * (b / 256) + 1;
        for (int call = 0; call < calls; ++call) {
            for (size_t i = 0; i < in.size(); ++i)
                in[i] = (call == 0 && i == 0) ? 1.0f : 0.0f;
            engine.Filter(nullptr, &inBuffer, &outBuffer, nullptr, records, records, nullptr, nullptr, 1.0f,
                          0.5f, envelopes);
            for (float v : out)
                Check(std::isfinite(v), "finite output");
        }
    }
    Check(memory.miLive.load() == 0, "the engine gives back all it took");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> file(new uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(file.get(), data, size);
    ImpulseResponseHeader header;
    const char* error = nullptr;
    if (!ReadImpulseResponseHeader(file.get(), size, &header, &error)) {
        Check(error != nullptr, "a refusal gives its reason");
        return 0;
    }
    const uint64_t words = uint64_t(header.Partitions()) * uint64_t(header.Channels()) *
                           uint64_t(header.SpectrumValues() + FastFirEngine::K_RECORD_HEADER_WORDS);
    Check(K_IR_RECORDS_OFFSET + 2 * words <= size, "records within the bytes");
    if (header.PartitionLength() <= K_MAX_PLAYED_PARTITION)
        Play(header, reinterpret_cast<const int16_t*>(file.get() + K_IR_RECORDS_OFFSET));
    return 0;
}
