/*
 * Checks that game service requests made with a null completion are still carried out. The fixture
 * gives the test a cleared run loop, a reset service and an achievements file in a temporary
 * folder. Requests are queued first and served when RunPending is called, so results are checked
 * only after the loop has run.
 */
#include <gtest/gtest.h>

#include "Platform/GameService.h"
#include "Platform/RunLoop.h"
#include "TestSupport/TempDir.h"

namespace {

namespace GameService = Platform::GameService;

class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::RunLoop::Clear();
        GameService::Reset();
        GameService::SetAchievementsFile((mFolder.Path() / "achievements.txt").string());
    }
    void TearDown() override
    {
        Platform::RunLoop::Clear();
        GameService::Reset();
    }

    TestSupport::TempDir mFolder;
};

TEST_F(GameServiceTest, RequestsWithoutACompletionAreServedQuietly)
{
    GameService::AuthenticateLocalPlayer(nullptr);
    Platform::RunLoop::RunPending();
    ASSERT_TRUE(GameService::IsLocalPlayerAuthenticated());
    GameService::ReportAchievement("game.a1", 100.0, nullptr);
    // Loads that fail, return no list and succeed (the failures apply in running order).
    GameService::LoadAchievements(nullptr);
    GameService::FailNextLoads(1);
    GameService::LoadAchievements(nullptr);
    GameService::ReturnNoListOnNextLoad(true);
    GameService::LoadAchievements(nullptr);
    // The report and the three loads make four queued requests. FailNextLoads and
    // ReturnNoListOnNextLoad only arrange the answers and add nothing to the count.
    EXPECT_EQ(Platform::RunLoop::RunPending(), 4);

    // The report was kept all the same.
    bool completed = false;
    // The lambda writes to the local through a reference, so the loop has to run before completed
    // goes out of scope.
    GameService::LoadAchievements([&](const std::vector<GameService::Achievement>* list, bool error) {
        completed = !error && list != nullptr && list->size() == 1 && (*list)[0].mbCompleted;
    });
    Platform::RunLoop::RunPending();
    EXPECT_TRUE(completed);
}

} // namespace
