/*
 * Limits samples to a symmetric range by reading the mixer's current buffer, writing the spare one
 * and then exchanging the two. Process reads the level from the attribute for each block, so a
 * change needs no configuration step.
 */
#include "dsp/DistortionClip.h"

#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kDistortionClipChannelMaps[] = {{-3, -4}, {-1, -1}};

// The default equals K_OFF_LEVEL, so a new instance passes the signal until a lower level is set.
ParameterDescRunTime sDistortionClipParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(100.0), 0.0, 1000.0, nullptr},
};

const ParameterDescToolSide kDistortionClipParameterToolSide[] = {
    {"ATTRIBUTE_SETCLIPLEVEL", "Clip Level",
     "The output is limited to +- this level; 100 or more switches off.", 0.0, 1.0, nullptr, 1},
};

const PlugInDescToolSide kDistortionClipToolSide = {"Distortion (Clip)", "Hard-clips the signal to a level."};

const PlugInModule kDistortionClipModule = {nullptr, nullptr, &DistortionClip::Process, nullptr};

} // namespace

PlugInDescRunTime DistortionClip::sPlugInDescRunTime =
    MakePlugInDesc("DistortionClip", &DistortionClip::GetSize, &DistortionClip::CreateInstance,
                   &kDistortionClipModule, kDistortionClipChannelMaps, sDistortionClipParameters, nullptr,
                   nullptr, "DCl0", PLUGINTYPE_STANDARD, 0, 1, 0, 0);

const PlugInRegistration DistortionClip::sRegistration = {&sPlugInDescRunTime,
                                                          &kDistortionClipToolSide,
                                                          kDistortionClipParameterToolSide,
                                                          nullptr,
                                                          nullptr,
                                                          true,
                                                          false};

uint32_t DistortionClip::GetSize(const PlugInConfig1*)
{
    return sizeof(DistortionClip);
}

bool DistortionClip::CreateInstance(PlugIn* instance, const Param*)
{
    DistortionClip* clip = Initialize<DistortionClip>(instance);
    clip->InitializeAttributes(clip->mAttributes);
    return true;
}

int DistortionClip::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    DistortionClip* clip = static_cast<DistortionClip*>(plugIn);
    const float level = clip->mAttributes[ATTRIBUTE_SETCLIPLEVEL].GetFloat();
    // Returns before anything is written or exchanged, so the input stays in the current buffer.
    if (level >= K_OFF_LEVEL)
        return 1;
    for (unsigned c = 0; c < clip->mNumOutputChannels; ++c) {
        const float* in = mixer->mpCurrentBuffer->Channel(c);
        float* out = mixer->mpSpareBuffer->Channel(c);
        for (int i = 0; i < K_MIX_FRAMES; ++i) {
            const float x = in[i];
            // With a level of 0.5, 0.7 becomes 0.5, -0.7 becomes -0.5 and 0.3 is kept; a level of
            // 0 gives silence. The two tests presume a level of at least 0.
            out[i] = x > level ? level : x < -level ? -level : x;
        }
    }
    // Exchanged once, after the last channel: inside the loop it would make the next channel read
    // from the buffer meant for output.
    mixer->SwapBuffers();
    return 1;
}

} // namespace Vy::Audio::Core
