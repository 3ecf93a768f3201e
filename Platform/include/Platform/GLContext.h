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
    // Releases the context and the display (a window's context stays the window's); ends the GL
    // thread first when one runs.
    static void Destroy();
    static bool IsCreated();
    // Makes the context current on the calling thread, or lets the calling thread go of it (so
    // that another can make it current). False without a context or when EGL refuses.
    static bool MakeCurrent();
    static bool ReleaseCurrent();

    // Sets how many threads Mesa's software rasteriser starts (LP_NUM_THREADS), unless the
    // environment already says: two, or none on a single core (the drawing thread rasterises).
    // Called before a driver is loaded (this context's or the window's); a GPU driver ignores it.
    static void ChooseRasteriserThreads();
    static const std::string& GetError();

    // Ends an offscreen frame whose commands were just submitted: marks where the frame ends in
    // the command stream and waits until the frame before it is drawn. A display paces frames
    // this way, presenting one while the next is drawn; offscreen nothing else does, and the
    // game's thread can run many frames ahead of a driver that rasterises on the CPU, which
    // holds every queued frame's commands and their memory (hundreds of MB in play). So at
    // most one frame is queued behind the one being drawn. Without fences in the driver it
    // waits for the frame itself. No-op (false) without a context or with the window's, whose
    // presentation paces it.
    static bool EndOffscreenFrame();
};

} // namespace Platform
