#pragma once
// The platform's graphics service: the frame operations of the 2D renderer, its scissor and its
// clears. Held by the platform game object; gpGraphics points at it from Construct to Release.
// The screen size is the back end device's (Quenlaris::Vdl::Device::SetWidth/SetHeight, which
// the platform game object sets to its own screen size).

#include <cstdint>

#include "CSGraphics/Shader.h"
#include "CSGraphics/SpriteDrawBufferManager.h"
#include "CSGraphics/SpriteFrameRecord.h"

namespace CSGraphics {

class CSGraphics {
public:
    void Construct();
    // Prepares the shader, then the buffer manager with the shared default core allocator.
    bool Prepare();
    // The same with another allocator (tests pass a guarded one).
    bool Prepare(Vy::Allocator::ICoreAllocator* allocator);
    bool Release();
    void Destruct() { }

    // Clears colour, depth and stencil to opaque white, 1.0 and 0, then starts the frame. In a
    // still frame (below) the clear waits for the frame's first draw.
    void RenderBegin();
    // Uploads and draws the frame's sprites. A still frame in which nothing but the sprites
    // draws, and whose sprites, target, render state and textures are all the last drawn still
    // frame's, draws nothing: the target keeps the picture it holds.
    void RenderEnd();
    // Off at first. Only for a target that keeps its pixels from one frame to the next (the
    // game's own framebuffer), never for one the platform swaps. With keeping on, a still frame
    // is one whose update suspended rendering (a loading screen's: SuspendRendering); every
    // other frame clears and draws at once and forgets the kept picture. Keeping is limited to
    // those frames: with every repeated picture kept (the start-up splash, the menus), the
    // software GL driver of the headless runs held 26 to 38 MB more at its peak once drawing
    // went on, memory it takes in the sprites' draws and keeps.
    void SetKeepStillFrames(bool keep);
    bool getKeepStillFrames() const { return mbKeepStillFrames; }
    // Something outside the sprites drew over the target's picture (a layer blended over it before
    // present): the next frame draws again rather than keep a picture that is no longer its own.
    void ForgetKeptFrame() { mLastFrame.Forget(); }
    // Frames drawn, and frames that kept the last picture instead, since Construct.
    int getDrawnFrames() const { return miDrawnFrames; }
    int getKeptFrames() const { return miKeptFrames; }
    // Uploads and draws the sprites queued so far; the frame goes on.
    void FlushSprites();
    // Corners in triangle-strip order (top-left, top-right, bottom-left, bottom-right) in screen
    // pixels, origin at the top left; u and v of the left, right, top and bottom edges.
    void RenderSprite(int textureId, uint8_t r, uint8_t g, uint8_t b, uint8_t a, float x1, float y1, float x2,
                      float y2, float x3, float y3, float x4, float y4, float leftU, float rightU, float topV,
                      float bottomV);
    // Clears to the colour (bytes) with depth 1.0 and stencil 0, then switches on the sprites'
    // blending (ONE, ONE_MINUS_SRC_ALPHA) through the device's cache.
    void ClearBackgroundColour(int r, int g, int b);
    // Deferred to the next batch.
    void EnableScissorRectangle(bool enable);
    void SetScissorRectangle(int x, int y, int width, int height);
    // A loading screen suspends rendering around its load step: the frame rendered next is a
    // still frame, whose picture may be kept (SetKeepStillFrames).
    void SuspendRendering() { mbStillFrame = true; }
    void ResumeRendering() { }

    // The steps of drawing a frame, used by the buffer manager.
    static void ActualEnableScissorRectangle(bool enable);
    // (x, y) is the top-left corner in screen pixels; GL's origin is the bottom left.
    static void ActualSetScissorRectangle(int x, int y, int width, int height);
    static void RenderTriStrip(int textureId, int firstVertex, int vertexCount, int firstIndex,
                               int indexCount, float preMultiply);
    // Binds the shader and the vertex array and writes the vertices to the start of the vertex
    // buffer, whose storage must already hold vertexCount vertices. The depth test is off from
    // here until FinishRenderTriStrip puts it back as it was.
    static void CopyTriStripData(SpriteVertex* vertices, GLuint vertexBuffer, GLuint vertexArray,
                                 GLuint indexBuffer, int vertexCount, int indexCount, uint16_t* indices);
    static void FinishRenderTriStrip(int vertexCount, int indexCount);

    SpriteDrawBufferManager& GetBufferManager() { return mBufferManager; }

    static Shader mSimpleTexShader;

private:
    SpriteDrawBufferManager mBufferManager;
    SpriteFrameRecord mLastFrame;
    bool mbKeepStillFrames = false;
    // Set by SuspendRendering until the next RenderEnd; mbKeepingFrame is the frame's own choice,
    // made at RenderBegin.
    bool mbStillFrame = false;
    bool mbKeepingFrame = false;
    int miDrawnFrames = 0;
    int miKeptFrames = 0;
};

extern CSGraphics* gpGraphics;
// The attribute locations and index buffer last set up for drawing; -1 before the first.
extern GLint guBoundPositionAttrib;
extern GLint guBoundTexCoordAttrib;
extern GLint guBoundColorAttrib;
extern GLint guBoundIndexBufferId;

} // namespace CSGraphics
