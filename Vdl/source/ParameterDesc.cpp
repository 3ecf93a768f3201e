/*
 * Sends parameter values to GL and skips a uniform whose words its descriptor already has on
 * record as uploaded. The record counts only while the descriptor's epoch equals the shared
 * counter, so ForgetUploadedParameters voids the records of all descriptors at once by raising it.
 * Code that writes a uniform by location, as ModelMesh::BindSimplePart does, must call it, or a
 * later SetCgParameter with the old value would be skipped and leave the foreign value in place.
 */
#include "Vdl/ParameterDesc.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Platform/GLFunctions.h"

namespace Quenlaris {
namespace Vdl {
namespace {

uint64_t suUploadEpoch = 1;

// Whether the words differ from what the descriptor last uploaded in this epoch; records them
// as uploaded when they do.
bool ChangesUpload(const ParameterDesc* desc, const void* words, size_t count)
{
    // The count must fit mauUploaded: SetCgParameter tests numeric sizes first, and a sampler
    // passes one word.
    const size_t bytes = count * sizeof desc->mauUploaded[0];
    // Compared as bits, so 0.0 and -0.0 count as different, which costs an upload but never loses
    // one.
    if (desc->muUploadEpoch == suUploadEpoch && std::memcmp(desc->mauUploaded, words, bytes) == 0)
        return false;
    std::memcpy(desc->mauUploaded, words, bytes);
    desc->muUploadEpoch = suUploadEpoch;
    return true;
}

} // namespace

ParameterDesc::eScope GetParameterScope(const char* name, ParameterDesc::eScope defaultScope)
{
    // These names decide the scope whatever default the caller gives.
    if (std::strcmp(name, "World") == 0 || std::strcmp(name, "ObjectColour") == 0 ||
        std::strcmp(name, "FlashAmount") == 0)
        return ParameterDesc::SCOPE_INSTANCE;
    if (std::strcmp(name, "TextureSampler") == 0 || std::strncmp(name, "m_", 2) == 0)
        return ParameterDesc::SCOPE_MATERIAL;
    return defaultScope;
}

void SetCgParameter(const ParameterDesc* desc, const void* value)
{
    const Platform::GLFunctions& gl = Platform::GL();
    switch (desc->miClass) {
    case 5:
    case 10:
    case 11:
    case ParameterDesc::K_CLASS_SAMPLER:
    case 13:
    case 14: {
        int texture;
        std::memcpy(&texture, value, sizeof texture);
        // The texture is bound on each call, since the binding is context state that other draws
        // change; only the sampler's unit number goes through the record.
        gl.ActiveTexture(desc->muTextureUnit);
        // -1 is no texture: texture object 0.
        gl.BindTexture(GL_TEXTURE_2D, texture == -1 ? 0u : static_cast<GLuint>(texture));
        const GLint unit = static_cast<GLint>(desc->muTextureUnit - GL_TEXTURE0);
        if (ChangesUpload(desc, &unit, 1))
            gl.Uniform1i(desc->miLocation, unit);
        break;
    }
    case ParameterDesc::K_CLASS_NUMERIC: {
        const GLfloat* floats = static_cast<const GLfloat*>(value);
        const size_t words = static_cast<size_t>(desc->miSize) / sizeof(GLfloat);
        // A value too long for the record skips the comparison and is sent each time.
        if (words <= sizeof desc->mauUploaded / sizeof desc->mauUploaded[0] &&
            !ChangesUpload(desc, floats, words))
            break;
        if (desc->miKind == ParameterDesc::K_KIND_SCALAR) {
            gl.Uniform1f(desc->miLocation, floats[0]);
        } else if (desc->miKind == ParameterDesc::K_KIND_VECTOR) {
            if (desc->miColumns == 2)
                gl.Uniform2fv(desc->miLocation, 1, floats);
            else if (desc->miColumns == 3)
                gl.Uniform3fv(desc->miLocation, 1, floats);
            else if (desc->miColumns == 4)
                gl.Uniform4fv(desc->miLocation, 1, floats);
        } else if (desc->miKind == ParameterDesc::K_KIND_MATRIX) {
            gl.UniformMatrix4fv(desc->miLocation, 1, GL_FALSE, floats);
        }
        break;
    }
    default:
        break;
    }
}

void ForgetUploadedParameters()
{
    ++suUploadEpoch;
}

} // namespace Vdl
} // namespace Quenlaris
