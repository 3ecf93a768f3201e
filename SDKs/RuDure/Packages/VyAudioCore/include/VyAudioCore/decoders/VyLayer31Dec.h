#pragma once
// The layer-3 codec ("VL31"): MPEG-1, MPEG-2 and 2.5 layer III re-framed so that each granule of
// 576 samples stands alone. The game's sound layer registers it with the decoder registry at
// start-up (GetDecoderDesc); it is not part of the standard run time.
//
// Entry data (big-endian) is a sequence of granule blocks; block k holds granule k of every
// channel as one record per core, a core decoding a channel pair (the last one a single channel
// when the count is odd). A record is a flag byte, the granule bitstream (see VyLayer3Core.h),
// and, when the flag is 0xEE, a PCM section: a 32-bit count N, a 32-bit position P, then N signed
// 16-bit samples per channel of the record that replace the granule's output from sample P on
// (counted after the stream's priming discard within the granule).
//
// A stream starts at every entry that does not continue the one before: the first 1105 decoded
// samples are discarded (the encoder's and the decoder's delays). An entry's start offset skips
// whole blocks through the entry's seek table (first start parameter: its BufferHandle or null;
// second: its address, or offset from the handle's base), a list of signed 16-bit big-endian
// block sizes, and discards the rest; without a table the offset's samples are decoded and
// discarded. The decoder never reads past an entry's bytes: a record that would run past them
// ends the entry, whose remaining samples are silent. The seek table must hold a size for each
// block the offset skips. Runs on the mixer side; nothing is allocated after creation.

#include <cstddef>
#include <cstdint>

#include "VyAudioCore/decoders/Decoder.h"

namespace Vy::Audio::Core {

class VyLayer3Core;

inline constexpr int K_LAYER3_GRANULE = 576;
inline constexpr int K_LAYER3_PRIMING = 1105;
inline constexpr uint8_t K_LAYER3_PCM_FLAG = 0xEE;

class VyLayer3DecBase : public Decoder {
public:
    // The instance size, the same for every channel count; the cores come from CreateInstance.
    static uint32_t GetSize(uint32_t channels, uint32_t* alignment);
    // Builds the cores and their filter state; false when an allocation failed.
    static bool CreateInstance(Decoder* decoder, unsigned variant);
    static void ReleaseEvent(Decoder* decoder);
    // Decodes granule blocks into the start of the buffer's channels until some samples remain
    // after the discards; returns the samples per channel delivered, 1 to 576 and at most what
    // the entry has left.
    static int32_t DecodeEvent(Decoder* decoder, SampleBuffer* out, int32_t maxSamples);

    // Turns the started entry's start offset into whole blocks skipped and a remainder to discard.
    void SkipBlocks(const DecoderFeedEntry& entry);
    // Decodes one record of `bytes` available bytes for a core into `out` (576 samples per
    // channel of the core); writes the samples left after the discards, the samples taken by the
    // priming and by the start skip. Returns the record's size, or 0 when it would run past the
    // bytes (the output is then silence).
    size_t DecodeGranule(const unsigned char* record, size_t bytes, float** out, VyLayer3Core* core,
                         int* produced, int* primeTaken, int* skipTaken, unsigned channels);

    BufferHandle* mpCurrentHandle = nullptr;
    uintptr_t mPosition = 0; // address, or handle offset, of the next granule block
    uintptr_t mEnd = 0; // end of the current entry's bytes, in the same terms
    VyLayer3Core* mpCores = nullptr;
    int32_t mEntrySamplesLeft = 0;
    int32_t mPrimingLeft = 0;
    int32_t mStartSkipLeft = 0;
    uint8_t mCoresToReset = 0;
    bool mbFirstBlock = false;
    bool mbEntryBroken = false; // a record ran past the entry: the rest of it is silent
    uint8_t mVariant = 0;
    uint8_t mCoreCount = 0;
};

class VyLayer31Dec : public VyLayer3DecBase {
public:
    static DecoderDesc sDecoderDesc;
    static DecoderDesc* GetDecoderDesc() { return &sDecoderDesc; }
    static bool CreateInstanceEvent(Decoder* decoder);
};

} // namespace Vy::Audio::Core
