/*
 * Writes shader source as text that ends in a newline, adding one only where it is lacking.
 */
#include "DataBuilder/ShaderSourceWriter.h"

#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {

bool WriteShaderSource(const std::filesystem::path& path, std::string_view text, std::string* error)
{
    std::string source(text);
    if (source.empty() || source.back() != '\n')
        source += '\n';
    return WriteFileText(path, source, error);
}

} // namespace DataBuilder
