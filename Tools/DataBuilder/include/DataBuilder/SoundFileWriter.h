#pragma once
// Encodes a sound as the game's sound-load hook reads it: a sound asset of typed chunks, an 'H'
// chunk holding the bit-packed header (format version 1, codec index, channels, sample rate,
// storage, loop and length), 'D' chunks of samples and an 'E' chunk, each chunk led by its type
// byte and its 24-bit big-endian size. The game reads a sound's channel count from the header's
// second byte, so every sound the data builder writes goes through this one function.
//
// The samples are written as 16-bit PCM under codec index 0, which names no decoder: the asset is
// whole and readable, but the audio engine plays only its own compressed codec, whose encoder
// replaces this body when it joins the data builder.

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder {

struct SoundSpec {
    uint32_t sampleRate = 22050; // 1 to 262143
    // The sample a looping sound returns to, a multiple of 4096 (the samples of a data chunk); -1
    // for a one-shot sound.
    int32_t loopStart = -1;
};

// Encodes planar channels (1 to 64, of equal length, at least one sample each; values -1 to 1,
// clipped) into bytes. Fails, saying why, for fields out of range.
bool EncodeSound(const std::vector<std::vector<float>>& channels, const SoundSpec& spec,
                 std::vector<uint8_t>* bytes, std::string* error);

} // namespace DataBuilder
