#include "Vdl/ParameterDesc.h"

#include <cstring>

#include "Platform/GLFunctions.h"

namespace Quenlaris {
namespace Vdl {

ParameterDesc::eScope GetParameterScope(const char* name, ParameterDesc::eScope defaultScope)
{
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
        gl.ActiveTexture(desc->muTextureUnit);
        // -1 is no texture: texture object 0.
        gl.BindTexture(GL_TEXTURE_2D, texture == -1 ? 0u : static_cast<GLuint>(texture));
        gl.Uniform1i(desc->miLocation, static_cast<GLint>(desc->muTextureUnit - GL_TEXTURE0));
        break;
    }
    case ParameterDesc::K_CLASS_NUMERIC: {
        const GLfloat* floats = static_cast<const GLfloat*>(value);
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

} // namespace Vdl
} // namespace Quenlaris
