/*
 * Keeps a copy of each render state and passes every change on to the back end. A setter stores
 * the value first, so getters answer from this object, then calls the matching static function of
 * Vdl::Device. Enumerations are passed by plain casts, which hold only while both sides use the
 * same numbers. The scissor switch differs: it goes through a function pointer and only when its
 * value changes.
 */
#include "XnaGraphics/RenderState.h"

#include "Vdl/Device.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace Vdl = Quenlaris::Vdl;

// Shared by all RenderState objects. While it is null, a scissor change is only stored.
void (*RenderState::mpEnableScissorRectangleFunction)(bool) = nullptr;

// Repeated values are not filtered here; each call reaches the device.
void RenderState::setCullMode(CullMode::ECullMode value)
{
    meCullMode = value;
    Vdl::Device::SetCullMode(static_cast<Vdl::eCullMode>(value));
}

void RenderState::setDepthBufferEnable(bool value)
{
    mbDepthBufferEnable = value;
    Vdl::Device::SetDepthBufferEnable(value);
}

void RenderState::setDepthBufferWriteEnable(bool value)
{
    mbDepthBufferWriteEnable = value;
    Vdl::Device::SetDepthBufferWriteEnable(value);
}

void RenderState::setScissorTestEnable(bool value)
{
    // Compares with this object's own copy, so a scissor switch made elsewhere is not noticed:
    // setting the value already stored here sends nothing.
    if (value == mbScissorTestEnable)
        return;
    mbScissorTestEnable = value;
    if (mpEnableScissorRectangleFunction)
        mpEnableScissorRectangleFunction(value);
}

void RenderState::setAlphaTestEnable(bool value)
{
    mbAlphaTestEnable = value;
    Vdl::Device::SetAlphaTestEnable(value);
}

void RenderState::setAlphaFunction(CompareFunction::ECompareFunction value)
{
    meAlphaFunction = value;
    Vdl::Device::SetAlphaFunction(static_cast<Vdl::eCompareFunction>(value));
}

void RenderState::setAlphaBlendEnable(bool value)
{
    mbAlphaBlendEnable = value;
    Vdl::Device::SetAlphaBlendEnable(value);
}

// Source and destination factors arrive separately, and the device joins them into one GL blend
// function, so a draw needs both set beforehand.
void RenderState::setDestinationBlend(Blend::EBlend value)
{
    meDestinationBlend = value;
    Vdl::Device::SetDestinationBlend(static_cast<Vdl::eBlend>(value));
}

void RenderState::setSourceBlend(Blend::EBlend value)
{
    meSourceBlend = value;
    Vdl::Device::SetSourceBlend(static_cast<Vdl::eBlend>(value));
}

// Passed on as given, with no range check or masking.
void RenderState::setReferenceStencil(int value)
{
    miReferenceStencil = value;
    Vdl::Device::SetReferenceStencil(value);
}

void RenderState::setStencilEnable(bool value)
{
    mbStencilEnable = value;
    Vdl::Device::SetStencilEnable(value);
}

void RenderState::setStencilFunction(CompareFunction::ECompareFunction value)
{
    meStencilFunction = value;
    Vdl::Device::SetStencilFunction(static_cast<Vdl::eCompareFunction>(value));
}

// Sets the operation for pixels that pass the test.
void RenderState::setStencilPass(StencilOperation::EStencilOperation value)
{
    meStencilPass = value;
    Vdl::Device::SetStencilPass(static_cast<Vdl::eStencilOp>(value));
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
