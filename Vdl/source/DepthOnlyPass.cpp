/*
 * Draws model parts into the depth buffer alone, with a tiny program that computes positions in
 * the same steps as the model programs. Begin claims the single static open slot and builds the
 * program on first use, BindFor then readies one part at a time, and End gives the slot back. The
 * program is bound through Device, so that its cache of the bound program stays true.
 */
#include "Vdl/DepthOnlyPass.h"

#include <GLES2/gl2.h>

#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLProgram.h"
#include "Vdl/Device.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/ModelBatch.h"

#include "PartValues.h"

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

} // namespace

// The instance between its Begin and End, or null; being static, it lets one pass be open at a
// time across all instances.
DepthOnlyPass* DepthOnlyPass::spOpen = nullptr;
unsigned DepthOnlyPass::suPartsBound = 0;

DepthOnlyPass::~DepthOnlyPass()
{
    // A pass destroyed while open must not leave its address behind, or every later Begin would be
    // refused.
    if (spOpen == this)
        spOpen = nullptr;
    if (muProgram == 0 || !Platform::GLContext::IsCreated())
        return;
    // GL keeps a deleted program alive while it is current. Unbinding through Device also clears
    // the cached name, which a later program could be given again and then be taken for already
    // bound.
    if (Device::muBoundVp == muProgram)
        Device::BindVertexProgram(0);
    Platform::GL().DeleteProgram(muProgram);
}

bool DepthOnlyPass::Begin()
{
    // MakeProgram stands last, so nothing is compiled unless the other conditions hold.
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
    PartValues part;
    if (!ReadPartThatKeepsEveryPixel(instance, &part))
        return false;
    // Uniform uploads go to the current program, so the bind has to come before them.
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
    // After a failed build muProgram stays 0, so the next Begin tries again.
    if (muProgram == 0)
        return false;
    const Platform::GLFunctions& gl = Platform::GL();
    miWorld = gl.GetUniformLocation(muProgram, "World");
    miViewProjection = gl.GetUniformLocation(muProgram, "ViewProjection");
    return true;
}

} // namespace Vdl
} // namespace Quenlaris
