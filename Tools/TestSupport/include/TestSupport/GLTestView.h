#pragma once
// The headless GL context of a test process (EGL on Mesa, made once) and an offscreen view of one
// size, made once per size and bound as the framebuffer on every call. Null when no GL is
// available (Platform::GLContext::GetError says why).
//
// Every call also puts the context's state back to a new context's (what an earlier test or game
// left bound, enabled or set goes), so a test draws the same whatever ran before it in the process;
// and the views are released when the test program ends, before its statics go.

#include <gtest/gtest.h>

#include <ios>
#include <map>
#include <memory>
#include <utility>

#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLView.h"

namespace TestSupport {

namespace GLTestViewDetail {

using Views = std::map<std::pair<int, int>, std::unique_ptr<Platform::GLView>>;

inline Views& GetViews()
{
    static Views sViews;
    return sViews;
}

// The state a new OpenGL ES 2.0 context starts with, for what the game's renderers change.
inline void ResetContextState()
{
    const Platform::GLFunctions& gl = Platform::GL();
    // An error flag left set would fail this test's first check of GL errors; it is a fault of
    // whatever ran before (MESA_DEBUG=1 names the call), reported here.
    for (GLenum error = gl.GetError(), count = 0; error != GL_NO_ERROR && count < 8;
         error = gl.GetError(), ++count)
        ADD_FAILURE() << "GL error 0x" << std::hex << error
                      << " was left set by what ran before in this process";
    gl.UseProgram(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLint attributes = 0;
    gl.GetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint i = 0; i < attributes; ++i)
        gl.DisableVertexAttribArray(static_cast<GLuint>(i));
    GLint units = 0;
    gl.GetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    for (GLint i = units - 1; i >= 0; --i) {
        gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        gl.BindTexture(GL_TEXTURE_2D, 0);
    }
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL, GL_SCISSOR_TEST,
                              GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_COVERAGE, GL_STENCIL_TEST})
        gl.Disable(capability);
    gl.Enable(GL_DITHER);
    gl.BlendFunc(GL_ONE, GL_ZERO);
    gl.CullFace(GL_BACK);
    gl.DepthFunc(GL_LESS);
    gl.DepthMask(GL_TRUE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.StencilFunc(GL_ALWAYS, 0, ~0u);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.StencilMask(~0u);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl.ClearDepthf(1.0f);
    gl.ClearStencil(0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
}

// Releases the views at the end of the test program, while the context and the program's statics
// still exist. The display stays: terminating it unloads the driver, whose own lost blocks the
// leak checker would then report with no driver left to name them by.
class ReleaseAtEnd : public testing::EmptyTestEventListener {
public:
    void OnTestProgramEnd(const testing::UnitTest&) override { GetViews().clear(); }
};

} // namespace GLTestViewDetail

inline Platform::GLView* GetGLView(int width, int height)
{
    if (!Platform::GLContext::IsCreated()) {
        // Views of a context destroyed since (a test that ended its game's context) are forgotten;
        // with no context their destructors touch no GL.
        GLTestViewDetail::GetViews().clear();
        if (!Platform::GLContext::Create())
            return nullptr;
        static const bool listening = [] {
            testing::UnitTest::GetInstance()->listeners().Append(new GLTestViewDetail::ReleaseAtEnd());
            return true;
        }();
        (void)listening;
    }
    std::unique_ptr<Platform::GLView>& view = GLTestViewDetail::GetViews()[{width, height}];
    if (!view) {
        auto made = std::make_unique<Platform::GLView>();
        if (!made->CreateFramebuffer(width, height, Platform::GLView::EColourFormat::RGBA8))
            return nullptr;
        view = std::move(made);
    }
    GLTestViewDetail::ResetContextState();
    view->SetFramebuffer();
    return view.get();
}

} // namespace TestSupport
