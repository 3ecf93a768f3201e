#pragma once
// Drives GL from a thread of its own. While it runs, the context is current on that thread and
// every call made through Platform::GL() on the program's thread is queued for it, in order:
// - a call that returns nothing is copied with the memory it reads (buffer and texture data,
//   uniform values, names to delete, and for a draw from client-side arrays or indices the
//   vertices and indices it reads), and the caller goes on at once;
// - a query of state the queue follows (the viewport, the scissor test, the bound framebuffer,
//   renderbuffer and 2D textures, and a framebuffer's bits and attachments, as last found) is
//   answered at once from it (as the calls that set it leave it: one the driver refuses with an
//   error may leave it wrong until it is set again);
// - any other call that returns a value or writes into the caller's memory (other queries, name
//   generators, reading pixels), and a call whose memory the queue does not copy (shader
//   sources, a texture in a format it cannot size, more than a megabyte) waits until the thread
//   has run everything before it and the call itself.
// The software rasteriser shades vertices and sets up triangles on the thread that makes the draw
// calls, so queuing them takes that work off the game's thread, which updates the next frame
// meanwhile. The queue holds at most about a frame: EndFrame waits until the thread has run the
// frame before.
//
// One program thread makes GL calls while the thread runs, the one that started it.

#include <cstdint>
#include <utility>

namespace Platform {

class GLThread {
public:
    // Moves GLContext's context, current on the calling thread, to a new GL thread and installs
    // the queueing table over the table current now, which the GL thread then calls. False, with
    // nothing changed, without a context or when already running.
    static bool Start();
    // Runs everything queued, ends the thread, makes the context current on the calling thread
    // again and puts the table back. Nothing when not running.
    static void Stop();
    static bool IsRunning();
    // Whether the calling thread is the GL thread.
    static bool IsGLThread();

    // Waits until every call queued so far has run. Nothing when not running.
    static void Finish();
    // Runs function(argument) on the GL thread after everything queued and waits for it; runs it
    // at once when not running or when called on the GL thread.
    static void Call(void (*function)(void*), void* argument);
    template <class F>
    static void Run(F&& function)
    {
        Call([](void* f) { (*static_cast<std::remove_reference_t<F>*>(f))(); }, &function);
    }
    // Queues function(argument) to run on the GL thread after everything queued; the argument
    // must stay valid until it has run. Runs it at once when not running or on the GL thread.
    static void Post(void (*function)(void*), void* argument);
    // Ends a frame: hands what is queued to the GL thread and waits until it has run every call
    // queued before the previous EndFrame.
    static void EndFrame();
    // Marks the end of a frame's drawing into a target that keeps its pixels from one frame to
    // the next. A frame whose calls repeat, byte for byte, those of the two frames before it, and
    // that replaces the whole picture of a framebuffer (clears the colour without a scissor, or
    // copies a picture over the viewport) before it draws, and draws into that one alone, runs
    // none of them: the target already holds its picture and every object what those calls
    // would leave. Such a frame's calls are held
    // until its end to be compared; one that must wait for the GL thread on the way (a query,
    // reading pixels) runs them. Calls through Call and Post (a window's present, a frame's fence)
    // are not the frame's, and run as they come.
    static void FrameDrawn();
    // Frames whose calls were dropped so, since Start.
    static uint64_t RepeatedFrames();
};

} // namespace Platform
