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
#include <vector>

#include "DataBuilder/DefaultDataSet.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "TestSupport/CopyFolder.h"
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

// The data builder's default texture pages with their images painted, made once per process and
// only read afterwards: tests that put a few of the data set's pictures on a sheet of their own
// copy them from here, since painting every page takes seconds under the sanitizers.
inline const std::vector<DataBuilder::SheetPage>& DefaultSheetPages()
{
    static const std::vector<DataBuilder::SheetPage> pages = DataBuilder::MakeDefaultTextureSheets();
    return pages;
}

// Copies the default data set into the bundle folder (see CopyFolder).
inline bool CopyDefaultDataSet(const std::filesystem::path& bundle, std::string* error)
{
    return CopyFolder(DefaultDataSet(), bundle, error);
}

// Copies the data builder's default texture sheets into the data root (see CopyFolder): the
// render and menu tests each load them, and encoding them takes tens of seconds under the
// sanitizers. With the programs they are the default data set's own sheets, which the data
// builder wrote with the same writer (WriteDefaultTextureSheets); without them they are written
// once per process.
inline bool CopyDefaultTextureSheets(const std::filesystem::path& dataRoot, std::string* error)
{
#ifdef ZARVO_TEST_DATA_SET
    const DataBuilder::BuildContext dataSet{DefaultDataSet()};
    return CopyFolder(DataBuilder::TextureSheetIndexPath(dataSet.DataRoot()).parent_path(),
                      DataBuilder::TextureSheetIndexPath(dataRoot).parent_path(), error);
#else
    static const TempDir folder("default-sheets");
    static std::string sWriteError;
    static const bool written = DataBuilder::WriteDefaultTextureSheets(folder.Path(), &sWriteError);
    if (!written) {
        *error = sWriteError;
        return false;
    }
    return CopyFolder(folder.Path(), dataRoot, error);
#endif
}

} // namespace TestSupport
