#include "Platform/KeyValueFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Platform {
namespace KeyValueFile {
namespace {

bool IsRepresentable(const std::string& key, const std::string& value)
{
    return !key.empty() && key[0] != '#' && key.find_first_of("=\r\n") == std::string::npos &&
           value.find_first_of("\r\n") == std::string::npos;
}

} // namespace

bool Read(const std::string& path, Entries* entries)
{
    entries->clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t separator = line.find('=');
        if (separator == std::string::npos || separator == 0)
            continue;
        entries->emplace_back(line.substr(0, separator), line.substr(separator + 1));
    }
    return true;
}

const std::string* Find(const Entries& entries, const std::string& key)
{
    for (const auto& entry : entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

bool Write(const std::string& path, const Entries& entries, std::string* error)
{
    std::string text;
    for (const auto& [key, value] : entries) {
        if (!IsRepresentable(key, value)) {
            if (error)
                *error = "entry \"" + key + "\" cannot be written as a key=value line";
            return false;
        }
        text += key + "=" + value + "\n";
    }

    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += size_t(count);
    }
    const bool flushed = written == text.size() && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!flushed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error)
            *error = "cannot write " + path + ": " + std::strerror(flushed ? errno : savedErrno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace KeyValueFile
} // namespace Platform
