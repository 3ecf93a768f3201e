/*
 * Turns two macro lists of OpenGL ES functions into a struct with one function pointer per entry,
 * and gives each thread a pointer to the table its calls use. A call such as GL().Clear(mask)
 * reads that thread-local pointer, picks the Clear member and jumps through it, so the caller's
 * code is the same whichever table is current. RealGL and NullGL supply ready tables, and
 * InstallGL changes which one the calling thread sees, handing back the previous table so that it
 * can be put back afterwards. Since the struct is generated from the lists, a function has to be
 * entered in one of them before code can reach it through GL().
 */
#pragma once
// The OpenGL ES 2.0 entry points the game uses, reached through one table of function pointers
// so that tests can install a table that records (and counts) every call. All code outside
// Platform/ calls GL through Platform::GL(), never the library directly.
//
// The table starts as the library's own functions; extension entry points (vertex array objects,
// framebuffer discard, image copies) are looked up through EGL. An extension the driver lacks is replaced by a
// stub that logs once and does nothing.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

// X(return type, name without the "gl" prefix, parameter list, argument list)
#define ZARVO_GL_CORE_FUNCTIONS(X)                                                                           \
    X(void, ActiveTexture, (GLenum texture), (texture))                                                      \
    X(void, AttachShader, (GLuint program, GLuint shader), (program, shader))                                \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name), (program, index, name))  \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                    \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))                     \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                  \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                 \
    X(void, BlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                                 \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),                    \
      (target, size, data, usage))                                                                           \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),              \
      (target, offset, size, data))                                                                          \
    X(GLenum, CheckFramebufferStatus, (GLenum target), (target))                                             \
    X(void, Clear, (GLbitfield mask), (mask))                                                                \
    X(void, ClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),                           \
      (red, green, blue, alpha))                                                                             \
    X(void, ClearDepthf, (GLfloat d), (d))                                                                   \
    X(void, ClearStencil, (GLint s), (s))                                                                    \
    X(void, ColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha),                    \
      (red, green, blue, alpha))                                                                             \
    X(void, CompileShader, (GLuint shader), (shader))                                                        \
    X(void, CompressedTexImage2D,                                                                            \
      (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,       \
       GLsizei imageSize, const void* data),                                                                 \
      (target, level, internalformat, width, height, border, imageSize, data))                               \
    X(GLuint, CreateProgram, (void), ())                                                                     \
    X(GLuint, CreateShader, (GLenum type), (type))                                                           \
    X(void, CullFace, (GLenum mode), (mode))                                                                 \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                                 \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))                  \
    X(void, DeleteProgram, (GLuint program), (program))                                                      \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))               \
    X(void, DeleteShader, (GLuint shader), (shader))                                                         \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                              \
    X(void, DepthFunc, (GLenum func), (func))                                                                \
    X(void, DepthMask, (GLboolean flag), (flag))                                                             \
    X(void, Disable, (GLenum cap), (cap))                                                                    \
    X(void, DisableVertexAttribArray, (GLuint index), (index))                                               \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                     \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),                    \
      (mode, count, type, indices))                                                                          \
    X(void, Enable, (GLenum cap), (cap))                                                                     \
    X(void, EnableVertexAttribArray, (GLuint index), (index))                                                \
    X(void, Finish, (void), ())                                                                              \
    X(void, Flush, (void), ())                                                                               \
    X(void, FramebufferRenderbuffer,                                                                         \
      (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),                    \
      (target, attachment, renderbuffertarget, renderbuffer))                                                \
    X(void, FramebufferTexture2D,                                                                            \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),                     \
      (target, attachment, textarget, texture, level))                                                       \
    X(void, GenBuffers, (GLsizei n, GLuint * buffers), (n, buffers))                                         \
    X(void, GenFramebuffers, (GLsizei n, GLuint * framebuffers), (n, framebuffers))                          \
    X(void, GenRenderbuffers, (GLsizei n, GLuint * renderbuffers), (n, renderbuffers))                       \
    X(void, GenTextures, (GLsizei n, GLuint * textures), (n, textures))                                      \
    X(void, GetActiveUniform,                                                                                \
      (GLuint program, GLuint index, GLsizei bufSize, GLsizei * length, GLint * size, GLenum * type,         \
       GLchar * name),                                                                                       \
      (program, index, bufSize, length, size, type, name))                                                   \
    X(GLint, GetAttribLocation, (GLuint program, const GLchar* name), (program, name))                       \
    X(GLenum, GetError, (void), ())                                                                          \
    X(void, GetFramebufferAttachmentParameteriv,                                                             \
      (GLenum target, GLenum attachment, GLenum pname, GLint * params), (target, attachment, pname, params)) \
    X(void, GetIntegerv, (GLenum pname, GLint * data), (pname, data))                                        \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei * length, GLchar * infoLog),        \
      (program, bufSize, length, infoLog))                                                                   \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params), (program, pname, params))          \
    X(void, GetRenderbufferParameteriv, (GLenum target, GLenum pname, GLint * params),                       \
      (target, pname, params))                                                                               \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei * length, GLchar * infoLog),          \
      (shader, bufSize, length, infoLog))                                                                    \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint * params), (shader, pname, params))             \
    X(void, GetVertexAttribiv, (GLuint index, GLenum pname, GLint * params), (index, pname, params))         \
    X(void, GetVertexAttribPointerv, (GLuint index, GLenum pname, void** pointer), (index, pname, pointer))  \
    X(const GLubyte*, GetString, (GLenum name), (name))                                                      \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name))                      \
    X(void, LinkProgram, (GLuint program), (program))                                                        \
    X(void, PixelStorei, (GLenum pname, GLint param), (pname, param))                                        \
    X(void, ReadPixels,                                                                                      \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),           \
      (x, y, width, height, format, type, pixels))                                                           \
    X(void, RenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),      \
      (target, internalformat, width, height))                                                               \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))               \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),  \
      (shader, count, string, length))                                                                       \
    X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))                           \
    X(void, StencilMask, (GLuint mask), (mask))                                                              \
    X(void, StencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))                      \
    X(void, TexImage2D,                                                                                      \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,        \
       GLenum format, GLenum type, const void* pixels),                                                      \
      (target, level, internalformat, width, height, border, format, type, pixels))                          \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))               \
    X(void, TexSubImage2D,                                                                                   \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,              \
       GLenum format, GLenum type, const void* pixels),                                                      \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                                \
    X(void, Uniform1f, (GLint location, GLfloat v0), (location, v0))                                         \
    X(void, Uniform1i, (GLint location, GLint v0), (location, v0))                                           \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))     \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))     \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))     \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),    \
      (location, count, transpose, value))                                                                   \
    X(void, UseProgram, (GLuint program), (program))                                                         \
    X(void, VertexAttribPointer,                                                                             \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),    \
      (index, size, type, normalized, stride, pointer))                                                      \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// Extension entry points, looked up by name ("gl" + name) through EGL.
#define ZARVO_GL_EXTENSION_FUNCTIONS(X)                                                                      \
    X(void, BindVertexArrayOES, (GLuint array), (array))                                                     \
    X(void, DeleteVertexArraysOES, (GLsizei n, const GLuint* arrays), (n, arrays))                           \
    X(void, GenVertexArraysOES, (GLsizei n, GLuint * arrays), (n, arrays))                                   \
    X(void, DiscardFramebufferEXT, (GLenum target, GLsizei numAttachments, const GLenum* attachments),       \
      (target, numAttachments, attachments))                                                                 \
    X(void, CopyImageSubDataEXT,                                                                             \
      (GLuint srcName, GLenum srcTarget, GLint srcLevel, GLint srcX, GLint srcY, GLint srcZ, GLuint dstName, \
       GLenum dstTarget, GLint dstLevel, GLint dstX, GLint dstY, GLint dstZ, GLsizei srcWidth,               \
       GLsizei srcHeight, GLsizei srcDepth),                                                                 \
      (srcName, srcTarget, srcLevel, srcX, srcY, srcZ, dstName, dstTarget, dstLevel, dstX, dstY, dstZ,       \
       srcWidth, srcHeight, srcDepth))

// Joins both lists, core entries first, for code that treats every entry alike; code that has to
// obtain the two groups differently can expand each list by itself. Nothing stands between one
// X(...) and the next, so the macro passed as X must bring its own separator, such as a closing
// semicolon. An entry's parameter and argument lists are each wrapped in parentheses because the
// commas inside would otherwise split them into extra macro arguments: BindBuffer has two
// parameters, yet X still receives exactly four arguments. A new entry needs the same four parts
// in the same order, or every expansion of the list breaks.
#define ZARVO_GL_FUNCTIONS(X) ZARVO_GL_CORE_FUNCTIONS(X) ZARVO_GL_EXTENSION_FUNCTIONS(X)

namespace Platform {

// A plain aggregate with no constructor and no default member values. A table declared as a local
// variable without an initialiser therefore holds indeterminate pointers, and one initialised with
// empty braces holds null ones; calling through either is undefined, so each member that may be
// called has to be filled before the table is installed. To intercept only a few functions, copy a
// complete table such as RealGL() and overwrite those members, which leaves the others working.
// Members follow the order of the lists, so moving an entry changes the layout and the meaning of
// any initialiser that goes by position; code that includes this header must then be rebuilt.
struct GLFunctions {
// Declares one member per entry. For example, X(void, ClearDepthf, (GLfloat d), (d)) becomes
// void(GL_APIENTRY* ClearDepthf) (GLfloat d); which is a pointer named ClearDepthf to a function
// taking one GLfloat. The params text already carries its parentheses, so none are added here, and
// (void) gives a function without arguments. The args part is not needed for a declaration; it is
// there for expansions that write a function body and must pass the parameters on by name.
// GL_APIENTRY is the calling convention of the GL headers and belongs to the pointer's type, so a
// replacement function should be declared with it too, or it may not match on platforms where the
// convention differs from the default.
#define ZARVO_GL_MEMBER(ret, name, params, args) ret(GL_APIENTRY* name) params;
    // Expands to the whole member list, the core functions and then the extension ones. There is
    // no semicolon after it because ZARVO_GL_MEMBER ends each declaration with its own. Extension
    // members are declared exactly like core ones, so the type does not show whether the driver
    // offers the function: a non-null pointer here may be the stub that does nothing, and code
    // that depends on an extension's effect has to check for the extension separately. The helper
    // macro is undefined straight after use so that it does not leak into including files, while
    // the lists stay defined for them to expand.
    ZARVO_GL_FUNCTIONS(ZARVO_GL_MEMBER)
#undef ZARVO_GL_MEMBER
};

namespace Detail {
// Each thread's own (a constant initial value, so reading it needs no call).
extern __thread const GLFunctions* gpCurrentGL;
} // namespace Detail

// The table every GL call of the calling thread goes through.
inline const GLFunctions& GL()
{
    // Dereferences without a null check, so the thread's pointer must be non-null at every call;
    // InstallGL keeps to this by taking null to mean the driver's table. The pointer belongs to
    // the thread: a table installed on one thread is not seen by another, which goes on with its
    // own initial table until it calls InstallGL itself, so a test that records calls must install
    // its table on the thread that draws. The reference returned is to the table current at that
    // moment. If it is kept across an InstallGL call it still leads to the former table, so call
    // GL() again instead of storing the result.
    return *Detail::gpCurrentGL;
}

// The driver's own functions (extensions resolved on first use).
const GLFunctions& RealGL();

// A table whose functions touch no driver: generators and creators hand out increasing names
// from 1, CheckFramebufferStatus answers complete, every other call does nothing and returns 0.
const GLFunctions& NullGL();

// Makes the table current for every later call of the calling thread; null puts the driver's
// table back. The table must outlive its installation. Returns the table that was current.
const GLFunctions* InstallGL(const GLFunctions* table);

} // namespace Platform
