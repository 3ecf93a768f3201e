#pragma once
// The data builder's default data set for the tests that play the game on it, and its texture
// sheets alone for the tests that draw the front end. Making it takes
// seconds (its texture sheets' encoding above all; tens of seconds under the sanitizers), so the
// build makes it once, with the data builder program, and the tests copy it into their own
// folders. A build without the programs has no such copy: its tests make the data set once per
// process instead.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "DataBuilder/DefaultDataSet.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "TestSupport/TempDir.h"

namespace TestSupport {

// The folder of the default data set; the tests only read it.
inline const std::filesystem::path& DefaultDataSet()
{
#ifdef ZARVO_TEST_DATA_SET
    static const std::filesystem::path folder(ZARVO_TEST_DATA_SET);
    return folder;
#else
    static const TempDir folder("default-data-set");
    static const bool written = [] {
        std::string error;
        const bool ok = DataBuilder::WriteDefaultDataSet({folder.Path()}, &error);
        if (!ok)
            ADD_FAILURE() << "the default data set: " << error;
        return ok;
    }();
    (void)written;
    return folder.Path();
#endif
}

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

// Copies the default data set into the bundle folder (see CopyFolder).
inline bool CopyDefaultDataSet(const std::filesystem::path& bundle, std::string* error)
{
    return CopyFolder(DefaultDataSet(), bundle, error);
}

// Copies the data builder's default texture sheets into the data root (see CopyFolder), written
// once per process: the render and menu tests each load them, and encoding them takes seconds.
inline bool CopyDefaultTextureSheets(const std::filesystem::path& dataRoot, std::string* error)
{
    static const TempDir folder("default-sheets");
    static std::string sWriteError;
    static const bool written = DataBuilder::WriteDefaultTextureSheets(folder.Path(), &sWriteError);
    if (!written) {
        *error = sWriteError;
        return false;
    }
    return CopyFolder(folder.Path(), dataRoot, error);
}

} // namespace TestSupport
