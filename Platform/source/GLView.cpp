#include "Platform/GLView.h"

#include <cstdio>
#include <cstring>

#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"

namespace Platform {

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
    GLuint framebuffer = 0, colour = 0, depth = 0;
    gl.GenFramebuffers(1, &framebuffer);
    gl.GenRenderbuffers(1, &colour);
    gl.GenRenderbuffers(1, &depth);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour);
    gl.RenderbufferStorage(GL_RENDERBUFFER,
                           format == EColourFormat::RGB565 ? GL_RGB565 : GL_RGBA8_OES, width,
                           height);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    GLint realWidth = 0, realHeight = 0;
    gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &realWidth);
    gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &realHeight);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, realWidth, realHeight);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour);

    muFramebuffer = framebuffer;
    muColourRenderbuffer = colour;
    muDepthRenderbuffer = depth;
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
    if (muDepthRenderbuffer)
        gl.DeleteRenderbuffers(1, &muDepthRenderbuffer);
    muFramebuffer = muColourRenderbuffer = muDepthRenderbuffer = 0;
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
    if (!muFramebuffer)
        return false;
    bool ok = true;
    if (!mCapturePath.empty()) {
        char path[1024];
        if (mCapturePath.find("%d") != std::string::npos)
            std::snprintf(path, sizeof path, mCapturePath.c_str(), miPresented);
        else
            std::snprintf(path, sizeof path, "%s", mCapturePath.c_str());
        RgbaImage image;
        std::string error;
        ok = ReadPixels(&image) && WritePng(path, image, &error);
        if (!ok)
            std::fprintf(stderr, "GLView: frame capture failed: %s\n", error.c_str());
    }
    const GLenum discard[] = {GL_DEPTH_ATTACHMENT};
    GL().BindFramebuffer(GL_FRAMEBUFFER, muFramebuffer);
    GL().DiscardFramebufferEXT(GL_FRAMEBUFFER, 1, discard);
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
