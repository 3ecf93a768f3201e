// The heap calls of the main controller's invitation badge, counted in process (the counting
// allocator replaces malloc for the whole program). The badge fetches its batch again and again
// while a level plays, observing the batch's answer at each fetch and stopping at the answer.

#include <gtest/gtest.h>

#include "FrameCounters/HeapCalls.h"
#include "MainControllerFixture.h"
#include "fnd/NotificationCenter.h"
#include "zelkui/WEXLA_DataManagerLink.h"

namespace {

class MainObserverHeapDataManager : public zelk::WEXLA_DataManagerLink {
public:
    void fetchNewsInvitesBatch(bool) override { ++miBatches; }
    void setChallengesBadgeCount(int) override { ++miChallengeSets; }
    int miBatches = 0;
    int miChallengeSets = 0;
};

// After the first fetch and answer, a fetch observes the answer again without a heap call, and
// the answer is handled once per fetch.
TEST(MainObserverHeapTest, AFetchAfterTheFirstObservesItsAnswerWithoutAHeapCall)
{
    MainObserverHeapDataManager data;
    uiTest::MainControllerHarness harness(false, 0, "5.0", &data);
    zelk::WEXLAUIMainViewController& main = harness.main();
    fnd::NotificationCenter& center = fnd::NotificationCenter::defaultCenter();
    const fnd::Notification answer{"DM_NEWS_INVITES_DATA_RETRIEVED", fnd::Value(), fnd::Dictionary()};
    main.fetchInvites();
    center.post(answer);
    ASSERT_EQ(data.miBatches, 1);
    ASSERT_EQ(data.miChallengeSets, 1);
    const size_t observers = center.observerCount();

    for (int round = 0; round < 3; ++round) {
        FrameCounters::StartCountingHeapCalls();
        main.fetchInvites();
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << "round " << round;
        EXPECT_EQ(center.observerCount(), observers + 1);
        center.post(answer);
        center.post(answer);
        EXPECT_EQ(center.observerCount(), observers);
    }
    EXPECT_EQ(data.miBatches, 4);
    EXPECT_EQ(data.miChallengeSets, 4) << "each answer is handled once, then no more";
}

} // namespace
