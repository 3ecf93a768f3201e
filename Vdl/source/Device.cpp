/*
 * Keeps a static copy of the GL render state and sends a change to GL when a requested value
 * differs from that copy. The setters compare, call GL and update the cache, so state changed
 * behind their back makes later comparisons wrong. GetState and SetState save and restore a set of
 * these values together with the active texture unit and its 2D texture. Clears and user-memory
 * draws call FrameTracker::BeforeDraw first, before they touch GL themselves.
 */
#include "Vdl/Device.h"

#include "Platform/GLFunctions.h"
#include "Vdl/FrameTracker.h"
#include "Vdl/ParameterDesc.h"

namespace Quenlaris {
namespace Vdl {

eCompareFunction Device::meAlphaFunction;
bool Device::mbAlphaTestEnable;
int Device::miWidth, Device::miHeight;
bool Device::mbDepthBufferEnabled;
bool Device::mbDepthBufferWriteEnabled;
bool Device::mbColourWriteEnabled;
eCompareFunction Device::meDepthFunction;
eCullMode Device::meCullMode;
bool Device::mbAlphaBlendEnable;
eBlend Device::meSourceBlend, Device::meDestBlend;
bool Device::mbStencilEnable;
eStencilOp Device::meStencilFail, Device::meStencilDepthBufferFail, Device::meStencilPass;
eCompareFunction Device::meStencilFunction;
int Device::miReferenceStencil;
unsigned Device::muStencilMask;
unsigned Device::muBoundVp;
float Device::mafClearColour[4];
float Device::mfClearDepth;
int Device::miClearStencil;
bool Device::mbClearColourSent, Device::mbClearDepthSent, Device::mbClearStencilSent;

namespace {

// The cache's initial beliefs are set before main, as for a fresh context.
struct InitialBeliefs {
    InitialBeliefs() { Device::Construct(); }
} gInitialBeliefs;

// Switches the capability when the cache holds the other value.
void SetCapability(GLenum capability, bool enable, bool& cached)
{
    // The cached flag is taken by reference, so one body serves blending, stencil and depth
    // testing, each with its own member.
    if (enable == cached)
        return;
    if (enable)
        Platform::GL().Enable(capability);
    else
        Platform::GL().Disable(capability);
    cached = enable;
}

} // namespace

// Resets what the cache believes and sends no state to GL itself. A setter called afterwards with
// one of these values therefore makes no GL call. It has to run again whenever the context is
// replaced, or the cache would describe the old one.
void Device::Construct()
{
    meAlphaFunction = COMPARE_ALWAYS;
    mbAlphaTestEnable = false;
    miWidth = 1280;
    miHeight = 720;
    mbDepthBufferEnabled = true;
    mbDepthBufferWriteEnabled = true;
    mbColourWriteEnabled = true;
    meDepthFunction = COMPARE_LESS;
    meCullMode = CULL_NONE;
    mbAlphaBlendEnable = false;
    meSourceBlend = BLEND_ONE;
    meDestBlend = BLEND_ZERO;
    mbStencilEnable = false;
    meStencilFail = meStencilDepthBufferFail = meStencilPass = STENCIL_KEEP;
    meStencilFunction = COMPARE_NEVER;
    miReferenceStencil = 0;
    muStencilMask = ~0u;
    muBoundVp = 0;
    // The sent flags below, not these -1 values, are what force the first clear to upload its
    // values.
    mafClearColour[0] = mafClearColour[1] = mafClearColour[2] = mafClearColour[3] = -1.0f;
    mfClearDepth = -1.0f;
    miClearStencil = -1;
    mbClearColourSent = mbClearDepthSent = mbClearStencilSent = false;
    // A fresh context's programs hold none of the values uploaded before.
    ForgetUploadedParameters();
}

void Device::SetAlphaBlendEnable(bool enable)
{
    SetCapability(GL_BLEND, enable, mbAlphaBlendEnable);
}

void Device::SetStencilEnable(bool enable)
{
    SetCapability(GL_STENCIL_TEST, enable, mbStencilEnable);
}

void Device::SetDepthBufferEnable(bool enable)
{
    SetCapability(GL_DEPTH_TEST, enable, mbDepthBufferEnabled);
}

// Sends the cached depth test flag without comparing. SetDepthBufferEnable(true) straight after
// Construct sends nothing, since the cache already says true; this call brings GL into line with
// the cache whatever GL held.
void Device::ApplyDepthBufferEnable()
{
    if (mbDepthBufferEnabled)
        Platform::GL().Enable(GL_DEPTH_TEST);
    else
        Platform::GL().Disable(GL_DEPTH_TEST);
}

void Device::SetDepthBufferWriteEnable(bool enable)
{
    if (enable != mbDepthBufferWriteEnabled) {
        Platform::GL().DepthMask(enable ? GL_TRUE : GL_FALSE);
        mbDepthBufferWriteEnabled = enable;
    }
}

void Device::SetColourWriteEnable(bool enable)
{
    // The held clear has to go out before ColorMask, as GL applies the mask in force when the
    // clear is issued. An unchanged value leaves a held clear waiting.
    if (enable != mbColourWriteEnabled) {
        // A held clear clears under the colour writes it was asked under.
        FrameTracker::SendHeldClear();
        const GLboolean on = enable ? GL_TRUE : GL_FALSE;
        Platform::GL().ColorMask(on, on, on, on);
        mbColourWriteEnabled = enable;
    }
}

// Maps one mode onto two GL settings, the capability and the face. From CULL_NONE to a face sends
// Enable and CullFace, from one face to the other CullFace alone, and back to CULL_NONE Disable
// alone.
void Device::SetCullMode(eCullMode mode)
{
    if (mode == meCullMode)
        return;
    if (mode == CULL_NONE) {
        Platform::GL().Disable(GL_CULL_FACE);
    } else {
        // Culling is already on when the cache held another face.
        if (meCullMode == CULL_NONE)
            Platform::GL().Enable(GL_CULL_FACE);
        Platform::GL().CullFace(MapRenderState(sCullMap, mode));
    }
    // Updated last, because the branch above still needs the previous mode to decide on Enable.
    meCullMode = mode;
}

// BlendFunc takes both factors at once, so the cached destination goes along with the new source.
// Changing both factors through the two setters costs two calls, with a mixed pair in force
// between them.
void Device::SetSourceBlend(eBlend blend)
{
    if (blend != meSourceBlend) {
        meSourceBlend = blend;
        Platform::GL().BlendFunc(MapRenderState(sBlendMap, meSourceBlend),
                                 MapRenderState(sBlendMap, meDestBlend));
    }
}

void Device::SetDestinationBlend(eBlend blend)
{
    if (blend != meDestBlend) {
        meDestBlend = blend;
        Platform::GL().BlendFunc(MapRenderState(sBlendMap, meSourceBlend),
                                 MapRenderState(sBlendMap, meDestBlend));
    }
}

// StencilOp sets three operations together; the two failure operations are resent from the cache,
// where Construct put STENCIL_KEEP.
void Device::SetStencilPass(eStencilOp operation)
{
    if (operation != meStencilPass) {
        meStencilPass = operation;
        Platform::GL().StencilOp(MapRenderState(sStencilOpMap, meStencilFail),
                                 MapRenderState(sStencilOpMap, meStencilDepthBufferFail),
                                 MapRenderState(sStencilOpMap, meStencilPass));
    }
}

// StencilFunc also carries the reference and mask, which are resent from the cache.
// SetReferenceStencil does the same the other way round, so either may be called first.
void Device::SetStencilFunction(eCompareFunction function)
{
    if (function != meStencilFunction) {
        meStencilFunction = function;
        Platform::GL().StencilFunc(MapRenderState(sCompareFunctionMap, meStencilFunction), miReferenceStencil,
                                   muStencilMask);
    }
}

void Device::SetReferenceStencil(int reference)
{
    if (reference != miReferenceStencil) {
        miReferenceStencil = reference;
        Platform::GL().StencilFunc(MapRenderState(sCompareFunctionMap, meStencilFunction), miReferenceStencil,
                                   muStencilMask);
    }
}

// OpenGL ES 2 has no fixed alpha test, so this and SetAlphaFunction just record the value, without
// a GL call.
void Device::SetAlphaTestEnable(bool enable)
{
    mbAlphaTestEnable = enable;
}

void Device::SetAlphaFunction(eCompareFunction function)
{
    meAlphaFunction = function;
}

void Device::SetDepthFunction(eCompareFunction function)
{
    if (function != meDepthFunction) {
        Platform::GL().DepthFunc(MapRenderState(sCompareFunctionMap, function));
        meDepthFunction = function;
    }
}

// Copies the cached values and asks GL for the two texture values, which have no member in this
// cache. It therefore needs a current context.
Device::State Device::GetState()
{
    State state{mbAlphaBlendEnable,
                meSourceBlend,
                meDestBlend,
                mbDepthBufferEnabled,
                mbDepthBufferWriteEnabled,
                meDepthFunction,
                mbColourWriteEnabled,
                meCullMode,
                mbStencilEnable,
                meStencilPass,
                meStencilFunction,
                miReferenceStencil,
                mbAlphaTestEnable,
                meAlphaFunction,
                muBoundVp,
                0,
                0};
    Platform::GL().GetIntegerv(GL_ACTIVE_TEXTURE, &state.miActiveTexture);
    // This query answers for the active unit alone; textures bound to other units are not part of
    // the saved state.
    Platform::GL().GetIntegerv(GL_TEXTURE_BINDING_2D, &state.miTexture);
    return state;
}

// Goes through the ordinary setters, so values that already match cost no GL call, and a change of
// colour writes still releases a held clear first. The stencil mask, the stencil failure
// operations and the clear values are not in State and stay as they are.
void Device::SetState(const State& state)
{
    SetAlphaBlendEnable(state.mbAlphaBlendEnable);
    SetSourceBlend(state.meSourceBlend);
    SetDestinationBlend(state.meDestBlend);
    SetDepthBufferEnable(state.mbDepthBufferEnabled);
    SetDepthBufferWriteEnable(state.mbDepthBufferWriteEnabled);
    SetDepthFunction(state.meDepthFunction);
    SetColourWriteEnable(state.mbColourWriteEnabled);
    SetCullMode(state.meCullMode);
    SetStencilEnable(state.mbStencilEnable);
    SetStencilPass(state.meStencilPass);
    SetStencilFunction(state.meStencilFunction);
    SetReferenceStencil(state.miReferenceStencil);
    SetAlphaTestEnable(state.mbAlphaTestEnable);
    SetAlphaFunction(state.meAlphaFunction);
    BindVertexProgram(state.muBoundVp);
    // BindTexture acts on the active unit, so the unit must be restored before its texture.
    Platform::GL().ActiveTexture(static_cast<GLenum>(state.miActiveTexture));
    Platform::GL().BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(state.miTexture));
}

// Returns true when the program really changed and false when it was bound already. Program 0
// unbinds.
bool Device::BindVertexProgram(unsigned program)
{
    if (program == muBoundVp)
        return false;
    Platform::GL().UseProgram(program);
    muBoundVp = program;
    return true;
}

// Bit 1 of options asks for colour, 2 for depth and 4 for stencil; options 5, for example, clears
// colour and stencil and leaves depth alone. Clear values are uploaded just for the buffers asked
// for, and just when they differ from the last ones sent.
void Device::Clear(unsigned options, float r, float g, float b, float a, float depth, int stencil)
{
    FrameTracker::BeforeDraw();
    GLbitfield mask = 0;
    if (options & 1) {
        // The flag covers the first clear, when the cached colour has not been sent. After that
        // the comparison is exact, so the smallest difference uploads the colour again.
        if (!mbClearColourSent || r != mafClearColour[0] || g != mafClearColour[1] ||
            b != mafClearColour[2] || a != mafClearColour[3]) {
            Platform::GL().ClearColor(r, g, b, a);
            mafClearColour[0] = r, mafClearColour[1] = g, mafClearColour[2] = b, mafClearColour[3] = a;
            mbClearColourSent = true;
        }
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (options & 2) {
        if (!mbClearDepthSent || depth != mfClearDepth) {
            Platform::GL().ClearDepthf(depth);
            mfClearDepth = depth;
            mbClearDepthSent = true;
        }
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (options & 4) {
        if (!mbClearStencilSent || stencil != miClearStencil) {
            Platform::GL().ClearStencil(stencil);
            miClearStencil = stencil;
            mbClearStencilSent = true;
        }
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Options with none of the three bits set still run BeforeDraw, then end here.
    if (!mask)
        return;
    // The depth write mask also masks clearing: while depth writes are off (the last draw asked
    // for none), open it for the clear, or the depth buffer would keep the last frame's depths.
    const bool opened = (mask & GL_DEPTH_BUFFER_BIT) && !mbDepthBufferWriteEnabled;
    if (opened)
        Platform::GL().DepthMask(GL_TRUE);
    Platform::GL().Clear(mask);
    // The mask is closed again directly, leaving mbDepthBufferWriteEnabled untouched: the cache
    // said false before the clear and is true to GL again after it.
    if (opened)
        Platform::GL().DepthMask(GL_FALSE);
}

// When HoldClearInstead answers true the clear is left to FrameTracker; otherwise it happens here
// at once.
void Device::ClearOrHold(unsigned options, float r, float g, float b, float a, float depth, int stencil)
{
    if (!FrameTracker::HoldClearInstead(options, r, g, b, a, depth, stencil))
        Clear(options, r, g, b, a, depth, stencil);
}

// Points the attributes straight into the caller's memory. GL reads client arrays at the draw
// call, so the vertices must live until then. With a GL_ARRAY_BUFFER bound, GL would take these
// pointers as offsets into that buffer, so none may be bound.
void Device::BindUserVertices(const void* vertices, eVertexType vertexType)
{
    // Per vertex type: stride, then size, GL type and byte offset of attributes 0, 1 and 2 (size
    // 0: none), and how many attributes the binding enables. The colour of VERTEX_POSITION_COLOR
    // is left enabled or not as earlier draws left it.
    struct Attribute {
        GLint size;
        GLenum type;
        int offset;
    };
    struct Layout {
        GLsizei stride;
        Attribute attributes[3];
        GLuint enabled;
    };
    // Indexed by the vertex type's value, so the rows must stay in the order of the enum. In the
    // second row, for example, three floats fill bytes 0 to 11, four floats 12 to 27 and two
    // floats 28 to 35, which gives the stride of 36.
    static const Layout kLayouts[3] = {
        {32, {{3, GL_FLOAT, 0}, {3, GL_FLOAT, 12}, {2, GL_FLOAT, 24}}, 3},
        {36, {{3, GL_FLOAT, 0}, {4, GL_FLOAT, 12}, {2, GL_FLOAT, 28}}, 3},
        {16, {{3, GL_FLOAT, 0}, {4, GL_UNSIGNED_BYTE, 12}, {0, 0, 0}}, 1},
    };
    if (vertexType < VERTEX_MODEL || vertexType > VERTEX_POSITION_COLOR)
        return;
    const Layout& layout = kLayouts[vertexType];
    const Platform::GLFunctions& gl = Platform::GL();
    const char* base = static_cast<const char*>(vertices);
    for (GLuint i = 0; i < 3; ++i) {
        const Attribute& a = layout.attributes[i];
        // Normalisation is off, so the unsigned bytes of the third row reach the shader as 0 to
        // 255 rather than 0 to 1.
        if (a.size)
            gl.VertexAttribPointer(i, a.size, a.type, GL_FALSE, layout.stride, base + a.offset);
    }
    // Enables attributes 0 up to the count and disables none, so an array enabled by an earlier
    // draw stays enabled.
    for (GLuint i = 0; i < layout.enabled; ++i)
        gl.EnableVertexAttribArray(i);
}

void Device::DrawUserPrimitives(PrimitiveType type, const void* vertices, int primitiveCount,
                                eVertexType vertexType)
{
    FrameTracker::BeforeDraw();
    BindUserVertices(vertices, vertexType);
    Platform::GL().DrawArrays(MapRenderState(sPrimitiveTypeMap, type), 0,
                              GetVertexCount(type, primitiveCount));
}

// The indices count from the start of vertices, since vertexOffset is not added. They are read
// from client memory too, which requires that no GL_ELEMENT_ARRAY_BUFFER is bound.
void Device::DrawUserIndexedPrimitives(PrimitiveType type, const void* vertices, int vertexOffset,
                                       int vertexCount, const uint16_t* indices, int primitiveCount,
                                       eVertexType vertexType)
{
    (void)vertexOffset;
    (void)vertexCount;
    FrameTracker::BeforeDraw();
    BindUserVertices(vertices, vertexType);
    Platform::GL().DrawElements(MapRenderState(sPrimitiveTypeMap, type), GetVertexCount(type, primitiveCount),
                                GL_UNSIGNED_SHORT, indices);
}

} // namespace Vdl
} // namespace Quenlaris
