#include "Vdl/ModelMesh.h"

#include <cstdint>

#include "Platform/GLFunctions.h"
#include "Vdl/BufferRecord.h"
#include "Vdl/DepthOnlyPass.h"
#include "Vdl/FrameTracker.h"
#include "Vdl/Registry.h"
#include "Vdl/Shader.h"

namespace Quenlaris {
namespace Vdl {
namespace {

// The sampler unit recorded for a simple effect; unit 0 when none was recorded.
GLenum SimpleUnit(const int* params)
{
    const int unit = params[Registry::SIMPLE_TEXTURE_UNIT];
    return unit >= static_cast<int>(GL_TEXTURE0) ? static_cast<GLenum>(unit) : GL_TEXTURE0;
}

// Attributes 0, 1 and 2 are recorded in the vertex array; 2 is switched on at draw time.
void BeginDraw(unsigned vertexArray)
{
    const Platform::GLFunctions& gl = Platform::GL();
    gl.BindVertexArrayOES(vertexArray);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
}

} // namespace

void ModelMesh::DrawPart(const Part& part) const
{
    const int count =
        part.muPrimitive == GL_TRIANGLES ? 3 * part.miPrimitiveCount : part.miPrimitiveCount + 2;
    if (count <= 0)
        return;
    FrameTracker::BeforeDraw();
    Platform::GL().DrawElements(part.muPrimitive, count, GL_UNSIGNED_SHORT,
                                reinterpret_cast<const void*>(uintptr_t(part.muFirstIndex) * 2));
}

void ModelMesh::BindPartTexture(const Part& part, unsigned unit) const
{
    // The unit the sampler reads, whatever unit an earlier effect left active.
    Platform::GL().ActiveTexture(unit);
    Platform::GL().BindTexture(GL_TEXTURE_2D, part.muTexture == Registry::K_NO_TEXTURE ? 0u : part.muTexture);
}

void ModelMesh::Draw()
{
    DepthOnlyPass* depthOnly = DepthOnlyPass::GetOpen();
    BeginDraw(muVertexArray);
    for (unsigned i = 0; i < muPartCount; ++i) {
        EffectInstance& instance = mpInstances[i];
        // A part whose instance has no technique or program has nothing to draw it with.
        const Shader* shader = instance.GetCurrentShader();
        if (!shader || shader->GetProgram() == 0)
            continue;
        if (depthOnly == nullptr || !depthOnly->BindFor(instance))
            instance.BindMaterialScope();
        DrawPart(mpParts[i]);
    }
    Platform::GL().BindVertexArrayOES(0);
}

void ModelMesh::DrawPartWithVertexArray(unsigned part) const
{
    if (part >= muPartCount)
        return;
    BeginDraw(muVertexArray);
    DrawPart(mpParts[part]);
    Platform::GL().BindVertexArrayOES(0);
}

void ModelMesh::BindSimplePart(unsigned part, const int* params, bool illuminance) const
{
    if (part >= muPartCount)
        return;
    if (illuminance) {
        // Written by location, behind the descriptors' backs.
        ForgetUploadedParameters();
        Platform::GL().Uniform4fv(params[Registry::SIMPLE_EMISSIVE_COLOUR_AND_FACTOR], 1,
                                  mpParts[part].mafEmissive);
    }
    BindPartTexture(mpParts[part], SimpleUnit(params));
}

void ModelMesh::DrawSimpleParts(const int* params, bool illuminance) const
{
    BeginDraw(muVertexArray);
    for (unsigned i = 0; i < muPartCount; ++i) {
        if (!IsSimplePart(mpParts[i], illuminance))
            continue;
        BindSimplePart(i, params, illuminance);
        DrawPart(mpParts[i]);
    }
    Platform::GL().BindVertexArrayOES(0);
}

void ModelMesh::DrawSimple()
{
    DrawSimpleParts(Registry::gSimpleDrawModelParams, false);
}

void ModelMesh::DrawSimpleIlluminance()
{
    DrawSimpleParts(Registry::gSimpleDrawIlluminanceParams, true);
}

EffectInstance* ModelMesh::GetEffectInstance(int part)
{
    return (part >= 0 && static_cast<unsigned>(part) < muPartCount) ? &mpInstances[part] : nullptr;
}

unsigned ModelMesh::GetVertexBuffer() const
{
    return mpVertexBuffer ? mpVertexBuffer->muId : 0;
}

unsigned ModelMesh::GetIndexBuffer() const
{
    return mpIndexBuffer ? mpIndexBuffer->muId : 0;
}

} // namespace Vdl
} // namespace Quenlaris
