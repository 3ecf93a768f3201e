#pragma once
// Writes animated screen layouts (".ANIMBIN"), all numbers little-endian:
//   bytes 0..3 and 8..11   zero (the reader ignores them)
//   bytes 4..7             u32 total file size, these 12 header bytes included
//   then                   i32 version, f32 idle-in, f32 idle-out (-1 = no idle section),
//                          i32 layer count N
//   N layer records        name and source as 8-bit NUL-terminated strings, f32 start time,
//                          f32 end time, then six i32 key counts: position, rotation, scale,
//                          alpha, handle, tint
//   key data               per layer in record order, per track in that order, keys packed:
//                          (time, x, y) for position, scale and handle; (time, value) for
//                          rotation (degrees), alpha (0..1) and tint (0..1)
// Times are seconds.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

constexpr size_t K_ANIMBIN_HEADER_SIZE = 12;

struct AnimbinVector2Key {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};

struct AnimbinFloatKey {
    float time = 0.0f;
    float value = 0.0f;
};

struct AnimbinLayer {
    std::string name;
    // The image's texture path; empty when the name, written {KEY}, names a UI image.
    std::string source;
    float startTime = 0.0f;
    float endTime = 0.0f;
    std::vector<AnimbinVector2Key> position;
    std::vector<AnimbinFloatKey> rotation;
    std::vector<AnimbinVector2Key> scale;
    std::vector<AnimbinFloatKey> alpha;
    std::vector<AnimbinVector2Key> handle;
    std::vector<AnimbinFloatKey> tint;
};

struct AnimbinSet {
    int32_t version = 1;
    float idleIn = -1.0f;
    float idleOut = -1.0f;
    std::vector<AnimbinLayer> layers;
};

// The file's bytes. Fails, saying why, when a name or source holds a NUL character (the reader
// would end the string there).
bool BuildAnimbin(const AnimbinSet& set, std::vector<uint8_t>* bytes, std::string* error);
bool WriteAnimbin(const std::filesystem::path& path, const AnimbinSet& set, std::string* error);

} // namespace DataBuilder
