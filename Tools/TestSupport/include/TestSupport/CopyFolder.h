#pragma once
// Copies a folder's files into another; the tests copy data written once per process into each
// test's own folder.

#include <filesystem>
#include <string>
#include <system_error>

namespace TestSupport {

// Copies what the folder holds into another, which is made when missing; files of the same names
// there are replaced. False with the reason on failure.
inline bool CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(from, ec)) {
        *error = from.string() + " is missing";
        return false;
    }
    std::filesystem::create_directories(to, ec);
    if (!ec)
        std::filesystem::copy(
            from, to,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        *error = "cannot copy " + from.string() + " into " + to.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace TestSupport
