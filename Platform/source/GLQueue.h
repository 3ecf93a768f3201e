#pragma once
// The inside of Platform::GLThread, shared by its files: the batches of queued commands the
// caller fills and the GL thread runs (GLQueue.cpp), the queueing table's entries with the state
// they follow (GLQueueTable.cpp), and the thread itself (GLThread.cpp).

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Platform/GLFunctions.h"

namespace Platform {
namespace GLQueue {

// A queued command: its header, then its fixed part, then the bytes it carries, each part
// starting on a multiple of K_ALIGN.
using Execute = void (*)(const GLFunctions& gl, std::byte* command);
struct Header {
    Execute mExecute;
    size_t muSize; // the whole command's, header included, with K_PLATFORM_COMMAND or not
};
constexpr size_t K_ALIGN = 16;
constexpr size_t AlignUp(size_t size)
{
    return (size + K_ALIGN - 1) & ~(K_ALIGN - 1);
}
constexpr size_t K_HEADER_SIZE = AlignUp(sizeof(Header));
// Marks, in a header's size (always a multiple of K_ALIGN), a command of the platform's own
// (GLThread::Call and Post: a window's present, a frame's fence) rather than a call of the game's.
constexpr size_t K_PLATFORM_COMMAND = 1;
inline size_t CommandSize(const Header& header)
{
    return header.muSize & ~(K_ALIGN - 1);
}

// Batches in flight: the one being filled, the one being run, and room for the thread to fall
// behind by a little more while the caller fills the next.
constexpr int K_BATCHES = 4;
// A batch is handed over once it holds this much, so the thread starts early in a frame.
constexpr size_t K_HAND_OVER_BYTES = 64 * 1024;
constexpr size_t K_FIRST_CAPACITY = 256 * 1024;
// Memory a call reads beyond this is not copied: the call waits instead.
constexpr size_t K_MAX_COPIED_BYTES = 1024 * 1024;
// Where the hash of a frame's calls starts.
constexpr uint64_t K_FRAME_HASH_SEED = 0x9e3779b97f4a7c15ull;
// A frame held to be compared with the frame before stops being held beyond this much.
constexpr size_t K_MAX_HELD_BYTES = 16 * 1024 * 1024;
// Vertex attributes whose arrays are followed (at most the driver's own limit).
constexpr unsigned K_ATTRIBUTES = 32;

struct Batch {
    std::unique_ptr<std::byte[]> mpBytes;
    size_t muCapacity = 0;
    size_t muUsed = 0;
};

// The vertex array state that says whether a draw reads the caller's memory: per vertex array
// object, its element buffer and, per attribute, whether it is enabled and its buffer.
struct VertexAttribute {
    GLuint muBuffer = 0;
    // Whether how it was last pointed is known (so a client-side array can be copied): from the
    // start (a new array object's attributes are as below), read from the driver or pointed
    // through the queue; not once the buffer it pointed into is deleted.
    bool mbPointed = true;
    GLint miSize = 4;
    GLenum meType = GL_FLOAT;
    GLboolean mbNormalized = GL_FALSE;
    GLsizei miStride = 0;
    const void* mpPointer = nullptr;
    // The GL thread's driver points it at a copy made for a draw, not at the caller's memory.
    bool mbAtCopy = false;
};
struct VertexArrayState {
    GLuint muElementBuffer = 0;
    uint32_t muEnabled = 0;
    std::array<VertexAttribute, K_ATTRIBUTES> maAttributes{};
    // An attribute beyond those followed was enabled or pointed: every draw then waits.
    bool mbUnknown = false;
};

// Texture units whose 2D binding is followed.
constexpr unsigned K_UNITS = 32;
// What a query the driver refused leaves in its answer's place.
constexpr GLint K_NOT_WRITTEN = std::numeric_limits<GLint>::min();

// State queries the caller's thread answers without waiting: what the queue's own calls set (the
// viewport, the scissor test, the bound framebuffer, renderbuffer and 2D textures) and what was
// last found of a framebuffer (its bits and attachments), kept until a call that may change what
// a framebuffer holds. A value not known (a call the driver may have refused, a unit not followed)
// is asked of the driver, which makes it known again. The values found have room for a few
// framebuffers' bits and attachments from the queue's start, so the first queries of a picture
// kept in play make no heap call.
struct KnownState {
    static constexpr size_t K_FOUND_RESERVED = 64;
    KnownState() { maFound.reserve(K_FOUND_RESERVED); }

    GLint maViewport[4] = {};
    GLint maMaxViewport[2] = {};
    bool mbViewportKnown = false;
    bool mbScissorTest = false;
    GLuint muFramebuffer = 0;
    bool mbFramebufferKnown = false;
    GLuint muRenderbuffer = 0;
    GLenum meActiveTexture = GL_TEXTURE0;
    unsigned muUnits = 0; // the driver's, up to K_UNITS
    std::array<GLuint, K_UNITS> maTextures{};
    uint32_t muTexturesKnown = 0; // a bit a unit
    struct Found {
        GLuint muFramebuffer;
        GLenum meAttachment; // GL_NONE for the framebuffer's own values
        GLenum meName;
        GLint miValue;
    };
    std::vector<Found> maFound;
};

struct Queue {
    const GLFunctions* mpTarget = nullptr; // what the GL thread calls
    const GLFunctions* mpPrevious = nullptr; // the table current before the queue's
    std::thread mThread;
    std::thread::id mCaller;

    std::mutex mMutex;
    std::condition_variable mToThread;
    std::condition_variable mToCaller;
    // Batches handed over and batches run, counted from the start; batch n is maBatches[n % K].
    uint64_t muHandedOver = 0;
    uint64_t muRun = 0;
    bool mbQuit = false;
    std::array<Batch, K_BATCHES> maBatches;

    // The caller's own state, read and written on its thread only.
    Batch* mpFilling = nullptr;
    uint64_t muLastFrameEnd = 0;
    GLuint muArrayBuffer = 0;
    GLuint muVertexArray = 0;
    unsigned muAttributes = 0; // the driver's, up to K_ATTRIBUTES
    std::unordered_map<GLuint, VertexArrayState> mVertexArrays;
    GLint miUnpackAlignment = 4;
    bool mbUnpackKnown = true;
    KnownState mKnown;

    // Repeated frames (GLThread::FrameDrawn): the hash of the game's calls queued since the last
    // frame's end (platform commands left out), up to muHashed bytes of the batch being filled.
    uint64_t muFrameHash = K_FRAME_HASH_SEED;
    size_t muHashed = 0;
    uint64_t muLastFrameHash = 0;
    // Frames in a row whose calls were those of the frame before.
    uint64_t muRepeats = 0;
    // Whether this frame's calls are being held in the batch being filled, from muHoldStart, to
    // be dropped at its end if they repeat the frame before. A wait for the GL thread once a call
    // of the game's is held, or more than K_MAX_HELD_BYTES, lets them go.
    bool mbHolding = false;
    size_t muHoldStart = 0;
    // What this frame did so far: queued a call of the game's, drew, and, before drawing,
    // replaced the whole picture of the framebuffer muFrameTarget (a clear of the colour without
    // a scissor, or a copy into a renderbuffer covering the viewport), drawing into no other.
    bool mbFrameCalls = false;
    bool mbFrameDrew = false;
    bool mbFrameReplaces = false;
    GLuint muFrameTarget = 0;
    uint64_t muRepeatedFrames = 0;
};

// The running queue, and the GL thread: written by the caller's thread, read on the GL thread too.
extern std::atomic<Queue*> gpQueue;
extern std::atomic<std::thread::id> gGLThread;

// The running queue, on the caller's thread.
inline Queue& Q()
{
    return *gpQueue.load(std::memory_order_relaxed);
}

// Whether the caller's side of the queue may be used from this thread.
bool QueuesHere();

// Hands the batch being filled to the GL thread (when it holds anything) and takes the next,
// waiting until the thread has run what was last in it. Returns the number of the batch handed.
// A frame's calls being held are let go when this frame has queued calls of the game's.
uint64_t HandOver();
// Hands the batch over unless this frame's calls are being held.
void HandOverUnlessHeld();
// Ends a frame's calls (GLThread::FrameDrawn).
void EndFrameCalls();
// A draw queued or made, and a call that replaces the bound framebuffer's whole picture: a
// frame's calls repeat only when they replace the picture before they draw and draw into that
// framebuffer alone.
inline void NoteDraw();
inline void NoteReplacingPicture();
// Waits until the GL thread has run the batch numbered `batch` and those before it.
void WaitUntilRun(uint64_t batch);
// Room for a command of `size` bytes (header excluded) in the batch being filled, zeroed so
// that equal calls are equal bytes.
std::byte* Append(Execute execute, size_t size, bool platform = false);
// After a command is written: a batch that holds enough is handed over.
void AfterAppend();

// The table that queues every call, its entries run on the caller's thread.
const GLFunctions& QueueingTable();
// Reads what the queue follows of the context's state, on the thread where it is current.
void ReadContextState(const GLFunctions& gl, Queue* queue);

inline void NoteDraw()
{
    Queue& queue = Q();
    // Only draws into the framebuffer whose picture the frame replaced: a draw that may blend over
    // what an earlier frame drew (before the picture is replaced, or into another target) makes
    // a picture that changes while the calls repeat.
    if (!queue.mKnown.mbFramebufferKnown || queue.mKnown.muFramebuffer != queue.muFrameTarget)
        queue.mbFrameReplaces = false;
    queue.mbFrameDrew = true;
}

inline void NoteReplacingPicture()
{
    Queue& queue = Q();
    if (!queue.mbFrameDrew && !queue.mbFrameReplaces && queue.mKnown.mbFramebufferKnown) {
        queue.mbFrameReplaces = true;
        queue.muFrameTarget = queue.mKnown.muFramebuffer;
    }
}

// A call run on the GL thread while the caller waits: `call` lives on the caller's stack.
template <class F>
void RunAndWait(F& call, bool platform = false)
{
    std::byte* command = Append([](const GLFunctions& gl, std::byte* p) { (**reinterpret_cast<F**>(p))(gl); },
                                sizeof(F*), platform);
    *reinterpret_cast<F**>(command) = &call;
    WaitUntilRun(HandOver());
}

template <class R, class F>
R Wait(F&& call)
{
    if constexpr (std::is_void_v<R>) {
        auto run = [&](const GLFunctions& gl) { call(gl); };
        RunAndWait(run);
    } else {
        R result{};
        auto run = [&](const GLFunctions& gl) { result = call(gl); };
        RunAndWait(run);
        return result;
    }
}

// A call whose arguments are all values, queued with them.
template <auto Member, class... A>
void Queued(A... arguments)
{
    using Arguments = std::tuple<A...>;
    std::byte* command = Append(
        [](const GLFunctions& gl, std::byte* p) { std::apply(gl.*Member, *reinterpret_cast<Arguments*>(p)); },
        sizeof(Arguments));
    new (command) Arguments(arguments...);
    AfterAppend();
}

// A call queued with its arguments and a copy of `size` bytes at `data` (null stays null): the
// copy replaces the pointer argument at position `Index` when it runs.
template <auto Member, size_t Index, class... A>
void QueuedWithBytes(const void* data, size_t size, A... arguments)
{
    using Arguments = std::tuple<A...>;
    struct Fixed {
        Arguments mArguments;
        bool mbNull;
    };
    const size_t fixed = AlignUp(sizeof(Fixed));
    std::byte* command = Append(
        [](const GLFunctions& gl, std::byte* p) {
            Fixed& f = *reinterpret_cast<Fixed*>(p);
            if (!f.mbNull)
                std::get<Index>(f.mArguments) =
                    reinterpret_cast<std::tuple_element_t<Index, Arguments>>(p + AlignUp(sizeof(Fixed)));
            std::apply(gl.*Member, f.mArguments);
        },
        fixed + (data != nullptr ? size : 0));
    Fixed* f = new (command) Fixed{Arguments(arguments...), data == nullptr};
    // The copy stands for the caller's memory: where that memory lies does not make the call differ.
    if (data != nullptr)
        std::get<Index>(f->mArguments) = nullptr;
    if (data != nullptr && size > 0)
        std::memcpy(command + fixed, data, size);
    AfterAppend();
}

} // namespace GLQueue
} // namespace Platform
