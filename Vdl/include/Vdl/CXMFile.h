#pragma once
// A model file (.CXM) held in memory. Little-endian, read field by field:
//   header     40 bytes: u32, u32 (not used); u32 material count, vertex count, index count, part
//              count; 4 floats: bounding sphere centre X, Y, Z and radius
//   materials  224 bytes each (offset 20: emissive R, G, B and factor; 48: specular shininess;
//              52: specular R, G, B; 64: effect name, NUL-terminated within 32 bytes; 96: texture
//              file name, NUL-terminated within 128 bytes, empty for none; other bytes unused)
//   vertices   32 bytes each: position (3 floats), normal (3 floats), texture coordinate (2)
//   indices    u16 each
//   parts      12 bytes each, six u16: layout (0 triangle list, else strip), material number,
//              first index, index count, two further values
// Load checks that the four arrays lie within the bytes given; the bytes stay the caller's and
// must outlive the object. Whether a part's material, range and indices make sense is checked
// per part (CheckPart), so that a model can keep its good parts.

#include <cstddef>
#include <cstdint>

namespace Zarvo {
namespace Graphics {

class CXMFile {
public:
    static constexpr size_t K_HEADER_SIZE = 40;
    static constexpr size_t K_MATERIAL_SIZE = 224;
    static constexpr size_t K_VERTEX_SIZE = 32;
    // Byte offsets of a vertex's fields and their float counts.
    static constexpr size_t K_VERTEX_POSITION_OFFSET = 0;
    static constexpr size_t K_VERTEX_NORMAL_OFFSET = 12;
    static constexpr size_t K_VERTEX_TEXTURE_OFFSET = 24;
    static constexpr int K_VERTEX_POSITION_FLOATS = 3;
    static constexpr int K_VERTEX_NORMAL_FLOATS = 3;
    static constexpr int K_VERTEX_TEXTURE_FLOATS = 2;
    static constexpr size_t K_INDEX_SIZE = 2;
    static constexpr size_t K_PART_SIZE = 12;
    static constexpr size_t K_EFFECT_NAME_SIZE = 32;
    static constexpr size_t K_TEXTURE_NAME_SIZE = 128;
    static constexpr uint32_t K_VERSION = 4;

    struct Material {
        float mafEmissive[4]; // R, G, B, factor
        float mfShininess;
        float mafSpecular[3]; // R, G, B
        char macEffectName[K_EFFECT_NAME_SIZE]; // always terminated; empty when the file's is not
        char macTextureName[K_TEXTURE_NAME_SIZE]; // always terminated; empty when the file's is not
        bool mbEffectNameTerminated;
        bool mbTextureNameTerminated;
    };

    struct Part {
        uint16_t muLayout; // 0 triangle list, else triangle strip
        uint16_t muMaterial; // the material whose effect name the part uses
        uint16_t muFirstIndex;
        uint16_t muIndexCount;
        uint16_t mauExtra[2]; // kept, not used for drawing
    };

    // Why a part cannot be drawn.
    enum EPartFault {
        PART_OK = 0,
        PART_NO_OWN_MATERIAL, // no material with the part's own number (texture and colours)
        PART_BAD_MATERIAL, // the material number is out of range
        PART_BAD_RANGE, // first index + index count passes the index count
        PART_BAD_INDEX, // an index in its range names no vertex
        PART_BAD_EFFECT_NAME, // the chosen material's effect name is not terminated
    };

    // Reads the header and places the arrays. False, with the reason in GetError, when the
    // header or an array does not fit in size bytes.
    bool Load(const uint8_t* data, size_t size);

    uint32_t GetMagic() const { return muMagic; } // "CXM-", set in memory
    uint32_t GetVersion() const { return muVersion; } // 4, set in memory
    uint32_t GetMaterialCount() const { return muMaterialCount; }
    uint32_t GetVertexCount() const { return muVertexCount; }
    uint32_t GetIndexCount() const { return muIndexCount; }
    uint32_t GetPartCount() const { return muPartCount; }
    const float* GetBoundingSphere() const { return mafBoundingSphere; }

    // Decodes one record; index must be below its count.
    void GetMaterial(uint32_t index, Material* material) const;
    Part GetPart(uint32_t index) const;
    uint16_t GetIndex(uint32_t index) const;
    // Writes the vertices as native floats, 8 per vertex.
    void DecodeVertices(float* out) const;
    void DecodeIndices(uint16_t* out) const;

    // Whether part index can be drawn; the first fault found.
    EPartFault CheckPart(uint32_t index) const;
    static const char* DescribePartFault(EPartFault fault);

    const char* GetError() const { return mpError; }

private:
    const uint8_t* mpMaterials = nullptr;
    const uint8_t* mpVertices = nullptr;
    const uint8_t* mpIndices = nullptr;
    const uint8_t* mpParts = nullptr;
    uint32_t muMagic = 0;
    uint32_t muVersion = 0;
    uint32_t muMaterialCount = 0;
    uint32_t muVertexCount = 0;
    uint32_t muIndexCount = 0;
    uint32_t muPartCount = 0;
    float mafBoundingSphere[4] = {};
    const char* mpError = "";
};

} // namespace Graphics
} // namespace Zarvo
