/*
 * Passes the game's drawing calls on to the platform. Clears and draws from caller-owned vertex
 * memory go to the Vdl back end, with byte colours turned into floats and the vertex type choosing
 * the layout constant. The scissor rectangle goes through a hardware hook instead, and it is the
 * only member these functions write: a cached copy that filters out repeated requests.
 */
#include "XnaDevice/GraphicsDevice.h"

#include "Vdl/Device.h"
#include "XnaHardware/HardwareInterface.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace Vdl = Quenlaris::Vdl;

GraphicsDevice::GraphicsDevice(GraphicsAdapter* /*adapter*/, DeviceType::EDeviceType /*type*/,
                               void* /*windowHandle*/, void* /*presentationParameters*/)
{
}

void GraphicsDevice::setScissorRectangle(const Rectangle& rectangle)
{
    // Only a change reaches the hook. The cache starts as the default rectangle, so setting that
    // one first makes no call either.
    if (rectangle.Equals(&mScissorRectangle))
        return;
    mScissorRectangle = rectangle;
    HardwareInterface::SetScissorRectangleFunction(rectangle);
}

namespace {

constexpr unsigned K_EVERY_BUFFER = ClearOptions::Target | ClearOptions::DepthBuffer | ClearOptions::Stencil;

} // namespace

void GraphicsDevice::Clear(ClearOptions::EClearOptions options, Color colour, float depth, int stencil)
{
    // Each channel maps from 0..255 to 0..1: 255 becomes 1.0 and 51 becomes 0.2.
    Vdl::Device::Clear(static_cast<unsigned>(options), colour.R / 255.0f, colour.G / 255.0f,
                       colour.B / 255.0f, colour.A / 255.0f, depth, stencil);
}

void GraphicsDevice::Clear(Color colour)
{
    // The combined mask is a plain unsigned, so it is cast back to the enum to reach the overload
    // above. Depth 1 is the far end of the range.
    Clear(ClearOptions::EClearOptions(K_EVERY_BUFFER), colour, 1.0f, 0);
}

void GraphicsDevice::ClearOrHold(Color colour)
{
    Vdl::Device::ClearOrHold(K_EVERY_BUFFER, colour.R / 255.0f, colour.G / 255.0f, colour.B / 255.0f,
                             colour.A / 255.0f, 1.0f, 0);
}

void GraphicsDevice::DrawUserPrimitives(PrimitiveType::EPrimitiveType type,
                                        const VertexPositionColor* vertices, int vertexOffset,
                                        int primitiveCount)
{
    // The offset counts vertices, not bytes: 2 starts at the third vertex. The cast needs both
    // primitive enums to share their numeric values.
    Vdl::Device::DrawUserPrimitives(static_cast<Vdl::PrimitiveType>(type), vertices + vertexOffset,
                                    primitiveCount, Vdl::VERTEX_POSITION_COLOR);
}

void GraphicsDevice::DrawUserPrimitives(PrimitiveType::EPrimitiveType type,
                                        const VertexPositionColorTexture* vertices, int vertexOffset,
                                        int primitiveCount)
{
    Vdl::Device::DrawUserPrimitives(static_cast<Vdl::PrimitiveType>(type), vertices + vertexOffset,
                                    primitiveCount, Vdl::VERTEX_POSITION_COLOR_TEXTURE);
}

void GraphicsDevice::DrawUserIndexedPrimitives(PrimitiveType::EPrimitiveType type,
                                               const VertexPositionColor* vertices, int /*vertexOffset*/,
                                               int vertexCount, const uint16_t* indices, int /*indexOffset*/,
                                               int primitiveCount)
{
    // The vertex pointer is passed as given, with 0 as the start. Indices are 16-bit, so a draw
    // can reach vertices 0 to 65535 at most.
    Vdl::Device::DrawUserIndexedPrimitives(static_cast<Vdl::PrimitiveType>(type), vertices, 0, vertexCount,
                                           indices, primitiveCount, Vdl::VERTEX_POSITION_COLOR);
}

void GraphicsDevice::DrawUserIndexedPrimitives(PrimitiveType::EPrimitiveType type,
                                               const VertexPositionColorTexture* vertices,
                                               int /*vertexOffset*/, int vertexCount, const uint16_t* indices,
                                               int /*indexOffset*/, int primitiveCount)
{
    Vdl::Device::DrawUserIndexedPrimitives(static_cast<Vdl::PrimitiveType>(type), vertices, 0, vertexCount,
                                           indices, primitiveCount, Vdl::VERTEX_POSITION_COLOR_TEXTURE);
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
