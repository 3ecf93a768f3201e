#pragma once
// A data root of this fuzzing process for the files under test, bound as the program binds it:
// the resource service's data root, and its path rule behind the API layer's file stream.
// Removed at exit.

#include <filesystem>
#include <string>

#include "CSResources/CsResources.h"
#include "ProcessFolder.h"
#include "XnaSystem/FileStream.h"

namespace FuzzSupport {

inline std::filesystem::path MakeDataRoot(const std::string& name)
{
    const std::filesystem::path root = MakeProcessFolder(name);
    CsResource::CsResources::RegisterDataRoot((root.string() + "/").c_str());
    System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
    return root;
}

// The folder below a fresh data root where the game looks for files under relative (upper case,
// as its path rule maps names), made.
inline std::filesystem::path MakeDataFolder(const std::string& name, const std::filesystem::path& relative)
{
    const std::filesystem::path folder = MakeDataRoot(name) / relative;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

} // namespace FuzzSupport
