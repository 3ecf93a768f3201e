#pragma once
// The save files of the documents folder as the game sees them besides its save requests, by
// plain file name: listing, reading a save whole, keeping a save aside under another name, and
// deleting one. The save-game manager's requests load and write the profile through the platform's
// save hooks; the save screens reach the files only through here, so that the game's save files
// are read and written in one place. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {

class SaveStorage {
public:
    // The documents folder, or an empty path when the platform names none.
    static std::filesystem::path DocumentsRoot();
    // A plain file name inside the documents folder: not empty, no separator, no parent reference.
    static bool IsPlainName(const vystl::wstring& name);
    static std::filesystem::path DocumentPath(const vystl::wstring& name);
    // The names of the documents folder's files (none when the platform lists none).
    static void ListDocuments(vystl::vector<vystl::wstring>* files);
    // Reads a save file whole when it is a regular file within the load cap; false otherwise.
    static bool ReadSaveFile(const vystl::wstring& name, std::vector<uint8_t>& bytes);
    // Deletes the named save of the documents folder and its backup (the save's name with the
    // backup suffix), if the platform can: a backup left alone would be loaded in the save's place.
    static void DeleteDocument(const vystl::wstring& name);
    // Renames the named save to name + suffix, or to name + suffix + ".<n>" when earlier ones are
    // there, so that nothing is replaced, and its backup, when it has one, along with it (to the
    // new name with the backup suffix). True with the new name in *keptAs; false, with the reason
    // in *error, when the name is not plain, there is no documents folder or a rename failed
    // (the save and its backup are then where they were).
    static bool KeepAside(const vystl::wstring& name, const vystl::wstring& suffix, vystl::wstring* keptAs,
                          std::string* error);
};

} // namespace ZarvoLib
