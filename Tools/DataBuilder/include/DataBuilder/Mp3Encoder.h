#pragma once
// Encodes sound into constant-bit-rate MP3 frames without a bit reservoir and without an
// information tag, with Debian's LAME library, as `lame --nores -t --cbr -b <kbps>` does: the
// frames Mp3ToVl31.h converts. Deterministic: the same samples and recipe give the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder {

struct Mp3Recipe {
    uint32_t sampleRate = 44100; // 8000 to 48000, one of the nine layer-III rates
    unsigned kbps = 128;
    char mode = 'j'; // 'm' mono, 's' stereo, 'j' joint stereo
    bool shortBlocks = false; // force short blocks in every granule
};

// Encodes planar channels (1, or 2 of equal length, nominal full scale +-1). False with the reason
// when LAME refuses the recipe.
bool EncodeMp3(const std::vector<std::vector<float>>& channels, const Mp3Recipe& recipe,
               std::vector<uint8_t>* mp3, std::string* error);

} // namespace DataBuilder
