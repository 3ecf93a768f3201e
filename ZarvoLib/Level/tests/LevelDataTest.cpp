// The default data set holds every file the game asks for while it loads and plays the first three
// levels of each mode: each level is loaded with the menus skipped and played for a while with the
// car driven in, with every missing file the game's file layers report listed in a log that the
// test then reads. Each level runs in a process of its own (one game per process).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LevelPlay.h"
#include "Platform/MissingFiles.h"
#include "TestSupport/TempDir.h"

namespace {

using LevelPlay::Game;
using LevelPlay::Touch;

class LevelData : public ::testing::TestWithParam<const char16_t*> { };

std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_P(LevelData, LoadsAndPlaysWithNoFileMissing)
{
    const TestSupport::TempDir folder("level-data");
    const std::filesystem::path log = folder.Path() / "missing-files.txt";
    Platform::SetMissingFileLog(log.string());
    {
        Game run(GetParam());
        if (!run.IsReady())
            GTEST_SKIP() << "no GL context";
        // The car is driven into the junction, then played on until traffic has come and met it.
        run.AddTouch(10, {Touch::BEGAN, 480.0f, 240.0f});
        run.AddTouch(14, {Touch::MOVED, 480.0f, 220.0f});
        run.AddTouch(20, {Touch::ENDED, 480.0f, 220.0f});
        run.AddTouch(200, {Touch::BEGAN, 480.0f, 320.0f});
        run.AddTouch(201, {Touch::ENDED, 480.0f, 320.0f});
        ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 900)) << "the level loads and play starts";
        run.RunUntil([] { return false; }, 450);
    }
    Platform::SetMissingFileLog("");
    const std::vector<std::string> missing = ReadLines(log);
    std::string list;
    for (const std::string& path : missing)
        list += "\n  " + path;
    EXPECT_TRUE(missing.empty()) << missing.size() << " files missing:" << list;
}

std::string LevelName(const ::testing::TestParamInfo<const char16_t*>& info)
{
    std::string name;
    for (const char16_t* c = info.param; *c != u'\0'; ++c)
        name += static_cast<char>(*c);
    return name;
}

INSTANTIATE_TEST_SUITE_P(FirstLevelsOfEachMode, LevelData,
                         ::testing::Values(u"classic1", u"classic2", u"classic3", u"arcade1", u"arcade2",
                                           u"arcade3", u"endless1", u"endless2", u"endless3"),
                         LevelName);

} // namespace
