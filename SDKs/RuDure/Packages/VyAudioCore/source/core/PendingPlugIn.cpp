/*
 * Lays out an instance, its attributes and its signals in one block of memory, and supplies the
 * callbacks for the three module tables. GetSize computes the block from the descriptor's counts
 * and CreateInstance walks the same layout, so the two must change together.
 */
#include "PendingPlugIn.h"

#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

// Rounds up to a multiple of 16: 20 becomes 32, while 32 stays 32.
constexpr size_t Align16(size_t bytes)
{
    return (bytes + 15) & ~size_t(15);
}

} // namespace

const PlugInModule PendingPlugIn::sPassThroughModule = {nullptr, nullptr, &PendingPlugIn::ProcessPassThrough,
                                                        nullptr};
const PlugInModule PendingPlugIn::sInputPassThroughModule = {nullptr, &PendingPlugIn::PreProcessPassThrough,
                                                             &PendingPlugIn::ProcessPassThrough, nullptr};
const PlugInModule PendingPlugIn::sSourceModule = {nullptr, &PendingPlugIn::PreProcessSource,
                                                   &PendingPlugIn::ProcessSource, nullptr};

uint32_t PendingPlugIn::GetSize(const PlugInConfig1* config)
{
    const PlugInDescRunTime* desc = config->mpDesc;
    return uint32_t(Align16(sizeof(PendingPlugIn)) + Align16(sizeof(Param) * desc->mNumAttributes) +
                    sizeof(Signal) * desc->mNumSignals);
}

bool PendingPlugIn::CreateInstance(PlugIn* instance, const Param*)
{
    PendingPlugIn* plugIn = Initialize<PendingPlugIn>(instance);
    uint8_t* tail = reinterpret_cast<uint8_t*>(plugIn) + Align16(sizeof(PendingPlugIn));
    if (plugIn->mpDesc->mNumAttributes)
        plugIn->InitializeAttributes(reinterpret_cast<Param*>(tail));
    // Advances by the same padded size that GetSize counted; with no attributes this adds 0 and
    // the signals directly follow the object.
    tail += Align16(sizeof(Param) * plugIn->mpDesc->mNumAttributes);
    if (plugIn->mpDesc->mNumSignals) {
        Signal* signals = reinterpret_cast<Signal*>(tail);
        // The tail is raw memory, so each Signal is constructed in place before InitializeSignals
        // receives the array.
        for (int i = 0; i < plugIn->mpDesc->mNumSignals; ++i)
            new (&signals[i]) Signal();
        plugIn->InitializeSignals(signals, nullptr);
    }
    return true;
}

// Output and input frames match one to one, so the request passes on unchanged.
int PendingPlugIn::PreProcessPassThrough(PlugIn*, Mixer*, bool, int frames)
{
    return frames;
}

// A source consumes no input, so it asks for 0 frames whatever the output needs.
int PendingPlugIn::PreProcessSource(PlugIn*, Mixer*, bool, int)
{
    return 0;
}

int PendingPlugIn::ProcessPassThrough(PlugIn*, Mixer*, bool)
{
    return 1;
}

int PendingPlugIn::ProcessSource(PlugIn*, Mixer*, bool)
{
    return 0;
}

} // namespace Vy::Audio::Core
