#include "Platform/GLThread.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"

namespace Platform {
namespace {

// A queued command: its header, then its fixed part, then the bytes it carries, each part
// starting on a multiple of K_ALIGN.
using Execute = void (*)(const GLFunctions& gl, std::byte* command);
struct Header {
    Execute mExecute;
    size_t muSize; // the whole command's, header included
};
constexpr size_t K_ALIGN = 16;
constexpr size_t AlignUp(size_t size)
{
    return (size + K_ALIGN - 1) & ~(K_ALIGN - 1);
}
constexpr size_t K_HEADER_SIZE = AlignUp(sizeof(Header));

// Batches in flight: the one being filled, the one being run, and room for the thread to fall
// behind by a little more while the caller fills the next.
constexpr int K_BATCHES = 4;
// A batch is handed over once it holds this much, so the thread starts early in a frame.
constexpr size_t K_HAND_OVER_BYTES = 64 * 1024;
constexpr size_t K_FIRST_CAPACITY = 256 * 1024;
// Memory a call reads beyond this is not copied: the call waits instead.
constexpr size_t K_MAX_COPIED_BYTES = 1024 * 1024;
// Vertex attributes whose arrays are followed (at most the driver's own limit).
constexpr unsigned K_ATTRIBUTES = 32;

struct Batch {
    std::unique_ptr<std::byte[]> mpBytes;
    size_t muCapacity = 0;
    size_t muUsed = 0;
};

// The vertex array state that says whether a draw reads the caller's memory: per vertex array
// object, its element buffer and, per attribute, whether it is enabled and its buffer.
struct VertexArrayState {
    GLuint muElementBuffer = 0;
    uint32_t muEnabled = 0;
    std::array<GLuint, K_ATTRIBUTES> maBuffers{};
    // An attribute beyond those followed was enabled or pointed: every draw then waits.
    bool mbUnknown = false;
};

struct Queue {
    const GLFunctions* mpTarget = nullptr;   // what the GL thread calls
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
};

// Written by the caller's thread, read on the GL thread too.
std::atomic<Queue*> gpQueue{nullptr};
std::atomic<std::thread::id> gGLThread{};

// --- The GL thread -------------------------------------------------------------------------------

void RunBatch(const GLFunctions& gl, Batch& batch)
{
    size_t offset = 0;
    while (offset < batch.muUsed) {
        std::byte* command = batch.mpBytes.get() + offset;
        const Header& header = *reinterpret_cast<const Header*>(command);
        const size_t size = header.muSize;
        header.mExecute(gl, command + K_HEADER_SIZE);
        offset += size;
    }
}

void ThreadMain(Queue* queue, bool* madeCurrent, std::mutex* startMutex, std::condition_variable* started,
                bool* ready)
{
    gGLThread = std::this_thread::get_id();
    // Code run here (a window's present, a frame's fence) calls the driver's side directly.
    InstallGL(queue->mpTarget);
    {
        const bool current = GLContext::MakeCurrent();
        std::lock_guard<std::mutex> lock(*startMutex);
        *madeCurrent = current;
        *ready = true;
        started->notify_all();
        if (!current)
            return;
    }
    const GLFunctions& gl = *queue->mpTarget;
    for (;;) {
        uint64_t next;
        {
            std::unique_lock<std::mutex> lock(queue->mMutex);
            queue->mToThread.wait(lock, [&] { return queue->muRun < queue->muHandedOver || queue->mbQuit; });
            if (queue->muRun == queue->muHandedOver)
                break;
            next = queue->muRun + 1;
        }
        RunBatch(gl, queue->maBatches[next % K_BATCHES]);
        {
            std::lock_guard<std::mutex> lock(queue->mMutex);
            queue->muRun = next;
        }
        queue->mToCaller.notify_all();
    }
    GLContext::ReleaseCurrent();
}

// --- The caller's side ---------------------------------------------------------------------------

Queue& Q()
{
    return *gpQueue.load(std::memory_order_relaxed);
}

// Hands the batch being filled to the GL thread (when it holds anything) and takes the next,
// waiting until the thread has run what was last in it. Returns the number of the batch handed.
uint64_t HandOver()
{
    Queue& queue = Q();
    std::unique_lock<std::mutex> lock(queue.mMutex);
    if (queue.mpFilling->muUsed == 0)
        return queue.muHandedOver;
    const uint64_t handed = ++queue.muHandedOver;
    queue.mToThread.notify_one();
    queue.mToCaller.wait(lock, [&] { return queue.muRun + K_BATCHES > queue.muHandedOver; });
    queue.mpFilling = &queue.maBatches[(handed + 1) % K_BATCHES];
    queue.mpFilling->muUsed = 0;
    return handed;
}

void WaitUntilRun(uint64_t batch)
{
    Queue& queue = Q();
    std::unique_lock<std::mutex> lock(queue.mMutex);
    queue.mToCaller.wait(lock, [&] { return queue.muRun >= batch; });
}

// Room for a command of `size` bytes (header excluded) in the batch being filled.
std::byte* Append(Execute execute, size_t size)
{
    const size_t whole = K_HEADER_SIZE + AlignUp(size);
    Batch* batch = Q().mpFilling;
    if (batch->muUsed + whole > batch->muCapacity) {
        if (batch->muUsed > 0) {
            HandOver();
            batch = Q().mpFilling;
        }
        if (whole > batch->muCapacity) {
            const size_t capacity = std::max(whole, std::max(K_FIRST_CAPACITY, 2 * batch->muCapacity));
            batch->mpBytes.reset(new std::byte[capacity]);
            batch->muCapacity = capacity;
        }
    }
    std::byte* command = batch->mpBytes.get() + batch->muUsed;
    *reinterpret_cast<Header*>(command) = Header{execute, whole};
    batch->muUsed += whole;
    return command + K_HEADER_SIZE;
}

void AfterAppend()
{
    if (Q().mpFilling->muUsed >= K_HAND_OVER_BYTES)
        HandOver();
}

// A call run on the GL thread while the caller waits: `call` lives on the caller's stack.
template <class F>
void RunAndWait(F& call)
{
    std::byte* command = Append([](const GLFunctions& gl, std::byte* p) { (**reinterpret_cast<F**>(p))(gl); },
                                sizeof(F*));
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
    new (command) Fixed{Arguments(arguments...), data == nullptr};
    if (data != nullptr && size > 0)
        std::memcpy(command + fixed, data, size);
    AfterAppend();
}

VertexArrayState& CurrentVertexArray()
{
    return Q().mVertexArrays[Q().muVertexArray];
}

// Whether a draw reads vertex data from the caller's memory (or might).
bool DrawReadsCallerMemory(bool indexed)
{
    const VertexArrayState& state = CurrentVertexArray();
    if (state.mbUnknown || (indexed && state.muElementBuffer == 0))
        return true;
    for (unsigned i = 0; i < K_ATTRIBUTES; ++i)
        if ((state.muEnabled & (1u << i)) != 0 && state.maBuffers[i] == 0)
            return true;
    return false;
}

// The bytes a texture upload reads; false for a format this does not size.
bool PixelBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, size_t* bytes)
{
    if (!Q().mbUnpackKnown || width < 0 || height < 0)
        return false;
    size_t pixel = 0;
    if (type == GL_UNSIGNED_BYTE) {
        switch (format) {
        case GL_ALPHA:
        case GL_LUMINANCE:
            pixel = 1;
            break;
        case GL_LUMINANCE_ALPHA:
            pixel = 2;
            break;
        case GL_RGB:
            pixel = 3;
            break;
        case GL_RGBA:
        case GL_BGRA_EXT:
            pixel = 4;
            break;
        default:
            return false;
        }
    } else if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 ||
               type == GL_UNSIGNED_SHORT_5_5_5_1) {
        pixel = 2;
    } else {
        return false;
    }
    const size_t alignment = static_cast<size_t>(Q().miUnpackAlignment);
    if (alignment != 1 && alignment != 2 && alignment != 4 && alignment != 8)
        return false;
    const size_t row = static_cast<size_t>(width) * pixel;
    const size_t stride = (row + alignment - 1) / alignment * alignment;
    *bytes = width == 0 || height == 0 ? 0 : stride * static_cast<size_t>(height - 1) + row;
    return true;
}

// The bound vertex array object's state as the driver has it.
void ReadVertexArrayFrom(const GLFunctions& gl, unsigned attributes, VertexArrayState* state)
{
    *state = VertexArrayState{};
    GLint value = 0;
    gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &value);
    state->muElementBuffer = static_cast<GLuint>(value);
    for (unsigned i = 0; i < attributes; ++i) {
        GLint enabled = 0, buffer = 0;
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        if (enabled != 0)
            state->muEnabled |= 1u << i;
        state->maBuffers[i] = static_cast<GLuint>(buffer);
    }
}

// The same, read on the GL thread once the calls before have run.
void ReadVertexArray(VertexArrayState* state)
{
    const unsigned attributes = Q().muAttributes;
    Wait<void>([&](const GLFunctions& gl) { ReadVertexArrayFrom(gl, attributes, state); });
}

// --- The queueing table's entries ----------------------------------------------------------------

// By default a call waits for its turn on the GL thread.
#define ZARVO_GL_WAITING(ret, name, params, args)                                                             \
    ret GL_APIENTRY Waiting##name params                                                                      \
    {                                                                                                         \
        return Wait<ret>([&](const GLFunctions& gl) { return gl.name args; });                                \
    }
ZARVO_GL_FUNCTIONS(ZARVO_GL_WAITING)
#undef ZARVO_GL_WAITING

// Calls of values alone, queued as they are.
#define ZARVO_GL_VALUE_CALLS(X)                                                                               \
    X(ActiveTexture) X(AttachShader) X(BindFramebuffer) X(BindRenderbuffer) X(BindTexture) X(BlendFunc)       \
    X(Clear) X(ClearColor) X(ClearDepthf) X(ClearStencil) X(ColorMask) X(CompileShader) X(CullFace)           \
    X(DeleteProgram) X(DeleteShader) X(DepthFunc) X(DepthMask) X(Disable) X(Enable)                           \
    X(FramebufferRenderbuffer) X(FramebufferTexture2D) X(LinkProgram) X(RenderbufferStorage) X(Scissor)       \
    X(StencilFunc) X(StencilMask) X(StencilOp) X(TexParameteri) X(Uniform1f) X(Uniform1i) X(UseProgram)       \
    X(Viewport) X(CopyImageSubDataEXT)

template <class Function>
struct ValueCall;
template <class... A>
struct ValueCall<void (*)(A...)> {
    template <auto Member>
    static void GL_APIENTRY Entry(A... arguments)
    {
        Queued<Member, A...>(arguments...);
    }
};

void GL_APIENTRY QueuedBindBuffer(GLenum target, GLuint buffer)
{
    if (target == GL_ARRAY_BUFFER)
        Q().muArrayBuffer = buffer;
    else if (target == GL_ELEMENT_ARRAY_BUFFER)
        CurrentVertexArray().muElementBuffer = buffer;
    Queued<&GLFunctions::BindBuffer, GLenum, GLuint>(target, buffer);
}

void GL_APIENTRY QueuedBindVertexArrayOES(GLuint array)
{
    Queue& queue = Q();
    queue.muVertexArray = array;
    Queued<&GLFunctions::BindVertexArrayOES, GLuint>(array);
    // One made before the queue started (or not made at all) is read as the driver has it.
    if (queue.mVertexArrays.find(array) == queue.mVertexArrays.end())
        ReadVertexArray(&queue.mVertexArrays[array]);
}

void GL_APIENTRY QueuedGenVertexArraysOES(GLsizei n, GLuint* arrays)
{
    WaitingGenVertexArraysOES(n, arrays);
    for (GLsizei i = 0; arrays != nullptr && i < n; ++i)
        Q().mVertexArrays[arrays[i]] = VertexArrayState{};
}

void GL_APIENTRY QueuedEnableVertexAttribArray(GLuint index)
{
    if (index < Q().muAttributes)
        CurrentVertexArray().muEnabled |= 1u << index;
    else
        CurrentVertexArray().mbUnknown = true;
    Queued<&GLFunctions::EnableVertexAttribArray, GLuint>(index);
}

void GL_APIENTRY QueuedDisableVertexAttribArray(GLuint index)
{
    if (index < K_ATTRIBUTES)
        CurrentVertexArray().muEnabled &= ~(1u << index);
    Queued<&GLFunctions::DisableVertexAttribArray, GLuint>(index);
}

void GL_APIENTRY QueuedVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                           GLsizei stride, const void* pointer)
{
    // With no buffer bound the pointer is the caller's memory, read by every later draw.
    if (index < Q().muAttributes)
        CurrentVertexArray().maBuffers[index] = Q().muArrayBuffer;
    else
        CurrentVertexArray().mbUnknown = true;
    Queued<&GLFunctions::VertexAttribPointer, GLuint, GLint, GLenum, GLboolean, GLsizei, const void*>(
        index, size, type, normalized, stride, pointer);
}

void GL_APIENTRY QueuedPixelStorei(GLenum name, GLint value)
{
    if (name == GL_UNPACK_ALIGNMENT)
        Q().miUnpackAlignment = value;
    else if (name != GL_PACK_ALIGNMENT)
        Q().mbUnpackKnown = false;
    Queued<&GLFunctions::PixelStorei, GLenum, GLint>(name, value);
}

void GL_APIENTRY QueuedDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (DrawReadsCallerMemory(false)) {
        WaitingDrawArrays(mode, first, count);
        return;
    }
    Queued<&GLFunctions::DrawArrays, GLenum, GLint, GLsizei>(mode, first, count);
}

void GL_APIENTRY QueuedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    if (DrawReadsCallerMemory(true)) {
        WaitingDrawElements(mode, count, type, indices);
        return;
    }
    Queued<&GLFunctions::DrawElements, GLenum, GLsizei, GLenum, const void*>(mode, count, type, indices);
}

void GL_APIENTRY QueuedFlush()
{
    Queued<&GLFunctions::Flush>();
    HandOver();
}

void GL_APIENTRY QueuedBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    if (size < 0 || static_cast<size_t>(size) > K_MAX_COPIED_BYTES) {
        WaitingBufferData(target, size, data, usage);
        return;
    }
    QueuedWithBytes<&GLFunctions::BufferData, 2, GLenum, GLsizeiptr, const void*, GLenum>(
        data, static_cast<size_t>(size), target, size, data, usage);
}

void GL_APIENTRY QueuedBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    if (data == nullptr || size < 0 || static_cast<size_t>(size) > K_MAX_COPIED_BYTES) {
        WaitingBufferSubData(target, offset, size, data);
        return;
    }
    QueuedWithBytes<&GLFunctions::BufferSubData, 3, GLenum, GLintptr, GLsizeiptr, const void*>(
        data, static_cast<size_t>(size), target, offset, size, data);
}

void GL_APIENTRY QueuedTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                                  GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels)
{
    size_t bytes = 0;
    if (pixels != nullptr && (!PixelBytes(width, height, format, type, &bytes) || bytes > K_MAX_COPIED_BYTES)) {
        WaitingTexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
        return;
    }
    QueuedWithBytes<&GLFunctions::TexImage2D, 8, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                    const void*>(pixels, bytes, target, level, internalformat, width, height, border, format,
                                 type, pixels);
}

void GL_APIENTRY QueuedTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                     GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    size_t bytes = 0;
    if (pixels == nullptr || !PixelBytes(width, height, format, type, &bytes) || bytes > K_MAX_COPIED_BYTES) {
        WaitingTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
        return;
    }
    QueuedWithBytes<&GLFunctions::TexSubImage2D, 8, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum,
                    GLenum, const void*>(pixels, bytes, target, level, xoffset, yoffset, width, height, format,
                                         type, pixels);
}

void GL_APIENTRY QueuedCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                            GLsizei height, GLint border, GLsizei imageSize, const void* data)
{
    if (data == nullptr || imageSize <= 0 || static_cast<size_t>(imageSize) > K_MAX_COPIED_BYTES) {
        WaitingCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data);
        return;
    }
    QueuedWithBytes<&GLFunctions::CompressedTexImage2D, 7, GLenum, GLint, GLenum, GLsizei, GLsizei, GLint,
                    GLsizei, const void*>(data, static_cast<size_t>(imageSize), target, level, internalformat,
                                          width, height, border, imageSize, data);
}

// Uniform arrays: `Floats` values an element.
template <auto Member, auto Waiting, size_t Floats>
void GL_APIENTRY QueuedUniformVector(GLint location, GLsizei count, const GLfloat* value)
{
    if (value == nullptr || count < 0 || static_cast<size_t>(count) * Floats * sizeof(GLfloat) > K_MAX_COPIED_BYTES) {
        Waiting(location, count, value);
        return;
    }
    QueuedWithBytes<Member, 2, GLint, GLsizei, const GLfloat*>(value, static_cast<size_t>(count) * Floats * sizeof(GLfloat),
                                                               location, count, value);
}

void GL_APIENTRY QueuedUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)
{
    if (value == nullptr || count < 0 || static_cast<size_t>(count) * 16 * sizeof(GLfloat) > K_MAX_COPIED_BYTES) {
        WaitingUniformMatrix4fv(location, count, transpose, value);
        return;
    }
    QueuedWithBytes<&GLFunctions::UniformMatrix4fv, 3, GLint, GLsizei, GLboolean, const GLfloat*>(
        value, static_cast<size_t>(count) * 16 * sizeof(GLfloat), location, count, transpose, value);
}

// Deleting names: the names are copied.
template <auto Member, auto Waiting>
void QueuedDelete(GLsizei n, const GLuint* names)
{
    if (names == nullptr || n < 0 || static_cast<size_t>(n) * sizeof(GLuint) > K_MAX_COPIED_BYTES) {
        Waiting(n, names);
        return;
    }
    QueuedWithBytes<Member, 1, GLsizei, const GLuint*>(names, static_cast<size_t>(n) * sizeof(GLuint), n, names);
}

void GL_APIENTRY QueuedDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    // A deleted buffer is unbound from the bindings and from the bound vertex array's attributes.
    Queue& queue = Q();
    VertexArrayState& current = CurrentVertexArray();
    for (GLsizei i = 0; buffers != nullptr && i < n; ++i) {
        if (buffers[i] == 0)
            continue;
        if (queue.muArrayBuffer == buffers[i])
            queue.muArrayBuffer = 0;
        if (current.muElementBuffer == buffers[i])
            current.muElementBuffer = 0;
        for (GLuint& attribute : current.maBuffers)
            if (attribute == buffers[i])
                attribute = 0;
    }
    QueuedDelete<&GLFunctions::DeleteBuffers, &WaitingDeleteBuffers>(n, buffers);
}

void GL_APIENTRY QueuedDeleteVertexArraysOES(GLsizei n, const GLuint* arrays)
{
    Queue& queue = Q();
    for (GLsizei i = 0; arrays != nullptr && i < n; ++i) {
        if (arrays[i] == 0)
            continue;
        if (queue.muVertexArray == arrays[i])
            queue.muVertexArray = 0;
        queue.mVertexArrays.erase(arrays[i]);
    }
    QueuedDelete<&GLFunctions::DeleteVertexArraysOES, &WaitingDeleteVertexArraysOES>(n, arrays);
}

void GL_APIENTRY QueuedDeleteFramebuffers(GLsizei n, const GLuint* names)
{
    QueuedDelete<&GLFunctions::DeleteFramebuffers, &WaitingDeleteFramebuffers>(n, names);
}
void GL_APIENTRY QueuedDeleteRenderbuffers(GLsizei n, const GLuint* names)
{
    QueuedDelete<&GLFunctions::DeleteRenderbuffers, &WaitingDeleteRenderbuffers>(n, names);
}
void GL_APIENTRY QueuedDeleteTextures(GLsizei n, const GLuint* names)
{
    QueuedDelete<&GLFunctions::DeleteTextures, &WaitingDeleteTextures>(n, names);
}

void GL_APIENTRY QueuedDiscardFramebufferEXT(GLenum target, GLsizei count, const GLenum* attachments)
{
    if (attachments == nullptr || count < 0 || static_cast<size_t>(count) * sizeof(GLenum) > K_MAX_COPIED_BYTES) {
        WaitingDiscardFramebufferEXT(target, count, attachments);
        return;
    }
    QueuedWithBytes<&GLFunctions::DiscardFramebufferEXT, 2, GLenum, GLsizei, const GLenum*>(
        attachments, static_cast<size_t>(count) * sizeof(GLenum), target, count, attachments);
}

GLFunctions MakeQueueingTable()
{
    GLFunctions table{};
#define ZARVO_GL_WAITING_ENTRY(ret, name, params, args) table.name = &Waiting##name;
    ZARVO_GL_FUNCTIONS(ZARVO_GL_WAITING_ENTRY)
#undef ZARVO_GL_WAITING_ENTRY
#define ZARVO_GL_VALUE_ENTRY(name)                                                                            \
    table.name = &ValueCall<decltype(table.name)>::Entry<&GLFunctions::name>;
    ZARVO_GL_VALUE_CALLS(ZARVO_GL_VALUE_ENTRY)
#undef ZARVO_GL_VALUE_ENTRY
    table.BindBuffer = &QueuedBindBuffer;
    table.BindVertexArrayOES = &QueuedBindVertexArrayOES;
    table.GenVertexArraysOES = &QueuedGenVertexArraysOES;
    table.EnableVertexAttribArray = &QueuedEnableVertexAttribArray;
    table.DisableVertexAttribArray = &QueuedDisableVertexAttribArray;
    table.VertexAttribPointer = &QueuedVertexAttribPointer;
    table.PixelStorei = &QueuedPixelStorei;
    table.DrawArrays = &QueuedDrawArrays;
    table.DrawElements = &QueuedDrawElements;
    table.Flush = &QueuedFlush;
    table.BufferData = &QueuedBufferData;
    table.BufferSubData = &QueuedBufferSubData;
    table.TexImage2D = &QueuedTexImage2D;
    table.TexSubImage2D = &QueuedTexSubImage2D;
    table.CompressedTexImage2D = &QueuedCompressedTexImage2D;
    table.Uniform2fv = &QueuedUniformVector<&GLFunctions::Uniform2fv, &WaitingUniform2fv, 2>;
    table.Uniform3fv = &QueuedUniformVector<&GLFunctions::Uniform3fv, &WaitingUniform3fv, 3>;
    table.Uniform4fv = &QueuedUniformVector<&GLFunctions::Uniform4fv, &WaitingUniform4fv, 4>;
    table.UniformMatrix4fv = &QueuedUniformMatrix4fv;
    table.DeleteBuffers = &QueuedDeleteBuffers;
    table.DeleteVertexArraysOES = &QueuedDeleteVertexArraysOES;
    table.DeleteFramebuffers = &QueuedDeleteFramebuffers;
    table.DeleteRenderbuffers = &QueuedDeleteRenderbuffers;
    table.DeleteTextures = &QueuedDeleteTextures;
    table.DiscardFramebufferEXT = &QueuedDiscardFramebufferEXT;
    return table;
}

const GLFunctions& QueueingTable()
{
    static const GLFunctions sTable = MakeQueueingTable();
    return sTable;
}

// Whether the caller's side of the queue may be used from this thread.
bool QueuesHere()
{
    const Queue* queue = gpQueue.load();
    return queue != nullptr && std::this_thread::get_id() == queue->mCaller;
}

} // namespace

bool GLThread::Start()
{
    if (gpQueue != nullptr || !GLContext::IsCreated())
        return false;
    auto queue = std::make_unique<Queue>();
    queue->mpTarget = &GL();
    queue->mCaller = std::this_thread::get_id();
    queue->mpFilling = &queue->maBatches[1];
    queue->mVertexArrays.reserve(64);
    for (Batch& batch : queue->maBatches) {
        batch.mpBytes.reset(new std::byte[K_FIRST_CAPACITY]);
        batch.muCapacity = K_FIRST_CAPACITY;
    }
    // What the queue follows starts from the context's own state.
    const GLFunctions& gl = GL();
    GLint attributes = 0, arrayBuffer = 0, vertexArray = 0, alignment = 4;
    gl.GetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    gl.GetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &vertexArray);
    gl.GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    queue->muAttributes = static_cast<unsigned>(std::clamp<GLint>(attributes, 0, K_ATTRIBUTES));
    queue->muArrayBuffer = static_cast<GLuint>(arrayBuffer);
    queue->muVertexArray = static_cast<GLuint>(vertexArray);
    queue->miUnpackAlignment = alignment;
    ReadVertexArrayFrom(gl, queue->muAttributes, &queue->mVertexArrays[queue->muVertexArray]);

    GL().Finish();
    GLContext::ReleaseCurrent();
    bool madeCurrent = false, ready = false;
    std::mutex startMutex;
    std::condition_variable started;
    queue->mThread = std::thread(ThreadMain, queue.get(), &madeCurrent, &startMutex, &started, &ready);
    {
        std::unique_lock<std::mutex> lock(startMutex);
        started.wait(lock, [&] { return ready; });
    }
    if (!madeCurrent) {
        queue->mThread.join();
        GLContext::MakeCurrent();
        std::fprintf(stderr, "GLThread: the context cannot be made current on a thread of its own; GL "
                             "stays on this thread\n");
        return false;
    }
    queue->mpPrevious = InstallGL(&QueueingTable());
    gpQueue = queue.release();
    return true;
}

void GLThread::Stop()
{
    if (!QueuesHere())
        return;
    Queue* queue = gpQueue.load();
    HandOver();
    {
        std::lock_guard<std::mutex> lock(queue->mMutex);
        queue->mbQuit = true;
    }
    queue->mToThread.notify_one();
    queue->mThread.join();
    InstallGL(queue->mpPrevious);
    gpQueue = nullptr;
    gGLThread = std::thread::id();
    delete queue;
    GLContext::MakeCurrent();
}

bool GLThread::IsRunning()
{
    return gpQueue.load() != nullptr;
}

bool GLThread::IsGLThread()
{
    return std::this_thread::get_id() == gGLThread.load();
}

void GLThread::Finish()
{
    if (QueuesHere())
        WaitUntilRun(HandOver());
}

void GLThread::Call(void (*function)(void*), void* argument)
{
    if (!QueuesHere()) {
        function(argument);
        return;
    }
    auto run = [&](const GLFunctions&) { function(argument); };
    RunAndWait(run);
}

void GLThread::Post(void (*function)(void*), void* argument)
{
    if (!QueuesHere()) {
        function(argument);
        return;
    }
    struct Fixed {
        void (*mFunction)(void*);
        void* mpArgument;
    };
    std::byte* command = Append(
        [](const GLFunctions&, std::byte* p) {
            const Fixed& f = *reinterpret_cast<const Fixed*>(p);
            f.mFunction(f.mpArgument);
        },
        sizeof(Fixed));
    new (command) Fixed{function, argument};
    AfterAppend();
}

void GLThread::EndFrame()
{
    if (!QueuesHere())
        return;
    Queue& queue = Q();
    const uint64_t previous = queue.muLastFrameEnd;
    queue.muLastFrameEnd = HandOver();
    WaitUntilRun(previous);
}

} // namespace Platform
