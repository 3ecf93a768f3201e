/*
 * Draws one RGBA picture over a whole framebuffer, as a textured unit square blended onto what is
 * there. SetPicture uploads the pixels, first making the program, square and texture if they do
 * not exist yet; Draw then only binds them. Both hold a SavedState while they work, so what it
 * recorded is put back however they return. Release gives the objects up, and a later SetPicture
 * makes them anew.
 */
#include "Platform/GLOverlay.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLProgram.h"

namespace Platform {
namespace {

// The picture is kept with straight alpha and blended premultiplied, so that the frame's alpha
// stays opaque under it.
constexpr const char* K_VERTEX_SHADER = "attribute vec2 aPosition;\n"
                                        "varying vec2 vTexCoord;\n"
                                        "void main() {\n"
                                        "    vTexCoord = vec2(aPosition.x, 1.0 - aPosition.y);\n"
                                        "    gl_Position = vec4(aPosition * 2.0 - 1.0, 0.0, 1.0);\n"
                                        "}\n";
constexpr const char* K_FRAGMENT_SHADER = "precision mediump float;\n"
                                          "uniform sampler2D uPicture;\n"
                                          "varying vec2 vTexCoord;\n"
                                          "void main() {\n"
                                          "    vec4 colour = texture2D(uPicture, vTexCoord);\n"
                                          "    gl_FragColor = vec4(colour.rgb * colour.a, colour.a);\n"
                                          "}\n";
// The unit square's position (the picture's first row is the top of the frame).
constexpr GLuint K_POSITION = 0;

// For state of a single value only: a query that writes more, such as the viewport's four, would
// run past `value`.
GLint Get(GLenum name)
{
    GLint value = 0;
    GL().GetIntegerv(name, &value);
    return value;
}

void SetCapability(GLenum capability, bool on)
{
    if (on)
        GL().Enable(capability);
    else
        GL().Disable(capability);
}

// The state drawing changes, as found before it and put back after.
class SavedState {
public:
    SavedState()
    {
        for (size_t i = 0; i < sizeof maCapabilities / sizeof maCapabilities[0]; ++i)
            mabOn[i] = Get(maCapabilities[i]) != 0;
        GL().GetIntegerv(GL_VIEWPORT, maViewport);
        GL().GetIntegerv(GL_COLOR_WRITEMASK, maColourMask);
        miProgram = Get(GL_CURRENT_PROGRAM);
        miActiveTexture = Get(GL_ACTIVE_TEXTURE);
        // The 2D binding belongs to a unit, and the overlay works on unit 0: the caller's unit is
        // recorded first, then unit 0 is made active so that its binding is the one read.
        GL().ActiveTexture(GL_TEXTURE0);
        miTexture = Get(GL_TEXTURE_BINDING_2D);
        miArrayBuffer = Get(GL_ARRAY_BUFFER_BINDING);
        miVertexArray = Get(GL_VERTEX_ARRAY_BINDING_OES);
        miBlendSource = Get(GL_BLEND_SRC_RGB);
        miBlendDestination = Get(GL_BLEND_DST_RGB);
        miUnpackAlignment = Get(GL_UNPACK_ALIGNMENT);
    }
    ~SavedState()
    {
        const GLFunctions& gl = GL();
        for (size_t i = 0; i < sizeof maCapabilities / sizeof maCapabilities[0]; ++i)
            SetCapability(maCapabilities[i], mabOn[i]);
        gl.Viewport(maViewport[0], maViewport[1], maViewport[2], maViewport[3]);
        gl.ColorMask(GLboolean(maColourMask[0]), GLboolean(maColourMask[1]), GLboolean(maColourMask[2]),
                     GLboolean(maColourMask[3]));
        gl.UseProgram(GLuint(miProgram));
        // Unit 0 is still active here, so the binding returns to the unit it was read from; only
        // then may the caller's unit come back.
        gl.BindTexture(GL_TEXTURE_2D, GLuint(miTexture));
        gl.ActiveTexture(GLenum(miActiveTexture));
        gl.BindBuffer(GL_ARRAY_BUFFER, GLuint(miArrayBuffer));
        gl.BindVertexArrayOES(GLuint(miVertexArray));
        gl.BlendFunc(GLenum(miBlendSource), GLenum(miBlendDestination));
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, miUnpackAlignment);
    }
    // A copy would put the same state back a second time, at its own end.
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    // mabOn[i] goes with maCapabilities[i] and takes its size from this list, so a capability
    // added here is saved and restored too.
    static constexpr GLenum maCapabilities[] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST,
                                                GL_STENCIL_TEST};
    bool mabOn[sizeof maCapabilities / sizeof maCapabilities[0]] = {};
    GLint maViewport[4] = {};
    GLint maColourMask[4] = {1, 1, 1, 1};
    GLint miProgram = 0;
    GLint miActiveTexture = GL_TEXTURE0;
    GLint miTexture = 0;
    GLint miArrayBuffer = 0;
    GLint miVertexArray = 0;
    GLint miBlendSource = GL_ONE;
    GLint miBlendDestination = GL_ZERO;
    GLint miUnpackAlignment = 4;
};

} // namespace

// Needs the context to be usable from this thread, not just created, as Release makes GL calls.
GLOverlay::~GLOverlay()
{
    if (GLContext::IsCreated())
        Release();
}

// A nonzero muProgram means that the square exists too. After a failed build it stays 0, so the
// next SetPicture tries again. The bindings change here, so the caller must already hold a
// SavedState.
bool GLOverlay::MakeProgram()
{
    if (muProgram != 0)
        return true;
    const GLFunctions& gl = GL();
    const GLAttributeLocation position = {K_POSITION, "aPosition"};
    const GLuint program = BuildGLProgram("GLOverlay", K_VERTEX_SHADER, K_FRAGMENT_SHADER, &position, 1);
    if (program == 0)
        return false;
    muProgram = program;
    gl.UseProgram(muProgram);
    // The program keeps this value, so Draw need not set the sampler again.
    gl.Uniform1i(gl.GetUniformLocation(muProgram, "uPicture"), 0);
    const GLUnitSquare square = MakeGLUnitSquare(K_POSITION);
    muVertexArray = square.muVertexArray;
    muBuffer = square.muBuffer;
    return true;
}

// Expects width * height * 4 bytes without padding between rows: 24 for a picture of 3 by 2.
bool GLOverlay::SetPicture(const uint8_t* rgba, int width, int height)
{
    if (!GLContext::IsCreated() || rgba == nullptr || width <= 0 || height <= 0)
        return false;
    const SavedState saved;
    if (!MakeProgram())
        return false;
    const GLFunctions& gl = GL();
    if (muTexture == 0) {
        // The new texture comes back bound, so only the other branch has to bind.
        muTexture = MakeGLClampedTexture(GL_LINEAR);
    } else {
        gl.BindTexture(GL_TEXTURE_2D, muTexture);
    }
    // An alignment of 8 left by the caller would misread odd widths: a row of 3 pixels is 12 bytes
    // but would be stepped over as 16.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The size 0 that Release leaves never matches, so a texture made after it gets its storage
    // from TexImage2D.
    if (width == miWidth && height == miHeight)
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    else
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    miWidth = width;
    miHeight = height;
    return true;
}

// Draws into whichever framebuffer is bound; the size given only sets the viewport.
bool GLOverlay::Draw(int framebufferWidth, int framebufferHeight) const
{
    if (!HasPicture() || framebufferWidth <= 0 || framebufferHeight <= 0)
        return false;
    const SavedState saved;
    const GLFunctions& gl = GL();
    // With the depth test off, the depth buffer is not written either.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_STENCIL_TEST);
    gl.Enable(GL_BLEND);
    // For a texel of alpha 0.5 over an opaque frame, the alpha becomes 0.5 + 1.0 * (1 - 0.5) =
    // 1.0.
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.Viewport(0, 0, framebufferWidth, framebufferHeight);
    gl.UseProgram(muProgram);
    gl.BindTexture(GL_TEXTURE_2D, muTexture);
    gl.BindVertexArrayOES(muVertexArray);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    return true;
}

void GLOverlay::Release()
{
    const GLFunctions& gl = GL();
    if (muTexture)
        gl.DeleteTextures(1, &muTexture);
    if (muBuffer)
        gl.DeleteBuffers(1, &muBuffer);
    if (muVertexArray)
        gl.DeleteVertexArraysOES(1, &muVertexArray);
    if (muProgram)
        gl.DeleteProgram(muProgram);
    // The zeros make a second Release do nothing and the next SetPicture build everything again.
    muTexture = muBuffer = muVertexArray = muProgram = 0;
    miWidth = miHeight = 0;
}

} // namespace Platform
