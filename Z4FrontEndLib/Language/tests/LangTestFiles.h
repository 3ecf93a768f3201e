#pragma once
// String files for the language manager's tests, written with the data builder's writer into a
// folder of the test's own, where the manager looks for them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/LangWriter.h"
#include "DataBuilder/OutputFiles.h"
#include "VySTL/string.h"

class LangTestFiles {
public:
    // Empties the folder.
    void Reset()
    {
        const char* tmp = std::getenv("ZARVO_TEST_TMP");
        mFolder = std::filesystem::path(tmp ? tmp : "/tmp") / "language-files";
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }

    // The folder to give the manager's Initialise.
    vystl::wstring RootDir() const { return Widen(mFolder.string() + "/"); }
    // The path Load is given for a language code.
    vystl::wstring PathOf(const std::string& code) const { return Widen(FileOf(code).string()); }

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
    std::filesystem::path FileOf(const std::string& code) const { return mFolder / (code + ".lang"); }

    static vystl::wstring Widen(const std::string& text) { return vystl::wstring(text.begin(), text.end()); }

    std::filesystem::path mFolder;
};
