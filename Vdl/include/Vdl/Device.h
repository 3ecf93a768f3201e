#pragma once
// The static cache of OpenGL ES render state. Every renderer (the API layer's render state, the
// sprite renderer, the effects) changes blend, stencil, depth, cull state and the current program
// only through these setters, which compare with the cached value and call GL only on a change.
// The initial values are the cache's belief about a fresh context, not GL calls.
// Main thread only.

#include <cstdint>

#include "Vdl/RenderStateTypes.h"

namespace Quenlaris {
namespace Vdl {

class Device {
public:
    // Puts the cache back to its beliefs about a fresh context (the values below).
    static void Construct();

    static void SetAlphaBlendEnable(bool enable);
    static void SetStencilEnable(bool enable);
    static void SetDepthBufferEnable(bool enable);
    // Sends the depth test the cache holds to the context, whatever the context holds: a fresh
    // context has the test off while the cache starts out believing it on.
    static void ApplyDepthBufferEnable();
    static void SetDepthBufferWriteEnable(bool enable);
    // All four colour channels written, or none (a pass that lays down depth only).
    static void SetColourWriteEnable(bool enable);
    // CULL_NONE switches culling off; the others switch it on and choose the face.
    static void SetCullMode(eCullMode mode);
    static void SetSourceBlend(eBlend blend);
    static void SetDestinationBlend(eBlend blend);
    static void SetStencilPass(eStencilOp operation);
    static void SetStencilFunction(eCompareFunction function);
    static void SetReferenceStencil(int reference);
    // OpenGL ES 2.0 has no alpha test: these only keep the values.
    static void SetAlphaTestEnable(bool enable);
    static void SetAlphaFunction(eCompareFunction function);
    // Set once by the registry's preparation (COMPARE_LEQUAL).
    static void SetDepthFunction(eCompareFunction function);

    // Makes the program current unless it already is; true when it changed. The sprite
    // renderer and the effects share this cache.
    static bool BindVertexProgram(unsigned program);

    // What the cache holds of the render state (and the texture of the active unit, asked of
    // GL), for a pass drawn in between to put back as it found it.
    struct State {
        bool mbAlphaBlendEnable;
        eBlend meSourceBlend, meDestBlend;
        bool mbDepthBufferEnabled, mbDepthBufferWriteEnabled;
        eCompareFunction meDepthFunction;
        bool mbColourWriteEnabled;
        eCullMode meCullMode;
        bool mbStencilEnable;
        eStencilOp meStencilPass;
        eCompareFunction meStencilFunction;
        int miReferenceStencil;
        bool mbAlphaTestEnable;
        eCompareFunction meAlphaFunction;
        unsigned muBoundVp;
        int miActiveTexture, miTexture;
    };
    static State GetState();
    // Through the setters, so GL hears only what differs from the cache.
    static void SetState(const State& state);

    // options: bit 1 colour, bit 2 depth, bit 4 stencil. Clear values are sent only when they
    // differ from the last ones sent; no bit set does nothing. The depth buffer is cleared also
    // while depth writes are off (they stay off).
    static void Clear(unsigned options, float r, float g, float b, float a, float depth, int stencil);
    // As Clear, but while the frame holds a clear back that this one clears over (every buffer of
    // it), this one is held in its place and reaches GL before the next draw
    // (FrameTracker::HoldClearInstead).
    static void ClearOrHold(unsigned options, float r, float g, float b, float a, float depth, int stencil);

    // Draws from a client vertex array laid out as the vertex type, from vertex 0.
    static void DrawUserPrimitives(PrimitiveType type, const void* vertices, int primitiveCount,
                                   eVertexType vertexType);
    // The same through a client array of 16-bit indices. vertexOffset is not used.
    static void DrawUserIndexedPrimitives(PrimitiveType type, const void* vertices, int vertexOffset,
                                          int vertexCount, const uint16_t* indices, int primitiveCount,
                                          eVertexType vertexType);

    // The screen size in pixels.
    static void SetWidth(int width) { miWidth = width; }
    static void SetHeight(int height) { miHeight = height; }
    static int GetWidth() { return miWidth; }
    static int GetHeight() { return miHeight; }
    static void BeginFrame() { }

    // The cache. Read freely; changed only through the setters above.
    static eCompareFunction meAlphaFunction;
    static bool mbAlphaTestEnable;
    static int miWidth, miHeight;
    static bool mbDepthBufferEnabled;
    static bool mbDepthBufferWriteEnabled;
    static bool mbColourWriteEnabled;
    static eCompareFunction meDepthFunction;
    static eCullMode meCullMode;
    static bool mbAlphaBlendEnable;
    static eBlend meSourceBlend, meDestBlend;
    static bool mbStencilEnable;
    static eStencilOp meStencilFail, meStencilDepthBufferFail, meStencilPass;
    static eCompareFunction meStencilFunction;
    static int miReferenceStencil;
    static unsigned muStencilMask;
    // The current program.
    static unsigned muBoundVp;
    static float mafClearColour[4];
    static float mfClearDepth;
    static int miClearStencil;
    static bool mbClearColourSent, mbClearDepthSent, mbClearStencilSent;

private:
    static void BindUserVertices(const void* vertices, eVertexType vertexType);
};

} // namespace Vdl
} // namespace Quenlaris
