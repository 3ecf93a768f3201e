#include "Vdl/DepthOnlyPass.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLProgram.h"
#include "Vdl/Device.h"
#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/ModelBatch.h"
#include "Vdl/ParameterDesc.h"
#include "Vdl/Registry.h"
#include "Vdl/Shader.h"
#include "Vdl/Texture.h"

namespace Quenlaris {
namespace Vdl {
namespace {

// The position as the model programs write it (Transform.inc's WorldPosition, then the view and
// projection), so that the same values give the same bits.
constexpr const char* K_DEPTH_VERTEX_SHADER = "attribute vec3 Position;\n"
                                              "uniform mat4 World;\n"
                                              "uniform mat4 ViewProjection;\n"
                                              "vec4 WorldPosition()\n"
                                              "{\n"
                                              "    return World * vec4(Position, 1.0);\n"
                                              "}\n"
                                              "void main()\n"
                                              "{\n"
                                              "    vec4 world = WorldPosition();\n"
                                              "    gl_Position = ViewProjection * world;\n"
                                              "}\n";
// Colour writes are off: what it writes is never seen.
constexpr const char* K_DEPTH_FRAGMENT_SHADER = "precision lowp float;\n"
                                                "void main()\n"
                                                "{\n"
                                                "    gl_FragColor = vec4(0.0);\n"
                                                "}\n";
// The location the model vertex arrays give positions (Shader binds "Position" there).
constexpr GLuint K_DEPTH_POSITION = 0;

// The position values of a part and whether its program's discard (a texel's alpha times the
// object's opacity at zero) can never fire for it.
struct PartValues {
    const float* mpWorld = nullptr;
    const float* mpViewProjection = nullptr;
    bool mbSampled = false;
    bool mbMayDiscard = false;
};

// Each uniform's value as the part's program is given it: the instance's, which is uploaded after
// the effect's global one, else the global one. Every sampler must read a texture without a clear
// texel (and there must be one), and the object's opacity must be above zero.
PartValues ReadPart(const EffectInstance& instance, unsigned slot, const Shader& shader)
{
    PartValues part;
    for (unsigned index = 0; index < shader.GetNumParameters() && !part.mbMayDiscard; ++index) {
        const ParameterDesc* desc = shader.GetParamDesc(index);
        const void* value = instance.GetValueMemory(slot, index);
        if (value == nullptr)
            value = instance.GetEffect()->GetGlobalValue(slot, index);
        // Every class but numbers binds a texture (SetCgParameter).
        if (desc->miClass != ParameterDesc::K_CLASS_NUMERIC) {
            int id = -1;
            if (value != nullptr)
                std::memcpy(&id, value, sizeof id);
            const Texture* texture = id > 0 ? Registry::GetTexture(static_cast<unsigned>(id)) : nullptr;
            part.mbMayDiscard = texture == nullptr || !texture->HasNoClearTexel();
            part.mbSampled = true;
        } else if (value == nullptr) {
            continue;
        } else if (desc->miKind == ParameterDesc::K_KIND_MATRIX && std::strcmp(desc->macName, "World") == 0) {
            part.mpWorld = static_cast<const float*>(value);
        } else if (desc->miKind == ParameterDesc::K_KIND_MATRIX &&
                   std::strcmp(desc->macName, "ViewProjection") == 0) {
            part.mpViewProjection = static_cast<const float*>(value);
        } else if (std::strcmp(desc->macName, "ObjectColour") == 0) {
            float colour[4] = {};
            part.mbMayDiscard = desc->miSize != static_cast<int>(sizeof colour);
            if (!part.mbMayDiscard) {
                std::memcpy(colour, value, sizeof colour);
                part.mbMayDiscard = !(colour[3] > 0.0f);
            }
        }
    }
    return part;
}

} // namespace

DepthOnlyPass* DepthOnlyPass::spOpen = nullptr;
unsigned DepthOnlyPass::suPartsBound = 0;

DepthOnlyPass::~DepthOnlyPass()
{
    if (spOpen == this)
        spOpen = nullptr;
    if (muProgram == 0 || !Platform::GLContext::IsCreated())
        return;
    if (Device::muBoundVp == muProgram)
        Device::BindVertexProgram(0);
    Platform::GL().DeleteProgram(muProgram);
}

bool DepthOnlyPass::Begin()
{
    if (spOpen != nullptr || ModelBatch::IsOpen() || !Platform::GLContext::IsCreated() || !MakeProgram())
        return false;
    spOpen = this;
    return true;
}

void DepthOnlyPass::End()
{
    if (spOpen == this)
        spOpen = nullptr;
}

bool DepthOnlyPass::BindFor(const EffectInstance& instance)
{
    const int slot = instance.GetDrawTechnique();
    const Shader* shader = slot >= 0 ? instance.GetCurrentShader() : nullptr;
    if (shader == nullptr || shader->GetProgram() == 0)
        return false;
    const PartValues part = ReadPart(instance, static_cast<unsigned>(slot), *shader);
    if (part.mbMayDiscard || !part.mbSampled || part.mpWorld == nullptr || part.mpViewProjection == nullptr)
        return false;
    Device::BindVertexProgram(muProgram);
    const Platform::GLFunctions& gl = Platform::GL();
    gl.UniformMatrix4fv(miWorld, 1, GL_FALSE, part.mpWorld);
    gl.UniformMatrix4fv(miViewProjection, 1, GL_FALSE, part.mpViewProjection);
    ++suPartsBound;
    return true;
}

bool DepthOnlyPass::MakeProgram()
{
    if (muProgram != 0)
        return true;
    const Platform::GLAttributeLocation position = {K_DEPTH_POSITION, "Position"};
    muProgram = Platform::BuildGLProgram("DepthOnlyPass", K_DEPTH_VERTEX_SHADER, K_DEPTH_FRAGMENT_SHADER,
                                         &position, 1);
    if (muProgram == 0)
        return false;
    const Platform::GLFunctions& gl = Platform::GL();
    miWorld = gl.GetUniformLocation(muProgram, "World");
    miViewProjection = gl.GetUniformLocation(muProgram, "ViewProjection");
    return true;
}

} // namespace Vdl
} // namespace Quenlaris
