/*
 * Builds the sprite program and feeds it the projection matrix and each batch's texture. Prepare
 * must run first with a GL context current; a draw then calls Bind, SetMatrix and SetTexture in
 * that order, because GL writes uniforms to the current program. Program and blend changes go
 * through the device so that its cache agrees with GL, while the texture is bound directly.
 */
#include "CSGraphics/Shader.h"

#include <initializer_list>

#include "Platform/GLFunctions.h"
#include "Vdl/Device.h"

namespace CSGraphics {
namespace {

const char* const kVertexSource = "uniform mat4 gWorldViewProjectionMtx;\n"
                                  "attribute vec3 Position;\n"
                                  "attribute lowp vec4 Color;\n"
                                  "attribute vec2 TexCoord;\n"
                                  "varying vec2 TexCoordVarying;\n"
                                  "varying lowp vec4 ColorVarying;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    gl_Position = gWorldViewProjectionMtx * vec4(Position, 1.0);\n"
                                  "    TexCoordVarying = TexCoord;\n"
                                  "    ColorVarying = Color;\n"
                                  "}\n";

// Texel (1, 1, 1, 0.5) times colour (1, 0.5, 0, 1) gives (1, 0.5, 0, 0.5), written as (0.5, 0.25,
// 0, 0.5); blending then adds half of what the target held.
const char* const kFragmentSource =
    "uniform sampler2D gTexture;\n"
    "varying lowp vec2 TexCoordVarying;\n"
    "varying lowp vec4 ColorVarying;\n"
    "void main()\n"
    "{\n"
    "    lowp vec4 colour = texture2D(gTexture, TexCoordVarying) * ColorVarying;\n"
    "    gl_FragColor = vec4(colour.rgb * colour.a, colour.a);\n"
    "}\n";

GLuint Compile(GLenum type, const char* source)
{
    const Platform::GLFunctions& gl = Platform::GL();
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    return shader;
}

} // namespace

// Makes no GL call, so a static Shader can be built before a context exists. Attribute locations
// 3, 4 and 5 are chosen here and imposed by Prepare; the uniform locations are replaced after
// linking.
Shader::Shader()
    : muVertexShader(0), muFragmentShader(0), muProgram(0), miMatrixUniform(1), miTextureUniform(0),
      miPositionAttrib(3), miColorAttrib(4), miTexCoordAttrib(5), mbMatrixValid(false),
      mMatrix(Microsoft::Xna::Framework::Matrix::getIdentity())
{
}

bool Shader::Prepare()
{
    const Platform::GLFunctions& gl = Platform::GL();
    muVertexShader = Compile(GL_VERTEX_SHADER, kVertexSource);
    muFragmentShader = Compile(GL_FRAGMENT_SHADER, kFragmentSource);
    muProgram = gl.CreateProgram();
    gl.AttachShader(muProgram, muVertexShader);
    gl.AttachShader(muProgram, muFragmentShader);
    // Attribute bindings take effect at the next link, so they must precede LinkProgram.
    gl.BindAttribLocation(muProgram, static_cast<GLuint>(miPositionAttrib), "Position");
    gl.BindAttribLocation(muProgram, static_cast<GLuint>(miColorAttrib), "Color");
    gl.BindAttribLocation(muProgram, static_cast<GLuint>(miTexCoordAttrib), "TexCoord");
    gl.LinkProgram(muProgram);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(muProgram, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The log is fetched and dropped: nothing reports a failed link.
        char log[256];
        gl.GetProgramInfoLog(muProgram, sizeof log, nullptr, log);
    }
    miMatrixUniform = gl.GetUniformLocation(muProgram, "gWorldViewProjectionMtx");
    // Linking sets samplers to 0, so gTexture reads unit 0, which CopyTriStripData makes active.
    miTextureUniform = gl.GetUniformLocation(muProgram, "gTexture");
    gl.EnableVertexAttribArray(static_cast<GLuint>(miPositionAttrib));
    gl.EnableVertexAttribArray(static_cast<GLuint>(miColorAttrib));
    gl.EnableVertexAttribArray(static_cast<GLuint>(miTexCoordAttrib));
    mMatrix = Microsoft::Xna::Framework::Matrix::getIdentity();
    // A newly linked program's matrix is all zeros, so the first SetMatrix must send even an
    // identity.
    mbMatrixValid = false;
    return true;
}

void Shader::Release()
{
    if (muProgram != 0) {
        // Unbound first: GL keeps a current program alive until it is replaced, and the device's
        // cache would still hold the deleted name.
        Quenlaris::Vdl::Device::BindVertexProgram(0);
        Platform::GL().DeleteProgram(muProgram);
    }
    for (GLuint shader : {muVertexShader, muFragmentShader})
        if (shader != 0)
            Platform::GL().DeleteShader(shader);
    *this = Shader();
}

void Shader::Bind()
{
    Quenlaris::Vdl::Device::BindVertexProgram(muProgram);
}

void Shader::SetMatrix(const Microsoft::Xna::Framework::Matrix& matrix)
{
    // Uniform values stay with the program while others are bound, so an unchanged screen size
    // needs no new upload.
    if (mbMatrixValid && matrix == mMatrix)
        return;
    mMatrix = matrix;
    mbMatrixValid = true;
    // A row-vector matrix stored row by row is the column-major transpose GL expects.
    Platform::GL().UniformMatrix4fv(miMatrixUniform, 1, GL_FALSE, &mMatrix.M11);
}

void Shader::SetTexture(int textureId)
{
    namespace Vdl = Quenlaris::Vdl;
    Platform::GL().BindTexture(GL_TEXTURE_2D, textureId < 0 ? 0u : static_cast<GLuint>(textureId));
    Vdl::Device::SetAlphaBlendEnable(true);
    Vdl::Device::SetDestinationBlend(Vdl::BLEND_ONE_MINUS_SRC_ALPHA);
    Vdl::Device::SetSourceBlend(Vdl::BLEND_ONE);
}

} // namespace CSGraphics
