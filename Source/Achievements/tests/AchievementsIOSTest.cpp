/*
 * Runs the achievements object against a game service whose store is a text file of identifier and
 * percent pairs, and checks what it loads, reports and answers. Update sends requests, and their
 * answers take effect when the run loop's pending work runs, so tests call the two apart to see
 * the state in between and use Step when it does not matter. The service and the run loop are
 * shared by the whole process, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "CSAchievements/AchievementsIOS.h"
#include "Platform/GameService.h"
#include "Platform/RunLoop.h"
#include "TestSupport/TempDir.h"

namespace {

namespace GameService = Platform::GameService;
using CSSystem::AchievementsIOS;

// A bundle identifier that itself contains ".a", so a parser that looks for the first ".a"
// would read the wrong number.
constexpr const char* K_BUNDLE = "org.example.arcade";

class AchievementsTest : public ::testing::Test {
protected:
    // Sign-in callbacks are run off before the object is constructed, so a test starts with
    // nothing queued. The object itself is not signed in yet: tests call setSignedIn when they
    // need it.
    void SetUp() override
    {
        GameService::Reset();
        Platform::RunLoop::Clear();
        GameService::SetAchievementsFile(mFile);
        GameService::AuthenticateLocalPlayer(nullptr);
        Platform::RunLoop::RunPending();
        mAchievements.Construct();
        mAchievements.SetBundleId(K_BUNDLE);
        mAchievements.Prepare(nullptr);
    }
    // This runs before the fixture's members are destroyed, so work still queued for mAchievements
    // is dropped while the object exists.
    void TearDown() override
    {
        Platform::RunLoop::Clear();
        GameService::Reset();
    }

    void WriteServiceFile(const std::string& text) { std::ofstream(mFile) << text; }
    // A missing or empty file gives an empty map. A repeated identifier keeps its last percent, so
    // size() counts distinct identifiers.
    std::map<std::string, double> ReadServiceFile()
    {
        std::map<std::string, double> entries;
        std::ifstream in(mFile);
        std::string id;
        double percent;
        while (in >> id >> percent)
            entries[id] = percent;
        return entries;
    }
    // One update of the platform game object followed by the run loop's next turn.
    void Step()
    {
        mAchievements.Update();
        Platform::RunLoop::RunPending();
    }

    // Members are initialised in declaration order, so the folder has to stand before the file
    // path built from it.
    TestSupport::TempDir mFolder{"achievements"};
    const std::string mFile = mFolder / "achievements.txt";
    AchievementsIOS mAchievements;
};

// Identifiers count from 1 and indices from 0: a1 gives 0 and a128 gives 127. A number outside 1
// to 128, trailing characters, a sign, a number too long for 64 bits or another prefix gives -1.
TEST_F(AchievementsTest, IdentifierParsing)
{
    struct Case {
        const char* identifier;
        int index;
    } const cases[] = {
        {"org.example.arcade.a1", 0},
        {"org.example.arcade.a99", 98},
        {"org.example.arcade.a128", 127},
        {"org.example.arcade.a129", -1},
        {"org.example.arcade.a0", -1},
        {"org.example.arcade.a", -1},
        {"org.example.arcade.a12x", -1},
        {"org.example.arcade.a-3", -1},
        {"org.example.arcade.a99999999999999999999", -1},
        {"org.example.arcade.b1", -1},
        {"org.example.arcade1", -1},
        {"other.game.a5", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mAchievements.ParseAchievementIndex(c.identifier), c.index) << c.identifier;
}

TEST_F(AchievementsTest, LoadMarksCompletedAchievementsAndSkipsBadIdentifiers)
{
    // Two lines should count: a1 (index 0) and a128 (index 127). a3 is only half complete, and the
    // others name no valid achievement of this bundle.
    WriteServiceFile("org.example.arcade.a1 100\n"
                     "org.example.arcade.a3 50\n"
                     "org.example.arcade.a128 100\n"
                     "org.example.arcade.a129 100\n"
                     "org.example.arcade.a0 100\n"
                     "org.example.arcade.axyz 100\n"
                     "another.bundle.a2 100\n");
    mAchievements.setSignedIn(true);
    mAchievements.Update();
    EXPECT_EQ(mAchievements.getLoadState(), AchievementsIOS::E_LOAD_REQUESTED);
    Platform::RunLoop::RunPending();
    EXPECT_EQ(mAchievements.getLoadState(), AchievementsIOS::E_LOADED);
    for (int i = 0; i < AchievementsIOS::KI_MAX_ACHIEVEMENTS; ++i) {
        const bool expected = i == 0 || i == 127;
        EXPECT_EQ(mAchievements.HasAchievementBeenEarnt(i), expected) << i;
    }
}

TEST_F(AchievementsTest, FailedLoadIsAskedForAgain)
{
    WriteServiceFile("org.example.arcade.a2 100\n");
    // One failure puts the state back to E_LOAD_NEEDED, so the second Step asks again without any
    // other call.
    GameService::FailNextLoads(1);
    mAchievements.setSignedIn(true);
    Step();
    EXPECT_EQ(mAchievements.getLoadState(), AchievementsIOS::E_LOAD_NEEDED);
    Step();
    EXPECT_EQ(mAchievements.getLoadState(), AchievementsIOS::E_LOADED);
    EXPECT_TRUE(mAchievements.HasAchievementBeenEarnt(1));
}

TEST_F(AchievementsTest, LoadWithoutListChangesNothing)
{
    // An answer without a list leaves the state at E_LOAD_REQUESTED, unlike a failure, which goes
    // back to E_LOAD_NEEDED.
    GameService::ReturnNoListOnNextLoad(true);
    mAchievements.setSignedIn(true);
    mAchievements.EarnAchievement(7);
    Step();
    EXPECT_EQ(mAchievements.getLoadState(), AchievementsIOS::E_LOAD_REQUESTED);
    EXPECT_TRUE(mAchievements.HasAchievementBeenEarnt(7));
}

TEST_F(AchievementsTest, EarnedAchievementsWaitForSignInThenAreReported)
{
    mAchievements.EarnAchievement(4);
    EXPECT_TRUE(mAchievements.HasAchievementBeenEarnt(4));
    Step();
    EXPECT_TRUE(ReadServiceFile().empty()) << "nothing is reported while signed out";

    mAchievements.setSignedIn(true);
    // Index 4 goes out as a5 in this same Update, so the load that completes afterwards cannot
    // drop it.
    mAchievements.Update(); // load requested, then the report pass
    Platform::RunLoop::RunPending();
    EXPECT_EQ(ReadServiceFile()["org.example.arcade.a5"], 100.0);
}

TEST_F(AchievementsTest, ReportInFlightIsNotEarnedUntilAnswered)
{
    mAchievements.setSignedIn(true);
    Step(); // loaded (empty)
    mAchievements.EarnAchievement(98);
    // Update moves index 98 from pending to in flight, where it reads as not earned until the
    // answer arrives.
    mAchievements.Update();
    EXPECT_FALSE(mAchievements.HasAchievementBeenEarnt(98));
    Platform::RunLoop::RunPending();
    EXPECT_TRUE(mAchievements.HasAchievementBeenEarnt(98));
    EXPECT_EQ(ReadServiceFile().count("org.example.arcade.a99"), 1u);
    // Earning it again does nothing.
    mAchievements.EarnAchievement(98);
    Step();
    EXPECT_EQ(ReadServiceFile().size(), 1u);
}

TEST_F(AchievementsTest, FailedReportIsRetriedNextUpdate)
{
    mAchievements.setSignedIn(true);
    Step();
    // Two failures use up the first two Steps after the earn; the third one gets the report
    // through.
    GameService::FailNextReports(2);
    mAchievements.EarnAchievement(0);
    Step();
    EXPECT_TRUE(ReadServiceFile().empty());
    EXPECT_TRUE(mAchievements.HasAchievementBeenEarnt(0)) << "pending again after the failure";
    Step();
    EXPECT_TRUE(ReadServiceFile().empty());
    Step();
    EXPECT_EQ(ReadServiceFile()["org.example.arcade.a1"], 100.0);
}

TEST_F(AchievementsTest, AchievementsPastNinetyEightAreNeverReported)
{
    mAchievements.setSignedIn(true);
    Step();
    // 99 and 127 are valid indices that stay earned locally without being sent, while 128 and -1
    // lie outside the range and are ignored.
    mAchievements.EarnAchievement(99);
    mAchievements.EarnAchievement(127);
    mAchievements.EarnAchievement(128);
    mAchievements.EarnAchievement(-1);
    Step();
    Step();
    EXPECT_TRUE(ReadServiceFile().empty());
    EXPECT_TRUE(mAchievements.HasAchievementBeenEarnt(99));
    EXPECT_TRUE(mAchievements.HasAchievementBeenEarnt(127));
    EXPECT_FALSE(mAchievements.HasAchievementBeenEarnt(128));
    EXPECT_FALSE(mAchievements.HasAchievementBeenEarnt(-1));
}

TEST_F(AchievementsTest, CompletedLoadDropsAnEarnNotYetReported)
{
    WriteServiceFile("org.example.arcade.a2 100\n");
    mAchievements.setSignedIn(true);
    mAchievements.Update(); // load requested
    // Earned after the report pass of the Update above, index 10 is only pending when the load
    // replaces the sets. Index 1 comes from a2 in the file.
    mAchievements.EarnAchievement(10);
    Platform::RunLoop::RunPending(); // load completes: both sets replaced
    EXPECT_FALSE(mAchievements.HasAchievementBeenEarnt(10));
    EXPECT_TRUE(mAchievements.HasAchievementBeenEarnt(1));
}

} // namespace
