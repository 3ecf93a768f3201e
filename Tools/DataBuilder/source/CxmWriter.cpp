/*
 * Serialises a model into one little-endian block: a header with four counts and the bounding
 * sphere, then the materials, vertices, indices and parts. No offsets are stored, so a reader
 * finds each array from the counts before it, and the order of the loops is part of the format.
 * Limits are checked before anything is written, and the output is replaced only on success.
 */
#include "DataBuilder/CxmWriter.h"

#include "DataBuilder/ByteWriter.h"

namespace DataBuilder {
namespace {

constexpr size_t K_MATERIAL_SIZE = 224;
constexpr size_t K_EFFECT_NAME_SIZE = 32;
constexpr size_t K_TEXTURE_NAME_SIZE = 128;

// The text must not be longer than the field, or the unsigned subtraction wraps. BuildCxm admits
// only shorter names, so at least one zero ends each: 3 characters in 32 leave 29 zeros.
void PutText(ByteWriter& writer, const std::string& text, size_t field)
{
    writer.PutBytes(text.data(), text.size());
    writer.PutZeros(field - text.size());
}

} // namespace

bool BuildCxm(const CxmModel& model, std::vector<uint8_t>* bytes, std::string* error)
{
    for (const CxmMaterial& material : model.materials) {
        if (material.effectName.size() >= K_EFFECT_NAME_SIZE ||
            material.textureName.size() >= K_TEXTURE_NAME_SIZE ||
            material.effectName.find('\0') != std::string::npos ||
            material.textureName.find('\0') != std::string::npos) {
            if (error)
                *error = "material names must fit their fields (31 and 127 characters) and hold no NUL";
            return false;
        }
    }
    if (model.vertices.size() > 65536) {
        if (error)
            *error = "16-bit indices reach at most 65,536 vertices";
        return false;
    }

    ByteWriter writer;
    writer.PutBytes("CXM-", 4);
    writer.PutU32LE(4);
    writer.PutU32LE(static_cast<uint32_t>(model.materials.size()));
    writer.PutU32LE(static_cast<uint32_t>(model.vertices.size()));
    writer.PutU32LE(static_cast<uint32_t>(model.indices.size()));
    writer.PutU32LE(static_cast<uint32_t>(model.parts.size()));
    for (float value : model.boundingSphere)
        writer.PutF32LE(value);

    for (const CxmMaterial& material : model.materials) {
        const size_t start = writer.Size();
        writer.PutZeros(20);
        for (float value : material.emissive)
            writer.PutF32LE(value);
        // Four emissive floats after the 20 zeros end at 36; this gap puts shininess at 48.
        writer.PutZeros(48 - 36);
        writer.PutF32LE(material.shininess);
        for (float value : material.specular)
            writer.PutF32LE(value);
        PutText(writer, material.effectName, K_EFFECT_NAME_SIZE);
        PutText(writer, material.textureName, K_TEXTURE_NAME_SIZE);
        // Shininess ends at 52 and the names take 160 bytes, leaving 12 for specular; a larger
        // record would wrap this count.
        writer.PutZeros(K_MATERIAL_SIZE - (writer.Size() - start));
    }
    for (const CxmVertex& vertex : model.vertices) {
        for (float value : vertex.position)
            writer.PutF32LE(value);
        for (float value : vertex.normal)
            writer.PutF32LE(value);
        for (float value : vertex.texCoord)
            writer.PutF32LE(value);
    }
    for (uint16_t index : model.indices)
        writer.PutU16LE(index);
    for (const CxmPart& part : model.parts) {
        writer.PutU16LE(part.layout);
        writer.PutU16LE(part.material);
        writer.PutU16LE(part.firstIndex);
        writer.PutU16LE(part.indexCount);
        writer.PutU16LE(part.extra[0]);
        writer.PutU16LE(part.extra[1]);
    }
    *bytes = std::move(writer.Bytes());
    return true;
}

} // namespace DataBuilder
