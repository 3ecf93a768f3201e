/*
 * Four voice plug-ins re-count, reroute or weight the channels of a block, each described by
 * static tables of channel counts, parameters and callbacks. A creation callback prepares the
 * instance, then Process reads the mixer's current buffer, writes the spare one and swaps them so
 * that the result becomes current. Rechannel skips the swap when the counts already match, and
 * MapChannels when its map is the identity. The two gain plug-ins keep the previous block's gains
 * in the instance as the start of the next ramp, so their blocks must run in order.
 */
#include "routing/ChannelMappers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "dsp/Gain.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "output/ChannelConversion.h"

namespace Vy::Audio::Core {
namespace {

// Bounds the stack arrays in Rechannel::Process and the eight-entry gain arrays, which is why
// creation refuses a larger output count.
constexpr unsigned K_MAX_MAPPED = 8;

const ChannelMap kRechannelMaps[] = {{-2, -3}, {-1, -1}};
const ChannelMap kMapChannelsMaps[] = {{-2, -2}, {-1, -1}};
// Each entry pairs an input count with an output count, and {-1, -1} closes the list.
const ChannelMap kMatrixMaps[] = {{1, 2}, {1, 4}, {1, 6}, {1, 8}, {-1, -1}};
const ChannelMap kMultiGainMaps[] = {{2, 2}, {4, 4}, {6, 6}, {8, 8}, {-1, -1}};

// Indexed by SpeakerGain, as is kGainNames, so entry 5 must stay the LFE. Reordering either array
// alone would attach a label to another speaker's gain.
const char* const kGainIds[8] = {"ATTRIBUTE_SETGAIN_FRONTLEFT",   "ATTRIBUTE_SETGAIN_CENTER",
                                 "ATTRIBUTE_SETGAIN_FRONTRIGHT",  "ATTRIBUTE_SETGAIN_REARLEFT",
                                 "ATTRIBUTE_SETGAIN_REARRIGHT",   "ATTRIBUTE_SETGAIN_LFE",
                                 "ATTRIBUTE_SETGAIN_FARREARLEFT", "ATTRIBUTE_SETGAIN_FARREARRIGHT"};
const char* const kGainNames[8] = {"Gain - Front Left", "Gain - Center",     "Gain - Front Right",
                                   "Gain - Rear Left",  "Gain - Rear Right", "Gain - LFE",
                                   "Gain - Side Left",  "Gain - Side Right"};

constexpr uint32_t kGainFlags = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN);

// The run-time range of -2 to 2 is wider than the 0 to 1 the tool shows, so code can also set
// negative, phase-inverting gains.
ParameterDescRunTime sMatrixParameters[8] = {
    {kGainFlags, Param::Double(1.0), -2.0, 2.0, nullptr},
    {kGainFlags, Param::Double(1.0), -2.0, 2.0, nullptr},
    {kGainFlags, Param::Double(1.0), -2.0, 2.0, nullptr},
    {kGainFlags, Param::Double(1.0), -2.0, 2.0, nullptr},
    {kGainFlags, Param::Double(1.0), -2.0, 2.0, nullptr},
    {kGainFlags, Param::Double(1.0), -2.0, 2.0, nullptr},
    {kGainFlags, Param::Double(1.0), -2.0, 2.0, nullptr},
    {kGainFlags, Param::Double(1.0), -2.0, 2.0, nullptr},
};
ParameterDescRunTime sMultiGainParameters[8] = {
    {kGainFlags, Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kGainFlags, Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kGainFlags, Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kGainFlags, Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kGainFlags, Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kGainFlags, Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kGainFlags, Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kGainFlags, Param::Double(1.0), -100000.0, 100000.0, nullptr},
};

// Builds the tool's records for the first N speaker gains, from 0 up to `maximum`. The records
// only point at string literals, so they stay valid when the array is returned by value.
template <size_t N>
std::array<ParameterDescToolSide, N> GainToolSide(double maximum)
{
    std::array<ParameterDescToolSide, N> records{};
    for (size_t k = 0; k < N; ++k)
        records[k] = {kGainIds[k], kGainNames[k], nullptr, 0.0, maximum, nullptr, 1};
    return records;
}
const std::array<ParameterDescToolSide, 8> kMatrixToolSide = GainToolSide<8>(1.0);
const std::array<ParameterDescToolSide, 8> kMultiGainToolSide = GainToolSide<8>(4.0);

// MapChannels: one int constructor parameter per possible output, default n. The tool offers the
// first eight by default.
constexpr int K_OFFERED_MAP_ENTRIES = 8;
// The tool records point into this object's own mIds and mNames. A copy would still refer to the
// strings of the object it was copied from, so the single static instance must stay in place for
// as long as the descriptors are used.
struct MapTables {
    std::array<ParameterDescRunTime, 64> mParams{};
    std::array<ParameterDescToolSide, 64> mToolSide{};
    std::array<std::array<char, 48>, 64> mIds{};
    std::array<std::array<char, 32>, 64> mNames{};
    MapTables()
    {
        for (int n = 0; n < 64; ++n) {
            // The longest results, for n = 63, take 33 and 18 bytes with their terminators, within
            // the 48 and 32 available.
            std::snprintf(mIds[size_t(n)].data(), 48, "CONSTRUCTORPARAM_OUTPUTCHANNEL%d", n);
            std::snprintf(mNames[size_t(n)].data(), 32, "Output Channel %d", n);
            // A default of n sends input n to output n, and the lower bound of -1 is the value for
            // silence.
            mParams[size_t(n)] = {ParamFlags(PARAMTYPE_INT), Param::Double(n), -1.0, 63.0, nullptr};
            mToolSide[size_t(n)] = {mIds[size_t(n)].data(),
                                    mNames[size_t(n)].data(),
                                    nullptr,
                                    -1.0,
                                    63.0,
                                    nullptr,
                                    n < K_OFFERED_MAP_ENTRIES ? 1u : 0u};
        }
    }
};
// Defined ahead of MapChannels::sPlugInDescRunTime, because statics of one source file are
// constructed in order and that descriptor takes a pointer to these parameters.
MapTables sMapTables;

const PlugInDescToolSide kRechannelTool = {"Rechannel",
                                           "Converts the source's channels to the voice's count."};
const PlugInDescToolSide kMapChannelsTool = {"Map Channels",
                                             "Builds each output from a chosen input channel."};
const PlugInDescToolSide kMatrixTool = {"Panner (Matrix)", "Spreads a mono input with one gain per speaker."};
const PlugInDescToolSide kMultiGainTool = {"Multi-channel Gain", "One gain per channel."};

const PlugInModule kRechannelModule = {nullptr, &Rechannel::PreProcess, &Rechannel::Process, nullptr};
const PlugInModule kMapChannelsModule = {nullptr, &MapChannels::PreProcess, &MapChannels::Process, nullptr};
const PlugInModule kMatrixModule = {nullptr, nullptr, &MatrixPanner::Process, nullptr};
const PlugInModule kMultiGainModule = {nullptr, nullptr, &MultiChannelGain::Process, nullptr};

// Picks the row of sConfigChannelMap for an output count: 2 gives 0, 4 gives 1, 6 gives 2. Any
// other count, not just 8, lands on row 3, so a caller that needs an exact layout has to check the
// count first, as AttributeOf does.
uint8_t LayoutRow(unsigned outputs)
{
    return outputs == 2 ? 0 : outputs == 4 ? 1 : outputs == 6 ? 2 : 3;
}

} // namespace

// Built by a lambda so that the flag is already set when static initialization of the descriptor
// ends.
PlugInDescRunTime Rechannel::sPlugInDescRunTime = [] {
    PlugInDescRunTime desc = MakePlugInDesc("Rechannel", &Rechannel::GetSize, &Rechannel::CreateInstance,
                                            &kRechannelModule, kRechannelMaps, nullptr, nullptr, nullptr,
                                            "Rch0", PLUGINTYPE_INPUT_RECHANNEL, 0, 0, 0, 0);
    desc.mFlags[0] = 1; // a channel mapper
    return desc;
}();
const PlugInRegistration Rechannel::sRegistration = {
    &sPlugInDescRunTime, &kRechannelTool, nullptr, nullptr, nullptr, false, true};

// The 64 is the number of constructor parameters and has to match the length of
// sMapTables.mParams. There are no attributes, so the map is fixed once the instance exists.
PlugInDescRunTime MapChannels::sPlugInDescRunTime = [] {
    PlugInDescRunTime desc =
        MakePlugInDesc("MapChannels", &MapChannels::GetSize, &MapChannels::CreateInstance,
                       &kMapChannelsModule, kMapChannelsMaps, sMapTables.mParams.data(), nullptr, nullptr,
                       "MCh0", PLUGINTYPE_INPUT_RECHANNEL, 64, 0, 0, 0);
    desc.mFlags[0] = 1; // a channel mapper
    return desc;
}();
const PlugInRegistration MapChannels::sRegistration = {
    &sPlugInDescRunTime, &kMapChannelsTool, sMapTables.mToolSide.data(), nullptr, nullptr, true, false};

// The last output of the 6- and 8-channel rows is the LFE, attribute 5. With 8 outputs, channels 5
// and 6 therefore take attributes 6 and 7, and channel 7 takes attribute 5. A 0xFF is not reached,
// because a short row is chosen only for exactly its own output count.
const uint8_t MatrixPanner::sConfigChannelMap[4][8] = {
    {0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF},
    {0, 1, 2, 3, 4, 5, 0xFF, 0xFF},
    {0, 1, 2, 3, 4, 6, 7, 5},
};

// The 0 and 8 declare no constructor parameters and eight attributes, matching sMatrixParameters.
PlugInDescRunTime MatrixPanner::sPlugInDescRunTime =
    MakePlugInDesc("MatrixPanner", &MatrixPanner::GetSize, &MatrixPanner::CreateInstance, &kMatrixModule,
                   kMatrixMaps, sMatrixParameters, nullptr, nullptr, "MtP0", PLUGINTYPE_STANDARD, 0, 8, 0, 0);
const PlugInRegistration MatrixPanner::sRegistration = {
    &sPlugInDescRunTime, &kMatrixTool, kMatrixToolSide.data(), nullptr, nullptr, true, false};

PlugInDescRunTime MultiChannelGain::sPlugInDescRunTime = MakePlugInDesc(
    "MultiChannelGain", &MultiChannelGain::GetSize, &MultiChannelGain::CreateInstance, &kMultiGainModule,
    kMultiGainMaps, sMultiGainParameters, nullptr, nullptr, "MCG0", PLUGINTYPE_STANDARD, 0, 8, 0, 0);
const PlugInRegistration MultiChannelGain::sRegistration = {
    &sPlugInDescRunTime, &kMultiGainTool, kMultiGainToolSide.data(), nullptr, nullptr, true, false};

uint32_t Rechannel::GetSize(const PlugInConfig1*)
{
    return sizeof(Rechannel);
}

bool Rechannel::CreateInstance(PlugIn* instance, const Param*)
{
    // Process fills pointer arrays of K_MAX_MAPPED entries, one per output, so a larger count
    // would run past them.
    if (instance->mNumOutputChannels > K_MAX_MAPPED)
        return false;
    Initialize<Rechannel>(instance);
    return true;
}

int Rechannel::PreProcess(PlugIn*, Mixer*, bool, int frames)
{
    return frames;
}

int Rechannel::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    const unsigned outputs = plugIn->mNumOutputChannels;
    // A call without frames still records the incoming channel count in the instance.
    if (mixer->mFrames == 0)
        plugIn->mNumInputChannels = mixer->mChannels;
    // Nothing to convert: the block stays in the current buffer, and swapping here would expose
    // the spare buffer's old contents.
    if (mixer->mChannels == outputs)
        return 1;
    if (mixer->mFrames > 0) {
        // Source channels past the eighth are ignored, which keeps the index inside `in`.
        const unsigned inputs = std::min<unsigned>(mixer->mChannels, K_MAX_MAPPED);
        const float* in[K_MAX_MAPPED];
        float* out[K_MAX_MAPPED];
        for (unsigned c = 0; c < inputs; ++c)
            in[c] = mixer->mpCurrentBuffer->Channel(c);
        for (unsigned c = 0; c < outputs; ++c)
            out[c] = mixer->mpSpareBuffer->Channel(c);
        ReChannelGainWrite(out, in, 1.0f, outputs, inputs, unsigned(mixer->mFrames));
    }
    // Runs for an empty block too, so that the channel count passed on is the same with or without
    // frames. The count may be overwritten only now, since the conversion above reads it as the
    // input count.
    mixer->SwapBuffers();
    mixer->mChannels = uint8_t(outputs);
    return 1;
}

// The map follows the object, one byte per channel, after the object size is rounded up to a
// multiple of 8. An object of 20 bytes with 6 channels would need 24 + 6 = 30. The config must not
// be null.
uint32_t MapChannels::GetSize(const PlugInConfig1* config)
{
    return uint32_t((sizeof(MapChannels) + 7) & ~size_t(7)) + config->mNumChannels;
}

bool MapChannels::CreateInstance(PlugIn* instance, const Param* params)
{
    if (instance->mNumOutputChannels > K_MAX_CHANNELS)
        return false;
    MapChannels* map = Initialize<MapChannels>(instance);
    // Has to use the same rounding as GetSize, or Map() would point outside the bytes reserved for
    // it.
    map->mMapOffset = uint16_t((sizeof(MapChannels) + 7) & ~size_t(7));
    // Keeps the low byte of each parameter as a signed value, so -1 becomes 0xFF and reads back as
    // -1. Without parameters the map is the identity.
    for (unsigned n = 0; n < map->mNumOutputChannels; ++n)
        map->Map()[n] = params ? int8_t(params[n].mInt & 0xFF) : int8_t(n);
    return true;
}

int MapChannels::PreProcess(PlugIn*, Mixer*, bool, int frames)
{
    return frames;
}

int MapChannels::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    MapChannels* map = static_cast<MapChannels*>(plugIn);
    // A negative frame count is treated as zero, since converting it to size_t would give a huge
    // byte count below.
    const int frames = std::max(mixer->mFrames, 0);
    const unsigned inputs = mixer->mChannels;
    const unsigned outputs = map->mNumOutputChannels;
    if (frames == 0)
        map->mNumInputChannels = uint8_t(inputs);
    bool identity = true;
    for (unsigned n = 0; n < std::min(outputs, inputs) && identity; ++n)
        identity = map->Map()[n] == int8_t(n);
    if (identity) {
        for (unsigned c = inputs; c < outputs; ++c)
            std::memset(mixer->mpCurrentBuffer->Channel(c), 0, sizeof(float) * size_t(frames));
    } else {
        for (unsigned n = 0; n < outputs && frames > 0; ++n) {
            // The sign is tested before the conversion to unsigned. An entry of -1, or of 5 with
            // only two inputs, fails the test and its output is filled with zeros.
            const int source = map->Map()[n];
            float* out = mixer->mpSpareBuffer->Channel(n);
            if (source >= 0 && unsigned(source) < inputs)
                std::memcpy(out, mixer->mpCurrentBuffer->Channel(unsigned(source)),
                            sizeof(float) * size_t(frames));
            else
                std::memset(out, 0, sizeof(float) * size_t(frames));
        }
        mixer->SwapBuffers();
    }
    mixer->mChannels = uint8_t(outputs);
    return 1;
}

uint32_t MatrixPanner::GetSize(const PlugInConfig1*)
{
    return sizeof(MatrixPanner);
}

bool MatrixPanner::CreateInstance(PlugIn* instance, const Param*)
{
    if (instance->mNumOutputChannels > K_MAX_MAPPED)
        return false;
    MatrixPanner* panner = Initialize<MatrixPanner>(instance);
    panner->InitializeAttributes(panner->mAttributes);
    // Process relies on this row, so it is fixed here, once the output count is known.
    panner->mLayoutRow = LayoutRow(panner->mNumOutputChannels);
    return true;
}

int MatrixPanner::Process(PlugIn* plugIn, Mixer* mixer, bool firstCall)
{
    MatrixPanner* panner = static_cast<MatrixPanner*>(plugIn);
    const uint8_t* row = sConfigChannelMap[panner->mLayoutRow];
    const float* in = mixer->mpCurrentBuffer->Channel(0);
    // Every output reads the same mono channel, so the results go to the spare buffer. Writing in
    // place would destroy the input after the first output.
    for (unsigned o = 0; o < panner->mNumOutputChannels; ++o) {
        const float g = panner->mAttributes[row[o]].GetFloat();
        // Starting at the target makes the first ramp flat. With a gain of 0.5 the voice opens at
        // 0.5 instead of sliding down from the initial 1.
        if (firstCall)
            panner->mPreviousGains[o] = g;
        ApplyGainRampTo(mixer->mpSpareBuffer->Channel(o), in, panner->mPreviousGains[o], g);
        panner->mPreviousGains[o] = g;
    }
    mixer->SwapBuffers();
    return 1;
}

uint32_t MultiChannelGain::GetSize(const PlugInConfig1*)
{
    return sizeof(MultiChannelGain);
}

bool MultiChannelGain::CreateInstance(PlugIn* instance, const Param*)
{
    if (instance->mNumOutputChannels > K_MAX_MAPPED)
        return false;
    MultiChannelGain* gain = Initialize<MultiChannelGain>(instance);
    gain->InitializeAttributes(gain->mAttributes);
    for (unsigned i = 0; i < gain->mNumOutputChannels; ++i)
        gain->mPreviousGains[i] = gain->mAttributes[i].GetFloat();
    return true;
}

// Maps an output channel to its SpeakerGain index. Channel 5 gives 5 (LFE) with 6 outputs but 6
// (far rear left) with 8. For counts without a layout every channel shares the front left gain.
// `channel` must be below the output count.
unsigned MultiChannelGain::AttributeOf(unsigned channel) const
{
    const unsigned outputs = mNumOutputChannels;
    if (outputs != 2 && outputs != 4 && outputs != 6 && outputs != 8)
        return ATTRIBUTE_SETGAIN_FRONTLEFT;
    return MatrixPanner::sConfigChannelMap[LayoutRow(outputs)][channel];
}

int MultiChannelGain::Process(PlugIn* plugIn, Mixer* mixer, bool firstCall)
{
    MultiChannelGain* gain = static_cast<MultiChannelGain*>(plugIn);
    float targets[8];
    // All eight attributes are read once before mixing, so that outputs sharing an attribute ramp
    // to the same target.
    for (unsigned a = 0; a < 8; ++a) {
        targets[a] = gain->mAttributes[a].GetFloat();
        if (firstCall)
            gain->mPreviousGains[a] = targets[a];
    }
    for (unsigned o = 0; o < gain->mNumOutputChannels; ++o) {
        const unsigned a = gain->AttributeOf(o);
        ApplyGainRampTo(mixer->mpSpareBuffer->Channel(o), mixer->mpCurrentBuffer->Channel(o),
                        gain->mPreviousGains[a], targets[a]);
    }
    // Stored only after the output loop. Several outputs can share one attribute, and updating it
    // inside the loop would make the later ones start at the target and skip the ramp.
    for (unsigned a = 0; a < 8; ++a)
        gain->mPreviousGains[a] = targets[a];
    mixer->SwapBuffers();
    return 1;
}

} // namespace Vy::Audio::Core
