#pragma once
// One technique of an effect: a GLSL program compiled from a vertex and a fragment source file,
// with a descriptor for each active uniform. Attributes are bound by name: "Position" 0,
// "Normal" 1, "TexCoord" 2.
//
// Source files may include others with a line '#include "name"' (one space before the quote),
// resolved against the including file's folder. Every file's last byte is dropped (files end
// with a line break), also for included files.

#include <cstddef>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Vdl/ParameterDesc.h"

namespace Quenlaris {
namespace Vdl {

class Shader {
public:
    // Includes nest at most this deep; a deeper one (an include cycle) fails the read.
    static constexpr int K_MAX_INCLUDE_DEPTH = 16;

    Shader() = default;
    ~Shader() { Release(); }
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links the two sources and describes every active uniform; uniforms whose
    // names the scope rules do not place get defaultScope. context and unused are not used.
    // False (with a message on stderr) when a source cannot be read, or compiling or linking
    // fails; the technique then has no usable program (0).
    bool Prepare(void* context, const char* vertexPath, const char* fragmentPath, unsigned unused,
                 ParameterDesc::eScope defaultScope);
    // Deletes the GL program and shaders and forgets the descriptors.
    void Release();

    // The descriptor of that name, or null.
    const ParameterDesc* GetParamDesc(const char* name) const;
    // The descriptor at that index (0 to GetNumParameters() - 1), or null.
    const ParameterDesc* GetParamDesc(unsigned index) const;
    unsigned GetNumParameters() const { return static_cast<unsigned>(maParameters.size()); }

    // Makes the program current unless it already is (Device::muBoundVp); true when it changed.
    bool Bind() const;
    unsigned GetProgram() const { return muProgram; }

    // The text of a source file with its includes expanded, allocated with malloc (the caller
    // frees it); null, with a message on stderr, when the file or an include cannot be read, a
    // directive has no closing quote, or includes nest deeper than K_MAX_INCLUDE_DEPTH.
    static char* FileTostring(const char* path);

private:
    static char* FileTostring(const char* path, int depth);
    unsigned CompileSource(unsigned type, const char* path);

    vystl::map<vystl::string, ParameterDesc> mParameters;
    vystl::vector<const ParameterDesc*> maParameters; // by index
    unsigned muVertexShader = 0;
    unsigned muFragmentShader = 0;
    unsigned muProgram = 0;
};

} // namespace Vdl
} // namespace Quenlaris
