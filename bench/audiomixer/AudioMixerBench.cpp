// The game mixer's step over N playing sounds in a spread of categories (free the handed-back
// instances, the category volumes with the five ducking rules and the threshold, solo and mute, the
// master fader, each sound's volume through its platform instance) against a plain loop that
// computes the same N volumes from a category table and stores them (ratio: see
// bench/common/Ratio.h). Also reported: allocations per step (0: a steady frame allocates
// nothing), and the cost of a one-shot sound's life (create, play, hand back, the step that frees
// it) against a plain new and delete of the same objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "Ratio.h"
#include "TestSupport/FakeSoundHooks.h"
#include "VySTL/allocator.h"
#include "XnaSound/SoundEffect.h"
#include "XnaSound/SoundEffectInstance.h"
#include "ZarvoLibAudio/AudioMixer.h"

namespace {

using ZarvoLib::AudioDictionary;
using ZarvoLib::AudioMixer;
using ZarvoLib::MixerInstance;

struct PlainSound {
    int category;
    float own;
    float row;
    float volume;
};

void BM_MixerStep(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TestSupport::FakeSoundHooks hooks(count);
    AudioMixer::Construct();
    Microsoft::Xna::Framework::Audio::SoundEffect effect(u"Audio/bench");
    std::vector<MixerInstance*> instances(static_cast<size_t>(count), nullptr);
    std::vector<PlainSound> plain;
    for (int i = 0; i < count; ++i) {
        const int category = i % AudioMixer::KI_NUM_CATEGORIES;
        AudioMixer::CreateInstance(instances[static_cast<size_t>(i)], AudioDictionary::E_AUDIO_COUNT,
                                   static_cast<AudioDictionary::EMixerType>(category),
                                   effect.CreateInstance());
        instances[static_cast<size_t>(i)]->Play();
        plain.push_back({category, 1.0f, 1.0f, 0.0f});
    }
    AudioMixer::Update();
    float table[AudioMixer::KI_NUM_CATEGORIES];
    for (int c = 0; c < AudioMixer::KI_NUM_CATEGORIES; ++c)
        table[c] = AudioMixer::mafCategoryVolumePercentage[c] / 100.0f;
    const size_t allocations = vystl::AllocationCount();
    int steps = 0;
    RunRatio(
        state,
        [&] {
            ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
            AudioMixer::Update();
            ++steps;
            return AudioMixer::mafTempCategoryVolume[0];
        },
        [&] {
            for (PlainSound& sound : plain)
                sound.volume = table[sound.category] * sound.own * sound.row;
            return plain[0].volume;
        });
    state.counters["allocations_per_step"] =
        static_cast<double>(vystl::AllocationCount() - allocations) / std::max(steps, 1);
    for (MixerInstance*& instance : instances)
        AudioMixer::DestroyInstance(instance);
    AudioMixer::Update();
}
BENCHMARK(BM_MixerStep)->Arg(27)->Arg(270);

void BM_OneShotLife(benchmark::State& state)
{
    TestSupport::FakeSoundHooks hooks(4);
    AudioMixer::Construct();
    Microsoft::Xna::Framework::Audio::SoundEffect effect(u"Audio/bench");
    MixerInstance* handle = nullptr;
    RunRatio(
        state,
        [&] {
            AudioMixer::CreateInstance(handle, AudioDictionary::E_AUDIO_COUNT,
                                       AudioDictionary::E_MIXER_INTERFACE, effect.CreateInstance());
            handle->Play();
            AudioMixer::DestroyInstance(handle);
            AudioMixer::Update();
        },
        [&] {
            auto* sound = new Microsoft::Xna::Framework::Audio::SoundEffectInstance(-1);
            auto* instance =
                new MixerInstance(sound, AudioDictionary::E_AUDIO_COUNT, AudioDictionary::E_MIXER_INTERFACE,
                                  1.0f, nullptr, MixerInstance::E_PROXIMITY_NONE);
            benchmark::DoNotOptimize(instance);
            delete instance;
        });
}
BENCHMARK(BM_OneShotLife);

} // namespace

BENCHMARK_MAIN();
