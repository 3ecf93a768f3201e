#pragma once
// Channel-count conversion with fold-down gains, shared by the output device, the channel mapper,
// the sample capture and the send bus. Channel layouts: 1 M; 2 L R; 4 L R Ls Rs; 6 L Ctr R Ls Rs
// LFE; 8 L Ctr R Ls Rs Lb Rb LFE. A map entry is one byte (bits 7-5 output channel, 4-2 input
// channel, 1-0 gain index into sFoldDownGains); a group is the first and last entry (inclusive)
// of the run that converts one pair of counts, indexed [input count - 1][output count - 1]. Only
// the counts 1, 2, 4, 6 and 8 have groups.
//
// Channel arrays are arrays of per-channel float pointers; frames are counted per channel.

#include <array>
#include <cstdint>

namespace Vy::Audio::Core {

struct FoldDownMapper {
    using FoldDownMap = uint8_t;
    struct FoldDownGroup {
        uint8_t mFirst;
        uint8_t mLast;
    };
    using GroupTable = std::array<std::array<FoldDownGroup, 8>, 8>;

    static const float sFoldDownGains[4]; // 1.0, 0.707, 0.5, 0.0
    // The general maps (up-mixes and plain sums) and the speaker fold-downs (3 dB lower in mono
    // and stereo; down-mixes only).
    static const GroupTable sFoldDownGroups;
    static const FoldDownMap* const sFoldDownMaps;
    static const GroupTable sFoldDownGroupsSpeaker;
    static const FoldDownMap* const sFoldDownMapsSpeaker;

    // True for the counts that have groups (1, 2, 4, 6, 8).
    static bool HasGroups(unsigned channels);

    // Writes every output channel below `outputs` from the group's entries (the first entry that
    // names an output writes it, later ones add); outputs no entry names become zeros.
    static void Fold(float* const* out, const float* const* in, float gain, unsigned outputs, unsigned frames,
                     FoldDownGroup group, const FoldDownMap* maps);
};

// Replaces the output channels: the general fold when both counts have groups; otherwise the
// first min(in, out) channels scaled by gain, extra outputs zeroed, extra inputs dropped.
void ReChannelGainWrite(float* const* out, const float* const* in, float gain, unsigned outputs,
                        unsigned inputs, unsigned frames);
// Adds into the output channels through the general fold. Counts without groups (3, 5, 7, or
// above 8) add the first min(in, out) channels one to one instead of reading a missing group.
void ReChannelGainMix(float* const* out, const float* const* in, float gain, unsigned outputs,
                      unsigned inputs, unsigned frames);
// As ReChannelGainMix with a gain that moves linearly from startGain (frame 0) towards endGain
// over the first 64 frames and holds endGain after them; frames must be at least 64 when the
// gains differ.
void ReChannelGainMixRamp(float* const* out, const float* const* in, float endGain, float startGain,
                          unsigned outputs, unsigned inputs, unsigned frames);

} // namespace Vy::Audio::Core
