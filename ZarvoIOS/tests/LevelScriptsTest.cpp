// The level scripts the scripted player wrote (ZarvoIOS/scripts/levels): each replays through the
// program's run with the stepped clock to the summary line stored beside it, winning the level's
// first star; and the scripted player records what it plays faithfully, so that the program with
// its full picture plays a recorded script exactly as the player's own run did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "LevelLines.h"
#include "ProgramRun.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"

namespace {

namespace fs = std::filesystem;

const fs::path K_SCRIPTS = fs::path(ZARVO_SOURCE_DIR) / "ZarvoIOS" / "scripts" / "levels";

// The stored summary line of the level, or empty.
std::string StoredSummary(const std::string& level)
{
    std::ifstream file(K_SCRIPTS / "summaries.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.find(", level " + level + ", ") != std::string::npos)
            return line;
    }
    return std::string();
}

// A fresh home with the default data set; false when it could not be copied.
bool MakeHome(const TestSupport::TempDir& home)
{
    std::string error;
    const bool copied = TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error);
    EXPECT_TRUE(copied) << error;
    return copied;
}

// The scripted player's command for the level, in a run folder of its own under the home.
std::vector<std::string> PlayerRun(const TestSupport::TempDir& home, const std::string& command,
                                   const std::string& level, const std::string& run, const fs::path& script)
{
    return {command,
            "--level",
            level,
            "--bundle",
            (home.Path() / "zarvo.app").string(),
            "--home",
            (home.Path() / run).string(),
            "--script",
            script.string()};
}

class LevelScripts : public testing::TestWithParam<const char*> { };

TEST_P(LevelScripts, TheCommittedScriptReplaysToItsStoredSummaryAndWinsTheFirstStar)
{
    const std::string level = GetParam();
    const std::string stored = StoredSummary(level);
    ASSERT_FALSE(stored.empty()) << "no stored summary of " << level;
    EXPECT_NE(stored.find(", stars "), std::string::npos);
    EXPECT_NE(stored.find(" (1"), std::string::npos) << "the stored play wins the level's first award";

    TestSupport::TempDir home{"level-script"};
    ASSERT_TRUE(MakeHome(home));
    const ProgramRun::Outcome replay = ProgramRun::RunProgram(
        ZARVO_SCRIPTED_PLAYER, PlayerRun(home, "replay", level, "replay", K_SCRIPTS / (level + ".txt")));
    ASSERT_EQ(replay.miExitCode, 0) << replay.mErr;
    EXPECT_EQ(LevelLines::Find(replay.mOut, LevelLines::K_SUMMARY), stored);
    // The level told where its points came from, all of them.
    const LevelLines::Points points =
        LevelLines::ReadPoints(LevelLines::Find(replay.mOut, LevelLines::K_POINTS));
    EXPECT_EQ(points.mOther, 0);
    EXPECT_EQ(points.mSum, points.mScore);
}

std::string LevelName(const testing::TestParamInfo<const char*>& param)
{
    return param.param;
}

INSTANTIATE_TEST_SUITE_P(FirstOfEachMode, LevelScripts, testing::Values("classic1", "arcade1", "endless1"),
                         LevelName);

// The scripted player plays the first 900 frames of classic1 (its drive-in, crash and first blasts)
// and writes what it played: the program, drawing its full picture every frame, replays that
// script to the same summary as the player's own run, which drew into a few pixels.
TEST(LevelScriptsRecording, TheProgramReplaysWhatTheScriptedPlayerPlayedToTheSameSummary)
{
    if (ProgramRun::K_SANITIZED)
        GTEST_SKIP() << "hundreds of frames of play take too long under the sanitizers";
    TestSupport::TempDir home{"level-recording"};
    ASSERT_TRUE(MakeHome(home));
    const fs::path script = home.Path() / "played.txt";
    std::vector<std::string> play = PlayerRun(home, "play", "classic1", "play", script);
    play.insert(play.end(), {"--frames", "900"});
    const ProgramRun::Outcome played = ProgramRun::RunProgram(ZARVO_SCRIPTED_PLAYER, play);
    ASSERT_EQ(played.miExitCode, 0) << played.mErr;
    const std::string summary = LevelLines::Find(played.mOut, LevelLines::K_SUMMARY);
    ASSERT_FALSE(summary.empty()) << played.mOut;
    std::ifstream file(script);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" began "), std::string::npos) << "the player touched the screen";

    const ProgramRun::Outcome program = ProgramRun::RunProgram(
        ZARVO_PROGRAM, {"--home", (home.Path() / "program").string(), "--bundle",
                        (home.Path() / "zarvo.app").string(), "--level", "classic1", "--clock", "stepped",
                        "--headless", "--frames", "900", "--touch-script", script.string()});
    ASSERT_EQ(program.miExitCode, 0) << program.mErr;
    EXPECT_EQ(LevelLines::Find(program.mOut, LevelLines::K_SUMMARY), summary);
}

} // namespace
