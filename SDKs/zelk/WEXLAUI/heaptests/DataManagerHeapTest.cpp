// The heap calls of the data manager's batches, counted in process (the counting allocator
// replaces malloc for the whole program). The social screens' refresh completes batches in play.

#include <gtest/gtest.h>

#include <string>

#include "FakeSwitchboard.h"
#include "FrameCounters/HeapCalls.h"
#include "TestSupport/TempDir.h"
#include "UiTestSupport.h"
#include "fnd/Value.h"
#include "zelkui/WEXLA_DataManager.h"

namespace {

// An answer of many invitations, each with texts past a short text's room.
fnd::Value DataManagerHeapAnswer()
{
    fnd::Array invitations;
    for (int i = 0; i < 24; ++i)
        invitations.push_back(fnd::Dictionary{{"id", "invitation-" + std::to_string(1000 + i)},
                                              {"from", "player-name-number-" + std::to_string(i)},
                                              {"message", "come and race me on the long coast road"}});
    return fnd::Value(std::move(invitations));
}

// A finished batch hands its answer to the notification it posts: the answer is copied into its
// call and into the notification's results, not again on the way, and the log (off) makes no line.
TEST(DataManagerHeapTest, ABatchCompletedCopiesItsAnswerNoMoreThanTwice)
{
    TestSupport::TempDir folder;
    const auto bundle = uiTest::UseEnglishStrings(folder, "");
    uiTest::FakeSwitchboard switchboard;
    switchboard.mbLogging = false;
    zelk::WEXLA_DataManager::setSources(&switchboard);
    zelk::WEXLA_DataManager& manager = zelk::WEXLA_DataManager::getSharedInstance();
    const fnd::Value answer = DataManagerHeapAnswer();

    FrameCounters::StartCountingHeapCalls();
    const fnd::Value copy(answer);
    FrameCounters::StopCountingHeapCalls();
    const long copyCalls = FrameCounters::GetHeapCallCounts().mlProgram;
    ASSERT_GT(copyCalls, 24);

    manager.fetchBanner(3);
    FrameCounters::StartCountingHeapCalls();
    manager.handleDataLayerCallCompleted("DL_BANNER_RETRIEVED", answer);
    FrameCounters::StopCountingHeapCalls();
    const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
    EXPECT_TRUE(manager.calls().empty());
    EXPECT_TRUE(switchboard.mLog.empty());
    EXPECT_LT(calls, 3 * copyCalls) << "one copy of the answer takes " << copyCalls;
    zelk::WEXLA_DataManager::destroySharedInstance();
    uiTest::ResetUiState();
}

} // namespace
