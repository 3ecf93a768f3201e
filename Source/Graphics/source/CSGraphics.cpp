#include "CSGraphics/CSGraphics.h"

#include "HgxMemory/HgxCoreAllocator.h"
#include "Platform/GLFunctions.h"
#include "Vdl/Device.h"
#include "Vdl/FrameTracker.h"

namespace CSGraphics {

namespace Vdl = Quenlaris::Vdl;
using Microsoft::Xna::Framework::Matrix;

Shader CSGraphics::mSimpleTexShader;
CSGraphics* gpGraphics = nullptr;
GLint guBoundPositionAttrib = -1;
GLint guBoundTexCoordAttrib = -1;
GLint guBoundColorAttrib = -1;
GLint guBoundIndexBufferId = -1;
// The depth test as the sprites found it, put back once they are drawn.
bool gbDepthTestBeforeSprites = false;

void CSGraphics::Construct()
{
    gpGraphics = this;
    mSimpleTexShader = Shader();
    mBufferManager.Construct();
    mLastFrame.Forget();
    mbStillFrame = mbKeepingFrame = false;
    miDrawnFrames = miKeptFrames = 0;
}

bool CSGraphics::Prepare()
{
    return Prepare(HgxMemory::HgxCoreAllocator::GetDefaultAllocator());
}

bool CSGraphics::Prepare(Vy::Allocator::ICoreAllocator* allocator)
{
    mSimpleTexShader.Prepare();
    return mBufferManager.Prepare(allocator, &mSimpleTexShader);
}

bool CSGraphics::Release()
{
    if (!mBufferManager.Release())
        return false;
    mSimpleTexShader.Release();
    // What the caches below remember being bound went with the program and the buffers.
    guBoundPositionAttrib = guBoundTexCoordAttrib = guBoundColorAttrib = guBoundIndexBufferId = -1;
    gpGraphics = nullptr;
    return true;
}

void CSGraphics::RenderBegin()
{
    // Held back until the frame's first draw: a still frame that repeats the last picture sends
    // nothing at all, and a frame's own clear of every buffer is held in its place.
    mbKeepingFrame = mbKeepStillFrames && mbStillFrame;
    Vdl::FrameTracker::HoldClear(1 | 2 | 4, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0);
    mBufferManager.RenderBegin();
}

void CSGraphics::RenderEnd()
{
    mbStillFrame = false;
    if (!mbKeepingFrame) {
        // The frame draws over whatever picture was kept.
        mLastFrame.Forget();
    } else {
        mbKeepingFrame = false;
        // Still held, the clear says that nothing but the sprites draws this frame.
        const bool spritesOnly = Vdl::FrameTracker::IsClearHeld();
        const SpriteFrameContext context = SpriteFrameContext::Current();
        if (spritesOnly && mLastFrame.Matches(mBufferManager, context)) {
            Vdl::FrameTracker::DropHeldClear();
            mBufferManager.DiscardFrame();
            ++miKeptFrames;
            return;
        }
        if (spritesOnly)
            mLastFrame.Keep(mBufferManager, context);
        else
            mLastFrame.Forget();
    }
    // A frame without sprites still clears.
    Vdl::FrameTracker::BeforeDraw();
    mBufferManager.RenderEnd();
    ++miDrawnFrames;
}

void CSGraphics::SetKeepStillFrames(bool keep)
{
    mbKeepStillFrames = keep;
    mLastFrame.Forget();
}

void CSGraphics::FlushSprites()
{
    mBufferManager.Flush();
}

void CSGraphics::RenderSprite(int textureId, uint8_t r, uint8_t g, uint8_t b, uint8_t a, float x1, float y1,
                              float x2, float y2, float x3, float y3, float x4, float y4, float leftU,
                              float rightU, float topV, float bottomV)
{
    uint16_t first = 0;
    SpriteVertex* v = mBufferManager.LockVertexBuffer(4, &first);
    if (!v)
        return;
    const float red = r / 255.0f, green = g / 255.0f, blue = b / 255.0f, alpha = a / 255.0f;
    v[0] = {x1, y1, 0.0f, leftU, topV, red, green, blue, alpha};
    v[1] = {x2, y2, 0.0f, rightU, topV, red, green, blue, alpha};
    v[2] = {x3, y3, 0.0f, leftU, bottomV, red, green, blue, alpha};
    v[3] = {x4, y4, 0.0f, rightU, bottomV, red, green, blue, alpha};
    mBufferManager.GenerateIndices(textureId, first, 4, 0.0f);
}

void CSGraphics::ClearBackgroundColour(int r, int g, int b)
{
    Vdl::Device::Clear(1 | 2 | 4, r / 255.0f, g / 255.0f, b / 255.0f, 1.0f, 1.0f, 0);
    // Through the device, so its cache keeps matching GL.
    Vdl::Device::SetAlphaBlendEnable(true);
    Vdl::Device::SetSourceBlend(Vdl::BLEND_ONE);
    Vdl::Device::SetDestinationBlend(Vdl::BLEND_ONE_MINUS_SRC_ALPHA);
}

void CSGraphics::EnableScissorRectangle(bool enable)
{
    mBufferManager.EnableScissorRectangle(enable);
}

void CSGraphics::SetScissorRectangle(int x, int y, int width, int height)
{
    mBufferManager.SetScissorRectangle(x, y, width, height);
}

void CSGraphics::ActualEnableScissorRectangle(bool enable)
{
    if (enable)
        Platform::GL().Enable(GL_SCISSOR_TEST);
    else
        Platform::GL().Disable(GL_SCISSOR_TEST);
}

void CSGraphics::ActualSetScissorRectangle(int x, int y, int width, int height)
{
    Platform::GL().Scissor(x, Vdl::Device::GetHeight() - (y + height), width, height);
}

void CSGraphics::RenderTriStrip(int textureId, int /*firstVertex*/, int /*vertexCount*/, int firstIndex,
                                int indexCount, float preMultiply)
{
    mSimpleTexShader.SetTexture(textureId);
    mSimpleTexShader.SetPreMultiplyAlpha(preMultiply);
    Platform::GL().DrawElements(GL_TRIANGLE_STRIP, indexCount, GL_UNSIGNED_SHORT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * 2));
}

void CSGraphics::CopyTriStripData(SpriteVertex* vertices, GLuint vertexBuffer, GLuint vertexArray,
                                  GLuint indexBuffer, int vertexCount, int /*indexCount*/,
                                  uint16_t* /*indices*/)
{
    const Platform::GLFunctions& gl = Platform::GL();
    mSimpleTexShader.Bind();
    // Sprites lie at the near plane and go over whatever was drawn before them: without the depth
    // test the driver spends nothing on depth for their pixels.
    gbDepthTestBeforeSprites = Vdl::Device::mbDepthBufferEnabled;
    Vdl::Device::SetDepthBufferEnable(false);
    // Screen pixels with the origin at the top left: clip x = 2x / width - 1, y = 1 - 2y / height.
    mSimpleTexShader.SetMatrix(
        Matrix::CreateOrthographicOffCenter(0.0f, static_cast<float>(Vdl::Device::GetWidth()),
                                            static_cast<float>(Vdl::Device::GetHeight()), 0.0f, 0.0f, 1.0f));
    gl.BindVertexArrayOES(vertexArray);
    const GLint attributes[3] = {mSimpleTexShader.GetPositionAttrib(), mSimpleTexShader.GetTexCoordAttrib(),
                                 mSimpleTexShader.GetColorAttrib()};
    GLint* bound[3] = {&guBoundPositionAttrib, &guBoundTexCoordAttrib, &guBoundColorAttrib};
    for (int i = 0; i < 3; ++i) {
        if (*bound[i] == -1 || *bound[i] != attributes[i]) {
            gl.EnableVertexAttribArray(static_cast<GLuint>(attributes[i]));
            *bound[i] = attributes[i];
        }
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The buffer keeps the storage it was made with (a whole frame's vertices): the frame's
    // vertices overwrite its start, so the driver allocates nothing.
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexCount) * sizeof(SpriteVertex),
                     vertices);
    if (guBoundIndexBufferId != static_cast<GLint>(indexBuffer)) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        guBoundIndexBufferId = static_cast<GLint>(indexBuffer);
    }
    // Sprites sample unit 0; an effect drawn before may have left another unit active.
    gl.ActiveTexture(GL_TEXTURE0);
}

void CSGraphics::FinishRenderTriStrip(int /*vertexCount*/, int /*indexCount*/)
{
    const Platform::GLFunctions& gl = Platform::GL();
    gl.BindVertexArrayOES(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    Vdl::Device::SetDepthBufferEnable(gbDepthTestBeforeSprites);
}

} // namespace CSGraphics
