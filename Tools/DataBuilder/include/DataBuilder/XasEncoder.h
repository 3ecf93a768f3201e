#pragma once
// Encodes sound into XAS frames, the four-bit adaptive differential format the audio engine
// decodes: per channel, blocks of 128 samples in 76 bytes, each block four independent sub-blocks
// of 32 samples (two 12-bit starting samples, a prediction filter 0 to 3 and a shift 0 to 12,
// then 30 four-bit residuals). A frame holds one block of every channel, in channel order.
//
// The search is closed-loop: for every filter and shift the sub-block is encoded predicting from
// the decoder's own reconstruction (single-precision floats, each multiply and add rounded on its
// own, in the decoder's order), and the pair with the smallest squared error is kept. So the
// reconstruction the encoder reports is exactly what the engine decodes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DataBuilder {

inline constexpr int K_XAS_SAMPLES = 128;
inline constexpr int K_XAS_BYTES = 76;

// Encodes 128 samples (nominal full scale +-1) into one 76-byte block and, when asked, writes the
// decoder's reconstruction of it.
void EncodeXasBlock(const float* samples, uint8_t* block, float* reconstructed = nullptr);

// Encodes planar channels of equal length into whole frames (the last one padded with silence);
// `reconstructed`, when given, receives the decoded samples of each channel (the padding left out).
std::vector<uint8_t> EncodeXas(const std::vector<std::vector<float>>& channels, size_t first, size_t count,
                               std::vector<std::vector<float>>* reconstructed = nullptr);

} // namespace DataBuilder
