#include "Vdl/KeptPicture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>

#include "Platform/GLContext.h"
#include "Platform/GLExtensions.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLProgram.h"
#include "Vdl/Device.h"
#include "Vdl/FrameTracker.h"

namespace Quenlaris {
namespace Vdl {
namespace {

// The unit square (Platform::MakeGLUnitSquare) over the viewport; each pixel's centre reads the
// centre of its own texel, the picture's first row being the framebuffer's first (its bottom) as
// drawn.
constexpr const char* K_VERTEX_SHADER = "attribute vec2 aPosition;\n"
                                        "varying vec2 vTexCoord;\n"
                                        "void main() {\n"
                                        "    vTexCoord = aPosition;\n"
                                        "    gl_Position = vec4(aPosition * 2.0 - 1.0, 0.0, 1.0);\n"
                                        "}\n";
constexpr const char* K_FRAGMENT_SHADER = "precision highp float;\n"
                                          "uniform sampler2D uPicture;\n"
                                          "varying vec2 vTexCoord;\n"
                                          "void main() {\n"
                                          "    gl_FragColor = texture2D(uPicture, vTexCoord);\n"
                                          "}\n";
constexpr GLuint K_POSITION = 0;

GLint Get(GLenum name)
{
    GLint value = 0;
    Platform::GL().GetIntegerv(name, &value);
    return value;
}

} // namespace

unsigned KeptPicture::suPicturesDrawn = 0;

bool KeptPicture::Target::operator==(const Target& other) const
{
    return miFramebuffer == other.miFramebuffer && miColour == other.miColour &&
           miDepthStencil == other.miDepthStencil && maViewport[0] == other.maViewport[0] &&
           maViewport[1] == other.maViewport[1] && maViewport[2] == other.maViewport[2] &&
           maViewport[3] == other.maViewport[3] && mb565 == other.mb565;
}

KeptPicture::~KeptPicture()
{
    if (!Platform::GLContext::IsCreated())
        return;
    DeleteFramebuffer();
    const Platform::GLFunctions& gl = Platform::GL();
    if (muProgram != 0) {
        if (Device::muBoundVp == muProgram)
            Device::BindVertexProgram(0);
        gl.DeleteProgram(muProgram);
    }
    if (muVertexArray != 0)
        gl.DeleteVertexArraysOES(1, &muVertexArray);
    if (muVertexBuffer != 0)
        gl.DeleteBuffers(1, &muVertexBuffer);
}

bool KeptPicture::ReadTarget(Target* target)
{
    // Only a whole framebuffer from its corner, unscissored, in a format copied bit for bit.
    Platform::GL().GetIntegerv(GL_VIEWPORT, target->maViewport);
    if (target->maViewport[0] != 0 || target->maViewport[1] != 0 || target->maViewport[2] <= 0 ||
        target->maViewport[3] <= 0 || Get(GL_SCISSOR_TEST) != 0)
        return false;
    if (Get(GL_DEPTH_BITS) != 24 || Get(GL_STENCIL_BITS) != 8)
        return false;
    const bool rgba8 =
        Get(GL_RED_BITS) == 8 && Get(GL_GREEN_BITS) == 8 && Get(GL_BLUE_BITS) == 8 && Get(GL_ALPHA_BITS) == 8;
    target->mb565 =
        Get(GL_RED_BITS) == 5 && Get(GL_GREEN_BITS) == 6 && Get(GL_BLUE_BITS) == 5 && Get(GL_ALPHA_BITS) == 0;
    if (!rgba8 && !target->mb565)
        return false;
    target->miFramebuffer = Get(GL_FRAMEBUFFER_BINDING);
    target->miColour = target->miDepthStencil = 0;
    if (target->miFramebuffer != 0 && sbImageCopies && DriverCopiesImages()) {
        target->miColour = AttachedRenderbuffer(GL_COLOR_ATTACHMENT0);
        const int depth = AttachedRenderbuffer(GL_DEPTH_ATTACHMENT);
        if (depth == AttachedRenderbuffer(GL_STENCIL_ATTACHMENT))
            target->miDepthStencil = depth;
    }
    return true;
}

int KeptPicture::AttachedRenderbuffer(unsigned attachment)
{
    const Platform::GLFunctions& gl = Platform::GL();
    GLint type = GL_NONE, name = 0;
    gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                           &type);
    if (type != GL_RENDERBUFFER)
        return 0;
    gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                           &name);
    return name;
}

bool KeptPicture::CopiesTo(int renderbuffer, int format) const
{
    // The image copy asks both images for the same sized format: a renderbuffer tells its own,
    // while a texture's cannot be asked in OpenGL ES, so only renderbuffers are copied to.
    if (renderbuffer == 0)
        return false;
    const Platform::GLFunctions& gl = Platform::GL();
    GLint bound = 0, internal = 0, width = 0, height = 0;
    gl.GetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    gl.BindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
    gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &internal);
    gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
    // The whole image: the copy then also stands for a clear of the whole framebuffer.
    return internal == format && width == miWidth && height == miHeight;
}

bool KeptPicture::DriverCopiesImages()
{
    static const bool sCopies = Platform::HasGLExtension("GL_EXT_copy_image");
    return sCopies;
}

bool KeptPicture::BeginDrawing()
{
    Target target;
    if (mbDrawing || !Platform::GLContext::IsCreated() || !ReadTarget(&target))
        return false;
    if (!MakeProgram() || !MakeObjects(target))
        return false;
    mbCopiesColour = CopiesTo(target.miColour, target.mb565 ? GL_RGB565 : GL_RGBA8_OES);
    // A 16-bit picture only where it is copied bit for bit (see the header).
    if (target.mb565 && !mbCopiesColour)
        return false;
    mbCopiesDepth = mbCopiesColour && CopiesTo(target.miDepthStencil, GL_DEPTH24_STENCIL8_OES);
    // A clear held for the framebuffer bound now clears it, not the picture.
    FrameTracker::SendHeldClear();
    Platform::GL().BindFramebuffer(GL_FRAMEBUFFER, muFramebuffer);
    mTarget = target;
    mbHeld = false;
    mbDrawing = true;
    ++suPicturesDrawn;
    return true;
}

void KeptPicture::EndDrawing()
{
    if (!mbDrawing)
        return;
    FrameTracker::SendHeldClear();
    Platform::GL().BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(mTarget.miFramebuffer));
    mbDrawing = false;
    mbHeld = true;
}

bool KeptPicture::IsHeldForTarget() const
{
    Target target;
    return mbHeld && !mbDrawing && ReadTarget(&target) && target == mTarget;
}

bool KeptPicture::Show()
{
    if (!IsHeldForTarget())
        return false;
    const Platform::GLFunctions& gl = Platform::GL();
    // The copies set every pixel's colour (and depth and stencil), so a clear still held keeps
    // only what they leave, sent after them: the software rasteriser then starts the frame's
    // drawing with the copies made, rather than finishing the clear alone first to copy over it.
    if (mbCopiesColour) {
        FrameTracker::DropColourOfHeldClear();
        gl.CopyImageSubDataEXT(muColour, GL_TEXTURE_2D, 0, 0, 0, 0, static_cast<GLuint>(mTarget.miColour),
                               GL_RENDERBUFFER, 0, 0, 0, 0, miWidth, miHeight, 1);
    }
    if (mbCopiesDepth) {
        FrameTracker::DropHeldClear();
        gl.CopyImageSubDataEXT(muDepthStencil, GL_RENDERBUFFER, 0, 0, 0, 0,
                               static_cast<GLuint>(mTarget.miDepthStencil), GL_RENDERBUFFER, 0, 0, 0, 0,
                               miWidth, miHeight, 1);
    }
    FrameTracker::BeforeDraw();
    // The render state as the drawn copy leaves it, whichever way the picture went.
    Device::SetAlphaBlendEnable(false);
    Device::SetDepthBufferEnable(false);
    Device::SetDepthBufferWriteEnable(false);
    Device::SetStencilEnable(false);
    Device::SetCullMode(CULL_NONE);
    Device::SetColourWriteEnable(true);
    Device::BindVertexProgram(muProgram);
    if (mbCopiesColour)
        return true;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, muColour);
    gl.BindVertexArrayOES(muVertexArray);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.BindVertexArrayOES(0);
    return true;
}

void KeptPicture::Prepare()
{
    if (muProgram != 0 || !Platform::GLContext::IsCreated())
        return;
    const unsigned bound = Device::muBoundVp;
    if (MakeProgram())
        Device::BindVertexProgram(bound);
}

bool KeptPicture::MakeProgram()
{
    if (muProgram != 0)
        return true;
    const Platform::GLAttributeLocation position = {K_POSITION, "aPosition"};
    muProgram = Platform::BuildGLProgram("KeptPicture", K_VERTEX_SHADER, K_FRAGMENT_SHADER, &position, 1);
    if (muProgram == 0)
        return false;
    const Platform::GLFunctions& gl = Platform::GL();
    Device::BindVertexProgram(muProgram);
    gl.Uniform1i(gl.GetUniformLocation(muProgram, "uPicture"), 0);
    const Platform::GLUnitSquare square = Platform::MakeGLUnitSquare(K_POSITION);
    muVertexArray = square.muVertexArray;
    muVertexBuffer = square.muBuffer;
    return true;
}

bool KeptPicture::MakeObjects(const Target& target)
{
    const int width = target.maViewport[2], height = target.maViewport[3];
    if (muFramebuffer != 0 && width == miWidth && height == miHeight && target.mb565 == mbPicture565)
        return true;
    DeleteFramebuffer();
    const Platform::GLFunctions& gl = Platform::GL();
    muColour = Platform::MakeGLClampedTexture(GL_NEAREST);
    // A sized format where the picture may be copied (the extension needs OpenGL ES 3, which
    // takes one): the copy asks both images for the same.
    if (target.mb565)
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                      nullptr);
    else
        gl.TexImage2D(GL_TEXTURE_2D, 0, DriverCopiesImages() ? GL_RGBA8_OES : GL_RGBA, width, height, 0,
                      GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenRenderbuffers(1, &muDepthStencil);
    gl.BindRenderbuffer(GL_RENDERBUFFER, muDepthStencil);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    gl.GenFramebuffers(1, &muFramebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, muFramebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, muColour, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, muDepthStencil);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, muDepthStencil);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target.miFramebuffer));
    if (!complete) {
        std::fprintf(stderr, "KeptPicture: framebuffer %dx%d is incomplete\n", width, height);
        DeleteFramebuffer();
        return false;
    }
    miWidth = width;
    miHeight = height;
    mbPicture565 = target.mb565;
    return true;
}

void KeptPicture::DeleteFramebuffer()
{
    const Platform::GLFunctions& gl = Platform::GL();
    if (muFramebuffer != 0)
        gl.DeleteFramebuffers(1, &muFramebuffer);
    if (muColour != 0) {
        FrameTracker::NoteTextureChange(muColour);
        gl.DeleteTextures(1, &muColour);
    }
    if (muDepthStencil != 0)
        gl.DeleteRenderbuffers(1, &muDepthStencil);
    muFramebuffer = muColour = muDepthStencil = 0;
    miWidth = miHeight = 0;
    mbHeld = false;
}

} // namespace Vdl
} // namespace Quenlaris
