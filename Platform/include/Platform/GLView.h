#pragma once
// The game's drawing surface, standing in for the platform's GL view: an offscreen framebuffer
// object with a colour renderbuffer (RGBA8, or RGB565 as on the oldest devices), depth and an
// 8-bit stencil (packed depth 24 and stencil 8 where the driver offers it, else 16-bit depth and a
// separate stencil renderbuffer), sized in pixels for the landscape screen. Presenting discards
// the depth and stencil contents and, when a capture path is set, writes the frame to a PNG file.
// With the game window open the colour is a texture instead, and presenting also shows the frame
// in the window. Needs the context of Platform::GLContext.

#include <string>

#include "Platform/PngFile.h"

namespace Platform {

class GLView {
public:
    enum class EColourFormat { RGBA8, RGB565 };

    GLView() = default;
    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // Builds the framebuffer (when none exists) and binds it; returns false when the context is
    // missing or the framebuffer is incomplete.
    bool CreateFramebuffer(int width, int height, EColourFormat format);
    // Deletes the framebuffer and its renderbuffers; names become 0.
    void DeleteFramebuffer();
    // Binds the framebuffer and sets the viewport to it.
    bool SetFramebuffer();
    // Ends the frame: discards the depth contents and submits the frame's commands to the
    // driver; writes the frame to the capture path when one is set. False without a framebuffer
    // or when the capture cannot be written (getCaptureError says why).
    bool PresentFramebuffer();
    // Why the last capture failed ("cannot write '<path>': <reason>"); empty after one that worked.
    const std::string& getCaptureError() const { return mCaptureError; }

    // The file the next presented frames are written to as PNGs ("" for none), taken as it
    // stands: the caller names each frame's file.
    void SetCapturePath(const std::string& path) { mCapturePath = path; }

    // Reads the framebuffer into an image whose first row is the top of the screen.
    bool ReadPixels(RgbaImage* image) const;

    // Framebuffers built by every view of the process so far: a new one starts with undefined
    // pixels, so a picture kept in the old one is gone.
    static unsigned GetFramebuffersBuilt();

    unsigned getDefaultFrameBuffer() const { return muFramebuffer; }
    int getFramebufferWidth() const { return miWidth; }
    int getFramebufferHeight() const { return miHeight; }

private:
    unsigned muFramebuffer = 0;
    unsigned muColourRenderbuffer = 0;
    unsigned muColourTexture = 0; // instead of the renderbuffer, while the game window is open
    unsigned muDepthRenderbuffer = 0;
    unsigned muStencilRenderbuffer = 0; // only without packed depth and stencil
    int miWidth = 0;
    int miHeight = 0;
    int miPresented = 0;
    std::string mCapturePath;
    std::string mCaptureError;
};

} // namespace Platform
