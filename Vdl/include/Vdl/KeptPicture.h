#pragma once
// A picture drawn once into a framebuffer of its own and laid down again in later frames, for a
// part of the frame that costs much to draw and often stays the same (the world's floor under a
// still camera). Its framebuffer takes the size of the viewport and the formats of the framebuffer
// bound when drawing begins (RGBA8 colour, 24-bit depth, 8-bit stencil), so that what is drawn
// into it comes out as it would have in that framebuffer; Show then copies the colour texel for
// texel (nearest sampling, each texel's centre on its pixel's), so the picture shown is the
// picture drawn. Depth and stencil are not copied: what later draws test against is the owner's
// to lay down again.
//
// Two states: empty (after construction and Forget) and held (after BeginDrawing and
// EndDrawing). A picture is held for the framebuffer and viewport it was drawn for; Show refuses
// any other. Other formats are not kept (BeginDrawing refuses them): a 16-bit picture shown at
// a size other than the screen's came back a step off in places on the software rasteriser. The GL objects are made on the first BeginDrawing and
// deleted with the picture while the context lives. Main thread only.

namespace Quenlaris {
namespace Vdl {

class KeptPicture {
public:
    KeptPicture() = default;
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Binds the picture's framebuffer for drawing, made (or made anew) for the framebuffer and
    // viewport bound now; the picture is empty until EndDrawing. The caller clears it. False,
    // with nothing changed, without a context or for a format it does not keep.
    bool BeginDrawing();
    // Binds the framebuffer bound at BeginDrawing again; the picture drawn is held.
    void EndDrawing();
    // Whether a picture is held for the framebuffer and viewport bound now.
    bool IsHeldForTarget() const;
    bool IsHeld() const { return mbHeld; }
    // Copies the held picture's colour over the bound framebuffer's (no blending, depth test,
    // depth or stencil writes); false, drawing nothing, when IsHeldForTarget is false.
    bool Show();
    // Empty again; the GL objects stay for the next drawing.
    void Forget() { mbHeld = false; }

    // Framebuffers the pictures of the process were drawn into so far (for tests).
    static unsigned GetPicturesDrawn() { return suPicturesDrawn; }

private:
    struct Target {
        int miFramebuffer = 0;
        int maViewport[4] = {};
        bool operator==(const Target& other) const;
    };
    static bool ReadTarget(Target* target);
    bool MakeObjects(const Target& target);
    bool MakeProgram();
    void DeleteFramebuffer();

    Target mTarget;
    bool mbHeld = false;
    bool mbDrawing = false;
    int miWidth = 0, miHeight = 0;
    unsigned muFramebuffer = 0, muColour = 0, muDepthStencil = 0;
    unsigned muProgram = 0, muVertexArray = 0, muVertexBuffer = 0;
    static unsigned suPicturesDrawn;
};

} // namespace Vdl
} // namespace Quenlaris
