#include "Platform/KeyValueFile.h"

#include <filesystem>
#include <fstream>

#include "Platform/AtomicFile.h"

namespace Platform {
namespace KeyValueFile {
bool IsRepresentable(const std::string& key, const std::string& value)
{
    return !key.empty() && key[0] != '#' && key.find_first_of("=\r\n") == std::string::npos &&
           value.find_first_of("\r\n") == std::string::npos;
}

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
    return AtomicFile::Write(path, text.data(), text.size(), error);
}

} // namespace KeyValueFile
} // namespace Platform
