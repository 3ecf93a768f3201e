#pragma once
// Writes impulse-response files for the convolution reverb: a 32-byte header of eight 32-bit
// big-endian words (word 2 the channel count, word 3 the response length in samples, word 5 the
// partition length B, word 6 the kept complex bins, word 7 K, the 16-bit values stored per
// partition spectrum; words 0, 1 and 4 are 0 here), 16 unused bytes, then from byte 48 the
// partition spectra as little-endian signed 16-bit words. Partition p of channel c is the DFT of
// samples pB to pB + B - 1 zero-padded to 2B; its record is one divisor word d, seven zero words
// and K/2 complex coefficients (bins 0 to K/2 - 1, each stored as round(value x d)); a K below
// 2B + 2 is the high-frequency cut, and the kept count is the figure the engine's cost model
// reads (K = 2 x kept for a cut). Records run partition by partition, channel by channel within a
// partition. The divisor is the largest that keeps every coefficient of the record within 16
// bits (1 for a record whose coefficients are too large for that, which then saturate; a silent
// partition gets 1).
//
// The spectra are computed in double precision from the definition of the transform.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DataBuilder {

struct ImpulseResponseLayout {
    int mPartitionLength = 1024; // B: a power of two and a multiple of 256
    int mKeptBins = 1024; // complex bins kept per partition, up to B (B: no cut)
    int mSpectrumValues = 2050; // K: even, up to 2B + 2
};

inline constexpr size_t K_IMPULSE_RESPONSE_HEADER_BYTES = 48;

// `channels` holds one response per channel, all of the same length.
std::vector<uint8_t> WriteImpulseResponseFile(const std::vector<std::vector<float>>& channels,
                                              const ImpulseResponseLayout& layout);

} // namespace DataBuilder
