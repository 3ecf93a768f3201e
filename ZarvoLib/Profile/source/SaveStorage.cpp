/*
 * Finds, reads, deletes and sets aside save files in the documents folder that the hardware
 * interface reports. Reading and setting aside go through the same gate first: a plain name and a
 * non-empty root, and only then is a path built. A save can have a backup beside it under the same
 * name plus a suffix, and deleting or setting aside handles the two together. No state is kept
 * between calls.
 */
#include "ZarvoLibProfile/SaveStorage.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "Platform/AtomicFile.h"
#include "VyStdC/Strlcpy3Class.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibProfile/SaveGameManager.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
namespace fs = std::filesystem;

// The save's backup, as the platform's save hooks name it.
vystl::wstring BackupName(const vystl::wstring& name)
{
    const char* suffix = Platform::AtomicFile::K_BACKUP_SUFFIX;
    return name + vystl::wstring(suffix, suffix + std::char_traits<char>::length(suffix));
}

} // namespace

fs::path SaveStorage::DocumentsRoot()
{
    // A null root becomes an empty path, which callers test with empty(); building a path from the
    // null pointer itself would be undefined.
    const char* root = HI::GetDirectoryRootFunction();
    return root ? fs::path(root) : fs::path();
}

bool SaveStorage::IsPlainName(const vystl::wstring& name)
{
    // Separators are refused because joining an absolute name with / would replace the root. A
    // zero unit would cut the name short in DocumentPath, which copies up to the first zero. Two
    // dots in a row are refused anywhere: "save.dat" passes, "a..b" does not.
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

fs::path SaveStorage::DocumentPath(const vystl::wstring& name)
{
    const vystl::string name8 = Vy::StdC::Strlcpy<vystl::string>(name);
    return DocumentsRoot() / std::string(name8.c_str());
}

void SaveStorage::ListDocuments(vystl::vector<vystl::wstring>* files)
{
    HI::GetFilesInDocumentsDirectoryFunction(files);
}

bool SaveStorage::ReadSaveFile(const vystl::wstring& name, std::vector<uint8_t>& bytes)
{
    if (!IsPlainName(name) || DocumentsRoot().empty())
        return false;
    const fs::path path = DocumentPath(name);
    std::error_code error;
    // symlink_status does not follow links, so a link is refused even when it points to a regular
    // file.
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return false;
    const uintmax_t size = fs::file_size(path, error);
    // The cap is tested before the resize, so an oversized file never causes an allocation.
    if (error || size > LoadRequest::KU_HARD_SIZE_CAP)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // An empty file succeeds with empty bytes. A short read returns false, but bytes has already
    // been resized by then, so callers must ignore it on failure.
    return static_cast<uintmax_t>(in.gcount()) == size;
}

void SaveStorage::DeleteDocument(const vystl::wstring& name)
{
    HI::DeleteFileInDocumentsDirectoryFunction(name);
    HI::DeleteFileInDocumentsDirectoryFunction(BackupName(name));
}

bool SaveStorage::KeepAside(const vystl::wstring& name, const vystl::wstring& suffix, vystl::wstring* keptAs,
                            std::string* error)
{
    if (!IsPlainName(name) || DocumentsRoot().empty()) {
        if (error)
            *error = "not a save file of the documents folder";
        return false;
    }
    const vystl::string suffix8 = Vy::StdC::Strlcpy<vystl::string>(suffix);
    const std::string path = DocumentPath(name).string();
    std::string moved;
    // The save moves first because the name it receives decides the backup's new name.
    if (!Platform::AtomicFile::MoveAside(path, &moved, error, suffix8.c_str()))
        return false;
    const std::string backup = DocumentPath(BackupName(name)).string();
    const std::string movedBackup = moved + Platform::AtomicFile::K_BACKUP_SUFFIX;
    std::error_code status;
    // A save without a backup is complete at this point and counts as a success.
    if (fs::exists(fs::symlink_status(backup, status))) {
        // Never over another file: a backup already under the new name stops the move.
        const bool taken = fs::exists(fs::symlink_status(movedBackup, status));
        if (taken || ::rename(backup.c_str(), movedBackup.c_str()) != 0) {
            // The save is renamed back to its old path so that the pair stays together under the
            // old name; keptAs is left untouched.
            if (error)
                *error = "its backup '" + backup + "' cannot be moved along to '" + movedBackup + "'";
            ::rename(moved.c_str(), path.c_str());
            return false;
        }
    }
    if (keptAs) {
        const std::string movedName = fs::path(moved).filename().string();
        *keptAs = Vy::StdC::Strlcpy<vystl::wstring>(vystl::string(movedName.c_str()));
    }
    return true;
}

} // namespace ZarvoLib
