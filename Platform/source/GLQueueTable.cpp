// The queueing table of Platform::GLThread: an entry a GL function, each queuing its call with
// copies of what it reads, answering it from the state the queue follows, or waiting for its turn
// on the GL thread; and the state it follows, read from the context when the queue starts.

#include "GLQueue.h"

#include <algorithm>

namespace Platform {
namespace GLQueue {
namespace {

// The state of the vertex array object bound in calling order, which may be ahead of what the GL
// thread has bound so far. ReadContextState fills the entry bound at the start, and
// QueuedBindVertexArrayOES sees that the one it binds has an entry. It is looked up anew at each
// call, so a binding change takes effect at the next one.
VertexArrayState& CurrentVertexArray()
{
    return Q().mVertexArrays[Q().muVertexArray];
}

// Sizes one component of a vertex attribute or one index. Zero stands for a type not sized here,
// such as a packed one; ArrayBytes passes that zero on and the draw waits, so a type left out
// costs time and not correctness.
size_t TypeBytes(GLenum type)
{
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT_OES:
        return 2;
    case GL_FLOAT:
    case GL_FIXED:
    case GL_UNSIGNED_INT:
        return 4;
    default:
        return 0;
    }
}

// The enabled attributes whose arrays are the caller's memory (a bit each).
uint32_t ClientAttributes(const VertexArrayState& state)
{
    // Buffer name 0 means the pointer was given with no buffer bound. Disabled attributes are left
    // out because a draw does not read their arrays. For example, attributes 0 and 2 enabled with
    // no buffer and attribute 1 enabled with one give binary 101.
    uint32_t client = 0;
    for (unsigned i = 0; i < K_ATTRIBUTES; ++i)
        if ((state.muEnabled & (1u << i)) != 0 && state.maAttributes[i].muBuffer == 0)
            client |= 1u << i;
    return client;
}

// The bytes of attribute `a`'s array that `vertices` vertices read, or 0 when not known.
size_t ArrayBytes(const VertexAttribute& a, size_t vertices)
{
    // A size below 1 becomes a huge value in this cast, but the range check on miSize below
    // returns before the product is used.
    const size_t element = static_cast<size_t>(a.miSize) * TypeBytes(a.meType);
    if (!a.mbPointed || a.mpPointer == nullptr || element == 0 || a.miSize < 1 || a.miSize > 4 ||
        a.miStride < 0 || vertices == 0)
        return 0;
    // A stride of 0 means the elements are packed one after another, so the step is the element
    // itself.
    const size_t stride = a.miStride == 0 ? element : static_cast<size_t>(a.miStride);
    // The last vertex counts only its element, not a full stride, as the caller's array may end
    // right there. Three floats at a stride of 20 over 4 vertices take 20 * 3 + 12 = 72 bytes,
    // where 80 could read past the end.
    return stride * (vertices - 1) + element;
}

// The highest index of `count` indices of `type`.
size_t HighestIndex(const void* indices, GLsizei count, GLenum type)
{
    // An empty list gives 0, the same as a list of zeros, so the caller must tell a count of 0
    // apart itself.
    size_t highest = 0;
    for (GLsizei i = 0; i < count; ++i) {
        size_t index = 0;
        if (type == GL_UNSIGNED_BYTE)
            index = static_cast<const GLubyte*>(indices)[i];
        else if (type == GL_UNSIGNED_SHORT)
            index = static_cast<const GLushort*>(indices)[i];
        else
            index = static_cast<const GLuint*>(indices)[i];
        // The largest index decides how much of each array is copied: indices 0, 2, 5 need
        // vertices 0 to 5, which is six, although only three are drawn.
        highest = std::max(highest, index);
    }
    return highest;
}

// The caller's arrays of a draw, copied: they are pointed at the copies just before the draw on
// the GL thread, and the copies of the indices (when the caller's) are drawn from.
struct ArrayCopy {
    GLuint muIndex;
    GLint miSize;
    GLenum meType;
    GLboolean mbNormalized;
    GLsizei miStride;
    size_t muOffset; // of the copy from the command's start
};
// The head of a client draw's command. The command is laid out as this struct, then the ArrayCopy
// records, then the copied indices, then the copied arrays, each part starting at an aligned
// offset. RunClientDraw and QueueClientDraw both work out these places, so a change to the layout
// must be made in both.
struct ClientDraw {
    GLenum meMode;
    GLint miFirst;
    GLsizei miCount;
    GLenum meIndexType; // GL_NONE: DrawArrays
    const void* mpIndices; // an offset into the element buffer, when the indices are not copied
    // Offset 0 is where this struct lies, so it can never be that of a copy and is free to mean
    // "not copied".
    size_t muIndexOffset; // the indices' copy, or 0
    // Counted up as the records are written, so it stays 0 for a draw of no vertices even when
    // client arrays are enabled.
    unsigned muArrays;
};

// Runs on the GL thread with `p` at the command's start. It takes everything from the command and
// nothing from the followed state, which by then may already describe calls made after this draw.
void RunClientDraw(const GLFunctions& gl, std::byte* p)
{
    const ClientDraw& draw = *reinterpret_cast<const ClientDraw*>(p);
    const ArrayCopy* arrays = reinterpret_cast<const ArrayCopy*>(p + AlignUp(sizeof(ClientDraw)));
    for (unsigned i = 0; i < draw.muArrays; ++i) {
        const ArrayCopy& a = arrays[i];
        // The copy starts at vertex 0 of the caller's array and keeps its stride, so neither
        // `first` nor the indices need shifting.
        gl.VertexAttribPointer(a.muIndex, a.miSize, a.meType, a.mbNormalized, a.miStride, p + a.muOffset);
    }
    // With copied indices the driver gets their address inside the command. Otherwise it gets the
    // value the caller passed, which is an offset when an element buffer is bound.
    if (draw.meIndexType == GL_NONE)
        gl.DrawArrays(draw.meMode, draw.miFirst, draw.miCount);
    else
        gl.DrawElements(draw.meMode, draw.miCount, draw.meIndexType,
                        draw.muIndexOffset != 0 ? p + draw.muIndexOffset : draw.mpIndices);
}

// Queues a draw whose arrays or indices are (partly) the caller's memory with copies of them;
// false, with nothing queued, when it must wait instead (an array not known or too large).
bool QueueClientDraw(GLenum mode, GLint first, GLsizei count, GLenum indexType, const void* indices)
{
    // Nothing is appended and no state changes until every check has passed, so a false return
    // leaves the caller free to take the waiting route.
    VertexArrayState& state = CurrentVertexArray();
    if (state.mbUnknown || count < 0 || first < 0)
        return false;
    // An enabled client-side array at null is one the program does not read (the driver would
    // read address zero): nothing is copied for it, and it stays at null.
    uint32_t client = ClientAttributes(state);
    for (unsigned i = 0; i < K_ATTRIBUTES; ++i)
        if ((client & (1u << i)) != 0 && state.maAttributes[i].mbPointed &&
            state.maAttributes[i].mpPointer == nullptr)
            client &= ~(1u << i);
    // Without an element buffer, `indices` is an address in the caller's memory, which may be
    // reused as soon as the call returns.
    const bool copyIndices = indexType != GL_NONE && state.muElementBuffer == 0;
    // Null indices cannot be copied and an unlisted type cannot be sized. Past this check the type
    // is one of three, which is what lets HighestIndex treat anything other than bytes and shorts
    // as GLuint.
    if (copyIndices &&
        (indices == nullptr ||
         (indexType != GL_UNSIGNED_BYTE && indexType != GL_UNSIGNED_SHORT && indexType != GL_UNSIGNED_INT)))
        return false;
    // Indices in a buffer cannot be read here to size the caller's arrays.
    if (client != 0 && indexType != GL_NONE && !copyIndices)
        return false;
    // Stays 0 when no array needs copying or nothing is drawn, and both loops over the attributes
    // below are then skipped.
    size_t vertices = 0;
    // The arrays are copied from vertex 0, so the vertices before `first` count too: first 4 and
    // count 6 give 10. For indexed draws the check above has made sure that the indices are the
    // caller's and can be read here.
    if (client != 0 && count > 0)
        vertices = indexType == GL_NONE ? static_cast<size_t>(first) + static_cast<size_t>(count)
                                        : HighestIndex(indices, count, indexType) + 1;
    const size_t indexBytes = copyIndices ? static_cast<size_t>(count) * TypeBytes(indexType) : 0;
    const unsigned arrays = static_cast<unsigned>(__builtin_popcount(client));
    // The sum of the parts in the order they are laid out. Each is rounded up separately, just as
    // `offset` is advanced when they are written, so the writing below ends within the size asked
    // for.
    size_t size = AlignUp(sizeof(ClientDraw)) + AlignUp(arrays * sizeof(ArrayCopy)) + AlignUp(indexBytes);
    for (unsigned i = 0; i < K_ATTRIBUTES && vertices > 0; ++i) {
        if ((client & (1u << i)) == 0)
            continue;
        // Zero here is an array that cannot be sized: never pointed, unpointed by
        // QueuedDeleteBuffers, of an unknown type, or with a size or stride out of range.
        const size_t bytes = ArrayBytes(state.maAttributes[i], vertices);
        if (bytes == 0)
            return false;
        size += AlignUp(bytes);
    }
    // Checked before Append, as a command once appended has to be completed.
    if (size > K_MAX_COPIED_BYTES)
        return false;
    std::byte* command = Append(&RunClientDraw, size);
    // The first byte after the records, where the copied data begins: the indices if there are
    // any, then the arrays in attribute order.
    size_t offset = AlignUp(sizeof(ClientDraw)) + AlignUp(arrays * sizeof(ArrayCopy));
    // The struct starts with no index copy and no arrays. `indices` is kept as given, which is
    // what a draw from an element buffer needs.
    ClientDraw* draw = new (command) ClientDraw{mode, first, count, indexType, indices, 0, 0};
    if (indexBytes > 0) {
        std::memcpy(command + offset, indices, indexBytes);
        // The caller's address must not outlive this call, so only the copy's offset is left for
        // the GL thread.
        draw->mpIndices = nullptr;
        draw->muIndexOffset = offset;
        offset += AlignUp(indexBytes);
    }
    ArrayCopy* copies = reinterpret_cast<ArrayCopy*>(command + AlignUp(sizeof(ClientDraw)));
    // Goes through the same attributes under the same conditions as the sizing loop, so `bytes`
    // cannot be 0 here and the records match the space reserved. The two loops have to be changed
    // together.
    for (unsigned i = 0; i < K_ATTRIBUTES && vertices > 0; ++i) {
        if ((client & (1u << i)) == 0)
            continue;
        VertexAttribute& a = state.maAttributes[i];
        const size_t bytes = ArrayBytes(a, vertices);
        std::memcpy(command + offset, a.mpPointer, bytes);
        new (&copies[draw->muArrays++]) ArrayCopy{i, a.miSize, a.meType, a.mbNormalized, a.miStride, offset};
        // Remembers that the driver will be left pointing into this command. The recorded pointer
        // stays the caller's, so the next queued draw copies afresh from it and a waiting draw can
        // restore it.
        a.mbAtCopy = true;
        offset += AlignUp(bytes);
    }
    // Called only once the struct, the records and all copies are in place.
    AfterAppend();
    return true;
}

// Before a draw that waits: the arrays a queued draw pointed at its copies point at the
// caller's memory again.
void PointBackAtCallerArrays()
{
    // Goes over every attribute, enabled or not, since one may have been disabled after the draw
    // that left it at a copy.
    VertexArrayState& state = CurrentVertexArray();
    for (GLuint i = 0; i < K_ATTRIBUTES; ++i) {
        VertexAttribute& a = state.maAttributes[i];
        if (!a.mbAtCopy)
            continue;
        // Queued ahead of the waiting draw, so the driver has the caller's pointers by the time it
        // draws. Reading the caller's memory is fine then, because the caller is held until the
        // draw has run.
        Queued<&GLFunctions::VertexAttribPointer, GLuint, GLint, GLenum, GLboolean, GLsizei, const void*>(
            i, a.miSize, a.meType, a.mbNormalized, a.miStride, a.mpPointer);
        a.mbAtCopy = false;
    }
}

// The bytes a texture upload reads; false for a format this does not size.
bool PixelBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, size_t* bytes)
{
    // `*bytes` is written only when the result is true. Once a pixel store setting other than the
    // alignments has been changed, the row layout is no longer followed and every upload with
    // pixels waits.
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
        // These types pack a whole pixel into two bytes, so the format does not affect the size.
        pixel = 2;
    } else {
        return false;
    }
    const size_t alignment = static_cast<size_t>(Q().miUnpackAlignment);
    if (alignment != 1 && alignment != 2 && alignment != 4 && alignment != 8)
        return false;
    // Rows start at multiples of the unpack alignment, but the last row is not padded. RGB bytes,
    // 3 wide and 2 high at alignment 4: a row is 9 bytes, the stride 12, and the total 12 + 9 =
    // 21. Counting 24 could read past the caller's pixels.
    const size_t row = static_cast<size_t>(width) * pixel;
    const size_t stride = (row + alignment - 1) / alignment * alignment;
    *bytes = width == 0 || height == 0 ? 0 : stride * static_cast<size_t>(height - 1) + row;
    return true;
}

// The bound vertex array object's state as the driver has it.
void ReadVertexArrayFrom(const GLFunctions& gl, unsigned attributes, VertexArrayState* state)
{
    *state = VertexArrayState{};
    // Calls the driver directly, so it has to run where the context is current: within Wait, or
    // while ReadContextState sets the queue up. Attributes from `attributes` upwards keep their
    // default state.
    GLint value = 0;
    gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &value);
    state->muElementBuffer = static_cast<GLuint>(value);
    for (unsigned i = 0; i < attributes; ++i) {
        // The starting values are GL's own defaults for an attribute, and they stand if a query
        // writes nothing.
        GLint enabled = 0, buffer = 0, size = 4, type = GL_FLOAT, normalized = 0, stride = 0;
        void* pointer = nullptr;
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        gl.GetVertexAttribPointerv(i, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        if (enabled != 0)
            state->muEnabled |= 1u << i;
        // Each attribute counts as pointed, even one never set, because the driver's answer is
        // definite. One that is enabled with no buffer and a null pointer is then taken by
        // QueueClientDraw as an array the program does not read.
        state->maAttributes[i] = VertexAttribute{static_cast<GLuint>(buffer),
                                                 true,
                                                 size,
                                                 static_cast<GLenum>(type),
                                                 static_cast<GLboolean>(normalized != 0),
                                                 stride,
                                                 pointer,
                                                 false};
    }
}

// The same, read on the GL thread once the calls before have run.
void ReadVertexArray(VertexArrayState* state)
{
    // Read on the caller's thread before waiting. The lambda may capture locals by reference
    // because Wait does not return until it has run.
    const unsigned attributes = Q().muAttributes;
    Wait<void>([&](const GLFunctions& gl) { ReadVertexArrayFrom(gl, attributes, state); });
}

KnownState& Known()
{
    return Q().mKnown;
}

// A call that may change what a framebuffer holds: what was found of framebuffers goes.
void ForgetFramebuffers()
{
    // Everything goes, not only what belongs to the bound framebuffer, because the same texture or
    // renderbuffer may be attached to several.
    Known().maFound.clear();
}

// What was found of the bound framebuffer for (attachment, name), or null.
const GLint* FindFound(GLenum attachment, GLenum name)
{
    // Searches the answers kept for this framebuffer. The pointer leads into maFound, so it must
    // be read before anything is added or cleared. It has meaning only while mbFramebufferKnown
    // holds, which both callers check first.
    const KnownState& known = Known();
    for (const KnownState::Found& found : known.maFound)
        if (found.muFramebuffer == known.muFramebuffer && found.meAttachment == attachment &&
            found.meName == name)
            return &found.miValue;
    return nullptr;
}

// These values depend on the attachments of the bound framebuffer, so they are kept per
// framebuffer and dropped by ForgetFramebuffers. Adding a name here is right only if every call
// that can change its value also forgets.
bool IsFramebufferValue(GLenum name)
{
    switch (name) {
    case GL_RED_BITS:
    case GL_GREEN_BITS:
    case GL_BLUE_BITS:
    case GL_ALPHA_BITS:
    case GL_DEPTH_BITS:
    case GL_STENCIL_BITS:
        return true;
    default:
        return false;
    }
}

// --- The queueing table's entries ----------------------------------------------------------------

// By default a call waits for its turn on the GL thread.
#define ZARVO_GL_WAITING(ret, name, params, args)                                                            \
    ret GL_APIENTRY Waiting##name params                                                                     \
    {                                                                                                        \
        return Wait<ret>([&](const GLFunctions& gl) { return gl.name args; });                               \
    }
// Makes a Waiting function for each GL function. The arguments are captured by reference and
// pointers are passed as they are, which holds because the caller stands still until the call has
// run; results and output parameters are therefore ready on return.
ZARVO_GL_FUNCTIONS(ZARVO_GL_WAITING)
#undef ZARVO_GL_WAITING

// Calls of values alone, queued as they are.
// clang-format off
#define ZARVO_GL_VALUE_CALLS(X)                                                                              \
    X(AttachShader) X(BlendFunc) X(ClearColor) X(ClearDepthf) X(ClearStencil) X(ColorMask)                   \
    X(CompileShader) X(CullFace) X(DeleteProgram) X(DeleteShader) X(DepthFunc) X(DepthMask) X(LinkProgram)   \
    X(Scissor) X(StencilFunc) X(StencilMask) X(StencilOp) X(TexParameteri) X(Uniform1f) X(Uniform1i)         \
    X(UseProgram)
// clang-format on

template <class Function>
struct ValueCall;
// Takes the parameter types apart from the table member's own type, so that Entry matches it
// exactly. Only functions returning void fit, since a queued call has no result to give; any other
// finds no definition and does not compile.
template <class... A>
struct ValueCall<void (*)(A...)> {
    // The arguments are stored as they are. A function that takes a pointer must not be listed
    // among the value calls, as only the address would be kept and the memory behind it may be
    // gone when the call runs.
    template <auto Member>
    static void GL_APIENTRY Entry(A... arguments)
    {
        Queued<Member, A...>(arguments...);
    }
};

// The element buffer binding belongs to the vertex array object, while the array buffer binding
// belongs to the context and is taken up by each later VertexAttribPointer. That is why the two
// are recorded in different places.
void GL_APIENTRY QueuedBindBuffer(GLenum target, GLuint buffer)
{
    if (target == GL_ARRAY_BUFFER)
        Q().muArrayBuffer = buffer;
    else if (target == GL_ELEMENT_ARRAY_BUFFER)
        CurrentVertexArray().muElementBuffer = buffer;
    Queued<&GLFunctions::BindBuffer, GLenum, GLuint>(target, buffer);
}

// The bind is queued before the state is read, so the read on the GL thread sees the new array.
// Only the first bind of an array without an entry waits; later ones find it in the map.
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
    // Waits because the caller needs the names on return. Each new array is entered with the
    // default state, which spares QueuedBindVertexArrayOES a wait at its first bind. A negative n
    // runs no step of the loop.
    WaitingGenVertexArraysOES(n, arrays);
    for (GLsizei i = 0; arrays != nullptr && i < n; ++i)
        Q().mVertexArrays[arrays[i]] = VertexArrayState{};
}

// muAttributes is clamped to at most K_ATTRIBUTES, so the shift and the bit stay in range. An
// index beyond it cannot be recorded, and the array is marked unknown so that its draws wait
// instead of being queued on incomplete state.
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
    // An index out of range has no bit to clear, as enabling it was not recorded as one either.
    if (index < K_ATTRIBUTES)
        CurrentVertexArray().muEnabled &= ~(1u << index);
    Queued<&GLFunctions::DisableVertexAttribArray, GLuint>(index);
}

// Records the array buffer bound at this moment, as GL does: binding another one later does not
// move the attribute. Name 0 here is what ClientAttributes later takes for the caller's memory.
void GL_APIENTRY QueuedVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                           GLsizei stride, const void* pointer)
{
    // With no buffer bound the pointer is the caller's memory, read by every later draw.
    if (index < Q().muAttributes)
        CurrentVertexArray().maAttributes[index] =
            VertexAttribute{Q().muArrayBuffer, true, size, type, normalized, stride, pointer, false};
    else
        CurrentVertexArray().mbUnknown = true;
    Queued<&GLFunctions::VertexAttribPointer, GLuint, GLint, GLenum, GLboolean, GLsizei, const void*>(
        index, size, type, normalized, stride, pointer);
}

void GL_APIENTRY QueuedPixelStorei(GLenum name, GLint value)
{
    // The unpack alignment is an input of PixelBytes and has to be right at the time of each
    // upload. The pack alignment matters only for reading pixels back, so it leaves the upload
    // sizes known.
    if (name == GL_UNPACK_ALIGNMENT)
        Q().miUnpackAlignment = value;
    else if (name != GL_PACK_ALIGNMENT)
        Q().mbUnpackKnown = false;
    Queued<&GLFunctions::PixelStorei, GLenum, GLint>(name, value);
}

void GL_APIENTRY QueuedClear(GLbitfield mask)
{
    // With the scissor test on, a clear may leave part of the picture as it was, so it is not
    // noted as replacing it.
    if ((mask & GL_COLOR_BUFFER_BIT) != 0 && !Known().mbScissorTest)
        NoteReplacingPicture();
    Queued<&GLFunctions::Clear, GLbitfield>(mask);
}

void GL_APIENTRY QueuedCopyImageSubDataEXT(GLuint source, GLenum sourceTarget, GLint sourceLevel,
                                           GLint sourceX, GLint sourceY, GLint sourceZ, GLuint destination,
                                           GLenum destinationTarget, GLint destinationLevel,
                                           GLint destinationX, GLint destinationY, GLint destinationZ,
                                           GLsizei width, GLsizei height, GLsizei depth)
{
    const KnownState& known = Known();
    // A copy counts as replacing the picture only when it starts at the corner and covers the
    // whole viewport. With a viewport of 1280 by 720 at the origin, a copy of 1280 by 720 counts
    // and one of 1280 by 700 does not. With an unknown viewport nothing is noted.
    if (destinationTarget == GL_RENDERBUFFER && destinationX == 0 && destinationY == 0 &&
        known.mbViewportKnown && known.maViewport[0] == 0 && known.maViewport[1] == 0 &&
        width >= known.maViewport[2] && height >= known.maViewport[3])
        NoteReplacingPicture();
    Queued<&GLFunctions::CopyImageSubDataEXT, GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum,
           GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei>(
        source, sourceTarget, sourceLevel, sourceX, sourceY, sourceZ, destination, destinationTarget,
        destinationLevel, destinationX, destinationY, destinationZ, width, height, depth);
}

void GL_APIENTRY QueuedDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    NoteDraw();
    // Three routes, cheapest first: queued as it is when all the enabled arrays lie in buffers,
    // queued with copies when they can be sized, and otherwise waiting. The pointers must be put
    // back before the wait, or the driver would read an earlier draw's copies.
    if (ClientAttributes(CurrentVertexArray()) == 0 && !CurrentVertexArray().mbUnknown) {
        Queued<&GLFunctions::DrawArrays, GLenum, GLint, GLsizei>(mode, first, count);
        return;
    }
    if (QueueClientDraw(mode, first, count, GL_NONE, nullptr))
        return;
    PointBackAtCallerArrays();
    WaitingDrawArrays(mode, first, count);
}

void GL_APIENTRY QueuedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    NoteDraw();
    const VertexArrayState& state = CurrentVertexArray();
    // Besides the arrays, the indices must lie in a buffer too, as only then is `indices` an
    // offset that can be queued as it is. Without an element buffer the draw goes on to
    // QueueClientDraw, even if no array needs copying.
    if (ClientAttributes(state) == 0 && !state.mbUnknown && state.muElementBuffer != 0) {
        Queued<&GLFunctions::DrawElements, GLenum, GLsizei, GLenum, const void*>(mode, count, type, indices);
        return;
    }
    if (QueueClientDraw(mode, 0, count, type, indices))
        return;
    PointBackAtCallerArrays();
    WaitingDrawElements(mode, count, type, indices);
}

void GL_APIENTRY QueuedFlush()
{
    // The flush is queued first, so that it is among the commands handed over.
    Queued<&GLFunctions::Flush>();
    HandOverUnlessHeld();
}

void GL_APIENTRY QueuedBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    // Null data takes the queued route too, since glBufferData accepts it to reserve storage
    // without filling it. A size that is negative or above the copying limit waits, and the driver
    // then reads the caller's memory directly.
    if (size < 0 || static_cast<size_t>(size) > K_MAX_COPIED_BYTES) {
        WaitingBufferData(target, size, data, usage);
        return;
    }
    // The number after the member is the place of the pointer among the arguments, counted from 0:
    // target 0, size 1, data 2. The other QueuedWithBytes calls follow the same rule, so it must
    // change along with the argument list.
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
                                  GLsizei height, GLint border, GLenum format, GLenum type,
                                  const void* pixels)
{
    // The texture may be a framebuffer's attachment, whose format this sets.
    ForgetFramebuffers();
    // Stays 0 for null pixels, which only set the texture's size and format. Nothing has to be
    // sized then, so such a call is queued whatever its format.
    size_t bytes = 0;
    if (pixels != nullptr &&
        (!PixelBytes(width, height, format, type, &bytes) || bytes > K_MAX_COPIED_BYTES)) {
        WaitingTexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
        return;
    }
    QueuedWithBytes<&GLFunctions::TexImage2D, 8, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum,
                    GLenum, const void*>(pixels, bytes, target, level, internalformat, width, height, border,
                                         format, type, pixels);
}

void GL_APIENTRY QueuedTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                     GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    // What was found of framebuffers stays, because this replaces texels and not the texture's
    // format or its attachment.
    size_t bytes = 0;
    if (pixels == nullptr || !PixelBytes(width, height, format, type, &bytes) || bytes > K_MAX_COPIED_BYTES) {
        WaitingTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
        return;
    }
    QueuedWithBytes<&GLFunctions::TexSubImage2D, 8, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum,
                    GLenum, const void*>(pixels, bytes, target, level, xoffset, yoffset, width, height,
                                         format, type, pixels);
}

void GL_APIENTRY QueuedCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                            GLsizei height, GLint border, GLsizei imageSize, const void* data)
{
    ForgetFramebuffers();
    // The caller states the size of compressed data, so no format has to be understood here, only
    // the limit checked.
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
    // The size is the number of elements times their floats: Uniform3fv with a count of 4 copies 4
    // * 3 * 4 = 48 bytes. The count is checked for being negative before it is cast to an unsigned
    // type.
    if (value == nullptr || count < 0 ||
        static_cast<size_t>(count) * Floats * sizeof(GLfloat) > K_MAX_COPIED_BYTES) {
        Waiting(location, count, value);
        return;
    }
    QueuedWithBytes<Member, 2, GLint, GLsizei, const GLfloat*>(
        value, static_cast<size_t>(count) * Floats * sizeof(GLfloat), location, count, value);
}

void GL_APIENTRY QueuedUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose,
                                        const GLfloat* value)
{
    // A matrix is 16 floats, so a count of 2 copies 2 * 16 * 4 = 128 bytes.
    if (value == nullptr || count < 0 ||
        static_cast<size_t>(count) * 16 * sizeof(GLfloat) > K_MAX_COPIED_BYTES) {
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
    // The caller may reuse its list of names right after the call, hence the copy. The entries
    // using this update the followed state first; that holds on both routes, since the state
    // follows the order of the calls and not their running.
    if (names == nullptr || n < 0 || static_cast<size_t>(n) * sizeof(GLuint) > K_MAX_COPIED_BYTES) {
        Waiting(n, names);
        return;
    }
    QueuedWithBytes<Member, 1, GLsizei, const GLuint*>(names, static_cast<size_t>(n) * sizeof(GLuint), n,
                                                       names);
}

void GL_APIENTRY QueuedDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    // A deleted buffer is unbound from the bindings and from the bound vertex array's attributes.
    Queue& queue = Q();
    VertexArrayState& current = CurrentVertexArray();
    for (GLsizei i = 0; buffers != nullptr && i < n; ++i) {
        // GL ignores name 0. Here it must be skipped as well, because muBuffer is 0 for each
        // attribute in the caller's memory, and a match would mark all of those as not pointed.
        if (buffers[i] == 0)
            continue;
        if (queue.muArrayBuffer == buffers[i])
            queue.muArrayBuffer = 0;
        if (current.muElementBuffer == buffers[i])
            current.muElementBuffer = 0;
        // The attribute's offset then stands as a pointer into the caller's memory: its draws wait.
        for (VertexAttribute& attribute : current.maAttributes)
            if (attribute.muBuffer == buffers[i]) {
                attribute.muBuffer = 0;
                // ArrayBytes gives 0 for an attribute that is not pointed, which is how a draw
                // using it comes to wait. The next VertexAttribPointer for the attribute makes it
                // pointed again.
                attribute.mbPointed = false;
            }
    }
    QueuedDelete<&GLFunctions::DeleteBuffers, &WaitingDeleteBuffers>(n, buffers);
}

void GL_APIENTRY QueuedDeleteVertexArraysOES(GLsizei n, const GLuint* arrays)
{
    Queue& queue = Q();
    for (GLsizei i = 0; arrays != nullptr && i < n; ++i) {
        // Name 0 is the default vertex array, which cannot be deleted, so its entry must stay.
        if (arrays[i] == 0)
            continue;
        // Deleting the bound array returns the binding to the default one, as in GL. The entry is
        // erased as well, so that a later array given the same name does not take over old state.
        if (queue.muVertexArray == arrays[i])
            queue.muVertexArray = 0;
        queue.mVertexArrays.erase(arrays[i]);
    }
    QueuedDelete<&GLFunctions::DeleteVertexArraysOES, &WaitingDeleteVertexArraysOES>(n, arrays);
}

// Deleted names bound at any of `count` bindings leave them unbound, as the driver does.
void UnbindDeleted(GLsizei n, const GLuint* names, GLuint* bindings, size_t count)
{
    // A single binding is passed as an array of one. For textures it covers all units; one whose
    // binding has not been asked for yet stays unknown and is read from the driver when queried.
    for (GLsizei i = 0; names != nullptr && i < n; ++i)
        for (size_t b = 0; b < count; ++b)
            if (names[i] != 0 && bindings[b] == names[i])
                bindings[b] = 0;
}

void GL_APIENTRY QueuedDeleteFramebuffers(GLsizei n, const GLuint* names)
{
    UnbindDeleted(n, names, &Known().muFramebuffer, 1);
    // Answers are kept by framebuffer name, and the driver may give the name out again for a new
    // framebuffer.
    ForgetFramebuffers();
    QueuedDelete<&GLFunctions::DeleteFramebuffers, &WaitingDeleteFramebuffers>(n, names);
}
void GL_APIENTRY QueuedDeleteRenderbuffers(GLsizei n, const GLuint* names)
{
    UnbindDeleted(n, names, &Known().muRenderbuffer, 1);
    // Deleting a renderbuffer may detach it from a framebuffer, which changes both the kept
    // attachment answers and the bit depths.
    ForgetFramebuffers();
    QueuedDelete<&GLFunctions::DeleteRenderbuffers, &WaitingDeleteRenderbuffers>(n, names);
}
void GL_APIENTRY QueuedDeleteTextures(GLsizei n, const GLuint* names)
{
    // A deleted texture is unbound from every unit.
    KnownState& known = Known();
    UnbindDeleted(n, names, known.maTextures.data(), known.maTextures.size());
    ForgetFramebuffers();
    QueuedDelete<&GLFunctions::DeleteTextures, &WaitingDeleteTextures>(n, names);
}

void GL_APIENTRY QueuedDiscardFramebufferEXT(GLenum target, GLsizei count, const GLenum* attachments)
{
    // The list of attachments is copied like the names of a deletion. What was found of
    // framebuffers stays, as discarding drops their contents and not their attachments.
    if (attachments == nullptr || count < 0 ||
        static_cast<size_t>(count) * sizeof(GLenum) > K_MAX_COPIED_BYTES) {
        WaitingDiscardFramebufferEXT(target, count, attachments);
        return;
    }
    QueuedWithBytes<&GLFunctions::DiscardFramebufferEXT, 2, GLenum, GLsizei, const GLenum*>(
        attachments, static_cast<size_t>(count) * sizeof(GLenum), target, count, attachments);
}

// --- Queries answered on the caller's thread ----------------------------------------------------

void GL_APIENTRY QueuedGetIntegerv(GLenum name, GLint* data)
{
    // Answers from the followed state where it is known, which spares the caller waiting for all
    // the calls queued before. A value not known is asked for once and then kept; names not
    // followed at all reach the waiting call at the end.
    KnownState& known = Known();
    const unsigned unit = known.meActiveTexture - GL_TEXTURE0;
    switch (name) {
    case GL_VIEWPORT:
        // Not known after a viewport call with a negative size. The driver's answer then fills all
        // four values, and later queries are answered here again.
        if (known.mbViewportKnown) {
            std::copy(known.maViewport, known.maViewport + 4, data);
            return;
        }
        WaitingGetIntegerv(name, data);
        std::copy(data, data + 4, known.maViewport);
        known.mbViewportKnown = true;
        return;
    // Needs no flag for being known: ReadContextState reads it at the start, and QueuedEnable and
    // QueuedDisable follow it from there.
    case GL_SCISSOR_TEST:
        *data = known.mbScissorTest ? 1 : 0;
        return;
    case GL_FRAMEBUFFER_BINDING:
        // Not known after a bind to a target other than GL_FRAMEBUFFER.
        if (!known.mbFramebufferKnown) {
            WaitingGetIntegerv(name, data);
            known.muFramebuffer = static_cast<GLuint>(*data);
            known.mbFramebufferKnown = true;
        }
        *data = static_cast<GLint>(known.muFramebuffer);
        return;
    case GL_RENDERBUFFER_BINDING:
        *data = static_cast<GLint>(known.muRenderbuffer);
        return;
    case GL_ACTIVE_TEXTURE:
        *data = static_cast<GLint>(known.meActiveTexture);
        return;
    case GL_TEXTURE_BINDING_2D:
        // A unit beyond those followed has no slot in maTextures and no bit in muTexturesKnown, so
        // the query goes to the driver.
        if (unit >= known.muUnits)
            break;
        // Each unit has a bit, set by its first query or by QueuedBindTexture. After that the unit
        // is answered without waiting.
        if ((known.muTexturesKnown & (1u << unit)) == 0) {
            WaitingGetIntegerv(name, data);
            known.maTextures[unit] = static_cast<GLuint>(*data);
            known.muTexturesKnown |= 1u << unit;
        }
        *data = static_cast<GLint>(known.maTextures[unit]);
        return;
    default:
        // Without knowing which framebuffer is bound, the answer could not be kept under the right
        // name, so the query just waits.
        if (!IsFramebufferValue(name) || !known.mbFramebufferKnown)
            break;
        if (const GLint* found = FindFound(GL_NONE, name)) {
            *data = *found;
            return;
        }
        WaitingGetIntegerv(name, data);
        // GL_NONE takes the place of the attachment, as these values belong to the framebuffer as
        // a whole. That keeps them apart from the answers of
        // QueuedGetFramebufferAttachmentParameteriv in the same list.
        known.maFound.push_back({known.muFramebuffer, GL_NONE, name, *data});
        return;
    }
    WaitingGetIntegerv(name, data);
}

void GL_APIENTRY QueuedGetFramebufferAttachmentParameteriv(GLenum target, GLenum attachment, GLenum name,
                                                           GLint* data)
{
    KnownState& known = Known();
    // Only the attachment's type and name are kept, and only for GL_FRAMEBUFFER, the target whose
    // binding is followed. Other queries are asked of the driver each time.
    const bool kept =
        target == GL_FRAMEBUFFER && known.mbFramebufferKnown &&
        (name == GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE || name == GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME);
    if (kept) {
        if (const GLint* found = FindFound(attachment, name)) {
            *data = *found;
            return;
        }
    }
    // A refused query (an attachment the framebuffer cannot have) writes nothing, and is not kept.
    GLint value = K_NOT_WRITTEN;
    // The driver writes into a local that starts with a marker value. If the marker is still
    // there, the query was refused, and the caller's memory is left untouched just as the driver
    // would have left it.
    WaitingGetFramebufferAttachmentParameteriv(target, attachment, name, &value);
    if (value == K_NOT_WRITTEN)
        return;
    *data = value;
    if (kept)
        known.maFound.push_back({known.muFramebuffer, attachment, name, value});
}

void GL_APIENTRY QueuedViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    KnownState& known = Known();
    // The driver refuses a negative size and keeps its viewport. Marking it unknown makes the next
    // query ask for it, instead of answering with values that were not accepted.
    known.mbViewportKnown = width >= 0 && height >= 0;
    if (known.mbViewportKnown) {
        known.maViewport[0] = x;
        known.maViewport[1] = y;
        // GL silently limits the size to its maximum, so the record does the same to match what a
        // query would give: a width of 10000 with a maximum of 8192 is recorded as 8192.
        known.maViewport[2] = std::min<GLint>(width, known.maMaxViewport[0]);
        known.maViewport[3] = std::min<GLint>(height, known.maMaxViewport[1]);
    }
    Queued<&GLFunctions::Viewport, GLint, GLint, GLsizei, GLsizei>(x, y, width, height);
}

void GL_APIENTRY QueuedEnable(GLenum capability)
{
    // The only capability followed, used by QueuedClear and by queries. All others are just passed
    // on.
    if (capability == GL_SCISSOR_TEST)
        Known().mbScissorTest = true;
    Queued<&GLFunctions::Enable, GLenum>(capability);
}

void GL_APIENTRY QueuedDisable(GLenum capability)
{
    if (capability == GL_SCISSOR_TEST)
        Known().mbScissorTest = false;
    Queued<&GLFunctions::Disable, GLenum>(capability);
}

void GL_APIENTRY QueuedBindFramebuffer(GLenum target, GLuint framebuffer)
{
    KnownState& known = Known();
    // Another target may bind only the read or the draw side, so one name would no longer describe
    // the binding. The next GL_FRAMEBUFFER_BINDING query asks the driver and makes it known again.
    known.mbFramebufferKnown = target == GL_FRAMEBUFFER;
    known.muFramebuffer = framebuffer;
    Queued<&GLFunctions::BindFramebuffer, GLenum, GLuint>(target, framebuffer);
}

void GL_APIENTRY QueuedBindRenderbuffer(GLenum target, GLuint renderbuffer)
{
    if (target == GL_RENDERBUFFER)
        Known().muRenderbuffer = renderbuffer;
    Queued<&GLFunctions::BindRenderbuffer, GLenum, GLuint>(target, renderbuffer);
}

// The active unit chooses the slot used by QueuedBindTexture and by GL_TEXTURE_BINDING_2D queries,
// so it has to follow the order of the calls.
void GL_APIENTRY QueuedActiveTexture(GLenum texture)
{
    KnownState& known = Known();
    // A unit the driver does not have is refused, the active one staying.
    if (texture >= GL_TEXTURE0 && texture - GL_TEXTURE0 < known.muUnits)
        known.meActiveTexture = texture;
    Queued<&GLFunctions::ActiveTexture, GLenum>(texture);
}

void GL_APIENTRY QueuedBindTexture(GLenum target, GLuint texture)
{
    KnownState& known = Known();
    const unsigned unit = known.meActiveTexture - GL_TEXTURE0;
    // Only 2D bindings are followed. Binding one makes the unit known at once, without asking the
    // driver even if it was not known before.
    if (target == GL_TEXTURE_2D && unit < known.muUnits) {
        known.maTextures[unit] = texture;
        known.muTexturesKnown |= 1u << unit;
    }
    Queued<&GLFunctions::BindTexture, GLenum, GLuint>(target, texture);
}

void GL_APIENTRY QueuedFramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget,
                                               GLuint renderbuffer)
{
    // A new attachment changes the kept type, name and bit depths.
    ForgetFramebuffers();
    Queued<&GLFunctions::FramebufferRenderbuffer, GLenum, GLenum, GLenum, GLuint>(
        target, attachment, renderbufferTarget, renderbuffer);
}

void GL_APIENTRY QueuedFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget,
                                            GLuint texture, GLint level)
{
    ForgetFramebuffers();
    Queued<&GLFunctions::FramebufferTexture2D, GLenum, GLenum, GLenum, GLuint, GLint>(
        target, attachment, textureTarget, texture, level);
}

void GL_APIENTRY QueuedRenderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height)
{
    // The renderbuffer may be attached to a framebuffer, whose bit depths change with the new
    // format.
    ForgetFramebuffers();
    Queued<&GLFunctions::RenderbufferStorage, GLenum, GLenum, GLsizei, GLsizei>(target, format, width,
                                                                                height);
}

// Fills the table in layers: first the waiting entry for every function, then the value calls,
// then the entries written by hand. Later ones replace earlier ones, so the order matters. A
// function without an entry of its own still works by waiting, but one that changes followed state
// must have one, or the state falls behind the driver.
GLFunctions MakeQueueingTable()
{
    GLFunctions table{};
#define ZARVO_GL_WAITING_ENTRY(ret, name, params, args) table.name = &Waiting##name;
    ZARVO_GL_FUNCTIONS(ZARVO_GL_WAITING_ENTRY)
#undef ZARVO_GL_WAITING_ENTRY
#define ZARVO_GL_VALUE_ENTRY(name) table.name = &ValueCall<decltype(table.name)>::Entry<&GLFunctions::name>;
    ZARVO_GL_VALUE_CALLS(ZARVO_GL_VALUE_ENTRY)
#undef ZARVO_GL_VALUE_ENTRY
    table.BindBuffer = &QueuedBindBuffer;
    table.BindVertexArrayOES = &QueuedBindVertexArrayOES;
    table.GenVertexArraysOES = &QueuedGenVertexArraysOES;
    table.EnableVertexAttribArray = &QueuedEnableVertexAttribArray;
    table.DisableVertexAttribArray = &QueuedDisableVertexAttribArray;
    table.VertexAttribPointer = &QueuedVertexAttribPointer;
    table.PixelStorei = &QueuedPixelStorei;
    table.Clear = &QueuedClear;
    table.CopyImageSubDataEXT = &QueuedCopyImageSubDataEXT;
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
    table.GetIntegerv = &QueuedGetIntegerv;
    table.GetFramebufferAttachmentParameteriv = &QueuedGetFramebufferAttachmentParameteriv;
    table.Viewport = &QueuedViewport;
    table.Enable = &QueuedEnable;
    table.Disable = &QueuedDisable;
    table.BindFramebuffer = &QueuedBindFramebuffer;
    table.BindRenderbuffer = &QueuedBindRenderbuffer;
    table.ActiveTexture = &QueuedActiveTexture;
    table.BindTexture = &QueuedBindTexture;
    table.FramebufferRenderbuffer = &QueuedFramebufferRenderbuffer;
    table.FramebufferTexture2D = &QueuedFramebufferTexture2D;
    table.RenderbufferStorage = &QueuedRenderbufferStorage;
    return table;
}

} // namespace

const GLFunctions& QueueingTable()
{
    // Built at the first call and constant from then on; the language makes sure that it is built
    // only once, even if several threads ask at the same time.
    static const GLFunctions sTable = MakeQueueingTable();
    return sTable;
}

// Calls the driver directly and not through the queue, so the context must be current on the
// calling thread. The entries above answer from what is read here, so it has to be done before the
// first of them is used.
void ReadContextState(const GLFunctions& gl, Queue* queue)
{
    GLint attributes = 0, arrayBuffer = 0, vertexArray = 0, alignment = 4;
    gl.GetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    gl.GetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &vertexArray);
    gl.GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Limited to the room in maAttributes and in the bits of muEnabled. If the driver has more
    // attributes than that, using one above the limit marks the vertex array unknown and its draws
    // wait.
    queue->muAttributes = static_cast<unsigned>(std::clamp<GLint>(attributes, 0, K_ATTRIBUTES));
    queue->muArrayBuffer = static_cast<GLuint>(arrayBuffer);
    queue->muVertexArray = static_cast<GLuint>(vertexArray);
    queue->miUnpackAlignment = alignment;
    // Needs muAttributes and muVertexArray from above: one limits the loop, the other names the
    // entry to be filled.
    ReadVertexArrayFrom(gl, queue->muAttributes, &queue->mVertexArrays[queue->muVertexArray]);
    KnownState& known = queue->mKnown;
    GLint value = 0, units = 0;
    gl.GetIntegerv(GL_VIEWPORT, known.maViewport);
    gl.GetIntegerv(GL_MAX_VIEWPORT_DIMS, known.maMaxViewport);
    known.mbViewportKnown = true;
    gl.GetIntegerv(GL_SCISSOR_TEST, &value);
    known.mbScissorTest = value != 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &value);
    known.muFramebuffer = static_cast<GLuint>(value);
    known.mbFramebufferKnown = true;
    gl.GetIntegerv(GL_RENDERBUFFER_BINDING, &value);
    known.muRenderbuffer = static_cast<GLuint>(value);
    gl.GetIntegerv(GL_ACTIVE_TEXTURE, &value);
    known.meActiveTexture = static_cast<GLenum>(value);
    gl.GetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    // The count limits each index into maTextures and each shift in muTexturesKnown, so it is held
    // to K_UNITS whatever the driver reports.
    known.muUnits = static_cast<unsigned>(std::clamp<GLint>(units, 0, K_UNITS));
    // The other units' bindings are asked for when first queried.
    const unsigned unit = known.meActiveTexture - GL_TEXTURE0;
    // The driver answers GL_TEXTURE_BINDING_2D for the active unit only, so just that unit is
    // marked known. Asking for the others would mean switching the active unit.
    if (unit < known.muUnits) {
        gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        known.maTextures[unit] = static_cast<GLuint>(value);
        known.muTexturesKnown = 1u << unit;
    }
}

} // namespace GLQueue
} // namespace Platform
