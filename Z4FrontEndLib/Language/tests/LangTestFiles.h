#pragma once
// String files for the language manager's tests, written with the data builder's writer under a
// data root of the test's own, where the manager finds them through the API layer's file stream
// and the resource service's path rule (as the application shell binds them).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/LangWriter.h"
#include "DataBuilder/OutputFiles.h"
#include "TestSupport/TempDir.h"
#include "VySTL/string.h"
#include "XnaSystem/FileStream.h"

class LangTestFiles {
public:
    ~LangTestFiles() { System::IO::FileStream::mBuildFilePathDelegate = nullptr; }

    // An empty data root, bound as the program binds it.
    void Reset()
    {
        mpDataRoot.reset();
        mpDataRoot = std::make_unique<TestSupport::TempDir>("language-files");
        CsResource::CsResources::RegisterDataRoot((DataRoot().string() + "/").c_str());
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
    }

    const std::filesystem::path& DataRoot() const { return mpDataRoot->Path(); }
    // The folder the game gives the manager's Initialise: the platform name and "/Lang/Text/".
    vystl::wstring RootDir() const { return u"iOS/Lang/Text/"; }
    // The name Load is given for a language code.
    vystl::wstring PathOf(const std::string& code) const
    {
        return RootDir() + vystl::wstring(code.begin(), code.end()) + u".lang";
    }

    void Write(const std::string& code, const std::vector<DataBuilder::LangRecord>& records)
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteLangFile(FileOf(code), records, &error)) << error;
    }
    void WriteBytes(const std::string& code, const std::vector<uint8_t>& bytes)
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteFileBytes(FileOf(code), bytes, &error)) << error;
    }

private:
    // Where the data builder puts the file, upper case on disk.
    std::filesystem::path FileOf(const std::string& code) const
    {
        return DataBuilder::LangFilePath(DataRoot(), code);
    }

    std::unique_ptr<TestSupport::TempDir> mpDataRoot;
};
