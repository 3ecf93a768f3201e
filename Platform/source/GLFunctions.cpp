#include "Platform/GLFunctions.h"

#include <EGL/egl.h>

#include <atomic>
#include <cstdio>
#include <type_traits>

namespace Platform {
namespace {

template <class T>
T Zero()
{
    if constexpr (!std::is_void_v<T>)
        return T{};
}

// Stand-ins for extension entry points the driver does not offer: each logs once.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define ZARVO_GL_MISSING(ret, name, params, args)                                                            \
    ret GL_APIENTRY Missing_##name params                                                                    \
    {                                                                                                        \
        static std::atomic<bool> sLogged{false};                                                             \
        if (!sLogged.exchange(true))                                                                         \
            std::fprintf(stderr, "GL: gl%s is not supported by this driver; call ignored\n", #name);         \
        return Zero<ret>();                                                                                  \
    }
ZARVO_GL_EXTENSION_FUNCTIONS(ZARVO_GL_MISSING)
#undef ZARVO_GL_MISSING
#pragma GCC diagnostic pop

GLFunctions MakeRealTable()
{
    GLFunctions table{};
#define ZARVO_GL_CORE(ret, name, params, args) table.name = &::gl##name;
    ZARVO_GL_CORE_FUNCTIONS(ZARVO_GL_CORE)
#undef ZARVO_GL_CORE
#define ZARVO_GL_EXT(ret, name, params, args)                                                                \
    {                                                                                                        \
        auto proc = eglGetProcAddress("gl" #name);                                                           \
        table.name = proc ? reinterpret_cast<decltype(table.name)>(proc) : &Missing_##name;                  \
    }
    ZARVO_GL_EXTENSION_FUNCTIONS(ZARVO_GL_EXT)
#undef ZARVO_GL_EXT
    return table;
}

// The null table: every generator hands out the next name of one shared counter.
std::atomic<GLuint> gNullNextName{1};

void NullGenerate(GLsizei n, GLuint* names)
{
    for (GLsizei i = 0; names && i < n; ++i)
        names[i] = gNullNextName++;
}

GLFunctions MakeNullTable()
{
    GLFunctions table{};
#define ZARVO_GL_NULL(ret, name, params, args) table.name = [] params -> ret { return Zero<ret>(); };
    // The lambdas ignore their parameters; silence the unused warnings for this block only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
    ZARVO_GL_FUNCTIONS(ZARVO_GL_NULL)
#pragma GCC diagnostic pop
#undef ZARVO_GL_NULL
    table.GenBuffers = &NullGenerate;
    table.GenFramebuffers = &NullGenerate;
    table.GenRenderbuffers = &NullGenerate;
    table.GenTextures = &NullGenerate;
    table.GenVertexArraysOES = &NullGenerate;
    table.CreateProgram = []() -> GLuint { return gNullNextName++; };
    table.CreateShader = [](GLenum) -> GLuint { return gNullNextName++; };
    table.CheckFramebufferStatus = [](GLenum) -> GLenum { return GL_FRAMEBUFFER_COMPLETE; };
    return table;
}

// The real table is built before any call can reach it: the current pointer starts at a table
// that resolves itself on its first use.
const GLFunctions& RealTable()
{
    static const GLFunctions sTable = MakeRealTable();
    return sTable;
}

const GLFunctions* LazyTable();

// Each entry puts the real table in its own place when it is still the current one; a table
// installed over it (a recorder, a counter) that forwards to it stays installed.
constexpr GLFunctions MakeLazyTable()
{
    GLFunctions table{};
#define ZARVO_GL_LAZY(ret, name, params, args)                                                               \
    table.name = [] params -> ret {                                                                          \
        if (Detail::gpCurrentGL == LazyTable())                                                              \
            Detail::gpCurrentGL = &RealTable();                                                              \
        return RealTable().name args;                                                                        \
    };
    ZARVO_GL_FUNCTIONS(ZARVO_GL_LAZY)
#undef ZARVO_GL_LAZY
    return table;
}

constexpr GLFunctions gLazyTable = MakeLazyTable();

const GLFunctions* LazyTable()
{
    return &gLazyTable;
}

} // namespace

namespace Detail {
__thread const GLFunctions* gpCurrentGL = &gLazyTable;
}

const GLFunctions& RealGL()
{
    return RealTable();
}

const GLFunctions& NullGL()
{
    static const GLFunctions sTable = MakeNullTable();
    return sTable;
}

const GLFunctions* InstallGL(const GLFunctions* table)
{
    const GLFunctions* previous = Detail::gpCurrentGL;
    Detail::gpCurrentGL = table ? table : &RealTable();
    return previous;
}

} // namespace Platform
