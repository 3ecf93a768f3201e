#pragma once
// Masks a range of 2D draw layers with quads written into the stencil buffer, for clip shapes a
// scissor rectangle cannot express. The scene calls Begin(layer) before it draws a layer and
// End(layer) after every layer. With no mask queued (the range is -1 to -1) Begin draws nothing
// and End only switches off a stencil test that something else left on.
//
// A queued mask is drawn when the first layer of its range begins and the stencil test is off:
// the stencil buffer is cleared and the quads write 1 into it (and nothing into the colour or
// depth buffers); the state left for the layers is culling of counter-clockwise faces, the
// stencil test passing where the buffer holds 1, alpha blending (source alpha, inverse source
// alpha) and depth writes on. The test is switched off and the mask dropped when the last layer
// of the range ends.
//
// Static, main thread only, between the scene's sprite-batch calls.

#include <cstdint>

#include "XnaFramework/Vector3.h"
#include "XnaGraphics/VertexTypes.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class BasicEffect;
class GraphicsDevice;
class VertexDeclaration;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class Gt2dStencilManager {
public:
    using BasicEffect = Microsoft::Xna::Framework::Graphics::BasicEffect;
    using GraphicsDevice = Microsoft::Xna::Framework::Graphics::GraphicsDevice;
    using VertexDeclaration = Microsoft::Xna::Framework::Graphics::VertexDeclaration;
    using VertexPositionColor = Microsoft::Xna::Framework::Graphics::VertexPositionColor;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int K_MAX_QUADS = 100;
    static constexpr int K_MAX_VERTICES = 4 * K_MAX_QUADS;
    static constexpr int K_MAX_INDICES = 6 * K_MAX_QUADS;

    // Keeps the device, the effect the mask is drawn with (its view and projection place the
    // quads) and the vertex declaration; empties the queue and sets the range to -1 to -1.
    // Once, at start-up.
    static void Construct(GraphicsDevice* device, BasicEffect* effect, VertexDeclaration* declaration);
    // Forgets the device, the effect and the declaration, which go with their owner, and empties
    // the queue: until constructed again the bracket does nothing.
    static void Release();

    // Draws the mask when the layer lies in the range and the device's stencil test is off.
    static void Begin(int layer);
    // After the last layer of the range (or any layer when no range is set): switches a stencil
    // test that is on off, empties the queue and sets the range to -1 to -1.
    static void End(int layer);
    // Writes the queued quads into the stencil buffer and leaves the state described above;
    // nothing when no quad is queued.
    static void DrawStencil();

    // Queues one mask quad by its corners in order around it, in the space the effect's view
    // and projection take. False when the queue already holds K_MAX_QUADS quads.
    static bool AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    // The layers the queued mask applies to, both included.
    static void SetLayerRange(int startLayer, int endLayer);

    static int GetQuadCount() { return miQuadCount; }
    static int GetStartLayer() { return miStartLayer; }
    static int GetEndLayer() { return miEndLayer; }

private:
    static void Reset();
    static bool IsStencilEnabled();

    static VertexPositionColor maVertices[K_MAX_VERTICES];
    static uint16_t maIndexes[K_MAX_INDICES];
    static int miVertCount;
    static int miIndexCount;
    static int miQuadCount;
    static int miStartLayer;
    static int miEndLayer;
    static GraphicsDevice* mGraphicsDevice;
    static VertexDeclaration* mVertexDeclaration;
    static BasicEffect* mEffect;
};

} // namespace ZarvoLib
