#include "Platform/GLView.h"

#include <cstdio>
#include <cstring>

#include "Platform/GLContext.h"
#include "Platform/GLExtensions.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLProgram.h"
#include "Platform/GLThread.h"
#include "Platform/GameWindow.h"

namespace Platform {
namespace {

// Counts CreateFramebuffer's new framebuffers.
unsigned gFramebuffersBuilt = 0;

} // namespace

unsigned GLView::GetFramebuffersBuilt()
{
    return gFramebuffersBuilt;
}

GLView::~GLView()
{
    if (GLContext::IsCreated())
        DeleteFramebuffer();
}

bool GLView::CreateFramebuffer(int width, int height, EColourFormat format)
{
    if (!GLContext::IsCreated() || width <= 0 || height <= 0)
        return false;
    if (muFramebuffer)
        return SetFramebuffer();

    const GLFunctions& gl = GL();
    GLuint framebuffer = 0, colour = 0, colourTexture = 0, depth = 0;
    ++gFramebuffersBuilt;
    gl.GenFramebuffers(1, &framebuffer);
    gl.GenRenderbuffers(1, &depth);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint realWidth = width, realHeight = height;
    if (GameWindow::IsOpen()) {
        // The window shows the frame from a texture (it has no blit in OpenGL ES 2.0).
        colourTexture = MakeGLClampedTexture(GL_LINEAR);
        if (format == EColourFormat::RGB565)
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                          nullptr);
        else
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
        gl.BindTexture(GL_TEXTURE_2D, 0);
    } else {
        gl.GenRenderbuffers(1, &colour);
        gl.BindRenderbuffer(GL_RENDERBUFFER, colour);
        gl.RenderbufferStorage(GL_RENDERBUFFER, format == EColourFormat::RGB565 ? GL_RGB565 : GL_RGBA8_OES,
                               width, height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &realWidth);
        gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &realHeight);
    }
    // Depth and stencil in one packed renderbuffer where the driver offers it; otherwise 16-bit
    // depth and a separate 8-bit stencil renderbuffer.
    GLuint stencil = 0;
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth);
    if (HasGLExtension("GL_OES_packed_depth_stencil")) {
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, realWidth, realHeight);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    } else {
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, realWidth, realHeight);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        gl.GenRenderbuffers(1, &stencil);
        gl.BindRenderbuffer(GL_RENDERBUFFER, stencil);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, realWidth, realHeight);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    }
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour);

    muFramebuffer = framebuffer;
    muColourRenderbuffer = colour;
    muColourTexture = colourTexture;
    muDepthRenderbuffer = depth;
    muStencilRenderbuffer = stencil;
    miWidth = realWidth;
    miHeight = realHeight;
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "GLView: framebuffer %dx%d is incomplete\n", width, height);
        DeleteFramebuffer();
        return false;
    }
    gl.Viewport(0, 0, miWidth, miHeight);
    return true;
}

void GLView::DeleteFramebuffer()
{
    const GLFunctions& gl = GL();
    if (muFramebuffer)
        gl.DeleteFramebuffers(1, &muFramebuffer);
    if (muColourRenderbuffer)
        gl.DeleteRenderbuffers(1, &muColourRenderbuffer);
    if (muColourTexture) {
        GameWindow::ForgetFrame(muColourTexture);
        gl.DeleteTextures(1, &muColourTexture);
    }
    if (muDepthRenderbuffer)
        gl.DeleteRenderbuffers(1, &muDepthRenderbuffer);
    if (muStencilRenderbuffer)
        gl.DeleteRenderbuffers(1, &muStencilRenderbuffer);
    muFramebuffer = muColourRenderbuffer = muColourTexture = muDepthRenderbuffer = muStencilRenderbuffer = 0;
    miWidth = miHeight = 0;
}

bool GLView::SetFramebuffer()
{
    if (!muFramebuffer)
        return false;
    GL().BindFramebuffer(GL_FRAMEBUFFER, muFramebuffer);
    GL().Viewport(0, 0, miWidth, miHeight);
    return true;
}

bool GLView::PresentFramebuffer()
{
    mCaptureError.clear();
    if (!muFramebuffer) {
        if (!mCapturePath.empty())
            mCaptureError = "no framebuffer to write to '" + mCapturePath + "'";
        return false;
    }
    bool ok = true;
    if (!mCapturePath.empty()) {
        RgbaImage image;
        if (!ReadPixels(&image)) {
            mCaptureError = "cannot read the frame for '" + mCapturePath + "'";
            ok = false;
        } else {
            ok = WritePng(mCapturePath, image, &mCaptureError, EPngCompression::Fast);
        }
    }
    const GLenum discard[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    GL().BindFramebuffer(GL_FRAMEBUFFER, muFramebuffer);
    GL().DiscardFramebufferEXT(GL_FRAMEBUFFER, 2, discard);
    // Presenting hands the frame to the display, which submits the queued commands and paces
    // the frames. Offscreen nothing else does: without a flush the driver keeps every frame's
    // commands and the process grows without bound, and without the wait for the frame before,
    // the commands of every frame the game's thread draws ahead of the driver.
    // The game's own framebuffer keeps its pixels: a frame that repeats the frames before runs
    // nothing (GLThread::FrameDrawn), and is presented as it is.
    if (muColourTexture) {
        GLThread::FrameDrawn();
        ok = GameWindow::Present(muColourTexture, miWidth, miHeight) && ok;
    } else {
        GL().Flush();
        GLThread::FrameDrawn();
        GLContext::EndOffscreenFrame();
    }
    ++miPresented;
    return ok;
}

bool GLView::ReadPixels(RgbaImage* image) const
{
    if (!muFramebuffer || !image)
        return false;
    const GLFunctions& gl = GL();
    gl.BindFramebuffer(GL_FRAMEBUFFER, muFramebuffer);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    RgbaImage result;
    result.miWidth = miWidth;
    result.miHeight = miHeight;
    result.maPixels.resize(static_cast<size_t>(miWidth) * miHeight * 4);
    gl.ReadPixels(0, 0, miWidth, miHeight, GL_RGBA, GL_UNSIGNED_BYTE, result.maPixels.data());
    // GL's first row is the bottom of the screen; images start at the top.
    const size_t rowBytes = static_cast<size_t>(miWidth) * 4;
    std::vector<uint8_t> swap(rowBytes);
    for (int y = 0; y < miHeight / 2; ++y) {
        uint8_t* top = result.Row(y);
        uint8_t* bottom = result.Row(miHeight - 1 - y);
        std::memcpy(swap.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, swap.data(), rowBytes);
    }
    *image = std::move(result);
    return gl.GetError() == GL_NO_ERROR;
}

} // namespace Platform
