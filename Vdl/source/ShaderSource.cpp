// Reading a shader source file with its includes.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Vdl/Shader.h"

namespace Quenlaris {
namespace Vdl {
namespace {

constexpr char K_DIRECTIVE[] = "#include \"";
constexpr size_t K_DIRECTIVE_LENGTH = sizeof K_DIRECTIVE - 1;

// The file's bytes without the last one (files end with a line break), NUL-terminated, from
// malloc; null with a message when it cannot be read.
char* ReadWithoutLastByte(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "Can't open file '%s' for reading\n", path);
        return nullptr;
    }
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    char* text = nullptr;
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fprintf(stderr, "Can't measure file '%s'\n", path);
    } else if (!(text = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1)))) {
        std::fprintf(stderr, "Can't malloc space for '%s'\n", path);
    } else if (std::fread(text, 1, static_cast<size_t>(size), file) != static_cast<size_t>(size)) {
        std::fprintf(stderr, "Can't read file '%s'\n", path);
        std::free(text);
        text = nullptr;
    } else {
        // An empty file gives the empty text.
        text[size > 0 ? size - 1 : 0] = '\0';
    }
    std::fclose(file);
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
