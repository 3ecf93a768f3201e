// The world-state hash of the demo pinned: the demo script, played as ./run --demo plays it (the
// stepped clock, the default machine, headless), ends with the summary line whose state hash is
// stored beside this test in demo_state_hash.txt. A change that leaves what the game does alone
// leaves the hash alone; a change that deliberately alters play updates the stored value in the
// same commit (the failure prints the new one). The hash is the same in every build: the
// ASan+UBSan build plays the demo to it too (in about twice the optimised build's time).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LevelLines.h"
#include "ProgramRun.h"
#include "TestSupport/TempDir.h"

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

TEST(WorldStateHash, TheDemoEndsWithTheStoredHash)
{
    const std::string stored = StoredHash();
    ASSERT_EQ(stored.size(), 16u) << "no hash stored in " << K_STORED;

    TestSupport::TempDir home{"state-hash"};
    const ProgramRun::Outcome built =
        ProgramRun::RunProgram(ZARVO_DATABUILDER, {"--bundle", (home.Path() / "zarvo.app").string()});
    ASSERT_EQ(built.miExitCode, 0) << built.mErr;
    // As the run script plays the demo without a display: nothing is captured, so nothing is drawn
    // in full.
    const ProgramRun::Outcome demo =
        ProgramRun::RunProgram(ZARVO_PROGRAM, {"--home", home.Path().string(), "--clock", "stepped",
                                               "--headless", "--draw-captures-only", "--touch-script",
                                               ZARVO_SOURCE_DIR "/ZarvoIOS/scripts/demo.txt"});
    ProgramRun::ExpectNoSanitizerReports(demo);
    ASSERT_EQ(demo.miExitCode, 0) << demo.mErr;
    const std::string summary = LevelLines::Find(demo.mOut, LevelLines::K_SUMMARY);
    ASSERT_NE(summary.find("level classic1, game mode 0"), std::string::npos) << demo.mOut;
    const std::string state = StateOf(summary);
    EXPECT_EQ(state, stored) << "the demo's world-state hash is now " << state << " (" << summary
                             << "); when the change of play is deliberate, store it in " << K_STORED;
}

} // namespace
