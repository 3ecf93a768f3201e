// The level scripts the scripted player wrote (ZarvoIOS/scripts/levels): each replays through the
// program's run with the stepped clock to the summary line stored beside it, winning the level's
// first star (and the first timed level's pizza van star: its play wrecks the van); and the scripted
// player records what it plays faithfully, so that the program with its full picture plays a
// recorded script exactly as the player's own run did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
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

// The places (from 1) of the star awards a summary line lists as won.
std::set<int> StarsWon(const std::string& summary)
{
    std::set<int> places;
    const size_t stars = summary.find(", stars ");
    const size_t open = summary.find('(', stars);
    const size_t close = summary.find(')', open);
    if (stars == std::string::npos || open == std::string::npos || close == std::string::npos)
        return places;
    std::istringstream list(summary.substr(open + 1, close - open - 1));
    for (int place = 0; list >> place;)
        places.insert(place);
    return places;
}

// A level and the award places its committed play must win: the first star always, and where the
// level asks for a feature's vehicle, the award for wrecking it (the first timed level's fourth
// award: destroy a pizza van).
struct ScriptCase {
    const char* mpLevel;
    std::set<int> maStars;
};

class LevelScripts : public testing::TestWithParam<ScriptCase> { };

TEST_P(LevelScripts, TheCommittedScriptReplaysToItsStoredSummaryAndWinsItsStars)
{
    const std::string level = GetParam().mpLevel;
    const std::string stored = StoredSummary(level);
    ASSERT_FALSE(stored.empty()) << "no stored summary of " << level;
    const std::set<int> won = StarsWon(stored);
    for (int place : GetParam().maStars)
        EXPECT_EQ(won.count(place), 1u) << "the stored play wins award " << place << ": " << stored;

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

std::string LevelName(const testing::TestParamInfo<ScriptCase>& param)
{
    return param.param.mpLevel;
}

INSTANTIATE_TEST_SUITE_P(FirstOfEachMode, LevelScripts,
                         testing::Values(ScriptCase{"classic1", {1}}, ScriptCase{"arcade1", {1}},
                                         ScriptCase{"endless1", {1, 4}}),
                         LevelName);

// Every stored play ends as a player's does: its last tap continues from the level's end message
// and the run ends on the rewards (main screen 26). A play whose tap came before the message took
// input would end still on the world screen (12), and a loop that plays it never reaches the
// rewards.
TEST(LevelScriptsStored, EveryLevelHasOnePlayAndEachLeavesItsLevelForTheRewards)
{
    std::ifstream file(K_SCRIPTS / "summaries.txt");
    std::set<std::string> levels;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty())
            continue;
        const size_t at = line.find(", level ");
        ASSERT_NE(at, std::string::npos) << line;
        const size_t end = line.find(',', at + 8);
        EXPECT_TRUE(levels.insert(line.substr(at + 8, end - at - 8)).second) << "stored twice: " << line;
        EXPECT_NE(line.find(", screen 26, "), std::string::npos)
            << "the play did not leave its level: " << line;
    }
    EXPECT_EQ(levels.size(), 54u);
    for (const std::string& level : levels)
        EXPECT_TRUE(fs::is_regular_file(K_SCRIPTS / (level + ".txt"))) << level;
}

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
