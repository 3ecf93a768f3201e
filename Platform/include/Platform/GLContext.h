#pragma once
// The process's OpenGL ES 2.0 context, standing in for the platform's GL context: EGL on Mesa's
// surfaceless platform (no window system or display needed), one GLES 2 context, current on the
// thread that created it; or, when Platform::GameWindow is open, the window's context for the
// game. Drawing goes into the offscreen framebuffer of Platform::GLView either way.

#include <string>

namespace Platform {

class GLContext {
public:
    // Creates the display and context and makes the context current. Safe to call again: later
    // calls return the first call's result. On failure returns false; GetError says why.
    static bool Create();
    // Releases the context and the display (a window's context stays the window's).
    static void Destroy();
    static bool IsCreated();
    static const std::string& GetError();
};

} // namespace Platform
