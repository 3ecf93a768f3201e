// The sound manager's slot step of one game frame (all 1024 slots looked at, N of them playing on
// their voices: the request check, gain and distance written, pitch and angle compared with what
// the voice has) against the bare engine calls the same N voices need in a frame (a request check
// and two attribute writes each); ratio as bench/common/Ratio.h gives it. The records either side
// queues are dropped before the other side runs, so both start from an empty command buffer.
// Also reported: the engine's allocations per slot step (0: slots and voices are fixed).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CSSound/CSSoundManager.h"
#include "DataBuilder/SndAssetWriter.h"
#include "Platform/AudioOutput.h"
#include "Ratio.h"
#include "TestSupport/CountingAllocator.h"
#include "VyAudioCore/core/System.h"
#include "job_manager/JobScheduler.h"
#include "qmfilesystem/Manager.h"

namespace {

// Ten seconds of a mono tone: no sound ends while the benchmark runs.
std::vector<uint8_t> LongTone()
{
    std::vector<std::vector<float>> planar(1, std::vector<float>(220500));
    for (size_t i = 0; i < planar[0].size(); ++i)
        planar[0][i] = 0.5f * std::sin(0.125f * float(i));
    DataBuilder::SndAsset asset;
    std::string error;
    DataBuilder::WriteSndAsset(planar, DataBuilder::SndAssetRecipe(), &asset, &error);
    return asset.memory;
}

void BM_SlotStep(benchmark::State& state)
{
    const int playing = int(state.range(0));
    Platform::AudioOutput::Settings settings;
    settings.meBackend = Platform::AudioOutput::Backend::Manual;
    Platform::AudioOutput::SetSettings(settings);
    TestSupport::CountingAllocator memory;
    TestSupport::CountingAllocator schedulerMemory;
    Vy::Jobs::JobScheduler scheduler;
    Vy::Jobs::JobScheduler::Parameters parameters;
    parameters.mpAllocator = &schedulerMemory;
    parameters.SetCallingThreadMayRunJobsDeferred(true);
    parameters.SetCallingThreadMayRunJobsImmediate(true);
    scheduler.Initialize(parameters);
    auto manager = std::make_unique<CSSound::CSSoundManager>();
    manager->Construct();
    manager->Prepare(&memory, &scheduler);
    Vy::Audio::Core::System* system = manager->GetSystem();
    if (!system) {
        state.SkipWithError("the engine could not be prepared");
        return;
    }
    // Nothing is mixed: the voices hold their requests, and the output thread only runs commands.
    manager->StopDac(true);
    const std::vector<uint8_t> tone = LongTone();
    for (int i = 0; i < playing; ++i) {
        CSSound::SoundEffectInstance* slot = manager->GetFreeSoundEffectInstance(nullptr);
        CSSound::Content content;
        content.Set(tone.data(), uint32_t(tone.size()), 1);
        slot->AttachContent(content);
        slot->meState = CSSound::SoundEffectInstance::E_STATE_PLAYING;
        slot->mfPan = 0.25f;
    }
    manager->Update();

    std::vector<CSSound::QmacVoiceWrapper*> voices;
    for (int i = 0; i < playing; ++i)
        voices.push_back(manager->GetSoundEffectInstance(i)->mpVoice);
    const int allocations = memory.miAllocations.load();
    system->Lock();
    RunRatio(
        state,
        [&] {
            manager->UpdateSlots();
            system->mCommandBufferUsed = 0;
        },
        [&] {
            bool done = false;
            for (CSSound::QmacVoiceWrapper* voice : voices) {
                done |= voice->IsRequestDone(voice->GetLastRequest());
                voice->SetGain(1.413f);
                voice->SetPanDistance(1.0f);
            }
            system->mCommandBufferUsed = 0;
            return done;
        },
        {"slot_step_ns", "engine_calls_ns"});
    system->Unlock();
    state.counters["allocations_per_step"] = benchmark::Counter(
        double(memory.miAllocations.load() - allocations), benchmark::Counter::kAvgIterations);

    while (!manager->ReleasePreVySharp()) { }
    manager->Destruct();
    qm::core::filesys::Manager::DestroyInstance();
    Platform::AudioOutput::SetSettings(Platform::AudioOutput::Settings());
}

BENCHMARK(BM_SlotStep)->Arg(16)->Arg(160)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
