// Reading a shader source file with its includes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Vdl/Shader.h"
#include "VyIO/WholeFile.h"

namespace Quenlaris {
namespace Vdl {
namespace {

constexpr char K_DIRECTIVE[] = "#include \"";
constexpr size_t K_DIRECTIVE_LENGTH = sizeof K_DIRECTIVE - 1;

// The file's bytes without the last one (files end with a line break), NUL-terminated, from
// malloc; null with a message when it cannot be read.
char* ReadWithoutLastByte(const char* path)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!Vy::IO::ReadWholeFile(path, &bytes, &error)) {
        std::fprintf(stderr, "Shader source: %s\n", error.c_str());
        return nullptr;
    }
    // An empty file gives the empty text.
    const size_t length = bytes.empty() ? 0 : bytes.size() - 1;
    char* text = static_cast<char*>(std::malloc(length + 1));
    if (!text) {
        std::fprintf(stderr, "Can't malloc space for '%s'\n", path);
        return nullptr;
    }
    if (length > 0)
        std::memcpy(text, bytes.data(), length);
    text[length] = '\0';
    return text;
}

} // namespace

char* Shader::FileTostring(const char* path)
{
    return FileTostring(path, 0);
}

char* Shader::FileTostring(const char* path, int depth)
{
    if (depth > K_MAX_INCLUDE_DEPTH) {
        std::fprintf(stderr,
                     "Shader source '%s' not read: includes nest deeper than %d (an include "
                     "cycle?)\n",
                     path, K_MAX_INCLUDE_DEPTH);
        return nullptr;
    }
    char* text = ReadWithoutLastByte(path);
    if (!text)
        return nullptr;

    const char* slash = std::strrchr(path, '/');
    const size_t folderLength = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    size_t from = 0;
    while (char* directive = std::strstr(text + from, K_DIRECTIVE)) {
        const char* name = directive + K_DIRECTIVE_LENGTH;
        const char* quote = std::strchr(name, '"');
        if (!quote) {
            std::fprintf(stderr, "Shader source '%s': #include without a closing quote\n", path);
            std::free(text);
            return nullptr;
        }
        const size_t nameLength = static_cast<size_t>(quote - name);
        char* includedPath = static_cast<char*>(std::malloc(folderLength + nameLength + 1));
        if (!includedPath) {
            std::free(text);
            return nullptr;
        }
        std::memcpy(includedPath, path, folderLength);
        std::memcpy(includedPath + folderLength, name, nameLength);
        includedPath[folderLength + nameLength] = '\0';
        char* included = FileTostring(includedPath, depth + 1);
        std::free(includedPath);
        if (!included) {
            std::fprintf(stderr, "Shader source '%s': an include could not be read\n", path);
            std::free(text);
            return nullptr;
        }

        // prefix + included text + the rest after the closing quote
        const size_t prefixLength = static_cast<size_t>(directive - text);
        const size_t includedLength = std::strlen(included);
        const char* rest = quote + 1;
        const size_t restLength = std::strlen(rest);
        char* joined = static_cast<char*>(std::malloc(prefixLength + includedLength + restLength + 1));
        if (!joined) {
            std::fprintf(stderr, "Can't malloc space for '%s'\n", path);
            std::free(included);
            std::free(text);
            return nullptr;
        }
        std::memcpy(joined, text, prefixLength);
        std::memcpy(joined + prefixLength, included, includedLength);
        std::memcpy(joined + prefixLength + includedLength, rest, restLength + 1);
        std::free(included);
        std::free(text);
        text = joined;
        // The included text has its own includes expanded already.
        from = prefixLength + includedLength;
    }
    return text;
}

} // namespace Vdl
} // namespace Quenlaris
