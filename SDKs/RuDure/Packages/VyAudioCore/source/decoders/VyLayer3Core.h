#pragma once
// One layer-3 core: reads the bitstream of one granule record of the VL31 format and decodes it
// to 576 samples per channel of the core (one or two). A record's bitstream is: a granule header
// byte (version 2 bits, sampling-frequency index 2, mode 2, mode extension 2), the granule bit
// (which granule of an MPEG-1 frame this is), the side information of layer III without
// main_data_begin and private bits (MPEG-1 scfsi only with the second granule), then per channel
// its scale factors and Huffman data (part2_3_length bits), padded to a byte. There is no bit
// reservoir: the record decodes alone.
//
// Magnitudes of 32 and above are raised to the power 4/3 by a straight line per octave (up to
// about 2.5 % high mid-octave), smaller ones exactly.

#include <cstddef>
#include <cstdint>

#include "MpegLayer3Base.h"

namespace Vy::Audio::Core {

// The scale-factor selection information of a granule, per channel and band group.
struct Layer3SideInfo {
    uint8_t scfsi[2][4];
};

class VyLayer3Core : public CMpegLayer3Base {
public:
    // Decodes the granule bitstream at the bit reader into 576 samples per channel at `out` and
    // leaves the reader byte-aligned after it (mRecordBytes = its length). A record the decoder
    // cannot read (a reserved version or sampling frequency, or window switching with block type
    // 0) is muted: its output is silence, its length is what was read up to the fault, and the
    // core's filter state restarts from silence at the next record. Returns false for such a record.
    bool Decode(float** out);

    // Reads the side information of every channel of the core into mSideInfo[c][granule];
    // false, having stopped at that channel, for window switching with block type 0.
    bool GetSideInfo(unsigned granule, Layer3SideInfo* info);
    void GetScaleFactors(unsigned channel, unsigned granule, const Layer3SideInfo* info);
    void GetLsfScaleFactors(unsigned channel, unsigned granule);
    // The raw scale factors of a lower-frequency record in stream order (up to 54 values); sets
    // the granule's preflag.
    void GetLsfScaleData(unsigned channel, unsigned granule, uint8_t* buffer);
    // Decodes the channel's Huffman data (part 3, which with part 2 from `part2Start` is
    // part2_3_length bits) into 576 values with their global gain and 4/3 power; leaves the
    // reader at the end of the channel's data.
    void DecodeHuffman(unsigned channel, unsigned granule, float* values, size_t part2Start,
                       const int16_t* const* lookups);

    // Reads one pair code with a big-value lookup: returns x x 16 + y.
    static unsigned ReadPairCode(Layer3BitReader& reader, const int16_t* lookup);

    // Clears the side information and scale factors, and makes each channel start from silence.
    void ResetState();
};

} // namespace Vy::Audio::Core
