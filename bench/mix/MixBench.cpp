// One mix of N sine voices through the engine (commands, pre-mix, mix and post-mix jobs, each
// voice's chain [SinePlayer -> sum into a bus buffer]) against a plain loop that sums the same N
// sines into a buffer (ratio: see bench/common/Ratio.h). Also reported: microseconds per voice
// per 256-frame block, and the engine's allocations per mix (0 once warm).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "AudioHarness.h"
#include "Ratio.h"

namespace {

using namespace AudioTest;

// The bench's output plug-in ("BSm0"): adds the voice's block into a shared stereo buffer, as a
// send adds into its sub-mix.
struct SumInto : PlugIn {
    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(SumInto); }
    static bool CreateInstance(PlugIn* instance, const Param* params)
    {
        SumInto* sum = Initialize<SumInto>(instance);
        sum->mpBus = static_cast<float*>(params[0].mpPointer);
        return true;
    }
    static int Process(PlugIn* plugIn, Mixer* mixer, bool)
    {
        SumInto* sum = static_cast<SumInto*>(plugIn);
        for (unsigned c = 0; c < 2; ++c) {
            const float* in = mixer->mpCurrentBuffer->Channel(c);
            float* out = sum->mpBus + c * K_MIX_FRAMES;
            for (int i = 0; i < K_MIX_FRAMES; ++i)
                out[i] += in[i];
        }
        return 1;
    }
    float* mpBus = nullptr;
};

TestType gSumType{"SumInto",
                  "BSm0",
                  PLUGINTYPE_STANDARD,
                  &SumInto::GetSize,
                  &SumInto::CreateInstance,
                  nullptr,
                  &SumInto::Process,
                  PARAMTYPE_POINTER};

// The reference: N phase accumulators, sinf per frame, summed into both channels.
struct PlainSines {
    explicit PlainSines(int voices) : maPhase(size_t(voices), 0.0f), maIncrement(size_t(voices))
    {
        for (int v = 0; v < voices; ++v)
            maIncrement[size_t(v)] = 6.2831855f / K_MIX_RATE * (200.0f + 10.0f * float(v));
    }
    void Mix()
    {
        std::memset(maBus, 0, sizeof(maBus));
        for (size_t v = 0; v < maPhase.size(); ++v) {
            float phase = maPhase[v];
            for (int i = 0; i < K_MIX_FRAMES; ++i) {
                const float value = std::sin(phase);
                maBus[i] += value;
                maBus[K_MIX_FRAMES + i] += value;
                phase += maIncrement[v];
                if (phase >= 6.2831855f)
                    phase -= 6.2831855f;
            }
            maPhase[v] = phase;
        }
    }
    std::vector<float> maPhase;
    std::vector<float> maIncrement;
    float maBus[2 * K_MIX_FRAMES];
};

void BM_MixSineVoices(benchmark::State& state)
{
    const int voices = int(state.range(0));
    Engine engine;
    if (!engine.Start()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    System* system = engine.mpSystem;
    system->Lock();
    system->mpPlugInRegistry->RegisterPlugInRunTime(&gSumType.mDesc);
    system->Unlock();
    std::vector<float> bus(2 * K_MIX_FRAMES);
    const Param busParam = Param::Pointer(bus.data());
    for (int v = 0; v < voices; ++v) {
        Voice* voice =
            engine.CreateVoice(0, {{nullptr, engine.Type("Sin0"), 2}, {&busParam, &gSumType.mDesc, 2}});
        system->Lock();
        voice->GetPlugIn(0)->SetAttributeFloat(SinePlayer::ATTRIBUTE_SETFREQUENCY, 200.0f + 10.0f * float(v));
        Param play[1];
        InitEventParams(system, engine.Type("Sin0"), SinePlayer::EVENT_PLAY, play);
        voice->GetPlugIn(0)->Event1(SinePlayer::EVENT_PLAY, play);
        system->Unlock();
    }
    engine.Mix(4);
    PlainSines plain(voices);
    const int allocations =
        engine.mMemory.miAllocations.load() + engine.mSchedulerMemory.miAllocations.load();
    int mixes = 0;
    RunRatio(
        state,
        [&] {
            std::fill(bus.begin(), bus.end(), 0.0f);
            engine.Mix(1);
            ++mixes;
            return bus[0];
        },
        [&] {
            plain.Mix();
            return plain.maBus[0];
        });
    // ours_ns holds the sum over iterations until the run ends, so this averages the same way.
    state.counters["us_per_voice_block"] = benchmark::Counter(
        double(state.counters["ours_ns"]) / 1000.0 / voices, benchmark::Counter::kAvgIterations);
    state.counters["allocations_per_mix"] =
        double(engine.mMemory.miAllocations.load() + engine.mSchedulerMemory.miAllocations.load() -
               allocations) /
        std::max(mixes, 1);
}
BENCHMARK(BM_MixSineVoices)->Arg(1)->Arg(16)->Arg(160);

} // namespace

BENCHMARK_MAIN();
