#pragma once
// Plug-ins that change a voice's channel layout or weight its channels:
//   Rechannel ("Rch0")        any source count into the plug-in's fixed output count, through
//                             the fold-down tables (a mono source reaches a stereo voice at 0.707);
//   MapChannels ("MCh0")      each output from one chosen input channel, or silence;
//   MatrixPanner ("MtP0")     a mono input over 2, 4, 6 or 8 outputs, one gain per speaker;
//   MultiChannelGain ("MCG0") one gain per channel of a 2-, 4-, 6- or 8-channel signal.
// Gain changes ramp over the first 64 frames of a block; a voice's first block jumps.
// Rechannel, MatrixPanner and MultiChannelGain serve at most 8 output channels and refuse more
// at creation; MapChannels serves up to 64.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

class Rechannel : public PlugIn {
public:
    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;
};

class MapChannels : public PlugIn {
public:
    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    // Entry n: the input channel that feeds output n; -1 (or any channel the input lacks) is
    // silence.
    int8_t* Map() { return reinterpret_cast<int8_t*>(this) + mMapOffset; }

    uint16_t mMapOffset = 0;
};

// The speaker attributes of MatrixPanner and MultiChannelGain.
enum SpeakerGain {
    ATTRIBUTE_SETGAIN_FRONTLEFT = 0,
    ATTRIBUTE_SETGAIN_CENTER,
    ATTRIBUTE_SETGAIN_FRONTRIGHT,
    ATTRIBUTE_SETGAIN_REARLEFT,
    ATTRIBUTE_SETGAIN_REARRIGHT,
    ATTRIBUTE_SETGAIN_LFE,
    ATTRIBUTE_SETGAIN_FARREARLEFT,
    ATTRIBUTE_SETGAIN_FARREARRIGHT,
};

class MatrixPanner : public PlugIn {
public:
    // Per layout row (2, 4, 6, 8 outputs): the attribute that drives each output; 0xFF unused.
    static const uint8_t sConfigChannelMap[4][8];

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[8];
    float mPreviousGains[8] = {1, 1, 1, 1, 1, 1, 1, 1}; // per output
    uint8_t mLayoutRow = 3;
};

class MultiChannelGain : public PlugIn {
public:
    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    // The attribute that drives output channel `channel` for the plug-in's output count.
    unsigned AttributeOf(unsigned channel) const;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[8];
    float mPreviousGains[8] = {1, 1, 1, 1, 1, 1, 1, 1}; // per attribute
};

} // namespace Vy::Audio::Core
