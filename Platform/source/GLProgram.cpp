/*
 * Makes the GL objects for drawing a textured square: a linked program, a vertex array with its
 * buffer, and a texture without storage. They need a current context and belong to the caller, who
 * must delete them. The square is left unbound, while the texture stays bound to the active unit.
 */
#include "Platform/GLProgram.h"

#include <cstdio>

#include "Platform/GLFunctions.h"

namespace Platform {
namespace {

GLuint CompileShader(const char* owner, GLenum type, const char* source)
{
    const GLFunctions& gl = GL();
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    char log[512] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "%s: a shader does not compile: %s\n", owner, log);
    gl.DeleteShader(shader);
    return 0;
}

} // namespace

unsigned BuildGLProgram(const char* owner, const char* vertexSource, const char* fragmentSource,
                        const GLAttributeLocation* attributes, int attributeCount)
{
    const GLFunctions& gl = GL();
    const GLuint vertex = CompileShader(owner, GL_VERTEX_SHADER, vertexSource);
    // No shader is ever named 0, so 0 stands for failure and a bad vertex shader skips the
    // fragment one.
    const GLuint fragment = vertex ? CompileShader(owner, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    GLuint program = 0;
    if (vertex && fragment) {
        program = gl.CreateProgram();
        gl.AttachShader(program, vertex);
        gl.AttachShader(program, fragment);
        // Locations take effect when the program is linked, so they must be bound before that.
        for (int i = 0; i < attributeCount; ++i)
            gl.BindAttribLocation(program, attributes[i].muLocation, attributes[i].mpName);
        gl.LinkProgram(program);
        GLint linked = GL_FALSE;
        gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            std::fprintf(stderr, "%s: the shaders do not link\n", owner);
            gl.DeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached is only marked here, and goes when its program is deleted.
    if (vertex)
        gl.DeleteShader(vertex);
    if (fragment)
        gl.DeleteShader(fragment);
    return program;
}

GLUnitSquare MakeGLUnitSquare(unsigned location)
{
    // The corners are in triangle strip order: four points make two triangles.
    static constexpr GLfloat kSquare[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    const GLFunctions& gl = GL();
    GLUnitSquare square;
    gl.GenVertexArraysOES(1, &square.muVertexArray);
    gl.BindVertexArrayOES(square.muVertexArray);
    gl.GenBuffers(1, &square.muBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, square.muBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof kSquare, kSquare, GL_STATIC_DRAW);
    // The null pointer is offset 0 into the bound buffer, which the vertex array records now.
    gl.VertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.EnableVertexAttribArray(location);
    // Unbound first, so that later attribute calls cannot alter the square.
    gl.BindVertexArrayOES(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    return square;
}

unsigned MakeGLClampedTexture(int filter)
{
    const GLFunctions& gl = GL();
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // No mipmaps are made, so a mipmap filter would leave the texture incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return texture;
}

} // namespace Platform
