#pragma once
// Hand-made VL31 granule records for tests: silent MPEG-1 granules (all side information zero)
// for a mono or a stereo core, optionally with a PCM section. Bitstreams of chosen fields are
// written with the data builder's bit writer.

#include <cstdint>
#include <vector>

#include "DataBuilder/BitWriter.h"

namespace Layer3Test {

using Bits = DataBuilder::BitWriter;

// A record whose granule decodes to silence: MPEG-1 44.1 kHz (single channel for a mono core,
// stereo for a two-channel one), every side-information field 0. `invalid` sets window switching
// with block type 0.
inline std::vector<uint8_t> SilentRecord(unsigned coreChannels, bool invalid = false)
{
    Bits bits;
    bits.Put(0, 8); // flag
    bits.Put(coreChannels == 1 ? 0xCC : 0xC0, 8);
    bits.Put(0, 1); // granule 0
    for (unsigned c = 0; c < coreChannels; ++c) {
        bits.Put(0, 12 + 9 + 8 + 4);
        bits.Put(invalid ? 1 : 0, 1); // window switching, then block type 0
        bits.Put(0, 22 + 3);
    }
    return bits.mBytes;
}

// The silent record with a PCM section: `count` samples per channel starting at `position`,
// sample k of channel c being values(c, k).
template <class Values>
std::vector<uint8_t> PcmRecord(unsigned coreChannels, uint32_t count, uint32_t position, Values values)
{
    std::vector<uint8_t> record = SilentRecord(coreChannels);
    record[0] = 0xEE;
    for (uint32_t v : {count, position})
        for (int shift = 24; shift >= 0; shift -= 8)
            record.push_back(uint8_t(v >> shift));
    for (unsigned c = 0; c < coreChannels; ++c)
        for (uint32_t k = 0; k < count; ++k) {
            const uint16_t s = uint16_t(int16_t(values(c, k)));
            record.push_back(uint8_t(s >> 8));
            record.push_back(uint8_t(s));
        }
    return record;
}

} // namespace Layer3Test
