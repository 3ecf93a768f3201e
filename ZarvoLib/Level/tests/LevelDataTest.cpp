// The default data set holds every file the game asks for while it loads and plays its levels: each
// level is loaded with the menus skipped and played, with every missing file the game's file layers
// report listed in a log that the test then reads. The first three levels of each mode are played
// for a while with the car driven in; every one of the 54 levels is loaded to its first frames of
// play, and then the log must name no file of the data set either (a reader names a file it refuses).
// Each level runs in a process of its own (one game per process).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LevelPlay.h"
#include "Platform/MissingFiles.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/TempDir.h"

namespace {

using LevelPlay::Game;
using LevelPlay::Touch;

class LevelData : public ::testing::TestWithParam<const char16_t*> { };
class EveryLevelData : public ::testing::TestWithParam<const char16_t*> { };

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

// The names of the data set's files long enough not to turn up in a log line by chance.
std::set<std::string> DataFileNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestSupport::DefaultDataSet()))
        if (entry.is_regular_file() && entry.path().filename().string().size() >= 6)
            names.insert(entry.path().filename().string());
    return names;
}

TEST_P(EveryLevelData, LoadsToPlayWithNoFileMissingOrRefused)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Which files a level asks for does not depend on the memory checks, and the sanitizer builds
    // already play the first levels of each mode above; 54 levels there would cost half an hour.
    GTEST_SKIP() << "the data set's completeness is checked in the plain build";
#endif
    const std::set<std::string> names = DataFileNames();
    ASSERT_FALSE(names.empty());
    const TestSupport::TempDir folder("level-data");
    const std::filesystem::path log = folder.Path() / "missing-files.txt";
    Platform::SetMissingFileLog(log.string());
    ::testing::internal::CaptureStderr();
    bool played = false;
    bool ready = false;
    {
        Game run(GetParam());
        ready = run.IsReady();
        if (ready) {
            played = run.RunUntil(Game::IsPlaying, 900);
            run.RunUntil([] { return false; }, 30);
        }
    }
    const std::string output = ::testing::internal::GetCapturedStderr();
    Platform::SetMissingFileLog("");
    if (!ready)
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(played) << "the level loads and play starts";
    std::string list;
    for (const std::string& path : ReadLines(log))
        list += "\n  " + path;
    EXPECT_TRUE(list.empty()) << "files missing:" << list;
    std::string named;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        for (const std::string& name : names)
            if (line.find(name) != std::string::npos) {
                named += "\n  " + line;
                break;
            }
    EXPECT_TRUE(named.empty()) << "the log names data files:" << named;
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

// Every level of the catalogue, "classic1" to "classic18", "arcade1".. and "endless1"..
std::vector<const char16_t*> EveryLevel()
{
    static std::vector<std::u16string> names;
    if (names.empty())
        for (const char16_t* mode : {u"classic", u"arcade", u"endless"})
            for (int i = 1; i <= 18; ++i) {
                std::u16string name = mode;
                for (char c : std::to_string(i))
                    name += static_cast<char16_t>(c);
                names.push_back(name);
            }
    std::vector<const char16_t*> levels;
    for (const std::u16string& name : names)
        levels.push_back(name.c_str());
    return levels;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, EveryLevelData, ::testing::ValuesIn(EveryLevel()), LevelName);

} // namespace
