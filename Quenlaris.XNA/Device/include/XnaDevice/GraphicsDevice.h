#pragma once
// The game's graphics device: its render state, the scissor rectangle (handed to the platform's
// scissor hook), clears and user-primitive draws (straight to the 3D back end's device), and the
// screen area in pixels that the 2D renderer resets its scissor to and the game builds its 2D
// projection from. It holds no pixels.

#include <cstdint>

#include "XnaDevice/DeviceTypes.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/DisplayMode.h"
#include "XnaGraphics/Rectangle.h"
#include "XnaGraphics/RenderState.h"
#include "XnaGraphics/RenderStateEnums.h"
#include "XnaGraphics/VertexDeclaration.h"
#include "XnaGraphics/VertexTypes.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class GraphicsDevice {
public:
    // The arguments are not used: scissor rectangle and screen area start at zero, no vertex
    // declaration. The render state keeps its own defaults; the back end's device has its own.
    GraphicsDevice(GraphicsAdapter* adapter, DeviceType::EDeviceType type, void* windowHandle,
                   void* presentationParameters);
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    RenderState& getRenderState() { return mRenderState; }

    const Rectangle& getScissorRectangle() const { return mScissorRectangle; }
    // Stores the rectangle and hands it to the scissor hook, unless it equals the stored one.
    // The scissor test itself is switched by the render state.
    void setScissorRectangle(const Rectangle& rectangle);

    // Kept for the caller; the draws do not read it.
    VertexDeclaration* getVertexDeclaration() const { return mpVertexDeclaration; }
    void setVertexDeclaration(VertexDeclaration* declaration) { mpVertexDeclaration = declaration; }

    // The drawing area in pixels: the host sets the size once; the position stays 0.
    int getScreenX() const { return miScreenX; }
    int getScreenY() const { return miScreenY; }
    int getScreenWidth() const { return miScreenWidth; }
    int getScreenHeight() const { return miScreenHeight; }
    void setScreenWidth(int width) { miScreenWidth = width; }
    void setScreenHeight(int height) { miScreenHeight = height; }

    // options: ClearOptions bits; the colour as R/255, G/255, B/255, A/255.
    void Clear(ClearOptions::EClearOptions options, Color colour, float depth, int stencil);
    // Colour, depth 1.0 and stencil 0.
    void Clear(Color colour);
    // As Clear(colour), but held back in place of a clear the frame holds until its first draw
    // (Vdl::Device::ClearOrHold).
    void ClearOrHold(Color colour);

    // Draws primitiveCount primitives from the vertex at vertexOffset on.
    void DrawUserPrimitives(PrimitiveType::EPrimitiveType type, const VertexPositionColor* vertices,
                            int vertexOffset, int primitiveCount);
    void DrawUserPrimitives(PrimitiveType::EPrimitiveType type, const VertexPositionColorTexture* vertices,
                            int vertexOffset, int primitiveCount);
    // Draws from the start of both arrays: the vertex and index offsets are not applied (every
    // caller passes 0).
    void DrawUserIndexedPrimitives(PrimitiveType::EPrimitiveType type, const VertexPositionColor* vertices,
                                   int vertexOffset, int vertexCount, const uint16_t* indices,
                                   int indexOffset, int primitiveCount);
    void DrawUserIndexedPrimitives(PrimitiveType::EPrimitiveType type,
                                   const VertexPositionColorTexture* vertices, int vertexOffset,
                                   int vertexCount, const uint16_t* indices, int indexOffset,
                                   int primitiveCount);

private:
    RenderState mRenderState;
    Rectangle mScissorRectangle;
    VertexDeclaration* mpVertexDeclaration = nullptr;
    int miScreenWidth = 0;
    int miScreenHeight = 0;
    int miScreenX = 0;
    int miScreenY = 0;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
