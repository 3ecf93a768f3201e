#pragma once
// A picture laid over the game's frame before it is shown: one RGBA texture (straight alpha, rows
// top first) blended over the whole of the bound framebuffer, stretched to it. Used for the layer
// of system windows drawn above the game. Drawing leaves every piece of GL state it touches as it
// found it, since the game's renderer keeps its own record of that state. Needs the context of
// Platform::GLContext; without one nothing is drawn. Main thread only.

#include <cstdint>

namespace Platform {

class GLOverlay {
public:
    GLOverlay() = default;
    ~GLOverlay();
    GLOverlay(const GLOverlay&) = delete;
    GLOverlay& operator=(const GLOverlay&) = delete;

    // Takes width x height straight RGBA pixels as the picture (replacing the last one). False
    // without a context, for an empty size or when the drawing program cannot be built.
    bool SetPicture(const uint8_t* rgba, int width, int height);
    bool HasPicture() const { return muTexture != 0 && miWidth > 0 && miHeight > 0; }
    int GetWidth() const { return miWidth; }
    int GetHeight() const { return miHeight; }

    // Blends the picture over the bound framebuffer, whose size in pixels is given. False when
    // there is no picture.
    bool Draw(int framebufferWidth, int framebufferHeight) const;

    // Deletes the GL objects (the context must still be current).
    void Release();

private:
    bool MakeProgram();

    unsigned muProgram = 0;
    unsigned muTexture = 0;
    unsigned muBuffer = 0;
    unsigned muVertexArray = 0;
    int miWidth = 0;
    int miHeight = 0;
};

} // namespace Platform
