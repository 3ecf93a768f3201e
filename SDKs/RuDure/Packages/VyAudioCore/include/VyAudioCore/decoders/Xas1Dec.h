#pragma once
// The XAS codec ("Xas1"): four-bit adaptive differential samples in frames of 128 samples per
// channel. A frame is one 76-byte block per channel, in channel order. A block holds four
// independent sub-blocks of 32 samples: bytes 0 to 15 are four 4-byte sub-block headers
// (two 12-bit starting samples, a filter index in the low nibble of the first byte and a shift
// in the low nibble of the third), bytes 16 to 75 fifteen rows whose byte k carries two signed
// 4-bit residuals of sub-block k (high nibble first). Each further sample is the residual scaled
// by the shift plus a two-tap prediction from the two samples before it, in single-precision
// floats without clamping.
//
// Filter indices 4 to 15 have no prediction pair: such a sub-block decodes to silence. A frame
// that does not lie wholly inside its entry's bytes also decodes to silence.

#include <cstdint>

#include "VyAudioCore/decoders/Decoder.h"

namespace Vy::Audio::Core {

inline constexpr int K_XAS_BLOCK_SAMPLES = 128;
inline constexpr int K_XAS_SUBBLOCK_SAMPLES = 32;
inline constexpr int K_XAS_BLOCK_BYTES = 76;

class Xas1Dec : public Decoder {
public:
    static DecoderDesc sDecoderDesc;
    // The prediction pairs (c0, c1) of filters 0 to 3.
    static const float sFilterPairs[4][2];
    // Residual scale by shift: 2^-(31+s) for s up to 12, 0 for 13 to 15 (the residual sits in
    // the top four bits of a 32-bit integer).
    static const float sShiftMulLut[16];

    static uint32_t GetSize(uint32_t channels, uint32_t* alignment);
    static bool CreateInstanceEvent(Decoder* decoder);
    // Decodes one frame of the current entry (starting the next entry when the current one is
    // used up) into the buffer's channels and returns 128 minus the samples skipped at an entry's
    // start. The count does not limit it.
    static int32_t DecodeEvent(Decoder* decoder, SampleBuffer* out, int32_t maxSamples);
    // Decodes one 76-byte block into 128 floats.
    static void DecodeChannel(const unsigned char* block, float* out);

    BufferHandle* mpCurrentHandle = nullptr;
    uintptr_t mCurrentBlock = 0; // address or handle offset of the next frame
    uintptr_t mCurrentEnd = 0; // end of the current entry's bytes, in the same terms
    int32_t mEntrySamplesLeft = 0;
};

} // namespace Vy::Audio::Core
