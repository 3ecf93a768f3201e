/*
 * Sends a simple pass's values to GL as uniforms, at the locations held in the shader's parameter
 * table. Bind() binds the shader, calls UploadFrame() for the view, light and ambient values when
 * that bind answers true, then sends the object's own values and selects its texture unit.
 */
#include "Vdl/SimplePass.h"

#include "Platform/GLFunctions.h"
#include "Vdl/Registry.h"
#include "Vdl/Shader.h"

namespace Quenlaris {
namespace Vdl {

void SimplePass::UploadFrame(const int* params, const Frame& frame)
{
    // Written by location, behind the descriptors' backs.
    ForgetUploadedParameters();
    const Platform::GLFunctions& gl = Platform::GL();
    gl.UniformMatrix4fv(params[Registry::SIMPLE_VIEW_PROJECTION], 1, GL_FALSE, frame.mafViewProjection);
    gl.Uniform3fv(params[Registry::SIMPLE_LIGHT_DIRECTION], 1, frame.mafLightDirection);
    gl.Uniform4fv(params[Registry::SIMPLE_LIGHT_COLOR], 1, frame.mafLightColour);
    gl.Uniform3fv(params[Registry::SIMPLE_LIGHT1_DIRECTION], 1, frame.mafLight1Direction);
    gl.Uniform4fv(params[Registry::SIMPLE_LIGHT1_COLOR], 1, frame.mafLight1Colour);
    gl.Uniform4fv(params[Registry::SIMPLE_AMBIENT_COLOR], 1, frame.mafAmbientColour);
}

void SimplePass::Bind(const float* world) const
{
    if (!mpShader || !mpParams)
        return;
    if (mpShader->Bind())
        UploadFrame(mpParams, mFrame);
    // Needed here too: UploadFrame() is skipped when the bind answers false, yet the uniforms
    // below are written by location all the same.
    ForgetUploadedParameters();
    const Platform::GLFunctions& gl = Platform::GL();
    gl.Uniform4fv(mpParams[Registry::SIMPLE_OBJECT_COLOUR], 1, mafObjectColour);
    gl.Uniform1f(mpParams[Registry::SIMPLE_FLASH_AMOUNT], mfFlashAmount);
    gl.UniformMatrix4fv(mpParams[Registry::SIMPLE_WORLD], 1, GL_FALSE, world);
    const int unit = mpParams[Registry::SIMPLE_TEXTURE_UNIT];
    // The slot holds GL's name for the unit, while the sampler takes a plain index: for
    // GL_TEXTURE2 it is sent 2.
    gl.ActiveTexture(static_cast<GLenum>(unit));
    gl.Uniform1i(mpParams[Registry::SIMPLE_TEXTURE_SAMPLER], unit - static_cast<int>(GL_TEXTURE0));
}

} // namespace Vdl
} // namespace Quenlaris
