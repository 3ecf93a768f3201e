#pragma once
// A picture drawn once into a framebuffer of its own and laid down again in later frames, for a
// part of the frame that costs much to draw and often stays the same (the world's floor under a
// still camera). Its framebuffer takes the size of the viewport and the formats of the framebuffer
// bound when drawing begins (RGBA8 colour, 24-bit depth, 8-bit stencil), so that what is drawn
// into it comes out as it would have in that framebuffer; Show then lays the colour down texel
// for texel, so the picture shown is the picture drawn. Where the driver copies images
// (GL_EXT_copy_image) into a target whose colour is a renderbuffer of the picture's format and
// size, Show copies the colour, and the depth and stencil too when they are one renderbuffer of the
// picture's; else it draws the colour (nearest sampling, each texel's centre on its pixel's), and
// what later draws test against is the owner's to lay down again (ShowsDepth tells which).
//
// Two states: empty (after construction and Forget) and held (after BeginDrawing and
// EndDrawing). A picture is held for the framebuffer and viewport it was drawn for; Show refuses
// any other. A 16-bit (RGB565) framebuffer is kept only where its colour is copied (a
// renderbuffer of that format, the driver copying images): drawn back, a 16-bit picture shown at
// a size other than the screen's came back a step off in places on the software rasteriser,
// while the copy is bit for bit. Other formats are not kept (BeginDrawing refuses them). The GL objects are made on the first BeginDrawing and
// deleted with the picture while the context lives. Main thread only.

namespace Quenlaris {
namespace Vdl {

class KeptPicture {
public:
    KeptPicture() = default;
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Makes the program and the square the picture is drawn back with, where a context is
    // current, ahead of the first BeginDrawing (which makes them otherwise); the bound program is
    // left as it was. Main thread, at a load.
    void Prepare();
    // Binds the picture's framebuffer for drawing, made (or made anew) for the framebuffer and
    // viewport bound now; the picture is empty until EndDrawing. The caller clears it. False,
    // with nothing changed, without a context or for a format it does not keep.
    bool BeginDrawing();
    // Binds the framebuffer bound at BeginDrawing again; the picture drawn is held.
    void EndDrawing();
    // Whether a picture is held for the framebuffer and viewport bound now.
    bool IsHeldForTarget() const;
    bool IsHeld() const { return mbHeld; }
    // Lays the held picture's colour over the bound framebuffer's (and its depth and stencil,
    // where ShowsDepth), as a draw with no blending, depth test, depth or stencil writes would,
    // and leaves the render state as such a draw does; false, changing nothing, when
    // IsHeldForTarget is false. A clear the frame still holds (FrameTracker) keeps only the
    // buffers the picture leaves, and is sent after it.
    bool Show();
    // Whether Show lays down the depth and stencil the picture was drawn with, for the target
    // the picture is held for.
    bool ShowsDepth() const { return mbHeld && mbCopiesDepth; }
    // Empty again; the GL objects stay for the next drawing.
    void Forget() { mbHeld = false; }

    // Framebuffers the pictures of the process were drawn into so far (for tests).
    static unsigned GetPicturesDrawn() { return suPicturesDrawn; }
    // Whether pictures are copied where the driver copies images (the default); off, they are
    // drawn as for a target the driver cannot copy into (for tests of that way on any driver).
    static void SetImageCopies(bool allowed) { sbImageCopies = allowed; }

private:
    struct Target {
        int miFramebuffer = 0;
        // The framebuffer's colour renderbuffer and its depth and stencil one, where the driver
        // copies images; else 0.
        int miColour = 0, miDepthStencil = 0;
        int maViewport[4] = {};
        // RGB565 colour (else RGBA8).
        bool mb565 = false;
        bool operator==(const Target& other) const;
    };
    static bool ReadTarget(Target* target);
    static int AttachedRenderbuffer(unsigned attachment);
    static bool DriverCopiesImages();
    // Whether the renderbuffer has the sized format and the picture's size.
    bool CopiesTo(int renderbuffer, int format) const;
    bool MakeObjects(const Target& target);
    bool MakeProgram();
    void DeleteFramebuffer();

    Target mTarget;
    bool mbHeld = false;
    bool mbDrawing = false;
    int miWidth = 0, miHeight = 0;
    bool mbPicture565 = false;
    // Whether Show copies the colour into the target's, and the depth and stencil too.
    bool mbCopiesColour = false, mbCopiesDepth = false;
    unsigned muFramebuffer = 0, muColour = 0, muDepthStencil = 0;
    unsigned muProgram = 0, muVertexArray = 0, muVertexBuffer = 0;
    static unsigned suPicturesDrawn;
    static inline bool sbImageCopies = true;
};

} // namespace Vdl
} // namespace Quenlaris
