#include "Vdl/ModelMesh.h"

#include <cmath>
#include <cstdint>

#include "Platform/GLFunctions.h"
#include "Vdl/BufferRecord.h"
#include "Vdl/DepthOnlyPass.h"
#include "Vdl/Device.h"
#include "Vdl/FrameTracker.h"
#include "Vdl/Registry.h"
#include "Vdl/Shader.h"
#include "Vdl/Texture.h"

#include "Determinant.h"
#include "PartValues.h"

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

// GL matrices hold their columns one after another: m[4 * column + row].
double Det3(const float* m)
{
    double a[3][3];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            a[row][column] = m[4 * column + row];
    return Determinant3(a);
}

double Det4(const float* m)
{
    double d = 0.0;
    for (int column = 0; column < 4; ++column) {
        // The minor without row 0 and this column.
        float minor[16] = {};
        for (int c = 0, k = 0; c < 4; ++c) {
            if (c == column)
                continue;
            for (int r = 1; r < 4; ++r)
                minor[4 * k + (r - 1)] = m[4 * c + r];
            ++k;
        }
        const double term = double(m[4 * column]) * Det3(minor);
        d += column % 2 == 0 ? term : -term;
    }
    return d;
}

// Whether the sphere (centre and radius in the world) lies wholly on the positive side of the
// plane that the row of the view-projection, plus the other row when given, makes in the world.
bool SphereAhead(const float* viewProjection, int row, int otherRow, const double centre[3], double radius)
{
    double plane[4];
    for (int c = 0; c < 4; ++c)
        plane[c] =
            double(viewProjection[4 * c + row]) + (otherRow >= 0 ? viewProjection[4 * c + otherRow] : 0.0);
    const double normal = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    const double value = plane[0] * centre[0] + plane[1] * centre[1] + plane[2] * centre[2] + plane[3];
    // A hair of margin, so that rounding never takes a sphere that touches the plane for one ahead.
    return value > radius * normal * (1.0 + 1e-5) + 1e-6 * std::fabs(plane[3]);
}

} // namespace

bool ModelMesh::MayCullHiddenFaces(unsigned index) const
{
    return suBackFaceScopes != 0 && index < muPartCount && mpParts[index].miClosedSide != 0 &&
           Device::meCullMode == CULL_NONE && !Device::mbAlphaBlendEnable && !Device::mbStencilEnable &&
           Device::mbDepthBufferEnabled && Device::mbDepthBufferWriteEnabled &&
           (Device::meDepthFunction == COMPARE_LESS || Device::meDepthFunction == COMPARE_LEQUAL);
}

eCullMode ModelMesh::GetHiddenFaceCull(unsigned index) const
{
    if (!MayCullHiddenFaces(index))
        return CULL_NONE;
    PartValues values;
    if (!ReadPartThatKeepsEveryPixel(mpInstances[index], &values))
        return CULL_NONE;
    return HiddenFaceCull(index, values.mpWorld, values.mpViewProjection);
}

eCullMode ModelMesh::GetSimpleHiddenFaceCull(unsigned index, const float* world, const float* viewProjection,
                                             float opacity) const
{
    if (!MayCullHiddenFaces(index))
        return CULL_NONE;
    // The simple programs discard where the texel's alpha times the opacity is not above zero.
    const unsigned id = mpParts[index].muTexture;
    const Texture* texture = id != Registry::K_NO_TEXTURE ? Registry::GetTexture(id) : nullptr;
    if (texture == nullptr || !texture->HasNoClearTexel() || !(opacity > 0.0f))
        return CULL_NONE;
    return HiddenFaceCull(index, world, viewProjection);
}

eCullMode ModelMesh::HiddenFaceCull(unsigned index, const float* world, const float* viewProjection) const
{
    const double turn = Det3(world) * Det4(viewProjection);
    if (!(std::fabs(turn) > 0.0) || !std::isfinite(turn))
        return CULL_NONE;
    // The sphere in the world: its centre moved, its radius by the longest axis of the world.
    double centre[3];
    for (int r = 0; r < 3; ++r)
        centre[r] = double(world[r]) * mafBoundingSphere[0] + double(world[4 + r]) * mafBoundingSphere[1] +
                    double(world[8 + r]) * mafBoundingSphere[2] + world[12 + r];
    double longest = 0.0;
    for (int c = 0; c < 3; ++c)
        longest = std::fmax(longest, std::sqrt(double(world[4 * c]) * world[4 * c] +
                                               double(world[4 * c + 1]) * world[4 * c + 1] +
                                               double(world[4 * c + 2]) * world[4 * c + 2]));
    const double radius = std::fabs(double(mafBoundingSphere[3])) * longest;
    // In front of the eye (w above zero) and of the near plane (z + w above zero): no corner is
    // clipped away and every triangle keeps its winding.
    if (!std::isfinite(radius) || !SphereAhead(viewProjection, 3, -1, centre, radius) ||
        !SphereAhead(viewProjection, 3, 2, centre, radius))
        return CULL_NONE;
    // A part anticlockwise from outside keeps that winding on the screen when the whole transform
    // turns no axis over (its determinant is positive), where the faces towards the eye then run
    // clockwise: the device's front faces (anticlockwise) are the ones turned away.
    return (mpParts[index].miClosedSide > 0) == (turn > 0.0) ? CULL_FRONT : CULL_BACK;
}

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
    const eCullMode cull = Device::meCullMode;
    BeginDraw(muVertexArray);
    for (unsigned i = 0; i < muPartCount; ++i) {
        EffectInstance& instance = mpInstances[i];
        // A part whose instance has no technique or program has nothing to draw it with.
        const Shader* shader = instance.GetCurrentShader();
        if (!shader || shader->GetProgram() == 0)
            continue;
        if (depthOnly == nullptr || !depthOnly->BindFor(instance))
            instance.BindMaterialScope();
        if (suBackFaceScopes != 0) {
            Device::SetCullMode(cull);
            const eCullMode hidden = GetHiddenFaceCull(i);
            if (hidden != CULL_NONE)
                Device::SetCullMode(hidden);
        }
        DrawPart(mpParts[i]);
    }
    Device::SetCullMode(cull);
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
