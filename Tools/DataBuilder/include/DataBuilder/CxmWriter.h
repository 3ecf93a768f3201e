#pragma once
// Writes models (".CXM"), little-endian:
//   header     40 bytes: "CXM-", version 4, material count, vertex count, index count, part
//              count (u32 each), bounding sphere centre X, Y, Z and radius (floats)
//   materials  224 bytes each: emissive R, G, B, factor at 20; specular shininess at 48;
//              specular R, G, B at 52; effect name at 64 (NUL-terminated within 32 bytes);
//              texture file name at 96 (within 128 bytes); every other byte zero
//   vertices   32 bytes each: position, normal (3 floats each), texture coordinate (2 floats)
//   indices    u16 each
//   parts      12 bytes each, six u16: layout (0 triangle list, 1 strip), material number,
//              first index, index count, two further values
// Models go into MODELS.BIG (BigFileWriter) under their upper-case name plus ".CXM". The game
// takes a part's texture and colours from the material with the part's own number, so write at
// least as many materials as parts; its texture is the model's folder plus the texture name with
// the last four characters replaced by ".PVR".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder {

struct CxmMaterial {
    std::array<float, 4> emissive{}; // R, G, B, factor
    float shininess = 0;
    std::array<float, 3> specular{}; // R, G, B
    std::string effectName; // at most 31 characters
    std::string textureName; // at most 127 characters; empty for none
};

struct CxmVertex {
    std::array<float, 3> position{};
    std::array<float, 3> normal{};
    std::array<float, 2> texCoord{};
};

struct CxmPart {
    uint16_t layout = 0; // 0 triangle list, 1 triangle strip
    uint16_t material = 0;
    uint16_t firstIndex = 0;
    uint16_t indexCount = 0;
    std::array<uint16_t, 2> extra{};
};

struct CxmModel {
    std::vector<CxmMaterial> materials;
    std::vector<CxmVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<CxmPart> parts;
    std::array<float, 4> boundingSphere{}; // centre X, Y, Z, radius
};

// Fails, saying why, for a name too long for its field or more vertices than 16-bit indices
// reach (65,536).
bool BuildCxm(const CxmModel& model, std::vector<uint8_t>* bytes, std::string* error);

} // namespace DataBuilder
