// Reading a shader source file with its includes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/LogText.h"
#include "Vdl/Shader.h"
#include "VyIO/WholeFile.h"

namespace Quenlaris {
namespace Vdl {
namespace {

constexpr char K_DIRECTIVE[] = "#include \"";
constexpr size_t K_DIRECTIVE_LENGTH = sizeof K_DIRECTIVE - 1;

// The file's bytes without the last one (files end with a line break), NUL-terminated, from
// malloc; null with a message when it cannot be read or is damaged (bytes that are not text, or
// no closing line break: cut short), named once a process.
char* ReadWithoutLastByte(const char* path)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!Vy::IO::ReadWholeFile(path, &bytes, &error)) {
        std::fprintf(stderr, "Shader source: %s\n", error.c_str());
        return nullptr;
    }
    // GLSL is ASCII text: any other byte (a NUL would even cut the source short without a word)
    // is damage, named once however many techniques use the file.
    const auto notText = std::find_if(bytes.begin(), bytes.end(), [](uint8_t c) {
        return !((c >= ' ' && c <= '~') || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v');
    });
    if (notText != bytes.end()) {
        if (Platform::IsFirstReport(std::string("damaged shader source ") + path))
            std::fprintf(stderr, "Shader source '%s' is damaged: byte %zu is not text\n", path,
                         static_cast<size_t>(notText - bytes.begin()));
        return nullptr;
    }
    // The last byte is a file's closing line break: a file that ends otherwise was cut short.
    if (!bytes.empty() && bytes.back() != '\n') {
        if (Platform::IsFirstReport(std::string("damaged shader source ") + path))
            std::fprintf(stderr,
                         "Shader source '%s' is damaged: it does not end with a line break (cut short)\n",
                         path);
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

// Printable ASCII, not empty, and no step up out of the folder ("..").
bool IsIncludeName(std::string_view name)
{
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        return false;
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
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
        // An include names a file in the source's folder or below it, in printable text. Anything
        // else comes from a damaged file: it is shown quoted, never as it stands, and not opened.
        const std::string_view includeName(name, nameLength);
        if (!IsIncludeName(includeName)) {
            std::fprintf(stderr, "Shader source '%s': #include of %s, which is not a file name\n", path,
                         Platform::QuoteForLog(includeName).c_str());
            std::free(text);
            return nullptr;
        }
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
