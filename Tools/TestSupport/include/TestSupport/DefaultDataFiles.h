#pragma once
// The data builder's default layouts, text tables and fonts, for the tests that load them from a
// data root of their own. Each is written once per process into a folder that is only read
// afterwards and copied into every test's data root, so each test still starts from the same
// files; writing them afresh in every test was most of those tests' set-up under the sanitizers.
// The users link the data builder's writers themselves (DataSet).

#include <filesystem>
#include <string>

#include "DataBuilder/DefaultAnimations.h"
#include "DataBuilder/DefaultFonts.h"
#include "DataBuilder/LangWriter.h"
#include "TestSupport/CopyFolder.h"
#include "TestSupport/TempDir.h"

namespace TestSupport {

// Copies the folder a writer filled once into the data root; a failed write fails every copy
// with the writer's reason.
inline bool CopyWrittenFolder(const std::filesystem::path& folder, bool written,
                              const std::string& writeError, const std::filesystem::path& dataRoot,
                              std::string* error)
{
    if (!written) {
        *error = writeError;
        return false;
    }
    return CopyFolder(folder, dataRoot, error);
}

// The front end's layouts (DataBuilder::WriteDefaultAnimations).
inline bool CopyDefaultAnimations(const std::filesystem::path& dataRoot, std::string* error)
{
    static const TempDir folder("default-animations");
    static std::string sWriteError;
    static const bool written = DataBuilder::WriteDefaultAnimations(folder.Path(), &sWriteError);
    return CopyWrittenFolder(folder.Path(), written, sWriteError, dataRoot, error);
}

// The five languages' text tables over every string id (DataBuilder::WriteDefaultLangFiles).
inline bool CopyDefaultLangFiles(const std::filesystem::path& dataRoot, std::string* error)
{
    static const TempDir folder("default-lang-files");
    static std::string sWriteError;
    static const bool written =
        DataBuilder::WriteDefaultLangFiles(folder.Path(), DataBuilder::StringIdNames(), &sWriteError);
    return CopyWrittenFolder(folder.Path(), written, sWriteError, dataRoot, error);
}

// The game's fonts: both archives and every sheet (DataBuilder::WriteDefaultFonts).
inline bool CopyDefaultFonts(const std::filesystem::path& dataRoot, std::string* error)
{
    static const TempDir folder("default-fonts");
    static std::string sWriteError;
    static const bool written = DataBuilder::WriteDefaultFonts(folder.Path(), &sWriteError);
    return CopyWrittenFolder(folder.Path(), written, sWriteError, dataRoot, error);
}

} // namespace TestSupport
