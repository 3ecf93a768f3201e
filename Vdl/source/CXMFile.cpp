/*
 * Reads a model file from memory: a header, then the material, vertex, index and part records
 * packed in that order. Load must succeed first; it copies the counts and bounding sphere but
 * keeps pointers into the caller's bytes, which must stay alive and unchanged while records are
 * read. The getters decode little-endian records on request and do not check their index.
 * CheckPart tests what a part refers to, which Load does not, and DescribePartFault puts its
 * result into words.
 */
#include "Vdl/CXMFile.h"

#include <cstring>

#include "VyStdC/ByteOrder.h"

namespace Zarvo {
namespace Graphics {
namespace {

using Vy::StdC::ReadLittleEndian16;
using Vy::StdC::ReadLittleEndian32;

float ReadF32(const uint8_t* p)
{
    // Going through an integer applies the file's byte order on any host; memcpy then reinterprets
    // the bits without breaking aliasing rules.
    const uint32_t bits = ReadLittleEndian32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Copies a NUL-terminated text of at most size bytes; false (and empty text) when no NUL lies
// within them.
bool ReadText(const uint8_t* p, size_t size, char* out)
{
    const void* end = std::memchr(p, 0, size);
    if (!end) {
        out[0] = '\0';
        return false;
    }
    // The + 1 takes the NUL along: for "abc" four bytes are copied, and the rest of out keeps its
    // old content.
    std::memcpy(out, p, static_cast<size_t>(static_cast<const uint8_t*>(end) - p) + 1);
    return true;
}

} // namespace

bool CXMFile::Load(const uint8_t* data, size_t size)
{
    *this = CXMFile();
    if (!data || size < K_HEADER_SIZE) {
        mpError = "the file is shorter than its 40-byte header";
        return false;
    }
    muMaterialCount = ReadLittleEndian32(data + 8);
    muVertexCount = ReadLittleEndian32(data + 12);
    muIndexCount = ReadLittleEndian32(data + 16);
    muPartCount = ReadLittleEndian32(data + 20);
    for (int i = 0; i < 4; ++i)
        mafBoundingSphere[i] = ReadF32(data + 24 + 4 * i);

    // 64-bit sums: four 32-bit counts times their record sizes cannot overflow them.
    const uint64_t needed = uint64_t(K_HEADER_SIZE) + uint64_t(muMaterialCount) * K_MATERIAL_SIZE +
                            uint64_t(muVertexCount) * K_VERTEX_SIZE + uint64_t(muIndexCount) * K_INDEX_SIZE +
                            uint64_t(muPartCount) * K_PART_SIZE;
    // Bytes beyond the last part are accepted.
    if (needed > size) {
        mpError = "the counts in the header need more bytes than the file holds";
        // The array pointers are not set yet, so zero counts keep loops over the records from
        // reading through them.
        muMaterialCount = muVertexCount = muIndexCount = muPartCount = 0;
        return false;
    }
    // The check above bounds each offset by size, so the size_t products cannot overflow.
    mpMaterials = data + K_HEADER_SIZE;
    mpVertices = mpMaterials + size_t(muMaterialCount) * K_MATERIAL_SIZE;
    mpIndices = mpVertices + size_t(muVertexCount) * K_VERTEX_SIZE;
    mpParts = mpIndices + size_t(muIndexCount) * K_INDEX_SIZE;
    std::memcpy(&muMagic, "CXM-", 4);
    muVersion = K_VERSION;
    return true;
}

// The index must be below muMaterialCount. A name without a NUL in its field comes back empty with
// its flag false.
void CXMFile::GetMaterial(uint32_t index, Material* material) const
{
    const uint8_t* p = mpMaterials + size_t(index) * K_MATERIAL_SIZE;
    for (int i = 0; i < 4; ++i)
        material->mafEmissive[i] = ReadF32(p + 20 + 4 * i);
    material->mfShininess = ReadF32(p + 48);
    for (int i = 0; i < 3; ++i)
        material->mafSpecular[i] = ReadF32(p + 52 + 4 * i);
    material->mbEffectNameTerminated = ReadText(p + 64, K_EFFECT_NAME_SIZE, material->macEffectName);
    material->mbTextureNameTerminated = ReadText(p + 96, K_TEXTURE_NAME_SIZE, material->macTextureName);
}

CXMFile::Part CXMFile::GetPart(uint32_t index) const
{
    const uint8_t* p = mpParts + size_t(index) * K_PART_SIZE;
    Part part;
    part.muLayout = ReadLittleEndian16(p);
    part.muMaterial = ReadLittleEndian16(p + 2);
    part.muFirstIndex = ReadLittleEndian16(p + 4);
    part.muIndexCount = ReadLittleEndian16(p + 6);
    part.mauExtra[0] = ReadLittleEndian16(p + 8);
    part.mauExtra[1] = ReadLittleEndian16(p + 10);
    return part;
}

uint16_t CXMFile::GetIndex(uint32_t index) const
{
    return ReadLittleEndian16(mpIndices + size_t(index) * K_INDEX_SIZE);
}

// out needs room for K_VERTEX_SIZE / 4 floats per vertex.
void CXMFile::DecodeVertices(float* out) const
{
    const size_t floats = size_t(muVertexCount) * (K_VERTEX_SIZE / 4);
    for (size_t i = 0; i < floats; ++i)
        out[i] = ReadF32(mpVertices + 4 * i);
}

void CXMFile::DecodeIndices(uint16_t* out) const
{
    for (uint32_t i = 0; i < muIndexCount; ++i)
        out[i] = GetIndex(i);
}

// The index must be below muPartCount, as the record is read before any test. The order matters:
// the range is checked before the indices are read, and the material number before its name.
CXMFile::EPartFault CXMFile::CheckPart(uint32_t index) const
{
    const Part part = GetPart(index);
    // With 2 materials, part 2 fails here even if its muMaterial is 0.
    if (index >= muMaterialCount)
        return PART_NO_OWN_MATERIAL;
    if (part.muMaterial >= muMaterialCount)
        return PART_BAD_MATERIAL;
    // First index 10 and count 6 need 16 indices: a muIndexCount of 16 passes, 15 fails.
    if (uint32_t(part.muFirstIndex) + part.muIndexCount > muIndexCount)
        return PART_BAD_RANGE;
    for (uint32_t i = part.muFirstIndex; i < uint32_t(part.muFirstIndex) + part.muIndexCount; ++i)
        if (GetIndex(i) >= muVertexCount)
            return PART_BAD_INDEX;
    const uint8_t* name = mpMaterials + size_t(part.muMaterial) * K_MATERIAL_SIZE + 64;
    if (!std::memchr(name, 0, K_EFFECT_NAME_SIZE))
        return PART_BAD_EFFECT_NAME;
    return PART_OK;
}

const char* CXMFile::DescribePartFault(EPartFault fault)
{
    switch (fault) {
    case PART_OK:
        return "none";
    case PART_NO_OWN_MATERIAL:
        return "no material has the part's own number";
    case PART_BAD_MATERIAL:
        return "its material number is out of range";
    case PART_BAD_RANGE:
        return "its index range passes the end of the indices";
    case PART_BAD_INDEX:
        return "an index names no vertex";
    case PART_BAD_EFFECT_NAME:
        return "its material's effect name is not terminated";
    }
    // Reached only by a value outside the cases above.
    return "unknown";
}

} // namespace Graphics
} // namespace Zarvo
