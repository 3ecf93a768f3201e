// The world-state hash of the demo pinned: the demo script, played as ./run --demo plays it (the
// stepped clock, the default machine, headless), ends with the summary line whose state hash is
// stored beside this test in demo_state_hash.txt. A change that leaves what the game does alone
// leaves the hash alone; a change that deliberately alters play updates the stored value in the
// same commit (the failure prints the new one). The hash is the same in every build: the
// ASan+UBSan build plays the demo to it too (in about twice the optimised build's time).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelLines.h"
#include "ProgramRun.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/DefaultDataSet.h"

namespace {

namespace fs = std::filesystem;

const fs::path K_STORED = fs::path(ZARVO_SOURCE_DIR) / "ZarvoIOS" / "tests" / "demo_state_hash.txt";

// The first line of the stored file that is not a comment: the hash as the summary line prints
// it (16 lower-case hex digits); empty when there is none.
std::string StoredHash()
{
    std::ifstream file(K_STORED);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line[0] != '#')
            return line;
    }
    return std::string();
}

// The state hash of a summary line ("..., state 0123456789abcdef, seed ..."), or empty.
std::string StateOf(const std::string& summary)
{
    const std::string key = ", state ";
    const size_t at = summary.find(key);
    return at == std::string::npos ? std::string() : summary.substr(at + key.size(), 16);
}

// Builds the bundle and plays the demo, the program started through launcher (its arguments
// first) when one is given; the summary line's state hash, or empty after a failure.
std::string PlayDemo(const std::vector<std::string>& launcher)
{
    TestSupport::TempDir home{"state-hash"};
    std::string error;
    if (!TestSupport::CopyDefaultDataSet(home.Path() / "zarvo.app", &error)) {
        ADD_FAILURE() << error;
        return std::string();
    }
    // As the run script plays the demo without a display: nothing is captured, so nothing is drawn
    // in full.
    std::vector<std::string> arguments(launcher.begin() + (launcher.empty() ? 0 : 1), launcher.end());
    if (!launcher.empty())
        arguments.push_back(ZARVO_PROGRAM);
    const std::vector<std::string> play = {"--home",         home.Path().string(),
                                           "--clock",        "stepped",
                                           "--headless",     "--draw-captures-only",
                                           "--touch-script", ZARVO_SOURCE_DIR + "/ZarvoIOS/scripts/demo.txt"};
    arguments.insert(arguments.end(), play.begin(), play.end());
    const ProgramRun::Outcome demo =
        ProgramRun::RunProgram(launcher.empty() ? std::string(ZARVO_PROGRAM) : launcher.front(), arguments);
    ProgramRun::ExpectNoSanitizerReports(demo);
    EXPECT_EQ(demo.miExitCode, 0) << demo.mErr;
    const std::string summary = LevelLines::Find(demo.mOut, LevelLines::K_SUMMARY);
    EXPECT_NE(summary.find("level classic1, game mode 0"), std::string::npos) << demo.mOut;
    return StateOf(summary);
}

TEST(WorldStateHash, TheDemoEndsWithTheStoredHash)
{
    const std::string stored = StoredHash();
    ASSERT_EQ(stored.size(), 16u) << "no hash stored in " << K_STORED;
    const std::string state = PlayDemo({});
    EXPECT_EQ(state, stored) << "the demo's world-state hash is now " << state
                             << "; when the change of play is deliberate, store it in " << K_STORED;
}

// Signed out, with the network layers running, the game needs no network: inside a network
// namespace of its own (loopback only, nothing can leave) the demo plays the same level to the
// same state.
TEST(WorldStateHash, TheDemoPlaysTheSameWithNoNetworkButLoopback)
{
    if (std::system("unshare -rn true 2>/dev/null") != 0)
        GTEST_SKIP() << "this machine does not let a user make a network namespace";
    const std::string stored = StoredHash();
    ASSERT_EQ(stored.size(), 16u) << "no hash stored in " << K_STORED;
    EXPECT_EQ(PlayDemo({"/usr/bin/unshare", "-rn"}), stored);
}

} // namespace
