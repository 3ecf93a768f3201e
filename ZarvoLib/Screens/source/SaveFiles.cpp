#include "SaveFiles.h"

#include <fstream>
#include <string>
#include <system_error>

#include "VyStdC/Strlcpy3Class.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibProfile/SaveGameManager.h"

namespace ZarvoLib {
namespace SaveFiles {

using HI = Microsoft::Xna::Framework::HardwareInterface;
namespace fs = std::filesystem;

// The documents folder, or an empty path when the platform names none.
std::filesystem::path DocumentsRoot()
{
    const char* root = HI::GetDirectoryRootFunction ? HI::GetDirectoryRootFunction() : nullptr;
    return root ? fs::path(root) : fs::path();
}

// A plain file name inside the documents folder: not empty, no separator, no parent reference.
bool IsPlainName(const vystl::wstring& name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == u'/' || name[i] == u'\\' || name[i] == 0)
            return false;
        if (name[i] == u'.' && i + 1 < name.size() && name[i + 1] == u'.')
            return false;
    }
    return true;
}

std::filesystem::path DocumentPath(const vystl::wstring& name)
{
    const vystl::string name8 = Vy::StdC::Strlcpy<vystl::string>(name);
    return DocumentsRoot() / std::string(name8.c_str());
}

// Reads a save file whole when it is a regular file within the load cap; false otherwise.
bool ReadSaveFile(const vystl::wstring& name, std::vector<uint8_t>& bytes)
{
    if (!IsPlainName(name) || DocumentsRoot().empty())
        return false;
    const fs::path path = DocumentPath(name);
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return false;
    const uintmax_t size = fs::file_size(path, error);
    if (error || size > LoadRequest::KU_HARD_SIZE_CAP)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return static_cast<uintmax_t>(in.gcount()) == size;
}

} // namespace SaveFiles
} // namespace ZarvoLib
