/*
 * Keeps the mixing cost under the system's CPU limit by expelling voices. Callers bracket their
 * own work with Stamp and AddOverheadSinceStamp; Balance then smooths that overhead, adds the
 * average cost of the active voices and expels the lowest priorities until the sum fits the limit.
 */
#include "VyAudioCore/mixer/CpuLoadBalancer.h"

#include "../core/Ticks.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

uint32_t SystemTicks(const System* system)
{
    return ReadTicks(system->mCpuTimingDisableMask, CPUTIMING_SYSTEM);
}

// The voice the balancer expels next: lowest priority, then smallest creation count, where a
// voice created in the latest command batch counts as 0.
Voice* LowestPriorityVoice(System* system)
{
    Voice* chosen = nullptr;
    uint32_t chosenCount = 0;
    for (unsigned i = 0; i < system->mNumActiveVoices; ++i) {
        Voice* voice = system->mpVoiceListNodes[i].mpVoice;
        if (voice->IsExpelled())
            continue;
        const uint32_t count = voice->mCreateCount == system->mMixCount - 1 ? 0 : voice->mCreateCount;
        if (!chosen || voice->mPriority < chosen->mPriority ||
            (voice->mPriority == chosen->mPriority && count < chosenCount)) {
            chosen = voice;
            chosenCount = count;
        }
    }
    return chosen;
}

} // namespace

void CpuLoadBalancer::Reset(System* system)
{
    *this = CpuLoadBalancer();
    mpSystem = system;
    mLastStamp = SystemTicks(system);
}

void CpuLoadBalancer::Stamp()
{
    mLastStamp = SystemTicks(mpSystem);
}

void CpuLoadBalancer::AddOverheadSinceStamp()
{
    // Adds to the total without moving the stamp, so each measured section needs its own Stamp or
    // time is counted twice.
    mOverheadTicks += SystemTicks(mpSystem) - mLastStamp;
}

void CpuLoadBalancer::Balance()
{
    System* system = mpSystem;
    const uint32_t start = SystemTicks(system);
    constexpr float K_THIRD = 0.33333334f;
    const float overhead = float(mOverheadTicks);
    mAverageOverhead = overhead * K_THIRD + mOverheadHistory[0] * K_THIRD + mOverheadHistory[1] * K_THIRD;
    // The average above must be taken first: this overwrites the older of the two kept values, as
    // the index alternates between 0 and 1.
    mOverheadHistory[mHistoryIndex] = overhead;
    mHistoryIndex ^= 1u;
    mOverheadTicks = 0;
    mLastStamp = start;

    if (system->mMaxCpuPercent < 100.0f && system->mSampleRate > 0.0f) {
        // One 256-frame mix lasts 256 / rate seconds; a hundredth of it in ticks.
        const float ticksPerPercent = system->mCpuFrequency / (system->mSampleRate * 0.390625f);
        // At a frequency of 3,000,000,000 and a rate of 48000, one percent is 160,000 ticks, so a
        // limit of 80 allows 12,800,000 ticks.
        float excess = mAverageOverhead - system->mMaxCpuPercent * ticksPerPercent;
        for (unsigned i = 0; i < system->mNumActiveVoices; ++i)
            excess += system->mpVoiceListNodes[i].mpVoice->mCpuAverage;
        while (excess > 0.0f) {
            Voice* voice = LowestPriorityVoice(system);
            // The choice is the lowest priority left, so reaching 100 means that no voice below
            // 100 remains to expel.
            if (!voice || voice->mPriority >= 100.0f)
                break;
            excess -= voice->mCpuAverage;
            voice->ExpelImmediate(EXPELREASON_CPU);
        }
    }
    mBalanceTicks = SystemTicks(system) - start;
}

} // namespace Vy::Audio::Core
