#pragma once
// The layer-3 synthesis: turns one granule's requantised spectrum into PCM. It applies the scale
// factors, the stereo processing (middle/side and intensity), the reordering of short blocks, the
// alias reduction, the hybrid filter bank (inverse MDCT, windows, overlap-add) and the polyphase
// synthesis filter bank, as ISO/IEC 11172-3 defines them (with the lower-sampling-frequency rules
// of ISO/IEC 13818-3), to single-precision rounding. Output: 576 floats per channel and granule,
// full scale +-1, neither scaled nor clipped.
//
// The class also carries the fields of the granule parser that derives from it (VyLayer3Core):
// the side information, the scale factors and the bit reader. It owns the per-channel shared
// state (overlap and synthesis history), allocated by the decoder module and freed here through
// the system's allocator. Used on the mixer side only; it allocates nothing while decoding.

#include <array>
#include <cstdint>

#include "Layer3BitReader.h"

namespace Vy::Audio::Core {

class System;

// The side information of one channel and one granule.
struct GranuleInfo {
    uint16_t part2_3_length;
    uint16_t big_values;
    uint16_t scalefac_compress;
    uint8_t global_gain;
    uint8_t window_switching_flag;
    uint8_t block_type;
    uint8_t mixed_block_flag;
    uint8_t region0_count;
    uint8_t region1_count;
    uint8_t table_select[3];
    uint8_t count1table_select;
    uint8_t subblock_gain[3];
    uint8_t preflag;
    uint32_t scalefac_scale; // 0 or 1, a shift count
};

// One channel's scale factors: long bands 0 to 22, then short [window][band 0 to 12].
struct Layer3ScaleFactors {
    uint8_t l[23];
    uint8_t s[3][13];
};

// The per-channel state that lives from granule to granule.
struct Layer3ChannelState {
    // The second halves of the previous granule's 32 inverse transforms, four-lane layout.
    alignas(16) float overlap[8][18][4];
    // The last 16 slots of the synthesis filter's V vector (64 values each), in a ring.
    alignas(16) float history[16][64];
};

class CMpegLayer3Base {
public:
    static constexpr int K_GRANULE = 576;
    static constexpr int K_NOT_INTENSITY = 7;

    struct BandIndex {
        uint16_t l[23]; // long-block band boundaries, 0 to 576
        uint8_t s[14]; // short-block band boundaries, 0 to 192
    };
    // A big-value table: its lookup (null for tables 0, 4 and 14, which code nothing) and the
    // lookup's size in bytes rounded up to 16.
    struct HuffTable {
        uint32_t bytes;
        const int16_t* lookup;
    };
    // A quadruple table: a direct lookup of `bits` bits, taken from a 32-bit window by `shift`.
    struct HuffCountTable {
        const uint16_t* lookup;
        uint32_t bits;
        uint32_t shift;
    };
    // Scratch of the stereo step, on its caller's stack.
    struct StereoTemp {
        int32_t position[576]; // intensity position per line; 7: not intensity-coded
        float ratio[576]; // MPEG-1
        float k0[576]; // lower sampling frequencies
        float k1[576];
    };

    CMpegLayer3Base() = default;
    CMpegLayer3Base(const CMpegLayer3Base&) = delete;
    CMpegLayer3Base& operator=(const CMpegLayer3Base&) = delete;
    // Frees the shared state through the system's allocator when there is one.
    virtual ~CMpegLayer3Base();

    // Scale factors of one channel onto its 576 values, in place (Huffman order for short blocks).
    void Dequantize(const GranuleInfo* info, const Layer3ScaleFactors* factors, float* values) const;
    // Middle/side and intensity stereo on both channels' spectra, in place (two-channel cores).
    void Stereo(unsigned granule, float (*spectra)[32][18], StereoTemp* temp) const;
    // Short-block spectrum from Huffman order (band, window, line) into the natural layout.
    void Reorder(const GranuleInfo* info, const float* in, float* out) const;
    static void AntiAlias(const GranuleInfo* info, float* values);
    // Replaces the four-lane spectrum by the 18 time samples of each subband.
    static void Hybrid(const GranuleInfo* info, float (*overlap)[18][4], float (*lanes)[18][4]);
    // Everything after requantisation for one granule: `spectra` holds three arrays of 576
    // floats, the channels' and a spare; `out` one pointer per channel of the core.
    void SharedProcessing(float** out, float (*spectra)[576], unsigned granule);

    // Tables of the standard, and of this format.
    static const BandIndex sfBandIndex[9];
    static const uint8_t slen[2][16];
    static const uint8_t sNumSfbBlock[6][3][4];
    static const uint8_t sHuffTableLinearBits[32];
    static const uint8_t pretab[22];
    static const HuffTable sHuffTables[32]; // by table_select
    static const HuffCountTable sHuffCountTables[2]; // by count1table_select
    // n^(4/3) for n = 0 to 31.
    static const std::array<float, 32> sToPowerOf4over3Coefficients0To31;
    // Pair k serves magnitudes of bit length 14 - k: n^(4/3) ~ offset + slope x n.
    static const float gSToPowerOf4Over3CoefficientsTable2[10][2];
    // Entry i is 2^((45 - i) / 4): entry 255 - global_gain is the global gain.
    static const std::array<float, 256> sTwoToNegativeQuarterPower;

    // The core's fields, in the order of the format's description.
    uint16_t mRecordBytes = 0; // byte length of the last decoded granule bitstream
    uint16_t mGranuleLength = 576;
    GranuleInfo mSideInfo[2][2] = {}; // [channel][granule]
    Layer3ScaleFactors mScaleFactors[2] = {};
    Layer3BitReader mReader;
    uint8_t mChannels = 1; // 1 or 2, fixed at creation
    uint8_t mSynthOffset[2] = {1, 1};
    bool mbLsf = false;
    uint8_t mSampleRateIndex = 0; // 0 to 8
    uint8_t mMpeg1ScaleFactors = 1;
    uint8_t mMode = 0; // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    uint8_t mModeExtension = 0; // bit 0 intensity, bit 1 middle/side
    uint8_t mOverlapClearCountdown = 0;
    Layer3ChannelState* mpSharedState = nullptr; // mChannels blocks, 16-byte aligned
    System* mpSystem = nullptr;
};

// The filter-bank kernels, one lane of the four-lane layout at a time.
// Long transform: 18 inputs (in[k][0]) to 36 outputs windowed by `window` (out[i][0]).
void Imdct36X1(float (*in)[4], float (*out)[4], const float* window);
// Short transform: the 18 inputs of a short-block subband (window fastest) to 36 outputs.
void Imdct12X1(float (*in)[4], float (*out)[4]);
// out[i] = transform[i] + overlap[i]; overlap[i] = transform[18 + i]; four lanes at once.
void OverlapAddX4Implementation(float (*out)[4], float (*transform)[4], float (*overlap)[4]);
// The polyphase synthesis of one granule of one channel: `lanes` holds the 18 time samples of
// the 32 subbands (four-lane layout); writes 576 samples to `pcm`. `scratch` is 576 floats.
void PolySynth(float (*history)[64], float* pcm, float (*lanes)[18][4], float* scratch, uint8_t& offset);

} // namespace Vy::Audio::Core
