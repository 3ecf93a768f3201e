#pragma once
// Scratch files of a fuzzing process: a folder of its own under $TMPDIR (else /tmp), made on
// request and removed with everything in it at exit (after the exit handlers registered later,
// so those may still use it), emptied between inputs, the input written to a file there and a
// file read back.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace FuzzSupport {

// "<name>-XXXXXX" made fresh, readable by the user only; empty when it cannot be made.
inline std::filesystem::path MakeProcessFolder(const std::string& name)
{
    static struct Folders {
        std::vector<std::filesystem::path> maPaths;
        ~Folders()
        {
            std::error_code ec;
            for (const auto& path : maPaths)
                std::filesystem::remove_all(path, ec);
        }
    } sFolders;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / (name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    sFolders.maPaths.emplace_back(pattern);
    return sFolders.maPaths.back();
}

// Replaces the file's contents with the bytes; a file that cannot be written is left as it is.
inline void WriteInput(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
}

inline void WriteInput(const std::filesystem::path& path, const std::string& bytes)
{
    WriteInput(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Removes everything in the folder, leaving the folder.
inline void EmptyFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

// The file's bytes; none when it cannot be read.
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace FuzzSupport
