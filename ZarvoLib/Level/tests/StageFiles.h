#pragma once
// A data root of the test's own holding the stage files it writes, bound as the program binds
// it, and a stage prepared from them; log lines are captured.

#include <gtest/gtest.h>

#include <string>

#include "CSResources/CsResources.h"
#include "ZarvoLibLevel/StageFileReader.h"
#include "TestSupport/TempDir.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibLevel/Stage.h"

namespace StageTest {

class StageFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        CsResource::CsResources::RegisterDataRoot((mFolder.Path().string() + "/").c_str());
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
    }
    void TearDown() override { System::IO::FileStream::mBuildFilePathDelegate = nullptr; }

    // Writes a file where the game finds "Levels\Paths\<name>" or "Levels\Props\<name>" (the
    // name given in upper case, as on disk).
    void WritePaths(const std::string& name, const std::string& text)
    {
        mFolder.WriteFile("LEVELS/PATHS/" + name, text);
    }
    void WriteProps(const std::string& name, const std::string& text)
    {
        mFolder.WriteFile("LEVELS/PROPS/" + name, text);
    }

    // Reads the paths file into a layout-1 stage and returns what it logged.
    // Each load is of a file written anew, as a fresh process would read it: it may be named
    // again.
    std::string LoadPaths(ZarvoLib::Stage& stage, const std::string& text)
    {
        ZarvoLib::StageFileReader::ForgetReports();
        WritePaths("T.PATHS", text);
        stage.SetPaths(u"t.paths");
        stage.SetSplinesForJunction1();
        testing::internal::CaptureStderr();
        stage.LoadPaths(stage.mPathsFile);
        return testing::internal::GetCapturedStderr();
    }
    std::string LoadProps(ZarvoLib::Stage& stage, const std::string& text)
    {
        ZarvoLib::StageFileReader::ForgetReports();
        WriteProps("T.PROPS", text);
        stage.SetPropsFile(u"t.props");
        testing::internal::CaptureStderr();
        stage.LoadProps();
        return testing::internal::GetCapturedStderr();
    }

    TestSupport::TempDir mFolder{"stage"};
};

inline int CountLines(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

} // namespace StageTest
