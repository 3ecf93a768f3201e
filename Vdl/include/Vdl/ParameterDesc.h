#pragma once
// The description of one uniform of one technique (a compiled GLSL program): its GL location,
// its shape and how its value is shared. Filled when the technique is compiled.

#include <cstdint>

namespace Quenlaris {
namespace Vdl {

struct ParameterDesc {
    // Who owns a parameter's value: the effect (shared by every object drawn with it), the
    // object's effect instance, or the instance's material (set from the model file).
    enum eScope : int { SCOPE_GLOBAL = 1, SCOPE_INSTANCE = 2, SCOPE_MATERIAL = 4 };

    static constexpr int K_CLASS_NUMERIC = 3;
    static constexpr int K_CLASS_SAMPLER = 12;
    static constexpr int K_KIND_SCALAR = 0;
    static constexpr int K_KIND_VECTOR = 1;
    static constexpr int K_KIND_MATRIX = 2;
    static constexpr int K_KIND_SAMPLER = 4;
    // Characters of a uniform's name that are kept.
    static constexpr int K_NAME_LENGTH = 32;

    int miClass; // K_CLASS_NUMERIC or K_CLASS_SAMPLER
    int miKind; // K_KIND_*
    int miLocation; // GL uniform location
    int miIndex; // position in its technique, from 0, in GL's order of active uniforms
    int miRows; // 1, or 4 for a matrix
    int miColumns; // 1 to 4
    int miSize; // bytes of the value: 4 x rows x columns
    eScope meScope;
    unsigned muTextureUnit; // GL_TEXTURE0 + n for a sampler, else 0
    char macName[K_NAME_LENGTH + 1];
    // The bits SetCgParameter last uploaded to the uniform (a sampler: its unit), which the
    // program keeps until they are replaced; they hold while muUploadEpoch is the current upload
    // epoch (0: nothing uploaded yet).
    mutable uint32_t mauUploaded[16];
    mutable uint64_t muUploadEpoch;
};

// Scope of a uniform by its name: "World", "ObjectColour" and "FlashAmount" belong to the
// instance; "TextureSampler" and names starting "m_" to the material; others take the default.
ParameterDesc::eScope GetParameterScope(const char* name, ParameterDesc::eScope defaultScope);

// Uploads one value to its uniform in the current program (the descriptor's, which the caller has
// made current). Samplers: activates the unit, binds the texture id held by the value (-1: texture
// object 0) and points the sampler at the unit. Numbers: glUniform1f, 2fv, 3fv, 4fv or
// glUniformMatrix4fv (not transposed) by the shape. A value equal in every bit to the one this
// call last uploaded to the uniform is not uploaded again (the program still holds it), and a
// sampler's unit goes once; the texture is bound every time, as the unit's binding is the
// context's, not the program's.
void SetCgParameter(const ParameterDesc* desc, const void* value);

// Starts a new upload epoch: every uniform's next SetCgParameter uploads, whatever it last
// uploaded. For code that writes technique programs' uniforms by location (the simple set's
// passes) and for a fresh context.
void ForgetUploadedParameters();

} // namespace Vdl
} // namespace Quenlaris
