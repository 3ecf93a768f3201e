/*
 * Writes whole files, replacing old content and creating parent folders as needed, and has an
 * ASCII upper-case helper; a null error pointer is accepted.
 */
#include "DataBuilder/OutputFiles.h"

#include <fstream>
#include <system_error>

namespace DataBuilder {

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        if (error)
            *error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so it has to come before the test for a late write error to be
    // seen.
    out.close();
    if (!out) {
        if (error)
            *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool WriteFileText(const std::filesystem::path& path, std::string_view text, std::string* error)
{
    return WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    // Changes only a to z, whatever the locale; bytes of multi-byte UTF-8 characters stay as they
    // are.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

} // namespace DataBuilder
