/*
 * Builds one counting entry point per function in ZARVO_GL_FUNCTIONS and a constant table of them,
 * which a GLCallCounter installs while it lives. The same list makes the EFunction values, so
 * entry, table place and count slot stay in step. The sums are worked out from the slots only when
 * asked for.
 */
#include "FrameCounters/GLCalls.h"

#include <cstddef>

#include "FrameCounters/HeapCalls.h"

namespace FrameCounters {
namespace {

// Needs an active counter whenever the table is current, as GetActive is not checked for null. The
// named scope lasts until the forwarded call has returned.
#define ZARVO_GL_COUNTING(ret, name, params, args)                                                           \
    ret GL_APIENTRY Counting##name params                                                                    \
    {                                                                                                        \
        GLCallCounter* counter = GLCallCounter::GetActive();                                                 \
        counter->Add(GLCallCounter::E_##name);                                                               \
        DriverScope scope;                                                                                   \
        return counter->Forward().name args;                                                                 \
    }
ZARVO_GL_FUNCTIONS(ZARVO_GL_COUNTING)
#undef ZARVO_GL_COUNTING

const Platform::GLFunctions kCountingTable = {
#define ZARVO_GL_COUNTING_ENTRY(ret, name, params, args) &Counting##name,
    ZARVO_GL_FUNCTIONS(ZARVO_GL_COUNTING_ENTRY)
#undef ZARVO_GL_COUNTING_ENTRY
};

} // namespace

GLCallCounter::GLCallCounter()
{
    // Set before the table goes in, because its entry points dereference spActive.
    spActive = this;
    mpForward = Platform::InstallGL(&kCountingTable);
}

GLCallCounter::~GLCallCounter()
{
    // The reverse order of the constructor: the old table comes back before spActive is cleared.
    Platform::InstallGL(mpForward);
    spActive = nullptr;
}

void GLCallCounter::Reset()
{
    for (std::atomic<long>& count : maCounts)
        count.store(0, std::memory_order_relaxed);
}

long GLCallCounter::CountDraws() const
{
    return Count(E_DrawArrays) + Count(E_DrawElements);
}

bool GLCallCounter::IsStateChange(EFunction function)
{
    // A function not listed falls to the default, so a new state-setting one must be added here.
    switch (function) {
    case E_ActiveTexture:
    case E_BindBuffer:
    case E_BindFramebuffer:
    case E_BindRenderbuffer:
    case E_BindTexture:
    case E_BlendFunc:
    case E_ColorMask:
    case E_CullFace:
    case E_DepthFunc:
    case E_DepthMask:
    case E_Disable:
    case E_DisableVertexAttribArray:
    case E_Enable:
    case E_EnableVertexAttribArray:
    case E_PixelStorei:
    case E_Scissor:
    case E_StencilFunc:
    case E_StencilMask:
    case E_StencilOp:
    case E_TexParameteri:
    case E_Uniform1f:
    case E_Uniform1i:
    case E_Uniform2fv:
    case E_Uniform3fv:
    case E_Uniform4fv:
    case E_UniformMatrix4fv:
    case E_UseProgram:
    case E_VertexAttribPointer:
    case E_Viewport:
    case E_BindVertexArrayOES:
        return true;
    default:
        return false;
    }
}

long GLCallCounter::CountStateChanges() const
{
    long sum = 0;
    // Calls are summed, not real changes: enabling the same capability twice adds 2.
    for (int f = 0; f < E_COUNT; ++f)
        if (IsStateChange(static_cast<EFunction>(f)))
            sum += Count(static_cast<EFunction>(f));
    return sum;
}

} // namespace FrameCounters
