#pragma once
// Converts layer-III MP3 frames made without a bit reservoir (as `lame --nores -t` writes them,
// constant bit rate) into the audio engine's VL31 granule records.
//
// Each granule of a frame becomes one record: a flag byte (0), the granule header byte (the
// frame's version, sampling-frequency index, mode and mode extension), the granule bit, the
// granule's side information as the frame carries it (MPEG-1 scfsi with the second granule),
// then each channel's scale factors and Huffman data, padded to a byte. MPEG-1 frames give two
// records, MPEG-2 and 2.5 frames one. Streams for several cores (a stereo or mono MP3 each)
// are interleaved into granule blocks, one record per core and block.
//
// The engine discards the first 1105 decoded samples (the encoder's 576 and the decoder's 529),
// so decoded sample k is the encoder's input sample k.

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder {

struct Vl31Stream {
    unsigned channels = 0; // of all cores together
    uint32_t sampleRate = 0; // the frames' sampling frequency
    std::vector<std::vector<uint8_t>> blocks; // granule blocks, in order
};

// Granule records of one MP3: false with the reason for a stream that is not layer III, uses the
// bit reservoir, free-format bit rates or CRCs it cannot follow, or mixes versions, sampling
// frequencies or channel counts. ID3 tags before and after the frames are skipped.
bool Mp3GranuleRecords(const std::vector<uint8_t>& mp3, std::vector<std::vector<uint8_t>>* records,
                       unsigned* channels, uint32_t* sampleRate, std::string* error);

// Interleaves the records of one MP3 per core (each stereo but the last, which may be mono) into
// granule blocks. The MP3s must share sampling frequency and granule count.
bool ConvertMp3ToVl31(const std::vector<std::vector<uint8_t>>& mp3PerCore, Vl31Stream* stream,
                      std::string* error);

// The samples per channel a stream's blocks decode to after the priming discard.
uint32_t Vl31DecodedSamples(const Vl31Stream& stream);

} // namespace DataBuilder
