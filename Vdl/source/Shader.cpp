/*
 * Turns a vertex and a fragment source file into a linked GL program and a table of its uniforms.
 * Prepare compiles both files through CompileSource, links them and asks GL for the active
 * uniforms, which GetParamDesc then finds by name or by index. Bind goes through Device, which
 * remembers the bound program, so Release has to keep that record in step. A failed Prepare leaves
 * the shader empty, as Release does.
 */
#include "Vdl/Shader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/GLFunctions.h"
#include "Platform/LogText.h"
#include "Vdl/Device.h"

namespace Quenlaris {
namespace Vdl {
namespace {

// The shape of a supported uniform type; false for the others.
bool DescribeType(GLenum type, ParameterDesc* desc)
{
    // The defaults describe a single value, which the float and sampler cases keep. They are
    // written even when the type turns out to be unsupported, so the description is usable only
    // after a true result.
    desc->miClass = ParameterDesc::K_CLASS_NUMERIC;
    desc->miRows = 1;
    desc->miColumns = 1;
    switch (type) {
    case GL_FLOAT:
        desc->miKind = ParameterDesc::K_KIND_SCALAR;
        break;
    case GL_FLOAT_VEC2:
    case GL_FLOAT_VEC3:
    case GL_FLOAT_VEC4:
        desc->miKind = ParameterDesc::K_KIND_VECTOR;
        desc->miColumns = type == GL_FLOAT_VEC2 ? 2 : type == GL_FLOAT_VEC3 ? 3 : 4;
        break;
    case GL_FLOAT_MAT4:
        desc->miKind = ParameterDesc::K_KIND_MATRIX;
        desc->miRows = desc->miColumns = 4;
        break;
    case GL_SAMPLER_2D:
        desc->miClass = ParameterDesc::K_CLASS_SAMPLER;
        desc->miKind = ParameterDesc::K_KIND_SAMPLER;
        break;
    default:
        return false;
    }
    // The size is in bytes, 4 for each component: 12 for a vec3, 64 for a mat4 and 4 for a
    // sampler.
    desc->miSize = 4 * desc->miRows * desc->miColumns;
    return true;
}

// True when the shader or program reports the status; otherwise prints its log, once in the
// process for a file and log (a source shared by techniques fails the same way for each).
bool Succeeded(GLuint object, GLenum status, void(GL_APIENTRY* getiv)(GLuint, GLenum, GLint*),
               void(GL_APIENTRY* getLog)(GLuint, GLsizei, GLsizei*, GLchar*), const char* what,
               const char* path)
{
    // Starting from GL_FALSE makes a query that writes nothing count as a failure.
    GLint value = GL_FALSE;
    getiv(object, status, &value);
    if (value == GL_TRUE)
        return true;
    char log[1024] = "";
    getLog(object, sizeof log, nullptr, log);
    if (Platform::IsFirstReport(std::string("Shader: ") + what + " " + path + "\n" + log))
        std::fprintf(stderr, "Shader: %s '%s' failed:\n%s\n", what, path, log);
    return false;
}

} // namespace

// Returns the shader's GL name, or 0 when the file cannot be read or compiled; nothing is left to
// delete in that case.
unsigned Shader::CompileSource(unsigned type, const char* path)
{
    char* text = FileTostring(path);
    if (!text)
        return 0;
    const Platform::GLFunctions& gl = Platform::GL();
    const GLuint shader = gl.CreateShader(type);
    const GLchar* sources[1] = {text};
    gl.ShaderSource(shader, 1, sources, nullptr);
    gl.CompileShader(shader);
    // GL copied the text in ShaderSource, so it can go now. It came from malloc, hence free.
    std::free(text);
    if (!Succeeded(shader, GL_COMPILE_STATUS, gl.GetShaderiv, gl.GetShaderInfoLog, "compiling", path)) {
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Shader::Prepare(void* /*context*/, const char* vertexPath, const char* fragmentPath, unsigned /*unused*/,
                     ParameterDesc::eScope defaultScope)
{
    // Lets the same object be prepared again without leaking its former program.
    Release();
    muVertexShader = CompileSource(GL_VERTEX_SHADER, vertexPath);
    muFragmentShader = CompileSource(GL_FRAGMENT_SHADER, fragmentPath);
    // Both files are compiled before this test, so errors in both are reported in one run.
    if (!muVertexShader || !muFragmentShader) {
        Release();
        return false;
    }
    const Platform::GLFunctions& gl = Platform::GL();
    muProgram = gl.CreateProgram();
    gl.AttachShader(muProgram, muVertexShader);
    gl.AttachShader(muProgram, muFragmentShader);
    // Attribute locations take effect only at the next link, so these calls have to come before
    // LinkProgram.
    gl.BindAttribLocation(muProgram, 0, "Position");
    gl.BindAttribLocation(muProgram, 1, "Normal");
    // User vertices with a colour carry it in slot 1, where models carry their normal; a shader
    // reads one or the other.
    gl.BindAttribLocation(muProgram, 1, "Color");
    gl.BindAttribLocation(muProgram, 2, "TexCoord");
    gl.LinkProgram(muProgram);
    if (!Succeeded(muProgram, GL_LINK_STATUS, gl.GetProgramiv, gl.GetProgramInfoLog, "linking", vertexPath)) {
        Release();
        return false;
    }

    GLint count = 0;
    gl.GetProgramiv(muProgram, GL_ACTIVE_UNIFORMS, &count);
    // Counts samplers only, so texture units are handed out in the order GL lists the samplers:
    // the first gets GL_TEXTURE0 and the second GL_TEXTURE1, however many other uniforms stand
    // between them.
    unsigned samplers = 0;
    for (GLint i = 0; i < count; ++i) {
        ParameterDesc desc = {};
        GLint arraySize = 0;
        GLenum type = 0;
        gl.GetActiveUniform(muProgram, static_cast<GLuint>(i), sizeof desc.macName, nullptr, &arraySize,
                            &type, desc.macName);
        desc.macName[ParameterDesc::K_NAME_LENGTH] = '\0';
        if (!DescribeType(type, &desc)) {
            std::fprintf(stderr, "Shader: uniform '%s' of '%s' has a type effects do not support\n",
                         desc.macName, vertexPath);
            continue;
        }
        desc.miLocation = gl.GetUniformLocation(muProgram, desc.macName);
        // The index is the place the entry is about to take in maParameters, so a stored
        // description is found again by GetParamDesc(miIndex).
        desc.miIndex = static_cast<int>(maParameters.size());
        desc.meScope = GetParameterScope(desc.macName, defaultScope);
        desc.muTextureUnit = desc.miClass == ParameterDesc::K_CLASS_SAMPLER ? GL_TEXTURE0 + samplers++ : 0;
        auto inserted = mParameters.emplace(vystl::string(desc.macName), desc);
        if (inserted.second)
            maParameters.push_back(&inserted.first->second);
    }
    return true;
}

void Shader::Release()
{
    const Platform::GLFunctions& gl = Platform::GL();
    if (muProgram) {
        // GL may give a deleted program's name to a later one, which would then look already bound
        // in Device. Unbinding first clears that record.
        if (Device::muBoundVp == muProgram)
            Device::BindVertexProgram(0);
        gl.DeleteProgram(muProgram);
    }
    if (muVertexShader)
        gl.DeleteShader(muVertexShader);
    if (muFragmentShader)
        gl.DeleteShader(muFragmentShader);
    // Zeroed names make a repeated Release harmless to GL, since each delete above is skipped for
    // 0.
    muProgram = muVertexShader = muFragmentShader = 0;
    mParameters.clear();
    maParameters.clear();
}

// The pointer stays valid until the next Prepare or Release. A name that is not an active,
// supported uniform gives null.
const ParameterDesc* Shader::GetParamDesc(const char* name) const
{
    auto found = mParameters.find(vystl::string(name));
    return found == mParameters.end() ? nullptr : &found->second;
}

const ParameterDesc* Shader::GetParamDesc(unsigned index) const
{
    // An index past the end gives null, so a caller can walk the uniforms from 0 until null.
    return index < maParameters.size() ? maParameters[index] : nullptr;
}

bool Shader::Bind() const
{
    // An empty shader passes 0, the same value Release uses to unbind.
    return Device::BindVertexProgram(muProgram);
}

} // namespace Vdl
} // namespace Quenlaris
