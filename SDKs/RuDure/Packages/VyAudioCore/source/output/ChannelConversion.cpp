/*
 * Converts blocks of per-channel float samples from one channel count to another by way of
 * constant tables of gain terms. At compile time each term table is packed into one-byte map
 * entries and into a grid that gives the run of entries for a pair of counts. At run time a
 * conversion looks up the run for its two counts, decodes its entries and writes or adds one
 * scaled input channel into one output channel per entry. The general write and mix functions go
 * one to one when a count has no runs. The tables never change, so calls share no mutable state.
 */
#include "output/ChannelConversion.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Vy::Audio::Core {
namespace {

// One term of a map: output channel o of a conversion from `in` to `out` channels gets input
// channel i times sFoldDownGains[g]. Terms of one conversion are contiguous, in table order.
struct Term {
    // The counts run from 1 to 8, o and i from 0 to 7 and g from 0 to 3, because MakeMaps gives o
    // and i three bits each and g two. A larger value would corrupt the packed byte or index
    // outside the group grid.
    uint8_t in, out, o, i, g;
};

constexpr uint8_t G1 = 0, G707 = 1, G05 = 2;

constexpr Term kGeneral[] = {
    // Equal counts: each output is its input.
    {1, 1, 0, 0, G1},
    {2, 2, 0, 0, G1},
    {2, 2, 1, 1, G1},
    {4, 4, 0, 0, G1},
    {4, 4, 1, 1, G1},
    {4, 4, 2, 2, G1},
    {4, 4, 3, 3, G1},
    {6, 6, 0, 0, G1},
    {6, 6, 1, 1, G1},
    {6, 6, 2, 2, G1},
    {6, 6, 3, 3, G1},
    {6, 6, 4, 4, G1},
    {6, 6, 5, 5, G1},
    {8, 8, 0, 0, G1},
    {8, 8, 1, 1, G1},
    {8, 8, 2, 2, G1},
    {8, 8, 3, 3, G1},
    {8, 8, 4, 4, G1},
    {8, 8, 5, 5, G1},
    {8, 8, 6, 6, G1},
    {8, 8, 7, 7, G1},
    // Mono up: 3 dB lower on a pair, the centre alone on 6 and 8.
    {1, 2, 0, 0, G707},
    {1, 2, 1, 0, G707},
    {1, 4, 0, 0, G707},
    {1, 4, 1, 0, G707},
    {1, 6, 1, 0, G1},
    {1, 8, 1, 0, G1},
    // Stereo.
    {2, 1, 0, 0, G1},
    {2, 1, 0, 1, G1},
    {2, 4, 0, 0, G1},
    {2, 4, 1, 1, G1},
    {2, 6, 0, 0, G1},
    {2, 6, 2, 1, G1},
    {2, 8, 0, 0, G1},
    {2, 8, 2, 1, G1},
    // Quad.
    {4, 1, 0, 0, G1},
    {4, 1, 0, 1, G1},
    {4, 1, 0, 2, G1},
    {4, 1, 0, 3, G1},
    {4, 2, 0, 0, G1},
    {4, 2, 0, 2, G1},
    {4, 2, 1, 1, G1},
    {4, 2, 1, 3, G1},
    {4, 6, 0, 0, G1},
    {4, 6, 2, 1, G1},
    {4, 6, 3, 2, G1},
    {4, 6, 4, 3, G1},
    {4, 8, 0, 0, G1},
    {4, 8, 2, 1, G1},
    {4, 8, 3, 2, G1},
    {4, 8, 4, 3, G1},
    // 5.1: the LFE is dropped below 8 channels.
    {6, 1, 0, 1, G1},
    {6, 1, 0, 2, G1},
    {6, 1, 0, 4, G1},
    {6, 1, 0, 3, G1},
    {6, 1, 0, 0, G1},
    {6, 2, 0, 1, G707},
    {6, 2, 0, 0, G1},
    {6, 2, 0, 3, G1},
    {6, 2, 1, 1, G707},
    {6, 2, 1, 2, G1},
    {6, 2, 1, 4, G1},
    {6, 4, 0, 1, G707},
    {6, 4, 0, 0, G1},
    {6, 4, 2, 3, G1},
    {6, 4, 1, 1, G707},
    {6, 4, 1, 2, G1},
    {6, 4, 3, 4, G1},
    {6, 8, 1, 1, G1},
    {6, 8, 0, 0, G1},
    {6, 8, 3, 3, G1},
    {6, 8, 2, 2, G1},
    {6, 8, 4, 4, G1},
    {6, 8, 7, 5, G1},
    // 7.1.
    {8, 1, 0, 1, G1},
    {8, 1, 0, 0, G1},
    {8, 1, 0, 3, G1},
    {8, 1, 0, 5, G1},
    {8, 1, 0, 2, G1},
    {8, 1, 0, 4, G1},
    {8, 1, 0, 6, G1},
    {8, 2, 0, 1, G707},
    {8, 2, 0, 0, G1},
    {8, 2, 0, 3, G1},
    {8, 2, 0, 5, G1},
    {8, 2, 1, 1, G707},
    {8, 2, 1, 2, G1},
    {8, 2, 1, 4, G1},
    {8, 2, 1, 6, G1},
    {8, 4, 0, 1, G707},
    {8, 4, 0, 0, G1},
    {8, 4, 2, 3, G1},
    {8, 4, 2, 5, G1},
    {8, 4, 1, 1, G707},
    {8, 4, 1, 2, G1},
    {8, 4, 3, 4, G1},
    {8, 4, 3, 6, G1},
    {8, 6, 1, 1, G1},
    {8, 6, 0, 0, G1},
    {8, 6, 3, 3, G1},
    {8, 6, 3, 5, G1},
    {8, 6, 2, 2, G1},
    {8, 6, 4, 4, G1},
    {8, 6, 4, 6, G1},
    {8, 6, 5, 7, G1},
};

// These runs equal the general ones for 4 and 6 outputs but are quieter for mono and stereo. With
// L, Ctr and Ls all at 1.0, 6 to 2 gives a left output of 0.707 + 0.5 + 0.5 = 1.707 here and 1 +
// 0.707 + 1 = 2.707 in the general table. Equal counts and up-mixes have no run here, so their
// lookup yields the empty group.
constexpr Term kSpeaker[] = {
    {2, 1, 0, 0, G707}, {2, 1, 0, 1, G707}, {4, 1, 0, 0, G707}, {4, 1, 0, 1, G707}, {4, 1, 0, 2, G05},
    {4, 1, 0, 3, G05},  {4, 2, 0, 0, G707}, {4, 2, 0, 2, G05},  {4, 2, 1, 1, G707}, {4, 2, 1, 3, G05},
    {6, 1, 0, 0, G707}, {6, 1, 0, 1, G707}, {6, 1, 0, 2, G707}, {6, 1, 0, 3, G05},  {6, 1, 0, 4, G05},
    {6, 2, 0, 0, G707}, {6, 2, 0, 1, G05},  {6, 2, 0, 3, G05},  {6, 2, 1, 2, G707}, {6, 2, 1, 1, G05},
    {6, 2, 1, 4, G05},  {6, 4, 0, 1, G707}, {6, 4, 0, 0, G1},   {6, 4, 2, 3, G1},   {6, 4, 1, 1, G707},
    {6, 4, 1, 2, G1},   {6, 4, 3, 4, G1},   {8, 1, 0, 0, G707}, {8, 1, 0, 1, G707}, {8, 1, 0, 2, G707},
    {8, 1, 0, 3, G05},  {8, 1, 0, 4, G05},  {8, 1, 0, 5, G05},  {8, 1, 0, 6, G05},  {8, 2, 0, 0, G707},
    {8, 2, 0, 1, G05},  {8, 2, 0, 3, G05},  {8, 2, 0, 5, G05},  {8, 2, 1, 2, G707}, {8, 2, 1, 1, G05},
    {8, 2, 1, 4, G05},  {8, 2, 1, 6, G05},  {8, 4, 0, 1, G707}, {8, 4, 0, 0, G1},   {8, 4, 2, 3, G1},
    {8, 4, 2, 5, G1},   {8, 4, 1, 1, G707}, {8, 4, 1, 2, G1},   {8, 4, 3, 4, G1},   {8, 4, 3, 6, G1},
    {8, 6, 1, 1, G1},   {8, 6, 0, 0, G1},   {8, 6, 3, 3, G1},   {8, 6, 3, 5, G1},   {8, 6, 2, 2, G1},
    {8, 6, 4, 4, G1},   {8, 6, 4, 6, G1},   {8, 6, 5, 7, G1},
};

// Keeps the table order, so an index into the terms is also an index into the maps. The term {6,
// 2, 1, 4, G1} becomes (1 << 5) | (4 << 2) | 0 = 48; the two counts are left out of the byte and
// live on only in the group grid.
template <size_t N>
constexpr std::array<uint8_t, N> MakeMaps(const Term (&terms)[N])
{
    std::array<uint8_t, N> maps{};
    for (size_t k = 0; k < N; ++k)
        maps[k] = uint8_t((terms[k].o << 5) | (terms[k].i << 2) | terms[k].g);
    return maps;
}

// Finds the first and last index of the terms for each pair of counts. A run must be contiguous: a
// term of another pair in between would fall inside the range and be applied as well.
template <size_t N>
constexpr FoldDownMapper::GroupTable MakeGroups(const Term (&terms)[N])
{
    FoldDownMapper::GroupTable groups{};
    for (auto& row : groups)
        for (auto& group : row)
            group = {255, 255};
    for (size_t k = 0; k < N; ++k) {
        FoldDownMapper::FoldDownGroup& group = groups[terms[k].in - 1u][terms[k].out - 1u];
        // 255 means no term seen yet, so a table must stay short enough that 255 is never a real
        // index. The general table has 105 terms; its mono to stereo run, for example, is first 21
        // and last 22.
        if (group.mFirst == 255)
            group.mFirst = uint8_t(k);
        group.mLast = uint8_t(k);
    }
    return groups;
}

constexpr auto kGeneralMaps = MakeMaps(kGeneral);
constexpr auto kSpeakerMaps = MakeMaps(kSpeaker);
constexpr auto kGeneralGroups = MakeGroups(kGeneral);
constexpr auto kSpeakerGroups = MakeGroups(kSpeaker);

struct ConversionEntry {
    unsigned out, in;
    float coefficient;
};

// Undoes the packing of MakeMaps: 37 gives output 1, input 1 and gain index 1, which is 0.707.
ConversionEntry Decode(FoldDownMapper::FoldDownMap map)
{
    return {unsigned(map >> 5), unsigned((map >> 2) & 7u), FoldDownMapper::sFoldDownGains[map & 3u]};
}

// A count of zero fails here too, which keeps the callers' [inputs - 1] lookups from wrapping
// around.
bool HasGroup(unsigned inputs, unsigned outputs)
{
    return FoldDownMapper::HasGroups(inputs) && FoldDownMapper::HasGroups(outputs);
}

void MixOneToOne(float* const* out, const float* const* in, unsigned channels, unsigned frames, float g0,
                 float step)
{
    for (unsigned c = 0; c < channels; ++c) {
        float g = g0;
        unsigned f = 0;
        if (step != 0.0f)
            for (; f < 64 && f < frames; ++f, g += step)
                out[c][f] += in[c][f] * g;
        for (; f < frames; ++f)
            out[c][f] += in[c][f] * g;
    }
}

} // namespace

// The fourth gain covers the last value a two-bit index can take, so Decode stays inside the array
// for any map byte.
const float FoldDownMapper::sFoldDownGains[4] = {1.0f, 0.707f, 0.5f, 0.0f};

const FoldDownMapper::GroupTable FoldDownMapper::sFoldDownGroups = kGeneralGroups;
const FoldDownMapper::GroupTable FoldDownMapper::sFoldDownGroupsSpeaker = kSpeakerGroups;
const FoldDownMapper::FoldDownMap* const FoldDownMapper::sFoldDownMaps = kGeneralMaps.data();
const FoldDownMapper::FoldDownMap* const FoldDownMapper::sFoldDownMapsSpeaker = kSpeakerMaps.data();

bool FoldDownMapper::HasGroups(unsigned channels)
{
    return channels == 1 || channels == 2 || channels == 4 || channels == 6 || channels == 8;
}

// The buffers in out must differ from those in in unless each output reads only its own input: an
// output is written in full before the next entry runs, so a shared buffer would be overwritten
// before a later entry reads it.
void FoldDownMapper::Fold(float* const* out, const float* const* in, float gain, unsigned outputs,
                          unsigned frames, FoldDownGroup group, const FoldDownMap* maps)
{
    // One bit per output channel already written. It lets the first entry assign, so old contents
    // of the buffer need no clearing, and it shows which outputs still need zeros at the end.
    uint32_t written = 0;
    if (group.mFirst != 255) {
        for (unsigned k = group.mFirst; k <= group.mLast; ++k) {
            const ConversionEntry entry = Decode(maps[k]);
            const float coefficient = entry.coefficient * gain;
            float* o = out[entry.out];
            const float* i = in[entry.in];
            if (written & (1u << entry.out)) {
                for (unsigned f = 0; f < frames; ++f)
                    o[f] += i[f] * coefficient;
            } else {
                for (unsigned f = 0; f < frames; ++f)
                    o[f] = i[f] * coefficient;
                written |= 1u << entry.out;
            }
        }
    }
    for (unsigned c = 0; c < outputs; ++c)
        if (!(written & (1u << c)))
            std::memset(out[c], 0, sizeof(float) * frames);
}

void ReChannelGainWrite(float* const* out, const float* const* in, float gain, unsigned outputs,
                        unsigned inputs, unsigned frames)
{
    if (HasGroup(inputs, outputs)) {
        FoldDownMapper::Fold(out, in, gain, outputs, frames,
                             FoldDownMapper::sFoldDownGroups[inputs - 1][outputs - 1],
                             FoldDownMapper::sFoldDownMaps);
        return;
    }
    const unsigned copied = std::min(inputs, outputs);
    for (unsigned c = 0; c < copied; ++c) {
        if (gain == 1.0f) {
            // Copying with memmove also allows out[c] and in[c] to be the same buffer.
            std::memmove(out[c], in[c], sizeof(float) * frames);
        } else {
            for (unsigned f = 0; f < frames; ++f)
                out[c][f] = in[c][f] * gain;
        }
    }
    for (unsigned c = copied; c < outputs; ++c)
        std::memset(out[c], 0, sizeof(float) * frames);
}

void ReChannelGainMix(float* const* out, const float* const* in, float gain, unsigned outputs,
                      unsigned inputs, unsigned frames)
{
    // Equal gains make the ramp step zero, so the whole block is mixed at one constant gain.
    ReChannelGainMixRamp(out, in, gain, gain, outputs, inputs, frames);
}

void ReChannelGainMixRamp(float* const* out, const float* const* in, float endGain, float startGain,
                          unsigned outputs, unsigned inputs, unsigned frames)
{
    if (!HasGroup(inputs, outputs)) {
        MixOneToOne(out, in, std::min(inputs, outputs), frames, startGain, (endGain - startGain) / 64.0f);
        return;
    }
    const FoldDownMapper::FoldDownGroup group = FoldDownMapper::sFoldDownGroups[inputs - 1][outputs - 1];
    // The empty group needs no test here, because the general table has a run for all 25 pairs of
    // the counts that HasGroup accepts.
    for (unsigned k = group.mFirst; k <= group.mLast; ++k) {
        const ConversionEntry entry = Decode(FoldDownMapper::sFoldDownMaps[k]);
        float g = startGain * entry.coefficient;
        // Start gain and step are both scaled by the entry's coefficient, so every entry of a run
        // follows the same curve. For a ramp from 0 to 1 through 0.707, frame 32 has gain 0.3535.
        const float step = (endGain - startGain) / 64.0f * entry.coefficient;
        float* o = out[entry.out];
        const float* i = in[entry.in];
        unsigned f = 0;
        if (step != 0.0f)
            for (; f < 64 && f < frames; ++f, g += step)
                o[f] += i[f] * g;
        for (; f < frames; ++f)
            o[f] += i[f] * g;
    }
}

} // namespace Vy::Audio::Core
